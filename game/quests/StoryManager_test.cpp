// The quest driver: goal counting from the bus, the unlock rules, the recurring slots with a scripted random
// draw, the check routine, and the dialogue requests it queues for the story panel.
#include "game/quests/StoryManager.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <any>
#include <functional>

#include "game/board/DataMap.h"
#include "game/board/MergeObject.h"
#include "game/board/PieceData.h"
#include "game/economy/LevelManager.h"
#include "game/foundation/EventDefine.h"
#include "game/foundation/LogCapture.h"
#include "game/panels/UIManager.h"
#include "game/ports/Codex.h"
#include "game/ports/Port.h"
#include "game/ports/Tutorial.h"
#include "game/ports/testing/TestTutorial.h"
#include "game/quests/testing/QuestsRun.h"
#include "game/ports/Quests.h"
#include "game/quests/QuestsPorts.h"
#include "game/startup/GameManager.h"

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using quests_testing::QuestTable;
using quests_testing::Row;
using quests_testing::Rule;
using quests_testing::Rules;
using quests_testing::ScriptedRandom;

// A story request as the panel manager holds it: the new quests and the key whose dialogue plays, if any.
struct Request {
  std::vector<std::string> quests;
  // Stays empty when the request was queued without a key.
  std::string key;
  bool operator==(const Request&) const = default;
};

// Adds to the shared quest setup a readable view of the queued story requests and a shortcut for
// the player's level.
class QuestDriver : public quests_testing::QuestsRun {
 protected:
  // Entries of other panels are skipped and queue order is kept. The casts throw on another
  // argument type, so a changed argument layout fails the tests that read requests.
  std::vector<Request> Requests() const {
    std::vector<Request> found;
    for (const auto& r : UIManager::Instance()->executeQueue) {
      if (r->moduleName != ModuleEnum::UIStoryLogic) continue;
      Request q{std::any_cast<std::vector<std::string>>(r->args.at(0)), {}};
      // The second argument is present just for requests with a key, hence the size test before
      // at(1).
      if (r->args.size() > 1) q.key = std::any_cast<std::string>(r->args.at(1));
      found.push_back(std::move(q));
    }
    return found;
  }
  // Passes 1 for level 1 and 11 for level 2.
  static void SetLevel(int level) { LevelManager::Instance()->SetLevelData(10 * (level - 1) + 1); }
};

// ---- counting

TEST_F(QuestDriver, EachGoalKindAdvancesFromItsOwnBusEventAndOnlyForItsTarget) {
  // A case with 0 steps is a counter-example: the event must leave that quest where it is.
  struct Case {
    std::string quest;  // the quest the event must (or must not) advance
    std::function<void()> send;
    int steps;
  };
  // The first two pieces share an obid and differ in newCreatePiece alone, so the mark is what
  // separates their results.
  MergeObject plant2, restored, building;
  plant2.obid = "PR_A2";
  restored.obid = "PR_A2";
  restored.newCreatePiece = false;
  // The building goes out in two events: creation must not count, finishing must.
  building.obid = "A2";
  PieceData landPiece;
  landPiece.obid = "Land_X1";
  Obstacle obstacle;
  obstacle.obid = "OB1_A";
  // Two harvests tell an open target from a named one: "harvest" takes any plant, "harvestB" waits
  // for PR_B4.
  Plant harvestA, harvestB;
  harvestA.obid = "PR_A4";
  harvestB.obid = "PR_B4";
  // "chestKind" names CH2_A, so the first chest must pass it by although it advances "chest".
  Chest chestA, chestB;
  chestA.obid = "CH1_A";
  chestB.obid = "CH2_A";
  Castle castle;
  castle.obid = "AM";
  Mine mine;
  mine.obid = "MN_A1";
  const Case cases[] = {
      {"make", [&] { GameEvent::PIECE_CREATED.Broadcast(&plant2); }, 1},
      {"make", [&] { GameEvent::PIECE_CREATED.Broadcast(&restored); }, 0},
      {"build", [&] { GameEvent::PIECE_CREATED.Broadcast(&building); }, 0},
      {"build", [&] { GameEvent::BUILDING_ACTIVE.Broadcast(&building); }, 1},
      {"land", [&] { GameEvent::LAND_PIECE_CREATED.Broadcast(&landPiece); }, 1},
      {"fog", [] { GameEvent::FOG_CLEARED.Broadcast(std::string("Fog 1_1")); }, 1},
      {"fog", [] { GameEvent::FOG_CLEARED.Broadcast(std::string("Mist 1")); }, 0},
      {"kill", [&] { GameEvent::OBSTACLE_CLEARED.Broadcast(&obstacle); }, 1},
      {"hit", [&] { GameEvent::OBSTACLE_REMOVED.Broadcast(&obstacle); }, 1},
      {"harvest", [&] { GameEvent::COLLECTION_REWARDED.Broadcast(&harvestA); }, 1},
      {"harvestB", [&] { GameEvent::COLLECTION_REWARDED.Broadcast(&harvestA); }, 0},
      {"harvestB", [&] { GameEvent::COLLECTION_REWARDED.Broadcast(&harvestB); }, 1},
      {"order", [] { GameEvent::COMPLETE_ORDER_REWARDED.Broadcast(); }, 1},
      {"super", [] { GameEvent::SUPER_MERGE.Broadcast(9); }, 1},
      {"match", [] { GameEvent::MERGE.Broadcast(); }, 1},
      {"chest", [&] { GameEvent::OPEN_CHEST.Broadcast(&chestA); }, 1},
      {"chestKind", [&] { GameEvent::OPEN_CHEST.Broadcast(&chestA); }, 0},
      {"chestKind", [&] { GameEvent::OPEN_CHEST.Broadcast(&chestB); }, 1},
      {"worker", [] { GameEvent::USE_WORKER.Broadcast(); }, 1},
      {"castle", [&] { GameEvent::USE_MONUMENT.Broadcast(&castle); }, 1},
      {"mine", [&] { GameEvent::USE_MINE.Broadcast(&mine); }, 1},
      {"season", [] { GameEvent::MERGE.Broadcast(); }, 0},
  };
  // Goals of 99 stay out of reach, so no completion and no unlock check can disturb the counts.
  Load(QuestTable({{"make", "CreatePiece", "PR_A2", 99}, {"build", "CreatePiece", "A2", 99},
                   {"land", "CreatePiece", "Land_X1", 99}, {"fog", "ClearFog", "", 99}, {"kill", "KillTree", "", 99},
                   {"hit", "HitTree", "", 99}, {"harvest", "CollectIngredient", "", 99},
                   {"harvestB", "CollectIngredient", "PR_B4", 99}, {"order", "CompleteOrder", "", 99},
                   {"super", "SuperMatch", "", 99}, {"match", "Match", "", 99}, {"chest", "OpenChest", "", 99},
                   {"chestKind", "OpenChestType", "CH2_A", 99}, {"worker", "UseWorker", "", 99},
                   {"castle", "UseMonument", "AM", 99}, {"mine", "UseMine", "MN_A1", 99},
                   {"season", "SeasonalPiece", "", 99}, {"idle", "Match", "", 99}}));
  // "idle" shares the Match kind with "match" but gets no record, so the merges sent below must
  // not touch it.
  for (const auto& [id, quest] : table->quests)
    if (id != "idle") driver->CreateNewQuest(id);
  for (const Case& c : cases) {
    // Comparing before and after keeps the cases independent, since one broadcast may also step
    // quests that other cases look at.
    const int before = Progress(c.quest);
    c.send();
    EXPECT_EQ(Progress(c.quest) - before, c.steps) << c.quest;
  }
  // Progress gives -1 for a quest without a record, so this also shows that counting creates none.
  EXPECT_EQ(Progress("idle"), -1) << "a quest not in play counts nothing";
}

TEST_F(QuestDriver, AReachedGoalCompletesTheQuestAndItsCheckStartsTheNextAndQueuesTheStory) {
  LogCapture log;
  // q1 needs two merges, and q2 opens on its completion, which makes the nested check visible.
  Load(QuestTable({{"q1", "Match", "", 2}, {"q2", "OpenChest"}}),
       Rules({Rule("start", {{"PlayerLevel", "1"}}, {"q1"}), Rule("next", {{"QuestCompleted", "q1"}}, {"q2"})}));
  SetLevel(1);
  std::vector<std::string> completed;
  std::vector<std::vector<std::string>> announced;
  // Both listeners write into locals of this test, so they are removed before it ends.
  auto token = GameEvent::QUEST_COMPLETE.AddListener([&](const std::string& id) { completed.push_back(id); });
  auto tasks = GameEvent::UPDATE_TASK.AddListener([&](const std::vector<std::string>& ids) { announced.push_back(ids); });
  // The first check creates q1 and returns it; the second finds its record and has nothing to
  // offer.
  EXPECT_THAT(driver->CheckQuest(), ElementsAre("q1"));
  EXPECT_THAT(driver->CheckQuest(), IsEmpty()) << "a quest in play is not offered again";
  // One merge of two: the goal is not reached, so q2 must still be missing.
  GameEvent::MERGE.Broadcast();
  EXPECT_FALSE(record->QuestIsExist("q2"));
  // The second merge reaches the goal, and its broadcast starts q2 before returning. The third
  // must change nothing.
  GameEvent::MERGE.Broadcast();
  GameEvent::MERGE.Broadcast();
  GameEvent::QUEST_COMPLETE.RemoveListener(token);
  EXPECT_THAT(completed, ElementsAre("q1")) << "sent once, at the goal";
  EXPECT_EQ(record->CheckQuestState("q1"), DataQuest::kCompleted);
  EXPECT_EQ(Progress("q1"), 2) << "a finished quest counts no further";
  EXPECT_EQ(record->CheckQuestState("q2"), DataQuest::kRunning);
  // The new quest and the finished quest's dialogue arrive as one request, not two.
  EXPECT_THAT(Requests(), ElementsAre(Request{{"q2"}, "q1"}));
  const std::vector<std::string> lines = log.Lines();
  EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const std::string& l) {
    return l.find("Story dialogue queued without a story panel: quests [q2], story q1") != std::string::npos;
  }));
  // q1 is absent because the test called CheckQuest itself and made no request from the result.
  EXPECT_THAT(announced, ElementsAre(ElementsAre("q2"))) << "with no story panel the task list hears of q2 at once";
  GameEvent::UPDATE_TASK.RemoveListener(tasks);
}

// ---- unlocking

struct FakeCodex final : Codex::Absent {
  // One known piece is enough to give the PieceUnlocked condition both a hit and a miss.
  bool HasCollection(std::string_view obid) override { return obid == "NPC_B"; }
};

TEST_F(QuestDriver, ARuleStartsItsQuestsOnlyWhileEveryConditionHolds) {
  struct Case {
    std::vector<std::pair<std::string, std::string>> conditions;
    bool holds;
  };
  // The level is read back instead of assumed, so the cases just at and just above it hold for
  // whatever level 30 leads to.
  LevelManager::Instance()->SetLevelData(30);
  const int level = LevelManager::Instance()->GetUserLevel();
  ASSERT_GT(level, 1);
  // A case's position names its rule and quest: entry 10, the tutorial step, becomes r10 and s10.
  // Inserting a case before it would move the s10 used at the end.
  const Case cases[] = {
      {{{"PlayerLevel", std::to_string(level)}}, true},
      {{{"PlayerLevel", std::to_string(level + 1)}}, false},
      {{{"QuestCompleted", "done"}}, true},
      {{{"QuestCompleted", "open"}}, false},
      {{{"FogCleared", "Fog 1_1"}}, true},
      {{{"FogCleared", "Fog 2_1"}}, false},
      {{{"PieceUnlocked", "NPC_B"}}, true},
      {{{"PieceUnlocked", "NPC_C"}}, false},
      {{{"PieceNotUnlocked", "A9"}}, true},
      {{{"PieceNotUnlocked", "A1"}}, false},
      {{{"TutorialStep", "x"}}, true},  // step 25
      {{{"NewEvent", ""}, {"SuperChestOpend", ""}}, true},
      {{{"EventGameInProgress", "1"}}, false},
      {{{"PlayerLevel", "1"}, {"FogCleared", "Fog 2_1"}}, false},
      {{}, false},
      {{{"NoSuchKind", "1"}}, false},
  };
  std::vector<Row> rows = {{"done", "Match"}, {"open", "Match"}};
  std::vector<engine::json::Json> rules;
  for (size_t i = 0; i < std::size(cases); ++i) {
    rows.push_back({"s" + std::to_string(i), "Match"});
    rules.push_back(Rule("r" + std::to_string(i), cases[i].conditions, {"s" + std::to_string(i)}));
  }
  Load(QuestTable(rows), Rules(rules));
  // "done" reaches its goal of 1 while "open" stays at 0, so QuestCompleted is tried on a finished
  // and a running quest.
  record->CreateQuest("done", 1);
  record->SetQuestCurTargetValue("done", 1);
  record->CreateQuest("open", 1);
  // One area is cleared and the other merely unlocked, which shows that unlocking does not satisfy
  // FogCleared.
  DataMap::Instance()->ClearArea("Fog 1_1");
  DataMap::Instance()->UnlockArea("Fog 2_1");
  // Puts A1 on the map directly, so PieceNotUnlocked fails for it and holds for A9, which is not
  // there.
  PieceSaveData a1;
  a1.obid = "A1";
  a1.objectIndex = 7;
  DataMap::Instance()->GetDataMap().pieces.Set(a1.objectIndex, a1);
  ports::Install<Codex>(std::make_unique<FakeCodex>());
  TestTutorial& tutorial = TestTutorial::Install();
  // A finished tutorial would pass whatever the step, so it must be unfinished for the step number
  // to decide.
  tutorial.finished = false;
  tutorial.step = Tutorial::Step{.id = 25, .isLockMap = false, .handStart = {}, .handEnd = {}, .tileLight = {}};
  // One check can start every matching quest here, because story quests are not limited by the
  // recurring slots.
  driver->CheckQuest();
  for (size_t i = 0; i < std::size(cases); ++i)
    EXPECT_EQ(record->QuestIsExist("s" + std::to_string(i)), cases[i].holds) << "rule r" << i;

  // The step must be above 24, so 24 itself is the boundary that fails. The record from the first
  // check is removed, or s10 would exist whatever the condition said.
  tutorial.step->id = 24;
  record->RemoveQuestByQuestId("s10");
  driver->CheckQuest();
  EXPECT_FALSE(record->QuestIsExist("s10")) << "tutorial step 24 is not far enough";
}

TEST_F(QuestDriver, OffTheMainIslandTheCheckDoesNothing) {
  // The NewEvent condition holds at once, so the island's name is the one thing that can stop this
  // quest.
  Load(QuestTable({{"q1", "Match"}}), Rules({Rule("start", {{"NewEvent", ""}}, {"q1"})}));
  GameManager::Instance()->currentLandName = "Land_00001";
  EXPECT_THAT(driver->CheckQuest(), IsEmpty());
  EXPECT_FALSE(record->QuestIsExist("q1"));
  // Back on the main island the same rule works, so the empty result above came from the island
  // and not from the rule.
  GameManager::Instance()->currentLandName = "Main";
  EXPECT_THAT(driver->CheckQuest(), ElementsAre("q1"));
}

// ---- the recurring slots

class RecurringSlots : public QuestDriver {
 protected:
  // OpenChest has two quests in slot A, so the draw of a kind and the draw of a quest can be told
  // apart. C_other belongs to a group that has no slot.
  void SetUp() override {
    QuestDriver::SetUp();
    Load(QuestTable({{"A_match", "Match", "", 3, "Recurring", "Main", "A"},
                     {"A_chest", "OpenChest", "", 3, "Recurring", "Main", "A"},
                     {"A_chest2", "OpenChest", "", 3, "Recurring", "Main", "A"},
                     {"A_fog", "ClearFog", "", 3, "Recurring", "Main", "A"},
                     {"B_match", "Match", "", 3, "Recurring", "Main", "B"},
                     {"B_worker", "UseWorker", "", 3, "Recurring", "Main", "B"},
                     {"C_other", "Match", "", 3, "Recurring", "Main", "C"}}),
         Rules({Rule("all", {{"NewEvent", ""}},
                     {"A_match", "A_chest", "A_chest2", "A_fog", "B_match", "B_worker", "C_other"})}));
    token = GameEvent::UPDATE_TASK.AddListener([this](const std::vector<std::string>& ids) { announced.push_back(ids); });
  }
  // The listener captures the fixture and has to be gone before the fixture is destroyed.
  void TearDown() override { GameEvent::UPDATE_TASK.RemoveListener(token); }
  std::vector<std::vector<std::string>> announced;
  PubSub::Token token{};
};

TEST_F(RecurringSlots, EachFreeSlotDrawsAGoalKindThenAQuestOfItFromTheSharedGenerator) {
  auto draws = std::make_shared<ScriptedRandom>(std::deque<int>{1, 1, 0, 0});
  ScopedRandomSource scripted(draws);
  EXPECT_THAT(driver->CheckQuest(), IsEmpty()) << "recurring quests need no dialogue";
  // Slot A: kinds Match, OpenChest, ClearFog → 1 (OpenChest), its quests → 1 (A_chest2). Slot B: Match,
  // UseWorker → 0 (Match), its one quest → 0. Slot B does not avoid what slot A has just drawn.
  EXPECT_THAT(draws->ranges, ElementsAre(std::pair(0, 3), std::pair(0, 2), std::pair(0, 2), std::pair(0, 1)));
  EXPECT_TRUE(record->QuestIsExist("A_chest2"));
  // Slot B's Match is drawn later but does not replace the remembered kind, which belongs to slot
  // A.
  EXPECT_EQ(record->GetLastRecurringQuest(), Define::QuestSubType::OPEN_CHEST);
  EXPECT_FALSE(record->QuestIsExist("C_other")) << "a third slot does not exist";
  EXPECT_TRUE(record->QuestIsExist("B_match"));
  // One broadcast carries both slots, A before B.
  EXPECT_THAT(announced, ElementsAre(std::vector<std::string>{"A_chest2", "B_match"}));
}

TEST_F(RecurringSlots, SlotAAvoidsItsLastKindAndKindsRunningInEitherSlotAndAWaitingRewardKeepsItBusy) {
  // Nothing is scripted: once ClearFog is the single kind left, the kind and the quest each have
  // one possible index.
  auto draws = std::make_shared<ScriptedRandom>(std::deque<int>{});
  ScopedRandomSource scripted(draws);
  // The record alone blocks Match for slot A too, because kinds in play are gathered across both
  // groups.
  record->CreateQuest("B_match", 3);  // Match runs in slot B
  record->SetLastRecurringQuest(Define::QuestSubType::OPEN_CHEST);
  driver->CheckQuest();
  // Slot A had Match, OpenChest, ClearFog: Match runs, OpenChest was last, so ClearFog is the only kind.
  EXPECT_TRUE(record->QuestIsExist("A_fog"));
  EXPECT_FALSE(record->QuestIsExist("A_match"));
  // The remembered kind moves on to what was just drawn, so the next draw would avoid ClearFog
  // instead of OpenChest.
  EXPECT_EQ(record->GetLastRecurringQuest(), Define::QuestSubType::CLEAR_FOG);

  record->SetQuestCurTargetValue("A_fog", 3);  // goal reached, reward not claimed
  driver->CheckQuest();
  // The two records are B_match and A_fog; a third would mean the waiting reward had freed the
  // slot.
  EXPECT_EQ(record->questDataSave.questList.size(), 2u) << "slot A stays busy until the reward is claimed";

  record->RemoveQuestByQuestId("A_fog");  // claimed
  // Drawing A_fog had replaced the remembered kind, so OpenChest is set again to rule it out once
  // more.
  record->SetLastRecurringQuest(Define::QuestSubType::OPEN_CHEST);
  record->CreateQuest("A_match", 3);
  record->RemoveQuestByQuestId("A_match");
  record->CreateQuest("A_fog", 3);
  record->SetQuestState("A_fog", 3);  // a rewarded slot-A quest that kept its record still blocks its kind
  driver->CheckQuest();
  // Match runs in B, ClearFog has a record, OpenChest was last: nothing is left for slot A.
  EXPECT_FALSE(record->QuestIsExist("A_match"));
  // Both OpenChest quests stay out, because the remembered kind is removed as a whole and not
  // quest by quest.
  EXPECT_FALSE(record->QuestIsExist("A_chest"));
  EXPECT_FALSE(record->QuestIsExist("A_chest2"));
}

// ---- the routine, the game start and the dialogues

TEST_F(QuestDriver, EveryGameStartLeavesOneCheckRoutineThatChecksEveryHalfSecond) {
  Load(QuestTable({{"r", "Match", "", 3, "Recurring", "Main", "A"}}), Rules({Rule("all", {{"NewEvent", ""}}, {"r"})}));
  // Each check draws the quest into its free slot; taking it back at once frees the slot for the next check.
  int checks = 0;
  // The remembered kind is reset as well, or the next check would strike Match, the one kind here,
  // and draw nothing. The reset lasts because CheckQuest stores the kind before it broadcasts.
  auto token = GameEvent::UPDATE_TASK.AddListener([&](const std::vector<std::string>&) {
    ++checks;
    record->RemoveQuestByQuestId("r");
    record->SetLastRecurringQuest(Define::QuestSubType::UNKNOW);
  });
  // The second and third start find the routine running and leave it alone.
  GameEvent::GAME_START.Broadcast();
  GameEvent::GAME_START.Broadcast();
  GameEvent::GAME_START.Broadcast();
  EXPECT_TRUE(driver->IsChecking());
  EXPECT_EQ(checks, 1) << "the first check runs as the routine starts";
  // The extra 0.05 s takes the run safely past the check at 2 s. Four more checks after the first
  // make five; a second routine would add its own.
  run.app->RunFor(2.05);
  GameEvent::UPDATE_TASK.RemoveListener(token);
  EXPECT_EQ(checks, 5) << "one routine: at 0, 0.5, 1, 1.5 and 2 s";
}

TEST_F(QuestDriver, AtGameStartEveryCompletedButUnclaimedQuestAsksForItsStoryAgain) {
  // No unlock rules are loaded, so the requests below can come from the unclaimed quests alone.
  Load(QuestTable({{"a", "Match"}, {"b", "Match"}, {"c", "Match"}}));
  for (const char* id : {"a", "b", "c"}) record->CreateQuest(id, 1);
  // "c" is completed before "a", yet the requests expected below start with "a": completion order
  // does not decide.
  record->SetQuestCurTargetValue("c", 1);
  record->SetQuestCurTargetValue("a", 1);
  // A rewarded quest has nothing left to offer and must not ask for its dialogue again.
  record->SetQuestState("b", DataQuest::kRewarded);
  GameEvent::GAME_START.Broadcast();
  EXPECT_THAT(Requests(), ElementsAre(Request{{}, "a"}, Request{{}, "c"}));
}

// The quests a completion gives are the story's to announce: until its new-quest panel has, they stay out of the
// task list, and a game ended before that asks for them again with the completed quest's story at its next start.
TEST_F(QuestDriver, QuestsGivenButNotYetAnnouncedWaitForTheirStoryAlsoOverARestart) {
  // Registering the module is what makes the driver treat the story panel as present, so new
  // quests are marked as waiting and not announced directly. Creating no panel keeps the interface
  // out of the test.
  PanelClass story;
  story.name = "UIStoryLogic";
  story.create = [](const UIArgList&) -> UIBase* { return nullptr; };
  UIManager::Instance()->SetModuleClass(ModuleEnum::UIStoryLogic, story);
  // With the real port installed, the task list is read the way other libraries read it.
  quests::InstallPorts();
  Load(QuestTable({{"q1", "Match", "", 1}, {"q2", "OpenChest"}, {"q3", "OpenChest"}}),
       Rules({Rule("start", {{"PlayerLevel", "1"}}, {"q1"}), Rule("next", {{"QuestCompleted", "q1"}}, {"q2", "q3"})}));
  SetLevel(1);
  // The returned list is dropped, so no request is made for q1 and it is not marked as waiting.
  // That is why it shows in the task list below.
  driver->CheckQuest();
  // A goal of 1 makes this single merge complete q1 and unlock q2 and q3 together.
  GameEvent::MERGE.Broadcast();
  ASSERT_EQ(record->CheckQuestState("q1"), DataQuest::kCompleted);
  EXPECT_THAT(Requests(), ElementsAre(Request{{"q2", "q3"}, "q1"}));
  auto shown = [] {
    std::vector<std::string> ids;
    for (const Quests::Task& t : ports::Use<Quests>().ShownTasks()) ids.push_back(t.questId);
    return ids;
  };
  EXPECT_THAT(shown(), ElementsAre("q1")) << "q2 and q3 wait for their announcement";
  EXPECT_THAT(record->Unannounced(), ElementsAre("q2", "q3"));

  // The run ends before the story plays; the next start reads the records again and asks for the same story.
  UIManager::Instance()->executeQueue.clear();
  // Reading the records again stands for the restart. The same driver can play the new run because
  // no game start has been sent yet, so its resume flag is still unset.
  record->Init();
  EXPECT_THAT(record->Unannounced(), ElementsAre("q2", "q3")) << "saved";
  GameEvent::GAME_START.Broadcast();
  EXPECT_THAT(Requests(), ElementsAre(Request{{"q2", "q3"}, "q1"}));
  // Asking for the story again is not the announcement, so q2 and q3 stay hidden.
  EXPECT_THAT(shown(), ElementsAre("q1"));
  record->SetUnannounced({"q2", "q3"}, false);  // the new-quest panel's announcement
  // Clearing the marks is enough to show the quests; here the list runs from the newest to the
  // oldest.
  EXPECT_THAT(shown(), ElementsAre("q3", "q2", "q1"));
  // Emptied again, because a queued q1 dialogue would keep the next start from asking for it.
  UIManager::Instance()->executeQueue.clear();
  GameEvent::GAME_START.Broadcast();
  // q1 is still unclaimed, so its dialogue returns, now with an empty quest list.
  EXPECT_THAT(Requests(), ElementsAre(Request{{}, "q1"})) << "announced quests are not asked for again";
}

TEST_F(QuestDriver, AQuestWhoseDialogueIsQueuedIsNotQueuedAgain) {
  Load(QuestTable({{"a", "Match"}}));
  record->CreateQuest("a", 1);
  // The record is set directly, without a broadcast, so the first request comes from the game
  // start.
  record->SetQuestCurTargetValue("a", 1);
  GameEvent::GAME_START.Broadcast();
  GameEvent::GAME_START.Broadcast();
  // The third way to ask for the same key; all three meet in the duplicate test of RequestStory.
  driver->QuestComplete("a");
  EXPECT_THAT(Requests(), ElementsAre(Request{{}, "a"})) << "neither a second game start nor the completion";
}

TEST_F(QuestDriver, DialogueLinesComeByKeyInSortOrderWithTiesInTableOrder) {
  // Rows 1 and 3 tie at Sort 2 with row 2 between them, so the result shows both the sorting and
  // the kept table order. Row 5 has a key that merely begins with "q".
  Load(QuestTable({}), "[]",
       R"([{"Id": 1, "SpeakContent": "b2", "Sort": 2, "BeforeQuestID": "q"},)"
       R"({"Id": 2, "SpeakContent": "b1", "Sort": 1, "BeforeQuestID": "q"},)"
       R"({"Id": 3, "SpeakContent": "b2too", "Sort": 2, "BeforeQuestID": "q"},)"
       R"({"Id": 4, "SpeakContent": "after", "Sort": 1, "AfterQuestID": "q"},)"
       R"({"Id": 5, "SpeakContent": "other", "Sort": 0, "BeforeQuestID": "q2"}])");
  std::vector<std::string> before;
  for (const StoryObject& line : driver->GetBeforeStoryByQuestId("q")) before.push_back(line.SpeakContent);
  EXPECT_THAT(before, ElementsAre("b1", "b2", "b2too"));
  // Row 4 fills the other column, so it appears in the after lines and not among the before lines.
  ASSERT_EQ(driver->GetAfterStoryByQuestId("q").size(), 1u);
  EXPECT_TRUE(driver->GetBeforeStoryByQuestId("Q").empty()) << "keys match exactly";
}

TEST_F(QuestDriver, TheTutorialsTasksStartWithOneRequestAndTheFirstOrderQuestRefreshesTheOrderMarkEveryTime) {
  Load(QuestTable({{"t1", "Match"}, {"65_CompleteOrder", "CompleteOrder"}}));
  int marks = 0;
  auto token = GameEvent::ORDER_REDPOINT.AddListener([&] { ++marks; });
  // "missing" has no table row, which tries an unknown id in the middle of the normal path.
  driver->GuideNewTask({"t1", "65_CompleteOrder", "missing"});
  // The record exists by now, so this call creates nothing but still refreshes the order mark.
  driver->CreateNewQuest("65_CompleteOrder");
  GameEvent::ORDER_REDPOINT.RemoveListener(token);
  // One mark from the tutorial's list and one from the direct call; t1 and "missing" send none.
  EXPECT_EQ(marks, 2);
  EXPECT_TRUE(record->QuestIsExist("t1"));
  EXPECT_FALSE(record->QuestIsExist("missing"));
  // The list is passed on as given, including the id that created no quest, and there is no key
  // because no dialogue belongs to a finished quest here.
  EXPECT_THAT(Requests(), ElementsAre(Request{{"t1", "65_CompleteOrder", "missing"}, ""}));
}

}  // namespace
