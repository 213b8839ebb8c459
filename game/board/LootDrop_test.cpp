/*
 * Checks the loot drop in two stages: the helpers that expand, sort and classify ids, then whole
 * drops on a small board set up by BoardRun. The board tests compare the pieces made, in order and
 * by cell, with the table LooksDrop returns. Delayed drops are carried past their delay by running
 * the app. The rule behind them is that a piece ends on a tile, in the returned table or back in
 * its source.
 */
#include "game/board/LootDrop.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "game/board/testing/BoardRun.h"
#include "game/ports/testing/TipsTable.h"
#include "game/startup/GameManager.h"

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
    // New for each case, because ExpandLoot adds to the table it is given and leaves earlier
    // entries in place.
    LootTable rest;
    EXPECT_EQ(board::ExpandLoot(c.loots, c.free, rest), c.placed) << c.name;
    EXPECT_EQ(rest.size(), c.rest.size()) << c.name;
    for (const auto& [id, n] : c.rest) {
      auto it = rest.find(id);
      // Asserted, since the next check reads through the iterator and must not do so at the end.
      ASSERT_NE(it, rest.end()) << c.name << ": " << id;
      EXPECT_EQ(it->second, n) << c.name << ": " << id;
    }
    auto order = [](const LootTable& t) {
      Ids ids;
      for (const auto& [id, n] : t) ids.push_back(id);
      return ids;
    };
    // The lookups above would pass in any order, so the ids are also compared as lists.
    EXPECT_EQ(order(rest), order(c.rest)) << c.name << ": the leftovers keep the table's order";
  }
}

TEST(LootDrop, PiecesArePlacedByTheFirstCharacterOfTheirId) {
  // Three different first characters, so the whole order is fixed: H, then P, then S.
  Ids ids{"Soft1", "PR_B1", "Hard1"};
  board::SortLootIds(ids);
  EXPECT_EQ(ids, (Ids{"Hard1", "PR_B1", "Soft1"}));
  Ids mixed{"Soft2", "B1", "Soft1", "A3", "B2"};
  board::SortLootIds(mixed);
  ASSERT_EQ(mixed.size(), 5u);
  // Soft2 and Soft1 share their first character and so do B1 and B2; their order among themselves
  // is not promised, so only the first characters are compared.
  std::string firsts;
  for (const std::string& id : mixed) firsts += id[0];
  EXPECT_EQ(firsts, "ABBSS");
}

TEST(LootDrop, ACurrencyIsNamedByATableWordOrAGiftWordAndIsNoPiece) {
  using C = Define::Currency;
  const std::pair<const char*, std::optional<C>> currencies[] = {
      {"Coins", C::COIN},   {"Crystals", C::CRYSTAL}, {"Energy", C::ENERGY}, {"EventEnergy", C::EVENTENERGY},
      {"Mana", C::MANA},    {"Experience", C::EXP},   {"coin", C::COIN},     {"crystal", C::CRYSTAL},
      {"energy", C::ENERGY}, {"mana", C::MANA},       {"Token", {}},         {"AD", {}},
      {"Cash", {}},         {"coins", {}},            {"Soft1", {}},         {"", {}},
  };
  // An empty optional in the table means the id names no currency. That alone does not make it a
  // piece: Soft1 is one, while Token is neither.
  for (const auto& [id, currency] : currencies) {
    EXPECT_EQ(board::LootCurrency(id), currency) << id;
    if (currency) {
      EXPECT_FALSE(board::IsPieceId(id)) << id;
    }
  }
  for (const char* piece : {"A1", "PR_B1", "Soft1", "Hard1", "CH3_A", "OB5_C"}) EXPECT_TRUE(board::IsPieceId(piece)) << piece;
  for (const char* none : {"Mystery", "", "Token"}) EXPECT_FALSE(board::IsPieceId(none)) << none;
}

}  // namespace

namespace {

using board::testing::BoardRun;
using board::testing::LandTable;
using board::testing::TestPiece;
using Cells = std::vector<std::pair<int, int>>;

// The ids of the pieces the board made, in the order it made them, and where they stand.
Ids MadeIds(const BoardRun& b) {
  Ids out;
  for (const TestPiece* p : b.made) out.push_back(p->data->obid);
  return out;
}
Cells MadeCells(BoardRun& b) {
  // Coords takes base pointers, and a vector of derived ones does not convert by itself, so the
  // list is built anew from the range.
  return b.Coords(std::vector<BoardPiece*>(b.made.begin(), b.made.end()));
}

// The ids are given in another order than they are placed, so the result shows the sort and not
// the table's own order.
TEST(LootDropOnBoard, PiecesGoInIdOrderOntoTheFreeTilesNearestTheStartTile) {
  BoardRun b;
  const LootTable rest =
      LootDrop::LooksDrop(b.At(2, 1), {{"Soft1", 1}, {"PR_B1", 1}, {"Hard1", 1}}, CreatePieceSource::Normal);
  EXPECT_TRUE(rest.empty());
  EXPECT_EQ(MadeIds(b), (Ids{"Hard1", "PR_B1", "Soft1"}));
  ASSERT_EQ(MadeCells(b).size(), 3u);
  // Asserted to have three cells first, as indexing an empty list would be undefined.
  EXPECT_EQ(MadeCells(b)[0], std::make_pair(2, 1)) << "the free start tile is the nearest";
  for (const TestPiece* p : b.made) EXPECT_EQ(p->start, b.At(2, 1)) << "each jumps from the start tile";
}

TEST(LootDropOnBoard, WhatDoesNotFitComesBackAndAFullBoardShowsItsTipAndKeepsTheLoot) {
  // A land of two by two, so four tiles for five pieces: three PR_A1 and one PR_B1 fit, and one
  // PR_B1 comes back.
  BoardRun b(LandTable(2, {1, 1, 1, 1}));
  std::vector<std::string> tips;
  // Only the board-full id has a text here, so another tip could not be mistaken for it.
  TipsTable::Install([](int id) -> std::optional<Panels::Tip> {
    if (id == LootDrop::kBoardFullTip) return Panels::Tip{"The board is full", ""};
    return std::nullopt;
  });
  auto token = GameEvent::SHOW_TIP.AddListener([&](const std::string& t) { tips.push_back(t); });
  const LootTable loots{{"PR_A1", 3}, {"PR_B1", 2}};
  const LootTable rest = LootDrop::LooksDrop(b.At(0, 0), loots, CreatePieceSource::Normal);
  EXPECT_EQ(MadeIds(b), (Ids{"PR_A1", "PR_A1", "PR_A1", "PR_B1"}));
  ASSERT_EQ(rest.size(), 1u);
  EXPECT_EQ(rest.begin()->first, "PR_B1");
  EXPECT_EQ(rest.begin()->second, 1);
  EXPECT_TRUE(tips.empty());

  // The four pieces made above now fill the board, so this second drop places nothing, shows the
  // tip and returns its table unchanged.
  const LootTable again = LootDrop::LooksDrop(b.At(0, 0), rest, CreatePieceSource::Normal);
  EXPECT_EQ(again.size(), 1u);
  EXPECT_EQ(again.begin()->second, 1) << "the caller's table as it came";
  EXPECT_EQ(tips, (std::vector<std::string>{"The board is full"}));
  EXPECT_EQ(b.made.size(), 4u);
  // The listener refers to `tips`, a local of this test, and has to go before that does.
  GameEvent::SHOW_TIP.RemoveListener(token);
}

// An entry that makes no piece (a currency, an unknown id) takes no tile and comes back as it was, in the table's
// order; a table of no piece shows no board-full tip.
TEST(LootDropOnBoard, EntriesThatMakeNoPieceTakeNoTileAndComeBack) {
  struct Case {
    const char* name;
    int free;
    LootTable loots;
    Ids made;
    // A list of pairs and not a LootTable, so that the comparison covers the order of the entries
    // too.
    std::vector<std::pair<std::string, int>> rest;
    bool tip;
  };
  const Case cases[] = {
      {"room for the pieces",
       4,
       {{"Coins", 50}, {"PR_A1", 2}, {"Mystery", 3}, {"Crystals", 0}, {"PR_B1", 1}},
       {"PR_A1", "PR_A1", "PR_B1"},
       {{"Coins", 50}, {"Mystery", 3}},
       false},
      {"fewer tiles than pieces",
       2,
       {{"PR_A1", 2}, {"Energy", 5}, {"PR_B1", 1}},
       {"PR_A1", "PR_A1"},
       {{"Energy", 5}, {"PR_B1", 1}},
       false},
      {"no piece on a full board", 0, {{"Coins", 5}, {"Mystery", 1}}, {}, {{"Coins", 5}, {"Mystery", 1}}, false},
      {"pieces on a full board", 0, {{"Coins", 5}, {"PR_A1", 1}}, {}, {{"Coins", 5}, {"PR_A1", 1}}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BoardRun b(LandTable(2, {1, 1, 1, 1}));
    TipsTable::Install([](int id) -> std::optional<Panels::Tip> {
      if (id == LootDrop::kBoardFullTip) return Panels::Tip{"The board is full", ""};
      return std::nullopt;
    });
    // Fills the tiles row by row from the corner: with 2 to stay free, the pieces go to (0,0) and
    // (1,0).
    for (int i = 0; i < 4 - c.free; ++i) b.Put("C1", i % 2, i / 2);
    // The pieces put there as obstacles are listed as made as well; without this they would be
    // counted as the drop's.
    b.made.clear();
    std::vector<std::string> tips;
    auto token = GameEvent::SHOW_TIP.AddListener([&](const std::string& t) { tips.push_back(t); });
    // In the first case Crystals 0 is missing from the result because entries below 1 are not
    // returned, while Coins and Mystery keep their counts.
    const LootTable rest = LootDrop::LooksDrop(b.At(0, 0), c.loots, CreatePieceSource::Normal);
    EXPECT_EQ(MadeIds(b), c.made);
    std::vector<std::pair<std::string, int>> got;
    for (const auto& [id, n] : rest) got.emplace_back(id, n);
    EXPECT_EQ(got, c.rest);
    EXPECT_EQ(!tips.empty(), c.tip);
    GameEvent::SHOW_TIP.RemoveListener(token);
  }
}

TEST(LootDropOnBoard, ADelayedDropReservesOneTilePerPieceUntilItMakesThem) {
  BoardRun b;
  b.At(0, 0)->SetLocked(true);  // the start tile's own reservation is its opener's
  const LootTable rest = LootDrop::LooksDrop(b.At(0, 0), {{"PR_A1", 2}}, CreatePieceSource::OpenChest, 0.3f);
  EXPECT_TRUE(rest.empty());
  EXPECT_TRUE(b.made.empty()) << "nothing is made before the delay";
  Cells locked;
  // Leaves out (0,0), which the test locked itself, so just the drop's own reservations are
  // collected.
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 5; ++x)
      if ((x || y) && b.At(x, y)->Locked()) locked.emplace_back(x, y);
  ASSERT_EQ(locked.size(), 2u);

  // A drop meanwhile leaves the reserved tiles alone.
  LootDrop::LooksDrop(b.At(1, 1), {{"PR_B1", 3}}, CreatePieceSource::Normal);
  for (const auto& cell : MadeCells(b))
    EXPECT_TRUE(std::find(locked.begin(), locked.end(), cell) == locked.end()) << cell.first << "," << cell.second;
  // Forgets the pieces of the drop in between, so what follows sees the delayed ones alone.
  b.made.clear();

  // 0.4 s carries the clock past the delay of 0.3 s.
  b.run.app->RunFor(0.4f);
  EXPECT_EQ(MadeIds(b), (Ids{"PR_A1", "PR_A1"}));
  // The locked cells were gathered row by row, so equality also asks that the pieces were made in
  // that order, each on a reserved tile.
  EXPECT_EQ(MadeCells(b), locked);
  for (const auto& [x, y] : locked) EXPECT_FALSE(b.At(x, y)->Locked());
  EXPECT_TRUE(b.At(0, 0)->Locked()) << "the start tile is not the drop's to release";
}

// A board torn down inside a chest's delayed drop loses none of its pieces: with no board standing when the
// timer fires they go back into the chest's loot; on a board built again they land on it.
TEST(LootDropOnBoard, ABoardTornDownInsideAChestsDropLosesNoPiece) {
  // Counts saved records and not views, so it works with no board standing; each match adds 1 as a
  // bool.
  auto savedIds = [](const std::string& obid) {
    int n = 0;
    for (const auto& [index, record] : DataMap::Instance()->GetDataMap().pieces) n += record.obid == obid;
    return n;
  };
  auto tearDown = [](BoardRun& b) {
    // The unload is asynchronous, so two frames are stepped before the board is expected to be
    // gone. At 1/60 s each they stay well inside the delay of 0.3 s.
    engine::SceneManager::UnloadSceneAsync(kMainScene);
    b.run.app->Step(1.0f / 60);
    b.run.app->Step(1.0f / 60);
    ASSERT_FALSE(BoardScene::Get().map) << "the board is gone";
  };
  for (bool rebuilt : {false, true}) {
    SCOPED_TRACE(rebuilt ? "built again" : "no board");
    BoardRun b;
    BoardPiece* chest = b.Put("CH1_A", 0, 0);
    ASSERT_TRUE(chest);
    // Read now, because the chest's view goes with the board and the index is what finds its
    // record afterwards.
    const int32_t chestIndex = BoardPiece::DataOf(chest)->objectIndex;
    b.At(0, 0)->SetLocked(true);
    // Nothing comes back to the caller, so from here the pending drop alone accounts for the three
    // pieces.
    EXPECT_TRUE(LootDrop::LooksDrop(b.At(0, 0), {{"PR_A1", 2}, {"Soft1", 1}}, CreatePieceSource::OpenChest, 0.3f).empty());
    tearDown(b);
    if (rebuilt) {
      engine::SceneManager::LoadScene(kMainScene, engine::LoadSceneMode::Additive);
      // Stops as soon as the board reports itself built and gives up after twenty frames, so a
      // build that never ends fails the assertion below instead of hanging.
      for (int i = 0; i < 20 && !(BoardScene::Get().map && BoardScene::Get().map->built()); ++i)
        b.run.app->Step(1.0f / 60);
      ASSERT_TRUE(BoardScene::Get().map && BoardScene::Get().map->built());
    }
    // Long enough for the delay to run out, whatever part of it the frames above have used.
    b.run.app->RunFor(0.5f);
    const PieceSaveData* record = DataMap::Instance()->GetPieceByIndex(chestIndex);
    ASSERT_TRUE(record) << "the chest is still saved";
    if (!rebuilt) {
      EXPECT_EQ(record->loots.size(), 2u);
      // Asks whether the id is there before reading it, so a missing entry fails as 0 instead of
      // throwing.
      EXPECT_EQ(record->loots.contains("PR_A1") ? record->loots.at("PR_A1") : 0, 2) << "back in the chest";
      EXPECT_EQ(record->loots.contains("Soft1") ? record->loots.at("Soft1") : 0, 1);
      EXPECT_EQ(savedIds("PR_A1"), 0);
    } else {
      EXPECT_TRUE(record->loots.empty()) << "nothing left over";
      EXPECT_EQ(savedIds("PR_A1"), 2) << "made on the board standing now";
      EXPECT_EQ(savedIds("Soft1"), 1);
      UIMap* map = BoardScene::Get().map.get();
      // A saved record does not prove that a piece stands on the board, so the views are counted
      // tile by tile as well.
      int shown = 0;
      for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 5; ++x)
          if (BoardPiece* p = map->GetPieceByGrass(map->GetGrassByXY(x, y)); p && p->data->obid == "PR_A1") ++shown;
      EXPECT_EQ(shown, 2);
    }
  }
}

TEST(LootDropOnBoard, AShipsPiecesAreMadeAtOnceAndFlyInFromTheShip) {
  BoardRun b;
  std::vector<engine::Vector3> flights;
  // Records the point a flight would start from instead of playing it.
  struct Flying final : TestPiece {
    std::vector<engine::Vector3>* flights = nullptr;
    void FlyInFrom(engine::Vector3 from) override { flights->push_back(from); }
  };
  // Replaced before the drop, because the views are made during it; each gets a pointer to the
  // test's list, which outlives the call.
  b.views->make = [&flights](engine::GameObject* go) -> TestPiece* {
    auto* piece = go->AddComponent<Flying>();
    piece->flights = &flights;
    return piece;
  };
  // The overload without a start tile: the position is taken as the ship's place on the board, and
  // with no delay both pieces exist when it returns.
  LootDrop::LooksDrop(engine::Vector3{40, 50, 7}, {{"PR_A1", 2}}, CreatePieceSource::OpenShip);
  EXPECT_EQ(b.made.size(), 2u);
  ASSERT_EQ(flights.size(), 2u);
  EXPECT_EQ(flights[0].x, 40);
  EXPECT_EQ(flights[0].y, 50);
  EXPECT_EQ(flights[0].z, 0) << "the ship's point on the board's plane";
}

}  // namespace
