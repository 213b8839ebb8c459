#pragma once
// The main screen: the panel that stays open over the boards for the whole run (module 1, opened by the fifth
// loading step). It holds the top bar (`UIAccount` on "Top"), the quest task list, the side and bottom buttons and
// the shovel, and what other features switch on it: the bars hidden around queued panels, the counters lifted
// above the panels while reward flights land on them, the parts the tutorial reveals, and the level-up panels
// queued when the player's level changes.
//
//   UIManager::Instance()->OpenUI(ModuleEnum::UIFrameLogic);   // loading step 5
//   if (UIFrameLogic* hud = UIFrameLogic::instance()) hud->UpdateCoinOrder(301);
//
// Every button opens its panel by module through the panel manager, so a feature whose panel is not in the game
// yet is logged there and nothing opens. The tutorial, the quests, the orders and codex, the rushes, the event
// islands, the shop, the festival and the cloud save are asked through their ports; with their absent answers the
// event slots, offer and festival buttons stay hidden and no marker shows.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Screen.h"
#include "engine/routines/Routine.h"
#include "game/foundation/PubSub.h"
#include "game/foundation/SharedRecords.h"
#include "game/hud/UIFrame.h"
#include "game/ports/Quests.h"

class UIAccount;
class SceneObjectPool;
class SpecialOfferObject;
namespace engine {
class PointerEventData;
class CanvasGroup;
}  // namespace engine

class UIFrameLogic : public UIFrame {
 public:
  static constexpr const char* kTemplate = "Prefabs/UI/UIFrame";
  static constexpr const char* kTaskFlightTemplate = "Prefabs/UI/effects_UIicontrail";
  static constexpr const char* kShovelTemplate = "Prefabs/UI/UIShovel";
  static constexpr int kRaisedOrder = 301;
  static constexpr const char* kRaisedLayer = "EF3";
  static constexpr const char* kHighlightLayer = "UIMASK";
  static constexpr float kInsetShare = 0.7f;
  static constexpr float kInsetTime = 0.3f;
  static constexpr float kOrientationCheck = 1.0f;  // seconds between two looks at the device
  static constexpr int kCompensationEnergy = 50;  // per rewarded video that may not have paid
  static constexpr int kRecoveryOfferStep = 11;   // up to it a player without a social login is offered recovery
  static constexpr int kRecoveryOwnStep = 5;      // the tutorial's step that first offers it
  static constexpr int kTaskPoolSize = 10;
  static constexpr float kTaskItemSide = 135;
  static constexpr float kTaskFade = 0.15f;
  static constexpr float kProgressMarkTime = 2.0f;
  static constexpr const char* kProgressText = "<color=#f44e6a>{0}</color>/{1}";
  static constexpr const char* kProgressDoneText = "<color=#3c9a3c>{0}</color>/{1}";
  // A quest's "done/goal" badge: the count stops at the goal, and a reached goal reads as done, not in the
  // shortfall's red.
  static std::string ProgressText(int current, int target);

  bool inited = false;
  float safeAreaX = 0;
  engine::DeviceOrientation curOrientation = engine::DeviceOrientation::LandscapeLeft;
  float timer = 0;
  std::vector<DelayObject> delayObjects;
  std::vector<DelayObject> remove;
  // The task list.
  engine::Ref<engine::Transform> taskContent;
  engine::Ref<engine::GameObject> taskItem;
  std::unique_ptr<SceneObjectPool> taskItemPool;
  bool taskIsOpen = false;
  bool isRemoveWorkers = false;  // the list has held "3_KillTree"; read by the board
  // The shovel picture while a drag is under way.
  engine::Ref<engine::GameObject> shovel;
  // The obid the next-item guide shows; empty when none.
  std::string EventGuideItem;
  // The shop marker's timers (0 or a stale id when none runs), each re-evaluating the marker when it fires.
  int shopDelayRewardTimerId = 0;    // end of the open free energy slot's claim window
  int shopDelayTimerId = 0;          // opening of the next free energy slot
  int shopFreeCoinDelayTimerId = 0;  // the free-coins video becomes available
  int shopFreeGemDelayTimerId = 0;   // the free-crystals video becomes available
  // The once-a-second countdowns of the two event slots and of the festival boost.
  int activityTokenTimerId = 0;
  int eventTokenTimerId = 0;
  int festivalLimitTimerId = 0;
  // The exchange guide arrow, from the piece pool.
  bool mIsShowEventGuideArrow = false;
  engine::Ref<engine::GameObject> guideEventArrowGo;
  // The board's weather, started when the tutorial is over; it goes with the board's canvas.
  engine::Ref<engine::GameObject> weatherEffect;
  int index = 0;              // 1 once the exchange panel was queued by itself in this run
  bool isShowTravel = false;  // the travel tip was queued in this run

  UIFrameLogic();
  ~UIFrameLogic() override;

  // On the Normal layer.
  static UIFrameLogic* Create();
  // The live main screen (set when it starts), or null.
  static UIFrameLogic* instance();

  void OnStart() override;
  void OnCreate() override;
  void OnClick(const std::string& name) override;
  void OnGameStart();
  // The one-second refresh of the countdown labels; always true (keep repeating).
  bool UpdateTime(int timerId);

  // The safe-area inset for a screen `screenWidth` pixels wide whose safe part is `safeWidth` wide: 70 % of the
  // difference, 0 without a cut-out. A non-zero inset moves the panel's left edge in over 0.3 s.
  void ApplySafeArea(float screenWidth, float safeWidth);
  // The orientation check, started once a second: a device turned to its other landscape side takes the inset
  // to that side.
  engine::Routine ReverseScreen();

  void HideOrShowBottom(bool isShow);
  void HideOrShowCeneter(bool isShow);
  void HideOrShowAll(bool isShow);
  // The screen rectangle (pixels from the bottom left) between the lowest counter of the top bar and the top of
  // the bottom bar, as laid out, shown or not (a bar hidden under a panel comes back, so the board's view does
  // not jump); none before the layout has them.
  std::optional<engine::Rect> BoardArea() const;

  // ---- Task list (UIFrameLogicTasks.cpp) ----
  // Rebuilds the list from the quests in play; a story quest among `newTask` waits invisible for its flight.
  void UpdateTaskList(const std::vector<std::string>& newTask);
  // Refreshes the one item of `questId`, if the list holds it.
  void UpdateTaskState(const std::string& questId);
  // Flies the quest's icon from `startPos` (local to the guide layer) into its item.
  void NewTaskAnimate(const std::string& questId, engine::Vector3 startPos);
  engine::GameObject* GetQuestObjectByName(std::string_view childName) const;
  void ShowOrHideTaskList(bool isShow);
  // The picture a quest shows: its description icon without a piece, "<obid>_Icon" for a character, else the obid.
  static std::string TaskIcon(const Quests::Task& task);

  // ---- Buttons (UIFrameLogicClicks.cpp) ----
  // The extra-worker offer: shown while the record says so.
  void ShowAddWorkerBtn();
  void ShowEnergy();
  void HideEnergy();
  bool ShopIsActive() const;
  bool OrderIsActive() const;
  // Points the guide arrow at the energy plus sign while the shop is open; the argument has no effect.
  void EnergyArrow(bool isShowMask);
  void ShowShop();
  void HideShop();
  void HideOrStorageNormalBtn(bool isShow);

  // ---- Red points and energy tips (UIFrameLogicRedPoints.cpp) ----
  void ProcessDailyQuestRedPoint();
  void ProcessOrderRedPoint();
  void ProcessCollectionRedPoint();
  // The shop and energy markers: open free energy slots, free market chests, free videos; it keeps a timer for
  // the next change of each and stops at the first marker shown.
  void ProcessShopRedPoint();
  void ProcessTravelRedPoint();
  void ShowBubbleDelay();
  void HideEnergyTips();
  // The order red point's gate, over the tutorial, the board and the "Fog 4_1" area.
  struct OrderTipGate {
    struct Fog {
      int unlockLevel = 0;
      int unlockCharacter = 0;  // 0: opened by no character
    };
    bool guideFinished = false;
    int guideStep = 0;
    bool boardHasPrC5 = false;
    std::optional<Fog> fog41{};
    int level = 0;
    bool Open() const;
  };
  static bool CanShowTips();
  // The island holds what exchange rule A (0) or B (1) needs.
  static bool RefreshRedPoint(int tab);

  // ---- Island layout, event tokens, island progress (UIFrameLogicEvents.cpp) ----
  void SwapEventMainLand();
  void SwapEventLand();
  void HideOrShowActivityToken(bool isShow);
  void HideOrShowEventToken(bool isShow);
  void HideOrActivityBuildingPower(bool isShow);
  void HideOrActivityEnergeticTime(bool isShow);
  void HideOrActivityEnergyFirefly(bool isShow);
  void HideOrActivityGoldAccelerator(bool isShow);
  void HideOrActivityGrowWildly(bool isShow);
  void HideOrActivityLuckyShopper(bool isShow);
  void HideOrActivityMasterChef(bool isShow);
  void UpdateToken();
  void UpdateActivityToken();
  void UpdateEventToken();
  void UpdateEventProgress(const std::string& unused);
  void UpdateChangeProgress();
  // A null parent is the guide layer; a second call while the arrow shows leaves it where it is.
  void ShowEventGuideArrow(float x, float y, float z, engine::Transform* parent, int angle);
  void HideEventGuideArrow();
  void MarketShowArrow(bool unused);
  void ShowTravelArrow();
  void TravelShowArrow();
  // A notice shown in the travel button's bubble for 6 s.
  void OnShowLandTips(const std::string& text);
  // A slot's step progress: "have/need" of the current step and its fill; every step reached or recorded reads
  // empty and full, and without a step list empty and 0.
  struct StepProgress {
    std::string text;
    float fill = 0;
  };
  static StepProgress TokenProgress(int token, const std::vector<int>& stepCosts, int stepRecords);
  // The island's unlock share in 0..1: cleared areas and special chests, and all of it with the super chest.
  static float IslandProgress(int areas, int cleared, int chests, int chestsCompleted, bool superChest);

  // ---- Offer, festival and storage buttons (UIFrameLogicOffers.cpp) ----
  void ProcessPurchasePackageBtnList();
  void UpdateSpecialOfferList(const std::vector<SpecialOfferObject*>& offers);
  void UpdateSpecialIconTips(const std::string& uid);
  void UpdateSpecialOfferItem(SpecialOfferObject* offer);
  engine::GameObject* GetSpecialOfferObjectByName(std::string_view name) const;
  void FestivalLimitUpdate();
  void HideOrStorageFail(bool isShow);

  // ---- Level-up flow and reveals (UIFrameLogicReveals.cpp) ----
  // Hides the parts the tutorial reveals step by step.
  void Init();
  void ShowModuleGuide();
  // The tutorial's start from the saved step, with the controls its steps have shown; the sign-in banner when its
  // step has come and gone.
  void StartTutorial();
  // Starts the tutorial once the first start's consent question is answered (at once when none is pending).
  void StartTutorialAfterConsent();
  void GuideFinished();
  void NewQuest(const std::string& questId);
  void RewardQuest(const std::string& questId);
  // The level-up flow: listener of "Update_User_Level_Effect".
  void UpdateUserLevel(int userLevel);

  // Counter sorting: 301 lifts the counter's canvas above the panels ("EF3"), anything else puts it back on
  // "UI2" with that order. The level badge keeps its order.
  void UpdateWorkerOrder(int order);
  void UpdateCoinOrder(int order);
  void UpdateEnergyOrder(int order);
  void UpdateEventEnergyOrder(int order);
  void UpdateManaOrder(int order);
  void UpdateCrystalsOrder(int order);
  void UpdateExpOrder(int order);
  // Below 1 the travel button sorts with the panel again; otherwise on "UI2" with that order, over its parent.
  void UpdateTravelOrder(int order);
  // The order button above popups and the tutorial mask, and back.
  void OnHighlightShowOrder();
  void OnNormalShowOrder();

  // ---- Shovel (UIFrameLogicShovel.cpp) ----
  void ShovelBegin(engine::PointerEventData& eventData);
  void ShovelDrag(engine::PointerEventData& eventData);
  void ShovelEnd(engine::PointerEventData& eventData);

  UIAccount* account() const;

 protected:
  void Update() override;
  void OnDestroy() override;

 private:
  static void SetCounterOrder(const engine::Ref<engine::RectTransform>& counter, int order);
  void MoveInset(float left, float right);
  void Listen(bool on);
  void FadeTaskBox(float alpha);
  void RevealAfterEarlyEnd();
  // The pointer's screen point as a local point of the board's canvas; false without a board.
  bool ShovelPoint(const engine::PointerEventData& eventData, engine::Vector3& local) const;
  void OpenTokenPanel(bool eventSlot);
  void RestartShopTimer(int& timerId, int seconds);
  void SetIslandLayout(bool island);
  void UpdateSlotToken(bool eventSlot);
  void WireCard(engine::GameObject* button, const SpecialOfferObject& offer, bool bought);
  std::vector<std::pair<std::string_view, PubSub::Token>> listeners_;
  bool listening_ = false;
};

// The main screen's answers to the libraries below it (the `Hud` port). Once per run, from the boot's hooks.
namespace hud {
void InstallPorts();
}  // namespace hud
