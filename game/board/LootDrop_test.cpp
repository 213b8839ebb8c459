#include "game/board/LootDrop.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Ids = std::vector<std::string>;

TEST(LootDrop, TheLootTableBecomesAsManyPiecesAsThereAreFreeTilesAndTheRestComesBack) {
  struct Case {
    const char* name;
    LootTable loots;
    int free;
    Ids placed;
    LootTable rest;
  };
  const Case cases[] = {
      {"one short", {{"A", 3}, {"B", 2}}, 4, {"A", "A", "A", "B"}, {{"B", 1}}},
      {"filled by the first entry", {{"A", 3}, {"B", 2}}, 3, {"A", "A", "A"}, {{"B", 2}}},
      {"room for all", {{"A", 3}, {"B", 2}}, 5, {"A", "A", "A", "B", "B"}, {}},
      {"more room than loot", {{"A", 3}, {"B", 2}}, 9, {"A", "A", "A", "B", "B"}, {}},
      {"an empty entry is skipped", {{"A", 0}, {"B", 2}}, 4, {"B", "B"}, {}},
      {"a negative entry is skipped", {{"A", -2}, {"B", 1}}, 4, {"B"}, {}},
      {"entries after the board is full pass on as they are", {{"A", 2}, {"B", 0}, {"C", -1}}, 2, {"A", "A"},
       {{"B", 0}, {"C", -1}}},
      {"split inside the middle entry", {{"A", 1}, {"B", 4}, {"C", 2}}, 3, {"A", "B", "B"}, {{"B", 2}, {"C", 2}}},
      {"nothing to place", {}, 3, {}, {}},
  };
  for (const Case& c : cases) {
    LootTable rest;
    EXPECT_EQ(board::ExpandLoot(c.loots, c.free, rest), c.placed) << c.name;
    EXPECT_EQ(rest.size(), c.rest.size()) << c.name;
    for (const auto& [id, n] : c.rest) {
      auto it = rest.find(id);
      ASSERT_NE(it, rest.end()) << c.name << ": " << id;
      EXPECT_EQ(it->second, n) << c.name << ": " << id;
    }
    auto order = [](const LootTable& t) {
      Ids ids;
      for (const auto& [id, n] : t) ids.push_back(id);
      return ids;
    };
    EXPECT_EQ(order(rest), order(c.rest)) << c.name << ": the leftovers keep the table's order";
  }
}

TEST(LootDrop, PiecesArePlacedByTheFirstCharacterOfTheirId) {
  Ids ids{"Soft1", "PR_B1", "Hard1"};
  board::SortLootIds(ids);
  EXPECT_EQ(ids, (Ids{"Hard1", "PR_B1", "Soft1"}));
  Ids mixed{"Soft2", "B1", "Soft1", "A3", "B2"};
  board::SortLootIds(mixed);
  ASSERT_EQ(mixed.size(), 5u);
  std::string firsts;
  for (const std::string& id : mixed) firsts += id[0];
  EXPECT_EQ(firsts, "ABBSS");
}

}  // namespace
