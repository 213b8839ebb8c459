#pragma once
// Tests: the real main screen opened through the panel manager over a panel run, as the loading opens it, with
// the shipped level table and a fresh data folder, so the reward flights land on its counters.
#include <gtest/gtest.h>

#include "engine/assets/testing/TempFolder.h"
#include "engine/core/Application.h"
#include "engine/ui/Canvas.h"
#include "game/economy/LevelManager.h"
#include "game/economy/testing/EconomyRun.h"
#include "game/foundation/LogCapture.h"
#include "game/hud/UIFrameLogic.h"
#include "game/hud/UIMainLoadingLogic.h"
#include "game/panels/testing/PanelRun.h"

struct MainScreenRun {
  explicit MainScreenRun(PanelRun& run) {
    engine::Application::SetPersistentDataPath(folder.path());
    LevelManager::Instance()->LoadFrom(economy_testing::ContentTable(LevelManager::kTableName));
    RegisterHudPanels();
    {
      LogCapture quiet;  // the modules of later subsystems have no class here yet
      run.manager->Init();
    }
    run.manager->OpenUI(ModuleEnum::UIFrameLogic);
    run.app.Step();  // started: the flights find it from here on
    hud = UIFrameLogic::instance();
    EXPECT_NE(hud, nullptr) << "the panel manager opened the main screen";
  }

  // Whether a counter is lifted above the panels (a flight to it is under way).
  static bool Lifted(const engine::Ref<engine::RectTransform>& counter) {
    const auto* canvas = counter->gameObject()->GetComponent<engine::Canvas>();
    return canvas->sortingLayerName() == "EF3" && canvas->sortingOrder() == 301;
  }
  // Whether a counter sorts where it does with no flight.
  static bool PutBack(const engine::Ref<engine::RectTransform>& counter) {
    const auto* canvas = counter->gameObject()->GetComponent<engine::Canvas>();
    return canvas->sortingLayerName() == "UI2" && canvas->sortingOrder() == 0;
  }

  engine::testing::TempFolder folder;
  UIFrameLogic* hud = nullptr;
};
