// The market's tabs choose their pieces from the player's progress, and its purchase answers grant an extra worker
// once and leave a crystal pack to its success panel.
#include "game/shop/MarketManager.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/prefs/PlayerPrefs.h"
#include "game/board/DataMap.h"
#include "game/board/PieceManager.h"
#include "game/economy/ConstantsManager.h"
#include "game/economy/DataUser.h"
#include "game/economy/LevelManager.h"
#include "game/economy/testing/EconomyRun.h"
#include "game/foundation/EventDefine.h"
#include "game/foundation/LogCapture.h"
#include "game/foundation/RandomUtils.h"
#include "game/orders/CollectionManager.h"
#include "game/orders/DataCollection.h"
#include "game/ports/EventIsland.h"
#include "game/ports/Port.h"
#include "game/ports/Rush.h"
#include "game/ports/Season.h"
#include "game/rewards/DataExtraWorker.h"
#include "game/shop/DataOrder.h"
#include "game/shop/ShopManager.h"

namespace {

using ::testing::ElementsAre;

// Builds one table row as JSON. The default piece "Empty" marks a template for the market to fill,
// and GameType "Main" lets the row through without a season or an event.
std::string Row(int uid, const char* tab, const char* bundle, const char* randomType, const char* piece = "Empty",
                const char* price = "Coins", const char* gameType = "Main") {
  return std::string(R"({"Uid": )") + std::to_string(uid) + R"(, "TabType": ")" + tab + R"(", "GameType": ")" +
         gameType + R"(", "Bundle": ")" + bundle + R"(", "RandomType": ")" + randomType +
         R"(", "Capacity": 1, "Amount": 1, "Weight": {"Uid": ")" + piece + R"(", "Amount": 1}, "Price": {"Currency": ")" +
         price + R"(", "Amount": 10}, "UnlockLevel": {"Currency": "Experience", "Amount": 1}})";
}

// Level rows whose first one grows these produce.
std::string LevelsGrowing(const std::vector<std::string>& produce) {
  std::string rows = "[";
  // The table is built to its full row count, and the same weights go into each row, so the result
  // does not depend on the level chosen.
  for (int level = 1; level <= LevelManager::kTableRows; ++level) {
    rows += std::string(level > 1 ? "," : "") + R"({"Index": )" + std::to_string(level) +
            R"(, "Price": {"Currency": "Experience", "Amount": 10}, "ResourcesWeights": [)";
    for (size_t i = 0; i < produce.size(); ++i)
      rows += std::string(i ? "," : "") + R"({"Uid": ")" + produce[i] + R"(", "Weight": 10})";
    rows += "]}";
  }
  return rows + "]";
}

// Feeds the market from strings and saved state, so a test states the rows and the player's
// progress and then compares the pieces a tab returns.
class Market : public ::testing::Test {
 protected:
  void SetUp() override {
    RandomUtils::Init();
    DataUser::Instance()->Init();
    DataOrder::Instance()->Init();
  }
  void Load(const std::vector<std::string>& rows) {
    std::string table = "[";
    for (size_t i = 0; i < rows.size(); ++i) table += (i ? "," : "") + rows[i];
    table += "]";
    // The reader ignores the table name and holds its own copy of the text. Loading again gives
    // fresh templates.
    MarketManager::Instance()->LoadData([table](std::string_view) { return table; });
  }
  // Keeps only the piece ids in their order, so one ElementsAre checks the choice, the order and
  // the rows left out.
  static std::vector<std::string> Pieces(const std::vector<MarketObject>& rows) {
    std::vector<std::string> out;
    for (const MarketObject& r : rows) out.push_back(r.Weight.Uid);
    return out;
  }
  // The codex holds these buildings and characters; the board these castles.
  static void Progress(const std::vector<std::string>& buildings, const std::vector<std::string>& castles,
                       const std::vector<std::string>& characters = {}) {
    std::string codex = R"({"building": [)";
    for (size_t i = 0; i < buildings.size(); ++i)
      codex += std::string(i ? "," : "") + R"({"obid": ")" + buildings[i] + R"("})";
    codex += R"(], "character": [)";
    for (size_t i = 0; i < characters.size(); ++i)
      codex += std::string(i ? "," : "") + R"({"obid": ")" + characters[i] + R"("})";
    // Progress is set up through the saves, so the text must be stored before Init is called; the
    // same goes for the board below.
    engine::PlayerPrefs::SetString("DataCollectionSave", codex + "]}");
    DataCollection::Instance()->Init();
    std::string board = R"({"pieces": {)";
    // Keys and object indexes count from 1 and cells from 0: the second castle is piece 2 on cell
    // 1.
    for (size_t i = 0; i < castles.size(); ++i)
      board += std::string(i ? "," : "") + "\"" + std::to_string(i + 1) + R"(": {"objectIndex": )" +
               std::to_string(i + 1) + R"(, "obid": ")" + castles[i] + R"(", "dataType": 10, "grassIndex": )" + std::to_string(i) + "}";
    engine::PlayerPrefs::SetString(DataMap::kKey, board + "}}");
    DataMap::Instance()->Init();
  }
  economy_testing::EconomyRun run;
};

// The produce reduces to the letters F, C, A: Mana1 is no plant id and PR_A3 repeats A. Easy rows
// 1, 2 and 4 take F, C and A, while hard row 3 starts again at F. Row 5 finds nothing left, row 6
// keeps its fixed PR_B5, and row 7 has a bundle this tab does not sell.
TEST_F(Market, TheSuppliesTabSellsTheLevelFivePlantsOfTheTypesGrownHighestFirst) {
  LevelManager::Instance()->LoadFrom(LevelsGrowing({"PR_A1", "PR_C2", "Mana1", "PR_F1", "PR_A3"}));
  // The weights follow from the level rows, so they are updated after those are loaded and before
  // the tab is asked.
  PieceManager::Instance()->UpdateLevelLootWeight(1);
  Load({Row(1, "Supplies", "IngredientsEasy", ""), Row(2, "Supplies", "IngredientsEasy", ""),
        Row(3, "Supplies", "IngredientsHard", ""), Row(4, "Supplies", "IngredientsEasy", ""),
        Row(5, "Supplies", "IngredientsEasy", ""), Row(6, "Supplies", "", "", "PR_B5"),
        Row(7, "Supplies", "Other", ""), Row(8, "Supplies", "", "", "Empty", "AD")});
  EXPECT_THAT(Pieces(MarketManager::Instance()->GetMainMaterials()),
              ElementsAre("PR_F5", "PR_C5", "PR_F5", "PR_A5", "PR_B5"))
      << "the fourth easy row finds no type left; the ad row waits for a video";
}

// Castles B and D make D the highest, so the new types are E and F. Rows 3 to 5 sell E2, E4 and
// E6. Rows 6 to 8 stand for F2, F4 and F6, with F4 dropping out without shifting F6. The Unreal
// rows try D6 and then B6.
TEST_F(Market, TheBuildingTabSellsTheTypesAboveTheHighestCastleAndItsCastleTypes) {
  const std::vector<std::string> codex = {"A2", "B2", "C2", "D6", "E2", "E4", "E6", "F2", "F6"};
  const std::vector<std::string> rows = {
      Row(1, "Building", "Chests", "BaseChestsFirst"), Row(2, "Building", "Chests", "BaseChestsLast"),
      Row(3, "Building", "Pieces", "BasePiecesEasy"),  Row(4, "Building", "Pieces", "BasePiecesNormal"),
      Row(5, "Building", "Pieces", "BasePiecesHard"),  Row(6, "Building", "Pieces", "BasePiecesEasy"),
      Row(7, "Building", "Pieces", "BasePiecesNormal"), Row(8, "Building", "Pieces", "BasePiecesHard"),
      Row(9, "Building", "Pieces", "BasePiecesUnreal"), Row(10, "Building", "Pieces", "BasePiecesUnreal")};
  // "DMFake" counts as a castle of type D, which covers the longer form of a castle id.
  Progress(codex, {"BM", "DMFake"});
  Load(rows);
  EXPECT_THAT(Pieces(MarketManager::Instance()->GetMainBuilding()),
              ElementsAre("CH1_F", "CH3_F", "E2", "E4", "E6", "F2", "F6", "D6"))
      << "F4 is not in the codex; B6 neither";

  Progress(codex, {});
  // The rows are loaded again because the first lookup wrote its pieces into them. Now rows 3 to 5
  // stand for A2, A4 and A6, of which the codex has only A2, and rows 6 to 8 have no type left.
  Load(rows);
  EXPECT_THAT(Pieces(MarketManager::Instance()->GetMainBuilding()), ElementsAre("CH1_F", "CH3_F", "A2"))
      << "with no castle the new type is A";
}

// Stands in for a running season named Spring whose panel the test can switch on, to separate the
// name from the panel's state.
struct SeasonShown final : Season::Absent {
  bool shown = false;
  std::string CurrentSeason() override { return "Spring"; }
  bool IsActivityPanelShown() override { return shown; }
};

// Checks the same four rows in three states: panel hidden, panel shown, and no character left. The
// Winter row stays out throughout because the season is Spring.
TEST_F(Market, TheSpecialTabNamesTheNextCharacterAndShowsASeasonRowOnlyOnceItsPanelWasOpened) {
  CollectionManager::Instance()->LoadData([](std::string_view) { return economy_testing::ContentTable("Collections"); });
  const auto next = CollectionManager::Instance()->GetNextChracter();
  ASSERT_TRUE(next);
  // The port takes ownership below; the raw pointer is kept only to flip shown later.
  auto* season = new SeasonShown;
  ports::Install<Season>(std::unique_ptr<Season>(season));
  // The X in "NPC_X1" is a placeholder: the market keeps the digit and puts in the letter of the
  // next character.
  Load({Row(1, "Magic", "", "NPCPieces", "NPC_X1"), Row(2, "Magic", "", "", "CH_Free"),
        Row(3, "Magic", "", "", "SN_A1", "Coins", "Spring"), Row(4, "Magic", "", "", "SN_B1", "Coins", "Winter")});
  EXPECT_THAT(Pieces(MarketManager::Instance()->GetMainSpecial()),
              ElementsAre(std::string("NPC_") + (*next)[4] + "1", "CH_Free"));
  season->shown = true;
  // The rows are not loaded again, so this also shows that an NPC row already filled in can be
  // filled again.
  EXPECT_THAT(Pieces(MarketManager::Instance()->GetMainSpecial()),
              ElementsAre(std::string("NPC_") + (*next)[4] + "1", "CH_Free", "SN_A1"));

  std::vector<std::string> everyone;
  for (const CollectionObject& row : CollectionManager::Instance()->GetChracterList()) {
    // The codex save takes the part of the id after its last dot, or the whole id when it has
    // none.
    const auto dot = row.Id.rfind('.');
    everyone.push_back(dot == std::string::npos ? row.Id : row.Id.substr(dot + 1));
  }
  // With the full list of characters in the codex there is no next one, so the NPC row disappears
  // while the season row stays.
  Progress({}, {}, everyone);
  EXPECT_THAT(Pieces(MarketManager::Instance()->GetMainSpecial()), ElementsAre("CH_Free", "SN_A1"))
      << "no character is left to meet";
}

// The chest is empty until a test sets it, which stands for an island where none has been found.
struct IslandWithChest final : EventIsland::Absent {
  std::optional<int> chest;
  std::optional<int> ShopChestType() override { return chest; }
};

// Both rows are general "Event" rows, so no rush is needed. The chest row is skipped because the
// island reports no chest type, and the plain row does not depend on one.
TEST_F(Market, TheIslandTabSellsTheFoundChestsLevelsAndHidesAnEventRowWithoutItsPiece) {
  auto* island = new IslandWithChest;
  ports::Install<EventIsland>(std::unique_ptr<EventIsland>(island));
  Load({Row(1, "Island", "Chests", "BaseChestsFirst", "Empty", "Coins", "Event"),
        Row(2, "Island", "", "", "CH_Free", "Coins", "Event")});
  EXPECT_THAT(Pieces(MarketManager::Instance()->GetEventLand()), ElementsAre("CH_Free")) << "no chest found yet";
}

// Adds a shop with one crystal pack and one worker, so that purchase answers can be broadcast as
// events and followed to their effects.
class MarketPurchases : public Market {
 protected:
  void SetUp() override {
    // The base setup comes first, as it prepares the user and the orders that the purchase
    // handlers read.
    Market::SetUp();
    ShopManager::Instance()->LoadData([](std::string_view name) {
      // The lottery table gets an empty list, and other table names receive the two products
      // below.
      if (name == "Lottery") return std::string("[]");
      return std::string(R"([{"Id": 501001, "Uid": "Crystals", "Products": [{"Currency": "Crystals", "Amount": 500}],
          "Price": {"Currency": "Cash", "Amount": 199}, "PurchaseKey": "veloria_merge_ruby_0001"},
        {"Id": 701000, "Uid": "Worker", "Price": {"Currency": "Cash", "Amount": 699},
          "PurchaseKey": "veloria_merge_worker_0001"}])");
    });
    // No rows are needed here, but loading is what registers the purchase listeners; without it
    // the broadcasts would not reach the market.
    Load({});
    ConstantsManager::Instance()->LoadFrom(economy_testing::ContentTable("Constants"));
    DataExtraWorker::Instance()->Init();
  }
  int Workers() const { return DataUser::Instance()->GetDataUser().worker; }
};

// Follows one order through grant, repeat and restart. The worker count must rise by one on the
// first answer, stay there on the second, and read the same from the save afterwards.
TEST_F(MarketPurchases, AnExtraWorkerIsGrantedOncePerPurchaseAndItsOrderDeliveredWithIt) {
  const int before = Workers();
  // The order must exist before the broadcast, because the handler gets only its id and finds the
  // product through it.
  DataOrder::Instance()->CreateOrder("r1", "veloria_merge_worker_0001");
  GameEvent::PURCHASE_SUCCESS.Broadcast("r1");
  EXPECT_EQ(Workers(), before + 1);
  EXPECT_FALSE(DataOrder::Instance()->IsPending("r1"));
  EXPECT_EQ(DataExtraWorker::Instance()->GetDataWorker().id, 701000);
  GameEvent::PURCHASE_SUCCESS.Broadcast("r1");  // reported again
  EXPECT_EQ(Workers(), before + 1);

  run.Restart();
  // User and orders are initialised again after the restart, so the checks below compare what was
  // saved and not what was left in memory.
  DataUser::Instance()->Init();
  DataOrder::Instance()->Init();
  EXPECT_FALSE(DataOrder::Instance()->IsPending("r1")) << "the delivery was saved with the grant";
  EXPECT_EQ(Workers(), before + 1);
}

// Order r2 is a crystal pack, which the handler passes to a panel without granting it. Order r3
// names a product in neither shop list, so the handler returns early. The failed product is
// unknown to the shop too, so nothing is charged or granted.
TEST_F(MarketPurchases, ACrystalPackWaitsForItsPanelAndOtherProductsAreNotTheMarkets) {
  DataOrder::Instance()->CreateOrder("r2", "veloria_merge_ruby_0001");
  DataOrder::Instance()->CreateOrder("r3", "veloria_merge_island_0001");
  const int crystals = DataUser::Instance()->GetDataUser().crystal;
  const int workers = Workers();
  GameEvent::PURCHASE_SUCCESS.Broadcast("r2");
  GameEvent::PURCHASE_SUCCESS.Broadcast("r3");
  GameEvent::PURCHASE_FAIL.Broadcast("veloria_merge_pack_starter_0001");
  EXPECT_TRUE(DataOrder::Instance()->IsPending("r2")) << "the success panel delivers it when it closes";
  EXPECT_TRUE(DataOrder::Instance()->IsPending("r3"));
  EXPECT_EQ(DataUser::Instance()->GetDataUser().crystal, crystals);
  EXPECT_EQ(Workers(), workers);
}

}  // namespace

namespace {

// Mixes three faulty rows with two good ones to show that a fault removes just its own row and
// that the log names it by Uid.
TEST_F(Market, ARowItsTabCannotSellOrNamingNoPieceIsLeftOutAndNamedTheRestStays) {
  // The capture starts before loading, since the refusals are logged while the table is read.
  LogCapture log(engine::LogLevel::Error);
  Load({Row(1, "Supplies", "", "", "PR_B5", "coins"), Row(2, "Building", "", "", "A2", "coins"),
        Row(3, "Building", "", "", "A3", "AD"), Row(4, "Magic", "", "", ""), Row(5, "Magic", "", "", "NPC_B1")});
  std::vector<int> kept;
  // Reads the stored list directly, because the tab getters apply filters of their own and would
  // hide why a row is missing.
  for (const MarketObject& r : MarketManager::Instance()->marketObjects) kept.push_back(r.Uid);
  EXPECT_THAT(kept, ElementsAre(2, 5)) << "a building may be priced in lower-case coins, a material may not";
  const std::vector<std::string> lines = log.Lines();
  // Three refused rows give exactly three lines in table order, so the kept rows 2 and 5 logged no
  // error.
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_THAT(lines[0], ::testing::HasSubstr("Market row 1 is refused: the tab \"Supplies\" cannot sell for \"coins\""));
  EXPECT_THAT(lines[1], ::testing::HasSubstr("Market row 3 is refused"));
  EXPECT_THAT(lines[2], ::testing::HasSubstr("Market row 4 is refused: it names no piece"));
}

}  // namespace
