/*
 * Checks, through tables of small cases, how pieces of different kinds compare for a merge, which
 * levels they let merge, what ids and flags their constructors write, and where a sub-kind has no
 * maximum. Pieces are built directly, with no board or view, so the expected values rest on the
 * constructors and on the level tables behind GetMaxLevel. The tests share no mutable state and
 * can run in any order. A change to a maximum level shows up here in several tests at once,
 * because id capping and the merge rules both depend on it.
 */
#include "game/board/MergeObject.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "engine/core/App.h"
#include "game/board/PieceManager.h"
#include "game/catalogue/PieceTypesManager.h"

namespace {

using B = Define::BuildingType;
using C = Define::Character;
using Cur = Define::Currency;
using P = Define::PlantType;

// The constructor leaves a building inactive, and an inactive one is neither the same as its twin
// nor mergeable at levels 1 and 6. Rows about type or level therefore start from this helper, so
// that inactivity can't be the reason for a false.
std::unique_ptr<Building> Active(B type, int level) {
  auto b = std::make_unique<Building>(type, level);
  b->isBuildingActive = true;
  return b;
}

// The two sides are not interchangeable: `asker` is the piece whose IsSame runs and `other` is its
// argument. An obstacle accepts a holder of the same type and level, while the holder refuses the
// obstacle, so swapping the sides can change the answer.
struct SameCase {
  const char* what;
  std::function<std::unique_ptr<MergeObject>()> asker, other;
  bool same;
};

// The wildcard works only at level 4 and only from the booster's side: a building asked about a
// level-4 booster says no. Two level-4 boosters are not the same, while two of level 2 are, by
// equal level. Chests ignore the prefix, so CH1_A matches SN_CH1_A. Castle has no IsSame of its
// own, so the base comparison of levels makes types A and B equal; its IsMergeableLevel is what
// keeps castles from merging.
TEST(PieceSameness, EachKindComparesOnlyWhatItsMergeNeeds) {
  // The lambdas return pointers to different concrete kinds; the wrapper's signature converts each
  // result to a MergeObject pointer, so that one table can hold them all.
  auto mk = [](auto f) { return std::function<std::unique_ptr<MergeObject>()>(f); };
  const SameCase cases[] = {
      {"two active B5", mk([] { return Active(B::B, 5); }), mk([] { return Active(B::B, 5); }), true},
      {"B5 of another level", mk([] { return Active(B::B, 5); }), mk([] { return Active(B::B, 4); }), false},
      {"B5 against C5", mk([] { return Active(B::B, 5); }), mk([] { return Active(B::C, 5); }), false},
      {"a building not yet active", mk([] { return std::make_unique<Building>(B::B, 5); }),
       mk([] { return Active(B::B, 5); }), false},
      {"a building against a level-4 booster", mk([] { return Active(B::B, 3); }),
       mk([] { return std::make_unique<BoostCR>(4); }), false},
      {"Boost_CR against a building", mk([] { return std::make_unique<BoostCR>(4); }),
       mk([] { return Active(B::A, 3); }), true},
      {"Boost_CR against a chest", mk([] { return std::make_unique<BoostCR>(4); }),
       mk([] { return std::make_unique<Chest>("", "CH", 1, B::A, ""); }), true},
      {"Boost_CR against Boost_WR", mk([] { return std::make_unique<BoostCR>(4); }),
       mk([] { return std::make_unique<BoostWR>(5); }), true},
      {"Boost_CR against Boost_CR", mk([] { return std::make_unique<BoostCR>(4); }),
       mk([] { return std::make_unique<BoostCR>(4); }), false},
      {"Boost_CR2 against Boost_CR2", mk([] { return std::make_unique<BoostCR>(2); }),
       mk([] { return std::make_unique<BoostCR>(2); }), true},
      {"Boost_CR2 against Boost_CR1", mk([] { return std::make_unique<BoostCR>(2); }),
       mk([] { return std::make_unique<BoostCR>(1); }), false},
      {"Boost_CR2 against a building", mk([] { return std::make_unique<BoostCR>(2); }),
       mk([] { return Active(B::A, 2); }), false},
      {"CH1_A against SN_CH1_A", mk([] { return std::make_unique<Chest>("", "CH", 1, B::A, ""); }),
       mk([] { return std::make_unique<Chest>("SN_", "CH", 1, B::A, ""); }), true},
      {"CH_Free against CH_Free", mk([] { return std::make_unique<Chest>("", "CH", 1, B::UNKNOW, "Free"); }),
       mk([] { return std::make_unique<Chest>("", "CH", 1, B::UNKNOW, "Free"); }), false},
      {"a holder against an obstacle", mk([] { return std::make_unique<Res>(B::A, 2, true); }),
       mk([] { return std::make_unique<Obstacle>(B::A, 2, false); }), false},
      {"an obstacle against a holder", mk([] { return std::make_unique<Obstacle>(B::A, 2, false); }),
       mk([] { return std::make_unique<Res>(B::A, 2, true); }), true},
      {"two characters", mk([] { return std::make_unique<Character>(C::A); }),
       mk([] { return std::make_unique<Character>(C::A); }), false},
      {"NPC_C2 twice", mk([] { return std::make_unique<Decoration>(C::C, 2); }),
       mk([] { return std::make_unique<Decoration>(C::C, 2); }), true},
      {"coins against diamonds", mk([] { return std::make_unique<Currency>(Cur::COIN, 2); }),
       mk([] { return std::make_unique<Currency>(Cur::CRYSTAL, 2); }), false},
      {"two castles of level 1", mk([] { return std::make_unique<Castle>(B::A, false); }),
       mk([] { return std::make_unique<Castle>(B::B, false); }), true},
      {"SK2 twice", mk([] { return std::make_unique<SKPack>(2); }), mk([] { return std::make_unique<SKPack>(2); }),
       true},
  };
  // Both temporaries live until the end of the full expression, so the reference handed to IsSame
  // stays valid during the call.
  for (const auto& c : cases) EXPECT_EQ(c.asker()->IsSame(*c.other()), c.same) << c.what;
}

// The levels asked about are separate from the level the piece was built with: IsMergeableLevel
// judges its argument, so one piece serves a whole row. An empty list only means that the row
// expects nothing on that side.
struct LevelCase {
  const char* what;
  std::function<std::unique_ptr<MergeObject>()> piece;
  std::vector<int> mergeable, notMergeable;
};

// Plants stop one level earlier than coins: the rule is level < maximum - 1, so with a maximum of
// 5 level 3 merges and 4 does not, whereas coins with a maximum of 8 still merge at 7. Plant K has
// maximum 0, which makes the bound -1 and refuses each level listed. Holders merge on odd levels
// only, and decorations ignore the level once their type has a maximum.
TEST(PieceMergeableLevel, EachKindMergesBelowItsTopAsItsRuleSays) {
  auto mk = [](auto f) { return std::function<std::unique_ptr<MergeObject>()>(f); };
  const LevelCase cases[] = {
      {"holder", mk([] { return std::make_unique<Res>(B::A, 1, true); }), {1, 3, 5}, {2, 4, 6}},
      {"plant", mk([] { return std::make_unique<Plant>(P::A, 1); }), {1, 2, 3}, {4, 5}},
      {"plant of a type without a maximum", mk([] { return std::make_unique<Plant>(P::K, 1); }), {}, {1, 2, 3}},
      {"coins", mk([] { return std::make_unique<Currency>(Cur::COIN, 1); }), {1, 7}, {8}},
      {"mana", mk([] { return std::make_unique<Currency>(Cur::MANA, 1); }), {5}, {6}},
      {"active building A", mk([] { return Active(B::A, 1); }), {1, 6}, {7}},
      {"inactive building", mk([] { return std::make_unique<Building>(B::A, 1); }), {}, {1, 6}},
      {"building of a type without a maximum", mk([] { return Active(B::TT, 1); }), {}, {1}},
      {"chest", mk([] { return std::make_unique<Chest>("", "CH", 1, B::A, ""); }), {1, 2}, {3}},
      {"pack", mk([] { return std::make_unique<SKPack>(1); }), {1, 2}, {3}},
      {"Boost_CR", mk([] { return std::make_unique<BoostCR>(4); }), {1, 4}, {}},
      {"Boost_WR", mk([] { return std::make_unique<BoostWR>(1); }), {1, 4}, {5}},
      {"decoration", mk([] { return std::make_unique<Decoration>(C::M, 1); }), {1, 11}, {}},
      {"obstacle", mk([] { return std::make_unique<Obstacle>(B::A, 1, false); }), {}, {1, 9}},
      {"castle", mk([] { return std::make_unique<Castle>(B::A, false); }), {}, {1}},
      {"mine", mk([] { return std::make_unique<Mine>(B::A, 1); }), {}, {1}},
      {"character", mk([] { return std::make_unique<Character>(C::B); }), {}, {1}},
  };
  for (const auto& c : cases) {
    const auto piece = c.piece();
    for (int level : c.mergeable) EXPECT_TRUE(piece->IsMergeableLevel(level)) << c.what << " level " << level;
    for (int level : c.notMergeable) EXPECT_FALSE(piece->IsMergeableLevel(level)) << c.what << " level " << level;
  }
}

// Capping differs by kind. A building cuts both id and level (9 becomes "A7" and 7), while an
// obstacle cuts only the id, so its `level` can be higher than the number in its obid.
TEST(PieceIds, WritersCapLevelsAsEachKindDoes) {
  EXPECT_EQ(Building(B::A, 9).obid, "A7");
  EXPECT_EQ(Building(B::A, 9).level, 7);
  EXPECT_EQ(Building("C4").obid, "C4");
  EXPECT_EQ(Obstacle::GetObid(B::A, 12), "OB9_A");
  EXPECT_EQ(Obstacle::GetObid(B::TT, 12), "OB12_TT") << "a type without a maximum is not capped";
  EXPECT_EQ(Obstacle(B::A, 12, false).level, 12) << "obstacles keep the given level";
  EXPECT_EQ(Res::GetObid(B::A, 7), "HL6_A");
  EXPECT_EQ(Res(B::B, 2, true).obid, "HL2_B");
  EXPECT_EQ(Decoration(C::A, 3).obid, "NPC_A1");
  // Reading an id also caps it, so the resulting obid can differ from the string passed in.
  EXPECT_EQ(Decoration("NPC_C9").obid, "NPC_C6");
  EXPECT_EQ(Special(Define::SpecialType::B, 14).obid, "SN_B11");
  EXPECT_EQ(Currency(Cur::CRYSTAL, 2).obid, "Hard2");
  EXPECT_EQ(Currency(Cur::EXP, 2).obid, "") << "only coins, diamonds and mana have pieces";
  EXPECT_EQ(Character(C::WORKER_1).obid, "Worker1");
  EXPECT_EQ(Character(C::D).obid, "NPC_D");
  EXPECT_EQ(Castle(B::C, true).obid, "CM");
  EXPECT_EQ(Castle(B::C, true).size, 4);
  EXPECT_EQ(Mine(B::C, 2).obid, "MN_C");
  EXPECT_EQ(SKPack(1).obid, "SK1_PR");
  EXPECT_EQ(BoostCR(4).obid, "Boost_CR");
  EXPECT_EQ(BoostCR(3).obid, "Boost_CR3");
  EXPECT_EQ(BoostWR(5).obid, "Boost_WR");
  EXPECT_EQ(BoostWR(2).obid, "Boost_WR2");
  EXPECT_EQ(Food("RC_AB").obid, "RC_AB");
}

// An underscore suffix drops the level but keeps prefix and type: "SN_", 1, A, "_Free" gives
// "SN_CH_A_Free". "TR" keeps the level, replaces the type and loses the prefix, and the chest
// still merges. Plain "Free" and "NPC" drop level and type alike, leaving objType UNKNOW.
TEST(PieceIds, ChestSuffixesChooseTheIdAndTheFlags) {
  struct Case {
    Chest chest;
    const char* id;
    B type;
    bool merge, free;
  };
  const Case cases[] = {
      {Chest("", "CH", 2, B::C, ""), "CH2_C", B::C, true, false},
      {Chest("E1_", "CH", 3, B::B, ""), "E1_CH3_B", B::B, true, false},
      {Chest("SN_", "CH", 1, B::A, "_Free"), "SN_CH_A_Free", B::A, false, true},
      {Chest("SN_", "CH", 1, B::D, "_Rich"), "SN_CH_D_Rich", B::D, false, true},
      {Chest("SN_", "CH", 1, B::A, "TR"), "CH1_TR", B::TR, true, false},
      {Chest("", "CH", 1, B::A, "Free"), "CH_Free", B::UNKNOW, false, true},
      {Chest("", "CH", 1, B::A, "NPC"), "CH_NPC", B::UNKNOW, false, true},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.chest.obid, c.id);
    EXPECT_EQ(c.chest.objType, c.type) << c.id;
    EXPECT_EQ(c.chest.isMerge, c.merge) << c.id;
    EXPECT_EQ(c.chest.isFree, c.free) << c.id;
  }
}

// Maximum 0 has to stay distinct from a real limit, since the merge rules and the id writers both
// read it as "none". The tables belong to the piece kind, not to the letter: type M goes up to 12
// as a building but to 6 as a holder.
TEST(PieceMaxLevel, SubKindsOutsideTheTablesHaveNoMaximum) {
  EXPECT_EQ(Plant::GetMaxLevel(P::K), 0);
  EXPECT_EQ(Obstacle(B::TT, 1, false).GetMaxLevel(), 0);
  EXPECT_EQ(Decoration::GetMaxLevel(C::UNKNOW), 0);
  EXPECT_EQ(Building::GetMaxLevel(B::M), 12);
  EXPECT_EQ(Currency::GetMaxLevel(Cur::COIN), 8);
  EXPECT_EQ(Res::GetMaxLevel(B::M), 6);
}

}  // namespace
