#include "game/catalogue/PieceTypeRows.h"

#include <initializer_list>
#include <stdexcept>
#include <string>

// Most families follow one of a few ladder shapes (the RowWriter methods); a family's letter is the spreadsheet
// column code of its type (1 "A" .. 26 "Z", 27 "AA"). The rows go in by blocks, in the order at the bottom of this
// file: several categories are split over blocks, and the order is part of the data (it is how the catalogue
// enumerates).
namespace {

std::string Letter(int k) {
  std::string code;
  for (; k > 0; k = (k - 1) / 26) code.insert(code.begin(), char('A' + (k - 1) % 26));
  return code;
}

std::string Str(int k) { return std::to_string(k); }

class RowWriter {
 public:
  explicit RowWriter(std::vector<PieceType>& rows) : rows_(rows) {}

  // Starts a family: the rows written next belong to it.
  RowWriter& Family(int32_t categoryId, int32_t typeId) {
    categoryId_ = categoryId;
    typeId_ = typeId;
    return *this;
  }

  RowWriter& Row(int32_t level, std::string obid) { return Row(level, level, std::move(obid)); }

  RowWriter& Row(int32_t level, int32_t realLevel, std::string obid) {
    rows_.push_back(
        {categoryId_ * 10000 + typeId_ * 100 + level, categoryId_, typeId_, level, realLevel, std::move(obid)});
    return *this;
  }

  // {S}1 .. {S}{n} at levels 1 to n.
  RowWriter& Plain(const std::string& stem, int n) {
    for (int k = 1; k <= n; ++k) Row(k, stem + Str(k));
    return *this;
  }

  // {S}1 and {S}2 at levels 1 and 2, then for each step k from 3 to n the pair {S}{k}Fake at 2k-3 and {S}{k} at
  // 2k-2; a completed step shows the last digit of its number as its real level ("L10" shows 0).
  RowWriter& Step(const std::string& stem, int n) {
    Row(1, stem + "1").Row(2, stem + "2");
    for (int k = 3; k <= n; ++k) Row(2 * k - 3, stem + Str(k) + "Fake").Row(2 * k - 2, k % 10, stem + Str(k));
    return *this;
  }

  // A step ladder crowned by the castle: {S}MFake at 90 and {S}M at 91.
  RowWriter& StepWithCastle(const std::string& stem, int n) {
    return Step(stem, n).Row(90, stem + "MFake").Row(91, stem + "M");
  }

  // A step ladder ending in {S}{n}Fade at 2n-1.
  RowWriter& StepWithFade(const std::string& stem, int n) {
    return Step(stem, n).Row(2 * n - 1, stem + Str(n) + "Fade");
  }

  // The seven steps of a mine; its first row answers to two names.
  RowWriter& Mine(const std::string& letter) {
    const std::string mine = "MN_" + letter;
    return Row(1, mine + "1Fake," + mine)
        .Row(2, 1, mine + "1")
        .Row(3, mine + "2Fake")
        .Row(4, 2, mine + "2")
        .Row(5, mine + "3Fake")
        .Row(6, 3, mine + "3")
        .Row(7, mine + "4Fake");
  }

  // {P}CH1_{X} to {P}CH3_{X} at levels 1 to 3.
  RowWriter& Chest(const std::string& prefix, const std::string& letter) {
    for (int k = 1; k <= 3; ++k) Row(k, prefix + "CH" + Str(k) + "_" + letter);
    return *this;
  }

  // {P}OB1_{X} to {P}OB{n}_{X} at levels 1 to n.
  RowWriter& Obstacle(const std::string& prefix, const std::string& letter, int n) {
    for (int k = 1; k <= n; ++k) Row(k, prefix + "OB" + Str(k) + "_" + letter);
    return *this;
  }

 private:
  std::vector<PieceType>& rows_;
  int32_t categoryId_ = 0;
  int32_t typeId_ = 0;
};

// Highest step of each family whose letter comes from its type, indexed by type - 1 (or by type for the
// categories counted from type 0).
constexpr int kBuildingSteps[] = {7, 9, 9, 10, 10, 10, 11, 11, 12, 13, 14, 14, 14};               // 100: A..M
constexpr int kSeasonSteps[] = {11, 12, 12, 12};                                                  // 102: types 0..3
constexpr int kCharacterSteps[] = {1, 3, 6, 7, 8, 8, 9, 9, 10, 10, 11, 11, 11, 11, 11, 8, 8, 8};  // 300: A..R
constexpr int kObstacleSteps[] = {9, 9, 9, 9, 9, 10, 10, 11, 11, 12, 12, 12, 12};                 // 1700: A..M
constexpr int kCrSteps[] = {5, 5, 6, 7, 5, 6, 7, 5, 6, 7, 6, 7, 5, 6, 7, 5,
                            6, 7, 5, 6, 7, 5, 6, 7, 5, 6, 7, 5, 6, 7, 5};  // 2500: A..AE

// Families named one by one, listed by type.
struct StepFamily {
  int32_t typeId;
  const char* stem;
  int steps;
};
constexpr StepFamily kEventBuildings[] = {  // 101
    {0, "E1_A", 9}, {1, "E2_A", 9}, {2, "E3_B", 6}, {3, "E4_B", 6}, {4, "E5_B", 6},  {5, "H2_A", 9},
    {6, "E6_A", 8}, {7, "E7_A", 8}, {8, "E8_A", 8}, {9, "H3_A", 9}, {10, "H4_A", 9}, {99, "E99_B", 9}};

struct ChestFamily {
  int32_t typeId;
  const char* prefix;
  const char* letter;
};
constexpr ChestFamily kEventChests[] = {  // 540
    {0, "E1_", "A"},  {1, "E1_", "B"},  {10, "E2_", "A"}, {11, "E2_", "B"}, {20, "E3_", "C"}, {21, "E3_", "D"},
    {30, "E4_", "C"}, {31, "E4_", "D"}, {40, "E5_", "C"}, {41, "E5_", "D"}, {50, "E6_", "A"}, {51, "E6_", "B"},
    {60, "E7_", "A"}, {61, "E7_", "B"}, {70, "E8_", "A"}, {71, "E8_", "B"}, {80, "H2_", "A"}, {81, "H2_", "B"},
    {90, "H3_", "A"}, {91, "H3_", "B"}, {13, "H4_", "A"}, {14, "H4_", "B"}, {2, "SN_", "A"},  {12, "SN_", "B"},
    {22, "SN_", "C"}, {32, "SN_", "D"}};

struct ObstacleFamily {
  int32_t typeId;
  const char* prefix;
  const char* letter;
  int steps;
};
constexpr ObstacleFamily kEventObstacles[] = {  // 1701
    {0, "E1_", "A", 5},   {1, "E1_", "B", 5},   {2, "E2_", "A", 5},    {3, "E2_", "B", 5},   {4, "E3_", "A", 5},
    {5, "E3_", "B", 5},   {6, "E4_", "A", 5},   {7, "E4_", "B", 5},    {8, "E5_", "A", 5},   {9, "E5_", "B", 5},
    {10, "E6_", "A", 9},  {11, "E6_", "B", 9},  {12, "E7_", "A", 9},   {13, "E7_", "B", 9},  {14, "E8_", "A", 9},
    {15, "E8_", "B", 9},  {16, "H2_", "A", 10}, {17, "H2_", "B", 10},  {18, "H3_", "A", 10}, {19, "H3_", "B", 10},
    {20, "H4_", "A", 10}, {21, "H4_", "B", 10}, {98, "E99_", "A", 10}, {99, "E99_", "B", 10}};

template <class Family, size_t N>
const Family& OfType(const Family (&families)[N], int32_t typeId) {
  for (const Family& family : families) {
    if (family.typeId == typeId) return family;
  }
  throw std::logic_error("no piece family of type " + std::to_string(typeId));
}

void Buildings(RowWriter& w, int from, int to) {
  for (int t = from; t <= to; ++t) w.Family(100, t).StepWithCastle(Letter(t), kBuildingSteps[t - 1]);
}

void EventBuildings(RowWriter& w, std::initializer_list<int> types) {
  for (int t : types) {
    const StepFamily& f = OfType(kEventBuildings, t);
    w.Family(101, t).Step(f.stem, f.steps);
  }
}

void EventChests(RowWriter& w, std::initializer_list<int> types) {
  for (int t : types) {
    const ChestFamily& f = OfType(kEventChests, t);
    w.Family(540, t).Chest(f.prefix, f.letter);
  }
}

void EventObstacles(RowWriter& w, int from, int to) {
  for (int t = from; t <= to; ++t) {
    const ObstacleFamily& f = OfType(kEventObstacles, t);
    w.Family(1701, t).Obstacle(f.prefix, f.letter, f.steps);
  }
}

// 2200, types 1 to 38 ("E_SP_A" to "E_SP_AL"; types 3 to 16 stop at step 4) and 96 to 99 ("E_SP_TA" to "E_SP_TD").
void EventSpecials(RowWriter& w, int from, int to) {
  for (int t = from; t <= to; ++t) {
    if (t >= 96) {
      w.Family(2200, t).Plain("E_SP_T" + Letter(t - 95), 8);
    } else {
      w.Family(2200, t).Plain("E_SP_" + Letter(t), t >= 3 && t <= 16 ? 4 : 8);
    }
  }
}

}  // namespace

std::vector<PieceType> MakePieceTypeRows() {
  std::vector<PieceType> rows;
  rows.reserve(2234);
  RowWriter w(rows);

  for (int t = 1; t <= 31; ++t) w.Family(2500, t).Plain("CR_" + Letter(t), kCrSteps[t - 1]);
  w.Family(3000, 1).Row(1, "EH_1").Row(2, "ER_1");
  w.Family(3000, 2).Row(1, "EH_2").Row(2, "ER_2");
  w.Family(3001, 1).Row(1, "HLD2_MN").Row(2, "HLD2_RES");
  w.Family(2200, 0).Row(1, "HDR_1").Row(2, "HDR_2");
  w.Family(550, 1).Row(1, "CH1_HD").Row(2, "CH2_HD");
  w.Family(550, 2).Row(1, "CH1_HDC").Row(2, "CH2_HDC");
  for (int t = 1; t <= 31; ++t) w.Family(2900, t).Row(1, "HB_" + Letter(t));
  EventBuildings(w, {0, 1, 2, 3, 4, 5, 6, 7, 8, 99});
  EventChests(w, {0, 1, 10, 11, 20, 21, 30, 31, 40, 41, 50, 51, 60, 61, 70, 71, 80, 81});
  w.Family(549, 90).Chest("E99_", "A");
  w.Family(549, 91).Chest("E99_", "B");
  w.Family(550, 0).Row(0, "E_CH_Super");
  w.Family(551, 0).Row(1, "E_CH1_Special").Row(2, "E_CH2_Special").Row(3, "E_CH3_Special");
  EventObstacles(w, 0, 17);
  EventObstacles(w, 98, 99);
  Buildings(w, 12, 12);
  w.Family(2700, 0).Plain("LM_", 13);
  Buildings(w, 13, 13);
  EventSpecials(w, 1, 32);
  EventSpecials(w, 37, 38);
  EventSpecials(w, 96, 99);
  const char* seasonal[] = {"ES_SP_", "ES_SU_", "ES_AU_", "ES_WI_"};  // 2300 to 2303
  for (int c = 0; c < 4; ++c) {
    for (int t = 1; t <= 2; ++t) w.Family(2300 + c, t).Plain(seasonal[c] + Letter(t), 8);
  }
  Buildings(w, 1, 11);
  for (int t = 0; t <= 3; ++t) w.Family(102, t).Step("SN_" + Letter(t + 1), kSeasonSteps[t]);
  for (int t = 1; t <= 18; ++t) {
    const std::string npc = "NPC_" + Letter(t);
    w.Family(300, t).Row(0, npc).Plain(npc, kCharacterSteps[t - 1]);
  }
  for (int t = 1; t <= 13; ++t) w.Family(500, t).Chest("", Letter(t));
  w.Family(510, 1).Row(1, "SK1_PR").Row(2, "SK2_PR").Row(3, "SK3_PR");
  w.Family(520, 0).Row(1, "CH_Free").Row(2, "Z_SK_PR_Free");
  for (int t = 1; t <= 4; ++t) {
    w.Family(520, t).Row(1, "SN_CH_" + Letter(t) + "_Free").Row(2, "SN_CH_" + Letter(t) + "_Rich");
  }
  w.Family(530, 0).Row(1, "CH_NPC");
  EventChests(w, {2, 12, 22, 32});
  w.Family(550, 0).Row(1, "CH1_TR").Row(2, "CH2_TR").Row(3, "CH3_TR");
  w.Family(570, 0).Row(0, "BOX_Feed").Plain("BOX_A", 3);
  w.Family(570, 1).Plain("BOX_B", 3);
  w.Family(700, 1).Plain("Mana", 6);
  w.Family(710, 1).Plain("Hard", 6);
  w.Family(720, 1).Plain("Soft", 8);
  w.Family(730, 1).Plain("IslandEnergy", 3);
  w.Family(740, 1).Row(1, "Infinity1");
  w.Family(750, 1).Row(1, "Worker1");
  w.Family(750, 2).Row(1, "ZooWorker1");
  w.Family(900, 1).Plain("Boost_CR", 3).Row(4, "Boost_CR");
  w.Family(900, 2).Plain("Boost_WR", 4).Row(5, "Boost_WR");
  for (int t = 1; t <= 52; ++t) w.Family(1100, t).Row(1, "RC_" + Letter(t));
  w.Family(1101, 1).Row(1, "RC_C_A");
  for (int t = 1; t <= 11; ++t) w.Family(1300, t).Plain("PR_" + Letter(t), 5);
  w.Family(1301, 0).Plain("Z_PR_A", 5);
  w.Family(1301, 1).Plain("C_PR_A", 5);
  for (int t = 1; t <= 11; ++t) w.Family(1500, t).Row(1, "OB_PR_" + Letter(t));
  w.Family(1500, 12).Row(1, "OB_C_PR_A");
  w.Family(1700, 0).Row(1, "OB1_TT").Row(2, "OB2_TT");
  for (int t = 1; t <= 13; ++t) w.Family(1700, t).Obstacle("", Letter(t), kObstacleSteps[t - 1]);
  for (int t = 1; t <= 13; ++t) {
    for (int k = 1; k <= 6; ++k) w.Family(1800, t).Row(k, "HL" + Str(k) + "_" + Letter(t));
  }
  for (int t = 1; t <= 13; ++t) w.Family(1900, t).Mine(Letter(t));
  for (int t = 1; t <= 5; ++t) w.Family(2100, t).StepWithFade("EXT_" + Letter(t), 9);
  w.Family(9800, 0).Row(1, "Fog").Row(2, "Mist");
  w.Family(9900, 1).Row(1, "LockedEmpty");
  w.Family(9900, 2).Row(1, "BlockedEmpty");
  w.Family(9901, 0).Plain("TEMP_", 6);
  for (int t = 0; t <= 3; ++t) w.Family(9990, t).Plain("Dynamic_" + Letter(t + 1), 9);
  EventBuildings(w, {9, 10});
  EventSpecials(w, 33, 36);
  EventChests(w, {90, 91, 13, 14});
  EventObstacles(w, 18, 21);
  // The two token chests a "Chest" rush crowns without a token row, so a token row may name them too.
  w.Family(560, 0).Row(1, "Event_CH5_Token").Row(2, "Event_CH10_Token");
  return rows;
}
