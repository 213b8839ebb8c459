// The event island's rush panel over the panel framework on a built fixture board, with an event island of the
// test's own behind the `EventIsland` port: claims on the island go into the event slot's loot and the ship flies
// off at the close, claims on the main land onto a ship record; the travel button asks for the island; after the
// last phase's claim pass "Holiday3" takes the player home and the island's board is wiped, unless nothing was
// left. The icons' path as a table.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "game/board/DataMap.h"
#include "game/economy/ConstantsManager.h"
#include "game/economy/DataUser.h"
#include "game/economy/testing/EconomyRun.h"
#include "game/events/DataRush.h"
#include "game/events/RushManager.h"
#include "game/events/panels/EventIslandRushPanel.h"
#include "game/events/panels/testing/RushPanelRun.h"
#include "game/foundation/Utils.h"
#include "game/panels/UIExplainLogic.h"
#include "game/panels/UIModules.h"
#include "game/ports/EventIsland.h"
#include "game/ports/Port.h"
#include "game/startup/GameManager.h"

namespace {

using IslandSlot = DataRush::RushDataSave;

struct WipedIsland final : EventIsland::Absent {
  int cleared = 0, tiles = 0;
  std::vector<std::string> entered;
  void ClearAllData() override { ++cleared; }
  void ClearAllTile() override { ++tiles; }
  void EnterIsland(const std::string& name) override { entered.push_back(name); }
};

constexpr const char* kIslandSteps = R"({"Holiday3": [
  {"Step": 1, "Prices": [{"Currency": "Token", "Amount": 10}],
   "SourceNormalRewards": [{"Currency": "H3_CH1_A", "Amount": 1}, {"Currency": "Coins", "Amount": 5}],
   "NormalRewardsPrice": {"Currency": "Crystals", "Amount": 15},
   "SourcePremiumRewards": [{"Currency": "Crystals", "Amount": 5}], "PremiumRewardsPrice": {"Currency": "Crystals", "Amount": 30},
   "StepRewards": [{"Currency": "Coins", "Amount": 5}]},
  {"Step": 2, "Prices": [{"Currency": "Token", "Amount": 20}],
   "SourceNormalRewards": [{"Currency": "H3_CH2_A", "Amount": 1}], "NormalRewardsPrice": {"Currency": "Crystals", "Amount": 15},
   "SourcePremiumRewards": [{"Currency": "Crystals", "Amount": 5}], "PremiumRewardsPrice": {"Currency": "Crystals", "Amount": 30},
   "StepRewards": [{"Currency": "Coins", "Amount": 5}]}]})";

class IslandRushPanel : public event_panels::testing::RushPanelRun {
 protected:
  void SetUp() override {
    BuildWithRecords();
    auto fake = std::make_unique<WipedIsland>();
    island = fake.get();
    ports::Install<EventIsland>(std::move(fake));
    GameManager::Instance()->InitWithActivities(
        R"([{"Name": "Main"}, {"Name": "Holiday3", "ActivityTitle": "window.event.token.title.box",
            "ActivityRushDesc": " ", "ActivityRewardBg": "img_activity_diagram_2"}])");
    RushManager::Instance()->Init([](std::string_view name) {
      return name == RushManager::kEventTable ? std::string(kIslandSteps) : economy_testing::ContentTable(name);
    });
    IslandSlot& slot = Event();
    slot.currentRush = "Holiday3";
    slot.eventType = DataRush::kEventIsland;
    slot.isActivityIn = true;
    slot.delayActivityEndTime = static_cast<int>(Utils::GetTimeStamp()) + 86400;
    slot.token = 30;
    DataRush::Instance()->AddRushStep(1, DataRush::kEventIsland);
    DataRush::Instance()->AddRushStep(2, DataRush::kEventIsland);
  }
  void TearDown() override { GameManager::Instance()->currentLandName = "Main"; }
  static IslandSlot& Event() { return DataRush::Instance()->GetNewRushDataSave().eventDataSave; }
  UIRushEventIslandActivityLogic* Open() {
    fx.run.manager->OpenUI(ModuleEnum::UIRushEventIslandActivityLogic, {false});
    fx.run.app.Step();
    fx.run.app.RunFor(0.7);
    return dynamic_cast<UIRushEventIslandActivityLogic*>(
        fx.run.manager->GetOpenedUI(ModuleEnum::UIRushEventIslandActivityLogic));
  }
  bool IsOpen() const { return RushPanelRun::IsOpen(ModuleEnum::UIRushEventIslandActivityLogic); }
  static std::string Row(int n) { return "Panel/ScrollView/Viewport/ScrollBox/ItemList/UIActivityItem" + std::to_string(n); }

  WipedIsland* island = nullptr;  // the installed port's
};

TEST(RushFlight, TheIconsPathGoesAwayFromTheTargetSwingsAndEndsJustShortOfIt) {
  struct Case {
    engine::Vector3 icon, target;
    engine::Vector3 first;
  };
  const float l = std::sqrt(20000.0f);
  const Case cases[] = {
      {{100, 0, 0}, {300, 200, 0}, {100 - l, -l, 0}},
      {{100, 0, 0}, {100.5f, 300, 0}, {100, -200, 0}},  // straight above: straight down first
      {{100, 0, 0}, {300, 0, 0}, {-100, 0, 0}},         // level with it: to the side away from it
      {{-50, 0, 0}, {-400, 0, 0}, {150, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.target.x);
    const std::vector<engine::Vector3> path = rush_flight::Waypoints(c.icon, c.target, 1, -1);
    ASSERT_EQ(path.size(), 3u);
    EXPECT_NEAR(path[0].x, c.first.x, 0.01);
    EXPECT_NEAR(path[0].y, c.first.y, 0.01);
    EXPECT_TRUE(std::isfinite(path[0].x) && std::isfinite(path[0].y));
    const float h = c.icon.x >= 0 ? -150.0f : 150.0f;
    EXPECT_NEAR(path[1].x, path[0].x + h + 20, 0.01);
    EXPECT_NEAR(path[1].y, path[0].y + h - 20, 0.01);
    EXPECT_NEAR(path[2].x, c.target.x - 40, 0.01);
    EXPECT_NEAR(path[2].y, c.target.y + 40, 0.01);
  }
}

TEST(RushFlight, AFlyingIconSwellsOnItsSecondLegAndShrinksOnItsLast) {
  UIRushEventIslandActivityLogic::IconProp icon;
  icon.waypoints = {{0, 0, 0}, {-200, -100, 0}, {260, 240, 0}};
  icon.iconAni = 1;
  icon.dis = 200;
  EXPECT_FLOAT_EQ(UIRushEventIslandActivityLogic::IconScale(icon, -200), 1.0f);
  EXPECT_FLOAT_EQ(UIRushEventIslandActivityLogic::IconScale(icon, 0), 1.8f);
  icon.iconAni = 2;
  icon.dis = 460;
  EXPECT_FLOAT_EQ(UIRushEventIslandActivityLogic::IconScale(icon, -200), 1.8f);
  EXPECT_FLOAT_EQ(UIRushEventIslandActivityLogic::IconScale(icon, 260), 1.0f);
}

TEST_F(IslandRushPanel, OnTheIslandAClaimGoesIntoTheEventLootAndTheShipFliesOffAtTheClose) {
  GameManager::Instance()->currentLandName = "Holiday3";
  UIRushEventIslandActivityLogic* panel = Open();
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->m_Text->text(), GameManager::GetTranslation("window.event.token.title.box"));
  EXPECT_FALSE(panel->m_Desc->gameObject()->activeSelf()) << "a blank rules key hides the rules";
  EXPECT_FALSE(panel->m_BtnStart->gameObject()->activeSelf()) << "already there";
  const size_t ships = DataShip::Instance()->GetShipList().size();
  Press(panel, Row(1) + "/NormalItem");
  EXPECT_EQ(DataRush::Instance()->GetRushStepState(1, "EventIsland")->normalState, 2);
  EXPECT_EQ(Event().eventLooks.at("H3_CH1_A"), 1) << "every entry of the list, at the claim";
  EXPECT_EQ(Event().eventLooks.at("Coins"), 5);
  EXPECT_NE(panel->shipObject.get(), nullptr) << "the ship comes with the first claim";
  fx.run.app.RunFor(0.5);
  ASSERT_EQ(panel->iconGos.size(), 1u);
  EXPECT_NE(panel->iconGos[0].iconAni, 0) << "on its way, scaled";
  fx.run.app.RunFor(0.7);
  EXPECT_EQ(panel->iconGos[0].go.get(), nullptr) << "arrived and gone";
  Press(panel, Row(2) + "/NormalItem");
  engine::Ref<engine::GameObject> ship(panel->shipObject.get());
  Press(panel, "Panel/CloseBtn");
  fx.run.app.RunFor(1.5);
  EXPECT_FALSE(IsOpen());
  EXPECT_EQ(ship.get(), nullptr) << "flown into the travel button";
  EXPECT_EQ(DataShip::Instance()->GetShipList().size(), ships) << "no ship record from the island";
  EXPECT_EQ(Event().eventLooks.at("H3_CH2_A"), 1) << "the flight stopped by the close lost nothing";
  EXPECT_EQ(shipPanels, 0);
  EXPECT_EQ(island->cleared, 0) << "the rush still runs";
}

TEST_F(IslandRushPanel, OnTheMainLandAClaimGoesOnAShipRecordAndTheTravelButtonAsksForTheIsland) {
  UIRushEventIslandActivityLogic* panel = Open();
  ASSERT_NE(panel, nullptr);
  EXPECT_TRUE(panel->m_BtnStart->gameObject()->activeSelf());
  EXPECT_FALSE(panel->m_BtnDetails->gameObject()->activeSelf());
  Press(panel, Row(1) + "/NormalItem");
  ASSERT_GE(panel->shipIndex, 0);
  EXPECT_EQ(DataShip::Instance()->GetShipDataByIndex(panel->shipIndex)->loots.at("H3_CH1_A"), 1);
  EXPECT_TRUE(Event().eventLooks.empty());
  fx.run.app.RunFor(1.2);
  Press(panel, "Panel/BtnStart");
  EXPECT_EQ(island->entered, std::vector<std::string>{"Holiday3"});
  fx.run.app.RunFor(2);
  EXPECT_FALSE(IsOpen());
  EXPECT_EQ(shipPanels, 0) << "the travel button drops the ship without its panel";
}

TEST_F(IslandRushPanel, AFlightThatEndsAfterThePanelClosedOnlyRemovesItsIconAndTheClaimIsKept) {
  UIRushEventIslandActivityLogic* panel = Open();  // on the main land
  ASSERT_NE(panel, nullptr);
  Press(panel, Row(1) + "/NormalItem");
  ASSERT_EQ(panel->iconGos.size(), 1u);
  engine::Ref<engine::GameObject> icon(panel->iconGos[0].go.get());
  const int32_t ship = panel->shipIndex;
  Press(panel, "Panel/CloseBtn");  // the close neither waits for the flight nor stops it
  fx.run.app.RunFor(2.5);
  EXPECT_FALSE(IsOpen());
  EXPECT_EQ(icon.get(), nullptr);
  ASSERT_NE(DataShip::Instance()->GetShipDataByIndex(ship), nullptr);
  EXPECT_EQ(DataShip::Instance()->GetShipDataByIndex(ship)->loots.at("H3_CH1_A"), 1);
  EXPECT_EQ(shipPanels, 1) << "the ship's panel is queued at the close";
}

TEST_F(IslandRushPanel, AfterTheLastPhasesClaimPassHoliday3TakesThePlayerHomeAndWipesTheIsland) {
  GameManager::Instance()->currentLandName = "Holiday3";
  Event().isLast = true;
  Event().lastRewarded = true;  // the end offer was used
  UIRushEventIslandActivityLogic* panel = Open();
  ASSERT_NE(panel, nullptr);
  panel->OnClose();
  EXPECT_TRUE(IsOpen()) << "the claim pass holds the close a second";
  EXPECT_EQ(Event().eventLooks.at("H3_CH2_A"), 1);
  fx.run.app.RunFor(1.2);
  EXPECT_EQ(Event().currentRush, "");
  fx.run.app.RunFor(1.5);
  EXPECT_FALSE(IsOpen());
  EXPECT_EQ(GameManager::Instance()->currentLandName, "Main");
  EXPECT_GE(island->cleared, 1);
  EXPECT_GE(island->tiles, 1);
}

TEST_F(IslandRushPanel, WithNothingLeftToClaimTheSlotRetiresAtOnceAndTheIslandsBoardIsKept) {
  GameManager::Instance()->currentLandName = "Holiday3";
  for (int step : {1, 2}) DataRush::Instance()->UpdateNomralStepReward(step, DataRush::kEventIsland);
  Event().isLast = true;
  Event().lastRewarded = true;
  UIRushEventIslandActivityLogic* panel = Open();
  ASSERT_NE(panel, nullptr);
  const int cleared = island->cleared;
  panel->OnClose();
  EXPECT_TRUE(panel->isClear);
  EXPECT_EQ(Event().currentRush, "");
  EXPECT_EQ(island->cleared, cleared) << "not wiped by this panel";
  EXPECT_EQ(GameManager::Instance()->currentLandName, "Main");
}

}  // namespace
