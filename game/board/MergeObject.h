#pragma once
// The data of every main-board piece: one class per kind, each with its id writer, its maximum level and the two
// questions the merge asks (may this level merge, does another piece count as the same). A piece's data is owned
// by its view.
#include <cstdint>
#include <string>
#include <vector>

#include "game/board/BaseObject.h"
#include "game/board/PieceConfigs.h"
#include "game/foundation/Define.h"

// Plain resource record; carries no behaviour and the board never makes one.
class Resource : public BaseObject {
 public:
  Define::Currency type = Define::Currency::UNKNOW;
  int32_t value = 0;
};

class MergeObject : public BaseObject {
 public:
  int32_t level = 0;
  int32_t delay = 0;      // seconds the piece carries (a red worker's work time)
  int32_t castTime = 0;   // seconds of the running worker task, fixed when it starts
  int32_t startTime = 0;  // time stamp when the running timed task started
  CreatePieceSource createPieceSource = CreatePieceSource::Normal;
  bool newCreatePiece = true;  // false for pieces restored from the save
  bool IsAvailable = true;     // false under purple fog
  Define::PieceType type = Define::PieceType::UNKNOW;
  LootTable loots;

  // 0 is "no maximum": such a piece never merges.
  virtual int GetMaxLevel() const { return 0; }
  virtual bool IsSame(const MergeObject& other) const { return level == other.level; }
  virtual bool IsMergeableLevel(int /*level*/) const { return true; }
  Define::PieceType GetDataType() const { return type; }
};

class Building : public MergeObject {
 public:
  Define::BuildingType objType = Define::BuildingType::UNKNOW;
  bool isBuildingActive = false;  // its build is finished
  int32_t startBuildingTime = 0;
  bool isRedWorker = false;

  static std::string GetObid(Define::BuildingType type, int level);
  static int GetMaxLevel(Define::BuildingType type);
  Building(Define::BuildingType type, int level);  // level cut to the maximum; not active
  explicit Building(std::string_view obid);
  int GetMaxLevel() const override { return GetMaxLevel(objType); }
  bool IsMergeableLevel(int level) const override;
  bool IsSame(const MergeObject& other) const override;
};

class Special : public MergeObject {
 public:
  Define::SpecialType objType = Define::SpecialType::UNKNOW;
  bool isBuildingActive = false;
  int32_t startBuildingTime = 0;
  bool isRedWorker = false;
  bool isNewGeneration = false;

  static std::string GetObid(Define::SpecialType type, int level);
  static int GetMaxLevel(Define::SpecialType type);
  Special(Define::SpecialType type, int level);
  explicit Special(std::string_view obid);
  int GetMaxLevel() const override { return GetMaxLevel(objType); }
  bool IsMergeableLevel(int level) const override;
  bool IsSame(const MergeObject& other) const override;
};

class Character : public MergeObject {
 public:
  Define::Character objType = Define::Character::UNKNOW;
  int32_t startOrderTime = 0;

  static std::string GetObid(Define::Character character);
  explicit Character(Define::Character character);
  int GetMaxLevel() const override { return 1; }
  bool IsMergeableLevel(int) const override { return false; }
  bool IsSame(const MergeObject&) const override { return false; }
};

class Decoration : public MergeObject {
 public:
  Define::Character objType = Define::Character::UNKNOW;

  static std::string GetObid(Define::Character character, int level);
  static int GetMaxLevel(Define::Character character);
  Decoration(Define::Character character, int level);  // level cut to the maximum
  explicit Decoration(std::string_view obid);
  int GetMaxLevel() const override { return GetMaxLevel(objType); }
  bool IsMergeableLevel(int) const override { return GetMaxLevel() > 0; }
  bool IsSame(const MergeObject& other) const override;
};

class Plant : public MergeObject {
 public:
  Define::PlantType objType = Define::PlantType::UNKNOW;
  int32_t curLimit = 0;  // harvests left
  int32_t startCollectTime = 0;
  int32_t lastActiveTime = 0;

  static std::string GetObid(Define::PlantType type, int level);
  static int GetMaxLevel(Define::PlantType type);
  Plant() { type = Define::PieceType::PLANT; }  // for restoring
  Plant(Define::PlantType type, int level);     // harvests from the plant's reproduction row
  int GetMaxLevel() const override { return GetMaxLevel(objType); }
  bool IsMergeableLevel(int level) const override { return level < GetMaxLevel() - 1; }
  bool IsSame(const MergeObject& other) const override;
  // The row of a plant obstacle id ("OB_PR_A") and its energy cost (0 without a row).
  static const ObstacleConfig* GetObstacleConfig(std::string_view obstacleObid);
  static int GetObstacleEnergyCost(std::string_view obstacleObid);
};

class Currency : public MergeObject {
 public:
  Define::Currency objType = Define::Currency::UNKNOW;

  static int GetMaxLevel(Define::Currency currency);
  Currency(Define::Currency currency, int level);  // "Soft{0}", "Hard{0}", "Mana{0}"; other currencies no id
  int GetMaxLevel() const override { return GetMaxLevel(objType); }
  bool IsMergeableLevel(int level) const override { return level < GetMaxLevel(); }
  bool IsSame(const MergeObject& other) const override;
};

class Obstacle : public MergeObject {
 public:
  Define::BuildingType objType = Define::BuildingType::UNKNOW;
  int32_t lastActiveTime = 0;
  int32_t cutTimes = 0;  // cuts done

  // The level written is cut to the type's maximum when the type has one; `level` keeps what was given.
  static std::string GetObid(Define::BuildingType type, int level);  // "OB3_A"
  static int GetMaxLevel(Define::BuildingType type);
  Obstacle() { type = Define::PieceType::OBSTACLE; }  // for restoring
  Obstacle(Define::BuildingType type, int level, bool draggable);
  int GetMaxLevel() const override { return GetMaxLevel(objType); }
  bool IsMergeableLevel(int) const override { return false; }
  bool IsSame(const MergeObject& other) const override;
  // The step row of cut number `step` ("OB2_A" for step 2 of type A), or null.
  virtual const ObstacleConfig* GetObstacleConfig(int step) const;
  // The reward of the cut just done; empty without a row.
  virtual CurrencyTable GetObstacleStepReward() const;
  // The energy of the next cut; 0 without a row or an energy price.
  virtual int GetObstacleEnergyCost() const;
};

class Res : public Obstacle {
 public:
  static std::string GetObid(Define::BuildingType type, int level);  // "HL2_B", level cut as for obstacles
  static int GetMaxLevel(Define::BuildingType type);
  Res() { type = Define::PieceType::RESOURCE; }
  Res(Define::BuildingType type, int level, bool draggable);
  int GetMaxLevel() const override { return GetMaxLevel(objType); }
  bool IsMergeableLevel(int level) const override { return GetMaxLevel() > 0 && level % 2 == 1; }
  bool IsSame(const MergeObject& other) const override;
  const ObstacleConfig* GetObstacleConfig(int step) const override;
  int GetObstacleEnergyCost() const override;
};

class Chest : public MergeObject {
 public:
  Define::BuildingType objType = Define::BuildingType::UNKNOW;
  std::string prefix;
  std::string templete;
  bool isFree = false;
  bool isMerge = false;
  std::string free;  // the suffix
  // A season chest's "SN_A2" was put in once: a partial opening or a reload does not put it in again.
  bool seasonLootAdded = false;

  Chest() { type = Define::PieceType::CHEST; }  // for restoring
  Chest(std::string prefix, std::string templ, int level, Define::BuildingType type, std::string suffix);
  int GetMaxLevel() const override { return 3; }
  bool IsMergeableLevel(int level) const override { return level != 3; }
  bool IsSame(const MergeObject& other) const override;
};

class Food : public MergeObject {
 public:
  Food() { type = Define::PieceType::FOOD; }
  explicit Food(std::string_view obid);
  bool IsMergeableLevel(int) const override { return false; }
};

class Castle : public MergeObject {
 public:
  Define::BuildingType objType = Define::BuildingType::UNKNOW;
  std::vector<int32_t> buildingIndexs;  // the buildings it absorbed
  int32_t curUpgradePrice = 0;
  int32_t startUnearthTime = 0;
  int32_t startBuildingTime = 0;
  bool isRedWorker = false;
  bool isBase = false;  // the foundation (the "Fake" id)

  static std::string GetObid(Define::BuildingType type);  // "AM"
  Castle() { type = Define::PieceType::CASTLE; }
  Castle(Define::BuildingType type, bool isBase);
  bool IsMergeableLevel(int) const override { return false; }
  void AddBuilding(int32_t index) { buildingIndexs.push_back(index); }
  void UpdateData() {}
};

class Mine : public MergeObject {
 public:
  Define::BuildingType objType = Define::BuildingType::UNKNOW;
  int32_t curLoop = 0;
  int32_t curUnearthLoop = 0;
  int32_t startMineBuildingTime = 0;
  int32_t startUnearthTime = 0;
  bool isRedWorker = false;

  static std::string GetObid(Define::BuildingType type);  // "MN_A"
  Mine() { type = Define::PieceType::MINE; }
  Mine(Define::BuildingType type, int level);
  bool IsMergeableLevel(int) const override { return false; }
  void UpdateData() {}
};

class SKPack : public MergeObject {
 public:
  static std::string GetObid(int level);  // "SK2_PR"
  SKPack() { type = Define::PieceType::SK; }
  explicit SKPack(int level);
  int GetMaxLevel() const override { return 3; }
  bool IsMergeableLevel(int level) const override { return level != 3; }
  bool IsSame(const MergeObject& other) const override;
};

// The wildcard booster: at level 4 it counts as the same as a piece of any other kind.
class BoostCR : public MergeObject {
 public:
  static constexpr int kMaxLevel = 4;
  static std::string GetObid(int level);  // "Boost_CR" at level 4, else "Boost_CR{0}"
  explicit BoostCR(int level);
  int GetMaxLevel() const override { return kMaxLevel; }
  bool IsMergeableLevel(int) const override { return true; }
  bool IsSame(const MergeObject& other) const override;
  bool IsMaxLevel() const { return level == kMaxLevel; }
};

// The worker booster; at level 5 it is the red worker, whose work time comes from the "Boost_WR" piece row.
class BoostWR : public MergeObject {
 public:
  static constexpr int kMaxLevel = 5;
  static std::string GetObid(int level);  // "Boost_WR" at level 5, else "Boost_WR{0}"
  BoostWR() { type = Define::PieceType::BOOST_WR; }
  explicit BoostWR(int level);
  int GetMaxLevel() const override { return kMaxLevel; }
  bool IsMergeableLevel(int level) const override { return level != kMaxLevel; }
  bool IsSame(const MergeObject& other) const override;
};
