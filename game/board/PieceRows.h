#pragma once
// The rows of the board's configuration tables as read from JSON.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/json/JsonRecord.h"
#include "game/board/RowObjects.h"

struct PieceObject {
  std::string Uid;
  int32_t Delay = 0;
  std::vector<CurrencyObject> UnlockBonus;
  std::vector<CurrencyObject> CreateRewards;
  std::optional<CurrencyObject> ExchangePrice;
  std::optional<CurrencyObject> SpawnResources;
  JSON_RECORD(PieceObject, Uid, Delay, UnlockBonus, CreateRewards, ExchangePrice, SpawnResources)
};

struct ObstacleObject {
  std::string Uid;  // the step id ("OB2_A")
  int32_t Index = 0;
  std::string ChestId;
  int32_t Delay = 0;
  int32_t PieceAmount = 0;
  std::optional<MinMaxObject> CharactersAmount;
  std::optional<MinMaxObject> HoldersAmount;
  std::optional<MinMaxObject> ProductionAmount;
  std::vector<WeightObject> PieceWeights;
  std::optional<CurrencyObject> Price;
  std::vector<CurrencyObject> StepRewards;
  JSON_RECORD(ObstacleObject, Uid, Index, ChestId, Delay, PieceAmount, CharactersAmount, HoldersAmount,
              ProductionAmount, PieceWeights, Price, StepRewards)
};

struct CastleObject {
  std::string Uid;
  int32_t Delay = 0;
  int32_t PieceAmount = 0;
  std::vector<WeightObject> PieceWeights;
  std::optional<CurrencyObject> Price;
  std::vector<CurrencyObject> StepRewards;
  int32_t UpgradePrice = 0;
  JSON_RECORD(CastleObject, Uid, Delay, PieceAmount, PieceWeights, Price, StepRewards, UpgradePrice)
};

struct PieceSpawnConfig {
  std::string Uid;  // template id
  int32_t Index = 0;  // level
  std::vector<CurrencyObject> SpawnPieces;
  JSON_RECORD(PieceSpawnConfig, Uid, Index, SpawnPieces)
};

struct EventPieceObject {
  std::string eventName;  // a rush event
  std::vector<std::string> PieceList;
  JSON_RECORD(EventPieceObject, eventName, PieceList)
};

struct EventItemTempObject {
  std::string Template;
  std::vector<EventPieceObject> EventList;
  JSON_RECORD(EventItemTempObject, Template, EventList)
};

struct CastleExchangeObject {
  int32_t level = 0;
  int32_t coin = 0;
  JSON_RECORD(CastleExchangeObject, level, coin)
};

// ---- Producer tables ----------------------------------------------------------------------------------------

// One castle at one level ("AM_2").
struct PiecesMakingObject {
  std::string Uid;
  int32_t Delay = 0;  // seconds of one production cycle
  std::optional<CurrencyObject> Price;  // paid when a collection starts
  std::vector<CurrencyObject> StepRewards;
  int32_t PieceAmount = 0;
  std::vector<WeightObject> PieceWeights;
  int32_t UpgradePrice = 0;  // upgrade points needed to reach this level
  JSON_RECORD(PiecesMakingObject, Uid, Delay, Price, StepRewards, PieceAmount, PieceWeights, UpgradePrice)
};

struct PiecesToUpgradeObject {
  std::string Uid;  // a piece that can be fed to a castle
  int32_t UpgradePoints = 0;
  JSON_RECORD(PiecesToUpgradeObject, Uid, UpgradePoints)
};

struct MineObject {
  std::string Uid;
  int32_t Loop = 0;  // rebuild loops; -1: the rebuild time does not grow
  int32_t Size = 0;  // unearth actions per cycle
  std::optional<CurrencyObject> Price;  // per action
  std::optional<MinMaxObject> StepPiecesRange;
  std::vector<WeightObject> StepPiecesRewards;
  std::vector<CurrencyObject> StepCurrencyRewards;
  std::vector<WeightObject> LastPiecesRewards;
  int32_t Delay = 0;  // seconds added to the rebuild time per loop done
  std::string LockedByMonument;
  JSON_RECORD(MineObject, Uid, Loop, Size, Price, StepPiecesRange, StepPiecesRewards, StepCurrencyRewards,
              LastPiecesRewards, Delay, LockedByMonument)
};

struct ChestObject {
  std::string Uid;  // a template name, or "SK_PR"
  int32_t Index = 0;
  std::optional<MinMaxObject> ProductionAmount;
  std::optional<MinMaxObject> ResourcesAmount;
  std::optional<MinMaxObject> CharactersAmount;
  int32_t PieceAmount = 0;
  std::vector<WeightObject> PieceWeights;
  JSON_RECORD(ChestObject, Uid, Index, ProductionAmount, ResourcesAmount, CharactersAmount, PieceAmount,
              PieceWeights)
};

struct ConformityObject {
  std::string Uid;  // a chest id
  std::string Template;
  JSON_RECORD(ConformityObject, Uid, Template)
};

struct TemplateMapObj {
  std::string templ;
  std::vector<std::string> child;
  friend auto JsonFields(const TemplateMapObj*) {
    return std::tuple{engine::json::Field("template", &TemplateMapObj::templ),
                      engine::json::Field("child", &TemplateMapObj::child)};
  }
};
