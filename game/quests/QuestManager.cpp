/*
 * Turns the JSON quest tables into quests, unlock rules and event story rules, and draws the daily
 * set from the quests. The constructor fills the name maps first, since the loads translate goal
 * and trigger names through them. A load parses a whole table, then logs and drops the rows it
 * cannot use, while a table that does not parse or has the wrong outer type throws. Lookups return
 * pointers into the loaded containers, so a reload ends their life. The draw depends only on the
 * loaded quests and the date.
 */
#include "game/quests/QuestManager.h"

#include <algorithm>
#include <charconv>

#include "engine/core/Log.h"
#include "engine/text/DateTime.h"
#include "game/board/TableRows.h"
#include "game/foundation/GameRandom.h"
#include "game/foundation/Utils.h"
#include "game/quests/QuestGoals.h"
#include "game/startup/GameManager.h"

namespace {

using engine::json::Json;

// A failed read and a failed parse both end in TableFailure, which throws with the table's name.
// It does not return, so no value is needed after the catch.
Json ReadTree(const board::TableReader& read, std::string_view table) {
  try {
    return engine::json::ParseTree(read(table));
  } catch (const std::exception& e) {
    board::TableFailure(table, e.what());
  }
}

// Lets a table write a value quoted or bare: the number 4 becomes "4", the same as the string "4",
// and null becomes empty.
std::string Text(const Json& value) {
  if (value.is_string()) return value.get<std::string>();
  if (value.is_null()) return {};
  return value.dump();
}

// The whole text must be one int: "4" passes, while "", "4x", " 4", "+4" and a number too large
// for int fail. A minus sign is accepted.
bool IsDecimal(std::string_view text) {
  int value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  return ec == std::errc() && end == text.data() + text.size() && !text.empty();
}

// A currency named twice in one list is a slip of the author: the amounts add up and the row still loads.
engine::OrderedMap<Define::Currency, int> RewardMap(const std::string& questId, const QuestObject& row) {
  engine::OrderedMap<Define::Currency, int> reward;
  for (const CurrencyObject& entry : row.Reward) {
    const Define::Currency currency = Define::ToCurrency(entry.Currency);
    if (currency == Define::Currency::UNKNOW) {
      Utils::DebugLog(EventDefine::DebugType::DATA_ACCESS, questId + " Currency " + entry.Currency + " Type Unknow");
      continue;
    }
    // emplace leaves an existing entry alone and returns it, so a repeated amount is added by
    // hand: Coins 3 and Coins 4 give 7.
    auto [it, added] = reward.emplace(currency, entry.Amount);
    if (added) continue;
    it->second += entry.Amount;
    engine::Log::Error("Quest " + questId + ": Reward names \"" + entry.Currency + "\" twice; the amounts are summed");
  }
  return reward;
}

}  // namespace

// The keys must equal the table text letter for letter, "SuperChestOpend" included; a name spelled
// otherwise reads as UNKNOW.
QuestManager::QuestManager() {
  using S = Define::QuestSubType;
  for (const auto& [name, kind] : std::initializer_list<std::pair<const char*, S>>{
           {"CreatePiece", S::CREATE_PIECE},         {"ClearFog", S::CLEAR_FOG},
           {"KillTree", S::KILL_TREE},               {"CollectIngredient", S::COLLECT_INGREDIENT},
           {"OpenChest", S::OPEN_CHEST},             {"UseMine", S::USE_MINE},
           {"CompleteOrder", S::COMPLETE_ORDER},     {"HitTree", S::HIT_TREE},
           {"SuperMatch", S::SUPER_MATCH},           {"UseMonument", S::USE_MONUMENT},
           {"SeasonalPiece", S::SEASONAL_PIECE},     {"ConvertProduct", S::CONVERT_PRODUCT},
           {"UseWorker", S::USE_WORKER},             {"OpenChestType", S::OPEN_CHEST_TYPE},
           {"CompleteDailyTask", S::COMPLETE_DAILY_TASK}, {"Match", S::MATCH},
           {"PurchaseInMarket", S::PURCHASE_IN_MARKET}, {"CurrencyCollect", S::CURRENCY_COLLECT},
           {"CurrencySpend", S::CURRENCY_SPEND}})
    subTypeConfig.emplace(name, kind);
  using T = Define::QuestTriggerType;
  for (const auto& [name, kind] : std::initializer_list<std::pair<const char*, T>>{
           {"TutorialStep", T::TUTORIAL},          {"QuestCompleted", T::QUEST_COMPLETED},
           {"FogCleared", T::FOG_CLEARED},         {"PieceUnlocked", T::PIECE_UNLOCKED},
           {"PieceNotUnlocked", T::PIECE_NOT_UNLOCKED}, {"PlayerLevel", T::PLAYER_LEVEL},
           {"NewEvent", T::NEW_EVENT},             {"SuperChestOpend", T::SUPER_CHEST_OPENED},
           {"EventGameInProgress", T::EVENT_GAME_IN_PROGRESS}})
    triggerTypeConfig.emplace(name, kind);
}

void QuestManager::LoadData() { LoadData(board::PackedTables()); }

// The two tables are swapped in one after the other, so when the rule table throws, the new quests
// are already in place.
void QuestManager::LoadData(const board::TableReader& read) {
  LoadQuestData(read);
  LoadQuestConditionData(read);
}

// An unknown or empty group becomes MAIN without a log line, and the daily draw takes nothing from
// MAIN.
Define::QuestGroup QuestManager::ToQuestGroup(std::string_view name) {
  using G = Define::QuestGroup;
  if (name == "Permanent") return G::PERMANENT;
  if (name == "Easy") return G::EASY;
  if (name == "Normal") return G::NORMAL;
  if (name == "Hard") return G::HARD;
  return G::MAIN;
}

Define::QuestType QuestManager::ToQuestType(std::string_view name) {
  if (name == "Recurring") return Define::QuestType::RECURRING;
  if (name == "Daily") return Define::QuestType::DAILY;
  return Define::QuestType::STORY;
}

// An unknown goal kind does not drop the quest. It loads as UNKNOW, which has no row in the goal
// sources, so the daily draw passes it over.
Define::QuestSubType QuestManager::ToSubType(std::string_view name) const {
  auto it = subTypeConfig.find(std::string(name));
  if (it != subTypeConfig.end()) return it->second;
  Utils::DebugLog(EventDefine::DebugType::DATA_ERROR, "Quest subType data unknow");
  return Define::QuestSubType::UNKNOW;
}

Define::QuestTriggerType QuestManager::ToTriggerType(std::string_view name) const {
  auto it = triggerTypeConfig.find(std::string(name));
  if (it != triggerTypeConfig.end()) return it->second;
  Utils::DebugLog(EventDefine::DebugType::DATA_ERROR, "Quest triggerType data unknow");
  return Define::QuestTriggerType::UNKNOW;
}

void QuestManager::LoadQuestData(const board::TableReader& read) {
  const Json tree = ReadTree(read, kQuestTable);
  if (!tree.is_object()) board::TableFailure(kQuestTable, "not an object of quest ids");
  // Filled aside and moved in after the last row, so quests of an earlier load do not linger, and
  // a table that throws leaves them as they were.
  engine::OrderedMap<std::string, Quest> built;
  std::vector<CurrencyObject> clearRewards;
  for (const auto& [key, value] : tree.items()) {
    QuestObject row;
    // Caught per row: a value of the wrong type, such as "TargetValue": "many", costs that row and
    // not the table.
    try {
      engine::json::FromJson(value, row);
    } catch (const std::exception& e) {
      engine::Log::Error(std::string("Quest ") + key + " does not read (" + e.what() + "); left out");
      continue;
    }
    const bool clearAll = key == kDailyClearAll;
    if (!clearAll && !row.SubType) {
      Utils::DebugLog(EventDefine::DebugType::DATA_ACCESS, key + " SubType Unknow");
      continue;
    }
    Quest quest{.id = {},
                .descHint = row.DescHint,
                .descIcon = row.DescIcon,
                .descMessage = row.DescMessage,
                .descTitle = row.DescTitle,
                .group = ToQuestGroup(row.Group),
                .pieceObid = row.PieceObid,
                // The clear-all row needs no goal: without one it still loads.
                .subType = row.SubType ? ToSubType(*row.SubType) : Define::QuestSubType::UNKNOW,
                .reward = std::nullopt,
                .targetMax = row.TargetMax,
                .targetMin = row.TargetMin,
                .targetValue = row.TargetValue,
                .questType = ToQuestType(row.Type),
                .diffGroup = row.DiffGroup};
    // The clear-all rewards stay a list because each entry is a day of its own; RewardMap would
    // add up two days that pay the same currency. The quest itself keeps no reward.
    if (clearAll) clearRewards = row.Reward;
    else quest.reward = RewardMap(key, row);
    built.emplace(key, std::move(quest));
  }
  quests = std::move(built);
  dailyClearRewards = std::move(clearRewards);
}

// Gives nothing only for a row that is not an object or has an unreadable level. Other slips cost
// a single condition or leave a field at its default.
std::optional<QuestCondition> QuestManager::ReadCondition(const Json& row, std::string_view table) const {
  if (!row.is_object()) {
    engine::Log::Error(std::string(table) + ": a rule that is not an object; left out");
    return std::nullopt;
  }
  QuestCondition rule;
  rule.id = row.contains("Id") ? Text(row["Id"]) : std::string();
  if (row.contains("SilentComplete") && row["SilentComplete"].is_boolean()) rule.silentComplete = row["SilentComplete"].get<bool>();
  if (row.contains("Conditions") && row["Conditions"].is_array()) {
    for (const Json& entry : row["Conditions"]) {
      if (!entry.is_object() || !entry.contains("Type") || !entry.contains("Value")) {
        engine::Log::Error(std::string(table) + " " + rule.id + ": a condition without \"Type\" and \"Value\"; dropped");
        continue;
      }
      const Define::QuestTriggerType kind = ToTriggerType(Text(entry["Type"]));
      // ToTriggerType has already logged the unknown name.
      if (kind == Define::QuestTriggerType::UNKNOW) continue;
      std::string value = Text(entry["Value"]);
      // A level gate that does not read could open the rule too early: the whole rule waits for a fixed table.
      if (kind == Define::QuestTriggerType::PLAYER_LEVEL && !IsDecimal(value)) {
        engine::Log::Error(std::string(table) + " " + rule.id + ": player level \"" + value +
                           "\" is not a number; the rule is left out");
        return std::nullopt;
      }
      rule.conditions.emplace_back(kind, std::move(value));
    }
  }
  // The ids are stored as written and are not checked against quests.
  if (row.contains("QuestUnlock") && row["QuestUnlock"].is_array())
    for (const Json& id : row["QuestUnlock"]) rule.unlockQuests.push_back(Text(id));
  return rule;
}

void QuestManager::LoadQuestConditionData(const board::TableReader& read) {
  const Json tree = ReadTree(read, kConditionTable);
  if (!tree.is_array()) board::TableFailure(kConditionTable, "not a list of rules");
  std::vector<QuestCondition> built;
  // Table order is kept, as GetUnlockQuestListByQuestId answers with the first rule that fits.
  for (const Json& row : tree)
    if (auto rule = ReadCondition(row, kConditionTable)) built.push_back(std::move(*rule));
  conditions = std::move(built);
}

void QuestManager::LoadEventStoryConditionData(std::string_view activity) {
  LoadEventStoryConditionData(activity, board::PackedTables());
}

void QuestManager::LoadEventStoryConditionData(std::string_view activity, const board::TableReader& read) {
  const Json tree = ReadTree(read, kEventStoryTable);
  if (!tree.is_array()) board::TableFailure(kEventStoryTable, "not a list of events");
  // From here the rules count as loaded, even when the check on the name leaves them empty. A
  // table that throws before this point leaves the earlier rules in place.
  EventStoryConditions.emplace();
  std::string name(activity);
  // For a blank name the search gives npos and everything is erased. The next line then computes
  // npos + 1, which wraps to 0, and erases nothing from the empty string.
  name.erase(0, name.find_first_not_of(" \t\r\n"));
  name.erase(name.find_last_not_of(" \t\r\n") + 1);
  const GameManager* game = GameManager::Instance();
  // Without a GameManager no name counts as known, so the rules stay empty then too.
  if (name.empty() || !game || !game->IsExistActivityNotMain(name)) return;
  EventStoryConditions->id = name;
  for (const Json& row : tree) {
    // Rows that share the Id add their rules to one list.
    if (!row.is_object() || !row.contains("Id") || Text(row["Id"]) != name) continue;
    if (!row.contains("EventConditions") || !row["EventConditions"].is_array()) continue;
    for (const Json& entry : row["EventConditions"])
      if (auto rule = ReadCondition(entry, kEventStoryTable)) EventStoryConditions->eventConditions.push_back(std::move(*rule));
  }
}

// The reload reads the packed tables, whatever reader the first load was given.
void QuestManager::ClearStoryEventConditions(std::string_view activity) {
  if (!EventStoryConditions) return;
  EventStoryConditions->id.clear();
  EventStoryConditions->eventConditions.clear();
  LoadEventStoryConditionData(activity);
}

const Quest* QuestManager::GetQuest(std::string_view questId) const {
  auto it = quests.find(std::string(questId));
  return it == quests.end() ? nullptr : &it->second;
}

// One matching condition is enough: the rule's other conditions are not weighed here, and a later
// rule on the same quest is not reached.
const std::vector<std::string>* QuestManager::GetUnlockQuestListByQuestId(std::string_view questId) const {
  for (const QuestCondition& rule : conditions)
    for (const auto& [kind, value] : rule.conditions)
      if (kind == Define::QuestTriggerType::QUEST_COMPLETED && value == questId) return &rule.unlockQuests;
  return nullptr;
}

// 10 March 2026 gives 20260000 + 300 + 10 = 20260310.
int QuestManager::LocalDate() {
  const engine::DateTime today = Utils::TimeStampToDateTime(Utils::GetTimeStamp());
  return today.year * 10000 + today.month * 100 + today.day;
}

std::vector<std::string> QuestManager::NewDaiyList() const { return NewDaiyList(LocalDate()); }

std::vector<std::string> QuestManager::NewDaiyList(int localDate) const {
  using G = Define::QuestGroup;
  std::vector<std::string> permanent, easy, normal, hard;
  // Table order decides each quest's index in its group, so reordering rows changes what a given
  // date draws.
  for (const auto& [id, quest] : quests) {
    // A goal nothing in the game advances yet would keep the day's clear-all reward out of reach.
    if (quest.questType != Define::QuestType::DAILY || !quest_goals::Advances(quest)) continue;
    switch (quest.group) {
      case G::PERMANENT: permanent.push_back(id); break;
      case G::EASY: easy.push_back(id); break;
      case G::NORMAL: normal.push_back(id); break;
      case G::HARD: hard.push_back(id); break;
      case G::MAIN: break;
    }
  }
  // Neighbouring dates are spread apart so that their first draws differ as much as any two seeds'.
  XorShiftRandom day(static_cast<int>(static_cast<uint32_t>(localDate) * 2654435761u));
  std::vector<std::string> set = permanent;
  // Each pick takes the next number from day, so the order of the picks is part of the result:
  // swapping two of them changes a date's set. An empty group takes no number.
  auto pick = [&](std::vector<std::string>& from, bool remove) {
    if (from.empty()) return;
    // The index relies on Range leaving out its upper bound: a group of 3 may give 0, 1 or 2.
    const int at = day.Range(0, static_cast<int>(from.size()));
    set.push_back(from[static_cast<size_t>(at)]);
    if (remove) from.erase(from.begin() + at);
  };
  pick(easy, false);
  // Removing the first normal quest keeps the second pick from repeating it. With a single quest
  // in the group, the second pick finds the list empty and adds nothing.
  pick(normal, true);
  pick(normal, true);
  pick(hard, false);
  // Appended without a look into quests, so the set ends with it even when the table is empty.
  set.push_back(kDailyClearAll);
  return set;
}
