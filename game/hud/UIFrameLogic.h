#pragma once
// The main screen: the panel that stays open over the boards for the whole run (module 1, opened by the fifth
// loading step). It holds the top bar (`UIAccount` on "Top"), the side and bottom buttons, and what other
// features switch on it: the bars hidden around queued panels, the counters lifted above the panels while
// reward flights land on them, and the level-up panels queued when the player's level changes.
//
//   UIManager::Instance()->OpenUI(ModuleEnum::UIFrameLogic);   // loading step 5
//   if (UIFrameLogic* hud = UIFrameLogic::instance()) hud->UpdateCoinOrder(301);
//
// The task list, quests, shop, events, red points and offers are not part of the game yet: their listeners and
// buttons wait for those subsystems.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "game/foundation/SharedRecords.h"
#include "game/hud/UIFrame.h"

class UIAccount;

class UIFrameLogic : public UIFrame {
 public:
  static constexpr const char* kTemplate = "Prefabs/UI/UIFrame";
  static constexpr int kRaisedOrder = 301;
  static constexpr const char* kRaisedLayer = "EF3";
  static constexpr float kInsetShare = 0.7f;
  static constexpr float kInsetTime = 0.3f;
  static constexpr int kCompensationEnergy = 50;  // per rewarded video that may not have paid

  bool inited = false;
  float safeAreaX = 0;
  std::vector<DelayObject> delayObjects;
  std::vector<DelayObject> remove;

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

  void HideOrShowBottom(bool isShow);
  void HideOrShowCeneter(bool isShow);
  void HideOrShowAll(bool isShow);

  // The level-up flow: listener of "Update_User_Level_Effect".
  void UpdateUserLevel(int userLevel);
  // The extra-worker offer: shown while the record says so.
  void ShowAddWorkerBtn();

  // Counter sorting: 301 lifts the counter's canvas above the panels ("EF3"), anything else puts it back on
  // "UI2" with that order. The level badge keeps its order.
  void UpdateWorkerOrder(int order);
  void UpdateCoinOrder(int order);
  void UpdateEnergyOrder(int order);
  void UpdateEventEnergyOrder(int order);
  void UpdateManaOrder(int order);
  void UpdateCrystalsOrder(int order);
  void UpdateExpOrder(int order);

  UIAccount* account() const;

 protected:
  void OnDestroy() override;

 private:
  static void SetCounterOrder(const engine::Ref<engine::RectTransform>& counter, int order);
  void MoveInset(float left, float right);
  bool listening_ = false;
};

// The main screen's answers to the libraries below it (the `Hud` port). Once per run, from the boot's hooks.
namespace hud {
void InstallPorts();
}  // namespace hud
