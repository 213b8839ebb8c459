/*
 * Builds a scene by hand: panels registered, timers, event system and camera made, managers
 * initialised, GAME_START broadcast, and only then the first popup opened. From there QueueAgain
 * keeps the popup coming back.
 */
#include "app/PanelDemo.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/ui/EventSystem.h"
#include "game/foundation/EventDefine.h"
#include "game/panels/LayerManager.h"
#include "game/panels/UIExplainLogic.h"
#include "game/panels/UIManager.h"
#include "game/panels/UIModules.h"
#include "game/startup/GameManager.h"
#include "game/startup/TimerManager.h"

namespace {

void QueueAgain() {
  // Passes itself as the new popup's callback, so the cycle has no end; without that argument the
  // popup would return only once. The 1.0f is the one-second delay.
  UIManager::Instance()->Push<UIExplainLogic>(UIArgs::Value(false, 1.0f), PanelDemoLayout::kText, QueueAgain);
}

void BuildPanelDemo() {
  UIModules::RegisterFrameworkPanels();
  TimerManager::Init();
  engine::GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
  auto* background = engine::GameObject::Create("Main Camera")->AddComponent<engine::Camera>();
  background->SetClearFlags(engine::CameraClearFlags::SolidColor);
  background->SetBackgroundColor(PanelDemoLayout::kBackground);
  // An empty mask leaves this camera no layer to draw, so it only clears the picture to the
  // background colour.
  background->SetCullingMask(0);
  GameManager::Instance()->InitWithActivities(R"([{"Name": "Main"}])");  // the demo mounts no bundles
  LayerManager::Instance()->Init();
  UIManager::Instance()->Init();
  PubSub::Broadcast(EventDefine::GAME_START);
  UIManager::Instance()->Open<UIExplainLogic>(PanelDemoLayout::kText, QueueAgain);
}

}  // namespace

void RegisterPanelDemoScene() { engine::SceneManager::RegisterScene("panel-demo", BuildPanelDemo); }
