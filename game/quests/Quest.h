#pragma once
// The quest family's table rows and the runtime models built from them: quests ("Quest"), unlock rules
// ("QuestCondition", "EventStoryCondition") and dialogue lines ("Story").
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/json/JsonRecord.h"
#include "engine/json/OrderedMap.h"
#include "game/economy/RowObjects.h"
#include "game/foundation/Define.h"

// One row of "Quest"; the row's key is the quest id.
struct QuestObject {
  std::string DescHint;
  std::string DescIcon;
  std::string DescMessage;
  std::string DescTitle;
  std::string Group;
  std::string PieceObid;
  std::optional<std::string> SubType;  // none: the row is not a quest
  std::vector<CurrencyObject> Reward;
  int32_t TargetMax = 0;
  int32_t TargetMin = 0;
  int32_t TargetValue = 0;
  std::string Type;
  std::string DiffGroup;
  JSON_RECORD(QuestObject, DescHint, DescIcon, DescMessage, DescTitle, Group, PieceObid, SubType, Reward, TargetMax,
              TargetMin, TargetValue, Type, DiffGroup)
};

struct Quest {
  std::string id;  // left empty: the quest id is the key the quest is stored under
  std::string descHint;
  std::string descIcon;
  std::string descMessage;
  std::string descTitle;
  Define::QuestGroup group = Define::QuestGroup::MAIN;
  std::string pieceObid;
  Define::QuestSubType subType = Define::QuestSubType::UNKNOW;
  // None for the daily clear-all quest, whose rewards are a list of days.
  std::optional<engine::OrderedMap<Define::Currency, int>> reward;
  int32_t targetMax = 0;
  int32_t targetMin = 0;
  int32_t targetValue = 0;  // below 1: drawn in [targetMin, targetMax] when the quest starts
  Define::QuestType questType = Define::QuestType::STORY;
  std::string diffGroup;  // "A" or "B": the recurring slot
};

// An unlock rule: every condition must hold for its quests (or, on an event island, its stories) to come into
// play. Each condition is a kind with its argument text.
struct QuestCondition {
  std::string id;
  std::vector<std::pair<Define::QuestTriggerType, std::string>> conditions;
  std::vector<std::string> unlockQuests;
  bool silentComplete = false;
};

// The story rules of the running event island.
struct EventStoryCondition {
  std::string id;  // the event's name; empty when no known event runs
  std::vector<QuestCondition> eventConditions;
};

// One dialogue line, played before a quest, greeting or island story starts, or after a quest is completed.
struct StoryObject {
  int32_t Id = 0;
  int32_t Group = 0;
  std::string Avatars;  // comma-separated, one per speaker slot
  std::string IsMirro;  // comma-separated mirror flags matching Avatars
  std::string SpeakContent;
  std::string CurrentSpeak;
  std::string AudioId;
  int32_t Sort = 0;
  std::string BeforeQuestID;
  std::string AfterQuestID;
  JSON_RECORD(StoryObject, Id, Group, Avatars, IsMirro, SpeakContent, CurrentSpeak, AudioId, Sort, BeforeQuestID,
              AfterQuestID)
};
