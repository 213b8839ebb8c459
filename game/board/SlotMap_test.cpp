/*
 * Pins down the walk order of the slot map by adding and removing keys and comparing the keys a
 * walk meets. It covers slot reuse, replaced values, clearing, copying and a round trip through
 * JSON.
 */
#include "game/board/SlotMap.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/json/JsonRecord.h"

namespace {

using Map = board::SlotMap<int, std::string>;

std::vector<int> Keys(const Map& m) {
  std::vector<int> out;
  for (const auto& [k, v] : m) out.push_back(k);
  return out;
}

// Each step: +k adds k, -k removes k; the walk order after all steps.
struct OrderCase {
  const char* name;
  std::vector<int> steps;
  std::vector<int> walk;
};

TEST(SlotMapTest, ANewEntryTakesTheSlotOfTheMostRecentRemoval) {
  // In the third case 5 frees slot 0 and 9 then frees slot 2. Key 2 takes slot 2, the newest, and
  // key 3 takes slot 0, giving 3, 1, 2.
  const std::vector<OrderCase> cases = {
      {"appends in insertion order", {+5, +1, +9}, {5, 1, 9}},
      {"refills the freed slot", {+5, +1, +9, -1, +7}, {5, 7, 9}},
      {"newest freed slot first", {+5, +1, +9, -5, -9, +2, +3}, {3, 1, 2}},
      {"then grows at the end", {+5, +1, -5, +2, +3}, {2, 1, 3}},
      {"a re-added key takes the freed slot, not its old one", {+1, +2, +3, -1, -3, +1}, {2, 1}},
  };
  for (const OrderCase& c : cases) {
    Map m;
    // Set and Remove return different types, so both branches are cast to void.
    for (int s : c.steps) s > 0 ? (void)m.Set(s, "v" + std::to_string(s)) : (void)m.Remove(-s);
    EXPECT_EQ(Keys(m), c.walk) << c.name;
    EXPECT_EQ(m.size(), c.walk.size()) << c.name;
  }
}

TEST(SlotMapTest, SettingAPresentKeyKeepsItsSlotAndRemovingAnAbsentOneFreesNothing) {
  Map m;
  m.Set(1, "a");
  m.Set(2, "b");
  m.Set(1, "c");
  // A failed removal must not free a slot, or key 3 would not go to the end.
  EXPECT_FALSE(m.Remove(8));
  m.Set(3, "d");
  EXPECT_EQ(Keys(m), (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(*m.Find(1), "c");
  EXPECT_EQ(m.Find(8), nullptr);
  m.Clear();
  m.Set(4, "e");
  EXPECT_EQ(Keys(m), std::vector<int>{4}) << "a cleared map forgets its freed slots";
}

TEST(SlotMapTest, ACopyWalksInTheSameOrderAndJsonKeepsIt) {
  Map m;
  for (int k : {4, 8, 15, 16}) m.Set(k, std::to_string(k));
  m.Remove(8);
  m.Remove(4);
  m.Set(23, "23");  // takes 4's slot
  // Copying sets the entries anew in walk order, so the copy has no gap where 8 was.
  const Map copy = m;
  EXPECT_EQ(Keys(copy), (std::vector<int>{23, 15, 16}));
  const std::string text = engine::json::ToText(m);
  EXPECT_EQ(text, R"({"23":"23","15":"15","16":"16"})");
  Map read;
  engine::json::FromText(text, read);
  EXPECT_EQ(Keys(read), (std::vector<int>{23, 15, 16}));
}

}  // namespace
