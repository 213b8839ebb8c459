#pragma once
// The main land's rush panel (module 10): the running "Chest", "Order" or "Gnome" rush of the main slot with its
// title, rules and countdown, a horizontal track of up to 12 steps (a badge, the normal reward below and the
// premium reward above it), the golden key button and the progress of the current step. A reached reward is
// claimed after the "EventReward" interstitial: its step's state and the panel's reward ship record are written
// together at the claim, and the icon's flight to the ship in the panel only shows it. Closing queues the
// ship-reward panel for that ship. In the rush's last phase the first close offers the next step (almost done) or
// the golden key once, the next claims every reached reward, locks the buttons a second, retires the slot and
// closes.
//
//   UIManager::Instance()->OpenUI(ModuleEnum::UIRushChestActivityLogic, {false});
#include <functional>
#include <string>
#include <vector>

#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/board/PieceConfigs.h"
#include "game/events/RushManager.h"
#include "game/panels/UIViewBase.h"

namespace rush_track {
inline constexpr int kRows = 12;
// What the track shows for step prices (in table order) and a token count.
struct Track {
  std::vector<bool> reached;  // a step is reached when the tokens cover its running sum
  int current = 1;            // one past the last step paid for in the walk, at most the last step
  int rest = 0;               // the tokens beyond it
  int price = 0;              // the current step's price
  float fill = 0;             // rest over price, at most 1
  float slider = 0;           // (fill + current - 1) / (steps + 1)
  float scroll = 0;           // tokens over the sum of the prices, not limited to 1
};
Track Compute(const std::vector<int>& prices, int tokens);
// The text "rest/price".
std::string TokenText(const Track& t);
}  // namespace rush_track

// The controls both rush panels bind, in template order; the event island's panel has no slider among them.
class UIRushActivityView : public UIViewBase {
 public:
  engine::Ref<engine::Button> m_Mask;
  engine::Ref<engine::Text> m_Text;
  engine::Ref<engine::Text> m_Desc;
  engine::Ref<engine::Image> m_ActivityBg;
  engine::Ref<engine::Button> m_BtnDetails;
  engine::Ref<engine::Button> m_BtnStart;
  engine::Ref<engine::Button> m_BtnComplete;
  engine::Ref<engine::Image> m_PremiumMiddleBar;
  engine::Ref<engine::Slider> m_Slider;
  engine::Ref<engine::RectTransform> m_ScrollBox;
  engine::Ref<engine::RectTransform> m_ScrollView;
  engine::Ref<engine::Image> m_GoldKeyActive;
  engine::Ref<engine::Button> m_BtnTips;
  engine::Ref<engine::Image> m_GoldKeyNotActive;
  engine::Ref<engine::Button> m_BuyPremiumRewards;
  engine::Ref<engine::Text> m_DayExpireTime;
  engine::Ref<engine::Text> m_ExpireTime;
  engine::Ref<engine::Image> m_BoxTime;
  engine::Ref<engine::Text> m_CurIndex;
  engine::Ref<engine::Button> m_CloseBtn;

 protected:
  void BindUI() override {
    int i = 0;
    Bind(m_Mask, i++, "Mask");
    Bind(m_Text, i++);
    Bind(m_Desc, i++);
    Bind(m_ActivityBg, i++);
    Bind(m_BtnDetails, i++, "BtnDetails");
    Bind(m_BtnStart, i++, "BtnStart");
    Bind(m_BtnComplete, i++, "BtnComplete");
    Bind(m_PremiumMiddleBar, i++);
    if (BindsSlider()) Bind(m_Slider, i++, "Slider");
    Bind(m_ScrollBox, i++);
    Bind(m_ScrollView, i++);
    Bind(m_GoldKeyActive, i++);
    Bind(m_BtnTips, i++, "BtnTips");
    Bind(m_GoldKeyNotActive, i++);
    Bind(m_BuyPremiumRewards, i++, "BuyPremiumRewards");
    Bind(m_DayExpireTime, i++);
    Bind(m_ExpireTime, i++);
    Bind(m_BoxTime, i++);
    Bind(m_CurIndex, i++);
    Bind(m_CloseBtn, i++, "CloseBtn");
  }
  virtual bool BindsSlider() const { return true; }
};

// The behaviour both rush panels share over their slot ("Main" or the event slot's type); the event island's
// panel (EventIslandRushPanel.h) changes where claims go, the flights and the close.
class UIRushPanelBase : public UIRushActivityView {
 public:
  static constexpr float kFlySeconds = 0.5f;
  static constexpr float kEndPassSeconds = 1.0f;
  static constexpr float kLockEffectStep = 0.13f;
  static constexpr float kRowPitch = 210, kRowGap = 10;  // the template's rows: width and gap
  static constexpr float kShipScale = 1.3f;  // the reward ship in the panel, larger than on the board
  static constexpr float kBarWidth = 193.822f, kBarHeight = 39.23157f;
  static constexpr const char* kInterstitial = "EventReward";

  bool isShowArrow = false;  // nothing reads it
  bool isComplete = false;   // the end pass has started
  bool isOnce = false;       // the end offer was considered
  int delay = 0;             // seconds left of the active phase
  std::string type = "Main";
  engine::Ref<engine::GameObject> point;       // the target of the flights and the ship's place
  engine::Ref<engine::GameObject> shipObject;  // the ship shown in the panel
  int32_t shipIndex = -1;                      // its record; -1 before the first claim
  engine::Tween flyTween;                      // the latest icon flight
  std::vector<RushObject> stepList;

  void OnCreate() override;
  void OnClick(const std::string& name) override;
  void OnClose() override;
  void SyncSystemTime() override { delay -= delayTime; }

  // Redraws the header, the golden key button, every row, the scroll and the progress.
  void UpdateStepData();
  // A reached row's two reward buttons from its saved state.
  void ItemProcess(engine::Transform* row, const RushObject& step);
  // Claims a step's normal (premium: unlocked only) reward, once.
  void RewardRushStepReward(const RushObject& step, engine::Transform* row);
  void RewardRushStepRewardPremium(const RushObject& step, engine::Transform* row);
  // The last phase's claim pass: false when it started and the close waits its second, true with nothing left.
  bool EndReward();
  void OpenGoldKey(bool isLastGame);
  // One second of the countdown; false once it stops.
  bool TimeUpdate();

  // The row of step n (1 ... 12), and the slot shown.
  engine::Transform* Row(int n) const;
  DataRush::RushDataSave& Slot() const;
  const rush_track::Track& track() const { return track_; }

 protected:
  // The main land's panel: the kind's header and the four analytics steps.
  virtual void UpdateHeader() {}
  virtual void StepEvent(int /*step*/) {}
  // Stores a claim's loot where it belongs (both inside the claim's one save); false when it goes nowhere.
  virtual bool StoreClaim(const LootTable& loots);
  // Shows a claim: the icon's copy flies from `icon` to the point; the record is already written.
  virtual void FlyClaim(engine::Transform* icon, const LootTable& loots);
  // The close's ship and its panel, after the end offer and the pass.
  virtual void CloseShip();
  virtual void Retire();
  virtual const std::vector<RushObject>* Rows() const;
  // The end pass found nothing left to claim.
  virtual void NothingLeft() {}
  virtual void OpenAlmostDone();
  // A step's badge sprite and its number's text.
  virtual void BadgeLook(bool reached, int n, std::string& sprite, std::string& number) const;

  void ClaimLater(int step, bool premium);
  void Claim(const RushObject& step, engine::Transform* row, bool premium);
  void LockButtons(bool locked);
  void FitTrack(int shown);
  void StopAnimations();

  rush_track::Track track_;
  std::vector<int> animationTimers_;
  bool closing_ = false;
};

class UIRushChestActivityLogic : public UIRushPanelBase {
 public:
  static constexpr const char* kTemplate = "Prefabs/UI/UIRushChestActivity";
  static constexpr int kLayer = 3000;

  static UIRushChestActivityLogic* Create(bool isShowArrow);

 protected:
  void UpdateHeader() override;
  void StepEvent(int step) override;
};

namespace event_panels {
void RegisterRushPanels();
// A ship's loot list ("RewardList") showing `loots`, a currency by its own icon rather than its name.
void ShowShipLoots(engine::Transform* list, const LootTable& loots);
}
