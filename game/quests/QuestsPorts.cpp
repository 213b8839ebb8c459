#include "game/quests/QuestsPorts.h"

#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "engine/localization/LocalizationManager.h"
#include "game/board/DataMap.h"
#include "game/economy/LevelManager.h"
#include "game/foundation/EventDefine.h"
#include "game/ports/Port.h"
#include "game/ports/Quests.h"
#include "game/quests/DataQuest.h"
#include "game/quests/DataQuestDaily.h"
#include "game/quests/GreetingManager.h"
#include "game/quests/QuestManager.h"
#include "game/services/analytics/TAEvent.h"

namespace quests {
namespace {

// A record's saved status as the port tells it. A number the game never writes reads as not in play, so nothing
// pays on it.
QuestState SavedQuestState(std::string_view quest, int status) {
  switch (status) {
    case -1: return QuestState::NotInPlay;  // no record
    case DataQuest::kRunning: return QuestState::Running;
    case DataQuest::kCompleted: return QuestState::GoalReached;
    case DataQuest::kRewarded: return QuestState::Rewarded;
    default:
      engine::Log::Error("Quest " + std::string(quest) + " has status " + std::to_string(status) +
                         ", none of 1 to 3: read as not in play");
      return QuestState::NotInPlay;
  }
}

// Each answer reads the records as they are at the call.
struct QuestRecords final : Quests {
  static DataQuest& Record() { return *DataQuest::Instance(); }

  std::vector<std::string> CompletedQuests() override {
    std::vector<std::string> ids;
    for (const QuestData* quest : Record().GetAllCompleteQuestAndRewarded()) ids.push_back(quest->questId);
    return ids;
  }
  bool IsQuestFinished(std::string_view quest) override { return Record().CheckQuestFinished(quest); }
  bool IsQuestRewarded(std::string_view quest) override { return Record().CheckQuestRewarded(quest); }
  void DailyReset() override { DataQuestDaily::Instance()->ResetNewQuest(); }
  void GreetingDailyReset() override { DataGreeting::Instance()->ResetData(); }
  void SetNewUnlockCharacter(const std::string& obid) override { DataGreeting::Instance()->SetNewUnlockCharactor(obid); }
  bool HasUnrewardedDailyQuest() override { return !DataQuestDaily::Instance()->GetAllQuestWithNoReward().empty(); }
  bool HasCompletedDailyQuest() override { return !DataQuestDaily::Instance()->GetAllCompleteQuest().empty(); }

  static Task TaskOf(const QuestData& record) {
    Task task;
    task.questId = record.questId;
    task.targetValue = record.targetValue;
    task.curValue = record.curValue;
    // The records drop ids the table lacks when they load; a row missing later shows the bare counter.
    if (const Quest* row = QuestManager::Instance()->GetQuest(record.questId)) {
      task.pieceObid = row->pieceObid;
      task.descIcon = row->descIcon;
      task.story = row->questType == Define::QuestType::STORY;
    }
    return task;
  }
  std::vector<Task> ShownTasks() override {
    std::vector<Task> tasks;
    // A quest still waiting for its announcement joins the list when the new-quest panel flies it in.
    for (const QuestData* record : Record().GetAllQuest())
      if (!Record().IsUnannounced(record->questId)) tasks.push_back(TaskOf(*record));
    return tasks;
  }
  std::optional<Task> ShownTask(std::string_view quest) override {
    const QuestData* record = Record().GetByQuestId(quest);
    if (!record) return std::nullopt;
    return TaskOf(*record);
  }
  bool QuestIsExist(std::string_view quest) override { return Record().QuestIsExist(quest); }
  QuestState StateOf(std::string_view quest) override {
    return SavedQuestState(quest, Record().CheckQuestState(quest));
  }
  QuestRewardList QuestRewards(std::string_view quest) override {
    QuestRewardList list;
    const Quest* q = QuestManager::Instance()->GetQuest(quest);
    if (q && q->reward)
      for (const auto& [currency, amount] : *q->reward) list.emplace_back(currency, amount);
    return list;
  }
  // The status is read and set in one step, so a second press or a second unlock of the same character finds
  // the quest claimed and pays nothing.
  std::optional<QuestRewardList> ClaimQuest(std::string_view quest) override {
    DataQuest& record = Record();
    if (record.CheckQuestState(quest) != DataQuest::kCompleted) return std::nullopt;
    const std::string id(quest);
    record.SetQuestState(id, DataQuest::kRewarded);
    GameEvent::UPDATE_TASK.Broadcast(std::vector<std::string>{});
    GameEvent::QUEST_REWARD.Broadcast(id);
    const Quest* q = QuestManager::Instance()->GetQuest(id);
    if (q && (q->questType == Define::QuestType::STORY || q->questType == Define::QuestType::RECURRING)) {
      const bool recurring = q->questType == Define::QuestType::RECURRING;
      if (recurring) record.RemoveQuestByQuestId(id);
      LevelManager* levels = LevelManager::Instance();
      TAEvent::SendEvent("quest", {{"quest_id", AnalyticsValue(id)},
                                   {"quest_type", AnalyticsValue(std::string(recurring ? "repeat" : "main"))},
                                   {"quest_name", AnalyticsValue(engine::LocalizationManager::GetTranslation(
                                                      q->descMessage, "English"))},
                                   {"quest_status", AnalyticsValue(1)},
                                   {"user_level", AnalyticsValue(levels ? levels->GetUserLevel() : 0)},
                                   {"user_island", AnalyticsValue(DataMap::Instance()->GetClearedAreaCount())}});
    }
    return QuestRewards(id);
  }
};

}  // namespace

void InstallPorts() { ports::Install<Quests>(std::make_unique<QuestRecords>()); }

}  // namespace quests
