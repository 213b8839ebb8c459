// The placement policy: when a rewarded placement is free again, what a view counts, and the interstitial gate.
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>

#include "engine/localization/LocalizationManager.h"
#include "engine/text/testing/TimeZoneGuard.h"
#include "game/foundation/GameClock.h"
#include "game/foundation/GameSaveData.h"
#include "game/foundation/Utils.h"
#include "game/ports/CloudSave.h"
#include "game/ports/PlayerRecord.h"
#include "game/ports/Port.h"
#include "game/services/ads/ADManager.h"
#include "game/services/ads/DataVideo.h"
#include "game/services/ads/InterstitalController.h"
#include "game/services/ads/testing/AdTestSupport.h"
#include "game/startup/GameManager.h"

namespace {

// Each row isolates one rule: Shop has a cooldown and two windows, OnePerWindow fills a window
// with a single view, Evening reaches its daily cap at once with a start after noon, NoCap has a
// cap of 0, and Off is inactive. The gap between 11 and 18 gives the tests hours that no window
// holds.
constexpr const char* kRows = R"([
  {"Uid": "Shop", "Activate": 1, "MaxLimit": 3, "Cooldown": 600,
   "LifeTime": [{"LifeTimeStart": 8, "LifeTimeEnd": 11, "LimitPerLife": 3},
                {"LifeTimeStart": 18, "LifeTimeEnd": 21, "LimitPerLife": 3}]},
  {"Uid": "OnePerWindow", "Activate": 1, "MaxLimit": 10, "Cooldown": 0,
   "LifeTime": [{"LifeTimeStart": 8, "LifeTimeEnd": 11, "LimitPerLife": 1},
                {"LifeTimeStart": 18, "LifeTimeEnd": 21, "LimitPerLife": 1}]},
  {"Uid": "Evening", "Activate": 1, "MaxLimit": 1, "Cooldown": 0,
   "LifeTime": [{"LifeTimeStart": 18, "LifeTimeEnd": 23, "LimitPerLife": 1}]},
  {"Uid": "NoCap", "Activate": 1, "MaxLimit": 0, "Cooldown": 0,
   "LifeTime": [{"LifeTimeStart": 0, "LifeTimeEnd": 23, "LimitPerLife": 5}]},
  {"Uid": "Off", "Activate": 0, "MaxLimit": 3, "Cooldown": 0,
   "LifeTime": [{"LifeTimeStart": 0, "LifeTimeEnd": 23, "LimitPerLife": 5}]}
])";
// FreeChest is left out of Showcase, which lets the gate test show that a placement without an
// entry is allowed.
constexpr const char* kInsert =
    R"({"MaxLimit": 2, "Cooldown": 60, "Showcase": [{"Uid": "LevelUp", "activate": 0}, {"Uid": "TaskReward", "activate": 1}]})";

// The player record and the cloud save as the policy sees them: a level the test sets, and what they were told.
struct PolicyRecord final : PlayerRecord::Absent {
  // Holds pointers to the fixture's members, so a test that changes level is seen at the next
  // Holdings call. Those members must outlive the use of the installed port.
  PolicyRecord(const int* level, std::vector<std::string>* marks) : level(level), marks(marks) {}
  Figures Holdings() override { return {.level = *level}; }
  // Counting and the crash marker write to one list, so tests can check their order as well as
  // their number.
  void CountRewardedAd() override { marks->push_back("counted"); }
  void SetCrashVideoRewards(bool on) override { marks->push_back(on ? "crash on" : "crash off"); }
  const int* level;
  std::vector<std::string>* marks;
};
struct CloudKeys final : CloudSave::Absent {
  explicit CloudKeys(std::vector<std::string>* keys) : keys(keys) {}
  // Only records the key, so a test can tell which saves were registered for the cloud.
  void RegisterCloudData(std::string_view key) override { keys->emplace_back(key); }
  std::vector<std::string>* keys;
};

// Sets up a fixed clock and zone, recording ports and the two small tables, so each test starts at
// 9:00 inside the morning window, with a level that passes the interstitial gate.
class PolicyTest : public ZenkorSDK::testing::AdsTest {
 protected:
  PolicyTest() {
    // The manual clock goes in before the first time is set, and time then moves only when a test
    // calls At or sets the clock itself.
    GameClock::SetSource(clock);
    At(9, 0);
    engine::LocalizationManager::SetTableLoader([](std::string_view) {
      return std::string(R"([{"Key": "window.shop.time.hint.pm", "English": "pm {0}"},
                             {"Key": "window.shop.time.hint.am", "English": "am {0}"}])");
    });
    // Both ports are installed before the two managers are initialised, so whatever these report
    // during their setup already reaches the recorders.
    ports::Install<PlayerRecord>(std::make_unique<PolicyRecord>(&level, &marks));
    ports::Install<CloudSave>(std::make_unique<CloudKeys>(&cloudKeys));
    DataVideo::Instance()->Init();
    ADManager::Instance()->InitFrom(kRows, kInsert);
  }
  // Local time today (10 March 2026) at hh:mm.
  static int Local(int day, int hour, int minute) {
    return Utils::DateTimeToTimeStamp({.year = 2026, .month = 3, .day = day, .hour = hour, .minute = minute});
  }
  // Goes through local time, so the hours written in the tests are the hours compared with the
  // windows.
  void At(int hour, int minute, int day = 10) { clock->SetUnixSeconds(Local(day, hour, minute)); }
  int NowTs() const { return Utils::GetTimeStamp(); }

  // The zone is nine hours ahead of UTC: 9:00 here is 0:00 UTC, so code that mixed up the two
  // would miss the morning window. As a member it is in force before the constructor body computes
  // its first time.
  engine::testing::TimeZoneGuard zone{"JST-9"};  // local hours differ from UTC ones
  std::shared_ptr<ManualGameClock> clock = std::make_shared<ManualGameClock>();
  // The lowest level that passes the interstitial gate, which refuses 6 and below.
  int level = 7;
  std::vector<std::string> cloudKeys;
  std::vector<std::string> marks;  // what the player record was told
};

// Each case replays its views at their own times, moves the clock to the query time and compares
// the delay with either a number of seconds or the distance to an expected local instant.
TEST_F(PolicyTest, VideoDelayFollowsCapWindowsAndCooldown) {
  struct View {
    int hour, minute;
  };
  struct Case {
    const char* name;
    const char* uid;
    std::vector<View> views;
    int hour, minute;
    int expectedDay, expectedHour, expectedMinute;  // the instant the delay points at (day 0: now, i.e. free)
    std::string text;
    // A value of 0 or more takes the place of the expected day, hour and minute, which are then
    // ignored; -1 means they apply.
    int seconds = -1;  // when set, the delay itself (cooldowns count from the last view)
  };
  // In the first case three views meet Shop's cap of 3, so at 10:00 the delay runs to 8:00 on the
  // 11th, 79200 seconds. The cooldown cases count from 9:00 with 600 seconds: 300 remain at 9:05,
  // and at 9:10 exactly none.
  const std::vector<Case> cases = {
      {"daily cap: tomorrow's first window, morning text", "Shop", {{9, 0}, {9, 30}, {9, 45}}, 10, 0, 11, 8, 0, "am 8:00"},
      {"cooldown running", "Shop", {{9, 0}}, 9, 5, 0, 0, 0, "", 300},
      {"cooldown over", "Shop", {{9, 0}}, 9, 10, 0, 0, 0, "", 0},
      {"between windows: the next one today", "Shop", {}, 13, 0, 10, 18, 0, ""},
      {"after the last window: tomorrow's first", "Shop", {}, 22, 0, 11, 8, 0, ""},
      {"before the first window", "Shop", {}, 6, 30, 10, 8, 0, ""},
      {"window used up: the next window, not the cooldown", "OnePerWindow", {{9, 0}}, 10, 0, 10, 18, 0, ""},
      {"first view of a window is not delayed", "OnePerWindow", {{9, 0}}, 18, 1, 0, 0, 0, "", 0},
      {"evening cap: afternoon text", "Evening", {{19, 0}}, 20, 0, 11, 18, 0, "pm 6:00"},
      {"no cap entry yet: free though the cap is 0", "NoCap", {}, 9, 0, 0, 0, 0, "", 0},
      {"unknown placement", "Nope", {}, 9, 0, 0, 0, 0, "", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The view counts live in a singleton, so without this reset one case's views would count
    // toward the next case's cap.
    DataVideo::Instance()->ResetData();
    for (const View& v : c.views) {
      // The clock has to move first, since UpdateDataVideo picks the window and the start time
      // from the current time.
      At(v.hour, v.minute);
      ADManager::Instance()->UpdateDataVideo(c.uid);
    }
    At(c.hour, c.minute);
    // Starts with text in the holder, so the cases expecting an empty string prove that it is
    // cleared and not merely left alone.
    VideoAdNextTimeObject next{"stale"};
    const int delay = ADManager::Instance()->GetVideoDelay(c.uid, &next);
    // The two forms are exclusive; the second turns the expected instant into a delay from the
    // query time.
    if (c.seconds >= 0) EXPECT_EQ(delay, c.seconds);
    else EXPECT_EQ(delay, Local(c.expectedDay, c.expectedHour, c.expectedMinute) - NowTs());
    EXPECT_EQ(next.nextTime, c.text);
    EXPECT_EQ(ADManager::Instance()->GetVideoDelay(c.uid, nullptr), delay) << "the holder changes nothing";
  }
}

TEST_F(PolicyTest, ViewsCountOnlyInsideAWindowAndInTheirOwnWindow) {
  ADManager* ads = ADManager::Instance();
  DataVideo* data = DataVideo::Instance();
  At(13, 0);
  ads->UpdateDataVideo("Shop");
  EXPECT_EQ(data->GetVideoData("Shop"), nullptr) << "no window holds 13:00: not even the daily count";
  // The last minute of the 8 to 11 window, which shows that the end hour is inclusive.
  At(11, 59);
  ads->UpdateDataVideo("Shop");
  At(19, 0);
  // Two views at the same moment both count although Shop has a cooldown of 600: counting does not
  // test whether the view was allowed.
  ads->UpdateDataVideo("Shop");
  ads->UpdateDataVideo("Shop");
  ads->UpdateDataVideo("Nope");
  // One morning view and two evening ones make 3 for the day, while each window keeps its own
  // share. The view at 13:00 and the unknown uid add nothing.
  EXPECT_EQ(data->GetMaxLimit("Shop"), 3);
  EXPECT_EQ(data->GetLimitPerLife("Shop", 0), 1);
  EXPECT_EQ(data->GetLimitPerLife("Shop", 1), 2);
  EXPECT_EQ(data->GetData().videoList.size(), 1u) << "one entry per placement";
  EXPECT_EQ(data->GetVideoData("Shop")->startTime, NowTs());

  // Reads the stored copy and not the object in memory, so this fails if counting stops saving.
  auto saved = GameSaveData::Instance()->Load<DataVideo::VideoDataSave>("VideoDataSave");
  ASSERT_TRUE(saved) << "every count is saved";
  EXPECT_EQ(saved->videoList.at(0).curMaxLimit, 3);
  EXPECT_EQ(cloudKeys, std::vector<std::string>{"VideoDataSave"});

  data->ResetData();
  EXPECT_EQ(data->GetMaxLimit("Shop"), 0);
  // The stored copy must be empty too, or a restart would bring the cleared views back.
  EXPECT_EQ(GameSaveData::Instance()->Load<DataVideo::VideoDataSave>("VideoDataSave")->videoList.size(), 0u);
}

TEST_F(PolicyTest, SavedRecordIsReadBackAtInit) {
  DataVideo::Instance()->UpdateInsertADMaxLimit();
  // Only the copy in memory is wiped, so the values checked below can come only from what the
  // count saved.
  DataVideo::Instance()->datasave = {};
  DataVideo::Instance()->Init();
  EXPECT_EQ(DataVideo::Instance()->GetData().curInsertADMaxLimit, 1);
  EXPECT_EQ(DataVideo::Instance()->GetData().insertADStartTime, NowTs());
}

TEST_F(PolicyTest, RemoteTablesReplaceOnlyWhenTheyParse) {
  ADManager* ads = ADManager::Instance();
  // Three kinds of bad input: empty, not JSON, and valid JSON of the wrong shape, an object where
  // a list of rows is expected.
  for (const char* bad : {"", "not json", R"({"Uid": 1})"}) {
    PubSub::Broadcast("ad_config", std::string(bad));
    // The interstitial table is an object, so here a list is the wrong shape. The empty value is
    // passed on as it is to cover that path for this table too.
    PubSub::Broadcast("insert_ad_config", std::string(bad == std::string("") ? "" : "[1,2]"));
    EXPECT_TRUE(ads->IsActiveAD("Shop")) << bad;
    EXPECT_EQ(ads->insertVideoAdDefaultObjects.MaxLimit, 2) << bad;
  }
  PubSub::Broadcast("ad_config", std::string(R"([{"Uid": "Other", "Activate": 1, "MaxLimit": 1, "Cooldown": 0,
      "LifeTime": [{"LifeTimeStart": 0, "LifeTimeEnd": 23, "LimitPerLife": 1}]}])"));
  PubSub::Broadcast("insert_ad_config", std::string(R"({"MaxLimit": 9, "Cooldown": 0, "Showcase": []})"));
  EXPECT_FALSE(ads->IsActiveAD("Shop")) << "replaced as a whole";
  EXPECT_TRUE(ads->IsActiveAD("Other"));
  EXPECT_FALSE(ads->IsActiveAD("Off"));
  EXPECT_EQ(ads->insertVideoAdDefaultObjects.MaxLimit, 9);
}

TEST_F(PolicyTest, ShowAdNeedsActiveRowNoDelayAndALoadedVideo) {
  Options({{"ad_provider", "a=1"}, {"ad_opts", "rewardedvideo_on=1"}});
  ZenkorSDK::AdSdk* sdk = StartFacade();
  ZenkorSDK::testing::FakeAd* ad = AddFake(sdk, "a");
  ADManager* ads = ADManager::Instance();
  EXPECT_FALSE(ads->IsShowAD("Shop")) << "no video loaded";
  // Only readiness changes between the two Shop checks, so the different answer is due to the
  // loaded video alone.
  ad->video = true;
  EXPECT_TRUE(ads->IsShowAD("Shop"));
  EXPECT_FALSE(ads->IsShowAD("Off"));
  EXPECT_FALSE(ads->IsShowAD("Nope"));
  // The video is still loaded and the row active, so the refusal can come only from the delay
  // until 18:00.
  At(13, 0);
  EXPECT_FALSE(ads->IsShowAD("Shop")) << "between windows";
}

// The crash marker and the in-video flag only for a show the facade took; the reward once the video finished.
TEST_F(PolicyTest, RewardedShowMarksOnlyAnAcceptedShowAndPaysOnFinish) {
  Options({{"ad_provider", "a=1"}, {"ad_opts", "rewardedvideo_on=1"}, {"full_opts_extra", "video_cap=10"}});
  ZenkorSDK::AdSdk* sdk = StartFacade();
  ZenkorSDK::testing::FakeAd* ad = AddFake(sdk, "a");
  GameManager* game = GameManager::Instance();
  int paid = 0;
  ADManager::Instance()->ShowRewardedVideo("Shop", [&] { ++paid; }, true);
  // Lets the app run before checking, so a payment or marker that arrived late would still be
  // caught.
  app.RunFor(0.2);
  EXPECT_TRUE(marks.empty()) << "refused (nothing loaded): no marker that would pay compensation later";
  EXPECT_FALSE(game->isInVideo);
  EXPECT_EQ(paid, 0);

  ad->video = true;
  ADManager::Instance()->ShowRewardedVideo("Shop", [&] { ++paid; }, true);
  // Checked without running the app in between: the marker is set within the call, as the opened
  // event arrives during it.
  EXPECT_EQ(marks, (std::vector<std::string>{"crash on"}));
  EXPECT_TRUE(game->isInVideo);
  EXPECT_EQ(paid, 0);
  ad->Report(ZenkorSDK::AdEvent::rewardvideo_finished);
  app.RunFor(0.2);
  EXPECT_EQ(paid, 1);
  // The order matters here: the end-of-video listener takes the marker away before the finish
  // callback counts the ad.
  EXPECT_EQ(marks, (std::vector<std::string>{"crash on", "crash off", "counted"}))
      << "a video that ended in this run leaves no marker";
  EXPECT_FALSE(game->isInVideo);
  EXPECT_EQ(DataVideo::Instance()->GetMaxLimit("Shop"), 1) << "counted at finish, inside the 08-11 window";
  ad->Report(ZenkorSDK::AdEvent::rewardvideo_closed);
  app.RunFor(0.2);
  EXPECT_EQ(marks.back(), "counted") << "its close takes nothing more";

  // A finished report with no show under way must not pay: the total below is 2, one for the first
  // show and one for the next.
  ad->Report(ZenkorSDK::AdEvent::rewardvideo_finished);
  ADManager::Instance()->ShowRewardedVideo("4Plus1", [&] { ++paid; }, false);
  ad->Report(ZenkorSDK::AdEvent::rewardvideo_finished);
  app.RunFor(0.2);
  EXPECT_EQ(paid, 2);
  EXPECT_EQ(DataVideo::Instance()->GetMaxLimit("Shop"), 1) << "counting off: the caller counts";
}

// A show closed early takes its marker too; one the return to the foreground ended first is not taken twice.
TEST_F(PolicyTest, AShowEndedInTheRunTakesItsMarkerOnce) {
  Options({{"ad_provider", "a=1"}, {"ad_opts", "rewardedvideo_on=1"}, {"full_opts_extra", "video_cap=10"}});
  ZenkorSDK::AdSdk* sdk = StartFacade();
  ZenkorSDK::testing::FakeAd* ad = AddFake(sdk, "a");
  GameManager* game = GameManager::Instance();
  ad->video = true;
  int paid = 0;
  ADManager::Instance()->ShowRewardedVideo("Shop", [&] { ++paid; }, true);
  // No finished event comes before this close, so the marker goes but nothing is paid or counted.
  ad->Report(ZenkorSDK::AdEvent::rewardvideo_closed);
  app.RunFor(0.2);
  EXPECT_EQ(marks, (std::vector<std::string>{"crash on", "crash off"})) << "closed before its end";
  EXPECT_EQ(paid, 0);

  marks.clear();
  ADManager::Instance()->ShowRewardedVideo("Shop", [&] { ++paid; }, true);
  game->enterGame = true;
  // Stands for the return to the foreground, which takes the marker before the close is reported.
  // A second removal by that close would show as a third entry in the list.
  game->OnApplicationPause(false);
  ad->Report(ZenkorSDK::AdEvent::rewardvideo_closed);
  app.RunFor(0.2);
  EXPECT_EQ(marks, (std::vector<std::string>{"crash on", "crash off"})) << "back in the foreground first";

  marks.clear();
  ADManager::Instance()->ShowRewardedVideo("Shop", [&] { ++paid; }, true);
  EXPECT_EQ(marks, (std::vector<std::string>{"crash on"})) << "a video the game's end interrupts stays marked";
  EXPECT_TRUE(game->isInVideo);
}

// The interstitial gate, before the controller: a refusal runs the continuation at once and frees the policy.
TEST_F(PolicyTest, InterstitialGate) {
  // Each case sets the level and the stored interstitial figures directly, then reads the outcome
  // from two signs: whether the flag is held and whether the continuation ran.
  struct Case {
    const char* name;
    int level;
    const char* uid;
    int countedToday;
    int lastShownAgo;  // seconds; 0: none today
    bool accepted;
  };
  // With a cap of 2, two shows already refuse. With a cooldown of 60, a show 59 seconds ago leaves
  // one second and refuses, while 61 seconds leaves none. The cooldown cases count one show, below
  // the cap, so only the time decides.
  const Case cases[] = {
      {"level 6", 6, "TaskReward", 0, 0, false},
      {"level 7", 7, "TaskReward", 0, 0, true},
      {"placement switched off", 7, "LevelUp", 0, 0, false},
      {"placement without an entry is on", 7, "FreeChest", 0, 0, true},
      {"daily cap reached", 7, "TaskReward", 2, 0, false},
      {"cooldown running", 7, "TaskReward", 1, 59, false},
      {"cooldown over", 7, "TaskReward", 1, 61, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    level = c.level;
    auto& data = DataVideo::Instance()->GetData();
    data.curInsertADMaxLimit = c.countedToday;
    data.insertADStartTime = c.lastShownAgo ? NowTs() - c.lastShownAgo : 0;
    ADManager* ads = ADManager::Instance();
    // An accepted case leaves the flag up because its continuation has not run; without this the
    // next case would be refused as a second request.
    ads->isProcessing = false;
    int runs = 0;
    ads->ShowInsertAD(c.uid, [&] { ++runs; });
    EXPECT_EQ(ads->isProcessing, c.accepted);
    EXPECT_EQ(runs, c.accepted ? 0 : 1);
    // Stops the waiting interstitial routine, whose callback holds a reference to this pass's runs
    // and must not outlive it.
    engine::Routines::StopAll();
  }
}

TEST_F(PolicyTest, DailyCapClearsWithTheReset) {
  DataVideo::Instance()->GetData().curInsertADMaxLimit = 2;
  int runs = 0;
  ADManager::Instance()->ShowInsertAD("TaskReward", [&] { ++runs; });
  EXPECT_EQ(runs, 1);
  DataVideo::Instance()->ResetData();
  ADManager::Instance()->ShowInsertAD("TaskReward", [&] { ++runs; });
  EXPECT_TRUE(ADManager::Instance()->isProcessing);
  // Still 1: the first request was refused and ran its continuation at once, while the second was
  // accepted and is still waiting.
  EXPECT_EQ(runs, 1);
}

// The authored tables hold a row for every placement the game passes.
TEST(AdTables, EveryPlacementHasItsRow) {
  auto read = [](const char* name) {
    std::ifstream in(std::string(PROJECT_SOURCE_DIR "/content/tables/") + name);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  };
  std::vector<VideoAdDefaultObject> rows;
  engine::json::FromText(read("VideoAdDefault.json"), rows);
  InsertVideoAdDefaultObject insert;
  engine::json::FromText(read("InsertAdDefault.json"), insert);
  std::set<std::string> rewarded, interstitial;
  for (const auto& row : rows) {
    // A placement without windows would never be free once it is looked up, and its views would
    // never be counted.
    EXPECT_FALSE(row.LifeTime.empty()) << row.Uid;
    // A window written across midnight, such as 22 to 2, would hold no hour at all, because the
    // policy needs start <= hour and hour <= end together.
    for (const auto& life : row.LifeTime) EXPECT_LE(life.LifeTimeStart, life.LifeTimeEnd) << row.Uid;
    rewarded.insert(row.Uid);
  }
  for (const auto& entry : insert.Showcase) interstitial.insert(entry.Uid);
  // Whole sets are compared, so an extra uid in the table fails the test just as a lacking one
  // does.
  EXPECT_EQ(rewarded, (std::set<std::string>{"ShopFreeCoin", "ShopFreeGem", "ShopFreeMaterials", "ShopFreeSpecial",
                                             "EnergyShop", "EventEnergyShop", "BuildSpeedUp", "FireflyAd", "4Plus1"}));
  EXPECT_EQ(interstitial, (std::set<std::string>{"EventReward", "UnlockOrder", "TaskReward", "DailyTaskReward",
                                                 "ScratchTicket", "LevelUp", "FreeChest", "UnlockCharacter"}));
  // A cap of 0 would refuse every interstitial, since a count of 0 already reaches it.
  EXPECT_GT(insert.MaxLimit, 0);
}

}  // namespace

namespace {

// The tables come from the packed content, as every other table: without them the loading step stops.
TEST(ADManagerTables, InitReadsThePackedTablesAndAMissingOneStopsIt) {
  engine::App app;
  engine::testing::LogCapture quiet;
  // Calls Init and not InitFrom, because only Init goes through LoadData and the packed tables.
  EXPECT_THROW(ADManager::Instance()->Init(), std::runtime_error);
}

}  // namespace
