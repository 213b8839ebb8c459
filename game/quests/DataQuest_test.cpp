// The progress records: the quest record's queries and changes, its clean-up at start, and damaged records of
// the quests, the daily quests and the greetings set aside for a fresh start.
#include "game/quests/DataQuest.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/prefs/PlayerPrefs.h"
#include "game/foundation/LogCapture.h"
#include "game/foundation/EventDefine.h"
#include "game/ports/Port.h"
#include "game/ports/Quests.h"
#include "game/quests/GreetingManager.h"
#include "game/quests/QuestsPorts.h"
#include "game/quests/testing/QuestsRun.h"

namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Not;
using quests_testing::QuestTable;

// Records the ids sent with each task update, so a test can check which changes were announced and
// in what order.
class QuestRecord : public quests_testing::QuestsRun {
 protected:
  void SetUp() override {
    QuestsRun::SetUp();
    token = GameEvent::UPDATE_TASK_STATE.AddListener([this](const std::string& id) { updates.push_back(id); });
  }
  // The listener captures this fixture, so it must leave the bus before the fixture is destroyed.
  void TearDown() override { GameEvent::UPDATE_TASK_STATE.RemoveListener(token); }
  // Reduces records to their ids, so a test can compare both the members and the order of a list.
  static std::vector<std::string> IdsOf(const std::vector<QuestData*>& list) {
    std::vector<std::string> ids;
    for (const QuestData* q : list) ids.push_back(q->questId);
    return ids;
  }
  std::vector<std::string> updates;
  PubSub::Token token{};
};

// Takes three quests through different fates: a keeps running, b reaches its goal and is removed,
// c is claimed. The restart at the end then shows which of them the store still holds.
TEST_F(QuestRecord, AQuestRunsReachesItsGoalAndIsClaimedAndTheQueriesFollowItsStatus) {
  Load(QuestTable({{"a", "Match"}, {"b", "Match"}, {"c", "Match"}}));
  EXPECT_EQ(record->GetLastRecurringQuest(), Define::QuestSubType::UNKNOW);
  record->CreateQuest("a", 3);
  record->CreateQuest("b", 2);
  record->CreateQuest("c", 1);
  EXPECT_EQ(record->CreateQuest("a", 9).targetValue, 3) << "an existing record stays as it was";
  EXPECT_THAT(IdsOf(record->GetAllQuest()), ElementsAre("c", "b", "a")) << "newest first";

  EXPECT_FALSE(record->SetQuestCurTargetValue("a", 2));
  // The goal is 2 and the value 5, so the call reports the goal reached and keeps the surplus.
  EXPECT_TRUE(record->SetQuestCurTargetValue("b", 5));
  EXPECT_EQ(record->GetByQuestId("b")->curValue, 5) << "not clamped";
  EXPECT_EQ(record->CheckQuestState("b"), DataQuest::kCompleted);
  EXPECT_TRUE(record->CheckQuestFinished("b"));
  EXPECT_FALSE(record->CheckQuestRewarded("b"));
  // The setter does not ask for the goal first: c goes straight from running to claimed.
  record->SetQuestState("c", DataQuest::kRewarded);
  EXPECT_THAT(IdsOf(record->GetAllQuest()), ElementsAre("b", "a"));
  EXPECT_THAT(IdsOf(record->GetAllCompleteQuest()), ElementsAre("b"));
  EXPECT_THAT(IdsOf(record->GetAllCompleteQuestAndRewarded()), ElementsAre("c"));

  EXPECT_FALSE(record->SetQuestCurTargetValue("x", 1));
  record->SetQuestState("x", 3);
  // The update for a was sent although 2 is below its goal of 3, so listeners hear of progress as
  // well as completion.
  EXPECT_THAT(updates, ElementsAre("a", "b", "c")) << "an unknown id sends nothing";
  EXPECT_EQ(record->CheckQuestState("x"), -1);
  EXPECT_FALSE(record->CheckQuestFinished("x"));

  record->RemoveQuestByQuestId("b");
  EXPECT_FALSE(record->QuestIsExist("b"));
  run.Restart();
  // Fetched again after the restart; the fixture's earlier pointer is not used from here on.
  DataQuest* again = DataQuest::Instance();
  // The table has to be loaded before Init, whose clean-up would otherwise find no quest valid and
  // drop them all.
  QuestManager::Instance()->LoadData(Reader());
  again->Init();
  // Of the three, b was removed and c is claimed, so only a is still open.
  EXPECT_THAT(IdsOf(again->GetAllQuest()), ElementsAre("a")) << "every change was saved";
}

TEST_F(QuestRecord, RetiredQuestsAndQuestsTheTableNoLongerHasAreDroppedAtStartAndSaved) {
  // Put in the store before Load, so that the record is read from this text and not created fresh.
  engine::PlayerPrefs::SetString(
      DataQuest::SaveName,
      R"({"questList":[{"questId":"251_ConvertProduct","targetValue":1,"curValue":0,"status":1},)"
      R"({"questId":"kept","targetValue":1,"curValue":1,"status":3},{"questId":"gone","targetValue":2,"curValue":0,"status":1}],)"
      R"("lastRecurringQuest":16})");
  // The retired quest is in the table on purpose: it has to go because its id is on the fixed
  // list. The quest named gone is dropped for the other reason, having no table row.
  Load(QuestTable({{"kept", "Match"}, {"251_ConvertProduct", "ConvertProduct"}}));
  EXPECT_THAT(IdsOf(record->GetAllCompleteQuestAndRewarded()), ElementsAre("kept"));
  EXPECT_EQ(record->questDataSave.questList.size(), 1u);
  // The stored 16 is read back as MATCH, so the clean-up leaves the rest of the record alone.
  EXPECT_EQ(record->GetLastRecurringQuest(), Define::QuestSubType::MATCH);
  // Reads the stored text itself, since a clean-up made only in memory would pass the checks
  // above.
  const std::string stored = engine::PlayerPrefs::GetString(DataQuest::SaveName);
  EXPECT_THAT(stored, Not(HasSubstr("gone")));
  EXPECT_THAT(stored, Not(HasSubstr("ConvertProduct")));
}

// Each of the three records, damaged in store: it is kept aside under its key + ".corrupt", announced, and the
// game starts with a fresh record that it saves.
TEST_F(QuestRecord, ADamagedRecordIsSetAsideAndAFreshOneSaved) {
  struct Case {
    const char* key;
    // A plain function pointer is enough, because the lambdas below capture nothing and reach
    // their record through its singleton.
    void (*init)();
  };
  const Case cases[] = {
      {DataQuest::SaveName, [] { DataQuest::Instance()->Init(); }},
      {DataQuestDaily::SaveName, [] { DataQuestDaily::Instance()->Init(); }},
      {DataGreeting::SaveName, [] { DataGreeting::Instance()->Init(); }},
  };
  Load(QuestTable({}));
  std::vector<std::string> corrupt;
  auto listen = GameEvent::SAVE_DATA_CORRUPT.AddListener([&](const std::string& key) { corrupt.push_back(key); });
  for (const Case& c : cases) {
    // The text breaks off in the middle of a value, so it cannot be parsed. The same text serves
    // all three records.
    engine::PlayerPrefs::SetString(c.key, R"({"questList":[{"questId":)");
    c.init();
    // The copy set aside must match the damaged text exactly.
    EXPECT_EQ(engine::PlayerPrefs::GetString(std::string(c.key) + ".corrupt"), R"({"questList":[{"questId":)") << c.key;
    // The empty brackets are the empty list inside each fresh record.
    EXPECT_THAT(engine::PlayerPrefs::GetString(c.key), HasSubstr("[]")) << c.key << ": the fresh record is saved";
  }
  GameEvent::SAVE_DATA_CORRUPT.RemoveListener(listen);
  // One announcement for each record, in the order of the cases, so none is reported twice.
  EXPECT_THAT(corrupt, ElementsAre(DataQuest::SaveName, DataQuestDaily::SaveName, DataGreeting::SaveName));
  EXPECT_TRUE(record->questDataSave.questList.empty());
  EXPECT_TRUE(daily->questDailyDataSave.questList.empty());
  EXPECT_TRUE(DataGreeting::Instance()->GetData().oldGreetingIdList.empty());
}

// The port tells a record's saved number as a state; a number the game never writes is logged and pays nothing.
TEST_F(QuestRecord, ThePortReadsEachSavedStatusAsAStateAndAStrayOneAsNotInPlay) {
  using quests_testing::Row;
  Load(QuestTable({Row("71_CreatePiece_NPC_B", "CreatePiece", "NPC_B")}));
  quests::InstallPorts();
  Quests& port = ports::Use<Quests>();
  EXPECT_EQ(port.StateOf("71_CreatePiece_NPC_B"), QuestState::NotInPlay) << "no record";
  record->CreateQuest("71_CreatePiece_NPC_B", 1);
  struct Case {
    int status;
    QuestState state;
    bool logged;
  };
  // The stray values 0 and 4 lie just outside the valid range of 1 to 3, one on each side.
  const Case cases[] = {
      {DataQuest::kRunning, QuestState::Running, false},
      {DataQuest::kCompleted, QuestState::GoalReached, false},
      {DataQuest::kRewarded, QuestState::Rewarded, false},
      {0, QuestState::NotInPlay, true},
      {4, QuestState::NotInPlay, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.status);
    // Written directly into the record, because the case is about reading a number, however it
    // came to be there.
    record->GetByQuestId("71_CreatePiece_NPC_B")->status = c.status;
    // A new capture for each case, so the count below covers only this case's query.
    LogCapture log(engine::LogLevel::Error);
    EXPECT_EQ(port.StateOf("71_CreatePiece_NPC_B"), c.state);
    // Checked before the claim below, so that anything the claim logs is not counted.
    EXPECT_EQ(log.Lines().size(), c.logged ? 1u : 0u);
    if (c.logged) {
      EXPECT_THAT(log.Lines()[0], HasSubstr("71_CreatePiece_NPC_B"));
      EXPECT_FALSE(port.ClaimQuest("71_CreatePiece_NPC_B").has_value()) << "nothing pays on it";
    }
  }
}

// The character-unlocked panel's claim through the `Quests` port. Mended: it pays only while the goal is reached
// and unclaimed, and claims in the same step, so a second press or a second unlock of the character pays nothing.
TEST_F(QuestRecord, AClaimPaysOnlyAReachedQuestAndOnlyOnce) {
  using quests_testing::Row;
  Load(QuestTable({Row("71_CreatePiece_NPC_B", "CreatePiece", "NPC_B"),
                   Row("r_Match", "Match", {}, 3, "Recurring", "Main", "A")}));
  quests::InstallPorts();
  Quests& port = ports::Use<Quests>();
  // Collects the reward events, which should come only from claims that pay.
  std::vector<std::string> rewarded;
  const PubSub::Token heard =
      GameEvent::QUEST_REWARD.AddListener([&](const std::string& id) { rewarded.push_back(id); });
  EXPECT_FALSE(port.ClaimQuest("71_CreatePiece_NPC_B").has_value()) << "not in play";
  record->CreateQuest("71_CreatePiece_NPC_B", 1);
  EXPECT_EQ(port.StateOf("71_CreatePiece_NPC_B"), QuestState::Running);
  EXPECT_FALSE(port.ClaimQuest("71_CreatePiece_NPC_B").has_value()) << "running";

  // Sets the goal as reached without any progress, since the claim goes by the status.
  record->SetQuestState("71_CreatePiece_NPC_B", 2);
  const std::optional<Quests::QuestRewardList> paid = port.ClaimQuest("71_CreatePiece_NPC_B");
  ASSERT_TRUE(paid.has_value());
  EXPECT_THAT(*paid, ElementsAre(std::pair{Define::Currency::COIN, 5}));
  EXPECT_EQ(port.StateOf("71_CreatePiece_NPC_B"), QuestState::Rewarded) << "claimed in the same step";
  EXPECT_FALSE(port.ClaimQuest("71_CreatePiece_NPC_B").has_value()) << "a second claim pays nothing";
  // Four claims were tried on this quest and one paid, so there is exactly one event.
  EXPECT_THAT(rewarded, ElementsAre("71_CreatePiece_NPC_B"));

  // The same steps with a recurring quest, whose record has to disappear on the claim.
  record->CreateQuest("r_Match", 3);
  record->SetQuestState("r_Match", 2);
  ASSERT_TRUE(port.ClaimQuest("r_Match").has_value());
  EXPECT_FALSE(record->QuestIsExist("r_Match")) << "a recurring quest loses its record, to be drawn again";
  // Claiming the recurring quest must not touch the story quest's record.
  EXPECT_EQ(port.StateOf("71_CreatePiece_NPC_B"), QuestState::Rewarded) << "a story quest keeps it";
  // The listener refers to the local list, so it is removed before that list goes out of scope.
  GameEvent::QUEST_REWARD.RemoveListener(heard);
}

}  // namespace
