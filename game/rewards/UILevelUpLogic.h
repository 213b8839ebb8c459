#pragma once
// The level-up panel: the new level and the rewards of the level just completed, fireworks, and Continue (armed
// after 1 s) that shows the "LevelUp" interstitial, then grants the rewards with flights from the screen centre
// and leaves with its exit animation. Whichever way the panel closes (Continue, the mask, the manager), the
// rewards are granted exactly once.
//
//   UIManager::Instance()->PushUI(ModuleEnum::UILevelUpLogic, UIArgs::Value(-2, 0.1f));
#include "game/rewards/UILevelUp.h"

namespace engine {
class GameObject;
}

class UILevelUpLogic : public UILevelUp {
 public:
  static constexpr const char* kTemplate = "Prefabs/UI/UILevelUp";
  static constexpr float kArmDelay = 1.0f;

  bool isClick = false;
  engine::Ref<engine::GameObject> bgfireworks1;
  engine::Ref<engine::GameObject> bgfireworks2;

  // On the Guide layer.
  static UILevelUpLogic* Create();

  void OnStart() override;
  void OnCreate() override;
  void OnClick(const std::string& name) override;
  void OnClose() override;
  void RemoveFromScene(float time = kRemoveDelay) override;

  // Mask fully shown, or dimmed with the fireworks put away.
  void ShowOrHideMask(bool isShow);
  void CompleteAction() { OnClose(); }
  bool granted() const { return granted_; }

 private:
  // Credits the level's rewards and lets the plant lines the new level passed turn into coins; once only.
  void Grant();
  void Leave();
  bool granted_ = false;
};
