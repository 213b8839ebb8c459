// The content check over a copy of the content's tables with one broken reference of each kind, one case at a
// time: each is found once, by its table, row and field, with what is wrong, and nothing else changes. The art is
// the build's packed art.
#include "tools/contentcheck/ContentCheck.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/assets/testing/TempFolder.h"
#include "engine/core/App.h"
#include "engine/core/Application.h"
#include "engine/core/testing/LogCapture.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/panels/testing/BuiltContent.h"

namespace fs = std::filesystem;

namespace {

// GoogleTest builds a new fixture object for each test, so each case starts from its own fresh
// copy of the content and its own data folder. An edit made by one case can't reach the next one,
// nor the source tree, which is only read.
class ContentCheckFixture : public ::testing::Test {
 protected:
  // The one-path and recursive fs calls used here throw on failure, so a missing source folder
  // fails the test before its body runs. fs::copy with the recursive option merges into a target
  // that exists and creates one that doesn't, but it won't create missing parents. Making "tables"
  // first therefore also gives "art" and "store" a parent to land in.
  ContentCheckFixture() {
    fs::create_directories(content.path() / "tables");
    fs::copy(fs::path(PROJECT_SOURCE_DIR) / "content/tables", content.path() / "tables", fs::copy_options::recursive);
    fs::copy(fs::path(PROJECT_SOURCE_DIR) / "content/art", content.path() / "art", fs::copy_options::recursive);
    // The purchase key cases compare table rows with the products file in this folder. It is
    // copied unedited, so a key such as "veloria_merge_ruby_9999" is wrong because of the table
    // edit alone.
    fs::copy(fs::path(PROJECT_SOURCE_DIR) / "content/store", content.path() / "store", fs::copy_options::recursive);
  }

  // One run of the check in an App of its own (the game's singletons are filled by it).
  std::vector<std::string> Check(bool art = true) {
    // The App has to exist before anything below it, since the check fills the game's singletons
    // inside a running App. Being the first local, it is also destroyed last, after the log
    // capture and after the result lines have been built as plain strings that owe nothing to it.
    engine::App app;
    engine::testing::LogCapture quiet;
    // The data folder and the preference store must be in place before the packed content is
    // mounted, because mounting leaves both to its caller. Both point into the fixture's temporary
    // folder, so a run doesn't use a player's real preferences. The folder belongs to the fixture
    // and not to this call, so two calls in one test share it and whatever the first one wrote
    // there.
    engine::Application::SetPersistentDataPath(data.path());
    engine::PlayerPrefs::Open(data.path() / engine::PlayerPrefs::kFileName);
    // This has to be an EXPECT: the ASSERT macros return without a value, which a function
    // returning a vector can't do. When mounting fails the test is already marked as failed, but
    // the check still runs, and its lines may then include problems that come only from the
    // missing content.
    EXPECT_TRUE(AddBuiltContent());
    std::vector<std::string> lines;
    // The check draws on two places. Tables and source files come from the edited copy, while
    // sprite names are compared with the resources mounted above. An edit to a table therefore
    // never changes which art exists, and a made-up sprite name in a table has nothing to match.
    for (const auto& p : contentcheck::CheckContent(
             {.tables = contentcheck::FolderTables(content.path() / "tables"), .content = content.path(), .art = art}))
      lines.push_back(contentcheck::Describe(p));
    return lines;
  }

  // Rewrites one table of the copy.
  void Edit(const std::string& table, const std::function<void(nlohmann::ordered_json&)>& edit) const {
    // The table name may hold a slash, as "ActivityConfig/item_tbactivity" does. It then leads
    // into a subfolder of the copy, which exists because the tables were copied recursively.
    const fs::path file = content.path() / "tables" / (table + ".json");
    std::ifstream in(file);
    // ordered_json keeps the keys of an object in file order, where the default json type would
    // sort them. That matters for tables such as Quest, whose rows are the keys of one object: the
    // rewritten file keeps its row order and differs in content only by the edit. Parsing throws
    // when the file is missing or malformed.
    auto json = nlohmann::ordered_json::parse(in);
    // Closing before the write below matters on systems that refuse to reopen or truncate a file
    // which is still open for reading.
    in.close();
    // The edit works on the parsed copy in memory. If it throws, for example because At finds no
    // row, the file hasn't been opened for writing yet and stays as it was.
    edit(json);
    // The stream is a temporary, so it is flushed and closed at the end of this statement. The
    // next Check then reads the complete file; a named stream would need an explicit close or a
    // narrower scope to promise that.
    std::ofstream(file) << json.dump(1);
  }

  engine::testing::TempFolder content;
  // Kept apart from the content folder, so that files written by a run, such as the preferences,
  // never lie among the files being checked.
  engine::testing::TempFolder data;
};

using Json = nlohmann::ordered_json;

// These names serve twice: as a path below "tables" without the ".json" ending, and as the table
// name that opens the expected line. The expected strings spell the name out again, so a renamed
// table has to be changed in both places.
constexpr const char* kActivities = "ActivityConfig/item_tbactivity";
constexpr const char* kIslandMap = "TutorialIsland_event/TutorialIsland_event";
constexpr const char* kIslandFogs = "TutorialIsland_event/TutorialIsland_event_fogs";

// One broken reference in a copy of the shipped tables and the one line the check adds for it.
struct BrokenCase {
  // This becomes part of the GoogleTest test name, so it must be unique within the list and hold
  // only letters, digits and underscores.
  const char* name;
  // The table that is edited, which need not be the one reported. Raising the price of "Fog 1_1"
  // to 30 in Areas is reported against GuideStep 8, whose text still says 20, and erasing "HL1_A"
  // from Pieces is reported against the Collections page that lists it.
  const char* table;
  std::function<void(Json&)> edit;
  // The complete line as Describe writes it, compared for equality. Rewording a message in the
  // check means changing it here too.
  const char* expected;
  // Rows that leave this out get false, and sprite names then go unchecked both before and after
  // the edit. An edit that also upsets a picture still adds only its reference line. A case whose
  // expected line is about a sprite must set it to true, or nothing is added and the case fails.
  bool art = false;  // the case is about sprites: check them against the packed art
};

// GoogleTest uses this operator when it prints a test's parameter. Without it, the output would
// show the raw bytes of the struct in place of a readable case name.
std::ostream& operator<<(std::ostream& out, const BrokenCase& c) { return out << c.name; }

// Returns a reference into the table, so a caller can assign through it directly. The search takes
// the first match and reads a missing field as an empty string. Don't hold on to the reference
// across adding or erasing rows, since that moves the rows in memory.
Json& At(Json& table, const char* field, const std::string& value) {
  for (auto& row : table)
    if (row.value(field, std::string()) == value) return row;
  // Throwing makes a case fail loudly when a shipped row is renamed or removed. Fields give no
  // such help: operator[] on a misspelt field name quietly adds a new field, and the case then
  // fails only because the expected line doesn't appear.
  throw std::runtime_error("no row " + value);
}

// The row of a table keyed by a number ("Uid").
Json& At(Json& table, int uid) {
  // A row without a "Uid" reads as 0, so 0 is no use as a search value here. A "Uid" stored as a
  // string makes value() throw, which is why tables with text ids go through the overload that
  // takes a field name.
  for (auto& row : table)
    if (row.value("Uid", 0) == uid) return row;
  throw std::runtime_error("no row " + std::to_string(uid));
}

// Takes out the rows whose `field` is `value`.
void Erase(Json& table, const char* field, const std::string& value) {
  // Walking from the end keeps the remaining indices valid, because an erase shifts only the rows
  // behind it. With three rows, i takes 2, 1 and 0; with none, the test fails at once, before the
  // wrapped index is used. Duplicates all go. If nothing matches, the table stays unchanged
  // without an error, and the case shows it by adding no line.
  for (size_t i = table.size(); i-- > 0;)
    if (table[i].value(field, std::string()) == value) table.erase(i);
}

// Many edits pick a row by position while the expected line names it by id: t[5] in Story is the
// line with id 6, and t[0] in Chests is "Chest_A 1". Inserting or reordering shipped rows can
// therefore break a case although the check still works. Tables whose top level is an object, such
// as Quest and Collections, are indexed by key instead. Each edit must cause exactly one new line,
// so the replacement value has to be right in every other respect.
const BrokenCase kBrokenCases[] = {
    // Loot and chests
    {"ChestLootNamesNoPiece", "Chests", [](Json& t) { t[0]["PieceWeights"][0]["Uid"] = "ZZ9"; },
     "Chests Chest_A 1 (PieceWeights): object id \"ZZ9\" is not in the catalogue"},
    {"ObstacleLootEmpty", "Obstacles", [](Json& t) { t[0]["PieceWeights"] = Json::array(); },
     "Obstacles OB1_TT (PieceWeights): the loot weight list is empty"},
    {"CastleLootWeighsNothing", "Castle",
     [](Json& t) {
       // All weights must go to 0, because one positive weight left over would keep the sum above
       // 0. The list keeps its entries, which separates this case from the empty list in the case
       // above it, where another message is expected.
       for (auto& w : t[0]["PieceWeights"]) w["Weight"] = 0;
     },
     "Castle AM_1 (PieceWeights): the loot weight list sums to 0"},
    {"WitheredPlantIsNoPiece", "PiecesReproduction", [](Json& t) { At(t, "Uid", "PR_B4")["Obstacle"] = "OB_ZZ"; },
     "PiecesReproduction PR_B4 (Obstacle): object id \"OB_ZZ\" is not in the catalogue"},
    {"BalloonPieceUnknown", "Constants", [](Json& t) { At(t, "Key", "4Plus1Item")["Value"] = "A4,ZZ4"; },
     "Constants 4Plus1Item (Value): object id \"ZZ4\" is not in the catalogue"},
    // Areas
    {"AreaPriceNoCurrency", "Areas", [](Json& t) { At(t, "Uid", "Fog 1_1")["Price"]["Currency"] = "Pebbles"; },
     "Areas Fog 1_1 (Price): currency \"Pebbles\" is not a currency"},
    {"AreaPieceUnknown", "Areas", [](Json& t) { At(t, "Uid", "Fog 2_1")["Piece"] = "NPC_ZZ"; },
     "Areas Fog 2_1 (Piece): object id \"NPC_ZZ\" is not in the catalogue"},
    {"AreaPieceOutsideItsArea", "Areas",
     [](Json& t) { At(t, "Uid", "Fog 2_1")["Pieces"]["SK1_PR"] = Json::parse(R"([{"X": 3, "Y": 1}])"); },
     "Areas Fog 2_1 (Pieces): \"SK1_PR\"'s cell (3, 1) is not in the area"},
    {"AreaCastleOverAPiece", "Areas",
     [](Json& t) { At(t, "Uid", "Fog 2_1")["Pieces"]["AM"] = Json::parse(R"([{"X": 7, "Y": -2}])"); },
     "Areas Fog 2_1 (Pieces): cell (6, -1) holds both \"PR_A3\" and \"AM\""},
    {"AreaUnlocksNoArea", "Areas", [](Json& t) { At(t, "Uid", "Fog 3_1")["Locks"] = {"Fog 404"}; },
     "Areas Fog 3_1 (Locks): unlock \"Fog 404\" is no area"},
    {"AreaOpenedByNoQuest", "Areas", [](Json& t) { At(t, "Uid", "Island2")["Quest"] = "island_404"; },
     "Areas Island2 (Quest): quest \"island_404\" is not in Quest, so the area never opens"},
    {"AreaChestWithoutContents", "Areas",
     [](Json& t) {  // a season chest in place of the first chest
       Json& pieces = At(t, "Uid", "Fog 0_1")["Pieces"];
       // The old chest leaves first because two pieces on one cell are a problem of their own, the
       // one AreaCastleOverAPiece expects. Sharing a cell would add a second line, and the case
       // allows only one.
       pieces.erase("CH1_A");
       // Brace depth decides the JSON shape. Pairs that begin with a string become an object, here
       // {"X": 2, "Y": 3}, and the outer braces wrap it into an array with one cell. With one
       // level fewer, a bare object would be stored in place of a list of cells.
       pieces["SN_CH1_A"] = {{{"X", 2}, {"Y", 3}}};
     },
     "Areas Fog 0_1 (Pieces): chest \"SN_CH1_A\" has no Chests row, so it opens empty"},
    // Quests and their rules
    {"QuestTargetUnknown", "Quest", [](Json& t) { t["11_CreatePiece_PR_A2"]["PieceObid"] = "PR_ZZ"; },
     "Quest 11_CreatePiece_PR_A2 (PieceObid): object id \"PR_ZZ\" is not in the catalogue"},
    {"QuestHintUntranslated", "Quest", [](Json& t) { t["12_Match"]["DescHint"] = "quest.not.there"; },
     "Quest 12_Match (DescHint): text key \"quest.not.there\" is not in Localization"},
    {"QuestRewardPaysNothing", "Quest", [](Json& t) { t["2_ClearFog"]["Reward"][0]["Amount"] = 0; },
     "Quest 2_ClearFog (Reward): \"Coins\" pays 0"},
    {"RuleStartsNoQuest", "QuestCondition",
     [](Json& t) { At(t, "Id", "FirstChest")["QuestUnlock"] = {"10_OpenChest", "99_Nowhere"}; },
     "QuestCondition FirstChest (QuestUnlock): quest \"99_Nowhere\" is not in Quest"},
    {"RuleWaitsForNoArea", "QuestCondition",
     [](Json& t) { At(t, "Id", "FirstOrder")["Conditions"][1]["Value"] = "Fog 404"; },
     "QuestCondition FirstOrder (Conditions): fog \"Fog 404\" is no area"},
    {"RuleWaitsForNoLevel", "QuestCondition",
     [](Json& t) { At(t, "Id", "EastFog")["Conditions"][1]["Value"] = "999"; },
     "QuestCondition EastFog (Conditions): player level \"999\" is no level of Level"},
    {"RuleWaitsForNoTutorialStep", "QuestCondition",
     [](Json& t) { At(t, "Id", "FirstChest")["Conditions"] = {{{"Type", "TutorialStep"}, {"Value", "42"}}}; },
     "QuestCondition FirstChest (Conditions): tutorial step \"42\" is no GuideStep row"},
    {"RuleConditionOfNoKind", "QuestCondition",
     [](Json& t) { At(t, "Id", "EastFog")["Conditions"][0]["Type"] = "Sunrise"; },
     "QuestCondition EastFog (Conditions): condition kind \"Sunrise\" is no condition kind, so the rule holds "
     "without it"},
    {"DailyGoalNothingAdvances", "Quest", [](Json& t) { t["Daily_OpenChest"]["SubType"] = "KillTree"; },
     "Quest Daily_OpenChest (SubType): nothing in the game advances a daily \"KillTree\" goal"},
    {"RecurringGoalOfCoinsSpent", "Quest",
     [](Json& t) {
       // Both fields change because the expected line names the goal as a pair, the kind
       // "CurrencySpend" on the object "Coins". The daily case above gets by with changing the
       // kind alone.
       t["R_B_SuperMatch"]["SubType"] = "CurrencySpend";
       t["R_B_SuperMatch"]["PieceObid"] = "Coins";
     },
     "Quest R_B_SuperMatch (SubType): nothing in the game advances a story or recurring \"CurrencySpend\" goal on "
     "\"Coins\""},
    {"StoryQuestNoRuleStarts", "QuestCondition",
     [](Json& t) { Erase(t, "Id", "FirstOrder"); },
     "Quest 65_CompleteOrder: no QuestCondition rule starts the quest, so it never comes into play"},
    // Dialogues and greetings
    {"StoryLineOfNoQuest", "Story", [](Json& t) { t[0]["BeforeQuestID"] = "Nobody"; },
     "Story 1 (BeforeQuestID): \"Nobody\" is neither a quest nor a greeting"},
    {"StoryLineNeverSaid", "Story", [](Json& t) { t[5]["BeforeQuestID"] = ""; },
     "Story 6 (BeforeQuestID): the line belongs to no quest or greeting, so it is never said"},
    {"StorySpeakerWithoutName", "Story", [](Json& t) { t[2]["Avatars"] = "NPC_A,NPC_Zed"; },
     "Story 3 (Avatars): \"NPC_Zed\" is no avatar the story panel knows, so it speaks without a name"},
    {"StorySpeakerNotOnStage", "Story", [](Json& t) { t[3]["CurrentSpeak"] = "NPC_B"; },
     "Story 4 (CurrentSpeak): \"NPC_B\" is not one of the line's avatars"},
    {"GreetingGiftOfNoCharacter", "Greetings", [](Json& t) { t[0]["GiftCharactor"] = "A1"; },
     "Greetings Greeting_A_Morning (GiftCharactor): \"A1\" is not a character"},
    {"GreetingForNoCharacter", "Greetings", [](Json& t) { t[0]["NeedCharactor"] = "A1"; },
     "Greetings Greeting_A_Morning (NeedCharactor): \"A1\" is not a character"},
    // The tutorial
    {"TutorialTextMissing", "GuideStep", [](Json& t) { t[1]["Content"] = "guide.not.there"; },
     "GuideStep 2 (Content): text key \"guide.not.there\" is not in Localization"},
    {"TutorialPieceWithoutCells", "GuideStep", [](Json& t) { t[2]["PieceList"] = {"PR_A1"}; },
     "GuideStep 3 (PieceList): \"PR_A1\" has no cells in Guide_001"},
    {"TutorialQuestMissing", "GuideStep", [](Json& t) { t[3]["QuestId"] = "99_Nowhere"; },
     "GuideStep 4 (QuestId): quest \"99_Nowhere\" is not in Quest"},
    {"TutorialStepsSkipANumber", "GuideStep", [](Json& t) { t[4]["Id"] = 7; },
     "GuideStep 7 (Id): step 5 expected here"},
    {"TutorialHandOffTheIsland", "GuideStep", [](Json& t) { t[2]["HandEndPos"] = {{"x", 40}, {"y", 1}}; },
     "GuideStep 3 (HandEndPos): cell (40, 1) is not on the island's ground"},
    {"TutorialHoleOffTheIsland", "GuideStep", [](Json& t) { t[2]["MaskTile"].push_back({{"x", 40}, {"y", 40}}); },
     "GuideStep 3 (MaskTile): cell (40, 40) is not on the island's ground"},
    {"TutorialPieceCellOffTheIsland", "Guide_001", [](Json& t) { t["NPC_A"][0] = {{"X", 40}, {"Y", 40}}; },
     "Guide_001 NPC_A (X, Y): cell (40, 40) is not on the island's ground"},
    {"TutorialTextAsksForAnotherState", "GuideStep", [](Json& t) { t[4]["Content"] = "guide.step.chest"; },
     "GuideStep 5 (Content): text \"guide.step.chest\" asks for a chest opened, but the step waits for \"PR_A2\" (a "
     "plant merged)"},
    {"TutorialTextTakesAStateNotYetReached", "GuideStep", [](Json& t) { t[2]["Content"] = "guide.step.merge_more"; },
     "GuideStep 3 (Content): text \"guide.step.merge_more\" takes a chest opened as done, but no earlier step waits "
     "for it"},
    {"TutorialTextNamesAnotherPrice", "Areas", [](Json& t) { At(t, "Uid", "Fog 1_1")["Price"]["Amount"] = 30; },
     "GuideStep 8 (Content): text \"guide.step.fog2\" names 20, but \"Fog 1_1\" costs 30 Mana"},
    // Orders
    {"OrderIngredientNoProduce", "Orders", [](Json& t) { t[0]["Prices"][0]["Currency"] = "A1"; },
     "Orders RC_A (Prices): ingredient \"A1\" is not produce"},
    {"OrderIngredientNoLineYields", "Orders", [](Json& t) { t[0]["Prices"][0]["Currency"] = "PR_A4"; },
     "Orders RC_A (Prices): ingredient \"PR_A4\" is no plant line's harvest, so the island never makes it"},
    {"OrderRewardUnknown", "Orders", [](Json& t) { t[0]["Rewards"][0]["Currency"] = "Pebbles"; },
     "Orders RC_A (Rewards): object id \"Pebbles\" is not in the catalogue"},
    {"OrderRewardWithoutPiecesRow", "Orders", [](Json& t) { t[0]["Rewards"][0]["Currency"] = "OB1_A"; },
     "Orders RC_A (Rewards): \"OB1_A\" is neither a currency nor a piece with a Pieces row"},
    {"OrderRewardOfNoUnits", "Orders", [](Json& t) { t[0]["Rewards"][1]["Amount"] = 0; },
     "Orders RC_A (Rewards): \"Mana1\" pays 0"},
    // The codex and the pieces' names
    {"CodexPieceUnknown", "Collections", [](Json& t) { t["Building"][0]["Icons"].push_back("A99"); },
     "Collections window.codex.branch.building.A (Icons): object id \"A99\" is not in the catalogue"},
    {"CodexPieceInAnotherFamily", "Collections", [](Json& t) { t["Building"][0]["Icons"].push_back("B1"); },
     "Collections window.codex.branch.building.A (Icons): \"B1\" is not found in its own family"},
    {"CodexPieceWithoutPiecesRow", "Pieces",
     [](Json& t) { Erase(t, "Uid", "HL1_A"); },
     "Collections window.codex.branch.resource.HL_A (Icons): \"HL1_A\" has no Pieces row, so the codex page skips "
     "it"},
    {"CodexGiftWithoutCoins", "Pieces",
     [](Json& t) { At(t, "Uid", "A1")["UnlockBonus"][0]["Currency"] = "Experience"; },
     "Pieces A1 (UnlockBonus): the codex gift holds no coins, so claiming it pays nothing"},
    {"CodexCharacterUndescribed", "Collections", [](Json& t) { t["Character"][1]["Desc"] = "window.codex.nothing"; },
     "Collections window.codex.branch.character.NPC_B (Desc): text key \"window.codex.nothing\" is not in "
     "Localization"},
    {"PieceWithoutName", "Localization",
     [](Json& t) { Erase(t, "Key", "piece.name.A1"); },
     "Pieces A1 (Uid): text key \"piece.name.A1\" is not in Localization"},
    // The shop's tables
    {"ShopPackOfNoProduct", "Shop", [](Json& t) { t[2]["PurchaseKey"] = "veloria_merge_ruby_9999"; },
     "Shop 101003 (PurchaseKey): product \"veloria_merge_ruby_9999\" is not in the store's products file"},
    {"ShopPackWithoutPrice", "Shop", [](Json& t) { t[1].erase("Price"); },
     "Shop 101002 (Price): a \"Crystals\" row without a price"},
    {"ShopPriceNoCurrency", "Shop", [](Json& t) { t[7]["Price"]["Currency"] = "Pebbles"; },
     "Shop 503000 (Price): currency \"Pebbles\" is not a currency"},
    {"ShopNameUntranslated", "Shop", [](Json& t) { t[0]["Name"] = "shop.item.nothing"; },
     "Shop 101001 (Name): text key \"shop.item.nothing\" is not in Localization"},
    {"ShopIconNothingDraws", "Shop", [](Json& t) { t[7]["Icon"] = "zz_no_picture"; },
     "Shop: sprite \"zz_no_picture\" is drawn by no picture rule", true},
    {"LotteryPrizeOfNoCurrency", "Lottery", [](Json& t) { t[0]["Reward"]["Currency"] = "Pebbles"; },
     "Lottery 601 (Reward): object id \"Pebbles\" is not in the catalogue"},
    {"LotteryRowShortOfWeights", "Lottery", [](Json& t) { t[1]["Weights"] = Json::array({1, 2, 3}); },
     "Lottery 602 (Weights): 3 weights, 4 needed"},
    {"LotteryColumnThatCannotDraw", "Lottery",
     [](Json& t) {
       // Every row is changed, since one main row with a usable weight would be enough for the
       // column to draw. The value is above 0 on purpose: the case shows that a tiny positive
       // weight still counts as none. Index 2 is the third of the four weights and appears as
       // "column 2", counted from 0. The fault lies in the column as a whole, so the expected line
       // names no row.
       for (Json& row : t) row["Weights"][2] = 0.0005;
     },
     "Lottery (Weights): column 2 has no main row with a weight to draw"},
    {"MarketPieceUnknown", "Market", [](Json& t) { At(t, 804005)["Weight"]["Uid"] = "ZZ9"; },
     "Market 804005 (Weight): object id \"ZZ9\" is not in the catalogue"},
    {"MarketCandidateUnknown", "Market", [](Json& t) { At(t, 804004)["Weights"][0]["Uid"] = "Boost_ZZ1"; },
     "Market 804004 (Weights): object id \"Boost_ZZ1\" is not in the catalogue"},
    {"MarketIslandChestForAVideo", "Market", [](Json& t) { At(t, 805001)["Price"]["Currency"] = "AD"; },
     "Market 805001 (Price): the tab \"Island\" cannot sell for \"AD\""},
    {"MarketBuildingForAVideo", "Market", [](Json& t) { At(t, 803001)["Price"]["Currency"] = "AD"; },
     "Market 803001 (Price): the tab \"Building\" cannot sell for \"AD\""},
    {"MarketRowNamingNoPiece", "Market", [](Json& t) { At(t, 804002)["Weight"]["Uid"] = ""; },
     "Market 804002 (Price): it names no piece"},
    {"MarketTextUntranslated", "Market", [](Json& t) { At(t, 804001)["Description"] = "shop.market.nothing"; },
     "Market 804001 (Description): text key \"shop.market.nothing\" is not in Localization"},
    {"MarketTextMissingALanguage", "Localization",
     [](Json& t) { At(t, "Key", "shop.market.free_chest")["Taiwan"] = ""; },
     "Localization shop.market.free_chest (Taiwan): no Taiwan text"},
    {"IslandSoldUnderNoProduct", "Areas",
     [](Json& t) { At(t, "Uid", "Island1")["PurchaseKey"] = "veloria_merge_island_0404"; },
     "Areas Island1 (PurchaseKey): product \"veloria_merge_island_0404\" is not in the store's products file"},
    // The event island: its activity row, map, areas and event tables
    {"IslandCellCodeNotANumber", kIslandMap,
     [](Json& t) {
       // The map's cells are one comma-separated string, copied out here so it can be changed and
       // stored back. The next case appends ",0" to the same string and expects 481 cells, which
       // is 12 rows of 40 and one cell over.
       std::string cells = t["Data"];
       // The three characters ",1," become ",x,", so exactly one entry changes and the number of
       // cells stays the same; otherwise the whole-rows rule would report a line as well. find
       // stops at the first lone 1, which the check reports as entry 45. If the map held none,
       // replace would throw on the npos position and the case would fail.
       t["Data"] = cells.replace(cells.find(",1,"), 3, ",x,");
     },
     "TutorialIsland_event/TutorialIsland_event (Data): entry 45 \"x\" is not a cell code"},
    {"IslandCellsNotWholeRows", kIslandMap, [](Json& t) { t["Data"] = t["Data"].get<std::string>() + ",0"; },
     "TutorialIsland_event/TutorialIsland_event (Data): 481 cells do not make whole rows of 40"},
    {"IslandMapNot40Wide", kIslandMap, [](Json& t) { t["Width"] = 30; },
     "TutorialIsland_event/TutorialIsland_event (Width): the map is laid out 40 columns wide, not 30"},
    {"IslandStartPieceOnWater", kIslandMap, [](Json& t) { t["Pieces"]["E1_A1"][0] = {{"X", 0}, {"Y", 0}}; },
     "TutorialIsland_event/TutorialIsland_event E1_A1 (Pieces): cell (0, 0) is not a grass cell"},
    {"IslandStartPieceUnknown", kIslandMap, [](Json& t) { t["Pieces"]["E1_ZZ1"] = {{{"X", -4}, {"Y", -4}}}; },
     "TutorialIsland_event/TutorialIsland_event E1_ZZ1 (Pieces): object id \"E1_ZZ1\" is not in the catalogue"},
    {"IslandPurpleCellOnABridge", kIslandMap, [](Json& t) { t["StartPurpleFog"][0] = {{"X", -5}, {"Y", -24}}; },
     "TutorialIsland_event/TutorialIsland_event (StartPurpleFog): cell (-5, -24) is not a grass cell"},
    {"IslandAreaCellOnWater", kIslandFogs,
     [](Json& t) { At(t, "Uid", "Fog 2")["Positions"].push_back({{"X", 0}, {"Y", -12}}); },
     "TutorialIsland_event/TutorialIsland_event_fogs Fog 2 (Positions): cell (0, -12) is not a grass cell"},
    {"IslandAreaCellOffTheMap", kIslandFogs,
     [](Json& t) { At(t, "Uid", "Fog 3")["Positions"].push_back({{"X", -20}, {"Y", 0}}); },
     "TutorialIsland_event/TutorialIsland_event_fogs Fog 3 (Positions): cell (-20, 0) is off the map"},
    {"IslandAreaPieceOnWater", kIslandFogs,
     [](Json& t) { At(t, "Uid", "Fog 5")["Pieces"]["E1_OB5_A"][0] = {{"X", -1}, {"Y", -25}}; },
     "TutorialIsland_event/TutorialIsland_event_fogs Fog 5 (Pieces): \"E1_OB5_A\"'s cell (-1, -25) is not a grass "
     "cell"},
    {"IslandAreaUnlockedByNoIslandPiece", kIslandFogs, [](Json& t) { At(t, "Uid", "Fog 2")["Locks"] = {"SK1_PR"}; },
     "TutorialIsland_event/TutorialIsland_event_fogs Fog 2 (Locks): \"SK1_PR\" is no piece an island makes, so the "
     "area never unlocks"},
    {"IslandAreaUnlockUnknown", kIslandFogs, [](Json& t) { At(t, "Uid", "Fog 3")["Locks"] = {"E1_ZZ"}; },
     "TutorialIsland_event/TutorialIsland_event_fogs Fog 3 (Locks): object id \"E1_ZZ\" is not in the catalogue"},
    {"IslandLockedAreaWithoutUnlock", kIslandFogs, [](Json& t) { At(t, "Uid", "Fog 4")["Locks"] = Json::array(); },
     "TutorialIsland_event/TutorialIsland_event_fogs Fog 4 (Locks): a locked area names no piece that unlocks it"},
    {"IslandAreaBubbleOverNoTile", kIslandFogs,
     [](Json& t) { At(t, "Uid", "Fog 5")["Center"] = {{"X", -11}, {"Y", -35}}; },
     "TutorialIsland_event/TutorialIsland_event_fogs Fog 5 (Center): cell (-11, -35) has no tile"},
    {"IslandCameraBoundsInverted", kActivities,
     [](Json& t) { At(t, "Name", "TutorialIsland_event")["CameraEdge"]["MIN_Y"] = 10.5; },
     "ActivityConfig/item_tbactivity TutorialIsland_event (CameraEdge): MIN_Y 10.5 is not below MAX_Y 0"},
    {"IslandCharacterUnknown", kActivities,
     [](Json& t) { At(t, "Name", "TutorialIsland_event")["NPCList"][1] = "NPC_ZZ"; },
     "ActivityConfig/item_tbactivity TutorialIsland_event (NPCList): object id \"NPC_ZZ\" is not in the catalogue"},
    {"IslandFireflyDropUnknown", kActivities,
     [](Json& t) { At(t, "Name", "TutorialIsland_event")["MagicSpirite_Drop"].push_back("E1_ZZ2"); },
     "ActivityConfig/item_tbactivity TutorialIsland_event (MagicSpirite_Drop): object id \"E1_ZZ2\" is not in the "
     "catalogue"},
    {"IslandTitleUntranslated", kActivities,
     [](Json& t) { At(t, "Name", "TutorialIsland_event")["ActivityTitle"] = "event.not.there"; },
     "ActivityConfig/item_tbactivity TutorialIsland_event (ActivityTitle): text key \"event.not.there\" is not in "
     "Localization"},
    {"IslandGuideLeadsFromNoPiece", "ActivityConfig/item_tbeventitemguidemodel",
     [](Json& t) { t[0]["ExchangeGuide"][0]["GuideItemList"][1] = "E1_ZZ3"; },
     "ActivityConfig/item_tbeventitemguidemodel TutorialIsland_event E1_A3 (GuideItemList): object id \"E1_ZZ3\" is "
     "not in the catalogue"},
    {"IslandSpecialChestHoldsNoPiece", "ActivityConfig/item_tbeventbonuschest",
     [](Json& t) { t[0]["EventChests"][1]["ChestRewardList"][0]["Item"] = "E1_ZZ4"; },
     "ActivityConfig/item_tbeventbonuschest TutorialIsland_event E_CH1_Special (ChestRewardList): object id "
     "\"E1_ZZ4\" is not in the catalogue"},
    {"IslandFogRewardForNoArea", "ActivityConfig/item_tbeventfogreward",
     [](Json& t) { t[1]["FogUnlockRewardList"][0]["FogUid"] = "Fog 9"; },
     "ActivityConfig/item_tbeventfogreward TutorialIsland_event (FogUnlockRewardList): area \"Fog 9\" is no area of "
     "the island"},
    {"IslandTradeOfNoPiece", "ActivityConfig/item_tbexchangerule",
     [](Json& t) { t[0]["Rules"][0]["Result"][0]["Uid"] = "E1_ZZ5"; },
     "ActivityConfig/item_tbexchangerule TutorialIsland_event A1 (Result): object id \"E1_ZZ5\" is not in the "
     "catalogue"},
    {"IslandEventTableDoesNotRead", "ActivityConfig/item_tbeventfogreward", [](Json& t) { t[0]["Id"] = "one"; },
     "ActivityConfig/item_tbeventfogreward (0.Id): does not read: expected an integer, found string \"one\""},
    {"IslandCodexChainOutOfOrder", "Collections",
     [](Json& t) { t["TutorialIsland_event_Building"][0]["Icons"][1] = "E1_A1"; },
     "Collections window.codex.branch.event.E1_A (Icons): \"E1_A1\" does not stand above \"E1_A1\""},
    {"IslandPortalWithoutArt", kActivities,
     [](Json& t) { At(t, "Name", "TutorialIsland_event")["PortalImage"] = "img_portal_nowhere"; },
     "ActivityConfig/item_tbactivity TutorialIsland_event: sprite \"img_portal_nowhere\" has no art", true},
    // Offer packs
    {"OfferOfNoProduct", "Offers", [](Json& t) { t[0]["PurchaseKey"] = "veloria_merge_pack_nothing"; },
     "Offers StarterEnergyPack1 (PurchaseKey): product \"veloria_merge_pack_nothing\" is not sold"},
    {"OfferSwitchOfNoOffer", "offerSwitch", [](Json& t) { t[0]["OfferGroup"].push_back("Nobody"); },
     "offerSwitch main_offers (OfferGroup): offer \"Nobody\" is not in Offers"},
    {"OrderPackThresholdNotWhole", "Offers", [](Json& t) { At(t, "Uid", "OrderResourcePack2")["Conditions"][0]["Target"] = "1O"; },
     "Offers OrderResourcePack2 (Conditions): level threshold \"1O\" is not a whole number"},
    // Rushes
    {"RushStepsOutOfOrder", "RushActivity", [](Json& t) { t["Chest"][1]["Step"] = 5; },
     "RushActivity: \"Chest\" step 2 is numbered 5 (steps run 1 to n in order)"},
    {"RushStepRewardOfNoPiece", "RushEvent", [](Json& t) { t["EventIsland"][2]["SourceNormalRewards"][0]["Currency"] = "CH9_Z"; },
     "RushEvent EventIsland 3 (Rewards): object id \"CH9_Z\" is not in the catalogue"},
    {"RushTokenOfNoPiece", "RushReward", [](Json& t) { t["Order"][0]["Uid"] = "RC_ZZZ"; },
     "RushReward Order (Uid): object id \"RC_ZZZ\" is not in the catalogue"},
    {"SeasonTokenOfNoPiece", "SeasonReward", [](Json& t) { t["SeasonA"][0]["Uid"] = "SN_Z1"; },
     "SeasonReward SeasonA (Uid): object id \"SN_Z1\" is not in the catalogue"},
    {"SeasonStepRewardOfNoCurrency", "Season", [](Json& t) { t[1]["StepRewards"]["Currency"] = "Pebbles"; },
     "Season 2 (StepRewards): currency \"Pebbles\" is no currency"},
    {"CardWithOneVariant", "DiamondCards", [](Json& t) { t[0]["ChildGroup"].erase(1); },
     "DiamondCards DiamondInvestCard (ChildGroup): a card sells exactly two known offers"},
    {"CardOfAnUnknownVariant", "DiamondCards", [](Json& t) { t[0]["ChildGroup"][1] = "Nobody"; },
     "DiamondCards DiamondInvestCard (ChildGroup): a card sells exactly two known offers"},
    {"CardConditionNotWhole", "DiamondCards", [](Json& t) { t[0]["Conditions"][0]["Level"] = "5.5"; },
     "DiamondCards DiamondInvestCard (Conditions): \"Level\" value \"5.5\" is not a whole number"},
    {"CardPurchaseTimesNotAPair", "DiamondCards", [](Json& t) { t[0]["Conditions"][0]["PurchaseTimes"] = "2"; },
     "DiamondCards DiamondInvestCard (Conditions): \"PurchaseTimes\" value \"2\" is not a whole number pair \"a,b\""},
    {"FestivalFactorAboveOne", "FestivalLimit", [](Json& t) { t[1]["Value"] = 1.25; },
     "FestivalLimit: row 2 \"BuildingDelayModifier\": 1.250000 is outside 0 to 1"},
    {"FestivalValueMissing", "FestivalLimit", [](Json& t) { t.erase(t.begin() + 4); },
     "FestivalLimit OrderDelayModifier (Key): no row: the festival of this value has no boost"},
    {"FireflyPlantWavePastItsPoints", "Firefly", [](Json& t) { t[0]["AmountProduction"]["Max"] = 9; },
     "Firefly: row 1 \"main\": AmountProduction.Max 9 is above 8"},
    {"FireflyEnergyWavePastItsPoints", "Firefly", [](Json& t) { t[1]["AmountEvent"]["Max"] = 11; },
     "Firefly: row 2 \"CatchEnergizedFireflies\": AmountEvent.Max 11 is above 10"},
    {"FireflyKindMissing", "Firefly", [](Json& t) { t.erase(t.begin() + 2); },
     "Firefly EventIsland (Uid): no row: no wave of this kind flies"},
    {"FireflyRewardGroupThreeWithOneRow", "FireflyAdRewards", [](Json& t) { t.erase(t.begin() + 7, t.end()); },
     "FireflyAdRewards: group 3 has 1 row, at least 2 needed"},
    {"FireflyRewardTemplateFillsNoPiece", "FireflyAdRewards", [](Json& t) { t[5]["Reward"]["Currency"] = "CH9_{0}"; },
     "FireflyAdRewards 6 (Reward): object id \"CH9_B\" is not in the catalogue"},
    // Texts and pictures
    {"TextMissingALanguage", "Localization", [](Json& t) { t[0]["French"] = ""; },
     "Localization common.button.free (French): no French text"},
    {"TipUntranslated", "Tips", [](Json& t) { t[0]["LocalizationID"] = "tips.not.there"; },
     "Tips 1 (LocalizationID): text key \"tips.not.there\" is not in Localization"},
    {"SpriteNothingDraws", "Icon", [](Json& t) { t[0]["SpriteName"] = "NoSuchSprite"; },
     "Icon: sprite \"NoSuchSprite\" is drawn by no picture rule", true},
};

// The fixture supplies Check and Edit, and the parameter interface supplies GetParam. TEST_P needs
// a class with both, while the plain TEST_F tests below use the fixture alone.
class BrokenContent : public ContentCheckFixture, public ::testing::WithParamInterface<BrokenCase> {};

TEST_P(BrokenContent, TheOneBrokenReferenceIsReportedByTableRowAndField) {
  const BrokenCase& c = GetParam();
  // The baseline must be taken before the edit. Problems already present in the shipped tables
  // appear in both runs and cancel out, so a case judges only what its own edit did. The price is
  // two complete runs, each with its own App, for every case.
  const std::vector<std::string> before = Check(c.art);
  Edit(c.table, c.edit);
  // The art flag must match the first run. Otherwise sprite problems would turn up as added or
  // gone without the edit having caused them.
  const std::vector<std::string> after = Check(c.art);
  std::vector<std::string> added, gone;
  // Lines are compared by their text, not by position, so a new problem in the middle doesn't make
  // the later ones look new. A new line that is reported twice is also added twice, and the
  // comparison below then fails.
  for (const std::string& line : after)
    if (std::find(before.begin(), before.end(), line) == before.end()) added.push_back(line);
  // Catches an edit that hides problems, for instance by ending the check early. It can only find
  // something when the baseline had lines to lose; with a baseline of none, the list stays empty.
  for (const std::string& line : before)
    if (std::find(after.begin(), after.end(), line) == after.end()) gone.push_back(line);
  // Comparing complete lists tests three things at once: that the problem is found, that it is
  // reported once, and that the edit sets off no other message.
  EXPECT_EQ(added, std::vector<std::string>{c.expected});
  EXPECT_TRUE(gone.empty()) << ::testing::PrintToString(gone);
}

// The case name becomes the last part of the test name, as in
// "Cases/BrokenContent.TheOneBrokenReferenceIsReportedByTableRowAndField/ChestLootNamesNoPiece",
// so a single case can be picked with a filter. GoogleTest generates the instances during its
// initialisation in main, when the case array, which is built at program start, is already filled.
INSTANTIATE_TEST_SUITE_P(Cases, BrokenContent, ::testing::ValuesIn(kBrokenCases),
                         [](const ::testing::TestParamInfo<BrokenCase>& info) { return std::string(info.param.name); });

// Complements the cases above: they cancel out problems that stand before the edit, so they would
// pass over a faulty shipped table. This test demands an empty result, sprites included, and is
// the one that fails when a content change breaks a reference.
TEST_F(ContentCheckFixture, TheShippedTablesHoldTogether) {
  // Compared with an empty list instead of calling empty(), so that a failure prints the problems
  // themselves.
  EXPECT_EQ(Check(true), std::vector<std::string>{});
}

TEST_F(ContentCheckFixture, ATableThatDoesNotReadIsOneProblemAndTheOthersAreStillChecked) {
  // Written directly, because Edit can only store complete JSON. The text stops after a key, so
  // the parser meets the end of the file where a value belongs. The temporary stream closes with
  // the statement, before the check reads the file.
  std::ofstream(content.path() / "tables" / "Mine.json") << "[{\"Uid\": ";
  // The second way for a table to fail: the folder reader throws when there is no file. Both
  // failures must come back as problem lines and not as an exception that leaves Check.
  fs::remove(content.path() / "tables" / "Tips.json");
  const std::vector<std::string> lines = Check();
  // Only the start of a line is compared, because the reason behind it depends on the parser's
  // wording or on the temporary path. rfind with position 0 can match only at the very beginning,
  // so a table name further along in a line doesn't count.
  auto has = [&](const std::string& start) {
    return std::any_of(lines.begin(), lines.end(), [&](const std::string& l) { return l.rfind(start, 0) == 0; });
  };
  EXPECT_TRUE(has("Mine: does not load: ")) << ::testing::PrintToString(lines);
  EXPECT_TRUE(has("Tips: does not load: ")) << ::testing::PrintToString(lines);
  // Chests stands in for the tables left untouched. Other lines are allowed and aren't compared,
  // since tables that refer to the two broken ones may have problems of their own to report.
  EXPECT_FALSE(has("Chests: does not load")) << "the other tables still load";
}

}  // namespace
