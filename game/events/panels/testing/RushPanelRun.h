#pragma once
// Tests: the rush panels over the panel framework on a built fixture board (eight cells), with the economy's and
// the events' ports installed and every rush panel registered. A press goes to the control's button, as a
// player's tap would: the headless screen does not reach every row of a track.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Transform.h"
#include "engine/ui/Selectable.h"
#include "game/board/testing/BoardBuildRun.h"
#include "game/economy/EconomyPorts.h"
#include "game/events/EventsPorts.h"
#include "game/events/panels/TokenPanels.h"
#include "game/board/DataMap.h"
#include "game/economy/ConstantsManager.h"
#include "game/economy/DataUser.h"
#include "game/economy/testing/EconomyRun.h"
#include "game/events/DataRush.h"
#include "game/panels/PanelContentTypes.h"
#include "game/panels/UIExplainLogic.h"
#include "game/panels/UIModules.h"
#include "game/panels/UIBase.h"
#include "game/panels/UIManager.h"

namespace event_panels::testing {

class RushPanelRun : public ::testing::Test {
 protected:
  RushPanelRun() : fx(board::testing::LandJson(4, {1, 1, 1, 1, 1, 1, 1, 1})) {
    RegisterPanelContentTypes();
    economy::InstallPorts();
    events::InstallPorts();
    event_panels::RegisterPanels();
    fx.run.manager->Init();
  }
  // The board built, the ship-reward panel a stand-in that counts its openings, the records fresh.
  void BuildWithRecords() {
    ASSERT_TRUE(fx.Build());
    shipPanels = 0;
    fx.run.manager->SetModuleClass(ModuleEnum::UIShipRewardLogic,
                                   UIModules::MakeClass("UIShipRewardLogic", &StandInShipReward));
    ConstantsManager::Instance()->LoadFrom(economy_testing::ContentTable("Constants"));
    DataUser::Instance()->Init();
    DataRush::Instance()->Init();
    DataShip::Instance()->Init();
  }
  static UIExplainLogic* StandInShipReward(int32_t) {
    ++shipPanels;
    return UIExplainLogic::Create("ship");
  }
  bool IsOpen(ModuleEnum m) const { return fx.run.manager->IsExistAndOpenedUI(m); }
  void Press(UIBase* panel, const std::string& control) {
    ASSERT_NE(panel, nullptr);
    engine::Transform* t = panel->transform()->Find(control);
    ASSERT_NE(t, nullptr) << control;
    auto* button = t->gameObject()->GetComponent<engine::Button>();
    ASSERT_NE(button, nullptr) << control;
    button->onClick().Invoke();
    fx.run.app.Step();
  }

  static inline int shipPanels = 0;  // the stand-in ship-reward panels opened
  BoardBuildRun fx;
};

}  // namespace event_panels::testing
