#pragma once
// The wait spinner (module 53): a dimmed screen with a turning mark while the store answers a purchase. The game
// controller opens it on "open_wait_loading" (once, however often asked) and closes it on "close_wait_loading";
// it closes itself after 6 s should that never come, and leaves the scene at once when it closes.
//
//   UIManager::Instance()->OpenUI(ModuleEnum::UIWaitLoadingLogic);
#include "game/panels/UIViewBase.h"

class UIWaitLoading : public UIViewBase {};

class UIWaitLoadingLogic : public UIWaitLoading {
 public:
  static constexpr const char* kTemplate = "Prefabs/UI/UIWaitLoading";
  static constexpr float kCloseAfterSeconds = 6;
  static constexpr float kTurnDegreesPerSecond = 270;
  static UIWaitLoadingLogic* Create();
  void OnCreate() override;
  void RemoveFromScene(float time) override;
  void Update() override;
};
