// The event island's rush panel over the panel framework on a built fixture board, with an event island of the
// test's own behind the `EventIsland` port: claims on the island go into the event slot's loot and the ship flies
// off at the close, claims on the main land onto a ship record; the travel button asks for the island; after the
// last phase's claim pass "Holiday3" takes the player home and the island's board is wiped, unless nothing was
// left. The icons' path as a table.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/json/JsonRecord.h"
#include "engine/localization/LocalizationManager.h"
#include "engine/render/testing/OffscreenShots.h"
#include "engine/ui/Text.h"
#include "game/board/DataMap.h"
#include "game/economy/ConstantsManager.h"
#include "game/economy/DataUser.h"
#include "game/economy/testing/EconomyRun.h"
#include "game/events/DataRush.h"
#include "game/events/RushManager.h"
#include "game/events/panels/EventIslandRushPanel.h"
#include "game/events/panels/testing/RushPanelRun.h"
#include "game/hud/UIMainLoadingLogic.h"
#include "game/foundation/Utils.h"
#include "game/panels/PanelRects.h"
#include "game/panels/UIExplainLogic.h"
#include "game/panels/UIModules.h"
#include "game/ports/EventIsland.h"
#include "game/ports/Port.h"
#include "game/services/analytics/AnalyticsLog.h"
#include "game/startup/GameManager.h"

namespace {

using IslandSlot = DataRush::RushDataSave;

// Inherits the absent island, so only the three calls the tests look at are recorded and the rest
// keep the behaviour of a game without an island. The counts run over the whole test, so a test
// that cares about one action compares before and after it.
struct WipedIsland final : EventIsland::Absent {
  int cleared = 0, tiles = 0;
  std::vector<std::string> entered;
  void ClearAllData() override { ++cleared; }
  void ClearAllTile() override { ++tiles; }
  void EnterIsland(const std::string& name) override { entered.push_back(name); }
};

// Each step's normal list starts with a loot name of its own, "H3_CH1_A" or "H3_CH2_A", so a test
// can tell which step paid out. Step 1 also has a second entry, 5 Coins, which shows whether a
// claim grants the whole list or just its front.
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

// Every test starts with the event running, 30 tokens and both steps reached but unclaimed. Tests
// that need an unreached step drop the last entry of `stepRewards`, and tests on the island set
// `currentLandName` before opening the panel.
class IslandRushPanel : public event_panels::testing::RushPanelRun {
 protected:
  void SetUp() override {
    // Texts come from the content tables, which lets a test tell a real translation from a bare
    // key.
    engine::LocalizationManager::SetTableLoader([](std::string_view name) { return economy_testing::ContentTable(name); });
    BuildWithRecords();
    auto fake = std::make_unique<WipedIsland>();
    // Taken before the move, because `fake` is empty afterwards. The port owns the object, this
    // pointer only looks at it.
    island = fake.get();
    ports::Install<EventIsland>(std::move(fake));
    // The rules key is a single space on purpose: one test checks that such a blank key hides the
    // rules.
    GameManager::Instance()->InitWithActivities(
        R"([{"Name": "Main"}, {"Name": "Holiday3", "ActivityTitle": "window.event.token.title.box",
            "ActivityRushDesc": " ", "ActivityRewardBg": "img_activity_diagram_2"}])");
    // Only the event's step table is replaced; every other table name falls through to the content
    // tables.
    RushManager::Instance()->Init([](std::string_view name) {
      return name == RushManager::kEventTable ? std::string(kIslandSteps) : economy_testing::ContentTable(name);
    });
    IslandSlot& slot = Event();
    slot.currentRush = "Holiday3";
    slot.eventType = DataRush::kEventIsland;
    slot.isActivityIn = true;
    // The end lies well ahead of now, so the clock does not end the event in the middle of a test.
    // Tests that need the end set `isLast` instead.
    slot.delayActivityEndTime = static_cast<int>(Utils::GetTimeStamp()) + 86400;
    slot.token = 30;
    // A step has to be recorded as reached before its row can be claimed; the tokens above are set
    // separately and do not do that here.
    DataRush::Instance()->AddRushStep(1, DataRush::kEventIsland);
    DataRush::Instance()->AddRushStep(2, DataRush::kEventIsland);
  }
  // The managers are singletons that outlive a test, so the land name goes back to "Main" or the
  // next test would start on the island. The scene part runs only when IslandSceneInFront() stored
  // a valid scene.
  void TearDown() override {
    GameManager::Instance()->currentLandName = "Main";
    if (sceneBefore.IsValid()) {
      // The former scene becomes active first, so that the island's scene is no longer the one in
      // front when it is unloaded.
      engine::SceneManager::SetActiveScene(sceneBefore);
      engine::SceneManager::UnloadSceneAsync("EventLand");
    }
  }
  // The island's scene in front for this test; the one before it back at its end.
  void IslandSceneInFront() {
    sceneBefore = engine::SceneManager::GetActiveScene();
    // A registration may remain from an earlier test, so it is made only once.
    if (!engine::SceneManager::HasScene("EventLand")) engine::SceneManager::RegisterScene("EventLand", [] {});
    // Additive, because the scene before it must stay loaded for TearDown() to return to it.
    engine::SceneManager::LoadScene("EventLand", engine::LoadSceneMode::Additive);
    // The load needs a frame before the scene can be looked up by name and activated; the
    // assertion below confirms that it worked.
    fx.run.app.Step();
    engine::SceneManager::SetActiveScene(engine::SceneManager::GetSceneByName("EventLand"));
    ASSERT_EQ(engine::SceneManager::GetActiveScene().name(), "EventLand");
  }
  // A reference into the live save record: a test's writes are what the panel reads, and the
  // panel's writes can be checked here without reloading.
  static IslandSlot& Event() { return DataRush::Instance()->GetNewRushDataSave().eventDataSave; }
  // Runs a frame and another 0.7 s before looking the panel up. The result is null when no such
  // panel is open, hence the assertion after each call. The pointer is not to be used once the
  // panel has closed.
  UIRushEventIslandActivityLogic* Open() {
    fx.run.manager->OpenUI(ModuleEnum::UIRushEventIslandActivityLogic, {false});
    fx.run.app.Step();
    fx.run.app.RunFor(0.7);
    return dynamic_cast<UIRushEventIslandActivityLogic*>(
        fx.run.manager->GetOpenedUI(ModuleEnum::UIRushEventIslandActivityLogic));
  }
  bool IsOpen() const { return RushPanelRun::IsOpen(ModuleEnum::UIRushEventIslandActivityLogic); }
  static std::string Row(int n) { return "Panel/ScrollView/Viewport/ScrollBox/ItemList/UIActivityItem" + std::to_string(n); }

  // The panel on the island with the first step claimed and the second not reached, drawn at a phone's size:
  // everything it shows stands inside the screen. Kept as screenshots/EventIslandRushPanel-<w>x<h>.png.
  void Picture(int width, int height) {
    // The screen size is set up before the panel opens, so the panel is laid out for it from the
    // start.
    engine::testing::OffscreenShots shots(width, height);
    ASSERT_TRUE(shots.ready());
    // The shipped island's header.
    GameManager::Instance()->InitWithActivities(
        R"([{"Name": "Main"}, {"Name": "Holiday3", "ActivityTitle": "event.tutorial.title",
            "ActivityRushDesc": "event.tutorial.rush", "ActivityRewardBg": "img_event_tutorial_reward"}])");
    GameManager::Instance()->currentLandName = "Holiday3";
    // 15 tokens cover the first step's price of 10 but not the second's 20, and the next line
    // removes the second step's record to match.
    Event().token = 15;
    Event().stepRewards.pop_back();
    UIRushEventIslandActivityLogic* panel = Open();
    ASSERT_NE(panel, nullptr);
    Press(panel, Row(1) + "/NormalItem");
    // Long enough for the claimed icon's flight to be over, so no moving icon is caught in the
    // picture or the bounds.
    fx.run.app.RunFor(1.5);
    const std::optional<panel_rects::ScreenRect> shown = panel_rects::Shown(panel->gameObject());
    ASSERT_TRUE(shown);
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    // One pixel of slack for rounding on each side: at a width of 1080 a right edge of 1081 still
    // passes and 1082 fails.
    EXPECT_TRUE(shown->x0 >= -1 && shown->y0 >= -1 && shown->x1 <= w + 1 && shown->y1 <= h + 1)
        << shown->x0 << "," << shown->y0 << " to " << shown->x1 << "," << shown->y1;
    for (const engine::Text* text : panel->gameObject()->GetComponentsInChildren<engine::Text>()) {
      // Inactive and empty texts draw nothing, so their rectangles may lie anywhere.
      if (!text->gameObject()->activeInHierarchy() || text->text().empty()) continue;
      const panel_rects::ScreenRect r = panel_rects::OnScreen(*text->gameObject()->transformAs<engine::RectTransform>());
      EXPECT_TRUE(r.x0 >= -1 && r.y0 >= -1 && r.x1 <= w + 1 && r.y1 <= h + 1) << text->text();
    }
    EXPECT_TRUE(shots.Take("EventIslandRushPanel-" + std::to_string(width) + "x" + std::to_string(height) + ".png"));
  }
  // Reads the log from its start, one JSON object per line, so an event sent at any earlier moment
  // found in the file counts as well. A file that cannot be opened gives false. A property that is
  // absent compares as "", so ask only for non-empty values.
  static bool Sent(const std::string& name, const std::string& key, const std::string& value) {
    std::ifstream in(AnalyticsLog::FilePath());
    for (std::string line; std::getline(in, line);) {
      engine::json::Json j = engine::json::ParseTree(line);
      if (j.value("name", "") == name && j["properties"].value(key, "") == value) return true;
    }
    return false;
  }

  WipedIsland* island = nullptr;  // the installed port's
  // Stays invalid unless IslandSceneInFront() ran, which is how TearDown() knows whether there is
  // a scene to put back.
  engine::Scene sceneBefore;
};



// The path has three points: 200 units from the icon directly away from the target, a swing from
// there, and a stop 40 left of and 40 above the target.
TEST(RushFlight, TheIconsPathGoesAwayFromTheTargetSwingsAndEndsJustShortOfIt) {
  struct Case {
    engine::Vector3 icon, target;
    engine::Vector3 first;
  };
  // The diagonal case: from (100, 0) to (300, 200) the direction is (0.707, 0.707), and 200 units
  // against it are 141.42 on each axis, the root of 20000. The first point is therefore (-41.42,
  // -141.42).
  const float l = std::sqrt(20000.0f);
  // In the second case the target is half a unit to the side. Following the exact direction would
  // put the first point at x = 99.67, so the expected 100 holds only if a nearly vertical line is
  // treated as vertical.
  const Case cases[] = {
      {{100, 0, 0}, {300, 200, 0}, {100 - l, -l, 0}},
      {{100, 0, 0}, {100.5f, 300, 0}, {100, -200, 0}},  // straight above: straight down first
      {{100, 0, 0}, {300, 0, 0}, {-100, 0, 0}},         // level with it: to the side away from it
      {{-50, 0, 0}, {-400, 0, 0}, {150, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.target.x);
    // The last two arguments are fixed at 1 and -1 so that the swing can be checked exactly: the
    // expectations below have +20 on x and -20 on y.
    const std::vector<engine::Vector3> path = rush_flight::Waypoints(c.icon, c.target, 1, -1);
    ASSERT_EQ(path.size(), 3u);
    EXPECT_NEAR(path[0].x, c.first.x, 0.01);
    EXPECT_NEAR(path[0].y, c.first.y, 0.01);
    EXPECT_TRUE(std::isfinite(path[0].x) && std::isfinite(path[0].y));
    // The side of the swing depends on the icon's own x, zero counting as the right half. In the
    // diagonal case the second point is (-41.42 - 150 + 20, -141.42 - 150 - 20), that is (-171.42,
    // -311.42).
    const float h = c.icon.x >= 0 ? -150.0f : 150.0f;
    EXPECT_NEAR(path[1].x, path[0].x + h + 20, 0.01);
    EXPECT_NEAR(path[1].y, path[0].y + h - 20, 0.01);
    EXPECT_NEAR(path[2].x, c.target.x - 40, 0.01);
    EXPECT_NEAR(path[2].y, c.target.y + 40, 0.01);
  }
}

// The scale is worked out from the icon's x alone, and `dis` is the width of the leg in x: 200
// between the first two waypoints, and 260 - (-200) = 460 for the last leg.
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
  // Counted before the first claim, so ship records already in the save do not matter to the
  // comparison at the end.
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
  // The entry stays in `iconGos` after its object is destroyed; just the reference in it reads
  // null. An index into the list therefore stays valid after a landing.
  EXPECT_EQ(panel->iconGos[0].go.get(), nullptr) << "arrived and gone";
  // The close follows this claim without any time passing, so the second icon is still in flight
  // when the panel goes.
  Press(panel, Row(2) + "/NormalItem");
  // A reference of the test's own, because the panel and its members are gone by the time of the
  // check. It reads null once the ship is destroyed.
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

// The counterpart of the island test: with the same claim, the land the player is on decides
// whether the loot goes to a ship record or into the event slot.
TEST_F(IslandRushPanel, OnTheMainLandAClaimGoesOnAShipRecordAndTheTravelButtonAsksForTheIsland) {
  UIRushEventIslandActivityLogic* panel = Open();
  ASSERT_NE(panel, nullptr);
  EXPECT_TRUE(panel->m_BtnStart->gameObject()->activeSelf());
  EXPECT_FALSE(panel->m_BtnDetails->gameObject()->activeSelf());
  Press(panel, Row(1) + "/NormalItem");
  // A valid index shows that the claim made or found a ship record; the next line would have
  // nothing to look up otherwise.
  ASSERT_GE(panel->shipIndex, 0);
  EXPECT_EQ(DataShip::Instance()->GetShipDataByIndex(panel->shipIndex)->loots.at("H3_CH1_A"), 1);
  EXPECT_TRUE(Event().eventLooks.empty());
  fx.run.app.RunFor(1.2);
  Press(panel, "Panel/BtnStart");
  // The island is asked for once, by the name of the running rush.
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
  // The icon and the ship's index are copied out before the close, since the panel can no longer
  // be asked afterwards.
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

// OnClose() grants what is unclaimed at once, then waits about a second, retires the slot, and
// only after that closes and goes home. The checks between the runs follow that order.
TEST_F(IslandRushPanel, AfterTheLastPhasesClaimPassHoliday3TakesThePlayerHomeAndWipesTheIsland) {
  GameManager::Instance()->currentLandName = "Holiday3";
  Event().isLast = true;
  Event().lastRewarded = true;  // the end offer was used
  UIRushEventIslandActivityLogic* panel = Open();
  ASSERT_NE(panel, nullptr);
  panel->OnClose();
  EXPECT_TRUE(IsOpen()) << "the claim pass holds the close a second";
  EXPECT_EQ(Event().eventLooks.at("H3_CH2_A"), 1);
  // Just past the held second: the rush is already retired while the closing itself still has to
  // finish.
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
  // Both normal rewards are marked as claimed before the panel opens, so its claim pass finds
  // nothing to hand out.
  for (int step : {1, 2}) DataRush::Instance()->UpdateNomralStepReward(step, DataRush::kEventIsland);
  Event().isLast = true;
  Event().lastRewarded = true;
  UIRushEventIslandActivityLogic* panel = Open();
  ASSERT_NE(panel, nullptr);
  // Read after the panel has opened, so that the comparison covers the close alone.
  const int cleared = island->cleared;
  panel->OnClose();
  // No time is run between the close and these checks: without a claim there is no second to wait,
  // and the slot must be retired and the player home within the call itself.
  EXPECT_TRUE(panel->isClear);
  EXPECT_EQ(Event().currentRush, "");
  EXPECT_EQ(island->cleared, cleared) << "not wiped by this panel";
  EXPECT_EQ(GameManager::Instance()->currentLandName, "Main");
}

TEST_F(IslandRushPanel, OnTheIslandTheEndOfferComesWithTheWordThatTheEventIsOverWhoseButtonTakesThePlayerHome) {
  // An island other than "Holiday3", whose close does not take the player home by itself.
  GameManager::Instance()->InitWithActivities(R"([{"Name": "Main"}, {"Name": "Holiday3"}, {"Name": "Spring"}])");
  std::string steps = kIslandSteps;
  // The 8 is the length of "Holiday3", and only its first occurrence, the table's key, is
  // replaced. The loot names keep their H3 prefix, which is why "H3_CH1_A" is still checked below.
  steps.replace(steps.find("Holiday3"), 8, "Spring");
  // Captured by value: the manager can keep the loader beyond this test, when a reference to the
  // local string would dangle.
  RushManager::Instance()->Init([steps](std::string_view name) {
    return name == RushManager::kEventTable ? steps : economy_testing::ContentTable(name);
  });
  RegisterHudPanels();  // the loading screen
  Event().currentRush = "Spring";
  GameManager::Instance()->currentLandName = "Spring";
  IslandSceneInFront();
  Event().isLast = true;
  // This also leaves the end offer something to sell, the step after the last reached one.
  Event().stepRewards.pop_back();  // the second step not reached
  UIRushEventIslandActivityLogic* panel = Open();
  ASSERT_NE(panel, nullptr);
  // The first close does not close the panel; it brings up the offer. The panel has to be closed a
  // second time, further down, for the claim pass to run.
  panel->OnClose();
  fx.run.app.RunFor(0.7);
  EXPECT_TRUE(RushPanelRun::IsOpen(ModuleEnum::UIAlomstDoneLogic));
  EXPECT_NE(fx.run.manager->GetQueueUI(ModuleEnum::UIExplainLogic), nullptr) << "queued behind the offer";
  // The offer is turned down, so the second step stays unreached and only the first step's loot is
  // claimed.
  fx.run.manager->CloseUI(ModuleEnum::UIAlomstDoneLogic);
  fx.run.app.RunFor(0.7);
  panel->OnClose();  // the claim pass
  fx.run.app.RunFor(2.5);
  EXPECT_FALSE(IsOpen());
  EXPECT_EQ(Event().eventLooks.at("H3_CH1_A"), 1);
  auto* word = dynamic_cast<UIExplainLogic*>(fx.run.manager->GetOpenedUI(ModuleEnum::UIExplainLogic));
  ASSERT_NE(word, nullptr) << "once the panels are closed";
  EXPECT_EQ(word->desc, GameManager::GetTranslation("window.event.end"));
  EXPECT_FALSE(word->desc.empty() || word->desc == "window.event.end") << "a shipped text: " << word->desc;
  // Checked before the click, so that the event found after it can only come from the button.
  EXPECT_FALSE(Sent("island_enter", "island_name", "Home"));
  word->OnClick("OkBtn");
  fx.run.app.RunFor(1.0);
  EXPECT_TRUE(Sent("island_enter", "island_name", "Home")) << AnalyticsLog::FilePath();
  EXPECT_NE(UIMainLoadingLogic::Current(), nullptr) << "the main land loads behind the cover";
}

// The same course as on the other island, except that "Holiday3" goes home by itself at the close.
// The word still appears, but its button has no journey left to make and must not report one.
TEST_F(IslandRushPanel, OnHoliday3TheCloseHasTakenThePlayerHomeBeforeTheWordAndItsButtonDoesNotLoadTheMainLandAgain) {
  GameManager::Instance()->currentLandName = "Holiday3";
  IslandSceneInFront();
  Event().isLast = true;
  Event().stepRewards.pop_back();
  UIRushEventIslandActivityLogic* panel = Open();
  ASSERT_NE(panel, nullptr);
  panel->OnClose();
  fx.run.manager->CloseUI(ModuleEnum::UIAlomstDoneLogic);
  fx.run.app.RunFor(0.7);
  panel->OnClose();
  fx.run.app.RunFor(2.5);
  EXPECT_EQ(GameManager::Instance()->currentLandName, "Main");
  auto* word = dynamic_cast<UIExplainLogic*>(fx.run.manager->GetOpenedUI(ModuleEnum::UIExplainLogic));
  ASSERT_NE(word, nullptr);
  word->OnClick("OkBtn");
  fx.run.app.RunFor(1.0);
  EXPECT_FALSE(Sent("island_enter", "island_name", "Home")) << "already home";
}

TEST_F(IslandRushPanel, OnTheMainLandTheEndOfferComesAlone) {
  Event().isLast = true;
  Event().stepRewards.pop_back();
  // A scene left in front by an earlier test would turn this into the island's case, so the
  // starting point is made certain first.
  ASSERT_NE(engine::SceneManager::GetActiveScene().name(), "EventLand");
  UIRushEventIslandActivityLogic* panel = Open();
  ASSERT_NE(panel, nullptr);
  panel->OnClose();
  fx.run.app.RunFor(0.7);
  EXPECT_TRUE(RushPanelRun::IsOpen(ModuleEnum::UIAlomstDoneLogic));
  EXPECT_FALSE(RushPanelRun::IsOpen(ModuleEnum::UIExplainLogic));
}

// Both orientations go through the same checks; the file name carries the size, so neither picture
// overwrites the other.
TEST_F(IslandRushPanel, ThePanelOnTheIslandInPortrait) { Picture(1080, 1920); }
TEST_F(IslandRushPanel, ThePanelOnTheIslandInLandscape) { Picture(1920, 1080); }

}  // namespace
