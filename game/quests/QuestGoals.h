#pragma once
// What in the game advances each goal kind, for the two counters: the daily one (QuestDailyManager) and the
// story and recurring one (StoryManager). The daily draw leaves out a goal nothing advances, and the content check
// refuses one that nothing will; when a missing source lands (the shop), its row here is the one to change.
//
//   if (quest_goals::Advances(quest)) ...   // drawn today
#include <span>
#include <string_view>

#include "game/foundation/Define.h"

struct Quest;

namespace quest_goals {

struct GoalSource {
  Define::QuestSubType kind;
  std::string_view target;  // a currency goal's "Coins" or "Crystals"; empty: any target
  std::string_view daily;   // what advances it as a daily goal; empty while nothing does
  std::string_view quests;  // what advances it as a story or recurring goal; empty while nothing does
  std::string_view awaits;  // the feature not yet in the game that will advance it; empty when none is planned
};

std::span<const GoalSource> Sources();
// The row of a goal kind on a target (a currency goal's row is its currency's); none for a kind without one.
const GoalSource* SourceOf(Define::QuestSubType kind, std::string_view target);
// What advances the quest's goal in its counter; empty when nothing in the game does.
std::string_view AdvancedBy(const Quest& quest);
inline bool Advances(const Quest& quest) { return !AdvancedBy(quest).empty(); }

}  // namespace quest_goals
