/*
 * Pins the classifier with a table of keys and kinds, the splitter with literal patterns, and the
 * id builders with exact strings. Three built ids are then fed back to the classifier, which ties
 * the two directions together.
 */
#include "game/catalogue/PieceKeys.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using K = Define::PieceType;

struct KeyCase {
  const char* key;
  K kind;
};

// The tests run in order, so each row also pins which earlier test must not catch it.
const KeyCase kKeyCases[] = {
    {"", K::UNKNOW},
    {"A3", K::BUILDING},
    {"B12", K::BUILDING},
    {"AM", K::CASTLE},
    {"AMFake", K::CASTLE},
    {"PR_A4", K::PLANT},
    {"Soft3", K::CURRENCY},
    {"Mana1", K::CURRENCY},
    {"Hard2", K::CURRENCY},
    {"Soft", K::UNKNOW},
    {"MN_A", K::MINE},
    {"MN_A2_lock", K::MINE},
    {"HL3_A", K::RESOURCE},
    {"OB5_C", K::OBSTACLE},
    {"OB2_TT", K::OBSTACLE},
    {"NPC_A", K::CHARACTER},
    {"NPC_A2", K::DECORATION},
    {"Worker1", K::CHARACTER},
    {"RC_A3", K::FOOD},
    {"CH1_A", K::CHEST},
    {"CH_AFree", K::CHEST},
    {"SK_PR", K::SK},
    {"SK2_PR", K::SK},
    {"Boost_CR", K::BOOST_CR},
    {"Boost_WR2", K::BOOST_WR},
    {"SN_A3", K::SN},
    {"SN_A", K::UNKNOW},
    {"C7", K::BUILDING},
    {"Nothing_At_All", K::UNKNOW},
};

// EXPECT lets the loop go on after a mismatch, so one run reports every wrong row by its key.
// "SN_A" guards the "CH" check: without it the chest pattern would take that key.
TEST(PieceKeys, KindOfEveryKeyForm) {
  for (const KeyCase& c : kKeyCases) EXPECT_EQ(catalogue::GetPieceTypeByKey(c.key), c.kind) << c.key;
}

TEST(PieceKeys, SplitGivesTheGroupsOfEveryMatch) {
  EXPECT_EQ(catalogue::SplitPieceKey("OB12_J", R"(^OB(\d+)_(\w+)$)"), (std::vector<std::string>{"12", "J"}));
  EXPECT_EQ(catalogue::SplitPieceKey("HL4_B", R"(^HL(\d+)_(\w)$)"), (std::vector<std::string>{"4", "B"}));
  // With no anchors the pattern matches twice, "a1" then "b2", and the groups come back in one
  // flat list with no mark between matches.
  EXPECT_EQ(catalogue::SplitPieceKey("a1b2", R"((\w)(\d))"), (std::vector<std::string>{"a", "1", "b", "2"}));
  // The pattern allows one character after the underscore, so "BC" fails the whole match and no
  // partial groups are returned.
  EXPECT_TRUE(catalogue::SplitPieceKey("HL4_BC", R"(^HL(\d+)_(\w)$)").empty());
  // A resource id of the wrong shape yields no parts rather than failing.
  EXPECT_TRUE(catalogue::SplitPieceKey("anything", "(unclosed").empty());
  // An empty-width pattern terminates.
  EXPECT_EQ(catalogue::SplitPieceKey("ab", "(x?)").size(), 3u);
}

TEST(PieceKeys, ObidForms) {
  EXPECT_EQ(catalogue::BuildingObid(Define::BuildingType::A, 3), "A3");
  // A two-letter name goes in whole before the "M".
  EXPECT_EQ(catalogue::CastleObid(Define::BuildingType::TT), "TTM");
  EXPECT_EQ(catalogue::CharacterObid(Define::Character::WORKER_1), "Worker1");
  EXPECT_EQ(catalogue::CharacterObid(Define::Character::C), "NPC_C");
  EXPECT_EQ(catalogue::DecorationObid(Define::Character::B, 2), "NPC_B2");
  EXPECT_EQ(catalogue::PlantObid(Define::PlantType::K, 5), "PR_K5");
  // Every form reads back as the kind it was built for.
  EXPECT_EQ(catalogue::GetPieceTypeByKey(catalogue::BuildingObid(Define::BuildingType::M, 7)), K::BUILDING);
  EXPECT_EQ(catalogue::GetPieceTypeByKey(catalogue::PlantObid(Define::PlantType::A, 1)), K::PLANT);
  // The built id is "NPC_A1"; without its digit it would read back as CHARACTER.
  EXPECT_EQ(catalogue::GetPieceTypeByKey(catalogue::DecorationObid(Define::Character::A, 1)), K::DECORATION);
}

}  // namespace
