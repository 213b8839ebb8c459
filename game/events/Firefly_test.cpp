// The fireflies' rules: the day and hour-window caps, the plant waves' start points, the next-wave wait, the
// tables the game refuses (rows past the wave limits, reward groups without rows) and the remote rows it keeps
// out, the saved counts and their damaged record, the ad offer (group 3 without "Boost_WR2", the castle and
// character levels of group 2); and the sprites on a built fixture board: the drift, the pause under a panel, a
// drag past the target ending the flight on the next frame, one end each.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/testing/LogCapture.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/board/testing/BoardBuildRun.h"
#include "game/economy/DataUser.h"
#include "game/economy/EconomyPorts.h"
#include "game/economy/LevelManager.h"
#include "game/economy/testing/EconomyRun.h"
#include "game/events/DataFirefly.h"
#include "game/events/EventsPorts.h"
#include "game/events/FestivalLimit.h"
#include "game/events/FireflyManager.h"
#include "game/events/UIFireflySprite.h"
#include "game/foundation/EventDefine.h"
#include "game/panels/UIExplainLogic.h"
#include "game/panels/UIManager.h"
#include "game/pieceviews/BoardReads.h"
#include "game/ports/Firefly.h"
#include "game/ports/Port.h"
#include "game/ports/Tutorial.h"
#include "game/startup/GameManager.h"
#include "game/startup/TimerManager.h"

namespace firefly_test {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

// Joins the captured log into one text, so a single HasSubstr can search all of it. Each entry
// keeps its own line end, so a match cannot arise from two entries run together.
std::string Joined(const std::vector<std::string>& lines) {
  std::string all;
  for (const std::string& l : lines) all += l + "\n";
  return all;
}

// Sets just the id, the day cap and the windows; every other field keeps its default. A window is
// written {first hour, last hour, cap}, so {8, 11, 3} allows three taps from 8 to 11.
FireflyObject MainRow(std::vector<LifeTimeObject> windows, int maxLimit = 10) {
  FireflyObject row;
  row.Uid = firefly::kMain;
  row.MaxLimit = maxLimit;
  row.LifeTime = std::move(windows);
  return row;
}

// ---- The caps ---------------------------------------------------------------------------------------------------

struct CapCase {
  // Shown through SCOPED_TRACE when a case fails, so it has to tell the cases apart.
  const char* what;
  int dayCount;
  std::vector<int> windowCounts;  // today's taps in each window
  int hour, minute, second;
  bool enabled;
  int64_t retryIn;  // -1: nothing scheduled
};

TEST(FireflyCaps, TheDayAndWindowCapsDecideAndAFullEarlierWindowRetriesOneMinutePastItsNextHour) {
  // Two windows that meet without a gap, three taps each, under the default day cap of 10. The
  // hours 0 to 7 lie in no window, which the fifth and sixth cases use.
  const FireflyObject row = MainRow({{8, 11, 3}, {12, 23, 3}});
  // In the first case the full window ends with hour 11, so the retry falls at 12:01:00, second
  // 43260 of the day. From 10:30:00, second 37800, that leaves 5460 seconds. The last window has
  // no later one to wait for, so a full one gives no retry.
  const CapCase cases[] = {
      {"three taps in [8-11] at 10:30: the next try at 12:01:00", 3, {3, 0}, 10, 30, 0, false,
       (12 * 3600 + 60) - (10 * 3600 + 30 * 60)},
      {"room left in the window", 2, {2, 0}, 10, 30, 0, true, -1},
      {"three taps in the last window: nothing until the daily reset", 6, {3, 3}, 18, 0, 0, false, -1},
      {"a full earlier window does not hold a later hour", 3, {3, 0}, 13, 0, 0, true, -1},
      {"hour 5 lies in no window", 4, {3, 3}, 5, 0, 0, true, -1},
      {"the day cap holds whatever the windows say", 10, {0, 0}, 5, 0, 0, false, -1},
  };
  for (const CapCase& c : cases) {
    SCOPED_TRACE(c.what);
    // The lambda indexes the case's counts unchecked, so a case must list one count for each
    // window of the row.
    const firefly::Caps caps = firefly::CheckCaps(
        row, c.dayCount, [&](int i) { return c.windowCounts[static_cast<size_t>(i)]; }, c.hour, c.minute, c.second);
    EXPECT_EQ(caps.enabled, c.enabled);
    // An absent retry is compared as -1, which no real wait can equal, so one column covers both
    // outcomes.
    EXPECT_EQ(caps.retryIn.value_or(-1), c.retryIn);
  }
}

// ---- Start points and the next wave -----------------------------------------------------------------------------

TEST(FireflyWaves, AWaveOfFiveOrSixSplitsBetweenTheTwoPointGroupsAndAnyOtherTakesThePointsInOrder) {
  // The second argument matters for a wave of five alone; the other sizes here pass 0.
  EXPECT_THAT(firefly::BornPointOrder(4, 0), ElementsAre(0, 1, 2, 3)) << "all beside A";
  // With five fireflies `g` take points from 0 upwards and the other 5 - g count down to point 4.
  // For g = 2 that is 0, 1 and then 6, 5, 4; for g = 3 it is 0, 1, 2 and then 5, 4.
  EXPECT_THAT(firefly::BornPointOrder(5, 2), ElementsAre(0, 1, 6, 5, 4));
  EXPECT_THAT(firefly::BornPointOrder(5, 3), ElementsAre(0, 1, 2, 5, 4));
  // Six split three and three: 0, 1, 2 and then 6, 5, 4.
  EXPECT_THAT(firefly::BornPointOrder(6, 0), ElementsAre(0, 1, 2, 6, 5, 4));
  EXPECT_THAT(firefly::BornPointOrder(8, 0), ElementsAre(0, 1, 2, 3, 4, 5, 6, 7));
}

TEST(FireflyWaves, TheNextWaveWaitsTapDelayPerTapWithinItsLimitAndOneTapsWorthWithNone) {
  FireflyObject row;
  row.TapDelay = 60;
  row.TapDelayLimit = 5;
  // Seven taps are cut to the limit of five, so 5 * 60 = 300. Three stay under it and give 180,
  // and zero is raised to one tap, giving 60.
  EXPECT_FLOAT_EQ(firefly::NextWaveWait(row, 7), 300);
  EXPECT_FLOAT_EQ(firefly::NextWaveWait(row, 3), 180);
  EXPECT_FLOAT_EQ(firefly::NextWaveWait(row, 0), 60);
}

// ---- The tables -------------------------------------------------------------------------------------------------

std::string Row(const std::string& uid, int production, int event) {
  // A complete row in which the two maxima alone vary, so a refusal comes from the number the test
  // passed in and not from a missing field.
  return R"({"Uid": ")" + uid + R"(", "AmountProduction": {"Min": 1, "Max": )" + std::to_string(production) +
         R"(}, "AmountEvent": {"Min": 1, "Max": )" + std::to_string(event) +
         R"(}, "AmountAd": {"Min": 0, "Max": 1}, "DelaySpawn": {"Min": 0, "Max": 2}, "TapDelay": 60,
         "TapDelayLimit": 5, "MaxLimit": 10, "LifeTime": [{"LifeTimeStart": 8, "LifeTimeEnd": 11, "LimitPerLife": 3}]})";
}

TEST(FireflyTables, RowsPastTheWaveLimitsAreRefusedWithTheRowNamed) {
  std::string why;
  // Both maxima stand exactly on their limits, 8 plant and 10 energy fireflies, to show that the
  // limits themselves are allowed.
  EXPECT_TRUE(firefly::ReadRows("[" + Row("main", 8, 1) + "," + Row("CatchEnergizedFireflies", 1, 10) + "]", &why))
      << why;
  EXPECT_FALSE(firefly::ReadRows("[" + Row("main", 9, 1) + "]", &why));
  EXPECT_THAT(why, HasSubstr("row 1 \"main\": AmountProduction.Max 9 is above 8"));
  // The first row is good, yet nothing is returned: one bad row refuses the whole list. Rows are
  // counted from 1 in the message, so the second element is "row 2".
  EXPECT_FALSE(firefly::ReadRows("[" + Row("main", 8, 1) + "," + Row("CatchEnergizedFireflies", 1, 11) + "]", &why));
  EXPECT_THAT(why, HasSubstr("row 2 \"CatchEnergizedFireflies\": AmountEvent.Max 11 is above 10"));
  // Hour 25 is out of range. The message counts windows from 1 as well, so the first is "LifeTime
  // 1".
  EXPECT_FALSE(firefly::ReadRows(R"([{"Uid": "main", "LifeTime": [{"LifeTimeStart": 20, "LifeTimeEnd": 25}]}])", &why));
  EXPECT_THAT(why, HasSubstr("LifeTime 1"));
  // Text that is cut off is reported by an empty result too; the caller needs no try block.
  EXPECT_FALSE(firefly::ReadRows("[{", &why));
}

TEST(FireflyTables, AdRewardsWithoutARowInAGroupOrWithOneInGroupThreeAreRefusedWithTheGroupNamed) {
  auto reward = [](int group, const char* obid) {
    return R"({"Uid": )" + std::to_string(group) + R"(, "Reward": {"Currency": ")" + obid +
           R"(", "Amount": 1}, "Description": "d"})";
  };
  std::string why;
  // The smallest table that passes: one row each for groups 1 and 2, and two for group 3.
  EXPECT_TRUE(firefly::ReadAdRewards(
      "[" + reward(1, "PR_A1") + "," + reward(2, "CH1_{0}") + "," + reward(3, "Boost_WR1") + "," +
          reward(3, "Boost_WR2") + "]",
      &why))
      << why;
  // Group 3 has its two rows here, so the absent group 2 is the one possible reason for the
  // refusal.
  EXPECT_FALSE(firefly::ReadAdRewards("[" + reward(1, "PR_A1") + "," + reward(3, "A") + "," + reward(3, "B") + "]", &why));
  EXPECT_THAT(why, HasSubstr("group 2 has 0 rows"));
  EXPECT_FALSE(firefly::ReadAdRewards("[" + reward(1, "PR_A1") + "," + reward(2, "C") + "," + reward(3, "A") + "]", &why));
  EXPECT_THAT(why, HasSubstr("group 3 has 1 row, at least 2 needed"));
}

// ---- The manager over the shipped tables, on the manual clock ---------------------------------------------------

class FireflyRun : public ::testing::Test {
 public:
  // The ports go in before the singletons are initialised, and the manager is initialised before
  // the record, in the order of the loading steps. Level 6 is the lowest at which main waves
  // start; a test that needs another level sets it again.
  void SetUp() override {
    economy::InstallPorts();
    events::InstallPorts();
    DataUser::Instance()->Init();
    TimerManager::Init();
    SetLevel(6);
    FireflyManager::Instance()->Init([](std::string_view table) { return economy_testing::ContentTable(table); });
    DataFirefly::Instance()->Init();
  }
  // Sets the level through experience points, in the user record and in LevelManager, so that both
  // agree. A failed ASSERT leaves this helper only: the calling test runs on, though it is marked
  // as failed.
  static void SetLevel(int level) {
    const int exp = economy_testing::FirstExpOf(level);
    DataUser::Instance()->GetDataUser().exp = exp;
    LevelManager::Instance()->SetLevelData(exp);
    ASSERT_EQ(LevelManager::Instance()->GetUserLevel(), level);
  }
  // Runs the clock in half-second frames, so Step(59) is 118 frames. A length that is no multiple
  // of 0.5 is rounded up to the next frame.
  void Step(double seconds) {
    for (double t = 0; t < seconds; t += 0.5) run.app->Step(0.5f);
  }
  static FireflyManager& Manager() { return *FireflyManager::Instance(); }

  economy_testing::EconomyRun run;
};

TEST_F(FireflyRun, ARemoteTableThatIsNotJsonOrBreaksTheLimitsIsLoggedAndTheRowsStay) {
  // A copy, not a reference: GetFireflys() returns the manager's own list, and comparing that with
  // itself after a broadcast would prove nothing.
  const std::vector<FireflyObject> before = Manager().GetFireflys();
  ASSERT_NE(Manager().GetFireflyObject(firefly::kMain), nullptr);
  // The first text fails to parse; the second parses but asks for 12 plant fireflies where 8 is
  // the limit.
  for (const std::string& remote : {std::string("{not json"), "[" + Row("main", 12, 1) + "]"}) {
    SCOPED_TRACE(remote);
    engine::testing::LogCapture log;
    // Sent as an event and not by a direct call, so the listener that Init() adds is tested too.
    GameEvent::FIREFLY_CONFIG.Broadcast(remote);
    EXPECT_THAT(Joined(log.Lines()), HasSubstr("firefly_config: the remote rows are refused"));
    EXPECT_EQ(Manager().GetFireflys().size(), before.size());
    // Compares with before[0], so the test counts on "main" being the first row of the content
    // table.
    EXPECT_EQ(Manager().GetFireflyObject(firefly::kMain)->AmountProduction.Max, before[0].AmountProduction.Max);
  }
  GameEvent::FIREFLY_CONFIG.Broadcast("");
  EXPECT_EQ(Manager().GetFireflys().size(), before.size()) << "an empty value keeps the table";
  // A good remote list replaces the table as a whole and is not merged into it: after this single
  // row the other kinds are gone.
  GameEvent::FIREFLY_CONFIG.Broadcast("[" + Row("main", 2, 1) + "]");
  ASSERT_EQ(Manager().GetFireflys().size(), 1u);
  EXPECT_EQ(Manager().GetFireflyObject(firefly::kMain)->AmountProduction.Max, 2);
}

TEST_F(FireflyRun, AnEndedWaveWaitsItsTapsWorthForTheNextAndAWaveWithoutTapsOneTapsWorth) {
  struct Case {
    int taps;
    double wait;
  };
  // The waits expect a "main" row with 60 seconds per tap and a limit of five taps: seven taps
  // give 5 * 60 = 300, none gives 60.
  for (const Case c : {Case{7, 300}, Case{0, 60}}) {
    SCOPED_TRACE(c.taps);
    // The wave has one firefly left, so the single OnComplete() below is its last and has to start
    // the wait for the next wave.
    Manager().fireflyData[firefly::kMain] = {1, c.taps, firefly::kMain};
    engine::GameObject* go = engine::GameObject::Create("firefly");
    UIFireflySprite* sprite = go->AddComponent<UIFireflySprite>();
    sprite->uid = firefly::kMain;
    sprite->obid = "PR_A1";
    sprite->effect = firefly::kPlantEffect;
    Manager().OnComplete(sprite, false);
    EXPECT_EQ(Manager().fireflyData[firefly::kMain].curFireFlyCount, 0);
    // Keeps the id itself, because the field may hold another timer's id once this one has fired.
    const int timer = Manager().timerIdMainLand;
    ASSERT_TRUE(TimerManager::IsExist(timer));
    // One second short of the wait, then two more, so the check allows a second on either side.
    // For the wait of 300 it looks at 299 and 301.
    Step(c.wait - 1);
    EXPECT_TRUE(TimerManager::IsExist(timer)) << "not before its wait";
    Step(2);
    EXPECT_FALSE(TimerManager::IsExist(timer)) << "due after its wait";
  }
}

TEST_F(FireflyRun, TheEnergyFestivalBelowLevelSixMarksTheWavesButSchedulesNone) {
  SetLevel(5);
  FestivalLimitManager::Instance()->Init([](std::string_view table) { return economy_testing::ContentTable(table); });
  DataFestivalLimit::Instance()->Init();
  DataFestivalLimit::Instance()->GetFestivalLimitData().currentFestival = "EnergyFirefly";
  GameEvent::FESTIVAL_LIMIT_STATE_UPDATE.Broadcast();
  // The flag follows the festival alone, while the timer also depends on the level, so below level
  // 6 one is set without the other.
  EXPECT_TRUE(Manager().isStartEnergyFirefly);
  EXPECT_FALSE(TimerManager::IsExist(Manager().timerIdEnergy));
  GameEvent::RESET_FESTIVAL_LIMIT_DATA.Broadcast();
  EXPECT_FALSE(Manager().isStartEnergyFirefly) << "a later festival may start them again";
}

TEST_F(FireflyRun, LevelSixStartsAMainWaveAMinuteLaterBeforeTheTutorialsEnd) {
  // Answers just the one question that matters here and takes the rest from Tutorial::Absent. With
  // the guide unfinished, the timer below can come from the level alone.
  struct Unfinished final : Tutorial::Absent {
    bool IsGuideFinished() override { return false; }
  };
  ports::Install<Tutorial>(std::make_unique<Unfinished>());
  GameEvent::LEVEL_UP.Broadcast(5);
  EXPECT_FALSE(TimerManager::IsExist(Manager().timerIdMainLand));
  GameEvent::LEVEL_UP.Broadcast(6);
  const int timer = Manager().timerIdMainLand;
  EXPECT_TRUE(TimerManager::IsExist(timer));
  // The first wave is due after kFirstWaveDelay, 60 seconds, so the timer must stand at 59 and be
  // gone at 61.
  Step(59);
  EXPECT_TRUE(TimerManager::IsExist(timer));
  Step(2);
  EXPECT_FALSE(TimerManager::IsExist(timer));
}

// ---- The record -------------------------------------------------------------------------------------------------

TEST_F(FireflyRun, TapsCountPerKindAndWindowAndTheDailyResetClearsThemAndRestartsTheWaves) {
  // UpdateFirefly() counts for the day and UpdateMaxLimit() for a kind and window. The test calls
  // them two and three times, so the expected 2 and 3 show that neither feeds the other. Window 2
  // was never tapped and reads as 0.
  DataFirefly& record = *DataFirefly::Instance();
  record.UpdateFirefly();
  record.UpdateMaxLimit("main", 1);
  record.UpdateFirefly();
  record.UpdateMaxLimit("main", 1);
  record.UpdateMaxLimit("main", 0);
  EXPECT_EQ(record.GetData().curMaxLimit, 2);
  EXPECT_EQ(record.GetMaxLimit("main"), 3);
  EXPECT_EQ(record.GetLimitPerLife("main", 1), 2);
  EXPECT_EQ(record.GetLimitPerLife("main", 0), 1);
  EXPECT_EQ(record.GetLimitPerLife("main", 2), 0);
  DataFirefly::Instance()->Init();  // read back as after a restart
  EXPECT_EQ(DataFirefly::Instance()->GetLimitPerLife("main", 1), 2);
  int heard = 0;
  // The listener holds a reference to the local `heard`, so it must be removed before the test
  // returns.
  const PubSub::Token token = GameEvent::FIREFLY_DATA_RESET.AddListener([&heard] { ++heard; });
  ports::Use<Firefly>().DailyReset();
  GameEvent::FIREFLY_DATA_RESET.RemoveListener(token);
  EXPECT_EQ(heard, 1);
  EXPECT_EQ(DataFirefly::Instance()->GetData().curMaxLimit, 0);
  EXPECT_EQ(DataFirefly::Instance()->GetFireflyData("main"), nullptr);
}

TEST_F(FireflyRun, ADamagedRecordIsSetAsideWithItsErrorAndTheCountsGoOnFromTheLastGoodCopy) {
  DataFirefly::Instance()->UpdateFirefly();
  DataFirefly::Instance()->Init();  // the saved text reads back whole once: the last good copy
  // Overwrites the saved record with an object that breaks off after its first key, as a
  // half-written save would.
  engine::PlayerPrefs::SetString(DataFirefly::SaveName, "{\"curMaxLimit\": ");
  engine::testing::LogCapture log;
  DataFirefly::Instance()->Init();
  EXPECT_THAT(Joined(log.Lines()), HasSubstr(DataFirefly::SaveName));
  // The damaged text is not thrown away: it stays readable under the save name with ".corrupt"
  // added.
  EXPECT_FALSE(engine::PlayerPrefs::GetString(std::string(DataFirefly::SaveName) + ".corrupt").empty());
  // One is the count in the last good copy; a record started afresh would show 0.
  EXPECT_EQ(DataFirefly::Instance()->GetData().curMaxLimit, 1);
}

// ---- The ad offer -----------------------------------------------------------------------------------------------

std::vector<FireflyAdRewardObject> Offers() {
  // Row order matters in this table, because a draw is an index within the group: index 2 of group
  // 2 is "CH3_{0}".
  auto row = [](int g, const char* obid) {
    FireflyAdRewardObject r;
    r.Uid = g;
    r.Reward.Currency = obid;
    r.Reward.Amount = 1;
    return r;
  };
  return {row(1, "PR_A1"), row(2, "CH1_{0}"), row(2, "CH2_{0}"), row(2, "CH3_{0}"),
          row(3, "Boost_WR1"), row(3, "Boost_WR2"), row(3, "Boost_CR1")};
}

TEST(FireflyOffer, GroupThreeWithoutBoostWR2PicksBetweenItsFirstAndThirdRows) {
  const std::vector<FireflyAdRewardObject> table = Offers();
  std::vector<int> asked;
  for (int pick : {0, 1}) {
    // The callback is the random draw: it gets the number of rows to choose from and returns an
    // index. Without "Boost_WR2" group 3 is drawn from two rows, the only group of that size, so
    // `pick` reaches it alone. Index 1 then means the third row of the table, "Boost_CR1".
    const auto offer = firefly::BuildAdOffer(table, false, [&](int n) {
      asked.push_back(n);
      return n == 2 ? pick : 0;
    }, 2, 3);
    ASSERT_EQ(offer.size(), 3u);
    EXPECT_EQ(offer[2].Reward.Currency, pick == 0 ? "Boost_WR1" : "Boost_CR1");
  }
  EXPECT_THAT(asked, ElementsAre(1, 3, 2, 1, 3, 2)) << "one draw a group, group 3 among two rows";
  const auto with = firefly::BuildAdOffer(table, true, [](int n) { return n - 2; }, 2, 3);
  EXPECT_EQ(with[2].Reward.Currency, "Boost_WR2") << "a codex holding it keeps the second row";
}

TEST(FireflyOffer, GroupTwoFillsItsTemplateFromTheCastleAndCharacterLevelsAndTheTableKeepsIt) {
  using firefly::CastleState;
  // A built castle gives the type after its own, 4 to 5, while an unbuilt one gives its own, 6.
  // The highest result wins, no castle gives 2, and a built 15 stays at 15.
  EXPECT_EQ(firefly::CastleLevel({{4, true}}), 5) << "one built castle of type C";
  EXPECT_EQ(firefly::CastleLevel({{4, true}, {6, false}}), 6) << "an unbuilt E after it";
  EXPECT_EQ(firefly::CastleLevel({}), 2);
  EXPECT_EQ(firefly::CastleLevel({{15, true}}), 15) << "at most TR";
  // One above the highest character owned: {4, 9} gives 10. None owned gives 3, and 13 stays at
  // 13.
  EXPECT_EQ(firefly::NextCharacterLevel({4, 9}), 10);
  EXPECT_EQ(firefly::NextCharacterLevel({}), 3);
  EXPECT_EQ(firefly::NextCharacterLevel({13}), 13) << "at most L";
  EXPECT_EQ(firefly::BuildingTypeName(5), "D");
  EXPECT_EQ(firefly::BuildingTypeName(15), "TR");
  EXPECT_EQ(firefly::CharacterName(10), "I");
  EXPECT_EQ(firefly::CharacterName(3), "B");

  const std::vector<FireflyAdRewardObject> table = Offers();
  // Each tuple holds the row drawn, the castle level, the character level and the expected piece.
  // The first two templates take the castle's name, level 5 being "D", and the third the
  // character's, level 10 being "I".
  for (const auto& [pick, castle, character, expected] :
       {std::tuple{0, 5, 10, "CH1_D"}, std::tuple{1, 6, 10, "CH2_E"}, std::tuple{2, 5, 10, "CH3_I"},
        std::tuple{2, 5, 3, "CH3_B"}}) {
    // A plain copy for the lambda, since some compilers do not let a structured binding be
    // captured.
    const int index = pick;
    const auto offer = firefly::BuildAdOffer(table, false, [index](int n) { return n == 3 ? index : 0; }, castle,
                                             character);
    EXPECT_EQ(offer[1].Reward.Currency, expected);
  }
  EXPECT_EQ(table[1].Reward.Currency, "CH1_{0}") << "each offer fills the template anew";
}

// ---- The sprites on a fixture board -----------------------------------------------------------------------------

class FireflySprite : public ::testing::Test {
 protected:
  FireflySprite() : fx(board::testing::LandJson(4, {1, 1, 1, 1, 1, 1, 1, 1})) {}
  // A fatal failure in SetUp() skips the test body, so no test runs on a board that was not built.
  void SetUp() override { ASSERT_TRUE(fx.Build()); }
  // Builds a sprite under the board canvas without the manager. Its callback notes the `tapped`
  // flag, so `ends` lists the finished flights in order, true for a tap and false for a flight
  // out.
  UIFireflySprite* Make(engine::Vector3 at, const char* obid = "PR_A1") {
    engine::GameObject* go = engine::GameObject::CreateWith<engine::RectTransform>("effects_magicspirit",
                                                                                   pieceviews::GameCanvas());
    go->AddComponent<engine::Image>();
    UIFireflySprite* s = UIFireflySprite::On(go);
    s->Init();
    s->uid = firefly::kMain;
    s->obid = obid;
    s->onComplete = [this](UIFireflySprite*, bool tapped) { ends.push_back(tapped); };
    go->transform()->SetLocalPosition(at);
    return s;
  }
  // A frame here is a tenth of a second, so Step(5) is half a second.
  void Step(int frames) {
    for (int i = 0; i < frames; ++i) fx.run.app.Step(0.1f);
  }

  BoardBuildRun fx;
  std::vector<bool> ends;
};

TEST_F(FireflySprite, ItWaitsItsSpawnDelayThenDriftsAndStopsUnderAPanelWhileItsDelayStillRunsDown) {
  UIFireflySprite* s = Make({0, 0, 0});
  s->delaySpawn = 1;
  // Half of the one-second delay has passed, so the sprite must not have moved. The ten frames
  // after it bring the total to 1.5 seconds, which leaves about half a second of drift to the
  // right and down.
  Step(5);
  EXPECT_FLOAT_EQ(s->transform()->localPosition().x, 0) << "still waiting";
  Step(10);
  EXPECT_GT(s->transform()->localPosition().x, 5);
  EXPECT_LT(s->transform()->localPosition().y, -5);

  UIFireflySprite* held = Make({0, 0, 0});
  held->delaySpawn = 0.5f;
  ASSERT_NE(UIManager::Instance()->Open<UIExplainLogic>(std::string("a panel")), nullptr);
  // Taken after the panel opened and before another frame ran, so any later difference would be
  // movement under the panel.
  const engine::Vector3 at = s->transform()->localPosition();
  Step(10);
  EXPECT_EQ(s->transform()->localPosition().x, at.x) << "a panel stops the drift";
  EXPECT_LE(held->delaySpawn, 0) << "the spawn delay ran down all the same";
  EXPECT_TRUE(ends.empty());
}

TEST_F(FireflySprite, ADragPastTheTargetEndsTheFlightOnTheNextFrameOnce) {
  UIFireflySprite* s = Make({0, 0, 0});
  // The handlers are called directly with an event that has no event system behind it, so no real
  // pointer input is needed.
  engine::PointerEventData e(nullptr);
  s->OnBeginDrag(e);
  EXPECT_FALSE(s->isMove);
  s->transform()->SetLocalPosition({2700, 0, 0});  // where the drag left it
  s->OnPointerClick(e);
  EXPECT_TRUE(ends.empty()) << "the release that ends a drag is no tap";
  s->OnEndDrag(e);
  EXPECT_TRUE(ends.empty());
  // Passing the target is noticed in the frame update, not in OnEndDrag(), so the flight ends one
  // frame after the release.
  Step(1);
  EXPECT_THAT(ends, ElementsAre(false)) << "flown out on the next frame";
  Step(3);
  s->End(true);
  EXPECT_THAT(ends, ElementsAre(false)) << "one end only";
}

TEST_F(FireflySprite, ATappedPlantFireflyEndsTappedAndOneAwayFromTheMainIslandFliesOut) {
  UIFireflySprite* s = Make({0, 0, 0});
  engine::PointerEventData e(nullptr);
  s->OnPointerClick(e);
  EXPECT_THAT(ends, ElementsAre(true));
  Make({0, 0, 0})->delaySpawn = 10;
  // Any land other than "Main" ends the flight at once: a single frame is enough although the
  // spawn delay still has ten seconds to run.
  GameManager::Instance()->currentLandName = "TutorialIsland_event";
  Step(1);
  // The land name lives on a singleton, so it is put back and does not outlast this check.
  GameManager::Instance()->currentLandName = "Main";
  EXPECT_THAT(ends, ElementsAre(true, false)) << "without waiting for its spawn delay";
}

}  // namespace
}  // namespace firefly_test
