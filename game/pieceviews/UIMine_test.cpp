// A mine on a real board with the economy's energy and workers: built from level 0, dug through the dig bubble
// for energy, rebuilt and levelled after `Loop` rebuilds; and the idle workers staying within what the busy tasks
// leave over sequences of builds, digs, cuts, cancels and drags.
#include "game/pieceviews/UIMine.h"

#include <gtest/gtest.h>

#include <any>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/testing/LogCapture.h"
#include "engine/json/JsonRecord.h"
#include "engine/ui/RectTransform.h"
#include "game/board/BoardPorts.h"
#include "game/board/DataMap.h"
#include "game/board/MergeObject.h"
#include "game/board/MineManager.h"
#include "game/board/PieceManager.h"
#include "game/board/testing/MapTables.h"
#include "game/economy/DataUser.h"
#include "game/economy/testing/EconomyRun.h"
#include "game/foundation/EventDefine.h"
#include "game/foundation/GameClock.h"
#include "game/foundation/RandomUtils.h"
#include "game/panels/UIManager.h"
#include "game/pieceviews/UIBuildingTipsLogic.h"
#include "game/pieceviews/UIMineBubbles.h"
#include "game/pieceviews/UIObstacle.h"
#include "game/pieceviews/UIRemoveObstacleLogic.h"
#include "game/pieceviews/UIMiniPopup.h"
#include "game/pieceviews/testing/FingerBoard.h"
#include "game/ports/Panels.h"
#include "game/ports/Port.h"
#include "game/ports/Rewards.h"
#include "game/ports/Shop.h"
#include "game/startup/TimerManager.h"
#include "game/pieceviews/testing/ViewTestParts.h"

namespace {

using view_test_parts::kNow;

// The Delay values are the base build times the tests expect: 60 s at level 1 and 100 s at level
// 2. A cut of OB1_A takes 20 s. There are no "MN_B" rows, and the extra-worker guide test relies
// on that.
const board::testing::Tables kPieces = {
    {"Pieces", R"([{"Uid": "A1", "Delay": 0}, {"Uid": "MN_A1", "Delay": 60}, {"Uid": "MN_A2", "Delay": 100}])"},
    {"Obstacles", R"([{"Uid": "OB1_A", "Delay": 20, "PieceAmount": 1, "PieceWeights": [{"Uid": "A1", "Weight": 1}],
                      "Price": {"Currency": "Energy", "Amount": 1}}])"},
    {"CharacterLoot", R"({"PieceWeights": [{"Weight": 1}], "ChestWeights": [{"Weight": 1}]})"},
    {"Castle", "[]"},
    {"piecesSpawn", "[]"},
    {"EventItemTemp", "[]"},
    {"CastleExchange", "[]"},
};

// Two levels that differ only in their Uid. Each is dug out after 2 digs of 3 energy, and a dig
// drops exactly one A1, so loot counts are predictable despite the random roll. The Delay of 30 is
// what each earlier rebuild at a level adds to the next one's time.
std::string MineRows(int loop) {
  auto row = [loop](int level) {
    return "{\"Uid\": \"MN_A" + std::to_string(level) + "\", \"Loop\": " + std::to_string(loop) +
           R"(, "Size": 2, "Price": {"Currency": "Energy", "Amount": 3}, "StepPiecesRange": {"Min": 1, "Max": 1},
              "StepPiecesRewards": [{"Uid": "A1", "Weight": 1}], "LastPiecesRewards": [], "Delay": 30})";
  };
  return "[" + row(1) + "," + row(2) + "]";
}

using view_test_parts::Tips;

// The managers used here are singletons that outlive a test, so SetUp loads the tables and the
// user again for each one. Game time is manual and moves through Wait and Skip.
class MineBoard : public ::testing::Test {
 protected:
  void SetUp() override {
    GameClock::SetSource(clock);
    RandomUtils::Init();
    engine::Gestures::SetOverGuiTest(nullptr);
    PieceManager::Instance()->LoadData(board::testing::MapTables(kPieces));
    // Two rebuilds per level is the default; a test wanting another rule calls UseLoop again
    // before it puts its mine.
    UseLoop(2);
    DataUser::Instance()->Init();
    DataUser::Instance()->GetDataUser().curEnergy = 50;
    b.views.run.manager->Init();
    ports::Install<Panels>(std::make_unique<Tips>());
    board::InstallPorts();
  }
  void UseLoop(int loop) { MineManager::Instance()->Init(board::testing::MapTables({{"Mine", MineRows(loop)}})); }

  // Runs whole frames: each pass moves the clock by 1/60 s and then steps the board, so
  // frame-driven timers fire on the way. 2.1 s is about 126 frames.
  void Wait(float seconds) {
    for (float t = 0; t < seconds; t += 1.0f / 60) {
      clock->AdvanceSeconds(1.0 / 60);
      b.Step();
    }
  }
  // Moves the clock alone. No frame runs, so timers driven by board steps do not fire; a view
  // notices the jump when it next reads the time.
  void Skip(int seconds) { clock->AdvanceSeconds(seconds); }
  // The first step lets a bubble made just before the tap start and lay itself out before its
  // corners are read. The press lands on the midpoint of two opposite corners, converted to screen
  // coordinates.
  void TapControl(engine::Component* control) {
    b.Step();
    auto* rt = control->gameObject()->transformAs<engine::RectTransform>();
    ASSERT_NE(rt, nullptr);
    engine::Vector3 c[4];
    rt->GetWorldCorners(c);
    const engine::Vector3 s = b.camera()->WorldToScreenPoint((c[0] + c[2]) * 0.5f);
    b.Press({s.x, s.y});
    b.Release();
  }
  UIMine* PutMine(int x, int y) {
    auto* view = dynamic_cast<UIMine*>(b.Put("MN_A", x, y));
    EXPECT_NE(view, nullptr) << "a mine view";
    return view;
  }
  // A build from its start to a tap in its last 30 s.
  void BuildThrough(UIMine* view) {
    view->StartBuidling();
    // castTime is read after the start, which sets it. A 60 s build skips 50 and a 90 s one skips
    // 80, so 10 s are left and the tap finishes the build free.
    Skip(view->mine()->castTime - 10);
    view->OpenUI();
  }
  // A dig to its loot placed on the board.
  void DigThrough(UIMine* view) {
    // Calls the view directly, past the bubble, so no energy is charged: the payment sits in the
    // bubble's OnClick. The wait outlasts the 2 s dig, and the tap after it places the loot.
    ASSERT_TRUE(view->StartMineUnearth());
    Wait(2.1f);
    view->OpenUI();
    EXPECT_TRUE(view->mine()->loots.empty());
  }
  static int Idle() { return DataUser::Instance()->GetDataUser().curWorker; }
  static int Busy() { return DataMap::Instance()->BusyWorkers(); }
  static int Capacity() { return DataUser::Instance()->GetDataUser().worker; }
  // A piece without a saved record yields an empty static one, so a check reads defaults instead
  // of a null pointer.
  const PieceSaveData& Saved(BoardPiece* p) const {
    static const PieceSaveData none;
    const PieceSaveData* s = b.Saved(p);
    return s ? *s : none;
  }

  // The clock counts in milliseconds while kNow is in seconds.
  std::shared_ptr<ManualGameClock> clock = std::make_shared<ManualGameClock>(int64_t{kNow} * 1000);
  FingerBoard b{6, 6};
};

// Walks one mine from level 0 to level 2: a 60 s build, two digs, a 60 s rebuild, two digs, then a
// 90 s rebuild that raises the level and sets curLoop back to 0. The idle count drops from 2 to 1
// and returns to 2 around the first build and the first dig, which shows that each gives its
// worker back.
TEST_F(MineBoard, AMineIsBuiltDugThroughItsBubbleRebuiltLongerAndLevelledAfterItsLoop) {
  UIMine* view = PutMine(3, 3);
  ASSERT_NE(view, nullptr);
  ASSERT_TRUE(view->uIBuildingTipsLogic) << "an unbuilt reachable mine offers its build by itself";
  EXPECT_EQ(view->uIBuildingTipsLogic->needTime, 60);
  TapControl(view->uIBuildingTipsLogic->m_BuidlingBtn.get());
  EXPECT_EQ(Idle(), 1);
  EXPECT_EQ(Saved(view).castTime, 60);
  Skip(50);
  view->OpenUI();
  EXPECT_EQ(view->mine()->level, 1) << "the tap in the last 30 s finishes free";
  EXPECT_EQ(Idle(), 2);
  ASSERT_TRUE(view->uIMineLevelLogic);
  EXPECT_FLOAT_EQ(view->uIMineLevelLogic->fills()[0], 1);
  EXPECT_FLOAT_EQ(view->uIMineLevelLogic->fills()[1], 0);

  // The first dig through the bubble: the energy goes once, a worker for 2 s, then the loot.
  view->OpenUI();
  UIMineUnearthLogic* dig = view->uIMineUnearthLogic.get();
  ASSERT_NE(dig, nullptr);
  b.Step();
  EXPECT_EQ(dig->BarValue(), 2);
  TapControl(dig->m_MineBtn.get());
  // 50 less the price of 3, charged once.
  EXPECT_EQ(DataUser::Instance()->GetDataUser().curEnergy, 47);
  EXPECT_EQ(Idle(), 1);
  EXPECT_EQ(Saved(view).curUnearthLoop, 1);
  Wait(2.1f);
  EXPECT_EQ(Idle(), 2);
  EXPECT_EQ(view->mine()->loots["A1"], 1);
  view->OpenUI();
  EXPECT_TRUE(view->mine()->loots.empty());
  DigThrough(view);
  EXPECT_EQ(Saved(view).curUnearthLoop, 2);
  EXPECT_FALSE(view->mine()->loots.size());

  // Dug out: rebuilds at level 1 take 60, then 90 s; the second raises the level.
  view->OpenUI();
  ASSERT_TRUE(view->uIBuildingTipsLogic);
  EXPECT_EQ(view->uIBuildingTipsLogic->needTime, 60);
  // The tap above opened the build offer. It is closed because BuildThrough starts the build on
  // the view itself.
  view->HideBuildingUI();
  BuildThrough(view);
  EXPECT_EQ(view->mine()->level, 1);
  EXPECT_EQ(view->mine()->curLoop, 1);
  // One rebuild of the two that Loop asks for fills half of the next star.
  EXPECT_FLOAT_EQ(view->uIMineLevelLogic->fills()[1], 0.5f);
  DigThrough(view);
  DigThrough(view);
  // The base 60 plus 30 for the one rebuild already done at this level.
  EXPECT_EQ(view->GetCastTime(), 90);
  BuildThrough(view);
  EXPECT_EQ(view->mine()->level, 2);
  EXPECT_EQ(view->mine()->curLoop, 0);
  EXPECT_EQ(Saved(view).level, 2);
  EXPECT_EQ(view->GetCastTime(), 100) << "the level-2 row's base time";
  EXPECT_EQ(Idle(), 2);
}

// Separates the two special Loop values. With -1 each rebuild takes the base 60 s; with 0 each
// adds 30 s, giving 60, 90 and 120. In both cases the level stays at 1.
TEST_F(MineBoard, ALoopOfMinusOneNeverGrowsAndALoopOfZeroGrowsButNeverLevels) {
  struct Case {
    int loop;
    std::vector<int> rebuilds;
  };
  for (const Case& c : {Case{-1, {60, 60, 60}}, Case{0, {60, 90, 120}}}) {
    SCOPED_TRACE("Loop " + std::to_string(c.loop));
    UseLoop(c.loop);
    // Columns 1 and 4 keep the two 2x2 mines from overlapping, as the first one is still on the
    // board when the second is put.
    UIMine* view = PutMine(c.loop < 0 ? 1 : 4, 1);
    ASSERT_NE(view, nullptr);
    view->HideBuildingUI();
    BuildThrough(view);
    for (int length : c.rebuilds) {
      DigThrough(view);
      DigThrough(view);
      EXPECT_EQ(view->GetCastTime(), length);
      BuildThrough(view);
      EXPECT_EQ(view->mine()->level, 1);
    }
  }
}

TEST_F(MineBoard, ADigWithoutEnergyOrAWorkerChangesNothingButATip) {
  UIMine* view = PutMine(3, 3);
  view->HideBuildingUI();
  BuildThrough(view);
  std::vector<std::string> tips;
  auto token = GameEvent::SHOW_TIP.AddListener([&](const std::string& t) { tips.push_back(t); });
  // One short of the price of 3, so the first press fails on energy. The second has exactly 3 and
  // no idle worker, so it passes the energy check and fails on the worker.
  DataUser::Instance()->GetDataUser().curEnergy = 2;
  view->OpenUI();
  ASSERT_TRUE(view->uIMineUnearthLogic);
  TapControl(view->uIMineUnearthLogic->m_MineBtn.get());
  DataUser::Instance()->GetDataUser().curEnergy = 3;
  DataUser::Instance()->GetDataUser().curWorker = 0;
  TapControl(view->uIMineUnearthLogic->m_MineBtn.get());
  // The listener writes to a local vector by reference, so it must be gone before the test
  // returns.
  GameEvent::SHOW_TIP.RemoveListener(token);
  EXPECT_EQ(tips, (std::vector<std::string>{"tip 2", "tip 1"}));
  EXPECT_EQ(Saved(view).curUnearthLoop, 0);
  EXPECT_EQ(DataUser::Instance()->GetDataUser().curEnergy, 3);
}

// Short of energy, the dig is refused with the tip and the player is sent on: to the energy pack offer when the
// shop may open it, else to the shop's energy tab.
TEST_F(MineBoard, ADigShortOfEnergySendsThePlayerToTheEnergyOfferOrTheShop) {
  // The same shortage is pressed twice, first without a shop that can offer the pack and then with
  // one. Neither press may dig or charge.
  UIMine* view = PutMine(3, 3);
  view->HideBuildingUI();
  BuildThrough(view);
  view_test_parts::EnergyOffers offers(b.views.layer);
  DataUser::Instance()->GetDataUser().curEnergy = 2;
  view->OpenUI();
  ASSERT_TRUE(view->uIMineUnearthLogic);
  TapControl(view->uIMineUnearthLogic->m_MineBtn.get());
  EXPECT_EQ(offers.shopArgs, (std::vector<std::vector<int>>{{4}})) << "the shop's energy tab";
  EXPECT_TRUE(offers.lacking.empty());
  offers.Clear();
  ports::Install<Shop>(std::make_unique<view_test_parts::EnergyOffers::PackOffer>());
  ASSERT_TRUE(view->uIMineUnearthLogic) << "the bubble stays open";
  TapControl(view->uIMineUnearthLogic->m_MineBtn.get());
  EXPECT_TRUE(offers.shopArgs.empty());
  EXPECT_EQ(offers.lacking, std::vector<std::string>{"Energy"}) << "the energy pack instead";
  EXPECT_EQ(Saved(view).curUnearthLoop, 0);
  EXPECT_EQ(DataUser::Instance()->GetDataUser().curEnergy, 2);
  // Installed ports outlive the test, so the absent shop goes back for whatever runs next.
  ports::Install<Shop>(std::make_unique<Shop::Absent>());
}

// The speed-up panel asked for a long build arms the mine's 0.75 s timer; the panel's finish deletes it.
TEST_F(MineBoard, TheSpeedUpPanelAskedForALongBuildArmsTheMinesShortTimer) {
  // Holds the finish callback each opened panel receives as its second argument, so the test can
  // play the panel's part and call it.
  std::vector<std::function<void()>> finishes;
  PanelClass speedUp;
  speedUp.name = "UICompleteNowLogic";
  speedUp.create = [&](const UIArgList& args) -> UIBase* {
    finishes.push_back(std::any_cast<std::function<void()>>(args.at(1)));
    auto* go = engine::GameObject::CreateWith<engine::RectTransform>("UICompleteNow", b.views.layer);
    return go->AddComponent<UIBase>();
  };
  speedUp.close = [](UIBase& panel) { engine::Object::Destroy(panel.gameObject()); };
  b.views.run.manager->SetModuleClass(ModuleEnum::UICompleteNowLogic, speedUp);

  UIMine* view = PutMine(3, 3);
  view->HideBuildingUI();
  view->StartBuidling();
  view->OpenUI();
  ASSERT_EQ(finishes.size(), 1u) << "60 s left: the panel decides";
  EXPECT_TRUE(TimerManager::IsExist(view->timerId)) << "armed";
  // Just past the timer's 0.75 s, while the 60 s build still has more than 30 s to run, so the
  // next tap asks the panel again instead of finishing free.
  Wait(0.8f);
  EXPECT_FALSE(TimerManager::IsExist(view->timerId)) << "a one-shot of 0.75 s";
  b.views.run.manager->CloseUI(ModuleEnum::UICompleteNowLogic);
  b.Step();
  view->OpenUI();
  ASSERT_EQ(finishes.size(), 2u);
  // The id is copied because the finish resets the view's timerId to -1, and the check needs the
  // old id to see that the timer itself is gone.
  const int armed = view->timerId;
  ASSERT_TRUE(TimerManager::IsExist(armed));
  finishes.back()();
  EXPECT_FALSE(TimerManager::IsExist(armed)) << "the finish deletes it";
  EXPECT_EQ(view->timerId, -1);
  EXPECT_EQ(view->mine()->level, 1) << "and ends the build";
}

// The add-worker button's record, as the extra-worker offer keeps it.
struct AddWorkerButton final : Rewards::Absent {
  bool active = false;
  bool AddWorkerBtnActive() override { return active; }
  void SetAddWorkerBtnActive() override { active = true; }
};

// The extra-worker guide (module 45) is queued by the first build to end on a mine past type A, once; a mine of
// type A never queues it. Its only opener, so the shipped main island holds such a mine.
TEST_F(MineBoard, AMinePastTypeAQueuesTheExtraWorkerGuideOnceWhenItsBuildEnds) {
  // Checks the real content table, not the test rows: some area must place a mine whose id starts
  // with "MN_", is not "MN_A" and has at least one cell.
  bool shipped = false;
  for (const auto& area : engine::json::ParseTree(economy_testing::ContentTable("Areas")))
    for (const auto& [obid, cells] : area["Pieces"].items())
      shipped |= obid.rfind("MN_", 0) == 0 && obid != "MN_A" && !cells.empty();
  EXPECT_TRUE(shipped) << "the main island has a mine past type A";

  auto button = std::make_unique<AddWorkerButton>();
  // The port takes ownership of the button, so a plain pointer is kept first to read its flag
  // later. It stays valid while that port is installed.
  AddWorkerButton* record = button.get();
  ports::Install<Rewards>(std::move(button));
  // Counts the queued panels whose module is the guide's, so a second queueing would show as 2.
  auto guides = [] {
    int n = 0;
    for (const auto& queued : UIManager::Instance()->executeQueue)
      n += queued->moduleName == static_cast<ModuleEnum>(UIMine::kExtraWorkerGuide);
    return n;
  };
  UIMine* first = PutMine(1, 1);
  first->HideBuildingUI();
  BuildThrough(first);
  EXPECT_EQ(first->mine()->level, 1);
  EXPECT_EQ(guides(), 0) << "type A";
  EXPECT_FALSE(record->active);
  // Two mines of the other type, because one alone could not show that the guide is queued only
  // once.
  for (const int x : {3, 5}) {
    // No "MN_B1" rows here: a build of no length, which ends as it starts.
    auto* mine = dynamic_cast<UIMine*>(b.Put("MN_B", x, 5));
    ASSERT_NE(mine, nullptr);
    mine->HideBuildingUI();
    // The missing rows are logged as errors; the capture takes those expected lines.
    LogCapture missingRows;
    mine->StartBuidling();
    EXPECT_EQ(mine->mine()->level, 1);
  }
  EXPECT_EQ(guides(), 1) << "once, for the first mine past type A";
  EXPECT_TRUE(record->active) << "and the add-worker button is on from then";
}

// Checks the worker count after every step: idle workers stay between 0 and the capacity less the
// busy tasks. With a capacity of 2 and one build running, idle may be at most 1. Equality is asked
// only at the end of a sequence, when each worker taken must be accounted for.
TEST_F(MineBoard, IdleWorkersStayWithinTheCapacityLessTheBusyTasksOverEverySequence) {
  using Action = std::function<void(UIMine&, UIObstacle&)>;
  const Action build = [](UIMine& m, UIObstacle&) { m.StartBuidling(); };
  const Action finish = [this](UIMine& m, UIObstacle&) {
    // 200 s outlasts the 60 s build, so the tap finds it due.
    Skip(200);
    m.OpenUI();
  };
  const Action stop = [](UIMine& m, UIObstacle&) { m.StopBuilding(); };
  const Action dig = [](UIMine& m, UIObstacle&) { m.StartMineUnearth(); };
  const Action digEnds = [this](UIMine&, UIObstacle&) { Wait(2.1f); };
  const Action place = [](UIMine& m, UIObstacle&) { m.OpenUI(); };
  const Action drag = [](UIMine& m, UIObstacle&) {
    m.BeginDrag();
    m.EndDrag();
  };
  // The popup may have opened no bubble, for instance when a cut is already running, so the cut
  // starts only if one is there.
  const Action cut = [](UIMine&, UIObstacle& o) {
    UIMiniPopup::Instance()->Show(&o);
    if (UIRemoveObstacleLogic* bubble = UIMiniPopup::Instance()->uiRemoveObstacle.get()) bubble->RemoveObstacle();
  };
  const Action cancel = [](UIMine&, UIObstacle& o) { o.StopKillTree(); };
  const Action cutEnds = [this](UIMine&, UIObstacle& o) {
    // Well past the 20 s of a cut.
    Skip(100);
    o.OpenUI();
  };
  struct Sequence {
    const char* name;
    std::vector<Action> steps;
  };
  // Several sequences repeat or misplace a step on purpose: a finish or stop with no build, a
  // second cancel, drags while loot is held. None of these may hand back a worker that was not
  // taken.
  const Sequence sequences[] = {
      {"build and finish", {build, finish}},
      {"build and stop", {build, stop, build, finish}},
      {"a dig and its loot", {build, finish, dig, digEnds, place}},
      {"drags while loot is held return no worker", {build, finish, dig, digEnds, drag, drag, place, drag}},
      {"a finish without a build", {finish, finish, stop}},
      {"a cut beside a build", {build, cut, finish, cutEnds}},
      {"a cancelled cut", {cut, cancel, cancel, cut, cutEnds}},
      {"a dig while the last worker cuts", {build, finish, cut, dig, digEnds, cutEnds, dig, digEnds, place}},
  };
  for (const Sequence& s : sequences) {
    SCOPED_TRACE(s.name);
    DataUser::Instance()->UpdateWorker(2);  // back to a full crew on a fresh pair of pieces
    UIMine* mine = PutMine(4, 4);
    ASSERT_NE(mine, nullptr);
    mine->HideBuildingUI();
    auto* obstacle = dynamic_cast<UIObstacle*>(b.Put("OB1_A", 0, 0));
    ASSERT_NE(obstacle, nullptr);
    int step = 0;
    for (const Action& a : s.steps) {
      a(*mine, *obstacle);
      SCOPED_TRACE("after step " + std::to_string(++step));
      EXPECT_GE(Idle(), 0);
      EXPECT_LE(Idle(), Capacity() - Busy());
    }
    EXPECT_EQ(Idle(), Capacity() - Busy()) << "every worker taken is back or still at work";
    // The pieces leave for the next sequence.
    if (UIGrass* g = b.TileOf(mine)) g->RemovePiece(true);
    // Both tiles are freed so that the next sequence can put its pieces on the same cells.
    if (UIGrass* g = b.TileOf(obstacle)) g->RemovePiece(true);
    b.Step();
  }
}

}  // namespace
