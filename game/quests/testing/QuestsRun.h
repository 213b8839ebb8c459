#pragma once
// Tests: the quests in one run of the economy (economy_testing::EconomyRun: its own data folder, a game clock
// that moves only when told), over quest, rule and dialogue tables the test writes, or the shipped ones.
#include <gtest/gtest.h>

#include <deque>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/json/JsonRecord.h"
#include "game/economy/DataUser.h"
#include "game/economy/testing/EconomyRun.h"
#include "game/foundation/GameRandom.h"
#include "game/foundation/RandomUtils.h"
#include "game/quests/DataQuest.h"
#include "game/quests/DataQuestDaily.h"
#include "game/quests/QuestManager.h"
#include "game/quests/StoryManager.h"

namespace quests_testing {

// One "Quest" row as JSON: the goal, its target piece and count, the kind and the draw group or slot.
struct Row {
  Row(std::string id, std::string subType, std::string piece = {}, int target = 1, std::string type = "Story",
      std::string group = "Main", std::string diff = {})
      : id(std::move(id)), subType(std::move(subType)), piece(std::move(piece)), target(target),
        type(std::move(type)), group(std::move(group)), diff(std::move(diff)) {}
  std::string id, subType, piece;
  int target;
  std::string type, group, diff;
};

inline std::string QuestTable(const std::vector<Row>& rows, std::string extra = {}) {
  engine::json::Json table = engine::json::Json::object();
  for (const Row& r : rows)
    table[r.id] = {{"SubType", r.subType}, {"PieceObid", r.piece}, {"TargetValue", r.target}, {"Type", r.type},
                   {"Group", r.group}, {"DiffGroup", r.diff}, {"Reward", {{{"Currency", "Coins"}, {"Amount", 5}}}}};
  std::string text = table.dump();
  if (!extra.empty()) text = text.substr(0, text.size() - 1) + (rows.empty() ? "" : ",") + extra + "}";
  return text;
}

// One rule: conditions as (kind, value) and the quests it unlocks.
inline engine::json::Json Rule(std::string id, std::vector<std::pair<std::string, std::string>> conditions,
                               std::vector<std::string> unlock) {
  engine::json::Json c = engine::json::Json::array();
  for (auto& [kind, value] : conditions) c.push_back({{"Type", kind}, {"Value", value}});
  return {{"Id", id}, {"Conditions", c}, {"QuestUnlock", unlock}, {"SilentComplete", false}};
}

inline std::string Rules(std::vector<engine::json::Json> rules) {
  engine::json::Json list = engine::json::Json::array();
  for (auto& r : rules) list.push_back(std::move(r));
  return list.dump();
}

// The shared generator's integer draws, in order; the low bound once the script is used up.
class ScriptedRandom final : public RandomSource {
 public:
  explicit ScriptedRandom(std::deque<int> draws) : draws_(std::move(draws)) {}
  void InitState(int) override {}
  float Value() override { return 0.0f; }
  int Range(int min, int max) override {
    ranges.emplace_back(min, max);
    if (draws_.empty()) return min;
    const int v = draws_.front();
    draws_.pop_front();
    return v;
  }
  std::vector<std::pair<int, int>> ranges;  // every (min, max) asked

 private:
  std::deque<int> draws_;
};

class QuestsRun : public ::testing::Test {
 protected:
  void SetUp() override { RandomUtils::Init(); }

  // Loads the tables and the records, and registers the counters, as the boot's steps do.
  void Load(const std::string& quests, const std::string& rules = "[]", const std::string& story = "[]") {
    tables = {{"Quest", quests}, {"QuestCondition", rules}, {"Story", story}, {"EventStoryCondition", "[]"}};
    table->LoadData(Reader());
    driver->LoadData(Reader());
    record->Init();
    daily->Init();
    driver->Init();
    QuestDailyManager::Instance()->Init();
  }
  board::TableReader Reader() const {
    return [t = tables](std::string_view name) {
      auto it = t.find(std::string(name));
      if (it == t.end()) throw std::runtime_error("no table " + std::string(name));
      return it->second;
    };
  }
  int Progress(const std::string& id) {
    const QuestData* q = record->GetByQuestId(id);
    return q ? q->curValue : -1;
  }

  economy_testing::EconomyRun run;
  std::map<std::string, std::string> tables;
  QuestManager* table = QuestManager::Instance();
  StoryManager* driver = StoryManager::Instance();
  DataQuest* record = DataQuest::Instance();
  DataQuestDaily* daily = DataQuestDaily::Instance();
};

}  // namespace quests_testing
