#pragma once
// The tutorial tip panels: each points the player at one control of the main screen with the guide arrow and lifts
// that control above the panel's dimming mask, so it stays visible and tappable.
//
//   the quest tip (module 71) walks "21_OpenChest": task item, quest detail, shop button, shop ("Guide_Task_Tip_Step"
//     1 to 4), or points at the travel button (step 5, then 6);
//   the daily-crystals tip (module 89) points at a special-offer item of the main screen;
//   the extra-worker tip (module 45) lifts the main screen's worker group while it is open.
#include <functional>
#include <string>

#include "game/foundation/PubSub.h"
#include "game/quests/panels/UIGuideTips.h"

namespace engine {
class GameObject;
}

class UIGuideTaskTipLogic : public UIGuideTaskTip {
 public:
  static constexpr const char* kTemplate = "Prefabs/UI/UIGuideTaskTip";
  static constexpr float kHideDelay = 0.4f;
  static constexpr float kDimmed = 200 / 255.0f;

  std::string questId;  // empty for the travel-button walk
  std::function<void()> cb;
  int index = 0;

  // On the Popup layer: a quest walk, or with no quest id a walk that starts at `step` (5: the travel button).
  static UIGuideTaskTipLogic* Create(std::string questId, std::function<void()> cb = nullptr, int step = 0);
  static UIGuideTaskTipLogic* CreateAtStep(int step, std::function<void()> cb = nullptr);

  void OnCreate() override;
  void OnClose() override;
  void RemoveFromScene(float time = kRemoveDelay) override;
  void GuideTaskTipStep(int step);

  // A main-screen control drawn above the panels and hit by taps there, and the way back.
  static void Highlight(engine::GameObject* control);
  static void RemoveHighlight(engine::GameObject* control);

 protected:
  void OnDestroy() override;

 private:
  void SetMask(bool dimmed);
  void PointAt(engine::GameObject* control, engine::Vector3 offset, int layer, int angle);
  void Finish();
  engine::Ref<engine::GameObject> taskItem_;
  engine::Ref<engine::GameObject> lifted_;  // the shop or travel button
  PubSub::Token stepListener_{};
  bool listening_ = false;
};

class UIGuideDailyTipLogic : public UIGuideDailyTip {
 public:
  static constexpr const char* kTemplate = "Prefabs/UI/UIGuideDailyTip";
  std::string uid;
  engine::Ref<engine::GameObject> lifted;

  // On the Popup layer.
  static UIGuideDailyTipLogic* Create(std::string uid);
  void OnCreate() override;
  void OnClose() override;
  // The panel's own arrow, not the pooled one: it is destroyed with the panel.
  void ShowGuideArrow(float x, float y, float z, engine::Transform* parent, int angle);
};

class UIExtraWorkerBuyGuideLogic : public UIExtraWorkerBuyGuide {
 public:
  static constexpr const char* kTemplate = "Prefabs/UI/UIExtraWorkerBuyGuide";
  // On the Guide layer.
  static UIExtraWorkerBuyGuideLogic* Create();
  void OnCreate() override;
  void OnClose() override;
};
