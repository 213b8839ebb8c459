// Plants on a real board with the economy's energy, workers and order stock, over a manual network clock: a plant
// harvested, grown and withered over its harvests, then cleared for energy and gone; the produce into the order
// stock, one by one or all at once nearest first; a saved harvest never rolled again; the growth and clear bubbles.
#include "game/pieceviews/UIPlant.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/ui/RectTransform.h"
#include "game/board/BoardPorts.h"
#include "game/board/DataMap.h"
#include "game/board/MergeObject.h"
#include "game/board/PieceManager.h"
#include "game/board/PiecesReproductionManager.h"
#include "game/board/testing/MapTables.h"
#include "game/economy/DataUser.h"
#include "game/economy/EconomyPorts.h"
#include "game/foundation/EventDefine.h"
#include "game/foundation/GameClock.h"
#include "game/foundation/Utils.h"
#include "game/foundation/testing/TimerCases.h"
#include "game/pieceviews/UICollectTipsLogic.h"
#include "game/pieceviews/UIRemoveObstacleTimeLogic.h"
#include "game/pieceviews/UIRemoveTipsLogic.h"
#include "game/pieceviews/testing/FingerBoard.h"
#include "game/ports/CloudSave.h"
#include "game/ports/Festival.h"
#include "game/ports/Panels.h"
#include "game/ports/Port.h"
#include "game/ports/Shop.h"
#include "game/startup/GamingData.h"
#include "game/pieceviews/testing/ViewTestParts.h"

namespace {

using ::testing::ElementsAre;

using view_test_parts::kNow;

// PR_A4 gives two harvests of two PR_A5 each, 4 s apart, and 3 coins a harvest; withered it clears in 20 s for
// 2 energy and drops one PR_A1. PR_C4's produce is the first-drop one.
const board::testing::Tables& Tables() {
  // Built on the first call and shared by all the tests. Each weight list has a single entry, so a
  // weighted pick has one possible outcome and the tests can name the loot exactly.
  static const board::testing::Tables tables = {
      {"Pieces", R"([{"Uid": "A1", "Delay": 0}, {"Uid": "PR_A1", "Delay": 0}, {"Uid": "PR_A4", "Delay": 0},
                     {"Uid": "PR_A5", "Delay": 0}, {"Uid": "PR_C4", "Delay": 0}, {"Uid": "PR_C5", "Delay": 0}])"},
      {"Obstacles", R"([{"Uid": "OB_PR_A", "Delay": 20, "PieceAmount": 1, "PieceWeights": [{"Uid": "PR_A1", "Weight": 1}],
                         "Price": {"Currency": "Energy", "Amount": 2}}])"},
      {"CharacterLoot", R"({"PieceWeights": [{"Weight": 1}], "ChestWeights": [{"Weight": 1}]})"},
      {"Castle", "[]"},
      {"piecesSpawn", "[]"},
      {"EventItemTemp", "[]"},
      {"CastleExchange", "[]"},
  };
  return tables;
}

// Min equals Max in both rows, so the rolls are fixed: two PR_A5, one PR_C5. PR_A4 grows in 4 s,
// short enough to play frame by frame; PR_C4 takes 3600 s, so its growth is ended by moving the
// clock.
const char* kRows = R"([
  {"Uid": "PR_A4", "Delay": 4, "Limit": 2, "StepReward": {"Currency": "Coins", "Amount": 3},
   "ReproductionId": "PR_A5", "ReproductionRange": {"Min": 2, "Max": 2}, "Obstacle": "OB_PR_A"},
  {"Uid": "PR_C4", "Delay": 3600, "Limit": 3, "StepReward": {"Currency": "Coins", "Amount": 1},
   "ReproductionId": "PR_C5", "ReproductionRange": {"Min": 1, "Max": 1}, "Obstacle": "OB_PR_A"}])";

using view_test_parts::Tips;
// Turns on collecting all the produce with one tap; the other settings keep the answers of the
// absent port.
struct Settings final : CloudSave::Absent {
  bool AutoCollect() override { return true; }
};
// The factor is a plain field so that a test can end the festival in the middle of a growth, after
// the port is installed.
struct FastGrow final : Festival::Absent {
  float ShortenHarvestTimeFactor() override { return factor; }
  float factor = 0.75f;
};
// With the pack open, a refusal for lack of energy also broadcasts LACKOFRESOUCE, which the clear
// bubble's test listens for.
struct EnergyPack final : Shop::Absent {
  bool IsOpenEnergyPack() override { return true; }
};

// Ties together the board, the economy and one manual clock. Tests act through taps and Wait, then
// compare the view, the saved record and the player's counters, which are separate places a change
// has to reach.
class PlantBoard : public ::testing::Test {
 protected:
  void SetUp() override {
    // The manual clock goes in before any data is loaded, so every timestamp taken from here on
    // comes from it.
    GameClock::SetSource(clock);
    engine::Gestures::SetOverGuiTest(nullptr);
    PieceManager::Instance()->LoadData(board::testing::MapTables(Tables()));
    PiecesReproductionManager::Instance()->Init(board::testing::MapTables({{"PiecesReproduction", kRows}}));
    DataUser::Instance()->Init();
    // Set after Init so that these values stand: 20 energy pays for ten clearings at 2 each, and
    // without the first-drop flag PR_C4 rolls its row's single produce instead of six.
    DataUser::Instance()->GetDataUser().curEnergy = 20;
    DataUser::Instance()->GetDataUser().firstDropPlant = false;
    b.views.run.manager->Init();
    ports::Install<Panels>(std::make_unique<Tips>());
    board::InstallPorts();
    economy::InstallPorts();
    // TearDown removes the listeners by position, tokens[0] for SHOW_TIP and tokens[1] for
    // COLLECTION_REWARDED, so a further listener has to be appended after these two.
    tokens.push_back(GameEvent::SHOW_TIP.AddListener([this](const std::string& text) { tips.push_back(text); }));
    tokens.push_back(GameEvent::COLLECTION_REWARDED.AddListener([this](Plant* p) {
      collected.push_back(p ? p->obid + "@" + std::to_string(p->objectIndex) : "?");
    }));
  }
  void TearDown() override {
    // Both listeners capture this fixture, so they have to go before it is destroyed; a later
    // broadcast would otherwise call into a dead object.
    GameEvent::SHOW_TIP.RemoveListener(tokens[0]);
    GameEvent::COLLECTION_REWARDED.RemoveListener(tokens[1]);
  }

  // Game time and the network clock move together, in steps of `dt`.
  void Wait(float seconds, float dt = 0.025f) {
    // The clock moves before the frame, so a timer that fires in Step already reads the new time.
    // Whole steps are taken: with the default 0.025, a wait of 0.03 runs two steps and advances
    // 0.05 s.
    for (float t = 0; t < seconds; t += dt) {
      clock->AdvanceSeconds(dt);
      b.Step(dt);
    }
  }
  UIPlant* Put(const std::string& obid, int x, int y, const MergeObject* fields = nullptr) {
    // A null view is reported here but does not stop the test, so callers assert on the result
    // before they use it.
    auto* view = dynamic_cast<UIPlant*>(b.Put(obid, x, y, fields));
    EXPECT_NE(view, nullptr) << obid << " is made as a plant view";
    return view;
  }
  // The plant again from its saved record, as a restart makes it.
  UIPlant* Reload(UIPlant* view, int x, int y) {
    // Copied by value, because Saved returns a reference and the piece it belongs to is removed on
    // the next line.
    const PieceSaveData saved = Saved(view);
    b.TileOf(view)->RemovePiece(true);
    b.Step();
    Plant fields;
    // Marks the piece as an existing one; the fields below then carry over its growth, clearing,
    // harvests left and remaining loot.
    fields.newCreatePiece = false;
    fields.objectIndex = saved.objectIndex;
    fields.level = saved.level;
    fields.castTime = saved.castTime;
    fields.curLimit = saved.curLimit;
    fields.startCollectTime = saved.startCollectTime;
    fields.lastActiveTime = saved.lastActiveTime;
    fields.loots = LootTable(saved.loots);
    return Put(saved.obid, x, y, &fields);
  }
  // Press and release happen with no Step or clock change by this helper, so anything the view
  // delays is still pending when it returns.
  void TapTile(int x, int y) {
    b.Press(b.At(x, y));
    b.Release();
  }
  void TapControl(engine::Component* control) {
    b.Step();
    // The press lands on the control's centre, the midpoint of two opposite corners: corners at
    // (10, 20) and (50, 40) give (30, 30). A failed assertion here leaves only this helper, and
    // the calling test goes on.
    auto* rt = control->gameObject()->transformAs<engine::RectTransform>();
    ASSERT_NE(rt, nullptr);
    engine::Vector3 c[4];
    rt->GetWorldCorners(c);
    const engine::Vector3 s = b.camera()->WorldToScreenPoint((c[0] + c[2]) * 0.5f);
    b.Press({s.x, s.y});
    b.Release();
  }
  const PieceSaveData& Saved(BoardPiece* p) const {
    // A piece without a record reads as a default one instead of a null pointer, so a comparison
    // fails with a message rather than a crash.
    static const PieceSaveData none;
    const PieceSaveData* s = b.Saved(p);
    return s ? *s : none;
  }
  int Count(const std::string& obid) const {
    // Counts the views standing on tiles, not the saved records. An empty tile gives a null cast
    // and is skipped.
    int n = 0;
    for (const auto& g : b.map()->grassList)
      if (auto* p = dynamic_cast<UIPiece*>(b.map()->GetPieceByGrass(g.get())); p && p->obid == obid) ++n;
    return n;
  }
  void FillBoard(std::vector<std::pair<int, int>> keep) {
    // Puts an A1 on each free tile outside the keep list. Kept tiles are left as they are, not
    // emptied: two kept on a bare 5 by 5 board mean 23 fillers.
    for (int x = 0; x < 5; ++x)
      for (int y = 0; y < 5; ++y) {
        const bool kept = std::find(keep.begin(), keep.end(), std::pair{x, y}) != keep.end();
        if (!kept && !b.PieceOn(x, y)) b.Put("A1", x, y);
      }
  }
  // A bubble still open (one that is closing counts as gone).
  template <class T>
  static bool Shown(const engine::Ref<T>& bubble) {
    // The reference is tested first, since a bubble that was never opened or is already destroyed
    // cannot be asked whether it is closing.
    return bubble && !bubble->UIIsClose();
  }
  static int Energy() { return DataUser::Instance()->GetDataUser().curEnergy; }
  // Counts the workers who are free, so it falls by one when a clearing starts and rises again
  // when it ends.
  static int Idle() { return DataUser::Instance()->GetDataUser().curWorker; }
  static int Coins() { return DataUser::Instance()->GetDataUser().coin; }
  static int Stock(const std::string& id) { return DataUser::Instance()->GetOrderPricesCount(id); }
  // Seconds from the same manual clock the views use, so a start time saved during a tap equals
  // Now() exactly.
  static int32_t Now() { return Utils::GetTimeStamp(); }

  // The clock is built from milliseconds while kNow is in seconds; the product is computed in 64
  // bits so that it cannot overflow a 32-bit int.
  std::shared_ptr<ManualGameClock> clock = std::make_shared<ManualGameClock>(int64_t{kNow} * 1000);
  FingerBoard b{5, 5};
  std::vector<std::string> tips, collected;
  std::vector<PubSub::Token> tokens;
};

// Follows PR_A4 through its whole life. The harvests left go 2, 1, 0, the PR_A5 on the board 0, 2,
// 4, and the coins rise by 3 for each of the two harvests and once more for the clearing loot, 9
// in all.
TEST_F(PlantBoard, APlantIsHarvestedGrownAndWitheredOverItsHarvestsThenClearedAndGone) {
  UIPlant* view = Put("PR_A4", 2, 2);
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->plant()->curLimit, 2);
  EXPECT_EQ(Saved(view).loots.at("PR_A5"), 2) << "the first harvest is rolled at creation and saved";
  EXPECT_TRUE(view->ShowsLootTips());
  const int coins = Coins();

  TapTile(2, 2);  // the first harvest onto the board
  EXPECT_EQ(Count("PR_A5"), 2);
  EXPECT_EQ(Coins(), coins + 3) << "the step reward once the harvest is out";
  EXPECT_EQ(Saved(view).curLimit, 1);
  EXPECT_EQ(Saved(view).startCollectTime, Now());
  EXPECT_EQ(Saved(view).castTime, 4) << "the growth's length is fixed at its start";
  EXPECT_TRUE(Saved(view).loots.empty());
  EXPECT_TRUE(view->effects_glowthtips01);

  TapTile(2, 2);
  ASSERT_TRUE(view->uICollectTipsLogic) << "a tap on a growing plant shows the growth bubble";
  EXPECT_EQ(view->uICollectTipsLogic->delay, 4);
  EXPECT_EQ(Count("PR_A5"), 2) << "nothing to drop while growing";
  // Just past the 4 s growth. The frames have to run here, because the view's own timer ends the
  // growth and closes the bubble.
  Wait(4.1f);
  EXPECT_EQ(Saved(view).startCollectTime, 0) << "ripe after its growth";
  EXPECT_EQ(Saved(view).loots.at("PR_A5"), 2);
  EXPECT_FALSE(Shown(view->uICollectTipsLogic)) << "the bubble closed at its end";
  EXPECT_FALSE(view->effects_glowthtips01);

  TapTile(2, 2);  // the last harvest
  EXPECT_EQ(Count("PR_A5"), 4);
  EXPECT_EQ(Coins(), coins + 6);
  EXPECT_EQ(Saved(view).curLimit, 0) << "withered";
  EXPECT_EQ(Saved(view).startCollectTime, 0);
  EXPECT_TRUE(view->uITipBar && view->uITipBar->activeSelf());

  // Read before the bubble opens, so the difference below is exactly the price of 2.
  const int energy = Energy();
  TapTile(2, 2);
  ASSERT_TRUE(view->uIRemoveTipsLogic) << "a withered plant offers its clearing";
  EXPECT_EQ(view->uIRemoveTipsLogic->m_Num->text(), "2");
  EXPECT_EQ(view->uIRemoveTipsLogic->m_Time->text(), "00:20");
  TapControl(view->uIRemoveTipsLogic->m_CleartBtn.get());
  EXPECT_EQ(Energy(), energy - 2);
  EXPECT_EQ(Idle(), 1) << "a worker clears";
  EXPECT_EQ(Saved(view).lastActiveTime, Now());
  EXPECT_EQ(DataMap::Instance()->BusyWorkers(), 1);
  ASSERT_TRUE(view->uIRemoveObstacleTimeLogic);
  // The two waits add up to 21 s around a 20 s clearing: the first stops with about 10 s left, the
  // second passes the end.
  Wait(10);
  EXPECT_GT(Saved(view).lastActiveTime, 0) << "still clearing";
  Wait(11);
  EXPECT_EQ(Saved(view).lastActiveTime, 0);
  EXPECT_EQ(Idle(), 2) << "the worker is back";
  EXPECT_EQ(Saved(view).loots.at("PR_A1"), 1) << "the clearing loot";

  // Kept now, because the piece and its data are gone by the time the record is looked up.
  const int32_t index = view->data->objectIndex;
  TapTile(2, 2);
  // Longer than kRemoveDelay, the 0.4 s constant of the view, so the piece has left its tile when
  // the counts are read.
  Wait(0.5f);
  EXPECT_EQ(Count("PR_A1"), 1);
  EXPECT_EQ(Count("PR_A4"), 0) << "the cleared plant left its tile";
  EXPECT_EQ(DataMap::Instance()->GetPieceByIndex(index), nullptr) << "and its record";
  EXPECT_EQ(Coins(), coins + 9) << "the clearing loot pays the step reward too";
}

// The growth's countdown and the withered plant's clearing, read by the view itself at each case's clock.
TEST_F(PlantBoard, GrowthAndClearingTimeLeftStayWithinTheirLengthAtTheIntegerLimitsAndWithTheClockSetBack) {
  UIPlant* view = Put("PR_A4", 2, 2);
  ASSERT_NE(view, nullptr);
  Plant* p = view->plant();
  // No frame runs between the cases, so no timer can end a growth in passing; GrowthRemaining
  // computes each answer from the clock and the two fields alone.
  for (const timer_cases::Case& c : timer_cases::Cases(180)) {
    SCOPED_TRACE(c.name);
    clock->SetUnixSeconds(c.now);
    // A length stored in the plant wins over the row's delay, so the cases count against 180 s and
    // not PR_A4's 4 s.
    p->castTime = 180;
    p->startCollectTime = c.start;
    EXPECT_EQ(view->GrowthRemaining(), c.left);
  }
}

TEST_F(PlantBoard, AGrowthFinishedWhileAwayRipensOnReturnAndAFestivalFixesItsLengthAtItsStart) {
  auto fast = std::make_unique<FastGrow>();
  // Ownership moves to the port on the next line; this plain pointer is kept to change the factor
  // later and is valid only while that port stays installed.
  FastGrow* festival = fast.get();
  ports::Install<Festival>(std::move(fast));
  Plant fields(Define::PlantType::C, 4);
  fields.curLimit = 2;
  // A loot given up front keeps the first harvest from being rolled. The tap then drops this one
  // PR_C5, takes the harvests left from 2 to 1 and starts the growth.
  fields.loots[std::string("PR_C5")] = 1;
  UIPlant* view = Put("PR_C4", 1, 1, &fields);
  ASSERT_NE(view, nullptr);
  TapTile(1, 1);
  EXPECT_EQ(Saved(view).castTime, 2700) << "3600 s at the festival's 0.75";
  festival->factor = 1;
  EXPECT_EQ(view->GetCastTime(), 2700) << "a festival that ends keeps the running growth's length";

  // The clock jumps with no frames run, as when the game is in the background, so the focus
  // broadcast is what makes the plant check its growth. 2699 of 2700 s leaves it growing, and one
  // more second ripens it.
  clock->AdvanceSeconds(2699);
  GameEvent::APPLICATION_FOCUS.Broadcast();
  EXPECT_GT(Saved(view).startCollectTime, 0) << "1 s left";
  clock->AdvanceSeconds(1);
  GameEvent::APPLICATION_FOCUS.Broadcast();
  EXPECT_EQ(Saved(view).startCollectTime, 0) << "returning after its time ripens the plant";
  EXPECT_EQ(Saved(view).loots.at("PR_C5"), 1);

  // A growth that ended while the game was closed ends when the view starts.
  Plant growing(Define::PlantType::C, 4);
  // Started 3000 s ago with a length of 2700 s, so it ended 300 s ago. The stored length matters:
  // the festival's factor is 1 by now, and the row's 3600 s would leave 600 s to go.
  growing.curLimit = 1;
  growing.startCollectTime = Now() - 3000;
  growing.castTime = 2700;
  UIPlant* late = Put("PR_C4", 3, 3, &growing);
  ASSERT_NE(late, nullptr);
  EXPECT_EQ(Saved(late).startCollectTime, 0) << "its view's start ripens it already";
}

// The first harvest is rolled once: a saved one, whole or partly dropped, is kept through a restart.
TEST_F(PlantBoard, ASavedHarvestIsNeverRolledAgainAndAReloadMidHarvestKeepsTheRest) {
  // With the plant on (0, 0), the only free tile is (1, 0), so a tap can drop one produce and no
  // more.
  FillBoard({{0, 0}, {1, 0}});
  UIPlant* view = Put("PR_C4", 0, 0);  // its row rolls one produce
  ASSERT_NE(view, nullptr);
  // Replaces the rolled single produce with three, an amount the row cannot roll, so a new roll
  // after the reload would show.
  view->data->loots[std::string("PR_C5")] = 3;
  view->Save();
  TapTile(0, 0);  // one free tile: one produce out, two stay
  EXPECT_EQ(Count("PR_C5"), 1);
  EXPECT_EQ(Saved(view).loots.at("PR_C5"), 2);
  // A harvest counts as taken only once its loot is fully out. One of three dropped leaves the
  // harvests left at 3 and starts no growth.
  EXPECT_EQ(Saved(view).curLimit, 3) << "no harvest taken yet";

  UIPlant* again = Reload(view, 0, 0);
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(again->data->loots.at("PR_C5"), 2) << "the rest of the harvest, not a new roll";
  EXPECT_EQ(Saved(again).loots.at("PR_C5"), 2);
  EXPECT_EQ(Count("PR_C5"), 1) << "nothing produced twice";

  const PiecesReproductionObject& row = *PiecesReproductionManager::Instance()->GetReproductionObject("PR_A4");
  // Each case but the first breaks one of the conditions for a roll: loot already there, a running
  // growth, no harvests left, or a running clearing.
  struct Case {
    const char* what;
    int curLimit, startCollectTime, lastActiveTime;
    bool loot, rolls;
  } cases[] = {
      {"fresh", 2, 0, 0, false, true},
      {"partly dropped", 2, 0, 0, true, false},
      {"growing", 1, kNow, 0, false, false},
      {"withered", 0, 0, 0, false, false},
      {"clearing", 0, 0, kNow, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The roll needs only the model and its row, so these plants have no view and no tile.
    Plant p(Define::PlantType::A, 4);
    p.curLimit = c.curLimit;
    p.startCollectTime = c.startCollectTime;
    p.lastActiveTime = c.lastActiveTime;
    if (c.loot) p.loots[std::string("PR_A5")] = 1;
    EXPECT_EQ(UIPlant::RollFirstHarvest(p, row), c.rolls);
    // Loot is expected where it was rolled or was there before: the fresh and the partly dropped
    // plant hold some, the other three stay empty.
    EXPECT_EQ(p.loots.empty(), !c.rolls && !c.loot);
  }
}

TEST_F(PlantBoard, TheFirstDropPlantRollsSixAndItsFirstDropClearsTheFlag) {
  // Set before the plant is made, because the roll happens at its creation.
  DataUser::Instance()->GetDataUser().firstDropPlant = true;
  UIPlant* view = Put("PR_C4", 2, 2);
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->data->loots.at("PR_C5"), 6);
  TapTile(2, 2);
  EXPECT_FALSE(DataUser::Instance()->GetFirstDropPlant());
  EXPECT_EQ(Count("PR_C5"), 6);
  // The drop has cleared the flag, so this PR_C4 falls back to its row and rolls one.
  UIPlant* next = Put("PR_C4", 0, 0);
  EXPECT_EQ(next->data->loots.at("PR_C5"), 1) << "the next plant rolls its row's range";
}

TEST_F(PlantBoard, ProduceGoesIntoTheOrderStockOneByOneOrAllNearestFirst) {
  // Records every stock update in order with its amount, so a produce counted twice would show as
  // an extra entry.
  std::vector<std::pair<std::string, int>> stocked;
  PubSub::Token t = GameEvent::UPDATE_PLANT_ORDER.AddListener(
      [&stocked](const std::string& id, int n) { stocked.emplace_back(id, n); });
  UIPlant* one = Put("PR_A5", 2, 2);
  ASSERT_NE(one, nullptr);
  const int32_t index = one->data->objectIndex;
  TapTile(2, 2);
  EXPECT_EQ(Stock("PR_A5"), 0) << "collected after its click animation";
  // Past the 0.13 s between the tap and the collection, with frames run so that the delayed step
  // can happen.
  Wait(0.2f);
  EXPECT_EQ(b.PieceOn(2, 2), nullptr);
  EXPECT_EQ(DataMap::Instance()->GetPieceByIndex(index), nullptr);
  EXPECT_EQ(Stock("PR_A5"), 1);
  EXPECT_THAT(stocked, ElementsAre(std::pair<std::string, int>{"PR_A5", 1}));
  EXPECT_THAT(collected, ElementsAre("PR_A5@" + std::to_string(index)));

  collected.clear();
  // From here on one tap collects every produce on the board; the part above relied on the absent
  // setting, where a tap took only its own piece.
  ports::Install<CloudSave>(std::make_unique<Settings>());
  UIPlant* tapped = Put("PR_A5", 0, 0);
  UIPlant* far1 = Put("PR_A5", 0, 2);   // distance 4, before the other 4 in board order
  UIPlant* near = Put("PR_A5", 1, 0);   // distance 1
  UIPlant* far2 = Put("PR_A5", 2, 0);   // distance 4
  Put("PR_A4", 4, 4);                   // a producing plant stays
  // The expected names are built before the tap, since the views and their data do not outlive the
  // collection.
  const std::vector<std::string> order = {"PR_A5@" + std::to_string(tapped->data->objectIndex),
                                          "PR_A5@" + std::to_string(near->data->objectIndex),
                                          "PR_A5@" + std::to_string(far1->data->objectIndex),
                                          "PR_A5@" + std::to_string(far2->data->objectIndex)};
  TapTile(0, 0);
  // Enough for the 0.13 s delay and the 0.1 s steps between four pieces, about 0.43 s together.
  Wait(1);
  EXPECT_EQ(collected, order) << "the tapped produce, then the nearest, equal distances in board order";
  // One from the single collection above and four from this one.
  EXPECT_EQ(Stock("PR_A5"), 5);
  EXPECT_EQ(Count("PR_A5"), 0);
  EXPECT_EQ(Count("PR_A4"), 1);
  // The listener writes to a vector of this test, so it is removed before that vector goes out of
  // scope.
  GameEvent::UPDATE_PLANT_ORDER.RemoveListener(t);
}

TEST_F(PlantBoard, TheClearBubbleRefusesWithoutAWorkerOrEnergyAndTellsTheWorkBeforePaying) {
  Plant fields(Define::PlantType::A, 4);
  // No harvests left, no growth and no clearing make the plant withered from the start, so the
  // first tap opens the clear bubble.
  fields.curLimit = 0;
  UIPlant* view = Put("PR_A4", 2, 2, &fields);
  ASSERT_NE(view, nullptr);
  EXPECT_TRUE(view->data->loots.empty()) << "a withered plant rolls no harvest";
  TapTile(2, 2);
  ASSERT_TRUE(view->uIRemoveTipsLogic);

  // Energy is still 20, so the missing worker is the only reason for this refusal.
  DataUser::Instance()->GetDataUser().curWorker = 0;
  TapControl(view->uIRemoveTipsLogic->m_CleartBtn.get());
  EXPECT_THAT(tips, ElementsAre("tip 1"));
  EXPECT_EQ(Energy(), 20);

  // Now the workers are there and the energy is one short of the price of 2, so the other refusal
  // is reached.
  DataUser::Instance()->GetDataUser().curWorker = 2;
  DataUser::Instance()->GetDataUser().curEnergy = 1;
  ports::Install<Shop>(std::make_unique<EnergyPack>());
  std::vector<std::string> lacking;
  PubSub::Token lack = GameEvent::LACKOFRESOUCE.AddListener([&lacking](const std::string& what) { lacking.push_back(what); });
  TapControl(view->uIRemoveTipsLogic->m_CleartBtn.get());
  EXPECT_THAT(tips, ElementsAre("tip 1", "tip 2"));
  EXPECT_THAT(lacking, ElementsAre("Energy")) << "the energy pack is offered";
  EXPECT_EQ(Saved(view).lastActiveTime, 0);
  ASSERT_TRUE(Shown(view->uIRemoveTipsLogic)) << "the bubble stays open";
  GameEvent::LACKOFRESOUCE.RemoveListener(lack);

  DataUser::Instance()->GetDataUser().curEnergy = 5;
  std::vector<std::pair<int, int>> told;  // energy asked, energy the player had
  // The listener reads the player's energy at the moment of the event. Seeing 5 and not 3 proves
  // that the event comes before the payment.
  PubSub::Token work = GameEvent::WORKER_WORKING_EVENT.AddListener([&told](WorkerWorking w) {
    told.emplace_back(w.require_energy, DataUser::Instance()->GetDataUser().curEnergy);
  });
  TapControl(view->uIRemoveTipsLogic->m_CleartBtn.get());
  EXPECT_THAT(told, ElementsAre(std::pair{2, 5})) << "told before the energy falls";
  EXPECT_EQ(Energy(), 3);
  EXPECT_FALSE(Shown(view->uIRemoveTipsLogic));
  EXPECT_GT(Saved(view).lastActiveTime, 0);
  GameEvent::WORKER_WORKING_EVENT.RemoveListener(work);

  // The event goes to every listening view with the index of one piece, and a view whose index
  // differs must ignore it.
  GameEvent::LAST_REMOVE_OBSTACLE_TIME.Broadcast(view->data->objectIndex + 100);
  EXPECT_GT(Saved(view).lastActiveTime, 0) << "another piece's end leaves the clearing alone";
  // No time has passed since the clearing started, so this is the tap's doing and not the timer's.
  // The worker returns as well, which takes the free workers from 1 back to 2.
  TapTile(2, 2);  // 20 s left: a tap finishes for free
  EXPECT_EQ(Saved(view).lastActiveTime, 0);
  EXPECT_EQ(Saved(view).loots.at("PR_A1"), 1);
  EXPECT_EQ(Idle(), 2);
}

}  // namespace
