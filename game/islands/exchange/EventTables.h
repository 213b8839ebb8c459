#pragma once
// The event tables beside the activity rows (game/startup/ActivityModel.h), one row per event, matched by the
// event's name: the exchange rules and the areas that bring them in, the exchange guide, the special chests and
// the event energy each cleared area pays. Plain rows, built once from the tables and only read.
//
//   islands::EventTables tables;
//   std::vector<std::string> errors = tables.Load(board::PackedTables());
//   const EventFogRewardModel* fog = tables.FogRewardsOf("TutorialIsland_event");   // null: no row
//
// A table that does not read is logged by the caller, and its lookups give none, as for an event without a row.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/json/JsonRecord.h"
#include "game/board/TableReader.h"
#include "game/startup/ActivityModel.h"

// ---- "ActivityConfig/item_tbexchangerule": what a character trades

struct RuleObject {
  std::string Uid;  // a piece kind at one level
  int32_t Amount = 0;
  JSON_RECORD(RuleObject, Uid, Amount)
};

struct Rule {
  std::string RuleId;
  std::string RuleType;  // "CharacterA" or "CharacterB"
  std::vector<RuleObject> Needs;
  std::vector<RuleObject> Result;
  JSON_RECORD(Rule, RuleId, RuleType, Needs, Result)
};

struct ExchangeRuleModel {
  int32_t Id = 0;
  std::string Name;
  std::vector<Rule> Rules;
  JSON_RECORD(ExchangeRuleModel, Id, Name, Rules)
};

// ---- "ActivityConfig/item_tbexchange": which rules each area brings in, with their draw weights

struct RuleWeight {
  std::string RuleId;
  int32_t Weights = 0;
  JSON_RECORD(RuleWeight, RuleId, Weights)
};

struct FogRules {
  std::string FogUid;
  std::vector<RuleWeight> RulesWeights;
  JSON_RECORD(FogRules, FogUid, RulesWeights)
};

struct ExchangeModel {
  int32_t Id = 0;
  std::string Name;
  bool IsChange = false;  // a column the game does not read
  std::vector<FogRules> AreaRules;
  JSON_RECORD(ExchangeModel, Id, Name, IsChange, AreaRules)
};

// ---- "ActivityConfig/item_tbeventitemguidemodel": the exchange guide

struct GuideItems {
  std::string Itemid;                      // an item the player is guided to
  std::vector<std::string> GuideItemList;  // the island pieces that lead to it, best first
  JSON_RECORD(GuideItems, Itemid, GuideItemList)
};

struct EventItemGuideModel {
  int32_t Id = 0;
  std::string Name;
  std::vector<GuideItems> ExchangeGuide;
  JSON_RECORD(EventItemGuideModel, Id, Name, ExchangeGuide)
};

// ---- "ActivityConfig/item_tbeventbonuschest": the special chests' contents

struct EventSpecialChestModel {
  std::string Itemid;  // a special chest of the event ("E_CH_Super")
  std::vector<TargetReward> ChestRewardList;
  JSON_RECORD(EventSpecialChestModel, Itemid, ChestRewardList)
};

struct EventChestSpecialModel {
  int32_t Id = 0;
  std::string Name;
  std::vector<EventSpecialChestModel> EventChests;
  JSON_RECORD(EventChestSpecialModel, Id, Name, EventChests)
};

// ---- "ActivityConfig/item_tbeventfogreward": event energy paid when an area is cleared

struct FogUnLockReward {
  std::string FogUid;
  int32_t UnlockReward = 0;
  JSON_RECORD(FogUnLockReward, FogUid, UnlockReward)
};

struct EventFogRewardModel {
  int32_t Id = 0;
  std::string Name;  // an event, or "EventIsland" for the events without a row of their own
  std::vector<FogUnLockReward> FogUnlockRewardList;
  JSON_RECORD(EventFogRewardModel, Id, Name, FogUnlockRewardList)
};

namespace islands {

struct EventTables {
  static constexpr const char* kExchangeRuleTable = "ActivityConfig/item_tbexchangerule";
  static constexpr const char* kExchangeTable = "ActivityConfig/item_tbexchange";
  static constexpr const char* kGuideTable = "ActivityConfig/item_tbeventitemguidemodel";
  static constexpr const char* kChestSpecialTable = "ActivityConfig/item_tbeventbonuschest";
  static constexpr const char* kFogRewardTable = "ActivityConfig/item_tbeventfogreward";
  // The row of the events that have no fog-reward row of their own.
  static constexpr const char* kDefaultFogRewards = "EventIsland";

  std::vector<ExchangeRuleModel> exchangeRules;
  std::vector<ExchangeModel> exchanges;
  std::vector<EventItemGuideModel> guides;
  std::vector<EventChestSpecialModel> specialChests;
  std::vector<EventFogRewardModel> fogRewards;

  // All five; one line per table that does not read ("<table>: does not read: ..."), whose rows stay empty.
  std::vector<std::string> Load(const board::TableReader& read);

  // The first row of the event, or null.
  const ExchangeRuleModel* ExchangeRulesOf(std::string_view event) const;
  const ExchangeModel* ExchangeOf(std::string_view event) const;
  const EventItemGuideModel* GuideOf(std::string_view event) const;
  const EventChestSpecialModel* SpecialChestsOf(std::string_view event) const;
  // The event's row, else the "EventIsland" row, else null.
  const EventFogRewardModel* FogRewardsOf(std::string_view event) const;
};

}  // namespace islands
