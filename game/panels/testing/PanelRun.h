#pragma once
// Tests: one run of the panel framework as boot sets it up — the built content, the timing wheel, an event
// system, the canvas layers and the panel manager over a portrait phone screen — and taps on real controls
// (`panels_testing::Tap` also serves runs made otherwise, such as a booted game).
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/assets/Resources.h"
#include "engine/audio/HeadlessAudioDevice.h"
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

// A press and release, one frame each as the window sends them, at the first point of a 5 × 5 grid over the
// object's rectangle where the object (or a child) is what a press would hit; a failure when none is.
namespace panels_testing {
inline void Tap(engine::App& app, engine::GameObject* control) {
  app.Step();  // layout settled
  ASSERT_NE(control, nullptr);
  auto* rt = control->transformAs<engine::RectTransform>();
  ASSERT_NE(rt, nullptr) << control->name();
  engine::Vector3 c[4];
  rt->GetWorldCorners(c);
  engine::Camera* camera = LayerManager::Instance()->GetUICamera();
  std::vector<engine::RaycastResult> hits;
  std::string cover;  // what a press at the last point reached instead
  for (int i = 0; i < 25; ++i) {
    float u = 0.1f + 0.2f * static_cast<float>(i % 5), v = 0.1f + 0.2f * static_cast<float>(i / 5);
    engine::Vector3 world = c[0] + (c[3] - c[0]) * u + (c[1] - c[0]) * v;
    engine::Vector3 screen = camera->WorldToScreenPoint(world);
    engine::EventSystem::RaycastAll({screen.x, screen.y}, hits);
    if (hits.empty() || !hits[0].gameObject->transform()->IsChildOf(control->transform())) {
      cover = hits.empty() ? std::string("nothing") : hits[0].gameObject->name();
      continue;
    }
    engine::test::Pointer{app}.Tap({screen.x, screen.y});
    return;
  }
  ADD_FAILURE() << control->name() << " is covered everywhere (a press reaches " << cover << ")";
}
}  // namespace panels_testing

struct PanelRun {
  PanelRun() {
    engine::Screen::SetResolution(1080, 1920);
    engine::Audio::SetDevice(std::make_unique<engine::HeadlessAudioDevice>());
    UIModules::RegisterFrameworkPanels();
    std::string error;
    EXPECT_TRUE(engine::Resources::AddPackedContent(
        std::filesystem::path(kStreamingAssetsPath) / engine::kPackedResourcesFile, &error))
        << error;
    TimerManager::Init();
    engine::GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
    GameManager::Instance()->InitWithActivities(R"([{"Name": "Main"}])");  // no bundles are mounted here
    LayerManager::Instance()->Init();
    {
      LogCapture quiet;  // the modules of later subsystems have no class here yet
      manager = UIManager::Instance();
      manager->Init();
    }
    app.Step();
  }

  void EnterGame() { PubSub::Broadcast(EventDefine::GAME_START); }

  // A press and release on a real control (see panels_testing::Tap).
  void Tap(engine::GameObject* control) { panels_testing::Tap(app, control); }

  engine::App app;
  UIManager* manager = nullptr;
};
