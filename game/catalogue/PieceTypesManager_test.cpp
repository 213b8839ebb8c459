/*
 * Runs the manager on the full built catalogue and checks its shape, its lookups with their
 * limits, and its state before Init and after a rebuild. The fixture's tests walk the rows in
 * insertion order and compare addresses, which shows that a lookup returns the table's own entry.
 * The last test compares the whole content with a checked-in CSV, so an intended change to the
 * catalogue needs that file updated as well as the counts written out here.
 */
#include "game/catalogue/PieceTypesManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/App.h"
#include "engine/core/GameObject.h"

namespace {

// gtest makes a new fixture object for each test, so each starts from a freshly built table and a
// rebuild in one cannot reach another. The manager is constructed directly, not through
// Instance(), so these tests need no App.
class PieceTypesManagerTest : public ::testing::Test {
 protected:
  void SetUp() override { manager.Init(); }

  // Dereferences the table pointer, which is null until Init; SetUp has run by the time a test
  // body gets here.
  const std::vector<PieceType>& Rows() const { return manager.pieceTypes()->rows(); }

  // The reference outlives the local entry because the manager's table still holds the row. After
  // another Init it would dangle unless something else kept the old table alive. An unknown name
  // throws, which fails the test instead of dereferencing null.
  const PieceType& ByObid(const std::string& obid) const {
    PieceTypePtr entry = manager.GetPieceTypeByObid(obid);
    if (!entry) throw std::runtime_error("no catalogue entry " + obid);
    return *entry;
  }

  PieceTypesManager manager;
};

// Gives "MN_A1Fake" and "MN_A" for "MN_A1Fake,MN_A", and the text itself when it has no comma.
// getline adds no empty part after a trailing comma.
std::vector<std::string> Split(const std::string& text) {
  std::vector<std::string> parts;
  std::stringstream in(text);
  for (std::string part; std::getline(in, part, ',');) parts.push_back(part);
  return parts;
}

// One line per entry, in insertion order; an obid holding a comma is quoted.
std::string CatalogueCsv(const std::vector<PieceType>& rows) {
  std::string csv = "id,categoryId,typeId,level,realLevel,obid\n";
  for (const PieceType& r : rows) {
    bool quote = r.obid.find(',') != std::string::npos;
    csv += std::to_string(r.id) + ',' + std::to_string(r.categoryId) + ',' + std::to_string(r.typeId) + ',' +
           std::to_string(r.level) + ',' + std::to_string(r.realLevel) + ',' + (quote ? "\"" : "") + r.obid +
           (quote ? "\"" : "") + '\n';
  }
  return csv;
}

TEST_F(PieceTypesManagerTest, Holds2234EntriesWithUniqueIdsAndNames) {
  ASSERT_EQ(Rows().size(), 2234u);
  std::set<int32_t> ids;
  std::set<std::string> obids;
  std::map<std::string, int32_t> owners;  // every whole obid and every comma-separated name -> entry id
  for (const PieceType& r : Rows()) {
    ids.insert(r.id);
    obids.insert(r.obid);
    // A set, because a name without a comma is also its own single part and would otherwise be
    // reported below as a clash with itself.
    std::set<std::string> names{r.obid};
    for (const std::string& part : Split(r.obid)) names.insert(part);
    for (const std::string& name : names) {
      // The table gives a name held twice to the earlier row without a word, so this is where such
      // a clash in the catalogue shows up. emplace keeps the first owner, which lets the message
      // name both ids.
      auto [it, added] = owners.emplace(name, r.id);
      EXPECT_TRUE(added) << name << " names both " << it->second << " and " << r.id;
    }
  }
  EXPECT_EQ(ids.size(), 2234u);
  EXPECT_EQ(obids.size(), 2234u);
  // Each two-name row adds its two parts to its whole obid: 2234 + 26 = 2260 names.
  EXPECT_EQ(owners.size(), 2234u + 2 * 13);
  EXPECT_EQ(owners.count(""), 0u);
}

TEST_F(PieceTypesManagerTest, IdsFollowCategoryTypeAndLevel) {
  int32_t lowest = INT_MAX, highest = INT_MIN;
  for (const PieceType& r : Rows()) {
    // For "L10" this is 100 * 10000 + 12 * 100 + 18 = 1001218. GetPieceTypeByLevel computes ids by
    // the same rule, so a row that broke it could not be reached by level.
    EXPECT_EQ(r.id, r.categoryId * 10000 + r.typeId * 100 + r.level) << r.obid;
    EXPECT_GE(r.typeId, 0) << r.obid;
    EXPECT_LE(r.typeId, 99) << r.obid;
    // Text and number agree only while type and level each fit in two digits, which the bounds on
    // typeId and the highest level of 91 keep true.
    EXPECT_EQ(PieceTypesManager::PieceTypeToID(r), std::to_string(r.id)) << r.obid;
    lowest = std::min(lowest, r.level);
    highest = std::max(highest, r.level);
  }
  EXPECT_EQ(lowest, 0);
  EXPECT_EQ(highest, 91);
}

// The counts add up to 2234. They are totals over the whole list, so a category inserted in
// several places is summed: 100 has 288 rows from blocks of 28, 28 and 232.
TEST_F(PieceTypesManagerTest, FortyFiveCategoriesWithTheirRowCounts) {
  const std::map<int32_t, size_t> expected = {
      {100, 288}, {101, 168}, {102, 86},  {300, 168},  {500, 39},  {510, 3},   {520, 10},  {530, 1},    {540, 78},
      {549, 6},   {550, 8},   {551, 3},   {570, 7},    {700, 6},   {710, 6},   {720, 8},   {730, 3},    {740, 1},
      {750, 2},   {900, 9},   {1100, 52}, {1101, 1},   {1300, 55}, {1301, 10}, {1500, 12}, {1700, 137}, {1701, 184},
      {1800, 78}, {1900, 91}, {2100, 85}, {2200, 282}, {2300, 16}, {2301, 16}, {2302, 16}, {2303, 16},  {2500, 185},
      {2700, 13}, {2900, 31}, {3000, 4},  {3001, 2},   {9800, 2},  {9900, 2},  {9901, 6},  {9990, 36}, {560, 2}};
  // A map drops a repeated key silently, so this catches a category listed twice above.
  ASSERT_EQ(expected.size(), 45u);
  std::map<int32_t, size_t> counts;
  for (const PieceType& r : Rows()) ++counts[r.categoryId];
  EXPECT_EQ(counts, expected);
}

// The order matters to callers, since rows() exposes it and the earlier row wins a shared name.
// Category 540 comes in three blocks of 54, 12 and 12, which make up its 78 rows.
TEST_F(PieceTypesManagerTest, InsertsInFiftyFiveBlocks) {
  // Category and row count of each block, in insertion order; no two neighbouring blocks share a category.
  const std::vector<std::pair<int32_t, size_t>> expected = {
      {2500, 185}, {3000, 4},  {3001, 2},   {2200, 2},  {550, 4},   {2900, 31}, {101, 136},  {540, 54},  {549, 6},
      {550, 1},    {551, 3},   {1701, 144}, {100, 28},  {2700, 13}, {100, 28},  {2200, 248}, {2300, 16}, {2301, 16},
      {2302, 16},  {2303, 16}, {100, 232},  {102, 86},  {300, 168}, {500, 39},  {510, 3},    {520, 10},  {530, 1},
      {540, 12},   {550, 3},   {570, 7},    {700, 6},   {710, 6},   {720, 8},   {730, 3},    {740, 1},   {750, 2},
      {900, 9},    {1100, 52}, {1101, 1},   {1300, 55}, {1301, 10}, {1500, 12}, {1700, 137}, {1800, 78}, {1900, 91},
      {2100, 85},  {9800, 2},  {9900, 2},   {9901, 6},  {9990, 36}, {101, 32},  {2200, 32},  {540, 12},  {1701, 40}, {560, 2}};
  ASSERT_EQ(expected.size(), 55u);
  std::vector<std::pair<int32_t, size_t>> blocks;
  for (const PieceType& r : Rows()) {
    // A change of category opens a block with count 0, and the increment that follows counts the
    // opening row too. The empty check must come first, as back() on an empty vector is undefined.
    if (blocks.empty() || blocks.back().first != r.categoryId) blocks.emplace_back(r.categoryId, 0);
    ++blocks.back().second;
  }
  EXPECT_EQ(blocks, expected);
}

// Keeps the last level per category and type, so the rows of a family need not be neighbours.
// Strictly greater also rules out a level repeated within a family.
TEST_F(PieceTypesManagerTest, WithinAFamilyLevelsRise) {
  std::map<std::pair<int32_t, int32_t>, int32_t> last;
  for (const PieceType& r : Rows()) {
    auto [it, added] = last.try_emplace({r.categoryId, r.typeId}, r.level);
    if (!added) {
      EXPECT_GT(r.level, it->second) << r.obid;
      it->second = r.level;
    }
  }
}

TEST_F(PieceTypesManagerTest, FirstAndLastEntries) {
  EXPECT_EQ(Rows().front().obid, "CR_A1");
  EXPECT_EQ(Rows().front().id, 25000101);
  EXPECT_EQ(Rows().back().obid, "Event_CH10_Token");
  EXPECT_EQ(Rows().back().id, 5600002);
  // Both tokens are type 0 of category 560, so their ids are 5600000 plus levels 1 and 2.
  EXPECT_EQ(manager.GetPieceTypeByObid("Event_CH5_Token")->id, 5600001);
}

TEST_F(PieceTypesManagerTest, LevelZeroOnTwentyEntries) {
  std::set<std::string> found;
  for (const PieceType& r : Rows()) {
    if (r.level == 0) found.insert(r.obid);
  }
  std::set<std::string> expected{"E_CH_Super", "BOX_Feed"};
  // The letters A to R give 18 names, which with the two above make twenty.
  for (char c = 'A'; c <= 'R'; ++c) expected.insert(std::string("NPC_") + c);
  EXPECT_EQ(found, expected);
}

TEST_F(PieceTypesManagerTest, RealLevelDiffersOnTheCompletedSteps) {
  // 303 rows: the completed steps from 3 up of every step ladder, and MN_{X}1 to MN_{X}3 of every mine. Each
  // shows the last digit of its step number.
  std::map<int32_t, int> byCategory;
  int differing = 0;
  for (const PieceType& r : Rows()) {
    if (r.realLevel == r.level) continue;
    ++differing;
    ++byCategory[r.categoryId];
    // Must stop the test here, because back() on an empty string is undefined.
    ASSERT_FALSE(r.obid.empty());
    char last = r.obid.back();
    ASSERT_TRUE(last >= '0' && last <= '9') << r.obid;
    // Only the last digit counts, so "L10" at level 18 has realLevel 0 and "L14" at level 26 has
    // 4.
    EXPECT_EQ(r.realLevel, last - '0') << r.obid;
    EXPECT_EQ(r.obid.find("Fake"), std::string::npos) << r.obid;
  }
  EXPECT_EQ(differing, 303);
  // The five counts add up to 303; the 39 of category 1900 are 13 mines with three steps each.
  EXPECT_EQ(byCategory, (std::map<int32_t, int>{{100, 118}, {101, 72}, {102, 39}, {1900, 39}, {2100, 35}}));
  for (const PieceType& r : Rows()) {
    // Finds the same rows from the level alone. Step n from 3 up is completed at level 2n - 2, so
    // "L3" is level 4 and "E1_A9" is level 16. Level 2 is left out because "A2" has equal levels,
    // and the bound of 90 leaves out "LMFake".
    bool completedStep = (r.categoryId == 100 || r.categoryId == 101 || r.categoryId == 102 || r.categoryId == 2100) &&
                         r.level >= 4 && r.level % 2 == 0 && r.level < 90;
    bool mineStep = r.categoryId == 1900 && (r.level == 2 || r.level == 4 || r.level == 6);
    // Works both ways: the marked rows must differ, and the others must have realLevel equal to
    // level.
    EXPECT_EQ(r.realLevel != r.level, completedStep || mineStep) << r.obid;
  }
}

TEST_F(PieceTypesManagerTest, ThirteenEntriesHoldTwoNames) {
  std::vector<std::string> withComma;
  for (const PieceType& r : Rows()) {
    if (r.obid.find(',') == std::string::npos) continue;
    withComma.push_back(r.obid);
    EXPECT_EQ(r.categoryId, 1900);
    EXPECT_EQ(r.level, 1);
    std::vector<std::string> parts = Split(r.obid);
    ASSERT_EQ(parts.size(), 2u);
    for (const std::string& part : parts) EXPECT_EQ(manager.GetPieceTypeByObid(part).get(), &r) << part;
  }
  // Without this count the loop would also pass on a catalogue that holds no comma at all.
  ASSERT_EQ(withComma.size(), 13u);
  EXPECT_EQ(withComma.front(), "MN_A1Fake,MN_A");
  EXPECT_EQ(withComma.back(), "MN_M1Fake,MN_M");
}

// Comparing addresses shows that no row is hidden behind another in either index. A repeated obid
// would fail here for the later row, since the name stays with the earlier one.
TEST_F(PieceTypesManagerTest, EveryEntryIsFoundByIdAndByObid) {
  for (const PieceType& r : Rows()) {
    EXPECT_EQ(manager.GetPieceTypeById(r.id).get(), &r) << r.obid;
    EXPECT_EQ(manager.GetPieceTypeByObid(r.obid).get(), &r) << r.obid;
  }
}

TEST_F(PieceTypesManagerTest, LookupById) {
  PieceTypePtr entry = manager.GetPieceTypeById(25000101);
  ASSERT_TRUE(entry);
  EXPECT_EQ(entry->obid, "CR_A1");
  EXPECT_EQ(manager.GetPieceTypeById(0), nullptr);
  EXPECT_EQ(manager.GetPieceTypeById(-1), nullptr);
  EXPECT_EQ(manager.GetPieceTypeById(25000106), nullptr);  // CR_A stops at 5
}

TEST_F(PieceTypesManagerTest, LookupByObidAcceptsEachNameOfAMine) {
  PieceTypePtr whole = manager.GetPieceTypeByObid("MN_A1Fake,MN_A");
  ASSERT_TRUE(whole);
  EXPECT_EQ(whole->id, 19000101);
  EXPECT_EQ(whole->level, 1);
  // Comparing two shared pointers compares the addresses they hold, so this asks for the same row,
  // not for an equal one.
  EXPECT_EQ(manager.GetPieceTypeByObid("MN_A"), whole);
  EXPECT_EQ(manager.GetPieceTypeByObid("MN_A1Fake"), whole);
  // A row of its own at level 2, although its name is the beginning of "MN_A1Fake" at level 1.
  PieceTypePtr next = manager.GetPieceTypeByObid("MN_A1");
  ASSERT_TRUE(next);
  EXPECT_EQ(next->id, 19000102);
  EXPECT_EQ(next->level, 2);
}

TEST_F(PieceTypesManagerTest, LookupByObidIsExact) {
  EXPECT_EQ(manager.GetPieceTypeByObid("mn_a"), nullptr);
  EXPECT_EQ(manager.GetPieceTypeByObid("MN_"), nullptr);
  EXPECT_EQ(manager.GetPieceTypeByObid(""), nullptr);
  EXPECT_EQ(manager.GetPieceTypeByObid(" MN_A"), nullptr);
  EXPECT_EQ(manager.GetPieceTypeByObid("MN_A,"), nullptr);
  // The stored obids are split but the query is not, so two valid names in the other order match
  // no key.
  EXPECT_EQ(manager.GetPieceTypeByObid("MN_A,MN_A1Fake"), nullptr);
  EXPECT_EQ(manager.GetPieceTypeByObid("1Fake"), nullptr);
}

TEST_F(PieceTypesManagerTest, LookupByLevelMovesWithinTheFamily) {
  // The level asked for is the one in the id, 1010000 + 4, and not realLevel, which is 3 for the
  // row found.
  PieceTypePtr done = manager.GetPieceTypeByLevel(ByObid("E1_A3Fake"), 4);
  ASSERT_TRUE(done);
  EXPECT_EQ(done->obid, "E1_A3");
  EXPECT_EQ(done->realLevel, 3);
  for (int k = 1; k <= 5; ++k) {
    EXPECT_EQ(manager.GetPieceTypeByLevel(ByObid("CR_A" + std::to_string(k)), 6), nullptr);
    EXPECT_EQ(manager.GetPieceTypeByLevel(ByObid("CR_A" + std::to_string(k)), k)->obid, "CR_A" + std::to_string(k));
  }
  for (const PieceType& r : Rows()) {
    // Type 12 is the family of "LM", id 1001291. The lookup must reach it from each row of the
    // family, "LM" itself included.
    if (r.categoryId != 100 || r.typeId != 12) continue;
    PieceTypePtr castle = manager.GetPieceTypeByLevel(r, 91);
    ASSERT_TRUE(castle);
    EXPECT_EQ(castle->obid, "LM");
  }
  // Level 0 is a valid starting point: 5500000 leads to 5500001. The names have little in common,
  // as the numbers and not the obid tie a family together.
  PieceTypePtr chest = manager.GetPieceTypeByLevel(ByObid("E_CH_Super"), 1);
  ASSERT_TRUE(chest);
  EXPECT_EQ(chest->obid, "CH1_TR");
}

TEST_F(PieceTypesManagerTest, LookupByLevelReadsOnlyCategoryAndType) {
  PieceType made;
  made.categoryId = 100;
  made.typeId = 12;
  made.level = 55;
  made.realLevel = 7;
  made.obid = "not a piece";
  // A hand-made piece serves as a key: 100 * 10000 + 12 * 100 + 91 = 1001291.
  PieceTypePtr castle = manager.GetPieceTypeByLevel(made, 91);
  ASSERT_TRUE(castle);
  EXPECT_EQ(castle->obid, "LM");
  EXPECT_EQ(made.level, 55);
  EXPECT_EQ(made.obid, "not a piece");
}

TEST_F(PieceTypesManagerTest, LookupByLevelAgreesWithLookupById) {
  for (const PieceType& r : Rows()) {
    for (int32_t level = 0; level <= 99; ++level) {
      // r.id - r.level is the family's id at level 0, so 1001218 - 18 + 91 takes "L10" to "LM".
      // Where a level has no row, both sides must be null.
      EXPECT_EQ(manager.GetPieceTypeByLevel(r, level), manager.GetPieceTypeById(r.id - r.level + level));
    }
  }
}

TEST_F(PieceTypesManagerTest, LookupByLevelOutsideTwoDigitsFindsNothing) {
  const PieceType& building = ByObid("A1");
  // The range check comes before the arithmetic, so even INT_MIN and INT_MAX are turned away
  // without being added to an id.
  for (int32_t level : {-1, -10, 100, 101, 1000, INT_MAX, INT_MIN}) {
    EXPECT_EQ(manager.GetPieceTypeByLevel(building, level), nullptr) << level;
  }
  // As text, "NPC_J" (category 300, type 10) at level 101 would read "30010101", the id of "HLD2_MN".
  const PieceType& character = ByObid("NPC_J");
  // The row must exist for the next check to mean anything. Computed instead of written as text,
  // level 101 would give 3001101, which is type 11 at level 1 and again another family.
  ASSERT_TRUE(manager.GetPieceTypeById(30010101));
  EXPECT_EQ(manager.GetPieceTypeByLevel(character, 101), nullptr);
  for (const PieceType& r : Rows()) {
    // From 100 up a level would carry into the type: "A1" at 101 would compute to 1000201, type 2
    // at level 1.
    for (int32_t level : {100, 101, 105, 199, 201}) {
      EXPECT_EQ(manager.GetPieceTypeByLevel(r, level), nullptr) << r.obid << " " << level;
    }
  }
  // A type of 100 would carry into the category: 100 * 10000 + 100 * 100 + 1 is the id of "E1_A1".
  ASSERT_EQ(ByObid("E1_A1").id, 1010001);
  // A copy, so its fields can be changed while the catalogue's row stays as it is.
  PieceType outside = building;
  for (int32_t typeId : {-1, 100, 112, INT_MAX, INT_MIN}) {
    outside.typeId = typeId;
    EXPECT_EQ(manager.GetPieceTypeByLevel(outside, 1), nullptr) << typeId;
  }
  // Restores the type, which the loop left at INT_MIN; otherwise the type check would refuse each
  // case below before the category mattered.
  outside = building;
  // At type 1, level 1, category 214748 gives 2147480101, which fits in 32 bits but has no row.
  // 214749 gives 2147490101, above the 32-bit limit, and is refused before the narrowing cast. The
  // product is taken in 64 bits, so INT_MAX does not overflow either.
  for (int32_t categoryId : {-100, INT_MIN, INT_MAX, 214748, 214749}) {
    outside.categoryId = categoryId;
    EXPECT_EQ(manager.GetPieceTypeByLevel(outside, 1), nullptr) << categoryId;
  }
}

TEST_F(PieceTypesManagerTest, MaxLevelOfFamilies) {
  EXPECT_EQ(manager.GetPieceTypeMaxLevel(ByObid("E1_A1")), 16);
  EXPECT_EQ(ByObid("E1_A9").level, 16);
  EXPECT_EQ(manager.GetPieceTypeMaxLevel(ByObid("E_CH_Super")), 3);
  // The answer belongs to the family, so the row at level 0 and its neighbour at level 1 both get
  // 1.
  EXPECT_EQ(manager.GetPieceTypeMaxLevel(ByObid("NPC_A")), 1);
  EXPECT_EQ(manager.GetPieceTypeMaxLevel(ByObid("NPC_A1")), 1);
  for (const PieceType& r : Rows()) {
    if (r.categoryId == 100) {
      EXPECT_EQ(manager.GetPieceTypeMaxLevel(r), 91) << r.obid;
    }
    if (r.categoryId == 1900) {
      EXPECT_EQ(manager.GetPieceTypeMaxLevel(r), 7) << r.obid;
    }
    // Searching backwards from position 0 can match only at the start, which makes this a prefix
    // test.
    if (r.obid.rfind("EXT_", 0) == 0) {
      EXPECT_EQ(manager.GetPieceTypeMaxLevel(r), 17) << r.obid;
    }
  }
  // Category 100 exists but has no type 14. The result must be 0 and not the level 3 carried by
  // the argument.
  PieceType absent;
  absent.categoryId = 100;
  absent.typeId = 14;
  absent.level = 3;
  EXPECT_EQ(manager.GetPieceTypeMaxLevel(absent), 0);
  absent.categoryId = 12345;
  absent.typeId = 0;
  EXPECT_EQ(manager.GetPieceTypeMaxLevel(absent), 0);
}

TEST_F(PieceTypesManagerTest, MaxLevelIsTheLargestLevelOfTheFamily) {
  std::map<std::pair<int32_t, int32_t>, int32_t> largest;
  for (const PieceType& r : Rows()) {
    // try_emplace returns the stored level whether or not it was just added, so the first row
    // seeds the maximum and later ones raise it. The reference stays valid because std::map does
    // not move its elements.
    int32_t& level = largest.try_emplace({r.categoryId, r.typeId}, r.level).first->second;
    level = std::max(level, r.level);
  }
  for (const PieceType& r : Rows()) EXPECT_EQ(manager.GetPieceTypeMaxLevel(r), largest.at({r.categoryId, r.typeId}));
}

TEST_F(PieceTypesManagerTest, IdText) {
  PieceType entry;
  entry.categoryId = 300;
  entry.typeId = 5;
  entry.level = 0;
  // Both padded parts matter: without them 300, 5 and 0 would read "30050".
  EXPECT_EQ(PieceTypesManager::PieceTypeToID(entry), "3000500");
  entry.categoryId = 100;
  entry.typeId = 1;
  entry.level = 1;
  EXPECT_EQ(manager.PieceTypeToID(entry), "1000101");
  entry.categoryId = 9990;
  entry.typeId = 3;
  entry.level = 9;
  EXPECT_EQ(PieceTypesManager::PieceTypeToID(entry), "99900309");
  // Beyond two digits the text no longer follows the id rule.
  entry.level = 100;
  // Two digits are a minimum and nothing is cut off. The id rule would give 99900400 here, which
  // is why GetPieceTypeByLevel refuses such levels.
  EXPECT_EQ(PieceTypesManager::PieceTypeToID(entry), "999003100");
  entry.level = -5;
  EXPECT_EQ(PieceTypesManager::PieceTypeToID(entry), "999003-05");
}

// What one lookup by name should return. obid points at a string literal and may be any name the
// lookup accepts, a whole two-name obid included.
struct Expected {
  const char* obid;
  int32_t id;
  int32_t level;
  int32_t realLevel;
};

// The ids can be checked by hand: 17019910 is category 1701, type 99, level 10. A name need not
// show its level, as "Boost_CR" is level 4, right above "Boost_CR3".
TEST_F(PieceTypesManagerTest, NamedEntries) {
  const Expected expected[] = {
      {"L10", 1001218, 18, 0},
      {"L14", 1001226, 26, 4},
      {"LM", 1001291, 91, 91},
      {"L3Fake", 1001203, 3, 3},
      {"L3", 1001204, 4, 3},
      {"LMFake", 1001290, 90, 90},
      {"MN_B1", 19000202, 2, 1},
      {"MN_A1Fake,MN_A", 19000101, 1, 1},
      {"MN_A2Fake", 19000103, 3, 3},
      {"MN_A4Fake", 19000107, 7, 7},
      {"EXT_C9Fade", 21000317, 17, 17},
      {"EXT_A9", 21000116, 16, 9},
      {"E_SP_TA1", 22009601, 1, 1},
      {"E_SP_AL8", 22003808, 8, 8},
      {"OB_C_PR_A", 15001201, 1, 1},
      {"Boost_CR", 9000104, 4, 4},
      {"Boost_WR", 9000205, 5, 5},
      {"Boost_CR3", 9000103, 3, 3},
      {"Boost_WR4", 9000204, 4, 4},
      {"H3_CH1_A", 5409001, 1, 1},
      {"H4_CH1_A", 5401301, 1, 1},
      {"E99_OB10_B", 17019910, 10, 10},
      {"SN_A1", 1020001, 1, 1},
      {"Dynamic_A1", 99900001, 1, 1},
      {"CR_A1", 25000101, 1, 1},
      {"H4_OB10_B", 17012110, 10, 10},
      {"E1_A3", 1010004, 4, 3},
      {"E1_A9", 1010016, 16, 9},
      {"E_CH_Super", 5500000, 0, 0},
      {"CH1_TR", 5500001, 1, 1},
      {"CH3_TR", 5500003, 3, 3},
      {"CH1_HD", 5500101, 1, 1},
      {"CH2_HDC", 5500202, 2, 2},
      {"AM", 1000191, 91, 91},
      {"A7", 1000112, 12, 7},
      {"Mana1", 7000101, 1, 1},
      {"Mana6", 7000106, 6, 6},
      {"Soft8", 7200108, 8, 8},
      {"NPC_A", 3000100, 0, 0},
      {"NPC_R8", 3001808, 8, 8},
      {"BOX_Feed", 5700000, 0, 0},
      {"BOX_B3", 5700103, 3, 3},
      {"RC_AZ", 11005201, 1, 1},
      {"HB_AE", 29003101, 1, 1},
      {"CR_AE5", 25003105, 5, 5},
      {"E_SP_AL1", 22003801, 1, 1},
      {"HDR_2", 22000002, 2, 2},
      {"SN_D12", 1020322, 22, 2},
      {"SN_CH_D_Rich", 5200402, 2, 2},
      {"Z_SK_PR_Free", 5200002, 2, 2},
      {"HL6_M", 18001306, 6, 6},
      {"OB12_M", 17001312, 12, 12},
      {"OB2_TT", 17000002, 2, 2},
      {"E99_B9", 1019916, 16, 9},
      {"H4_A9", 1011016, 16, 9},
      {"E99_CH3_B", 5499103, 3, 3},
      {"SN_CH3_D", 5403203, 3, 3},
      {"E_CH3_Special", 5510003, 3, 3},
      {"LM_13", 27000013, 13, 13},
      {"ES_WI_B8", 23030208, 8, 8},
      {"TEMP_6", 99010006, 6, 6},
      {"Dynamic_D9", 99900309, 9, 9},
      {"Fog", 98000001, 1, 1},
      {"Mist", 98000002, 2, 2},
      {"LockedEmpty", 99000101, 1, 1},
      {"BlockedEmpty", 99000201, 1, 1},
      {"Worker1", 7500101, 1, 1},
      {"ZooWorker1", 7500201, 1, 1},
      {"Infinity1", 7400101, 1, 1},
      {"IslandEnergy3", 7300103, 3, 3},
      {"RC_C_A", 11010101, 1, 1},
      {"C_PR_A5", 13010105, 5, 5},
      {"Z_PR_A1", 13010001, 1, 1},
      {"PR_K5", 13001105, 5, 5},
      {"EH_2", 30000201, 1, 1},
      {"ER_2", 30000202, 2, 2},
      {"HLD2_RES", 30010102, 2, 2},
      {"SK3_PR", 5100103, 3, 3},
      {"CH_NPC", 5300001, 1, 1},
      {"CH_Free", 5200001, 1, 1},
      {"CH3_M", 5001303, 3, 3},
      {"E_SP_C4", 22000304, 4, 4},
      {"E_SP_P4", 22001604, 4, 4},
      {"E_SP_Q8", 22001708, 8, 8},
      {"E_SP_TD8", 22009908, 8, 8},
      {"E1_OB5_A", 17010005, 5, 5},
      {"E6_OB9_B", 17011109, 9, 9},
      {"E99_OB1_A", 17019801, 1, 1},
      {"OB_PR_K", 15001101, 1, 1},
  };
  for (const Expected& e : expected) {
    PieceTypePtr entry = manager.GetPieceTypeByObid(e.obid);
    // Ends the test at an unknown name, since the checks after it dereference the entry; a wrong
    // number only records a failure and the loop goes on.
    ASSERT_TRUE(entry) << e.obid;
    EXPECT_EQ(entry->id, e.id) << e.obid;
    EXPECT_EQ(entry->level, e.level) << e.obid;
    EXPECT_EQ(entry->realLevel, e.realLevel) << e.obid;
  }
}

TEST_F(PieceTypesManagerTest, LadderShapes) {
  // Collects one family in insertion order, so comparing with a full ladder checks order, names
  // and gaps, and also that no further row exists.
  auto family = [&](int32_t categoryId, int32_t typeId) {
    std::vector<std::pair<int32_t, std::string>> rows;
    for (const PieceType& r : Rows()) {
      if (r.categoryId == categoryId && r.typeId == typeId) rows.emplace_back(r.level, r.obid);
    }
    return rows;
  };
  using Ladder = std::vector<std::pair<int32_t, std::string>>;
  // Steps 3 to 7 take two levels each, the "Fake" row first, and the family then jumps from 12 to
  // 90.
  EXPECT_EQ(family(100, 1), (Ladder{{1, "A1"},
                                    {2, "A2"},
                                    {3, "A3Fake"},
                                    {4, "A3"},
                                    {5, "A4Fake"},
                                    {6, "A4"},
                                    {7, "A5Fake"},
                                    {8, "A5"},
                                    {9, "A6Fake"},
                                    {10, "A6"},
                                    {11, "A7Fake"},
                                    {12, "A7"},
                                    {90, "AMFake"},
                                    {91, "AM"}}));
  // Here the pairs start with step 1, so step n is completed at level 2n. The ladder ends on the
  // "Fake" row of step 4, with no completed row after it.
  EXPECT_EQ(family(1900, 1), (Ladder{{1, "MN_A1Fake,MN_A"},
                                     {2, "MN_A1"},
                                     {3, "MN_A2Fake"},
                                     {4, "MN_A2"},
                                     {5, "MN_A3Fake"},
                                     {6, "MN_A3"},
                                     {7, "MN_A4Fake"}}));
  EXPECT_EQ(family(700, 1),
            (Ladder{{1, "Mana1"}, {2, "Mana2"}, {3, "Mana3"}, {4, "Mana4"}, {5, "Mana5"}, {6, "Mana6"}}));
  EXPECT_EQ(family(900, 2),
            (Ladder{{1, "Boost_WR1"}, {2, "Boost_WR2"}, {3, "Boost_WR3"}, {4, "Boost_WR4"}, {5, "Boost_WR"}}));
  EXPECT_EQ(family(550, 0), (Ladder{{0, "E_CH_Super"}, {1, "CH1_TR"}, {2, "CH2_TR"}, {3, "CH3_TR"}}));
  EXPECT_EQ(family(300, 2), (Ladder{{0, "NPC_B"}, {1, "NPC_B1"}, {2, "NPC_B2"}, {3, "NPC_B3"}}));
  EXPECT_EQ(family(2100, 2).back(), (std::pair<int32_t, std::string>{17, "EXT_B9Fade"}));
  // Seventeen rows ending at level 17 leave no gap, since levels rise strictly within a family and
  // none of these is 0.
  EXPECT_EQ(family(2100, 2).size(), 17u);
}

TEST_F(PieceTypesManagerTest, RebuildKeepsHandedOutEntries) {
  PieceTypePtr held = manager.GetPieceTypeByObid("LM");
  // Keeps the old table alive next to the new one, so the two cannot share an address and the
  // inequality checks below are meaningful.
  std::shared_ptr<const PieceTypeTable> before = manager.pieceTypes();
  manager.Init();
  EXPECT_NE(manager.pieceTypes(), before);
  EXPECT_EQ(held->obid, "LM");
  EXPECT_EQ(held->id, 1001291);
  PieceTypePtr again = manager.GetPieceTypeByObid("LM");
  EXPECT_NE(again, held);
  // The rows live at new addresses, so the content is compared as text.
  EXPECT_EQ(CatalogueCsv(manager.pieceTypes()->rows()), CatalogueCsv(before->rows()));
}

TEST(PieceTypesManagerBeforeInit, FindsNothing) {
  PieceTypesManager manager;
  EXPECT_EQ(manager.pieceTypes(), nullptr);
  EXPECT_EQ(manager.GetPieceTypeById(25000101), nullptr);
  EXPECT_EQ(manager.GetPieceTypeByObid("CR_A1"), nullptr);
  PieceType entry;
  entry.categoryId = 2500;
  entry.typeId = 1;
  entry.level = 1;
  // Category, type and level are within range and the id would be 25000102, so the null comes from
  // the absent table and not from the range check.
  EXPECT_EQ(manager.GetPieceTypeByLevel(entry, 2), nullptr);
  EXPECT_EQ(manager.GetPieceTypeMaxLevel(entry), 0);
}

TEST(PieceTypesManagerSingleton, InstanceHoldsTheCatalogueOfTheRun) {
  engine::App app;
  PieceTypesManager* manager = PieceTypesManager::Instance();
  ASSERT_NE(manager, nullptr);
  EXPECT_EQ(manager->gameObject()->name(), "(singleton) PieceTypesManager");
  // Instance() alone builds no catalogue; the lookup finds nothing until Init has run on this
  // object.
  EXPECT_EQ(manager->GetPieceTypeByObid("CR_A1"), nullptr);
  manager->Init();
  ASSERT_EQ(PieceTypesManager::Instance(), manager);
  PieceTypePtr first = PieceTypesManager::Instance()->GetPieceTypeByObid("CR_A1");
  ASSERT_TRUE(first);
  EXPECT_EQ(first->id, 25000101);
}

// The whole catalogue against testdata/catalogue.csv. When the catalogue changes on purpose, review the new
// file written beside the build and check it in.
TEST_F(PieceTypesManagerTest, MatchesTheCheckedInCatalogue) {
  const std::string goldenPath = std::string(PROJECT_SOURCE_DIR) + "/game/catalogue/testdata/catalogue.csv";
  std::stringstream golden;
  if (std::ifstream in{goldenPath, std::ios::binary}) golden << in.rdbuf();
  const std::string actual = CatalogueCsv(Rows());
  if (golden.str() == actual) return;

  const std::string actualPath = std::string(PROJECT_BINARY_DIR) + "/catalogue.csv";
  // The temporary stream closes at the end of the statement, so the file is complete before a
  // failure message points to it.
  std::ofstream(actualPath, std::ios::binary) << actual;
  std::stringstream a(actual), g(golden.str());
  std::string aLine, gLine;
  int line = 1;
  while (true) {
    bool aMore = static_cast<bool>(std::getline(a, aLine));
    bool gMore = static_cast<bool>(std::getline(g, gLine));
    if (!aMore && !gMore) break;
    // The first check catches one text ending before the other. Only the first difference is
    // reported, because one inserted row would make the lines after it differ too.
    if (aMore != gMore || aLine != gLine) {
      ADD_FAILURE() << "line " << line << ": checked in \"" << (gMore ? gLine : "<end>") << "\", built \""
                    << (aMore ? aLine : "<end>") << "\"; the built catalogue is in " << actualPath;
      return;
    }
    ++line;
  }
  // Reached when the lines match but the bytes do not, as when one text lacks the final newline,
  // which getline does not reveal.
  ADD_FAILURE() << "the files differ in line endings; the built catalogue is in " << actualPath;
}

}  // namespace
