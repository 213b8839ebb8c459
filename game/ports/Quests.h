#pragma once
// What the lower libraries ask of the quests, the daily quests and the greetings. While they are not in the game
// no quest is complete, so the islands waiting for one stay locked; the chest tutorial, which ends with two quests,
// counts as over; there is no daily quest, nothing to reset and nothing to claim; the main screen's task list is empty.
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "game/foundation/Define.h"

// Where a quest stands; a quest without a record is not in play.
enum class QuestState { NotInPlay, Running, GoalReached, Rewarded };

class Quests {
 public:
  class Absent;
  virtual ~Quests() = default;

  // Asked by the map model's quest islands.
  // Quest ids that are complete and rewarded.
  virtual std::vector<std::string> CompletedQuests() = 0;

  // Asked by the chest view's tutorial arrows.
  virtual bool IsQuestFinished(std::string_view quest) = 0;
  virtual bool IsQuestRewarded(std::string_view quest) = 0;
  // Asked by the economy: the daily reset's steps, a new set of daily quests and the greetings' day.
  virtual void DailyReset() = 0;
  virtual void GreetingDailyReset() = 0;
  // Asked by the character view when a new character is made: the next login greeting comes from it.
  virtual void SetNewUnlockCharacter(const std::string& obid) = 0;
  // Asked by the reminders.
  // A daily quest running or at its goal, not yet rewarded.
  virtual bool HasUnrewardedDailyQuest() = 0;
  // Asked by the main screen: a daily quest reached its goal and waits for its reward.
  virtual bool HasCompletedDailyQuest() = 0;

  // Asked by the main screen's task list: a quest in play with what its table row says of it.
  struct Task {
    std::string questId;
    int targetValue = 0, curValue = 0;
    std::string pieceObid;  // empty: the quest shows `descIcon`
    std::string descIcon;
    bool story = false;     // a story quest, as opposed to a recurring one
  };
  // The running and target-reached quests, newest first.
  virtual std::vector<Task> ShownTasks() = 0;
  virtual std::optional<Task> ShownTask(std::string_view quest) = 0;
  // The quest has a record (in any state).
  virtual bool QuestIsExist(std::string_view quest) = 0;
  // Asked by the character-unlocked panel.
  using QuestRewardList = std::vector<std::pair<Define::Currency, int>>;
  virtual QuestState StateOf(std::string_view quest) = 0;
  // The quest's rewards in table order; empty for a quest the table lacks.
  virtual QuestRewardList QuestRewards(std::string_view quest) = 0;
  // Claims a quest whose goal is reached at the call: rewarded in the same step (a recurring quest loses its
  // record), "Update_Task" and "Quest_Reward", and its analytics. Returns what the caller pays; none, and
  // nothing changed, for a quest in any other state.
  virtual std::optional<QuestRewardList> ClaimQuest(std::string_view quest) = 0;
};

class Quests::Absent : public Quests {
 public:
  std::vector<std::string> CompletedQuests() override { return {}; }
  bool IsQuestFinished(std::string_view) override { return true; }
  bool IsQuestRewarded(std::string_view) override { return true; }
  void DailyReset() override {}
  void GreetingDailyReset() override {}
  void SetNewUnlockCharacter(const std::string&) override {}
  bool HasUnrewardedDailyQuest() override { return false; }
  bool HasCompletedDailyQuest() override { return false; }
  std::vector<Task> ShownTasks() override { return {}; }
  std::optional<Task> ShownTask(std::string_view) override { return std::nullopt; }
  bool QuestIsExist(std::string_view) override { return false; }
  QuestState StateOf(std::string_view) override { return QuestState::NotInPlay; }
  QuestRewardList QuestRewards(std::string_view) override { return {}; }
  std::optional<QuestRewardList> ClaimQuest(std::string_view) override { return std::nullopt; }
};
