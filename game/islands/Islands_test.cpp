// What the boot reads of the event islands: each island's map and areas, or the one line that keeps a damaged
// island out of the game; and the event tables' rows by event, a table that does not read giving none.
#include "game/islands/Islands.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "engine/core/App.h"
#include "engine/core/testing/LogCapture.h"
#include "game/startup/GameManager.h"
#include "game/islands/testing/TableMap.h"

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Each test gets its own copy of the tables and may damage it before building a reader. The game
// manager and the event islands are singletons, so their state is renewed by SetUp and by Init.
class IslandsBoot : public ::testing::Test {
 protected:
  void SetUp() override {
    // The blank-named row has no tables. The first test expects an empty log, which also shows
    // that such a row is passed over without an error.
    GameManager::Instance()->InitWithActivities(
        R"([{"Name": "Main"}, {"Name": "Isle"}, {"Name": "Rock"}, {"Name": " "}])");
  }
  // Called after a test has made its changes to the tables, so that the read sees them.
  board::TableReader Reader() { return islands_testing::ReaderOf(tables); }

  engine::App app;
  // Isle has a row in each event table. Rock has only a map, which lets the tests tell a default
  // row from no row at all. Isle's fourth map entry is left empty on purpose, to check the cell
  // numbering.
  std::map<std::string, std::string> tables = {
      {"Isle/Isle", R"({"Data": "1,1,256,,1"})"},
      {"Isle/Isle_fogs", R"([{"Uid": "Fog 1", "Positions": [{"X": 0, "Y": 0}], "IsActive": true}])"},
      {"Rock/Rock", R"({"Data": "1,1"})"},
      {"Rock/Rock_fogs", "[]"},
      {"ActivityConfig/item_tbexchangerule", R"([{"Id": 1, "Name": "Isle", "Rules": [{"RuleId": "A1",
          "RuleType": "CharacterA", "Needs": [{"Uid": "E1_A2", "Amount": 2}], "Result": [{"Uid": "E1_A3", "Amount": 1}]}]}])"},
      {"ActivityConfig/item_tbexchange", R"([{"Id": 1, "Name": "Isle", "IsChange": true,
          "AreaRules": [{"FogUid": "Fog 1", "RulesWeights": [{"RuleId": "A1", "Weights": 5}]}]}])"},
      {"ActivityConfig/item_tbeventitemguidemodel", R"([{"Id": 1, "Name": "Isle",
          "ExchangeGuide": [{"Itemid": "E1_A3", "GuideItemList": ["E1_OB1_A", "E1_A2"]}]}])"},
      {"ActivityConfig/item_tbeventbonuschest", R"([{"Id": 1, "Name": "Isle",
          "EventChests": [{"Itemid": "E_CH_Super", "ChestRewardList": [{"Item": "E1_A4", "Num": 2}]}]}])"},
      {"ActivityConfig/item_tbeventfogreward", R"([{"Id": 1, "Name": "EventIsland", "FogUnlockRewardList": []},
          {"Id": 2, "Name": "Isle", "FogUnlockRewardList": [{"FogUid": "Fog 1", "UnlockReward": 12}]}])"},
  };
};

TEST_F(IslandsBoot, EveryReadableIslandIsOfferedWithItsMap) {
  engine::testing::LogCapture log(engine::LogLevel::Error);
  EventIslands::Instance()->Init(Reader());
  EXPECT_THAT(log.Lines(), IsEmpty());
  GameManager* game = GameManager::Instance();
  for (const char* island : {"Isle", "Rock"}) {
    EXPECT_TRUE(game->IsExistActivityNotMain(island)) << island;
    ASSERT_NE(EventIslands::Instance()->MapOf(island), nullptr) << island;
  }
  const LandMap& isle = *EventIslands::Instance()->MapOf("Isle");
  // Five entries with one empty give four tiles, and the last keeps number 4 instead of moving up
  // to 3. Saved pieces are found by tile index, so closing the gap would shift them.
  EXPECT_EQ(isle.tiles.tileCount(), 4);
  EXPECT_EQ(isle.tiles.At(4)->tileIndex, 4) << "the empty entry keeps its cell number";
  EXPECT_EQ(isle.tiles.At(0)->AreaId(), "Fog 1");
  // Main has an activity row but is skipped by the read, so it has no map here.
  EXPECT_EQ(EventIslands::Instance()->MapOf("Main"), nullptr);

  const islands::EventTables& tables = EventIslands::Instance()->tables();
  ASSERT_NE(tables.ExchangeRulesOf("Isle"), nullptr);
  EXPECT_EQ(tables.ExchangeRulesOf("Isle")->Rules[0].Needs[0].Amount, 2);
  EXPECT_EQ(tables.ExchangeOf("Isle")->AreaRules[0].RulesWeights[0].Weights, 5);
  EXPECT_THAT(tables.GuideOf("Isle")->ExchangeGuide[0].GuideItemList, ElementsAre("E1_OB1_A", "E1_A2"));
  EXPECT_EQ(tables.SpecialChestsOf("Isle")->EventChests[0].ChestRewardList[0].Num, 2);
  EXPECT_EQ(tables.FogRewardsOf("Isle")->FogUnlockRewardList[0].UnlockReward, 12);
  // The fog rewards fall back on the row named "EventIsland"; the guide and chest tables give null
  // for an island without a row.
  EXPECT_EQ(tables.FogRewardsOf("Rock")->Name, "EventIsland") << "an event without its own row takes the default";
  EXPECT_EQ(tables.GuideOf("Rock"), nullptr);
  EXPECT_EQ(tables.SpecialChestsOf("Rock"), nullptr);
}

// A damaged island is left out with one line naming its table and field; the others stay offered.
TEST_F(IslandsBoot, AnIslandWhoseTablesDoNotReadIsNotOffered) {
  // Each case damages one table and names the single error line expected. The match is exact, so
  // any further line fails the case.
  struct Case {
    const char* table;
    const char* text;  // null: the table is missing
    const char* line;
  };
  // Entries are counted from zero, so "one" in "1,one" is entry 1. The second case puts a fog cell
  // at X -3, outside the map, and the third removes the table.
  const Case cases[] = {
      {"Isle/Isle", R"({"Data": "1,one"})",
       "event island \"Isle\" is not offered: Isle/Isle (Data): entry 1 \"one\" is not a cell code"},
      {"Isle/Isle_fogs", R"([{"Uid": "Fog 1", "Positions": [{"X": -3, "Y": 0}]}])",
       "event island \"Isle\" is not offered: Isle/Isle_fogs Fog 1 (Positions): cell (-3, 0) is off the map"},
      {"Isle/Isle_fogs", nullptr, "event island \"Isle\" is not offered: Isle/Isle_fogs: does not read: no table Isle/Isle_fogs"},
  };
  for (const Case& c : cases) {
    // The previous case left Isle marked not playable, and Init passes over such an island without
    // a line. Loading the activities again offers it once more.
    SetUp();
    // The table is put back at the end of the pass, so damage does not pile up; two of the cases
    // change the same table.
    const std::string kept = tables[c.table];
    if (c.text) tables[c.table] = c.text;
    else tables.erase(c.table);
    // Capturing starts after the activities are loaded, so only lines from the read itself are
    // compared.
    engine::testing::LogCapture log(engine::LogLevel::Error);
    EventIslands::Instance()->Init(Reader());
    EXPECT_THAT(log.Lines(), ElementsAre(c.line));
    EXPECT_FALSE(GameManager::Instance()->IsExistActivityNotMain("Isle"));
    EXPECT_EQ(EventIslands::Instance()->MapOf("Isle"), nullptr);
    EXPECT_TRUE(GameManager::Instance()->IsExistActivityNotMain("Rock")) << "the other island is still offered";
    // Being withdrawn from play does not remove the activity row, which can still be looked up by
    // name.
    EXPECT_EQ(GameManager::Instance()->GetActivityModel("Isle").Name, "Isle") << "its row stays for the panels";
    tables[c.table] = kept;
  }
}

// An event table that does not read is one line; its lookups give none and the islands are still offered.
TEST_F(IslandsBoot, AnEventTableThatDoesNotReadGivesNoRows) {
  // Two kinds of failure at once: a field of the wrong type and a table that is absent.
  // ElementsAre also checks that the lines come in this order.
  tables["ActivityConfig/item_tbeventitemguidemodel"] = R"([{"Id": "one"}])";
  tables.erase("ActivityConfig/item_tbeventfogreward");
  engine::testing::LogCapture log(engine::LogLevel::Error);
  EventIslands::Instance()->Init(Reader());
  EXPECT_THAT(log.Lines(),
              ElementsAre("ActivityConfig/item_tbeventitemguidemodel (0.Id): does not read: expected an integer, "
                          "found string \"one\"",
                          "ActivityConfig/item_tbeventfogreward: does not read: no table "
                          "ActivityConfig/item_tbeventfogreward"));
  EXPECT_EQ(EventIslands::Instance()->tables().GuideOf("Isle"), nullptr);
  // Null even though the fog rewards have a default row, because that row is lost along with its
  // table.
  EXPECT_EQ(EventIslands::Instance()->tables().FogRewardsOf("Isle"), nullptr);
  // The tables that do read keep their rows, and a failed event table does not withdraw an island
  // as a failed map does.
  EXPECT_NE(EventIslands::Instance()->tables().SpecialChestsOf("Isle"), nullptr);
  EXPECT_TRUE(GameManager::Instance()->IsExistActivityNotMain("Isle"));
}

}  // namespace
