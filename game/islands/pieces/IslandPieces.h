#pragma once
// The kinds of island piece data, one class per kind, chosen by the catalogue category of the piece's entry
// (NewPieceData), each with its merge answers and what it takes back from a saved piece. The shared base
// PieceData (game/board/PieceData.h) is a main-board MergeObject, so the main board's merge rules take these.
//
//   std::unique_ptr<PieceData> data = islands::NewPieceData(*entry);   // null: no piece of that entry is made
//   if (data && saved) data->TakeBack(*saved);
//
// Merge answers per kind (a kind whose answer reads the maximum uses the catalogue's top level of its family):
//   buildings     the catalogue's maximum; a placeholder ("Fake" in its id) never merges and is never the same
//   characters, event specials   the catalogue's maximum; base sameness
//   chests        the catalogue's maximum; only two merging chests are the same
//   currencies    the catalogue's maximum; only two currency pieces are the same
//   energy        never merges
//   crystal booster   maximum 4; at level 4 it is the same as any piece but a crystal booster; two boosters are
//                     the same when of one level below 4
//   obstacles     never merge; same category and level (not type)
// and no kind merges at a level whose next level the catalogue lacks.
#include <cstdint>
#include <memory>
#include <string>

#include "game/board/PieceConfigs.h"
#include "game/board/PieceData.h"
#include "game/catalogue/PieceType.h"

namespace islands {

// The categories the kinds are chosen by.
namespace category {
inline constexpr int32_t kEventBuilding = 101;
inline constexpr int32_t kCharacter = 300;
inline constexpr int32_t kChest = 500;
inline constexpr int32_t kPack = 510;  // no island piece
inline constexpr int32_t kChestNoMerge1 = 520, kChestNoMerge2 = 530;
inline constexpr int32_t kEventChest = 540, kEventChestA = 541, kEventChestB = 542, kEventChestC = 549;
inline constexpr int32_t kSuperChest = 550, kSpecialChest = 551;
inline constexpr int32_t kMana = 700, kCrystal = 710, kCoin = 720;
inline constexpr int32_t kIslandEnergy = 730;
inline constexpr int32_t kBooster = 900;  // type 1: the crystal booster; any other type: no island piece
inline constexpr int32_t kObstacle = 1700, kEventObstacle = 1701;
inline constexpr int32_t kSpecial = 2200, kEventSpecial = 2300;
}  // namespace category

// The data kind a catalogue entry makes, or null for the entries no island piece is made of (category 510 and
// boosters of another type than 1). The data holds the entry, its level and its object id.
std::unique_ptr<PieceData> NewPieceData(const PieceType& entry);

}  // namespace islands

class EventBuildingData : public PieceData {
 public:
  bool isFake = false;  // a placeholder (a construction site): its object id holds "Fake"

  EventBuildingData() = default;
  explicit EventBuildingData(const PieceType& entry);

  int GetMaxLevel() const override;
  bool IsMergeableLevel(int level) const override;
  bool IsSame(const MergeObject& other) const override;
  void TakeBack(const PieceData& saved) override;  // also the build's start and length

  // The real building a placeholder stands for: the entry's object id without "Fake".
  std::string GetRealObid() const;
  // A placeholder becomes the entry one level up (the object id stays); nothing for a real building.
  void SetNotFake();
};

class NPCData : public PieceData {
 public:
  int GetMaxLevel() const override;
  void TakeBack(const PieceData& saved) override;  // also the needs (loots)
};

class ChestData : public PieceData {
 public:
  bool isMerge = true;  // false for the chests of categories 520 and 530

  ChestData() = default;
  explicit ChestData(const PieceType& entry);

  int GetMaxLevel() const override;
  bool IsSame(const MergeObject& other) const override;
  void TakeBack(const PieceData& saved) override;  // also what is left in it
};

class CurrencyData : public PieceData {
 public:
  int GetMaxLevel() const override;
  bool IsSame(const MergeObject& other) const override;
};

class EnergyData : public PieceData {
 public:
  bool IsMergeableLevel(int) const override { return false; }
};

class BoostCRData : public PieceData {
 public:
  static constexpr int kMaxLevel = 4;
  int GetMaxLevel() const override { return kMaxLevel; }
  bool IsSame(const MergeObject& other) const override;
};

class ObstaclePieceData : public PieceData {
 public:
  int32_t cutTimes = 0;  // cuts begun so far

  ObstaclePieceData() { isDragable = false; }

  bool IsMergeableLevel(int) const override { return false; }
  bool IsSame(const MergeObject& other) const override;
  void TakeBack(const PieceData& saved) override;  // also the cut's start, the cuts and the loot

  // The Obstacles row of cut number `step` of this obstacle's template (the running event's template of its
  // object id); null when there is none.
  const ObstacleConfig* GetObstacleConfig(int step) const;
  // The reward of the cut just done; empty without a row.
  CurrencyTable GetObstacleStepReward() const;
  // The event energy the next cut costs; 0 without a row or an event-energy price.
  int GetObstacleEnergyCost() const;
};

class EventSpecialData : public PieceData {
 public:
  bool isNewGeneration = false;  // made one level up by a merge (not a left-over piece)

  int GetMaxLevel() const override;
  void TakeBack(const PieceData& saved) override;  // also what it spawned (loots)
};
