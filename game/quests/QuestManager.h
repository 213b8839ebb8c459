#pragma once
// Every quest definition of the game: the "Quest" table (story, recurring and daily quests), the unlock rules of
// "QuestCondition" and the running event island's story rules from "EventStoryCondition", read once in the
// first loading step before any progress record. Also the daily draw.
//
//   QuestManager::Instance()->LoadData();                    // loading step 1
//   const Quest* q = QuestManager::Instance()->GetQuest("2_ClearFog");
//
// A row that does not read is logged and left out, so one slip of a table's author never stops the game; a
// table that is missing or is not JSON at all throws with its name and stops the boot.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/json/OrderedMap.h"
#include "game/board/TableReader.h"
#include "game/economy/RowObjects.h"
#include "game/foundation/Define.h"
#include "game/foundation/Singleton.h"
#include "game/quests/Quest.h"

class QuestManager : public Singleton<QuestManager> {
 public:
  static constexpr const char* kQuestTable = "Quest";
  static constexpr const char* kConditionTable = "QuestCondition";
  static constexpr const char* kEventStoryTable = "EventStoryCondition";
  static constexpr const char* kDailyClearAll = "Daily_ClearAll";

  QuestManager();

  void LoadData();
  void LoadData(const board::TableReader& read);
  void LoadQuestData(const board::TableReader& read);
  void LoadQuestConditionData(const board::TableReader& read);
  // The story rules of the event island `activity` (the timed events' current one). A blank name, or one the
  // game controller does not know, leaves the rules empty and without an id.
  void LoadEventStoryConditionData(std::string_view activity);
  void LoadEventStoryConditionData(std::string_view activity, const board::TableReader& read);
  // Forgets and reloads the event story rules for a new activity, when they were loaded before.
  void ClearStoryEventConditions(std::string_view activity);

  const Quest* GetQuest(std::string_view questId) const;
  // The quests of the first rule with a "quest completed" condition on `questId`; none without one.
  const std::vector<std::string>* GetUnlockQuestListByQuestId(std::string_view questId) const;

  static Define::QuestGroup ToQuestGroup(std::string_view name);
  static Define::QuestType ToQuestType(std::string_view name);
  Define::QuestSubType ToSubType(std::string_view name) const;
  Define::QuestTriggerType ToTriggerType(std::string_view name) const;

  // Today's daily set: every permanent quest, one easy, two different normal and one hard quest, then the
  // clear-all quest. The picks come from a generator seeded with the local date, so the set is the same all day
  // and changes with the day, and the shared generator's later draws stay as random as they were. A group with
  // fewer quests than it needs gives what it has.
  std::vector<std::string> NewDaiyList() const;
  std::vector<std::string> NewDaiyList(int localDate) const;  // yyyymmdd
  static int LocalDate();

  // In table order; every scan over quests runs in this order.
  engine::OrderedMap<std::string, Quest> quests;
  std::vector<QuestCondition> conditions;
  // Absent until the timed events load the story rules of a current activity.
  std::optional<EventStoryCondition> EventStoryConditions;
  // One entry per day of the clear-all cycle, in row order.
  std::vector<CurrencyObject> dailyClearRewards;
  engine::OrderedMap<std::string, Define::QuestSubType> subTypeConfig;
  engine::OrderedMap<std::string, Define::QuestTriggerType> triggerTypeConfig;

 private:
  // The conditions of one rule row (a JSON object); a condition whose kind is unknown, or that lacks its kind
  // or value, is dropped; none when the row cannot be a rule (a level that is not a number).
  std::optional<QuestCondition> ReadCondition(const engine::json::Json& row, std::string_view table) const;
};
