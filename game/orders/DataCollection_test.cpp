// The codex: its text order, its record (fresh, migrated, damaged), unlocking from each source and the gifts,
// over the shipped "Collections" table.
#include "game/orders/DataCollection.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/prefs/PlayerPrefs.h"
#include "game/board/MergeObject.h"
#include "game/board/PieceData.h"
#include "game/board/PieceManager.h"
#include "game/catalogue/PieceTypesManager.h"
#include "game/economy/testing/EconomyRun.h"
#include "game/foundation/EventDefine.h"
#include "game/foundation/GameSaveData.h"
#include "game/orders/CodexOrder.h"
#include "game/orders/CollectionManager.h"
#include "game/orders/DataGameOrder.h"

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The list is ascending, and each neighbouring pair is tried both ways. "A11" precedes "A2"
// because '1' is below '2' at the second character. "A3" precedes "AM" because a digit ranks in a
// lower class than a letter. "b" precedes "B1": equal without case, so the shorter goes first.
// "a3" and "A3" differ by case alone, which is settled last.
TEST(CodexOrder, PunctuationDigitsLettersCaseFoldedThenLowerFirstDigitsAsText) {
  const char* ascending[] = {"_A", "1A", "A", "A1", "A10", "A11", "A2", "a3", "A3", "AM", "b", "B1"};
  for (size_t i = 0; i + 1 < std::size(ascending); ++i) {
    EXPECT_TRUE(orders::CodexLess(ascending[i], ascending[i + 1])) << ascending[i] << " < " << ascending[i + 1];
    EXPECT_FALSE(orders::CodexLess(ascending[i + 1], ascending[i])) << ascending[i + 1] << " !< " << ascending[i];
  }
  // Sorting needs an order in which nothing is less than itself.
  EXPECT_FALSE(orders::CodexLess("A2", "A2"));
}

// Reduces entries to their obids, so a test can compare contents and order in one matcher.
std::vector<std::string> Obids(const std::vector<Collection>& list) {
  std::vector<std::string> ids;
  for (const Collection& c : list) ids.push_back(c.obid);
  return ids;
}

// Runs the codex over the shipped table and writes down what it announces. Tests feed it through
// the bus with Found and Character, as the game does, then look at `heard`, the lists in memory or
// the stored text.
class Codex : public ::testing::Test {
 protected:
  void SetUp() override {
    PieceTypesManager::Instance()->Init();
    // The table comes through a reader passed in, so the packed tables are not used here.
    table->LoadData([](std::string_view name) { return economy_testing::ContentTable(name); });
    codex->Init();
    for (const char* event : {EventDefine::NEW_PIECE_UNLOCKED, EventDefine::LAND_NEW_PIECE_UNLOCKED})
      tokens.emplace_back(event, PubSub::AddListener<std::string>(event, std::function<void(const std::string&)>(
                                                                          [this, event](const std::string& obid) {
                                                                            // Events with an obid are noted as "event obid" and
                                                                            // the others by name alone. All go into one vector,
                                                                            // so ElementsAre also checks the order between
                                                                            // different events.
                                                                            heard.push_back(std::string(event) + " " +
                                                                                            obid);
                                                                          })));
    for (const char* event : {EventDefine::COLLECTION_REDPOINT, EventDefine::ORDER_REDPOINT,
                              EventDefine::NEW_CHARACTER_UNLOCKED})
      tokens.emplace_back(event, PubSub::AddListener(event, std::function<void()>([this, event] {
                                                       heard.push_back(event);
                                                     })));
  }
  void TearDown() override {
    // The listeners capture `this`, so they must be gone before the fixture is destroyed.
    for (const auto& [event, token] : tokens) PubSub::RemoveListener(event, token);
  }
  // A main-board piece of that id becomes available.
  static void Found(const std::string& obid) {
    MergeObject piece;
    piece.obid = obid;
    // The kind is derived from the obid, as GetCollectionById does it, so a find and a later
    // lookup agree on the list.
    piece.type = PieceManager::GetPieceTypeByKey(obid);
    GameEvent::ACTUAL_UNLOCK_PIECE.Broadcast(&piece);
  }
  // A character piece is made on the board.
  static void Character(const std::string& obid) {
    ::Character character(Define::Character::UNKNOW);
    // The class had to be written ::Character above, because inside the fixture this function's
    // name hides it.
    character.obid = obid;
    GameEvent::CHARACTER_CREATED.Broadcast(&character);
  }
  // Reads the stored text and not `dataSave`, so tests can tell a change in memory from one that
  // was saved.
  std::string Stored() const { return engine::PlayerPrefs::GetString(DataCollection::DataSaveName); }

  // Declared first, so it is constructed before the Instance() calls of the next members and
  // destroyed after them.
  economy_testing::EconomyRun run;
  CollectionManager* table = CollectionManager::Instance();
  DataCollection* codex = DataCollection::Instance();
  std::vector<std::string> heard;
  std::vector<std::pair<const char*, PubSub::Token>> tokens;
};

// The names must match the fields in the JSON_RECORD of DataCollectionSave. Tests compare the size
// too, so a list added there and not here is noticed.
constexpr const char* kAllLists[] = {"character", "decoration", "building", "castle", "plant", "obstacle", "res",
                                     "chest", "currency", "special", "boostcr", "boostwr", "landevent", "sk", "sn"};

TEST_F(Codex, AFreshRecordIsSavedAtOnceWithAllFifteenListsEmpty) {
  // SetUp has already run Init; no piece has been found since.
  const engine::json::Json stored = engine::json::ParseTree(Stored());
  for (const char* list : kAllLists) EXPECT_EQ(stored.at(list), engine::json::Json::array()) << list;
  EXPECT_EQ(stored.size(), std::size(kAllLists));
}

TEST_F(Codex, ARecordSavedBeforeTheNewerListsGetsThemEmptyAndIsSavedWhole) {
  // This text holds eight of the fifteen lists. The other seven are the ones expected below as
  // empty arrays.
  engine::PlayerPrefs::SetString(DataCollection::DataSaveName,
                                 R"({"character":[{"obid":"NPC_B","id":0,"isRewarded":true}],"building":[)"
                                 R"({"obid":"A1","id":0,"isRewarded":false}],"decoration":[],"currency":[],)"
                                 R"("chest":[],"obstacle":[],"plant":[],"special":[]})");
  // A second Init replaces what the one in SetUp loaded, so the record above is now in effect.
  codex->Init();
  EXPECT_THAT(Obids(codex->GetAllCharacter()), ElementsAre("NPC_B"));
  EXPECT_TRUE(codex->GetCharacterById("NPC_B")->isRewarded);
  const engine::json::Json stored = engine::json::ParseTree(Stored());
  for (const char* list : {"boostcr", "boostwr", "res", "castle", "landevent", "sk", "sn"})
    EXPECT_EQ(stored.at(list), engine::json::Json::array()) << list;
  EXPECT_EQ(stored.at("building").size(), 1u);
}

TEST_F(Codex, ARecordThatDoesNotParseIsSetAsideAndAFreshOneMade) {
  // The text breaks off inside an entry. The load keeps it under the ".corrupt" key, and Init then
  // saves a fresh record under the usual one.
  engine::PlayerPrefs::SetString(DataCollection::DataSaveName, "{\"character\":[{");
  codex->Init();
  EXPECT_THAT(codex->GetAllCharacter(), IsEmpty());
  EXPECT_EQ(engine::PlayerPrefs::GetString(std::string(DataCollection::DataSaveName) + ".corrupt"),
            "{\"character\":[{");
  EXPECT_EQ(engine::json::ParseTree(Stored()).size(), std::size(kAllLists));
}

TEST_F(Codex, AFirstBuildingIsAddedAnnouncedAndSortedAndSeeingItAgainOnlySaves) {
  Found("A3");
  EXPECT_THAT(heard, ElementsAre("new_piece_unlocked A3", "Collection_RedPoint"));
  Found("A10");
  Found("A2");
  EXPECT_THAT(Obids(codex->GetDataCollection().building), ElementsAre("A10", "A2", "A3"));
  heard.clear();
  // Blanks the stored text so that the next save can be seen, even though the record itself does
  // not change.
  engine::PlayerPrefs::SetString(DataCollection::DataSaveName, "");
  Found("A3");
  EXPECT_THAT(heard, IsEmpty());
  EXPECT_NE(Stored(), "") << "saved all the same";
  EXPECT_FALSE(codex->GetBuildingById("A3")->isRewarded);
}

TEST_F(Codex, EachKindGoesToItsListPlantsAndCurrencyInTheOrderFound) {
  // Several kinds arrive highest first, so sorting shows: CH2_A before CH1_A ends up as CH1_A,
  // CH2_A, while PR_B1 before PR_A1 stays as found.
  for (const char* obid : {"PR_B1", "PR_A1", "Mana2", "Mana1", "CH2_A", "CH1_A", "HL1_B", "OB1_A", "AM", "NPC_C2",
                           "SK1_PR", "Boost_CR1", "Boost_WR4", "MN_A"})
    Found(obid);
  const DataCollectionSave& save = codex->GetDataCollection();
  EXPECT_THAT(Obids(save.plant), ElementsAre("PR_B1", "PR_A1"));
  EXPECT_THAT(Obids(save.currency), ElementsAre("Mana2", "Mana1"));
  EXPECT_THAT(Obids(save.chest), ElementsAre("CH1_A", "CH2_A"));
  EXPECT_THAT(Obids(save.res), ElementsAre("HL1_B"));
  EXPECT_THAT(Obids(save.obstacle), ElementsAre("OB1_A"));
  EXPECT_THAT(Obids(save.castle), ElementsAre("AM"));
  EXPECT_THAT(Obids(save.decoration), ElementsAre("NPC_C2"));
  EXPECT_THAT(Obids(save.sk), ElementsAre("SK1_PR"));
  EXPECT_THAT(Obids(save.boostcr), ElementsAre("Boost_CR1"));
  EXPECT_THAT(Obids(save.boostwr), ElementsAre("Boost_WR4"));
  EXPECT_TRUE(codex->GetAllRedWorkers().empty()) << "the fourth worker booster is not the red worker";
  // With no list for its kind, "MN_A" is looked up among the island entries, which are empty here.
  EXPECT_EQ(codex->GetCollectionById("MN_A"), nullptr) << "mines have no list";
  // Only the exact obid "Boost_WR" counts, so the result has one entry although `boostwr` now
  // holds two.
  Found("Boost_WR");
  EXPECT_THAT(Obids(codex->GetAllRedWorkers()), ElementsAre("Boost_WR"));
}

TEST_F(Codex, ACharacterIsAddedOnceAndMayTakeOrdersAndWorkersNeverEnter) {
  Character("NPC_B");
  EXPECT_THAT(heard, ElementsAre("new_piece_unlocked NPC_B", "New_Character_Unlocked", "Collection_RedPoint",
                                 "Order_RedPoint"));
  heard.clear();
  // Both calls return before anything is added or announced: the first as a duplicate, the second
  // as the excluded worker.
  Character("NPC_B");
  Character("Worker1");
  EXPECT_THAT(heard, IsEmpty());
  EXPECT_THAT(Obids(codex->GetAllCharacter()), ElementsAre("NPC_B"));
  EXPECT_EQ(codex->GetCollectionById("NPC_B"), nullptr) << "a character's own entry is apart";
  EXPECT_NE(codex->GetCharacterById("NPC_B"), nullptr);
  // The kind from this obid is a character, for which ListOf has no list, so the call only saves.
  Found("NPC_B");
  EXPECT_THAT(codex->GetDataCollection().landevent, IsEmpty()) << "the board's unlock of a character adds nothing";

  // The order makes NPC_B busy, so of the two found characters only NPC_C remains free.
  DataGameOrder::Instance()->InsertNewOrder("NPC_B", "RC_A");
  Character("NPC_C");
  EXPECT_THAT(Obids(codex->GetAllOrderCharacter()), ElementsAre("NPC_C"));
}

TEST_F(Codex, IslandPiecesEnterTheEventListWithTheirCatalogueIdButIslandCharactersDoNot) {
  const auto* catalogue = PieceTypesManager::Instance();
  PieceData building;
  // A real catalogue entry is used because the category query below looks the stored id up in the
  // catalogue again.
  const PieceTypePtr type = catalogue->GetPieceTypeByObid("B2");
  ASSERT_NE(type, nullptr);
  building.pieceType = *type;
  building.obid = building.pieceType.obid;
  GameEvent::LAND_ACTUAL_UNLOCK_PIECE.Broadcast(&building);
  PieceData character;
  // Category 300 is what keeps this piece out; the obid plays no part in the test for it.
  character.pieceType = {.id = 3000101, .categoryId = 300, .typeId = 1, .level = 1, .obid = "E_NPC_A"};
  character.obid = "E_NPC_A";
  GameEvent::LAND_ACTUAL_UNLOCK_PIECE.Broadcast(&character);
  ASSERT_EQ(codex->GetDataCollection().landevent.size(), 1u);
  EXPECT_EQ(codex->GetDataCollection().landevent[0].id, building.pieceType.id);
  // Announcements from one piece only, though two were broadcast: the island character added
  // nothing.
  EXPECT_THAT(heard, ElementsAre("land_new_piece_unlocked " + building.obid, "Collection_RedPoint"));
  EXPECT_THAT(Obids(codex->GetLandCollectionListByCategoryId(building.pieceType.categoryId)),
              ElementsAre(building.obid));
}

TEST_F(Codex, AGiftIsClaimedOnceAndACharacterClaimLooksAmongTheIslandEntries) {
  // GetAllNotRewardCount skips building pieces that PieceManager does not know, so without this
  // load A3 would not be counted.
  PieceManager::Instance()->LoadData([](std::string_view name) { return economy_testing::ContentTable(name); });
  Found("A3");
  Found("NPC_B2");
  Character("NPC_B");
  EXPECT_TRUE(codex->CollectionNotReward());
  // The character's family counts its decoration; the character's own entry is kept apart from the lookups.
  EXPECT_EQ(codex->GetAllNotRewardCount(), 2);
  heard.clear();
  codex->UpdateCollectionReward("A3");
  // Claiming again leaves the flag set but still sends the red point, hence two entries in
  // `heard`.
  codex->UpdateCollectionReward("A3");
  EXPECT_TRUE(codex->GetBuildingById("A3")->isRewarded);
  EXPECT_THAT(heard, ElementsAre("Collection_RedPoint", "Collection_RedPoint"));
  codex->UpdateCollectionReward("NPC_B");
  EXPECT_FALSE(codex->GetCharacterById("NPC_B")->isRewarded) << "a character is claimed among the island entries";
  codex->UpdateCollectionReward("B7");  // no entry: nothing changes
  // Of the two gifts counted before, A3 is claimed; NPC_B2 is left.
  EXPECT_EQ(codex->GetAllNotRewardCount(), 1);
  EXPECT_TRUE(codex->CollectionNotReward()) << "the decoration's gift still waits";
  codex->UpdateCollectionReward("NPC_B2");
  EXPECT_FALSE(codex->CollectionNotReward());
  EXPECT_EQ(codex->GetAllNotRewardCount(), 0);
  // This query covers the currency families alone, so it turns true only once Soft1, a currency
  // piece, is found.
  EXPECT_FALSE(codex->MainCollectionNotReward());
  Found("Soft1");
  EXPECT_TRUE(codex->MainCollectionNotReward());
}

TEST_F(Codex, FamiliesOfTheShippedTable) {
  struct Case {
    const char* obid;
    const char* first;  // the family's first piece; empty: none
  };
  // One or more pieces for each branch of GetCollectionObjectList except the SN one, plus kinds
  // that end in its default. NPC_C2 and NPC_C give the same family, one as a decoration and the
  // other as a character. CH_Free is a chest but is excluded by name.
  const Case cases[] = {{"A3", "A1"},     {"AM", ""},          {"NPC_C2", "NPC_C1"}, {"NPC_C", "NPC_C1"},
                        {"PR_B4", "PR_B1"}, {"CH2_B", "CH1_B"}, {"CH_Free", ""},      {"HL3_D", "HL1_D"},
                        {"Mana2", "Mana1"}, {"Soft4", "Soft1"},  {"Boost_WR4", "Boost_WR1"}, {"SK2_PR", "SK1_PR"},
                        {"OB1_A", ""},    {"MN_A", ""}};
  for (const Case& c : cases) {
    const std::vector<std::string>* family = table->GetCollectionObjectList(c.obid);
    if (*c.first == 0) {
      EXPECT_EQ(family, nullptr) << c.obid;
    } else {
      ASSERT_NE(family, nullptr) << c.obid;
      EXPECT_EQ(family->front(), c.first) << c.obid;
    }
  }
  EXPECT_EQ(table->GetCollectionObjectList("A3")->back(), "AM") << "a building line ends with its castle";
  // No category "Nowhere_Building" exists, and an absent category reads as no rows.
  EXPECT_THAT(table->GetEventBuildingList("Nowhere"), IsEmpty());
}

TEST_F(Codex, TheNextCharacterIsTheFirstTableCharacterNotFoundAndNoneOnceAllAre) {
  EXPECT_EQ(table->GetNextChracter(), "NPC_A");
  Character("NPC_A");
  // Leaves a gap on purpose: with NPC_A and NPC_C found, the answer must be the skipped NPC_B and
  // not the one after the latest find.
  Character("NPC_C");
  EXPECT_EQ(table->GetNextChracter(), "NPC_B");
  // Characters already found come round again here and are ignored as duplicates.
  for (const CollectionObject& row : table->GetChracterList()) Character(CollectionManager::Tail(row.Id, '.'));
  EXPECT_EQ(table->GetNextChracter(), std::nullopt);
}

TEST_F(Codex, BuildingsHighestFirstAndWorkersCleared) {
  for (const char* obid : {"A2", "B1", "A10"}) Found(obid);
  // B1 leads by its letter, and A2 stands above A10 because digits compare as text.
  EXPECT_THAT(Obids(codex->GetAllBuilding()), ElementsAre("B1", "A2", "A10"));
  EXPECT_EQ(codex->GetMaxBuilding().obid, "B1");
  // The same answer by another way: the last entry of the sorted list, where GetMaxBuilding
  // compares all entries.
  EXPECT_EQ(codex->GetMaxObid(Define::PieceType::BUILDING), "B1");
  EXPECT_EQ(codex->GetMaxObid(Define::PieceType::PLANT), "") << "plants have no last obid to ask";
  // No plant has been found in this test, and an empty list has no entry to refer to.
  EXPECT_THROW(codex->GetMaxPlant(), std::out_of_range);
  // Written straight into the list, because a "Worker1" sent over the bus would be refused.
  codex->GetAllCharacter() = {{.obid = "NPC_B"}, {.obid = "Worker1"}, {.obid = "ZooWorker1"}, {.obid = "NPC_C"}};
  codex->ClearWorker();
  // "ZooWorker1" goes as well, since ClearWorker looks for "Worker" anywhere in the obid.
  EXPECT_THAT(Obids(codex->GetAllCharacter()), ElementsAre("NPC_B", "NPC_C"));
  codex->RemoveCharacterById("NPC_B");
  EXPECT_THAT(Obids(codex->GetAllCharacter()), ElementsAre("NPC_C"));
}

TEST_F(Codex, TheRecordSurvivesARestart) {
  Found("A3");
  Character("NPC_B");
  codex->UpdateCollectionReward("A3");
  run.Restart();
  // Instance() is asked again and `codex` is not used, as that pointer was taken before the
  // restart. What Init finds now can only come from the stored record.
  DataCollection* reloaded = DataCollection::Instance();
  reloaded->Init();
  ASSERT_NE(reloaded->GetBuildingById("A3"), nullptr);
  EXPECT_TRUE(reloaded->GetBuildingById("A3")->isRewarded);
  EXPECT_THAT(Obids(reloaded->GetAllCharacter()), ElementsAre("NPC_B"));
}

}  // namespace
