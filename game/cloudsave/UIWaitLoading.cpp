/*
 * Shows a spinner that turns a little each frame and arms its own closing timer when created.
 */
#include "game/cloudsave/UIWaitLoading.h"

#include "engine/time/Time.h"
#include "game/panels/LayerManager.h"
#include "game/panels/ModuleEnum.h"
#include "game/panels/UIManager.h"

UIWaitLoadingLogic* UIWaitLoadingLogic::Create() {
  return CreateUI<UIWaitLoadingLogic>(kTemplate, static_cast<int>(CoreUILayer::Notice));
}

// A store that never answers must not leave the player behind a spinner.
void UIWaitLoadingLogic::OnCreate() {
  AddTimer(kCloseAfterSeconds, [](int) { UIManager::Instance()->CloseUI(ModuleEnum::UIWaitLoadingLogic); });
}

// The requested time is ignored and 0 is passed on, so no closing delay keeps the spinner up.
void UIWaitLoadingLogic::RemoveFromScene(float) { UIWaitLoading::RemoveFromScene(0); }

void UIWaitLoadingLogic::Update() {
  if (engine::Transform* mark = transform()->Find("Spinner")) {
    engine::Vector3 turn = mark->localEulerAngles();
    // Unscaled time keeps the mark turning while game time is paused; a 0.1 s frame turns it 27
    // degrees.
    turn.z -= kTurnDegreesPerSecond * engine::Time::unscaledDeltaTime();
    mark->SetLocalEulerAngles(turn);
  }
}
