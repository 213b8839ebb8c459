/*
 * Exercises the table on small hand-made rows: order, repeated ids, comma-separated names, name
 * clashes and the top level per family. Found entries are compared by address with table.rows(),
 * so a match means that very row and not an equal copy.
 */
#include "game/catalogue/PieceTypeTable.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

// Derives the id from the other numbers, so Entry(100, 1, 1, "a") gets 1000101, and uses the level
// as realLevel too.
PieceType Entry(int32_t categoryId, int32_t typeId, int32_t level, std::string obid) {
  return {categoryId * 10000 + typeId * 100 + level, categoryId, typeId, level, level, std::move(obid)};
}

TEST(PieceTypeTable, KeepsInsertionOrder) {
  PieceTypeTable table({Entry(900, 1, 2, "b"), Entry(100, 1, 1, "a"), Entry(500, 3, 1, "c")});
  ASSERT_EQ(table.size(), 3u);
  EXPECT_EQ(table.rows()[0].obid, "b");
  EXPECT_EQ(table.rows()[1].obid, "a");
  EXPECT_EQ(table.rows()[2].obid, "c");
  EXPECT_EQ(table.FindById(1000101), &table.rows()[1]);
  EXPECT_EQ(table.FindById(1000102), nullptr);
}

TEST(PieceTypeTable, RefusesARepeatedId) {
  EXPECT_THROW(PieceTypeTable({Entry(100, 1, 1, "a"), Entry(100, 1, 1, "b")}), std::invalid_argument);
}

TEST(PieceTypeTable, FindsEachCommaSeparatedName) {
  PieceTypeTable table({Entry(1900, 1, 1, "X1Fake,X"), Entry(1900, 1, 2, "X1"), Entry(1900, 2, 1, "a,b,c")});
  const PieceType* first = &table.rows()[0];
  EXPECT_EQ(table.FindByObid("X1Fake,X"), first);
  EXPECT_EQ(table.FindByObid("X1Fake"), first);
  EXPECT_EQ(table.FindByObid("X"), first);
  // Also the start of "X1Fake" in the first row, but names match whole, so the second row owns it.
  EXPECT_EQ(table.FindByObid("X1"), &table.rows()[1]);
  EXPECT_EQ(table.FindByObid("b"), &table.rows()[2]);
  EXPECT_EQ(table.FindByObid("c"), &table.rows()[2]);
  EXPECT_EQ(table.FindByObid("a,b"), nullptr);
  EXPECT_EQ(table.FindByObid("x"), nullptr);
  EXPECT_EQ(table.FindByObid(""), nullptr);
}

TEST(PieceTypeTable, ANameTakenTwiceStaysWithTheEarlierEntry) {
  PieceTypeTable table({Entry(100, 1, 1, "a,b"), Entry(100, 1, 2, "b"), Entry(100, 1, 3, "a")});
  EXPECT_EQ(table.FindByObid("b"), &table.rows()[0]);
  EXPECT_EQ(table.FindByObid("a"), &table.rows()[0]);
}

TEST(PieceTypeTable, MaxLevelPerFamily) {
  PieceTypeTable table(
      {Entry(100, 1, 91, "AM"), Entry(100, 1, 1, "A1"), Entry(100, 2, 0, "B0"), Entry(101, 1, 5, "other")});
  EXPECT_EQ(table.MaxLevel(100, 1), 91);
  EXPECT_EQ(table.MaxLevel(100, 2), 0);
  EXPECT_EQ(table.MaxLevel(101, 1), 5);
  EXPECT_EQ(table.MaxLevel(100, 3), 0);
  // Swapped arguments make another key, because category and type fill separate halves of it.
  EXPECT_EQ(table.MaxLevel(1, 100), 0);
}

}  // namespace
