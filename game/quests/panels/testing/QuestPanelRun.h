#pragma once
// Tests: the quest panels in a panel run with the real main screen, over quest and dialogue tables the test
// writes, with the records in a fresh data folder, a recording wallet for what the panels pay and the ad policy
// loaded from the shipped tables (below level 7 it shows no interstitial, so every claim goes on at once).
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/json/JsonRecord.h"
#include "engine/localization/LocalizationManager.h"
#include "game/economy/testing/EconomyRun.h"
#include "game/panels/PanelContentTypes.h"
#include "game/panels/SpritesManager.h"
#include "game/panels/testing/PanelRun.h"
#include "game/ports/PlayerRecord.h"
#include "game/ports/Port.h"
#include "game/ports/Rewards.h"
#include "game/quests/DataQuest.h"
#include "game/quests/DataQuestDaily.h"
#include "game/quests/QuestManager.h"
#include "game/quests/StoryManager.h"
#include "game/quests/panels/QuestPanels.h"
#include "game/rewards/testing/MainScreenRun.h"
#include "game/services/ads/ADManager.h"
#include "game/startup/GameManager.h"

namespace quest_panels_testing {

// One dialogue line: its avatars by position, mirror flags, speaker and text key, before or after a quest.
inline engine::json::Json Line(int group, std::string avatars, std::string mirror, std::string speaker,
                               std::string text, std::string before, std::string after = {}, int sort = 1) {
  return {{"Id", group * 10 + sort}, {"Group", group},         {"Avatars", avatars}, {"IsMirro", mirror},
          {"SpeakContent", text},    {"CurrentSpeak", speaker}, {"AudioId", ""},      {"Sort", sort},
          {"BeforeQuestID", before}, {"AfterQuestID", after}};
}

class QuestPanelRun : public ::testing::Test {
 protected:
  QuestPanelRun() {
    struct Wallet final : PlayerRecord::Absent {
      explicit Wallet(std::vector<std::string>& credits) : credits(credits) {}
      void Credit(Define::Currency c, int amount, bool) override {
        credits.push_back(std::to_string(static_cast<int>(c)) + " " + std::to_string(amount));
      }
      std::vector<std::string>& credits;
    };
    struct Flights final : Rewards::Absent {
      bool PushFlight(Define::Currency, int, engine::Vector3, bool, int) override { return true; }
    };
    engine::LocalizationManager::SetTableLoader(
        [](std::string_view name) { return economy_testing::ContentTable(name); });
    ports::Install<PlayerRecord>(std::make_unique<Wallet>(credits));
    ports::Install<Rewards>(std::make_unique<Flights>());
    SpritesManager::Instance()->Init();
    ADManager::Instance()->InitFrom(economy_testing::ContentTable("VideoAdDefault"),
                                    economy_testing::ContentTable("InsertAdDefault"));
  }

  // The tables as the boot's first two steps read them, and the records.
  void Load(const std::string& quests, const std::string& story = "[]") {
    tables = {{"Quest", quests}, {"QuestCondition", "[]"}, {"Story", story}, {"EventStoryCondition", "[]"}};
    auto reader = [t = tables](std::string_view name) { return t.at(std::string(name)); };
    QuestManager::Instance()->LoadData(reader);
    StoryManager::Instance()->LoadData(reader);
    DataQuest::Instance()->Init();
    DataQuestDaily::Instance()->Init();
  }
  // A quest in play at `status`.
  static void InPlay(const std::string& id, int status, int target = 1) {
    DataQuest* record = DataQuest::Instance();
    record->CreateQuest(id, target);
    if (status >= DataQuest::kCompleted) record->SetQuestCurTargetValue(id, target);
    if (status == DataQuest::kRewarded) record->SetQuestState(id, DataQuest::kRewarded);
  }
  template <class T>
  T* Opened(ModuleEnum module) const {
    return dynamic_cast<T*>(run.manager->GetOpenedUI(module));
  }
  bool IsOpen(ModuleEnum module) const { return run.manager->IsExistAndOpenedUI(module); }

  struct Registered {
    Registered() {
      quest_panels::RegisterPanels();
      RegisterWidgetTemplateTypes();  // the piece chain's grey look
    }
  } registered;
  PanelRun run;
  MainScreenRun screen{run};
  std::map<std::string, std::string> tables;
  std::vector<std::string> credits;
};

}  // namespace quest_panels_testing
