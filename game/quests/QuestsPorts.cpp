#include "game/quests/QuestsPorts.h"

#include <memory>

#include "game/ports/Port.h"
#include "game/ports/Quests.h"
#include "game/quests/DataQuest.h"
#include "game/quests/DataQuestDaily.h"
#include "game/quests/GreetingManager.h"
#include "game/quests/QuestManager.h"

namespace quests {
namespace {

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
    Task task{record.questId, record.targetValue, record.curValue};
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
    for (const QuestData* record : Record().GetAllQuest()) tasks.push_back(TaskOf(*record));
    return tasks;
  }
  std::optional<Task> ShownTask(std::string_view quest) override {
    const QuestData* record = Record().GetByQuestId(quest);
    if (!record) return std::nullopt;
    return TaskOf(*record);
  }
  bool QuestIsExist(std::string_view quest) override { return Record().QuestIsExist(quest); }
};

}  // namespace

void InstallPorts() { ports::Install<Quests>(std::make_unique<QuestRecords>()); }

}  // namespace quests
