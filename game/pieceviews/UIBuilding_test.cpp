// Buildings and red workers on a real board with the economy's worker count: the start bubble, the build held
// in the model and finished by the timer bubble or at the view's start, the tap's free finish and the speed-up
// request, the stop and the skip, the red worker's booking, its way back and its end, and the idle workers
// staying within what the busy tasks leave.
#include "game/pieceviews/UIBuilding.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <any>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/ui/RectTransform.h"
#include "game/board/BoardPorts.h"
#include "game/board/DataMap.h"
#include "game/board/MergeObject.h"
#include "game/board/PieceManager.h"
#include "game/board/testing/MapTables.h"
#include "game/economy/ConstantsManager.h"
#include "game/economy/DataUser.h"
#include "game/foundation/EventDefine.h"
#include "game/foundation/GameClock.h"
#include "game/foundation/Utils.h"
#include "game/panels/UIManager.h"
#include "game/pieceviews/UIBoostWR.h"
#include "game/pieceviews/UIBuildingTimeLogic.h"
#include "game/pieceviews/UIBuildingTipsLogic.h"
#include "game/pieceviews/panels/UICompleteNowLogic.h"
#include "game/pieceviews/UIRedGnomesBar.h"
#include "game/pieceviews/UISeasonPiece.h"
#include "game/pieceviews/testing/FingerBoard.h"
#include "game/ports/Panels.h"
#include "game/ports/Port.h"
#include "game/ports/Rush.h"
#include "game/pieceviews/testing/ViewTestParts.h"

namespace {

using ::testing::ElementsAre;

using view_test_parts::kNow;

const board::testing::Tables kUIBuildingTables = {
    {"Pieces", R"([
      {"Uid": "A1", "Delay": 0, "CreateRewards": []},
      {"Uid": "A3", "Delay": 60, "CreateRewards": [{"Currency": "Experience", "Amount": 2}]},
      {"Uid": "A5", "Delay": 7200, "CreateRewards": []},
      {"Uid": "SN_A3", "Delay": 60, "CreateRewards": []},
      {"Uid": "Boost_WR1", "Delay": 0},
      {"Uid": "Boost_WR", "Delay": 3600}
    ])"},
    {"Obstacles", "[]"},
    {"CharacterLoot", R"({"PieceWeights": [{"Weight": 1}], "ChestWeights": [{"Weight": 1}]})"},
    {"Castle", "[]"},
    {"piecesSpawn", "[]"},
    {"EventItemTemp", "[]"},
    {"CastleExchange", "[]"},
};

// The rush as the buildings ask it: builds that ended while the game was closed.
struct RecordingRush final : Rush::Absent {
  explicit RecordingRush(std::vector<int>& handed) : handed(handed) {}
  void AddBuildingIndex(int objectIndex) override { handed.push_back(objectIndex); }
  std::vector<int>& handed;
};

// The tips table as the start bubble asks it.
using view_test_parts::Tips;

class BuildBoard : public ::testing::Test {
 protected:
  void SetUp() override {
    GameClock::SetSource(clock);
    // The game's own over-interface test: a press on a bubble's control is not also a tap on the board.
    engine::Gestures::SetOverGuiTest(nullptr);
    PieceManager::Instance()->LoadData(board::testing::MapTables(kUIBuildingTables));
    ConstantsManager::Instance()->LoadFrom(R"([{"Key": "HourBasePrice", "Value": "10"}])");
    DataUser::Instance()->Init();
    b.views.run.manager->Init();
    ports::Install<Rush>(std::make_unique<RecordingRush>(handed));
    ports::Install<Panels>(std::make_unique<Tips>());
    board::InstallPorts();  // the economy counts busy workers over the saved board
    used = GameEvent::USE_WORKER.AddListener([this] { ++useWorker; });
    active = GameEvent::BUILDING_ACTIVE.AddListener([this](MergeObject* m) { activated.push_back(m ? m->obid : "?"); });
    disappeared = GameEvent::PIECEDISAPPEAR.AddListener([this](const std::string& id) { gone.push_back(id); });
  }
  void TearDown() override {
    GameEvent::USE_WORKER.RemoveListener(used);
    GameEvent::BUILDING_ACTIVE.RemoveListener(active);
    GameEvent::PIECEDISAPPEAR.RemoveListener(disappeared);
  }

  // Game time and the clock move together, a frame at a time.
  void Wait(float seconds) {
    for (float t = 0; t < seconds; t += 1.0f / 60) {
      clock->AdvanceSeconds(1.0 / 60);
      b.Step();
    }
  }
  UIBuilding* Put(const std::string& obid, int x, int y, const MergeObject* fields = nullptr) {
    auto* view = dynamic_cast<UIBuilding*>(b.Put(obid, x, y, fields));
    EXPECT_NE(view, nullptr) << obid << " is made as a building view";
    return view;
  }
  // A building restored from the save with a build that started `ago` seconds before now.
  UIBuilding* PutRunning(const std::string& obid, int x, int y, int ago, int length, bool red = false) {
    Building fields(obid);
    fields.startBuildingTime = Now() - ago;
    fields.castTime = length;
    fields.isRedWorker = red;
    return Put(obid, x, y, &fields);
  }
  UIBoostWR* PutRedWorker(int x, int y, int bank) {
    BoostWR fields(BoostWR::kMaxLevel);
    fields.delay = bank;
    auto* view = dynamic_cast<UIBoostWR*>(b.Put("Boost_WR", x, y, &fields));
    EXPECT_NE(view, nullptr);
    return view;
  }
  void TapTile(int x, int y) {
    b.Press(b.At(x, y));
    b.Release();
  }
  // A press and release on a bubble's control, as the board camera shows it.
  void TapControl(engine::Component* control) {
    b.Step();  // layout settled
    auto* rt = control->gameObject()->transformAs<engine::RectTransform>();
    ASSERT_NE(rt, nullptr);
    engine::Vector3 c[4];
    rt->GetWorldCorners(c);
    const engine::Vector3 s = b.camera()->WorldToScreenPoint((c[0] + c[2]) * 0.5f);
    b.Press({s.x, s.y});
    b.Release();
  }
  static int32_t Now() { return Utils::GetTimeStamp(); }
  static int Idle() { return DataUser::Instance()->GetDataUser().curWorker; }
  static int Busy() { return DataMap::Instance()->BusyWorkers(); }
  static int Capacity() { return DataUser::Instance()->GetDataUser().worker; }
  const PieceSaveData& Saved(BoardPiece* p) const {
    static const PieceSaveData none;
    const PieceSaveData* s = b.Saved(p);
    return s ? *s : none;
  }

  std::shared_ptr<ManualGameClock> clock = std::make_shared<ManualGameClock>(int64_t{kNow} * 1000);
  FingerBoard b{5, 5};
  std::vector<int> handed;
  std::vector<std::string> activated, gone;
  int useWorker = 0;
  PubSub::Token used{}, active{}, disappeared{};
};

TEST_F(BuildBoard, ATapOffersTheBuildAndTheStartHoldsAWorkerUntilTheTimeIsUp) {
  UIBuilding* view = Put("A3", 1, 1);
  ASSERT_NE(view, nullptr);
  EXPECT_FALSE(view->IsActive());
  ASSERT_TRUE(view->redPoint) << "an unbuilt building wears its red mark";
  ASSERT_EQ(Idle(), 2);

  TapTile(1, 1);
  UIBuildingTipsLogic* tips = view->uIBuildingTipsLogic.get();
  ASSERT_NE(tips, nullptr) << "the tap offers the build";
  b.Step();
  EXPECT_EQ(tips->m_Time->text(), "01:00");
  EXPECT_FALSE(tips->ShowsRedWorker());
  TapControl(tips->m_BuidlingBtn.get());

  EXPECT_FALSE(view->uIBuildingTipsLogic) << "the start closes the bubble";
  ASSERT_TRUE(view->uIBuildingTimeLogic);
  EXPECT_EQ(Idle(), 1);
  EXPECT_EQ(Busy(), 1);
  EXPECT_EQ(Saved(view).startBuildingTime, Now());
  EXPECT_EQ(Saved(view).castTime, 60);
  EXPECT_FALSE(view->redPoint);
  EXPECT_TRUE(view->charWorker) << "the worker stands by the building";

  Wait(30.6f);  // each second of the countdown ends on the first frame past it
  EXPECT_FALSE(view->IsActive()) << "half way";
  EXPECT_EQ(view->uIBuildingTimeLogic->m_Time->text(), "00:30");
  EXPECT_TRUE(view->uIBuildingTimeLogic->m_FreeBtn->gameObject()->activeSelf()) << "free from 30 s";
  Wait(31);
  EXPECT_TRUE(view->IsActive());
  EXPECT_TRUE(Saved(view).isBuildingActive);
  EXPECT_EQ(Saved(view).startBuildingTime, 0);
  EXPECT_EQ(Idle(), 2) << "the worker came back";
  EXPECT_EQ(useWorker, 1);
  EXPECT_THAT(activated, ElementsAre("A3"));
  EXPECT_FALSE(view->uIBuildingTimeLogic);
}

// The start bubble of a building at a side of the screen makes room for itself: the camera glides until the
// whole bubble shows, on either side.
TEST_F(BuildBoard, TheStartBubbleOfABuildingAtTheScreensSideBringsTheCameraOverIt) {
  for (int x : {4, 0}) {
    SCOPED_TRACE(x);
    UIBuilding* view = Put("A3", x, 1);
    ASSERT_NE(view, nullptr);
    b.Step();
    engine::Camera* camera = b.camera();
    const float halfWidth = camera->orthographicSize() * camera->aspect();
    const engine::Vector3 tile = b.tile(x, 1)->transform()->position();
    const engine::Vector3 at = camera->transform()->position();
    camera->transform()->SetPosition({tile.x + (x ? -1.0f : 1.0f) * (halfWidth - 50), at.y, at.z});
    TapTile(x, 1);
    UIBuildingTipsLogic* tips = view->uIBuildingTipsLogic.get();
    ASSERT_NE(tips, nullptr);
    Wait(0.8f);
    engine::Vector3 c[4];
    tips->gameObject()->transformAs<engine::RectTransform>()->GetWorldCorners(c);
    const float cx = camera->transform()->position().x;
    EXPECT_GE(c[0].x, cx - halfWidth) << "the bubble's left side shows";
    EXPECT_LE(c[2].x, cx + halfWidth) << "the bubble's right side shows";
    view->HideBuildingUI();
    b.tile(x, 1)->RemovePiece(true);
    b.Step();
  }
}

TEST_F(BuildBoard, WithoutAnIdleWorkerTheStartIsRefusedWithTipOne) {
  DataUser::Instance()->GetDataUser().curWorker = 0;
  UIBuilding* view = Put("A3", 1, 1);
  ASSERT_NE(view, nullptr);
  std::vector<std::string> tips;
  auto token = GameEvent::SHOW_TIP.AddListener([&](const std::string& text) { tips.push_back(text); });
  TapTile(1, 1);
  ASSERT_TRUE(view->uIBuildingTipsLogic);
  b.Step();
  TapControl(view->uIBuildingTipsLogic->m_Border.get());
  GameEvent::SHOW_TIP.RemoveListener(token);
  EXPECT_THAT(tips, ElementsAre("tip 1"));
  EXPECT_FALSE(view->IsBuilding());
  EXPECT_TRUE(view->uIBuildingTipsLogic) << "the bubble stays open";
}

// The task held in the model and checked when the view starts: restored builds at points before and after their
// end, then a stop and skips on a running one.
TEST_F(BuildBoard, ARestoredBuildRunsOnOrEndsAtTheViewsStartFromItsStartAndLength) {
  struct Case {
    int ago;
    bool red;
    bool active;
    int idleAfter;
    int timerShows;  // -1: no timer
  } cases[] = {
      {10, false, false, 1, 50},
      {59, false, false, 1, 1},
      {60, false, true, 2, -1},    // ended while the game was closed: the worker is back
      {9000, false, true, 2, -1},
      {9000, true, true, 2, -1},   // a red worker's: nothing to give back
  };
  int x = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.ago << " s ago" << (c.red ? ", red worker" : ""));
    handed.clear();
    // The idle count as the running game keeps it: one less for each worker's task.
    DataUser::Instance()->GetDataUser().curWorker = c.red ? 2 : 1;
    UIBuilding* view = PutRunning("A3", x++, 0, c.ago, 60, c.red);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->IsActive(), c.active);
    EXPECT_EQ(Idle(), c.idleAfter);
    if (c.timerShows < 0) {
      EXPECT_FALSE(view->uIBuildingTimeLogic);
      EXPECT_EQ(handed.size(), 1u) << "the ended build goes to the builder rush";
    } else {
      ASSERT_TRUE(view->uIBuildingTimeLogic);
      EXPECT_EQ(view->uIBuildingTimeLogic->delay, c.timerShows);
      EXPECT_TRUE(handed.empty());
    }
    b.TileOf(view)->RemovePiece(true);  // each case alone on the board
    b.Step();
  }

  DataUser::Instance()->GetDataUser().curWorker = 1;
  UIBuilding* view = PutRunning("A3", 0, 2, 0, 60);
  ASSERT_EQ(Busy(), 1);
  view->StopBuilding();
  EXPECT_FALSE(view->IsBuilding());
  EXPECT_FALSE(view->IsActive());
  EXPECT_EQ(Idle(), 2) << "a stop gives the worker back";
  EXPECT_TRUE(view->redPoint) << "back to waiting for its build";
  EXPECT_FALSE(view->uIBuildingTimeLogic);

  DataUser::Instance()->GetDataUser().curWorker = 1;
  view = PutRunning("A3", 1, 2, 10, 60);
  view->UpdateBuildingTime(-45);  // a video's skip
  EXPECT_EQ(view->GetBuildingTimeDelay(), 5);
  EXPECT_EQ(Saved(view).startBuildingTime, Now() - 55);
  EXPECT_EQ(view->uIBuildingTimeLogic->delay, 5);
  view->UpdateBuildingTime(-45);
  EXPECT_TRUE(view->IsActive()) << "a skip past the end finishes at once";
  EXPECT_EQ(Idle(), 2);
}

TEST_F(BuildBoard, ATapWith30SecondsLeftFinishesFreeAndWith31AsksTheSpeedUpPanel) {
  std::vector<UIArgList> asked;
  PanelClass speedUp;
  speedUp.name = "UICompleteNowLogic";
  speedUp.create = [&](const UIArgList& args) -> UIBase* {
    asked.push_back(args);
    auto* go = engine::GameObject::CreateWith<engine::RectTransform>("UICompleteNow", b.views.layer);
    return go->AddComponent<UIBase>();
  };
  speedUp.close = [](UIBase&) {};

  DataUser::Instance()->GetDataUser().curWorker = 1;
  UIBuilding* free = PutRunning("A5", 1, 1, 7200 - 30, 7200);
  const int crystals = DataUser::Instance()->GetDataUser().crystal;
  TapTile(1, 1);
  EXPECT_TRUE(free->IsActive()) << "30 s left: done at once";
  EXPECT_EQ(Idle(), 2);
  EXPECT_EQ(DataUser::Instance()->GetDataUser().crystal, crystals) << "for nothing";

  // The game's own panel takes the request.
  DataUser::Instance()->GetDataUser().curWorker = 1;
  UIBuilding* logged = PutRunning("A5", 2, 2, 7200 - 31, 7200);
  TapTile(2, 2);
  auto* real = dynamic_cast<UICompleteNowLogic*>(UIManager::Instance()->GetOpenedUI(ModuleEnum::UICompleteNowLogic));
  ASSERT_NE(real, nullptr);
  EXPECT_EQ(real->delay, 31);
  EXPECT_EQ(real->uIPiece.get(), logged);
  EXPECT_FALSE(logged->IsActive());
  UIManager::Instance()->CloseUI(ModuleEnum::UICompleteNowLogic);
  b.Wait(1);  // the panel's close animation, on the game's frames only: the build's clock stands
  EXPECT_FALSE(logged->IsActive()) << "closing the panel finishes nothing";

  b.views.run.manager->SetModuleClass(ModuleEnum::UICompleteNowLogic, speedUp);
  TapTile(2, 2);
  EXPECT_FALSE(logged->IsActive()) << "31 s left: the panel decides";
  ASSERT_EQ(asked.size(), 1u);
  ASSERT_EQ(asked[0].size(), 4u);
  EXPECT_EQ(std::any_cast<int>(asked[0][0]), 31);
  EXPECT_FALSE(std::any_cast<bool>(asked[0][2])) << "the hour price";
  EXPECT_EQ(std::any_cast<UIPiece*>(asked[0][3]), logged);
  std::any_cast<std::function<void()>>(asked[0][1])();
  EXPECT_TRUE(logged->IsActive()) << "the panel's finish callback ends the build";
  EXPECT_EQ(Idle(), 2);
}

TEST_F(BuildBoard, TheTimerBubbleTellsTheRedWorkersAt3599AndWaitsForOpenPanels) {
  std::vector<size_t> tips;
  auto token = GameEvent::RED_WORKER_FINISHED_TIP.AddListener([&](std::vector<BoardPiece*> w) { tips.push_back(w.size()); });
  PutRedWorker(4, 4, 3600);
  tips.clear();
  int calls = 0;
  engine::Ref<UIBuildingTimeLogic> timer(UIBuildingTimeLogic::Create({}, 3600, [&] { ++calls; }));
  Wait(0.5f);
  EXPECT_TRUE(tips.empty()) << "3600 tells nothing";
  Wait(1);
  EXPECT_THAT(tips, ElementsAre(1u)) << "the countdown passing 3599, with the board's red worker";
  Wait(1);
  EXPECT_EQ(tips.size(), 1u);
  tips.clear();
  engine::Ref<UIBuildingTimeLogic> starting(UIBuildingTimeLogic::Create({}, 3599, nullptr));
  b.Step();
  EXPECT_EQ(tips.size(), 2u) << "a bubble made at 3599: its first step and its creation";
  GameEvent::RED_WORKER_FINISHED_TIP.RemoveListener(token);
  EXPECT_FALSE(timer->m_FreeBtn->gameObject()->activeSelf()) << "an hour costs crystals";

  // A countdown that reaches its end while a panel stands open calls back once the panel has gone.
  UIManager::Instance()->OpenUI(ModuleEnum::UIExplainLogic, {std::string("open")});
  ASSERT_NE(UIManager::Instance()->GetUICount(), 0);
  engine::Ref<UIBuildingTimeLogic> waiting(UIBuildingTimeLogic::Create({}, 2, [&] { ++calls; }));
  Wait(3);
  EXPECT_EQ(calls, 0);
  UIManager::Instance()->CloseUI(ModuleEnum::UIExplainLogic);
  Wait(1);
  EXPECT_EQ(calls, 1);
  Wait(2);
  EXPECT_EQ(calls, 1) << "once";

  // A new time under 3 s rolls to 0 and calls back a second later, once.
  int shortCalls = 0;
  engine::Ref<UIBuildingTimeLogic> shortened(UIBuildingTimeLogic::Create({}, 500, [&] { ++shortCalls; }));
  b.Step();
  shortened->UpdateDelay(2);
  Wait(0.9f);
  EXPECT_EQ(shortCalls, 0);
  Wait(0.2f);
  EXPECT_EQ(shortCalls, 1);
  TapControl(shortened->m_FreeBtn.get());
  Wait(3);
  EXPECT_EQ(shortCalls, 1);
}

// The bubble counts on the engine's one-second waits: each shown second steps on its own frame and the owner is
// called back on the frame of the end, at 1/50 s or 1/60 s a frame, a week into a session as in its first minutes.
TEST_F(BuildBoard, TheTimerBubbleStepsEachSecondOnItsFrameAtAnyFrameRateAndAfterAWeek) {
  constexpr double kWeek = 7 * 24 * 3600.0;
  constexpr int kSeconds = 120;
  struct Case {
    const char* name;
    int fps;
    double startAt;
  };
  const Case cases[] = {
      {"1/50 s", 50, 0}, {"1/60 s", 60, 0}, {"1/50 s, a week on", 50, kWeek}, {"1/60 s, a week on", 60, kWeek}};
  engine::detail::TimeState& time = b.views.run.app.time();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    time.time = std::max(time.time, c.startAt);
    const float dt = 1.0f / static_cast<float>(c.fps);
    int calledAt = -1;
    engine::Ref<UIBuildingTimeLogic> timer(
        UIBuildingTimeLogic::Create({}, kSeconds, [&] { calledAt = engine::Time::frameCount(); }));
    ASSERT_TRUE(timer);
    b.Step(dt);  // its first frame starts the first second
    const int start = engine::Time::frameCount();
    std::vector<int> stepped;  // frames from the start on which the shown seconds stepped
    int32_t shown = timer->delay;
    for (int f = 0; f < (kSeconds + 1) * c.fps && calledAt < 0; ++f) {
      b.Step(dt);
      if (timer->delay == shown) continue;
      stepped.push_back(engine::Time::frameCount() - start);
      shown = timer->delay;
    }
    EXPECT_EQ(stepped.size(), static_cast<size_t>(kSeconds)) << "seconds shown";
    int off = 0;
    for (size_t k = 1; k <= stepped.size(); ++k)
      if (stepped[k - 1] != static_cast<int>(k) * c.fps) ++off;
    EXPECT_EQ(off, 0) << "seconds stepping off their frame";
    EXPECT_EQ(calledAt - start, kSeconds * c.fps) << "the call back on the frame of the end";
    engine::Object::Destroy(timer->gameObject());
  }
}

// A red worker dropped on buildings, each booking either leaving its task 2 s or spending the whole bank; the
// red worker comes back beside the building it worked on, or ends and leaves a level-1 booster there.
TEST_F(BuildBoard, ARedWorkerBooksItsBankAndComesBackOrIsUsedUp) {
  DataUser::Instance()->GetDataUser().curWorker = 1;
  UIBuilding* long1 = PutRunning("A3", 1, 1, 0, 60);
  UIBoostWR* worker = PutRedWorker(3, 3, 3600);
  ASSERT_NE(worker, nullptr);
  EXPECT_TRUE(worker->baseWorker) << "a red worker shows its figure";
  EXPECT_FALSE(worker->uIRedGnomesMiniBarLogic) << "a fresh one shows no bar";
  b.Drag(b.At(3, 3), b.At(1, 1));
  EXPECT_FALSE(worker->useWorker) << "busy";
  EXPECT_TRUE(long1->isUseRedWorking);
  Wait(0.6f);
  EXPECT_EQ(long1->GetBuildingTimeDelay(), 2) << "more than needed: two seconds remain";
  EXPECT_EQ(worker->Bank(), 3540);
  EXPECT_EQ(Saved(worker).delay, 3540);
  Wait(2);
  EXPECT_TRUE(worker->useWorker) << "free again";
  UIGrass* landed = b.TileOf(worker);
  ASSERT_NE(landed, nullptr);
  EXPECT_NE(landed, b.tile(1, 1));
  EXPECT_LE(std::abs(landed->x - 1) + std::abs(landed->y - 1), 2) << "beside the building it worked on";
  EXPECT_EQ(b.PieceOn(3, 3), nullptr) << "its old tile is free";
  EXPECT_FALSE(b.tile(3, 3)->Locked());
  EXPECT_TRUE(long1->IsActive()) << "the two seconds ran out";
  EXPECT_EQ(Idle(), 2) << "the worker's build gave its worker back";
  EXPECT_TRUE(worker->uIRedGnomesMiniBarLogic) << "a red worker that has worked shows its small bar";

  // With 40 s left in its bank on an unstarted building: the red worker starts it, holds no worker, is used up.
  worker->data->delay = 40;
  UIBuilding* unstarted = Put("A3", 0, 4);
  const engine::Vector2 from = b.At(landed->x, landed->y);
  b.Drag(from, b.At(0, 4));
  Wait(0.6f);
  EXPECT_TRUE(unstarted->IsBuilding());
  EXPECT_TRUE(*unstarted->task().isRedWorker);
  EXPECT_NEAR(unstarted->GetBuildingTimeDelay(), 20, 1);
  EXPECT_EQ(Idle(), 2) << "no worker of the player taken";
  Wait(1);
  EXPECT_THAT(gone, ElementsAre("Boost_WR"));
  EXPECT_EQ(BoardPiece::DataOf(b.PieceOn(landed->x, landed->y)), nullptr) << "used up: gone from the board";
  int boosters = 0;
  for (const auto& g : b.map()->grassList)
    if (auto* p = b.map()->GetPieceByGrass(g.get()); p && p->data->obid == "Boost_WR1") {
      ++boosters;
      EXPECT_LE(std::abs(g->x - 0) + std::abs(g->y - 4), 2) << "beside the building it worked on";
    }
  EXPECT_EQ(boosters, 1);
  Wait(0.7f);
  EXPECT_NE(UIManager::Instance()->GetOpenedUI(ModuleEnum::UITimeOutPopUpLogic), nullptr) << "the first time";
  EXPECT_EQ(DataUser::Instance()->GetShowRedWorker(), 1);
  Wait(20);
  EXPECT_FALSE(unstarted->IsActive()) << "the timer waits while the panel stands open";
  UIManager::Instance()->CloseUI(ModuleEnum::UITimeOutPopUpLogic);
  Wait(1);
  EXPECT_TRUE(unstarted->IsActive());
  EXPECT_EQ(Idle(), 2) << "a red worker's build gives nothing back";
}

// Three days back, a three-minute build shows no more than its three minutes: on its timer bubble, in the speed-up
// panel the price is read from, in a video's skip and in a red worker's booking, which counts it as just started.
TEST_F(BuildBoard, SettingTheClockBackGainsNoTimeOnABuild) {
  DataUser::Instance()->GetDataUser().curWorker = 1;
  UIBuilding* view = PutRunning("A3", 1, 1, 0, 180);
  ASSERT_NE(view, nullptr);
  clock->AdvanceSeconds(-3 * 86400 + 32);
  EXPECT_EQ(view->GetBuildingTimeDelay(), 180);
  view->ShowBuildingTimeUI();
  ASSERT_TRUE(view->uIBuildingTimeLogic);
  EXPECT_EQ(view->uIBuildingTimeLogic->delay, 180);
  TapTile(1, 1);
  auto* panel =
      dynamic_cast<UICompleteNowLogic*>(UIManager::Instance()->GetOpenedUI(ModuleEnum::UICompleteNowLogic));
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->delay, 180);
  UIManager::Instance()->CloseUI(ModuleEnum::UICompleteNowLogic);
  b.Wait(1);

  UIBoostWR* worker = PutRedWorker(3, 3, 3600);
  ASSERT_NE(worker, nullptr);
  b.Drag(b.At(3, 3), b.At(1, 1));
  Wait(0.6f);
  EXPECT_EQ(view->GetBuildingTimeDelay(), 2) << "more than needed: two seconds remain";
  EXPECT_EQ(worker->Bank(), 3600 - 180);
  Wait(2.5f);
  EXPECT_TRUE(view->IsActive());

  UIBuilding* skipped = PutRunning("A3", 0, 4, -3 * 86400 + 32, 180);  // started at the clock's old reading
  ASSERT_NE(skipped, nullptr);
  skipped->UpdateBuildingTime(-60);  // a video's skip
  EXPECT_EQ(skipped->GetBuildingTimeDelay(), 120);
}

// The building goes while the red worker shrinks away: nothing is booked and the worker comes back with its bank.
TEST_F(BuildBoard, ARedWorkerWhoseBuildingWentMeanwhileKeepsItsBank) {
  DataUser::Instance()->GetDataUser().curWorker = 1;
  UIBuilding* building = PutRunning("A3", 1, 1, 0, 60);
  UIBoostWR* worker = PutRedWorker(3, 3, 3600);
  ASSERT_TRUE(building && worker);
  b.Drag(b.At(3, 3), b.At(1, 1));
  EXPECT_FALSE(worker->useWorker) << "busy";
  EXPECT_TRUE(building->isUseRedWorking);
  b.TileOf(building)->RemovePiece(true);
  Wait(2);
  EXPECT_TRUE(worker->useWorker) << "free again";
  EXPECT_EQ(worker->Bank(), 3600);
  EXPECT_EQ(Saved(worker).delay, 3600);
  EXPECT_NE(b.TileOf(worker), nullptr) << "back on the board";
}

// With no idle worker and a red worker that has the time, the start bubble offers it, 30 units higher; choosing it
// pulls the red worker over, which starts the build itself. A red worker short of the time brings no such button.
TEST_F(BuildBoard, WithoutAnIdleWorkerTheStartBubbleOffersARedWorkerWithTheTime) {
  DataUser::Instance()->GetDataUser().curWorker = 0;
  UIBuilding* view = Put("A3", 1, 1);
  UIBoostWR* worker = PutRedWorker(3, 3, 59);
  TapTile(1, 1);
  ASSERT_TRUE(view->uIBuildingTipsLogic);
  b.Step();
  EXPECT_FALSE(view->uIBuildingTipsLogic->ShowsRedWorker()) << "59 s cannot cover a 60 s build";
  const float plain = view->uIBuildingTipsLogic->transform()->localPosition().y;
  view->HideBuildingUI();
  worker->data->delay = 600;
  TapTile(1, 1);
  UIBuildingTipsLogic* tips = view->uIBuildingTipsLogic.get();
  ASSERT_NE(tips, nullptr);
  b.Step();
  ASSERT_TRUE(tips->ShowsRedWorker());
  EXPECT_FLOAT_EQ(tips->transform()->localPosition().y, plain + UIBuildingTipsLogic::kRedWorkerRaise);
  TapControl(tips->m_BuidlingFinishedBtn.get());
  EXPECT_FALSE(view->uIBuildingTipsLogic) << "the choice closes the bubble";
  Wait(0.6f);  // the jump
  EXPECT_TRUE(view->IsBuilding());
  EXPECT_TRUE(*view->task().isRedWorker);
  EXPECT_FALSE(worker->useWorker);
  Wait(0.6f);  // the booking
  EXPECT_NEAR(view->GetBuildingTimeDelay(), 2, 1);
  EXPECT_EQ(worker->Bank(), 540);
  EXPECT_EQ(Idle(), 0);
  Wait(3);
  EXPECT_TRUE(view->IsActive());
  EXPECT_TRUE(worker->useWorker);
}

TEST_F(BuildBoard, TimeSpentAwayIsTakenOffTheTimerBubble) {
  engine::Ref<UIBuildingTimeLogic> timer(UIBuildingTimeLogic::Create({}, 3000, nullptr));
  b.Step();
  GameEvent::APPLICATION_PAUSE.Broadcast();
  clock->AdvanceSeconds(600);
  GameEvent::APPLICATION_FOCUS.Broadcast();
  EXPECT_NEAR(timer->delay, 2400, 1);
}

TEST_F(BuildBoard, AfterThreeTimeOutPanelsAUsedUpRedWorkerOpensNone) {
  DataUser::Instance()->GetDataUser().showRedWorker = 3;
  UIBuilding* view = PutRunning("A3", 1, 1, 0, 60);
  PutRedWorker(3, 3, 60);  // exactly the time left: used up, the build ends at once
  b.Drag(b.At(3, 3), b.At(1, 1));
  Wait(0.6f);
  EXPECT_TRUE(view->IsActive());
  Wait(2);
  EXPECT_THAT(gone, ElementsAre("Boost_WR"));
  EXPECT_EQ(UIManager::Instance()->GetOpenedUI(ModuleEnum::UITimeOutPopUpLogic), nullptr);
  EXPECT_EQ(DataUser::Instance()->GetShowRedWorker(), 3);
}

// Starts, finishes, stops and red-worker bookings in a row: the idle workers never pass what the busy tasks leave.
TEST_F(BuildBoard, IdleWorkersNeverExceedTheCapacityLessTheBusyTasks) {
  std::vector<UIBuilding*> views = {Put("A3", 0, 0), Put("A3", 1, 0), Put("A3", 2, 0), Put("A5", 3, 0)};
  UIBoostWR* worker = PutRedWorker(4, 4, 3600);
  auto holds = [&](const char* step) {
    SCOPED_TRACE(step);
    EXPECT_GE(Idle(), 0);
    EXPECT_LE(Idle(), Capacity() - Busy());
  };
  holds("at the start");
  views[0]->StartBuilding();
  holds("one build");
  views[1]->StartBuilding();
  holds("two builds");
  EXPECT_EQ(Idle(), 0);
  b.Drag(b.At(4, 4), b.At(2, 0));  // a red worker starts the third
  holds("red worker dropped");
  Wait(0.6f);
  holds("red worker booked");
  views[0]->BuildingFinished();
  holds("first finished");
  views[1]->StopBuilding();
  holds("second stopped");
  Wait(3);
  holds("red worker's build ended");
  EXPECT_TRUE(views[2]->IsActive());
  ASSERT_TRUE(worker);
  views[3]->StartBuilding();
  holds("a long one");
  views[1]->StartBuilding();
  holds("the stopped one again");
  EXPECT_EQ(Idle(), 0);
  const PieceSaveData& saved = Saved(views[1]);
  EXPECT_GT(saved.startBuildingTime, 0);
  views[3]->UpdateBuildingTime(-7200);
  holds("skipped to its end");
  EXPECT_EQ(Idle(), 1);
}

TEST_F(BuildBoard, ASpecialMadeByAFireflyWaitsForItsBuildWhereABuildingDoesNot) {
  Building building("A3");
  building.createPieceSource = CreatePieceSource::FireFly;
  Special special("SN_A3");
  special.createPieceSource = CreatePieceSource::FireFly;
  UIBuilding* b1 = Put("A3", 1, 1, &building);
  auto* s1 = dynamic_cast<UISpecial*>(b.Put("SN_A3", 2, 2, &special));
  ASSERT_NE(b1, nullptr);
  ASSERT_NE(s1, nullptr) << "a special has its own view";
  EXPECT_TRUE(b1->IsActive());
  EXPECT_FALSE(s1->IsActive());
  EXPECT_THAT(activated, ElementsAre("A3")) << "a special never announces Building_Active";
}

}  // namespace
