// The speed-up panel over real board pieces: the price table (hour and day rates, free up to 30 s, coins in the
// coin speed-up festival), paying, the video's skip through the ad policy, the stop button of each kind, the
// next-availability text kept as the ad policy wrote it, and a headless picture of the panel over a building.
#include "game/pieceviews/panels/UICompleteNowLogic.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/localization/LocalizationManager.h"
#include "engine/render/testing/OffscreenShots.h"
#include "engine/services/RemoteSettings.h"
#include "game/board/BoardPorts.h"
#include "game/board/MergeObject.h"
#include "game/board/PieceManager.h"
#include "game/board/testing/MapTables.h"
#include "game/economy/ConstantsManager.h"
#include "game/economy/DataUser.h"
#include "game/economy/testing/EconomyRun.h"
#include "game/foundation/EventDefine.h"
#include "game/foundation/GameClock.h"
#include "game/foundation/Utils.h"
#include "game/panels/UIManager.h"
#include "game/pieceviews/PieceViews.h"
#include "game/pieceviews/UIBuilding.h"
#include "game/pieceviews/testing/FingerBoard.h"
#include "game/ports/Festival.h"
#include "game/ports/Panels.h"
#include "game/ports/Port.h"
#include "game/services/ads/ADManager.h"
#include "game/services/ads/AdBase.h"
#include "game/services/ads/AdSdk.h"
#include "game/services/ads/DataVideo.h"
#include "game/services/ads/testing/RewardedVideos.h"
#include "game/services/ads/WatchDog.h"
#include "game/pieceviews/testing/ViewTestParts.h"

namespace {

using view_test_parts::kNow;

// A5 has a Delay of 7200 s, the same figure PutRunning writes as castTime, so a building set up
// there agrees with its table row. Change both together.
const board::testing::Tables kUICompleteNowTables = {
    {"Pieces", R"([
      {"Uid": "A1", "Delay": 0, "CreateRewards": []},
      {"Uid": "A5", "Delay": 7200, "CreateRewards": []},
      {"Uid": "SN_A3", "Delay": 7200, "CreateRewards": []}
    ])"},
    {"Obstacles", "[]"},
    {"CharacterLoot", R"({"PieceWeights": [{"Weight": 1}], "ChestWeights": [{"Weight": 1}]})"},
    {"Castle", "[]"},
    {"piecesSpawn", "[]"},
    {"EventItemTemp", "[]"},
    {"CastleExchange", "[]"},
};

// The expected figures in the tests follow from these values: an hour costs 10, a day 48, a video
// is offered above 300 s left and takes 1800 s off. Changing one means reworking the price table
// and the video test.
constexpr const char* kConstants = R"([{"Key": "HourBasePrice", "Value": "10"}, {"Key": "DayBasePrice", "Value": "48"},
                                       {"Key": "AdBuildingMinTime", "Value": "300"},
                                       {"Key": "AdBuildingSkipTime", "Value": "1800"}])";

using view_test_parts::Tips;

// Turns on the coin speed-up alone; the rest of the port keeps the answers of Festival::Absent. At
// 0.5 an hour that costs 10 diamonds costs 5 coins.
struct CoinSpeedUp final : Festival::Absent {
  float TimersPriceModifier() override { return 0.5f; }
};

using ads_testing::FakeVideo;

// Sets up the real panel, board and economy on a clock that moves only when a test advances it.
// Tests put a piece or a bare view in place, open the panel with a counting callback, press its
// buttons directly and read the balances, the collected tips and the call count.
class SpeedUp : public ::testing::Test {
 protected:
  void SetUp() override {
    GameClock::SetSource(clock);
    engine::Gestures::SetOverGuiTest(nullptr);
    PieceManager::Instance()->LoadData(board::testing::MapTables(kUICompleteNowTables));
    ConstantsManager::Instance()->LoadFrom(kConstants);
    DataUser::Instance()->Init();
    b.views.run.manager->Init();
    ports::Install<Panels>(std::make_unique<Tips>());
    board::InstallPorts();
    // The listener holds this, so the token is kept and TearDown removes it; otherwise the event
    // would call into a fixture that has been destroyed.
    tipToken = GameEvent::SHOW_TIP.AddListener([this](const std::string& t) { tips.push_back(t); });
  }
  void TearDown() override { GameEvent::SHOW_TIP.RemoveListener(tipToken); }

  // Places a building in mid-build with the given seconds left. The start is set back by what has
  // already run: left = 300 gives a start 6900 s ago on a 7200 s build. It also sets curWorker to
  // 1, so a test that sees 2 afterwards knows that the worker was given back.
  UIBuilding* PutRunning(const std::string& obid, int x, int y, int left, bool red = false) {
    Building fields(obid);
    fields.startBuildingTime = Utils::GetTimeStamp() - (7200 - left);
    fields.castTime = 7200;
    fields.isRedWorker = red;
    DataUser::Instance()->GetDataUser().curWorker = 1;
    return dynamic_cast<UIBuilding*>(b.Put(obid, x, y, &fields));
  }
  // A view of the kind on its own, outside the board's map: the panel only asks what it is.
  UIPiece* ViewOf(std::unique_ptr<MergeObject> model) {
    PieceViewRequest request;
    request.data = std::move(model);
    request.parent = b.views.layer;
    return pieceviews::CreatePieceView(request);
  }
  // Opens the panel the way a caller does and resets the call count, so each opening is judged
  // alone. The piece argument is left out for an order, not passed as null. A std::any is read
  // back by its exact type, so a building has to travel as UIPiece*, which the parameter type sees
  // to.
  UICompleteNowLogic* Open(int delay, UIPiece* piece, bool isDay = false) {
    calls = 0;
    std::function<void()> cb = [this] { ++calls; };
    UIArgList args{std::any(delay), std::any(cb), std::any(isDay)};
    if (piece) args.push_back(std::any(piece));
    auto* panel = dynamic_cast<UICompleteNowLogic*>(UIManager::Instance()->OpenUI(ModuleEnum::UICompleteNowLogic, args));
    EXPECT_NE(panel, nullptr);
    b.Step();
    b.Step();
    return panel;
  }
  // Lets a second pass after closing, so that a loop opens its next panel after the last one has
  // had time to go.
  void CloseAll() {
    UIManager::Instance()->CloseUI(ModuleEnum::UICompleteNowLogic);
    b.Wait(1);
  }
  // Invokes the button's listeners without any hit test, so a press also reaches the button of a
  // panel that has already closed. The payment test relies on this.
  static void Click(engine::Button* button) { button->onClick().Invoke(); }
  // Reads the object's own active flag, not its parents', and counts an unbound part as hidden.
  static bool Shown(engine::Component* c) { return c && c->gameObject()->activeSelf(); }
  static int Crystals() { return DataUser::Instance()->GetDataUser().crystal; }
  // The ad policy with a rewarded "BuildSpeedUp" placement and a network with a video.
  FakeVideo* StartAds(int maxViews = 10) {
    return ads_testing::StartVideos(b.views.run.app, {{"BuildSpeedUp", maxViews, 0}});
  }

  // The clock works in milliseconds. The seconds are widened first so that the product is computed
  // in 64 bits.
  std::shared_ptr<ManualGameClock> clock = std::make_shared<ManualGameClock>(int64_t{kNow} * 1000);
  FingerBoard b{5, 5};
  int calls = 0;
  std::vector<std::string> tips;
  PubSub::Token tipToken;
};

// A plain TEST, without the fixture: the static price function needs only the constants, which it
// loads itself.
TEST(SpeedUpPrice, HourAndDayRatesAreFreeUpTo30SecondsAndTheFestivalPricesInCoins) {
  ConstantsManager::Instance()->LoadFrom(kConstants);
  struct Case {
    int delay;
    bool isDay;
    float modifier;
    int amount;
    bool coins;
  };
  // Diamonds round up: 3601 s at 10 an hour is 10.003, so 11, and 31 s is 0.09, so 1. Coins round
  // down: 3601 s at half price is 5.001, so 5, and 31 s comes to 0. The coins flag stays true even
  // when the amount is 0. By the day, 7200 s is 48 / 12 = 4.
  const std::vector<Case> cases = {
      {30, false, 0, 0, false},     {31, false, 0, 1, false},       {3600, false, 0, 10, false},
      {3601, false, 0, 11, false},  {30, true, 0, 0, false},        {31, true, 0, 1, false},
      {7200, true, 0, 4, false},    {86400, true, 0, 48, false},    {3600, false, 0.5f, 5, true},
      {3601, false, 0.5f, 5, true}, {31, false, 0.5f, 0, true},     {30, false, 0.5f, 0, true},
  };
  for (const Case& c : cases) {
    const UICompleteNowLogic::Price p = UICompleteNowLogic::PriceOf(c.delay, c.isDay, c.modifier);
    EXPECT_EQ(p.amount, c.amount) << c.delay << " s, day " << c.isDay << ", modifier " << c.modifier;
    EXPECT_EQ(p.coins, c.coins) << c.delay << " s, modifier " << c.modifier;
  }
}

TEST_F(SpeedUp, PayingInDiamondsEndsTheBuildOnceAndCountsDownEachSecond) {
  UIBuilding* building = PutRunning("A5", 1, 1, 3600);
  DataUser::Instance()->GetDataUser().crystal = 25;
  // The panel is opened by a real tap here, not by Open, so the callback under test is the
  // building's own and the fixture's counter plays no part.
  b.Press(b.At(1, 1));
  b.Release();
  auto* panel = dynamic_cast<UICompleteNowLogic*>(UIManager::Instance()->GetOpenedUI(ModuleEnum::UICompleteNowLogic));
  ASSERT_NE(panel, nullptr) << "the building's tap opens the panel";
  b.Step();
  EXPECT_EQ(panel->m_Time->text(), "01:00:00");
  // The angle brackets pin the whole figure between rich text tags; a bare "10" would also match
  // inside "100".
  EXPECT_THAT(panel->m_NeedDiamond->text(), ::testing::HasSubstr(">10<"));
  // The game clock and the frame time are separate, so both move on by a second: the building
  // reads the clock, while the panel counts by its own routine. The extra 0.05 s makes sure the
  // tick falls inside the wait.
  clock->AdvanceSeconds(1);
  b.Wait(1.05f);
  EXPECT_EQ(panel->delay, 3599) << "the panel counts the wait down itself";
  // 3599 s at 10 an hour is 9.997, rounded up to 10, so 25 diamonds become 15.
  Click(panel->m_BuyBtn.get());
  EXPECT_EQ(Crystals(), 15);
  EXPECT_TRUE(building->IsActive()) << "the building's own finish ran";
  EXPECT_EQ(DataUser::Instance()->GetDataUser().curWorker, 2) << "its worker is back";
  Click(panel->m_BuyBtn.get());
  EXPECT_EQ(Crystals(), 15) << "a closed panel takes nothing more";
}

TEST_F(SpeedUp, ThirtySecondsLeftAreFreeAnd31CostOneWhileTooFewDiamondsShowTheTip) {
  DataUser::Instance()->GetDataUser().crystal = 0;
  UICompleteNowLogic* free = Open(30, nullptr);
  EXPECT_EQ(free->needDiamond, 0);
  EXPECT_THAT(free->m_NeedDiamond->text(), ::testing::HasSubstr("Eczar-Bold SDF")) << "the free caption's font";
  EXPECT_FALSE(free->m_go->transform()->Find("Image")->gameObject()->activeSelf()) << "no diamond beside a free price";
  Click(free->m_BuyBtn.get());
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(Crystals(), 0);
  b.Wait(1);

  // Open has set the count back to 0, so the zero checked after the press belongs to this panel
  // and not to the free one before it.
  UICompleteNowLogic* one = Open(31, nullptr);
  EXPECT_EQ(one->needDiamond, 1);
  EXPECT_TRUE(one->m_go->transform()->Find("Image")->gameObject()->activeSelf());
  Click(one->m_BuyBtn.get());
  EXPECT_EQ(calls, 0) << "nothing finished without the diamond";
  EXPECT_THAT(tips, ::testing::ElementsAre("tip 3")) << "the shop is locked: the tip says why";
  EXPECT_FALSE(one->UIIsClose());
  // The refused press left the panel open with its callback unused, so the same panel can be paid
  // for once the diamond is there.
  DataUser::Instance()->GetDataUser().crystal = 1;
  Click(one->m_BuyBtn.get());
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(Crystals(), 0);
}

TEST_F(SpeedUp, TheCoinFestivalPricesOnlyBuildingsAndMinesInCoins) {
  // Has to be installed before a panel opens, since the price is already worked out when Open
  // returns.
  ports::Install<Festival>(std::make_unique<CoinSpeedUp>());
  using B = Define::BuildingType;
  struct Case {
    const char* what;
    std::unique_ptr<MergeObject> model;
    bool coins;
  };
  std::vector<Case> cases;
  cases.push_back({"building", std::make_unique<Building>(B::A, 3), true});
  cases.push_back({"mine", std::make_unique<Mine>(B::A, 1), true});
  cases.push_back({"castle", std::make_unique<Castle>(B::A, false), false});
  cases.push_back({"season special", std::make_unique<Special>(Define::SpecialType::A, 2), false});
  cases.push_back({"obstacle", std::make_unique<Obstacle>(B::A, 2, false), false});
  cases.push_back({"plant", std::make_unique<Plant>(Define::PlantType::A, 2), false});
  for (Case& c : cases) {
    // The model is moved into the view, so a case can be opened once only; what and coins stay
    // readable for the messages and checks.
    UICompleteNowLogic* panel = Open(3600, ViewOf(std::move(c.model)));
    ASSERT_NE(panel, nullptr) << c.what;
    EXPECT_EQ(panel->timersPriceModifier > 0, c.coins) << c.what;
    EXPECT_EQ(panel->needDiamond, c.coins ? 5 : 10) << c.what;
    CloseAll();
  }
  UICompleteNowLogic* order = Open(3600, nullptr);
  EXPECT_EQ(order->needDiamond, 10) << "an order's cooldown stays in diamonds";
  CloseAll();

  // The price is 5 coins: 4 are refused with a tip, and 9 leave 4. The second press works because
  // the refusal neither closed the panel nor used up the callback.
  DataUser::Instance()->GetDataUser().coin = 4;
  UIBuilding* building = PutRunning("A5", 2, 2, 3600);
  UICompleteNowLogic* panel = Open(3600, building);
  Click(panel->m_BuyBtn.get());
  EXPECT_THAT(tips, ::testing::ElementsAre("tip 5")) << "short of coins with the shop locked";
  DataUser::Instance()->GetDataUser().coin = 9;
  Click(panel->m_BuyBtn.get());
  EXPECT_EQ(DataUser::Instance()->GetDataUser().coin, 4) << "five coins spent";
  EXPECT_EQ(calls, 1);
}

TEST_F(SpeedUp, TheStopButtonAndTheVideoOfferShowByKind) {
  using B = Define::BuildingType;
  struct Case {
    const char* what;
    UIPiece* piece;
    int delay;
    bool stop, video;
  };
  auto special = std::make_unique<Special>(Define::SpecialType::A, 3);
  // The rows at 300 and 301 s fix the limit as strict: a video needs more than AdBuildingMinTime
  // left. A red worker's building loses only the stop button and keeps the video. The buildings
  // stand on different tiles because they are all placed before the first panel opens.
  const std::vector<Case> cases = {
      {"building", PutRunning("A5", 0, 0, 3600), 3600, true, true},
      {"building at the video's least time", PutRunning("A5", 1, 0, 300), 300, true, false},
      {"building one second over it", PutRunning("A5", 2, 0, 301), 301, true, true},
      {"building of a red worker", PutRunning("A5", 3, 0, 3600, true), 3600, false, true},
      {"season special", ViewOf(std::move(special)), 3600, true, true},
      {"obstacle", ViewOf(std::make_unique<Obstacle>(B::A, 2, false)), 3600, true, false},
      {"resource", ViewOf(std::make_unique<Res>(B::A, 2, false)), 3600, true, false},
      {"castle", ViewOf(std::make_unique<Castle>(B::A, false)), 3600, true, false},
      {"mine", ViewOf(std::make_unique<Mine>(B::A, 1)), 3600, true, false},
      {"plant", ViewOf(std::make_unique<Plant>(Define::PlantType::A, 2)), 3600, false, false},
      {"order", nullptr, 3600, false, false},
  };
  for (const Case& c : cases) {
    UICompleteNowLogic* panel = Open(c.delay, c.piece);
    ASSERT_NE(panel, nullptr) << c.what;
    EXPECT_EQ(Shown(panel->m_StopBtn.get()), c.stop) << c.what;
    EXPECT_EQ(Shown(panel->m_ADBox.get()), c.video) << c.what;
    EXPECT_TRUE(Shown(panel->m_BuyBtn.get())) << c.what;
    CloseAll();
  }
}

TEST_F(SpeedUp, StopEndsTheTaskWithoutTheFinish) {
  UIBuilding* building = PutRunning("A5", 1, 1, 3600);
  UICompleteNowLogic* panel = Open(3600, building);
  // Stopping puts the building back to neither building nor active, and returns its worker without
  // running the callback.
  Click(panel->m_StopBtn.get());
  EXPECT_EQ(calls, 0) << "a stopped task is not finished";
  EXPECT_FALSE(building->IsBuilding());
  EXPECT_FALSE(building->IsActive());
  EXPECT_EQ(DataUser::Instance()->GetDataUser().curWorker, 2) << "the worker comes back";
  EXPECT_TRUE(panel->UIIsClose());
}

TEST_F(SpeedUp, AVideoTakesItsSkipOffTheBuildAndTheAdPolicyCountsIt) {
  UIBuilding* building = PutRunning("A5", 1, 1, 3600);
  FakeVideo* ad = StartAds();
  // With no video loaded the press must only show a tip. The later check that shown is 1 also
  // proves that this first press started nothing.
  ad->loaded = false;
  UICompleteNowLogic* panel = Open(3600, building);
  Click(panel->m_ADBtn.get());
  EXPECT_THAT(tips, ::testing::ElementsAre("tip 11")) << "no video loaded";
  ad->loaded = true;

  Click(panel->m_ADBtn.get());
  EXPECT_EQ(ad->shown, 1);
  ad->Finish();
  // The wait is much shorter than a second, so no countdown tick disturbs the sum: 3600 - 1800 =
  // 1800, on the building and on the panel alike.
  b.Wait(0.2f);
  EXPECT_EQ(building->GetBuildingTimeDelay(), 1800) << "the skip moved the build's start";
  EXPECT_EQ(panel->delay, 1800);
  EXPECT_EQ(calls, 0);
  EXPECT_FALSE(panel->UIIsClose()) << "time is left: the panel stays";
  EXPECT_EQ(DataVideo::Instance()->GetMaxLimit("BuildSpeedUp"), 1) << "the ad policy counted the view";

  // The second video takes the remaining 1800 s to 0, which runs the callback and closes the
  // panel. GetMaxLimit grows with each view, from 1 to 2.
  Click(panel->m_ADBtn.get());
  ad->Finish();
  b.Wait(0.2f);
  EXPECT_EQ(calls, 1) << "a video that takes the rest finishes the build through the opener";
  EXPECT_TRUE(panel->UIIsClose());
  EXPECT_EQ(DataVideo::Instance()->GetMaxLimit("BuildSpeedUp"), 2);
}

TEST_F(SpeedUp, TheNextAvailabilityTextKeepsTheClockTimeAsWritten) {
  EXPECT_EQ(UICompleteNowLogic::AvailabilityText("Available again at 10:50 AM"), "Available again at 10:50 AM");
  // A line break between words becomes one space, while a trailing one is dropped without leaving
  // a space behind.
  EXPECT_EQ(UICompleteNowLogic::AvailabilityText("Available again\nat 10:00 AM"), "Available again at 10:00 AM");
  EXPECT_EQ(UICompleteNowLogic::AvailabilityText("at 5:30 PM\r\n"), "at 5:30 PM");

  engine::LocalizationManager::SetTableLoader([](std::string_view) {
    return std::string(R"([{"Key": "window.shop.time.hint.am", "English": "Available again at {0} AM"},
                           {"Key": "window.shop.time.hint.pm", "English": "Available again at {0} PM"}])");
  });
  // One view is allowed and is used up at once, so the policy has to name a later time. The loader
  // set above supplies the sentence that time is written into.
  StartAds(1);
  ADManager::Instance()->UpdateDataVideo("BuildSpeedUp");  // the day's one view is used
  VideoAdNextTimeObject policy;
  ASSERT_GT(ADManager::Instance()->GetVideoDelay("BuildSpeedUp", &policy), 0);
  // Guards the premise: the text must really hold a clock time with zero minutes before the
  // panel's copy is compared with it.
  ASSERT_THAT(policy.nextTime, ::testing::HasSubstr(":00"));
  UICompleteNowLogic* panel = Open(3600, PutRunning("A5", 1, 1, 3600));
  EXPECT_EQ(panel->m_ADTime->text(), policy.nextTime) << "shown as the policy wrote it";
  ASSERT_TRUE(panel->uIADBtnMaterialEffect);
  EXPECT_TRUE(panel->uIADBtnMaterialEffect->Gray()) << "the video button looks unavailable";
  EXPECT_TRUE(Shown(panel->m_TimeBox.get()));
  EXPECT_FALSE(Shown(panel->m_TimeIcon.get())) << "a clock time needs no countdown icon";
}

TEST_F(SpeedUp, ThePanelOverABuildingIsDrawnLegibly) {
  // Uses the content tables instead of a small stub, so the picture and the "Free" caption show
  // the game's own words.
  engine::LocalizationManager::SetTableLoader(
      [](std::string_view name) { return economy_testing::ContentTable(name); });
  engine::testing::OffscreenShots shots(540, 960);
  ASSERT_TRUE(shots.ready());
  UIBuilding* building = PutRunning("A5", 0, 4, 3600);
  DataUser::Instance()->GetDataUser().crystal = 25;
  UICompleteNowLogic* panel = Open(3600, building);
  b.Wait(1);  // the open animation
  // The board's camera on the board's middle, zoomed in so the corner tile's building stands beside the panel
  // (opening the panel set the camera back).
  b.LookAtMiddle();
  b.camera()->SetOrthographicSize(200);
  b.Step();
  auto picture = shots.Take("SpeedUpPanel.png");
  ASSERT_TRUE(picture);
  // One second of frame time has passed while the manual clock stood still, which gives 3599 s.
  // Below an hour the text drops its hours part.
  EXPECT_EQ(panel->m_Time->text(), "59:59");
  EXPECT_TRUE(Shown(panel->m_StopBtn.get()));
  EXPECT_TRUE(Shown(panel->m_ADBox.get()));
  EXPECT_EQ(panel->m_AdText->text(), "Free");
}

}  // namespace
