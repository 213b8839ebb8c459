/*
 * Checks how a piece id is read: which kind it names, which fields it decodes to, and which groups
 * a pattern splits out of it. The first two tests walk tables of ids and expected values, so a new
 * id form is covered by adding a row. The helpers start from a default PieceInfo and set just the
 * fields that the id should fill, which makes those defaults part of what is compared. The last
 * test pins the group positions that callers index into.
 */
#include "game/board/PieceId.h"

#include <gtest/gtest.h>

namespace {

using K = Define::PieceType;
using B = Define::BuildingType;
using C = Define::Character;
using P = Define::PlantType;

struct KindCase {
  const char* id;
  K kind;
};

// Every id form, and the near misses that must fall to another kind or to none; the order of the tests decides
// several of them ("AM" is no building, "SN_CH1_A" is a chest, "Worker1" is no building).
TEST(PieceKind, EachIdFormNamesItsKindAndNearMissesDoNot) {
  const KindCase cases[] = {
      {"", K::UNKNOW},           {"Soft", K::UNKNOW},         {"A3Fake", K::UNKNOW},
      {"OB_PR_A", K::UNKNOW},    {"TEMP_1", K::UNKNOW},       {"CH1_HD", K::UNKNOW},
      {"Boost_CR12", K::UNKNOW}, {"SK12_PR", K::UNKNOW},      {"Gold3", K::UNKNOW},
      {"A1", K::BUILDING},       {"M12", K::BUILDING},        {"AM", K::CASTLE},
      {"AMFake", K::CASTLE},     {"NPC_A", K::CHARACTER},     {"NPC_Bone", K::CHARACTER},
      {"Worker1", K::CHARACTER}, {"NPC_A1", K::DECORATION},   {"NPC_M11", K::DECORATION},
      {"PR_A1", K::PLANT},       {"PR_J5", K::PLANT},         {"PR_A", K::PLANT},
      {"Soft1", K::CURRENCY},    {"Mana6", K::CURRENCY},      {"Hard3", K::CURRENCY},
      {"OB1_A", K::OBSTACLE},    {"OB9_M", K::OBSTACLE},      {"OB2_TT", K::OBSTACLE},
      {"CH1_A", K::CHEST},       {"CH3_TR", K::CHEST},        {"CH_Free", K::CHEST},
      {"CH_NPC", K::CHEST},      {"SN_CH1_A", K::CHEST},      {"SN_CH_A_Free", K::CHEST},
      {"SN_CH_D_Rich", K::CHEST}, {"RC_A", K::FOOD},          {"RC_AA", K::FOOD},
      {"MN_A", K::MINE},         {"MN_C2", K::MINE},          {"MN_C_lock", K::MINE},
      {"MNx", K::MINE},          {"HL1_A", K::RESOURCE},      {"HL6_M", K::RESOURCE},
      {"HLx_anything", K::RESOURCE}, {"SK_PR", K::SK},        {"SK3_PR", K::SK},
      {"Boost_CR", K::BOOST_CR}, {"Boost_CR3", K::BOOST_CR},  {"Boost_WR", K::BOOST_WR},
      {"Boost_WR4", K::BOOST_WR}, {"SN_A1", K::SN},           {"SN_D11", K::SN},
  };
  // EXPECT lets the loop go on after a mismatch, and the quotes in the message make a failure of
  // the empty id visible too.
  for (const auto& c : cases) EXPECT_EQ(board::GetPieceTypeByKey(c.id), c.kind) << '"' << c.id << '"';
}

struct InfoCase {
  const char* id;
  board::PieceInfo want;
};

board::PieceInfo Info(K kind, int level) {
  board::PieceInfo info;
  info.pieceType = kind;
  info.level = level;
  return info;
}
// The With helpers take the info by value and return the changed copy, so they nest around Info
// without touching a shared object.
board::PieceInfo WithType(board::PieceInfo info, B type) {
  info.objType = type;
  return info;
}
board::PieceInfo WithCharacter(board::PieceInfo info, C character) {
  info.characterType = character;
  return info;
}
board::PieceInfo WithPlant(board::PieceInfo info, P plant) {
  info.plantType = plant;
  return info;
}

TEST(PieceInfo, EachKindDecodesItsFieldsWithTheKindsDefaults) {
  board::PieceInfo currency = Info(K::CURRENCY, 3);
  currency.currencyType = Define::Currency::CRYSTAL;
  board::PieceInfo coins = Info(K::CURRENCY, 8);
  coins.currencyType = Define::Currency::COIN;
  board::PieceInfo special = Info(K::SN, 11);
  special.specialType = Define::SpecialType::D;
  // Several rows pin the value of a missing part: a bare "Boost_CR" is level 4, "Boost_WR" 5,
  // "SK_PR" 1 and "CH_Free" 1, while "PR_B" stays at level 0 with no plant type. "OB_PR_C" has no
  // kind yet still carries plant C, which PieceManager::GetRemoveObstacleLoots needs to find the
  // holder letter.
  const InfoCase cases[] = {
      {"", Info(K::UNKNOW, 0)},
      {"OB_PR_C", WithPlant(Info(K::UNKNOW, 0), P::C)},
      {"A3", WithType(Info(K::BUILDING, 3), B::A)},
      {"M12", WithType(Info(K::BUILDING, 12), B::M)},
      {"AMFake", WithType(Info(K::CASTLE, 0), B::A)},
      {"Worker1", Info(K::CHARACTER, 0)},
      {"NPC_D", WithCharacter(Info(K::CHARACTER, 0), C::D)},
      {"NPC_Bone", Info(K::CHARACTER, 0)},
      {"NPC_A1", WithCharacter(Info(K::DECORATION, 1), C::A)},
      {"PR_B4", WithPlant(Info(K::PLANT, 4), P::B)},
      {"PR_B", Info(K::PLANT, 0)},
      {"Hard3", currency},
      {"Soft8", coins},
      {"OB9_M", WithType(Info(K::OBSTACLE, 9), B::M)},
      {"OB1_TT", WithType(Info(K::OBSTACLE, 1), B::TT)},
      {"HL6_M", WithType(Info(K::RESOURCE, 6), B::M)},
      {"MN_C", WithType(Info(K::MINE, 0), B::C)},
      {"MN_C_lock", WithType(Info(K::MINE, 0), B::C)},
      {"MN_C2", WithType(Info(K::MINE, 2), B::C)},
      {"CH1_A", WithType(Info(K::CHEST, 1), B::A)},
      {"SN_CH1_B", WithType(Info(K::CHEST, 1), B::B)},
      {"CH2_TR", Info(K::CHEST, 2)},
      {"CH_Free", Info(K::CHEST, 1)},
      {"SN_CH_B_Rich", WithType(Info(K::CHEST, 1), B::B)},
      {"RC_A", Info(K::FOOD, 0)},
      {"SK_PR", Info(K::SK, 1)},
      {"SK2_PR", Info(K::SK, 2)},
      {"Boost_CR", Info(K::BOOST_CR, 4)},
      {"Boost_CR2", Info(K::BOOST_CR, 2)},
      {"Boost_WR", Info(K::BOOST_WR, 5)},
      {"Boost_WR1", Info(K::BOOST_WR, 1)},
      {"SN_D11", special},
  };
  for (const auto& c : cases) {
    const board::PieceInfo got = board::GetPieceInfo(c.id);
    // The trace adds the id to the failures below it, since the field checks alone would not say
    // which row they belong to.
    SCOPED_TRACE(c.id);
    EXPECT_EQ(got.pieceType, c.want.pieceType);
    EXPECT_EQ(got.objType, c.want.objType);
    EXPECT_EQ(got.plantType, c.want.plantType);
    EXPECT_EQ(got.currencyType, c.want.currencyType);
    EXPECT_EQ(got.characterType, c.want.characterType);
    EXPECT_EQ(got.specialType, c.want.specialType);
    EXPECT_EQ(got.level, c.want.level);
  }
}

TEST(PieceKeySplit, AMatchYieldsEveryGroupEvenEmptyOnesAndNoMatchYieldsNothing) {
  // Groups that match nothing come back as empty strings, so the later ones keep their index: the
  // ending is at 4 whether or not a digit or a letter is present.
  EXPECT_EQ(board::SplitPieceKey("CH_Free", board::PATTERN_CHEST),
            (std::vector<std::string>{"", "CH", "", "", "Free"}));
  EXPECT_EQ(board::SplitPieceKey("SN_CH_B_Rich", board::PATTERN_CHEST),
            (std::vector<std::string>{"SN_", "CH", "", "B", "_Rich"}));
  EXPECT_EQ(board::SplitPieceKey("E1_CH3_B", board::PATTERN_CHEST),
            (std::vector<std::string>{"E1_", "CH", "3", "B", ""}));
  // Only the last digit goes to the second group here, so "X12" means template "X1" at level 2,
  // not "X" at 12.
  EXPECT_EQ(board::SplitPieceKey("X12", board::PATTERN_PIECE_TEMPLATE), (std::vector<std::string>{"X1", "2"}));
  // The trailing x spoils the whole match, and an empty vector, not a vector of empty strings, is
  // the sign of that.
  EXPECT_TRUE(board::SplitPieceKey("A1x", board::PATTERN_BUILDING).empty());
  EXPECT_TRUE(board::TestPieceKey("MN_A_lock", board::PATTERN_MINE));
  EXPECT_FALSE(board::TestPieceKey("MN_AB", board::PATTERN_MINE));
}

}  // namespace
