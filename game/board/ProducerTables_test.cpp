/*
 * Loads the chest, making and mine tables from short JSON texts and checks which row each lookup
 * picks and how a bad table fails. Chest lookups go through several tables, so their fixture fills
 * all three together. The other tests call Init themselves and then query the same manager, which
 * also shows what a failed load leaves behind. Errors are expected as exceptions whose text names
 * the table.
 */
#include <gtest/gtest.h>

#include <map>

#include "engine/core/App.h"
#include "game/board/ChestsManager.h"
#include "game/board/MineManager.h"
#include "game/board/PieceRows.h"
#include "game/board/PiecesMakingManager.h"
#include "game/board/testing/MapTables.h"
#include "game/catalogue/PieceTypesManager.h"

namespace {

board::TableReader ChestReader(board::testing::Tables tables) { return board::testing::MapTables(std::move(tables)); }

class ChestsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    PieceTypesManager::Instance()->Init();
    chests = ChestsManager::Instance();
    // The rows are built to expose wrong lookups. Level 3 of Chest_A appears twice, with 3 and 99,
    // and CH3_A has a Conformity entry of its own that names a template without rows.
    chests->Init(ChestReader({
        {"Chests", R"([{"Uid": "Chest_A", "Index": 1, "PieceAmount": 1}, {"Uid": "Chest_A", "Index": 3, "PieceAmount": 3},
                       {"Uid": "Chest_A", "Index": 3, "PieceAmount": 99}, {"Uid": "Chest_Free", "Index": 1, "PieceAmount": 5},
                       {"Uid": "SK_PR", "Index": 2, "PieceAmount": 2}, {"Uid": "", "Index": 2, "PieceAmount": 7}])"},
        {"Conformity", R"([{"Uid": "CH1_A", "Template": "Chest_A"}, {"Uid": "CH3_A", "Template": "Chest_Wrong"},
                           {"Uid": "CH_Free", "Template": "Chest_Free"}])"},
        {"TemplateMap", R"([{"template": "Chest_A", "child": ["CH1_A", "CH2_A"]}])"},
    }));
  }
  engine::App app;
  ChestsManager* chests = nullptr;
};

TEST_F(ChestsTest, AChestFindsItsTemplateThroughItsLevelOneIdAndItsRowByLevel) {
  ASSERT_TRUE(chests->GetChest("CH3_A"));
  // CH3_A is looked up as CH1_A, which gives Chest_A, and then level 3 picks the row.
  EXPECT_EQ(chests->GetChest("CH3_A")->PieceAmount, 3) << "the level-1 id's template, the first row at level 3";
  EXPECT_EQ(chests->GetChest("CH1_A")->PieceAmount, 1);
  // Being listed as a child in TemplateMap does not help CH2_A: Chest_A has rows at levels 1 and 3
  // only.
  EXPECT_FALSE(chests->GetChest("CH2_A")) << "the template has no row at level 2";
  EXPECT_EQ(chests->GetChest("CH_Free")->PieceAmount, 5) << "free chests use their own id";
  EXPECT_EQ(chests->GetChest("CH2_B")->PieceAmount, 7) << "an unknown template reads the row with an empty id";
  // Its template is unknown too, but the fallback row exists at level 2 only.
  EXPECT_FALSE(chests->GetChest("CH1_B"));
  EXPECT_FALSE(chests->GetChest("NoSuchPiece"));
  EXPECT_EQ(chests->templateMapObjs().at(0).child.size(), 2u);
}

TEST_F(ChestsTest, APackFindsTheSharedPackRowByItsNumber) {
  ASSERT_TRUE(chests->GetSKPack("SK2_PR"));
  // The number leaves the id to become the level: SK2_PR reads the row SK_PR with index 2.
  EXPECT_EQ(chests->GetSKPack("SK2_PR")->PieceAmount, 2);
  // Without a number there is no level to look for, although a row has this very id.
  EXPECT_FALSE(chests->GetSKPack("SK_PR"));
  EXPECT_FALSE(chests->GetSKPack("SK3_PR"));
}

TEST(ProducerTables, ChestAmountsNoContentMeansFailTheLoadNamingTableRowAndBound) {
  engine::App app;
  PieceTypesManager::Instance()->Init();
  // Turns a failure into its text, so the whole message can be compared.
  auto load = [](const std::string& chests) {
    try {
      // The other two tables are valid and empty, so the message under test comes from Chests.
      ChestsManager::Instance()->Init(ChestReader({{"Chests", chests}, {"Conformity", "[]"}, {"TemplateMap", "[]"}}));
    } catch (const std::exception& e) {
      return std::string(e.what());
    }
    return std::string("loaded");
  };
  // Both bounds are inclusive: 0 and 100 load.
  EXPECT_EQ(load(R"([{"Uid": "Chest_A", "Index": 1, "PieceAmount": 100, "ProductionAmount": {"Min": 0, "Max": 6}}])"),
            "loaded");
  // Rows count from 0, so the second one is reported as row 1.
  EXPECT_EQ(load(R"([{"Uid": "Chest_A", "Index": 1, "PieceAmount": 3}, {"Uid": "Chest_A", "Index": 2, "PieceAmount": 2147483647}])"),
            "table \"Chests\": row 1: PieceAmount 2147483647 is outside 0 to 100");
  EXPECT_EQ(load(R"([{"Uid": "Chest_A", "Index": 1, "ResourcesAmount": {"Min": -1, "Max": 2}}])"),
            "table \"Chests\": row 0: ResourcesAmount.Min -1 is outside 0 to 100");
  // The ends of a range are checked one by one; Min 1 passes and Max is named.
  EXPECT_EQ(load(R"([{"Uid": "Chest_A", "Index": 1, "CharactersAmount": {"Min": 1, "Max": 5000}}])"),
            "table \"Chests\": row 0: CharactersAmount.Max 5000 is outside 0 to 100");
}

TEST(ProducerTables, LookupsFindTheFirstRowOfAKeyAndBadTablesFailByName) {
  engine::App app;
  auto* making = PiecesMakingManager::Instance();
  making->Init(ChestReader({{"PiecesMaking", R"([{"Uid": "AM_1", "Delay": 60}, {"Uid": "AM_1", "Delay": 5}])"},
                       {"PiecesToUpgradeMonument", R"([{"Uid": "A3", "UpgradePoints": 4}])"}}));
  // The later AM_1 row with delay 5 is never reached.
  EXPECT_EQ(making->GetPiecesMakingById("AM_1")->Delay, 60);
  EXPECT_EQ(making->GetPiecesToUpgradeById("A3")->UpgradePoints, 4);
  EXPECT_FALSE(making->GetPiecesMakingById("AM_2"));

  auto* mines = MineManager::Instance();
  mines->Init(ChestReader({{"Mine", R"([{"Uid": "MN_A", "Loop": -1, "StepPiecesRange": {"Min": 1, "Max": 2}}])"}}));
  // A negative loop count loads, unlike a negative chest amount.
  EXPECT_EQ(mines->GetMine("MN_A")->Loop, -1);
  EXPECT_EQ(mines->GetMine("MN_A")->StepPiecesRange->Max, 2);
  EXPECT_FALSE(mines->GetMine("MN_B"));

  try {
    // An object stands where the list of rows belongs.
    mines->Init(ChestReader({{"Mine", R"({"Uid": 3})"}}));
    ADD_FAILURE() << "a table that is no list loaded";
  } catch (const std::exception& e) {
    EXPECT_NE(std::string(e.what()).find("Mine"), std::string::npos) << e.what();
  }
  EXPECT_TRUE(mines->GetMine("MN_A")) << "the tables read before stay";
  // PiecesMaking itself is a valid empty list, so the exception comes from the second table.
  EXPECT_THROW(making->Init(ChestReader({{"PiecesMaking", "[]"}})), std::exception) << "the upgrade table is missing";
}

}  // namespace
