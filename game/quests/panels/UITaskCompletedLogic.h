#pragma once
// The quest-completed panel (module 58): the quest's prize picture and its reward, and Continue (armed after
// 0.8 s, after the "TaskReward" interstitial when one is due) that pays the reward with flights, tells the quest
// system, plays the exit animation and hands back to its opener.
//
//   UIManager::Instance()->OpenUI(ModuleEnum::UITaskCompletedLogic, {questId, std::function<void()>(then)});
//
// The quest is paid only when its record reaches Continue at status 2, and set to 3 in the same step, so two
// requests for one quest (or a second tap while the interstitial runs) pay once. The backdrop acts as Continue,
// so the flow that opened the panel always goes on.
#include <functional>
#include <optional>
#include <string>

#include "engine/json/OrderedMap.h"
#include "game/foundation/Define.h"
#include "game/quests/panels/UITaskCompleted.h"

class UITaskCompletedLogic : public UITaskCompleted {
 public:
  static constexpr const char* kTemplate = "Prefabs/UI/UITaskCompleted";
  static constexpr const char* kPlacement = "TaskReward";
  static constexpr float kArmDelay = 0.8f;
  static constexpr float kZoomTipDelay = 1.0f;

  std::string questId;
  std::function<void()> finishedCallback;
  bool isClick = false;
  engine::OrderedMap<Define::Currency, int> rewards;

  // On the Guide layer.
  static UITaskCompletedLogic* Create(std::string questId, std::function<void()> callback = nullptr);

  void OnStart() override;
  void OnCreate() override;
  void OnClick(const std::string& name) override;
  void OnClose() override;

  bool paid() const { return paid_; }

 protected:
  bool RoutesCloseControls() const override { return false; }

 private:
  // True when the record was at status 2 and is now claimed.
  bool Pay();
  void Leave();
  bool requested_ = false;
  bool paid_ = false;
};
