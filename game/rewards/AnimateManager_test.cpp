// The reward flights in a headless run of the panel framework, landing on the real main screen's counters
// (opened through the panel manager as the loading opens it); the fixture records the figures the landings
// announce, with the game time of each.
#include "game/rewards/AnimateManager.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>

#include "engine/core/GameObject.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
#include "game/economy/DataUser.h"
#include "game/foundation/GameRandom.h"
#include "game/panels/SpritesManager.h"
#include "game/panels/testing/PanelRun.h"
#include "game/rewards/FlightTargets.h"
#include "game/rewards/testing/MainScreenRun.h"

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using Money = Define::Currency;
using engine::Vector3;

// One counter announcement: the event's name and its figure joined as text, such as "coin 101", so
// a whole sequence can be compared in one matcher.
struct Heard {
  std::string what;
  float at;  // game time
};

class FlightTest : public ::testing::Test {
 protected:
  // Fatal failures in here keep the test body from running. The listeners are added last, so
  // figures announced synchronously while the main screen opens don't reach `heard`.
  void SetUp() override {
    SpritesManager::Instance()->Init();
    flights = AnimateManager::Instance();
    flights->Init();
    if (withMainScreen) {
      screen.emplace(run);
      hud = screen->hud;
      ASSERT_NE(hud, nullptr);
    }
    // Builds one listener per event. The inner lambda keeps the name's pointer, which stays valid
    // because the callers pass string literals, and stamps each figure with Now() as it arrives.
    auto note = [this](const char* name) {
      return [this, name](int v) { heard.push_back({std::string(name) + " " + std::to_string(v), Now()}); };
    };
    GameEvent::COIN_UPDATED.AddListener(note("coin"));
    GameEvent::EXP_UPDATED.AddListener(note("exp"));
    GameEvent::MANA_UPDATED.AddListener(note("mana"));
  }

  // Counts from `started`, so a test that launches a second batch must reset `started` and clear
  // `heard`, or its times include the earlier batch.
  float Now() const { return static_cast<float>(engine::Time::time() - started); }
  // The clock is read after the game is entered, because queued requests start on the first frame
  // from then on. Flight times measured from here need no correction for earlier frames.
  void Enter() {
    run.EnterGame();
    started = engine::Time::time();
  }
  std::vector<std::string> Texts() const {
    std::vector<std::string> out;
    for (const Heard& h : heard) out.push_back(h.what);
    return out;
  }
  // Gives the first match only. When the closing wallet figure repeats the last icon's figure, as
  // with "coin 113" twice, this is the icon's landing. A text never heard fails the test and
  // yields -1.
  float TimeOf(const std::string& what) const {
    for (const Heard& h : heard)
      if (h.what == what) return h.at;
    ADD_FAILURE() << what << " never heard";
    return -1;
  }

  // The counters lifted above the panels, of those a currency flight raises.
  std::vector<std::string> Lifted() const {
    std::vector<std::string> out;
    // The first element is spelled as a std::pair to fix the list's type, and the braced ones
    // after it convert to that. Needs `hud`, so a fixture without the main screen must not call
    // this.
    for (auto [name, counter] : {std::pair{"coin", &hud->m_Coins}, {"crystal", &hud->m_Crystals},
                                 {"mana", &hud->m_Mana}, {"energy", &hud->m_Energy}, {"event", &hud->m_EventEnergy}}) {
      // A counter that isn't lifted must be fully back in place, so a half-restored one fails here
      // instead of passing as merely absent from the list.
      if (MainScreenRun::Lifted(*counter)) out.push_back(name);
      else EXPECT_TRUE(MainScreenRun::PutBack(*counter)) << name << " is either lifted or back in place";
    }
    return out;
  }

  bool withMainScreen = true;
  PanelRun run;
  // Declared after `run`, which it is built on, so it is destroyed first.
  std::optional<MainScreenRun> screen;
  UIFrameLogic* hud = nullptr;
  AnimateManager* flights = nullptr;
  std::vector<Heard> heard;
  double started = 0;
  DataUserSave& wallet = DataUser::Instance()->GetDataUser();
};

// One frame is 1/60 s; a landing is heard in the frame its tween ends.
constexpr float kFrame = 1.0f / 60.0f + 0.001f;

// The wallets already hold the reward (101 = 100 + 1, 7 = 5 + 2), as the pushed `curValue` is the
// figure before it. The closing wallet announcement therefore agrees with the counted one.
TEST_F(FlightTest, RequestsWaitForTheGameThenRaiseTheirCountersUntilEveryOneHasLanded) {
  wallet.coin = 101;
  wallet.mana = 7;
  ASSERT_TRUE(flights->PushAnimateData(Money::COIN, 1, {}, false, 100));
  ASSERT_TRUE(flights->PushAnimateData(Money::MANA, 2, {}, false, 5));
  run.app.RunFor(0.5);
  EXPECT_THAT(heard, IsEmpty());
  EXPECT_EQ(flights->currencyQueue().size(), 2u);

  EXPECT_THAT(Lifted(), IsEmpty());
  Enter();
  run.app.Step();
  EXPECT_THAT(Lifted(), ElementsAre("coin", "mana"));
  EXPECT_EQ(flights->animateQueue().size(), 2u);
  run.app.RunFor(1.05);  // the coin has landed, the mana (0.16 s later) not yet
  // The first "coin 101" is the icon's share added to 100, and the second is the wallet's figure
  // shown once the last icon is down.
  EXPECT_THAT(Texts(), ElementsAre("coin 101", "coin 101"));
  EXPECT_THAT(Lifted(), ElementsAre("coin", "mana")) << "none is put back while a request still flies";

  run.app.RunFor(0.4);
  // Mana 2 flies as two icons of 1, so the figure goes 5 + 1 = 6, then 7, and the wallet's 7
  // closes the request. With no request left in flight, both counters drop back together.
  EXPECT_THAT(Texts(), ElementsAre("coin 101", "coin 101", "mana 6", "mana 7", "mana 7"));
  EXPECT_THAT(Lifted(), IsEmpty());
  EXPECT_THAT(flights->animateQueue(), IsEmpty());
}

// The start figures 100, 200 and 300 make each request's landing text unique, so TimeOf can tell
// them apart. The wallet is left unset, so the closing announcements don't matter here.
TEST_F(FlightTest, TheSecondOfTwoNormalRequestsInFlightWaitsTheBaseDelayAndPanelRequestsNever) {
  const float flight = flights->aniValue().flyPoint_1_Time + flights->aniValue().flyPoint_2_Time;
  Enter();
  flights->PushAnimateData(Money::COIN, 1, {}, false, 100);
  flights->PushAnimateData(Money::COIN, 1, {}, false, 200);
  flights->PushAnimateData(Money::COIN, 1, {}, false, 300);
  run.app.RunFor(flight + 0.3);
  EXPECT_NEAR(TimeOf("coin 101"), flight, 2 * kFrame);
  EXPECT_NEAR(TimeOf("coin 201"), flight + AnimateManager::kPairDelay, 2 * kFrame);
  // The third request has two others in flight, not one, so it gets no delay and lands with the
  // first. The tolerance of two frames, about 0.035 s, is well below the 0.16 s delay being told
  // apart.
  EXPECT_NEAR(TimeOf("coin 301"), flight, 2 * kFrame);

  // All finished and cleared: two panel requests start together, the second without the delay.
  run.app.Step();
  // Both the list and the clock start afresh, so the times below count from the new pushes. The
  // extra frame before this lets the manager clear its finished requests, which would otherwise
  // count as in flight.
  heard.clear();
  started = engine::Time::time();
  flights->PushAnimateData(Money::COIN, 1, {}, true, 500);
  flights->PushAnimateData(Money::COIN, 1, {}, true, 600);
  run.app.RunFor(flight + 0.3);
  EXPECT_NEAR(TimeOf("coin 501"), flight, 2 * kFrame);
  EXPECT_NEAR(TimeOf("coin 601"), flight, 2 * kFrame);

  // A normal request started while exactly one other is in flight waits too.
  run.app.Step();
  heard.clear();
  started = engine::Time::time();
  flights->PushAnimateData(Money::COIN, 1, {}, false, 700);
  run.app.RunFor(0.2);
  flights->PushAnimateData(Money::COIN, 1, {}, false, 800);
  run.app.RunFor(flight + 0.3);
  // The push came about 0.2 s after `started`, so that is taken off first. One more frame of
  // tolerance covers the rounding of that wait to whole frames.
  EXPECT_NEAR(TimeOf("coin 801") - 0.2f, flight + AnimateManager::kPairDelay, 3 * kFrame);
}

// 13 splits into six shares of 2 and one of 1. Coins announce the running figure, 102 up to 112
// and then 113, followed by the wallet's 113. Experience announces the bare shares and has no
// closing figure.
TEST_F(FlightTest, IconsLandInIconOrderATenthApartEachRaisingTheShownFigureByItsShare) {
  wallet.coin = 113;
  const float flight = flights->aniValue().flyPoint_1_Time + flights->aniValue().flyPoint_2_Time;
  Enter();
  flights->PushAnimateData(Money::COIN, 13, {-200, -300, 0}, false, 100);
  flights->PushAnimateData(Money::EXP, 13, {}, true, 0);
  run.app.RunFor(flight + 0.9);
  std::vector<std::string> coins, exp;
  for (const Heard& h : heard) (h.what.rfind("coin", 0) == 0 ? coins : exp).push_back(h.what);
  EXPECT_THAT(coins, ElementsAre("coin 102", "coin 104", "coin 106", "coin 108", "coin 110", "coin 112", "coin 113",
                                 "coin 113"));
  EXPECT_THAT(exp, ElementsAre("exp 2", "exp 2", "exp 2", "exp 2", "exp 2", "exp 2", "exp 1"));
  // Rebuilds each icon's text: icon 0 gives 102, icon 5 gives 112, and icon 6 gives 102 + 12 - 1 =
  // 113 because its share is 1.
  for (int icon = 0; icon < 7; ++icon)
    EXPECT_NEAR(TimeOf("coin " + std::to_string(102 + 2 * icon - (icon == 6 ? 1 : 0))), flight + 0.1f * icon,
                2 * kFrame)
        << "icon " << icon;
}

TEST_F(FlightTest, FlightsRunOnGameTime) {
  const float flight = flights->aniValue().flyPoint_1_Time + flights->aniValue().flyPoint_2_Time;
  Enter();
  engine::Time::SetTimeScale(0);
  flights->PushAnimateData(Money::COIN, 1, {}, false, 100);
  run.app.RunFor(3.0);
  EXPECT_THAT(heard, IsEmpty()) << "a paused game holds its flights";
  engine::Time::SetTimeScale(2);
  // At scale 2 half the flight time in real seconds covers all of it in game time. Stopping three
  // frames short leaves six frames of game time to go, and the six frames run next cover twelve,
  // so the landing falls inside them.
  run.app.RunFor(flight / 2 - 3 * kFrame);
  EXPECT_THAT(heard, IsEmpty());
  run.app.RunFor(6 * kFrame);
  // Only non-fatal checks stand between changing the scale and this line, so normal speed is
  // restored even when one of them fails.
  engine::Time::SetTimeScale(1);
  EXPECT_THAT(Texts(), ElementsAre("coin 101", "coin 0"));
}

TEST_F(FlightTest, ALandingBouncesItsCounterAndShowsTheCountersEffectUntilTheBounceEnds) {
  engine::GameObject* effect = flight_targets::LandingEffect(FlightTarget::Coin);
  engine::Transform* bounced = flight_targets::Control(FlightTarget::Coin);
  ASSERT_NE(effect, nullptr);
  ASSERT_NE(bounced, nullptr);
  EXPECT_FALSE(effect->activeSelf());
  Enter();
  flights->PushAnimateData(Money::COIN, 1, {}, false, 100);
  // Steps frame by frame to stop exactly on the landing frame, since the effect and bounce are
  // timed from there. The limit of 300 frames, about 5 s, ends the loop if nothing lands.
  for (int frame = 0; frame < 300 && heard.empty(); ++frame) run.app.Step();
  ASSERT_FALSE(heard.empty()) << "the coin landed";
  EXPECT_TRUE(effect->activeSelf());
  run.app.RunFor(0.1);
  EXPECT_GT(bounced->localScale().x, 1.0f);
  EXPECT_TRUE(effect->activeSelf());
  run.app.RunFor(0.3);
  EXPECT_FALSE(effect->activeSelf());
  EXPECT_EQ(bounced->localScale().x, 1.0f);
}

// Such requests would launch no icon and never finish, so the counters would stay raised for the run.
TEST_F(FlightTest, RequestsNoIconCanCarryAreRefusedAtPush) {
  for (auto [currency, amount] : {std::pair{Money::TOKEN, 5}, {Money::UNKNOW, 5}, {Money::AD, 1},
                                  {Money::COIN, 0}, {Money::MANA, -3}})
    EXPECT_FALSE(flights->PushAnimateData(currency, amount, {}, false, 0)) << int(currency) << " " << amount;
  // A false result alone wouldn't show that the request was left out, so the queue is checked too.
  EXPECT_THAT(flights->currencyQueue(), IsEmpty());
}

// No main screen is open: no counter to fly to.
class FlightWithoutMainScreen : public FlightTest {
 protected:
  // The flag must be cleared before the base SetUp reads it. `hud` then stays null.
  void SetUp() override {
    withMainScreen = false;
    FlightTest::SetUp();
  }
};

TEST_F(FlightWithoutMainScreen, EveryIconLandsAtOnce) {
  wallet.coin = 13;
  Enter();
  flights->PushAnimateData(Money::COIN, 3, {}, false, 10);
  run.app.Step();
  // Without a target a landing runs at launch, so all three shares (10 + 1, + 1, + 1) and the
  // wallet's 13 arrive in one frame. The request itself is cleared on the next one.
  EXPECT_THAT(Texts(), ElementsAre("coin 11", "coin 12", "coin 13", "coin 13"));
  run.app.Step();
  EXPECT_THAT(flights->animateQueue(), IsEmpty());
}

TEST_F(FlightWithoutMainScreen, NoTargetHasAPointAControlOrAnEffect) {
  // Walks the enum by number from 0 through SeasonBubble, so a target added after that one is not
  // covered until the bound moves.
  for (int t = 0; t <= static_cast<int>(FlightTarget::SeasonBubble); ++t) {
    const auto target = static_cast<FlightTarget>(t);
    EXPECT_FALSE(flight_targets::Point(target)) << t;
    EXPECT_EQ(flight_targets::Control(target), nullptr) << t;
    EXPECT_EQ(flight_targets::LandingEffect(target), nullptr) << t;
    flight_targets::SetCounterOrder(target, AnimateManager::kRaisedOrder);  // nothing to lift
  }
  EXPECT_EQ(flight_targets::GameCanvas(), nullptr);
}

// No Enter() here: these flights bypass the currency queue and start at the call, so only the
// clock is set. The last icon is due at 0.75 + 0.6 = 1.35 s, inside the 1.5 s run.
TEST_F(FlightTest, TokenIconsLandInIconOrderFromThreeQuartersOfASecond) {
  started = engine::Time::time();
  std::vector<Heard> landed;
  for (int index = 0; index < 7; ++index)
    flights->PlayTokenAnimate({0, -400, 0}, [&, index] { landed.push_back({std::to_string(index), Now()}); }, index);
  run.app.RunFor(1.5);
  ASSERT_EQ(landed.size(), 7u);
  for (int index = 0; index < 7; ++index) {
    EXPECT_EQ(landed[index].what, std::to_string(index));
    EXPECT_NEAR(landed[index].at, 0.75f + 0.1f * index, 2 * kFrame);
  }
}

// Seeds the shared generator, notes its first value and seeds it again the same way. If any launch
// drew from it, the next value would be a later one. No frame runs afterwards, so only draws made
// at launch are covered.
TEST_F(FlightTest, JitterLeavesTheSharedRandomStreamAlone) {
  GameRandom::InitState(7);
  const float expected = GameRandom::value();
  GameRandom::InitState(7);
  flights->PlayTokenAnimate({}, {}, 3);
  flights->WorkerAnimate({}, {}, 2);
  flights->PlantAnimateOrderReward({}, "img_coin", {}, 1);
  EXPECT_EQ(GameRandom::value(), expected);
}

TEST_F(FlightTest, APackIconGoesBackToItsPoolWithoutItsOwnSorting) {
  bool landed = false;
  flights->PlantAnimateOrderReward({}, "img_coin", [&] { landed = true; }, 0);
  run.app.RunFor(0.6);
  ASSERT_TRUE(landed);
  int canvases = 0;
  for (engine::Transform* child : flights->transform()->children()) {
    if (auto* canvas = child->gameObject()->GetComponent<engine::Canvas>()) {
      ++canvases;
      EXPECT_FALSE(canvas->overrideSorting());
      EXPECT_EQ(canvas->sortingLayerName(), "Default");
      EXPECT_EQ(canvas->sortingOrder(), 0);
    }
  }
  // The canvas component stays on the icon; just its sorting is reset. Exactly one proves the loop
  // really met the pack icon and that the other pooled icons carry none.
  EXPECT_EQ(canvases, 1);
}

TEST_F(FlightTest, ProduceAndCodexIconsLandOnceAndGoBackToThePool) {
  int landed = 0;
  // Counted before launching, so an equal count afterwards means both icons came back and no extra
  // one was left behind.
  const size_t idle = flights->transform()->children().size();
  flights->PlantAnimate({100, 100, 0}, "img_coin", [&] { ++landed; }, 1);
  flights->CollectionAnimate({100, 100, 0}, "img_coin", [&] { ++landed; }, 1);
  run.app.RunFor(3.0);
  EXPECT_EQ(landed, 2);
  EXPECT_EQ(flights->transform()->children().size(), idle);
  for (engine::Transform* child : flights->transform()->children())
    EXPECT_FALSE(child->gameObject()->activeSelf());
}

}  // namespace
