#pragma once
// Tests: one run of the panel framework as boot sets it up — the built content, the timing wheel, an event
// system, the canvas layers and the panel manager over a portrait phone screen — and taps on real controls.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/assets/Resources.h"
#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTestUtil.h"
#include "game/foundation/EventDefine.h"
#include "game/foundation/LogCapture.h"
#include "game/panels/LayerManager.h"
#include "game/panels/UIManager.h"
#include "game/panels/UIModules.h"
#include "game/startup/BuildSettings.h"
#include "game/startup/GameManager.h"
#include "game/startup/TimerManager.h"

struct PanelRun {
  PanelRun() {
    engine::Screen::SetResolution(1080, 1920);
    UIModules::RegisterFrameworkPanels();
    std::string error;
    EXPECT_TRUE(engine::Resources::AddPackedContent(
        std::filesystem::path(kStreamingAssetsPath) / engine::kPackedResourcesFile, &error))
        << error;
    TimerManager::Init();
    engine::GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
    GameManager::Instance()->Init();
    LayerManager::Instance()->Init();
    {
      LogCapture quiet;  // the modules of later subsystems have no class here yet
      manager = UIManager::Instance();
      manager->Init();
    }
    app.Step();
  }

  void EnterGame() { PubSub::Broadcast(EventDefine::GAME_START); }

  // A press and release over the middle of the object's rectangle, one frame each, as the window sends them.
  void Tap(engine::GameObject* control) {
    app.Step();  // layout settled
    auto* rt = control->transformAs<engine::RectTransform>();
    ASSERT_NE(rt, nullptr) << control->name();
    engine::Vector3 corners[4];
    rt->GetWorldCorners(corners);
    engine::Vector3 centre = (corners[0] + corners[2]) * 0.5f;
    engine::Vector3 screen = LayerManager::Instance()->GetUICamera()->WorldToScreenPoint(centre);
    engine::test::Pointer{app}.Tap({screen.x, screen.y});
  }

  engine::App app;
  UIManager* manager = nullptr;
};
