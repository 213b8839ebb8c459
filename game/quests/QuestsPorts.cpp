#include "game/quests/QuestsPorts.h"

#include <memory>

#include "game/ports/Port.h"
#include "game/ports/Quests.h"
#include "game/quests/DataQuest.h"
#include "game/quests/DataQuestDaily.h"
#include "game/quests/GreetingManager.h"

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
};

}  // namespace

void InstallPorts() { ports::Install<Quests>(std::make_unique<QuestRecords>()); }

}  // namespace quests
