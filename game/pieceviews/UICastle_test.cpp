// The castle on a real board with the economy's workers and wallet: buildings fed to the base slot by slot by a
// real drag, the build by a worker over the configured time, the production cycle through the production panel
// (collect, loot on the board, the wait), upgrade points up to level 5 and coins after it, the red worker's window
// and booking, and the drops refused for rows that are missing.
#include "game/pieceviews/UICastle.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/core/testing/LogCapture.h"
#include "engine/ui/RectTransform.h"
#include "game/board/BoardPorts.h"
#include "game/board/DataMap.h"
#include "game/board/MergeObject.h"
#include "game/board/PieceManager.h"
#include "game/board/PiecesMakingManager.h"
#include "game/board/testing/MapTables.h"
#include "game/economy/ConstantsManager.h"
#include "game/economy/DataUser.h"
#include "game/foundation/EventDefine.h"
#include "game/foundation/GameClock.h"
#include "game/foundation/RandomUtils.h"
#include "game/foundation/Utils.h"
#include "game/panels/UIManager.h"
#include "game/pieceviews/logic/CastleRules.h"
#include "game/pieceviews/UIBoostWR.h"
#include "game/pieceviews/UIBuildingTimeLogic.h"
#include "game/pieceviews/UIBuildingTipsLogic.h"
#include "game/pieceviews/UICastleLevelLogic.h"
#include "game/pieceviews/panels/UICastlePanels.h"
#include "game/pieceviews/panels/UICastleWaitCollectLogic.h"
#include "game/pieceviews/UIPieceBase.h"
#include "game/pieceviews/testing/FingerBoard.h"
#include "game/ports/Codex.h"
#include "game/ports/Panels.h"
#include "game/ports/PlayerRecord.h"
#include "game/ports/Port.h"
#include "game/pieceviews/testing/ViewTestParts.h"

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using Stage = castle_rules::Stage;

using view_test_parts::kNow;
// Has to equal the "Delay" of the "Castle" row in kUICastleTables, which is written there as a
// literal.
constexpr int kBuildSeconds = 600;  // the "Castle" row's build, far from a day

// Writes one row for each castle level, AM_1 to AM_5, alike except for the production delay and
// the upgrade price. A row's upgrade price is what it costs to reach that level: AM_2 carries 10,
// so a level-1 castle needs 10 points to become level 2, and then waits 280 s between productions
// instead of 300.
std::string MakingRows() {
  std::string rows;
  const int delays[] = {300, 280, 260, 240, 220}, prices[] = {0, 10, 20, 30, 40};
  for (int level = 1; level <= 5; ++level)
    rows += std::string(level > 1 ? "," : "") + R"({"Uid": "AM_)" + std::to_string(level) + R"(", "Delay": )" +
            std::to_string(delays[level - 1]) + R"(, "Price": {"Currency": "Energy", "Amount": 6},
            "StepRewards": [{"Currency": "Coins", "Amount": 10}, {"Currency": "Experience", "Amount": 5}],
            "PieceAmount": 3, "PieceWeights": [{"Uid": "A1", "Weight": 2}, {"Uid": "A2", "Weight": 1}],
            "UpgradePrice": )" + std::to_string(prices[level - 1]) + "}";
  return "[" + rows + "]";
}

// The smallest set of rows these tests need. The exchange table has only level 7, so A7 is the
// building to drop when a test expects coins, and its 55 is the amount then credited. The
// production rows and the upgrade points are loaded apart from these, in SetUp.
const board::testing::Tables kUICastleTables = {
    {"Pieces", R"([
      {"Uid": "A1", "Delay": 0}, {"Uid": "A2", "Delay": 0}, {"Uid": "A7", "Delay": 0},
      {"Uid": "Boost_WR1", "Delay": 0}, {"Uid": "Boost_WR", "Delay": 3600}
    ])"},
    {"Obstacles", "[]"},
    {"CharacterLoot", R"({"PieceWeights": [{"Weight": 1}], "ChestWeights": [{"Weight": 1}]})"},
    {"Castle", R"([{"Uid": "AM_1", "Delay": 600, "PieceAmount": 3,
                    "PieceWeights": [{"Uid": "A1", "Weight": 2}, {"Uid": "A2", "Weight": 1}]}])"},
    {"piecesSpawn", "[]"},
    {"EventItemTemp", "[]"},
    {"CastleExchange", R"([{"level": 7, "coin": 55}])"},
};

// The wallet as the rewards credit it.
struct CastleWallet final : PlayerRecord::Absent {
  // Keeps the credits in the order they came, so a test can check both the amounts and which one
  // was first.
  std::vector<std::pair<Define::Currency, int>> credited;
  void Credit(Define::Currency c, int amount, bool) override { credited.emplace_back(c, amount); }
};

using view_test_parts::Tips;

// Runs a castle on a 6 by 6 board with a clock set by hand, real tables, two idle workers and 50
// energy. A test makes its castle with Base or Built and PutCastle, acts on it by taps, drags or
// direct calls, and then compares the castle's model with the record saved for its piece.
class CastleBoard : public ::testing::Test {
 protected:
  void SetUp() override {
    // The clock comes first because the rest of the set-up and the castles' start times read the
    // game's time.
    GameClock::SetSource(clock);
    RandomUtils::Init();
    engine::Gestures::SetOverGuiTest(nullptr);
    PieceManager::Instance()->LoadData(board::testing::MapTables(kUICastleTables));
    PiecesMakingManager::Instance()->Init(board::testing::MapTables({
        {"PiecesMaking", MakingRows()},
        {"PiecesToUpgradeMonument", R"([{"Uid": "A1", "UpgradePoints": 4}, {"Uid": "A2", "UpgradePoints": 7},
                                        {"Uid": "A7", "UpgradePoints": 25}])"},
    }));
    ConstantsManager::Instance()->LoadFrom(
        R"([{"Key": "DayBasePrice", "Value": "10"}, {"Key": "HourBasePrice", "Value": "10"}])");
    DataUser::Instance()->Init();
    // Enough for several collects at 6 energy each; the test of a refused collect lowers it to 5
    // itself.
    DataUser::Instance()->GetDataUser().curEnergy = 50;
    b.views.run.manager->Init();
    ports::Install<Panels>(std::make_unique<Tips>());
    auto w = std::make_unique<CastleWallet>();
    // The raw pointer is taken before the move, since the port owns the wallet from then on. It
    // stays good only while this wallet is the installed one.
    wallet = w.get();
    ports::Install<PlayerRecord>(std::move(w));
    board::InstallPorts();
    // The listener captures the fixture, so its token is kept for TearDown to remove it. A tip
    // sent after the fixture is gone would otherwise write into a destroyed list.
    tipToken = GameEvent::SHOW_TIP.AddListener([this](const std::string& t) { tips.push_back(t); });
  }
  void TearDown() override { GameEvent::SHOW_TIP.RemoveListener(tipToken); }

  // Game time and the clock move together, a frame at a time; the clock keeps the frames' whole milliseconds so
  // long waits do not fall behind.
  void Wait(float seconds) {
    // Rounds a part of a frame up: 0.51 s is 30.6 frames and runs 31, while a whole number of
    // frames such as 36 stays as it is.
    const int frames = static_cast<int>(seconds * 60 + 0.999f);
    for (int i = 0; i < frames; ++i) {
      ++frames_;
      // The time is worked out from the total number of frames since the test began, not added up
      // per frame. Frames 1, 2 and 3 stand at 16, 33 and 50 ms and frame 60 at exactly 1000;
      // adding 16 ms each time would lose 40 ms a second. The clock is set before the step so that
      // the frame sees its own time.
      clock->SetUnixMs(int64_t{kNow} * 1000 + frames_ * 1000 / 60);
      b.Step();
    }
  }
  int64_t frames_ = 0;
  // A castle on the 2x2 block whose lower-right tile is (3, 3), made from the given fields.
  UICastle* PutCastle(const Castle& fields) {
    // A base and a built castle are different pieces on the board, so the id has to follow the
    // isBase field or the view would be made for the wrong kind.
    auto* view = dynamic_cast<UICastle*>(b.Put(fields.isBase ? "AMFake" : "AM", 3, 3, &fields));
    EXPECT_NE(view, nullptr) << "a castle is made as a castle view";
    return view;
  }
  // Fills the slots from 0 upwards: Base(3) holds 0, 1 and 2 and lacks one building, Base(4) is
  // full.
  static Castle Base(int eaten) {
    Castle c(Define::BuildingType::A, true);
    for (int i = 0; i < eaten; ++i) c.AddBuilding(i);
    return c;
  }
  // A waitedAgo of 0 leaves the start time at 0, which stands for no wait running. Otherwise the
  // start is set back from the present: at level 1, whose delay is 300 s, a value of 100 leaves
  // 200 s. The present is read when the castle is made, so time that passes before it is put on
  // the board counts as waited too.
  static Castle Built(int level, int points = 0, int waitedAgo = 0) {
    Castle c(Define::BuildingType::A, false);
    c.level = level;
    c.curUpgradePrice = points;
    c.startUnearthTime = waitedAgo > 0 ? Now() - waitedAgo : 0;
    return c;
  }
  UIBoostWR* PutRedWorker(int x, int y, int bank) {
    BoostWR fields(BoostWR::kMaxLevel);
    // The worker's bank of seconds lives in its delay field, which is set here in place of the
    // 3600 of its row.
    fields.delay = bank;
    return dynamic_cast<UIBoostWR*>(b.Put("Boost_WR", x, y, &fields));
  }
  void TapTile(int x, int y) {
    b.Press(b.At(x, y));
    b.Release();
  }
  // A press and release on a control: a bubble's over the board (its camera), else a panel's (the interface's).
  void TapControl(engine::Component* control, bool bubble = false) {
    b.Step();
    auto* rt = control->gameObject()->transformAs<engine::RectTransform>();
    // A failed fatal check leaves only this helper, and the calling test goes on to its own
    // checks.
    ASSERT_NE(rt, nullptr);
    engine::Vector3 c[4];
    rt->GetWorldCorners(c);
    engine::Camera* camera = bubble ? b.camera() : LayerManager::Instance()->GetUICamera();
    // The mean of two opposite corners is the middle of the control, whatever its pivot or scale.
    // Corners come in world space, so they need the camera that draws the control to become a
    // point on the screen.
    const engine::Vector3 s = camera->WorldToScreenPoint((c[0] + c[2]) * 0.5f);
    b.Press({s.x, s.y});
    b.Release();
  }
  template <class T>
  T* OpenPanel(ModuleEnum module) {
    UIBase* panel = b.views.run.manager->GetOpenedUI(module);
    // Gives null both when no such panel is open and when the open one has another type, so
    // callers check the result before using it.
    return dynamic_cast<T*>(panel);
  }
  static int32_t Now() { return Utils::GetTimeStamp(); }
  static int Idle() { return DataUser::Instance()->GetDataUser().curWorker; }
  const PieceSaveData& Saved(BoardPiece* p) const {
    // A piece without a saved record yields one shared default record. The returned reference is
    // therefore valid in both cases, and a missing save shows up as a failed comparison rather
    // than a crash.
    static const PieceSaveData none;
    const PieceSaveData* s = b.Saved(p);
    return s ? *s : none;
  }
  // Walks the whole 6 by 6 board, so its bounds have to follow the size given to the board below.
  // A tile adds one when its piece has one of the ids; the castle's own tiles add nothing because
  // its id is not asked for.
  int LootOnBoard(const std::vector<std::string>& ids) const {
    int n = 0;
    for (int x = 0; x < 6; ++x)
      for (int y = 0; y < 6; ++y)
        if (UIPiece* p = b.PieceOn(x, y))
          for (const std::string& id : ids) n += p->obid == id;
    return n;
  }

  std::shared_ptr<ManualGameClock> clock = std::make_shared<ManualGameClock>(int64_t{kNow} * 1000);
  FingerBoard b{6, 6};
  std::vector<std::string> tips;
  CastleWallet* wallet = nullptr;
  PubSub::Token tipToken{};
};

// Follows the feeding of a base from no buildings to four. After each drop the model, the saved
// record and the pictures have to agree, so a slot that is shown but not saved would fail here.
TEST_F(CastleBoard, EachTopBuildingDroppedOnTheBaseFillsTheNextSlotAndAFifthIsRefused) {
  UICastle* castle = PutCastle(Base(0));
  ASSERT_NE(castle, nullptr);
  EXPECT_EQ(castle->CurrentStage(), Stage::Feeding);
  for (int slot = 0; slot < castle_rules::kSlots; ++slot) {
    SCOPED_TRACE(testing::Message() << "slot " << slot);
    UIPiece* building = b.Put("A7", 0, 0);
    ASSERT_NE(building, nullptr);
    // The finger lets go over the castle's lower-right tile, so the drop goes through the board's
    // own handling and not straight to CastleEatBuilding.
    b.Drag(b.At(0, 0), b.At(3, 3));
    b.Wait(0.5f);
    EXPECT_EQ(b.PieceOn(0, 0), nullptr) << "the castle took the building";
    std::vector<int32_t> filled;
    // After the drop for slot 2 the expected list is 0, 1, 2: slots fill in order and none is
    // skipped.
    for (int i = 0; i <= slot; ++i) filled.push_back(i);
    EXPECT_EQ(castle->castle()->buildingIndexs, filled);
    EXPECT_EQ(Saved(castle).buildingIndexs, filled) << "saved at once";
    for (int i = 0; i < castle_rules::kSlots; ++i)
      EXPECT_EQ(castle->uiPieceBase->uiBuildings[i]->gameObject()->activeSelf(), i <= slot) << "picture " << i;
  }
  EXPECT_EQ(castle->CurrentStage(), Stage::FullBase);
  EXPECT_TRUE(castle->hammerIcon && castle->hammerIcon->gameObject()->activeSelf()) << "a full base asks for its build";

  UIPiece* fifth = b.Put("A7", 0, 0);
  b.Drag(b.At(0, 0), b.At(3, 3));
  b.Wait(0.5f);
  EXPECT_EQ(b.PieceOn(0, 0), fifth) << "a full base takes no more: the building goes home";
  EXPECT_EQ(castle->castle()->buildingIndexs.size(), 4u);
}

// Takes one castle from its last missing building to a finished level-1 castle, with the worker
// count checked at each turn: two idle, one while the build runs, two again after it.
TEST_F(CastleBoard, ABaseBeingFedOpensItsInfoAndAFullOneIsBuiltByAWorkerOverTheConfiguredTime) {
  UICastle* castle = PutCastle(Base(3));
  TapTile(3, 3);
  EXPECT_TRUE(b.views.run.manager->IsExistAndOpenedUI(ModuleEnum::UICastleTipsLogic)) << "three buildings: its info";
  b.views.run.manager->CloseUI(ModuleEnum::UICastleTipsLogic);
  b.Wait(1);
  // Fills the fourth slot by a direct call, as the drag is covered by the test above. The base is
  // now full, so the same tap that opened the info has to bring up the start bubble.
  castle->EatBuilding();
  ASSERT_EQ(Idle(), 2);

  TapTile(3, 3);
  UIBuildingTipsLogic* start = castle->uIBuildingTipsLogic.get();
  ASSERT_NE(start, nullptr) << "four buildings: the start bubble";
  EXPECT_EQ(start->needTime, kBuildSeconds);
  // The start bubble hangs over the board, so its place on the screen has to come from the board's
  // camera.
  TapControl(start->m_BuidlingBtn.get(), true);
  EXPECT_EQ(castle->CurrentStage(), Stage::Building);
  EXPECT_EQ(Idle(), 1);
  EXPECT_EQ(Saved(castle).castTime, kBuildSeconds) << "the length is fixed at the start";
  // Starting the build empties the slots; StopBuilding has to put them back, which the next test
  // checks.
  EXPECT_THAT(Saved(castle).buildingIndexs, IsEmpty());
  ASSERT_TRUE(castle->uIBuildingTimeLogic);
  EXPECT_EQ(castle->uIBuildingTimeLogic->delay, kBuildSeconds) << "the countdown counts the configured build";

  // The bubble counts whole seconds of frames, each ending on the first frame past it: a little past the build.
  Wait(kBuildSeconds + 12);
  EXPECT_FALSE(castle->castle()->isBase);
  EXPECT_EQ(castle->castle()->level, 1);
  EXPECT_EQ(Idle(), 2) << "the worker came back";
  EXPECT_FALSE(castle->uIBuildingTimeLogic);
  EXPECT_TRUE(castle->uICastleLevelLogic) << "a built castle wears its stars";
  EXPECT_TRUE(b.views.run.manager->IsExistAndOpenedUI(ModuleEnum::UICastelUnlockedLogic)) << "celebrated";
}

// Covers two castles loaded in the middle of a build: one whose 600 s ended 5 s ago and one with
// 590 s to go. The first has to finish without a tap, and the second is stopped by hand.
TEST_F(CastleBoard, ARestoredBuildEndsAtTheViewsStartOnceItsConfiguredTimeIsOverAndAStopRestoresTheBase) {
  Castle running = Base(0);
  running.startBuildingTime = Now() - (kBuildSeconds + 5);
  running.castTime = kBuildSeconds;
  // One of the two workers is away on the restored build. Without this the count would already be
  // 2 and the check below would not show that the worker came back.
  DataUser::Instance()->GetDataUser().curWorker = 1;
  UICastle* castle = PutCastle(running);
  EXPECT_FALSE(castle->castle()->isBase) << "not a day: its own configured length";
  EXPECT_EQ(Idle(), 2);
  // The second castle needs the same tiles, so the first is taken off and one frame runs before
  // the next is put down.
  b.TileOf(castle)->RemovePiece(true);
  b.Step();

  running.startBuildingTime = Now() - 10;
  // The first castle's finish raised the count to 2, so it is set back to one worker away for the
  // second build.
  DataUser::Instance()->GetDataUser().curWorker = 1;
  castle = PutCastle(running);
  ASSERT_TRUE(castle->uIBuildingTimeLogic);
  EXPECT_EQ(castle->uIBuildingTimeLogic->delay, kBuildSeconds - 10);
  castle->StopBuilding();
  EXPECT_EQ(castle->CurrentStage(), Stage::FullBase);
  // The buildings were spent when the build started, so a stop returns the full set of four and
  // the player can start again without feeding the base anew.
  EXPECT_EQ(castle->castle()->buildingIndexs, (std::vector<int32_t>{0, 1, 2, 3}));
  EXPECT_EQ(Idle(), 2) << "a stop gives the worker back";
  for (const auto& picture : castle->uiPieceBase->uiBuildings) EXPECT_TRUE(picture->gameObject()->activeSelf());
}

// Goes once round the production cycle: ready, loot pending, producing, ready. The order matters,
// because the wait must not start at the payment but only when the last drawn piece has left the
// castle.
TEST_F(CastleBoard, ACollectionPaysEnergyDropsItsLootOnATapAndTheWaitStartsOnceItIsOut) {
  UICastle* castle = PutCastle(Built(1));
  EXPECT_EQ(castle->CurrentStage(), Stage::Ready);
  TapTile(3, 3);
  auto* panel = OpenPanel<UICastleWaitCollectLogic>(ModuleEnum::UICastleWaitCollectLogic);
  ASSERT_NE(panel, nullptr);
  EXPECT_TRUE(panel->isCollect);
  b.Wait(0.6f);
  EXPECT_EQ(panel->m_NeedCollectPrice->text(), "6");
  TapControl(panel->m_CollectBtn.get());
  // The 50 energy of the set-up less the row's price of 6.
  EXPECT_EQ(DataUser::Instance()->GetDataUser().curEnergy, 44);
  int drawn = 0;
  // The draw is random, so the test adds up the counts over the ids, such as two A1 and one A2,
  // and checks only the total.
  for (const auto& [id, n] : castle->castle()->loots) drawn += n;
  EXPECT_EQ(drawn, 3) << "the row's piece amount";
  EXPECT_EQ(castle->CurrentStage(), Stage::LootPending);
  ASSERT_FALSE(wallet->credited.empty()) << "the step rewards are credited";
  EXPECT_EQ(wallet->credited[0], std::make_pair(Define::Currency::COIN, 10));
  // Longer than the 2 s of kLootTipsDelay, after which the castle points to its waiting loot.
  b.Wait(2.5f);
  EXPECT_TRUE(castle->ShowsLootTips());

  TapTile(3, 3);
  b.Wait(1);
  EXPECT_EQ(LootOnBoard({"A1", "A2"}), 3) << "the loot lands on free tiles";
  EXPECT_TRUE(castle->castle()->loots.empty());
  EXPECT_EQ(Saved(castle).startUnearthTime, Now()) << "the wait starts once the loot is out";
  EXPECT_EQ(castle->CurrentStage(), Stage::Producing);
  ASSERT_TRUE(castle->uIBuildingTimeLogic);

  Wait(100);
  TapTile(3, 3);
  panel = OpenPanel<UICastleWaitCollectLogic>(ModuleEnum::UICastleWaitCollectLogic);
  ASSERT_NE(panel, nullptr);
  EXPECT_FALSE(panel->isCollect) << "a wait runs";
  // The level-1 delay of 300 s less the 100 s waited; one second either way is allowed for the
  // rounding to whole seconds.
  EXPECT_NEAR(panel->delay, 200, 1);
  b.views.run.manager->CloseUI(ModuleEnum::UICastleWaitCollectLogic);
  // Together with the 100 s above this makes 301 s, just past the delay.
  Wait(201);
  EXPECT_EQ(castle->CurrentStage(), Stage::Ready) << "the wait's timer ended it";
  EXPECT_EQ(Saved(castle).startUnearthTime, 0);
  EXPECT_TRUE(castle->hammerIcon->gameObject()->activeSelf());
}

// Three visits to the panel: a collect that costs more energy than the player has, a wait of 30 s
// that ends free of charge, and a full wait that runs out while the panel is open.
TEST_F(CastleBoard, TheProductionPanelRefusesShortEnergyEndsAShortWaitFreeAndClosesAtZero) {
  DataUser::Instance()->GetDataUser().curEnergy = 5;
  UICastle* castle = PutCastle(Built(1));
  TapTile(3, 3);
  auto* panel = OpenPanel<UICastleWaitCollectLogic>(ModuleEnum::UICastleWaitCollectLogic);
  ASSERT_NE(panel, nullptr);
  TapControl(panel->m_CollectBtn.get());
  EXPECT_THAT(tips, ElementsAre("tip 2"));
  EXPECT_EQ(DataUser::Instance()->GetDataUser().curEnergy, 5) << "nothing paid";
  EXPECT_TRUE(castle->castle()->loots.empty());
  EXPECT_FALSE(panel->UIIsClose()) << "the panel stays";
  b.views.run.manager->CloseUI(ModuleEnum::UICastleWaitCollectLogic);
  b.Wait(1);

  castle->castle()->startUnearthTime = Now() - (300 - 30);  // 30 s left
  // The start time was written straight into the model, so the castle has to take up the wait from
  // it before the tap.
  castle->ProcessUnearthTime();
  TapTile(3, 3);
  panel = OpenPanel<UICastleWaitCollectLogic>(ModuleEnum::UICastleWaitCollectLogic);
  ASSERT_NE(panel, nullptr);
  b.Step();
  EXPECT_EQ(panel->needDiamond, 0);
  EXPECT_FALSE(panel->m_NeedPrice->gameObject()->activeSelf()) << "free: no price";
  // Noted before the tap, so that the check below proves nothing was charged and does not depend
  // on the starting amount.
  const int crystals = DataUser::Instance()->GetUserCrystal();
  TapControl(panel->m_CollectBtn.get());
  EXPECT_EQ(castle->CurrentStage(), Stage::Ready);
  EXPECT_EQ(DataUser::Instance()->GetUserCrystal(), crystals);
  b.Wait(1);

  castle->StartUnearth();  // a fresh 300 s wait, left to run out with the panel open
  TapTile(3, 3);
  panel = OpenPanel<UICastleWaitCollectLogic>(ModuleEnum::UICastleWaitCollectLogic);
  ASSERT_NE(panel, nullptr);
  // The panel may be destroyed when the countdown closes it, and a raw pointer would then dangle.
  // The reference turns null instead, so the check below accepts both a destroyed and a closed
  // panel.
  engine::Ref<UICastleWaitCollectLogic> held(panel);
  EXPECT_GE(panel->needDiamond, 1) << "from 31 s the day price applies";
  // A wait of 300 counted seconds that each run over by up to one frame can take 300 frames more,
  // which is 5 s. So 306 s is enough where 301 might not be.
  Wait(306);  // each of its seconds ends on the first frame past it
  EXPECT_TRUE(!held || held->UIIsClose()) << "the countdown closed it";
  EXPECT_EQ(castle->CurrentStage(), Stage::Ready);
}

// Traces the points through each level: the price paid is that of the next level's row, and what
// is left over counts toward the level after it. With A1 worth 4, A2 worth 7 and A7 worth 25, the
// sums are 4, 11, 26, 31, 26 and 51 against prices of 10, 10, 20, 30, 40 and 40.
TEST_F(CastleBoard, UpgradePointsRaiseOneLevelPerDropUpToFiveAndThenBuildingsPayCoins) {
  UICastle* castle = PutCastle(Built(1));
  struct Drop {
    const char* building;
    int level, points;
  } drops[] = {
      {"A1", 1, 4}, {"A2", 2, 1},    // 11 of 10: level 2, 1 left over
      {"A7", 3, 6},                  // 26 of 20
      {"A7", 4, 1},                  // 31 of 30
      {"A7", 4, 26},                 // 26 of 40: still level 4
      {"A7", 5, 11},                 // 51 of 40: level 5
  };
  for (const Drop& d : drops) {
    SCOPED_TRACE(d.building);
    // Calls the entry the board uses with only an id, so no building has to be put down for these
    // drops; the last one below is a real drag.
    ASSERT_TRUE(castle->CastleUpdateLevel(d.building));
    EXPECT_EQ(castle->castle()->level, d.level);
    EXPECT_EQ(castle->castle()->curUpgradePrice, d.points);
    EXPECT_EQ(Saved(castle).level, d.level);
  }
  b.Wait(0.5f);
  EXPECT_TRUE(b.views.run.manager->IsExistAndOpenedUI(ModuleEnum::UICastleLevelUpLogic)) << "0.3 s after a level";
  b.views.run.manager->CloseUI(ModuleEnum::UICastleLevelUpLogic);
  b.Wait(1);
  // Drops the credits gathered so far, so the final check sees only what the building at level 5
  // pays.
  wallet->credited.clear();

  // A level-5 castle has no next price, so the building is exchanged: A7 matches the exchange row
  // of level 7 and pays its 55 coins. The board must still take the building away, which only a
  // real drag can show.
  b.Put("A7", 0, 0);
  b.Drag(b.At(0, 0), b.At(3, 3));
  b.Wait(0.5f);
  EXPECT_EQ(b.PieceOn(0, 0), nullptr) << "the building went into the castle";
  EXPECT_EQ(castle->castle()->level, 5);
  EXPECT_EQ(castle->castle()->curUpgradePrice, 11) << "level and points stay at 5";
  EXPECT_THAT(wallet->credited, ElementsAre(std::make_pair(Define::Currency::COIN, 55)))
      << "the building's exchange value";
}

// A drop needs two rows: the building's points and the castle's next level. Each case lacks just
// one of them, so each check is met on its own, and the refusal has to leave the building, the
// level and the points as they were.
TEST_F(CastleBoard, ABuildingWithoutItsRowsIsRefusedAndStaysWhereItWas) {
  // Replaces the rows from SetUp. A7 still has points but A1 has none, and levels 1 and 2 exist
  // while AM_3 does not.
  PiecesMakingManager::Instance()->Init(board::testing::MapTables({
      {"PiecesMaking", R"([{"Uid": "AM_1", "Delay": 300}, {"Uid": "AM_2", "UpgradePrice": 10}])"},
      {"PiecesToUpgradeMonument", R"([{"Uid": "A7", "UpgradePoints": 25}])"},
  }));
  struct Case {
    int level;
    const char* building;
    const char* missing;
  } cases[] = {{1, "A1", "PiecesToUpgradeMonument row A1"}, {2, "A7", "PiecesMaking row AM_3"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.missing);
    UICastle* castle = PutCastle(Built(c.level));
    UIPiece* building = b.Put(c.building, 0, 0);
    // Opened at error level after both pieces are made. The stars of a level-2 castle look up AM_3
    // too and only warn about it, so the one line counted below is the refusal itself.
    LogCapture log(engine::LogLevel::Error);
    b.Drag(b.At(0, 0), b.At(3, 3));
    b.Wait(0.5f);
    EXPECT_EQ(b.PieceOn(0, 0), building) << "nothing is eaten for nothing";
    EXPECT_EQ(castle->castle()->level, c.level);
    EXPECT_EQ(castle->castle()->curUpgradePrice, 0);
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_NE(log.Lines()[0].find(c.missing), std::string::npos) << log.Lines()[0];
    // Both pieces are still on the board after a refusal, and the next case needs their tiles.
    b.TileOf(castle)->RemovePiece(true);
    b.TileOf(building)->RemovePiece(true);
    b.Step();
  }
}

// Two kinds of castle accept a red worker: a full base, whose build it can take on, and a built
// castle whose wait has between 1 and 3600 s left. The cases on the board check which castle
// qualifies, and the direct calls below check the limits.
TEST_F(CastleBoard, ARedWorkerWorksABuiltCastleOnlyWithinTheHourBeforeItsWaitEnds) {
  struct Case {
    Castle castle;
    bool takes;
    const char* why;
  } cases[] = {
      {Built(1, 0, 300 - 299), true, "299 s left"},
      {Base(3), false, "a base with three buildings"},
      {Base(4), true, "a full base"},
      {Built(1), false, "no wait runs"},
  };
  for (Case& c : cases) {
    SCOPED_TRACE(c.why);
    UICastle* castle = PutCastle(c.castle);
    EXPECT_EQ(castle->IsUseRedWorker(), c.takes);
    b.TileOf(castle)->RemovePiece(true);
    b.Step();
  }
  // The window's edges, on the rules themselves: a longer row than the fixture's.
  Castle c = Built(1);
  c.startUnearthTime = kNow;
  // With the start at the present moment the time left equals the delay passed in, so the second
  // argument sets the edge exactly.
  EXPECT_TRUE(castle_rules::MayTakeRedWorker(c, 3600, kNow)) << "3600 s left";
  EXPECT_FALSE(castle_rules::MayTakeRedWorker(c, 3601, kNow)) << "3601 s left";
  EXPECT_FALSE(castle_rules::MayTakeRedWorker(c, 0, kNow)) << "0 s left";
  // The delay of 100 s alone would be within the window, so the refusal below can only come from
  // the loot.
  c.loots["A1"] = 1;
  EXPECT_FALSE(castle_rules::MayTakeRedWorker(c, 100, kNow)) << "loot to drop first";
}

// Compares two workers against the same wait of 200 s. A bank of 200 is spent to nothing and ends
// the wait; a bank of 201 keeps 1 s, and the castle is left with a short rest of its wait before
// it is ready.
TEST_F(CastleBoard, ARedWorkerWithExactlyTheWaitIsUsedUpAndOneWithMoreLeavesTwoSeconds) {
  struct Case {
    int bank;
    bool usedUp;
  } cases[] = {{200, true}, {201, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bank);
    UICastle* castle = PutCastle(Built(1, 0, 100));  // 200 s left
    UIBoostWR* worker = PutRedWorker(0, 0, c.bank);
    ASSERT_NE(worker, nullptr);
    // A worker that is used up leaves the board, so it is followed through a reference that turns
    // null, not through the raw pointer.
    engine::Ref<UIBoostWR> held(worker);
    // The result says whether the worker is used up, not whether the castle took it: the bank of
    // 201 gives false although its time was booked.
    EXPECT_EQ(castle->ProcessRedGnomesTime(*worker), c.usedUp);
    EXPECT_FALSE(castle->IsUseRedWorker()) << "held for a moment after a use";
    Wait(0.6f);
    if (c.usedUp) {
      EXPECT_EQ(castle->CurrentStage(), Stage::Ready) << "the wait ends at once";
    } else {
      // Two seconds were left at the booking; the clock may have passed a second since.
      EXPECT_GE(castle->UnearthRemaining(), 1);
      EXPECT_LE(castle->UnearthRemaining(), 2);
      ASSERT_TRUE(held);
      EXPECT_EQ(held->Bank(), 1);
      // With the 0.6 s above, 1.5 s have passed since the booking, well beyond the 0.8 s.
      Wait(0.9f);
      EXPECT_EQ(castle->CurrentStage(), Stage::Ready) << "ready 0.8 s after the booking";
    }
    Wait(1);
    b.TileOf(castle)->RemovePiece(true);
    // Only the worker with time left is still there to be removed.
    if (UIBoostWR* w = held.get()) b.TileOf(w)->RemovePiece(true);
    b.Step();
  }
}

// The build tips list the line's buildings with their points and bring the production panel back, its wait worked
// out again from the castle rather than the figure it had when the tips opened.
TEST_F(CastleBoard, TheBuildTipsComeBackToTheProductionPanelWithTheWaitLeftNow) {
  // The panel opens with 200 s left; after the 40 s below about 160 remain, so an old figure
  // carried back by the tips would be plainly wrong.
  UICastle* castle = PutCastle(Built(1, 0, 100));
  TapTile(3, 3);
  auto* panel = OpenPanel<UICastleWaitCollectLogic>(ModuleEnum::UICastleWaitCollectLogic);
  ASSERT_NE(panel, nullptr);
  b.Wait(0.6f);
  // The panel's icon is the way to the build tips; closing those is what brings the panel back.
  TapControl(panel->m_Icon.get());
  auto* tipsPanel = OpenPanel<UICastleBuildTipsLogic>(ModuleEnum::UICastleBuildTipsLogic);
  ASSERT_NE(tipsPanel, nullptr);
  b.Step();
  // A1, A2 and A7 have rows; the castle ends the line and is no item.
  EXPECT_EQ(tipsPanel->m_Content->transform()->childCount(), 3);
  Wait(40);
  b.views.run.manager->CloseUI(ModuleEnum::UICastleBuildTipsLogic);
  b.Step();
  panel = OpenPanel<UICastleWaitCollectLogic>(ModuleEnum::UICastleWaitCollectLogic);
  ASSERT_NE(panel, nullptr);
  EXPECT_FALSE(panel->isCollect);
  EXPECT_EQ(panel->delay, castle->UnearthRemaining()) << "the wait left now, not when the tips opened";
}

// The codex's building line, which ends with its castle.
struct BuildingLines final : Codex::Absent {
  std::optional<std::vector<std::string>> CollectionObjectList(std::string_view) override {
    // Names the full line though the fixture's tables know only A1, A2 and A7. The castle's id has
    // to be in it, since that is how a held building is matched to its castle.
    return std::vector<std::string>{"A1", "A2", "A3", "A4", "A5", "A6", "A7", "AM"};
  }
};

// While a building of its line is held, a built castle calls for it: its own call, its next star's attention
// (none when the points already reach level 5) and its highlight; all of it stops when the building is let go. A
// base asks for nothing this way.
TEST_F(CastleBoard, ABuildingHeldOverTheBoardLightsItsCastlesNextStarUntilItIsLetGo) {
  // Installed before the castle and the building are made, so they find the line from the start.
  ports::Install<Codex>(std::make_unique<BuildingLines>());
  struct Case {
    const char* what;
    Castle castle;
    const char* castleState;  // while held; "" for no change
    const char* starState;
  };
  // The level-4 castle holds 40 points against the level-5 price of 40, so its stars stay in their
  // resting state while the castle itself still calls. The base wears no stars, so its expected
  // states are left blank and the checks take the other branch.
  const Case cases[] = {
      {"a level-2 castle", Built(2, 3), "CastlePlay", "star03"},
      {"a level-4 castle with its level-5 points", Built(4, 40), "CastlePlay", "empty"},
      {"a base", Base(1), "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    UICastle* castle = PutCastle(c.castle);
    ASSERT_NE(castle, nullptr);
    UIPiece* building = b.Put("A2", 0, 0);
    ASSERT_NE(building, nullptr);
    b.Step();
    engine::Image* highlight = castle->uiPieceBase->uiHighlight.get();
    // Remembered before the press, as a base has no fixed animation to expect; it only must not
    // change.
    const std::string before = castle->lastAnimation();
    UICastleLevelLogic* stars = castle->uICastleLevelLogic.get();
    auto* starAnimator = stars ? stars->gameObject()->GetComponent<engine::Animator>() : nullptr;
    if (*c.castleState) {
      ASSERT_NE(starAnimator, nullptr) << "a built castle wears its stars, whose template carries their animator";
    }

    b.Press(b.At(0, 0));
    // Moves the finger in six small steps to the next tile and does not let go, so the building is
    // being dragged while the checks run.
    for (int i = 1; i <= 6; ++i) b.MoveTo(b.At(0, 0) + (b.At(1, 0) - b.At(0, 0)) * (i / 6.0f));
    b.Wait(0.1f);
    if (*c.castleState) {
      EXPECT_EQ(castle->lastAnimation(), c.castleState);
      EXPECT_EQ(starAnimator->currentStateName(), c.starState);
      EXPECT_TRUE(highlight->gameObject()->activeSelf());
    } else {
      EXPECT_EQ(castle->lastAnimation(), before) << "a base plays nothing";
      EXPECT_FALSE(highlight->gameObject()->activeSelf());
    }
    b.Release();
    b.Wait(0.5f);
    if (*c.castleState) {
      // The castle's resting state is "Empty" and that of the stars "empty": they are two
      // animators, and the spelling differs.
      EXPECT_EQ(castle->lastAnimation(), "Empty");
      EXPECT_EQ(starAnimator->currentStateName(), "empty");
      EXPECT_FALSE(highlight->gameObject()->activeSelf());
    }
    // The building may have landed on the next tile or gone back home, so both are cleared before
    // the next case.
    if (UIPiece* left = b.PieceOn(1, 0)) b.TileOf(left)->RemovePiece(true);
    if (UIPiece* left = b.PieceOn(0, 0)) b.TileOf(left)->RemovePiece(true);
    b.TileOf(castle)->RemovePiece(true);
    b.Step();
  }
}

// The page number is the distance of the id's first letter from A: B gives 1 and M gives 12. The
// rest of the id is the same in the three cases and adds nothing.
TEST(CastlePanels, TheInfoPanelLinksEachCastleToItsCodexPage) {
  EXPECT_EQ(UICastleTipsLogic::CodexIndex("AM"), 0);
  EXPECT_EQ(UICastleTipsLogic::CodexIndex("BM"), 1);
  EXPECT_EQ(UICastleTipsLogic::CodexIndex("MM"), 12);
}

}  // namespace
