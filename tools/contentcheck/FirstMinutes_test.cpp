// A new player's first minutes, worked out from the shipped tables through the game's own readers: the player
// starts at level 1 with nothing and an empty board, so the first area must open for nothing, and its pieces
// with what its chest surely holds must merge past level 1 and, in any order of merges, hold the mana the next
// area asks. A designer who thins out the first chest or raises a price breaks this test, not the first session.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <limits>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "game/board/ChestsManager.h"
#include "game/board/MapManager.h"
#include "game/board/MergeRules.h"
#include "game/board/PieceManager.h"
#include "game/board/PieceConfigs.h"
#include "game/board/PieceRows.h"
#include "game/catalogue/PieceTypesManager.h"
#include "game/economy/LevelManager.h"
#include "game/economy/testing/EconomyRun.h"
#include "tools/contentcheck/ContentCheck.h"

namespace {

// The id one level up: plants and currency piles end in their level ("PR_A1" → "PR_A2", "Mana2" → "Mana3").
std::string NextLevel(const std::string& obid) {
  size_t digits = obid.size();
  while (digits > 0 && std::isdigit(static_cast<unsigned char>(obid[digits - 1]))) --digits;
  return obid.substr(0, digits) + std::to_string(std::stoi(obid.substr(digits)) + 1);
}

int Amount(const CurrencyTable& table, Define::Currency currency) {
  const auto it = table.find(currency);
  return it == table.end() ? 0 : it->second;
}

const PieceConfig& Row(const std::string& obid) {
  const PieceConfig* row = PieceManager::Instance()->GetPieceById(obid);
  if (!row) throw std::runtime_error("no Pieces row for " + obid);
  return *row;
}

// Pieces by id; a merge takes k >= 3 equal pieces and gives the game's counts one level up and left over.
using Pile = std::map<std::string, int>;

bool Mergeable(const std::string& obid) { return PieceManager::Instance()->GetPieceById(NextLevel(obid)) != nullptr; }

Pile Merge(Pile pile, const std::string& obid, int k) {
  const board::MergeCounts counts = board::GetMergeCounts(k);
  pile[obid] -= k - counts.objectNum;
  pile[NextLevel(obid)] += counts.nextObjectNum;
  return pile;
}

int Mana(const Pile& pile) {
  int mana = 0;
  for (const auto& [obid, n] : pile) mana += n * Amount(Row(obid).spawnResources, Define::Currency::MANA);
  return mana;
}

// The least mana the player can end with, merging the piles in any order (or not at all).
int LeastMana(const Pile& pile) {
  int least = Mana(pile);
  for (const auto& [obid, n] : pile)
    if (Mergeable(obid))
      for (int k = 3; k <= n; ++k) least = std::min(least, LeastMana(Merge(pile, obid, k)));
  return least;
}

// The experience of merging every plant in threes, lowest level first, as far as it goes.
int PlantMergeExperience(Pile pile) {
  int exp = 0;
  for (bool merged = true; merged;) {
    merged = false;
    for (const auto& [obid, n] : pile)
      if (n >= 3 && Mergeable(obid)) {
        const board::MergeCounts counts = board::GetMergeCounts(3);
        exp += counts.nextObjectNum * Amount(Row(NextLevel(obid)).createRewards, Define::Currency::EXP);
        pile = Merge(pile, obid, 3);
        merged = true;
        break;
      }
  }
  return exp;
}

class FirstMinutes : public ::testing::Test {
 protected:
  FirstMinutes() {
    const board::TableReader read = contentcheck::FolderTables(PROJECT_SOURCE_DIR "/content/tables");
    PieceTypesManager::Instance()->Init();
    PieceManager::Instance()->LoadData(read);
    PieceManager::Instance()->UpdateLevelLootWeight(1);
    ChestsManager::Instance()->Init(read);
    MapManager::Instance()->Init(read);
  }

  // The mana areas in the order the bubbles walk them.
  static std::vector<const Area*> ManaAreas() {
    std::vector<const Area*> areas;
    for (const auto& area : MapManager::Instance()->areas())
      if (area->price.size() && area->price.begin()->first == Define::Currency::MANA) areas.push_back(area.get());
    return areas;
  }

  economy_testing::EconomyRun run;  // the shipped level table, a fresh player record
};

TEST_F(FirstMinutes, TheFirstAreaAndItsChestReachLevelTwoAndPayForTheNextArea) {
  const std::vector<const Area*> areas = ManaAreas();
  ASSERT_GE(areas.size(), 2u);
  const Area& first = *areas[0];
  const Area& next = *areas[1];
  EXPECT_EQ(first.unlockLevel, 1) << first.areaId << ": open to a new player";
  EXPECT_EQ(first.unlockMana, 0) << first.areaId << ": cleared by the first tap";
  EXPECT_EQ(first.unlockCharacter, Define::Character::UNKNOW) << first.areaId;

  // What the first area gives, and what its chests surely hold: their smallest counts, each weighted pick the
  // poorest in mana, produce from the level-1 plants.
  const auto& plants = PieceManager::Instance()->plantLootWeight();
  ASSERT_EQ(plants.size(), 1u) << "level 1 grows one plant";
  const std::string plant = plants.begin()->first;
  Pile board;
  int chests = 0;
  for (const auto& [obid, cells] : first.pieces) {
    const int n = static_cast<int>(cells.size());
    if (PieceManager::GetPieceTypeByKey(obid) != Define::PieceType::CHEST) {
      board[obid] += n;
      continue;
    }
    const ChestObject* row = ChestsManager::Instance()->GetChest(obid);
    ASSERT_NE(row, nullptr) << obid << " has contents";
    chests += n;
    board[plant] += n * (row->ProductionAmount ? row->ProductionAmount->Min : 0);
    std::string poorest;
    int least = std::numeric_limits<int>::max();
    for (const WeightObject& w : row->PieceWeights) {
      const PieceConfig* config = PieceManager::Instance()->GetPieceById(w.Uid);
      const int mana = config ? Amount(config->spawnResources, Define::Currency::MANA) : 0;
      if (w.Weight > 0 && mana < least) {
        least = mana;
        poorest = w.Uid;
      }
    }
    if (!poorest.empty()) board[poorest] += n * row->PieceAmount;
  }
  EXPECT_GE(chests, 1) << first.areaId << " holds a chest";

  Pile grown, piles;
  for (const auto& [obid, n] : board)
    (PieceManager::GetPieceTypeByKey(obid) == Define::PieceType::PLANT ? grown : piles)[obid] = n;
  const int exp = PlantMergeExperience(grown);
  LevelManager::Instance()->SetLevelData(exp);
  EXPECT_GE(LevelManager::Instance()->GetUserLevel(), next.unlockLevel)
      << "merging the first plants pays " << exp << " experience";
  EXPECT_GE(LeastMana(piles), next.unlockMana) << next.areaId << " costs " << next.unlockMana << " mana; the "
                                               << "first piles hold " << Mana(piles) << " before any merge";
}

}  // namespace
