/*
 * Drives the manager through a real app, with the configuration published as a temporary file or
 * by a local HTTP server. The fixture records each bus event as "event=value", the tutorial
 * switches handed to Rush, and the analytics lines already written when the last event arrives.
 * Boot must come before Broadcast, because requests are refused until the start-up fetch has
 * ended. The tests compare whole broadcasts, so a missing, repeated or reordered event fails them.
 */
#include "game/services/remoteconfig/FirebaseManager.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <stdexcept>

#include "engine/assets/testing/TempFolder.h"
#include "engine/core/App.h"
#include "engine/core/Application.h"
#include "engine/core/testing/LogCapture.h"
#include "engine/core/testing/StepUntil.h"
#include "engine/json/JsonRecord.h"
#include "engine/net/testing/HttpTestServer.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/foundation/EventDefine.h"
#include "game/ports/Port.h"
#include "game/ports/Rush.h"
#include "game/services/ads/AdInit.h"
#include "game/services/analytics/AnalyticsLog.h"
#include "game/services/analytics/FirebaseEvent.h"
#include "game/services/remoteconfig/RemoteConfigService.h"
#include "game/startup/GameManager.h"

namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

// The order is part of the check: Expected pairs entry i with value i, and tests pick single
// results by index, 1 for VERSION_UPDATE and 5 for offer_switch.
const std::vector<std::string> kEvents = {
    "festival_limit_addition_on", "VERSION_UPDATE", "ad_config",       "insert_ad_config",
    "notification_config",        "offer_switch",   "cloud_save_switch", "event_config",
    "firebase_request_done",      "firefly_config", "sea_event_config"};

// Every key with a value of its own, the ad configuration written as a nested table.
constexpr const char* kPublished = R"({
  "fa_activity_on": 1, "fa_festival_limit_addition": "festival", "fa_version": "v2",
  "fa_ad_config": {"cap": 3}, "fa_insert_ad_config": "insert", "fa_notification_config": "[]",
  "fa_offer_switch": "offer", "fa_cloud_save_switch": "cloud", "fa_event_config": "events",
  "fa_openurl_config": "survey", "fa_firefly_config": "firefly", "fa_season_config": "season",
  "fa_rush_activity_config": "rush-a", "fa_rush_event_config": "rush-e", "fa_tutorial_on_config": 0})";

// The timed events as far as the remote start-up reaches them: the tutorial switches they were handed.
struct TutorialSwitch final : Rush::Absent {
  explicit TutorialSwitch(std::vector<bool>* heard) : heard(heard) {}
  void SetRemoteTutorialEvent(bool on) override { heard->push_back(on); }
  // Not owned: it points at the fixture's tutorial vector.
  std::vector<bool>* heard;
};

class FirebaseManagerTest : public ::testing::Test {
 public:
  FirebaseManagerTest() {
    std::filesystem::create_directories(data());
    // Set before the app is built, so the app starts with this test's own folder as its data path.
    engine::Application::SetPersistentDataPath(data());
    app.emplace();
    engine::PlayerPrefs::Open(data() / engine::PlayerPrefs::kFileName);
    for (const auto& event : kEvents)
      PubSub::AddListener<std::string>(event, [this, event](const std::string& value) {
        heard.push_back(event + "=" + value);
        // Taken while the eleventh event is being delivered: a count that does not yet include
        // this broadcast proves that the analytics event comes later.
        if (event == kEvents.back()) analyticsAtLastEvent = AnalyticsCount();
      });
    ports::Install<Rush>(std::make_unique<TutorialSwitch>(&tutorial));
    manager = FirebaseManager::Instance();
  }
  // The listeners write into heard and tutorial, which are declared after app and would be
  // destroyed before it. Resetting the app in the body takes it down while they still exist.
  ~FirebaseManagerTest() override { app.reset(); }

  std::filesystem::path data() const { return folder.path() / "data"; }
  // A second call overwrites the same file, so the next fetch reads the new text while the active
  // values stay as they were.
  void Publish(const std::string& text) {
    folder.Write("remote.json", text);
    RemoteConfigService::SetSource((folder.path() / "remote.json").string());
  }
  void Boot() {
    manager->Init();
    // A failed ASSERT leaves only this helper; the calling test goes on.
    ASSERT_TRUE(engine::testing::StepUntil(*app, [&] { return manager->firebaseInitialized; }));
  }
  // One trigger's whole broadcast; the events heard in it.
  std::vector<std::string> Broadcast(const std::function<void()>& trigger) {
    heard.clear();
    trigger();
    // Waits for eleven events, then runs a few frames more, so that a surplus event would show up
    // in the result and the queued activation can land.
    EXPECT_TRUE(engine::testing::StepUntil(*app, [&] { return heard.size() >= kEvents.size(); }));
    app->RunFrames(3);
    return heard;
  }
  static int AnalyticsCount() {
    int count = 0;
    std::ifstream in(AnalyticsLog::FilePath());
    for (std::string line; std::getline(in, line);)
      count += engine::json::ParseTree(line).value("name", "") == "req_firebase_data_success";
    return count;
  }
  static std::vector<std::string> Expected(const std::vector<std::string>& values) {
    std::vector<std::string> out;
    // Reads one value for each event, so the list needs at least eleven entries.
    for (size_t i = 0; i < kEvents.size(); ++i) out.push_back(kEvents[i] + "=" + values[i]);
    return out;
  }
  static std::vector<std::string> Empty() { return Expected(std::vector<std::string>(kEvents.size())); }

  engine::testing::TempFolder folder;
  engine::testing::LogCapture log;
  std::optional<engine::App> app;
  FirebaseManager* manager = nullptr;
  std::vector<std::string> heard;
  std::vector<bool> tutorial;
  int analyticsAtLastEvent = -1;
};

TEST_F(FirebaseManagerTest, EveryTriggerBroadcastsTheElevenEventsInOrderThenTheAnalyticsEvent) {
  Publish(kPublished);
  manager->RequestActivityOn();  // before the start-up fetch has ended: refused
  app->RunFrames(5);
  EXPECT_TRUE(heard.empty());
  Boot();
  EXPECT_TRUE(AdInit::firebaseIsReady());
  EXPECT_TRUE(FirebaseEvent::Instance()->IsReady());
  const auto values = Expected({"festival", "v2", R"({"cap":3})", "insert", "[]", "offer", "cloud", "events",
                                "survey", "firefly", "season"});

  // The main screen's game start and a level-up call the same operation.
  EXPECT_THAT(Broadcast([&] { manager->RequestActivityOn(); }), ElementsAreArray(values));
  EXPECT_EQ(analyticsAtLastEvent, 0) << "the analytics event comes after the eleventh";
  EXPECT_EQ(AnalyticsCount(), 1);
  // The published 0 arrives as false, where the built-in 1 would have given true; a single entry
  // shows that the start-up itself hands over no switch.
  EXPECT_THAT(tutorial, ElementsAre(false));
  // The value of fa_event_config, kept under the key for rushEventTime.
  EXPECT_EQ(engine::PlayerPrefs::GetString("constant_value_rushEventTime"), "events");
  EXPECT_EQ(manager->OnGetRemoteConfigBySign("fa_rush_event_config"), "rush-e");

  // A return to the foreground counts only once the game is entered.
  heard.clear();
  // enterGame is still false, so ApplicationFocus asks for nothing.
  GameEvent::APPLICATION_FOCUS.Broadcast();
  app->RunFrames(10);
  EXPECT_TRUE(heard.empty());
  GameManager::Instance()->enterGame = true;
  EXPECT_THAT(Broadcast([] { GameEvent::APPLICATION_FOCUS.Broadcast(); }), ElementsAreArray(values));
  // Only the first broadcast's line is there while the second is being delivered.
  EXPECT_EQ(analyticsAtLastEvent, 1);
  EXPECT_EQ(AnalyticsCount(), 2);

  bool logged = false;
  for (const auto& line : log.Lines()) logged |= line == "rushActivity config: rush-a";
  EXPECT_TRUE(logged);
}

TEST_F(FirebaseManagerTest, AFetchedValueIsBroadcastFromTheTriggerAfterItsActivation) {
  Publish(R"({"fa_version": "v1"})");
  Boot();
  Publish(R"({"fa_version": "v2"})");
  // The trigger fetches v2 but broadcasts before its activation lands, so listeners still hear v1,
  // which the start-up made active. The second trigger then finds v2 active.
  EXPECT_EQ(Broadcast([&] { manager->RequestActivityOn(); })[1], "VERSION_UPDATE=v1");
  EXPECT_EQ(Broadcast([&] { manager->RequestActivityOn(); })[1], "VERSION_UPDATE=v2");
}

// Each case needs a fresh app and preferences, so this is a plain TEST that builds the fixture
// itself, once per round of the loop.
TEST(FirebaseManagerSources, EmptyOrUnusableValuesKeepTheBuiltInOnesAndEveryEventStillArrives) {
  struct Case {
    const char* name;
    std::optional<std::string> published;  // none: no file at the source
    // Whether the fetch counts as successful, not whether its values are usable: "1x" is a valid
    // JSON text, and only ReadInteger turns it down.
    bool fetchOk;
  };
  const Case cases[] = {
      {"no source", std::nullopt, false},
      {"not JSON", "{\"fa_version\": ", false},
      {"not an object", "[1, 2]", false},
      {"empty values", R"({"fa_version": "", "fa_ad_config": null})", true},
      {"numbers that are not", R"({"fa_activity_on": "1x", "fa_tutorial_on_config": "yes"})", true},
      // 200 KB nested 100,000 deep: read, copied or written out whole, it would take the stack with it.
      {"nested past any record", "{\"fa_version\": " + std::string(100'000, '[') + std::string(100'000, ']') + "}",
       false},
  };
  for (const auto& c : cases) {
    struct Run : FirebaseManagerTest {
      // Test declares TestBody pure virtual, so a fixture made by hand has to define it.
      void TestBody() override {}
    } run;
    // A marker that shows whether the local copy was written. A successful fetch without
    // fa_event_config replaces it with empty text; a failed one must leave it.
    engine::PlayerPrefs::SetString("constant_value_rushEventTime", "kept");
    if (c.published) run.Publish(*c.published);
    // A listener that throws keeps nobody after it from their value.
    PubSub::AddListener<std::string>("ad_config", [](const std::string&) { throw std::runtime_error("bad table"); });
    run.Boot();
    EXPECT_THAT(run.Broadcast([&] { run.manager->RequestActivityOn(); }), ElementsAreArray(FirebaseManagerTest::Empty())) << c.name;
    EXPECT_EQ(FirebaseManagerTest::AnalyticsCount(), 1) << c.name;
    // Missing values and "yes" both end at the built-in 1, so the switch is on.
    EXPECT_THAT(run.tutorial, ElementsAre(true)) << c.name;
    EXPECT_EQ(engine::PlayerPrefs::GetString("constant_value_rushEventTime"), c.fetchOk ? "" : "kept") << c.name;
  }
}

TEST_F(FirebaseManagerTest, AnAddressIsFetchedOverHttpAndAFailedAnswerKeepsTheDefaults) {
  engine::testing::TempFolder served;
  engine::testing::HttpTestServer server(served.path());
  served.Write("config.json", R"({"fa_offer_switch": "on"})");
  RemoteConfigService::SetSource(server.Url("/config.json"));
  Boot();
  EXPECT_EQ(Broadcast([&] { manager->RequestActivityOn(); })[5], "offer_switch=on");
  // One request from the start-up and one from the trigger.
  EXPECT_EQ(server.RequestCount("/config.json"), 2);

  server.SetFault("/config.json", {.status = 503});
  served.Write("config.json", R"({"fa_offer_switch": "off"})");
  // The failed answer replaces nothing, so the "on" activated earlier stays in force.
  EXPECT_EQ(Broadcast([&] { manager->RequestActivityOn(); })[5], "offer_switch=on");
  EXPECT_EQ(RemoteConfigService::info().lastFetchStatus, RemoteConfigService::LastFetchStatus::Failure);
  EXPECT_THAT(RemoteConfigService::info().error, ::testing::HasSubstr("503"));
  // The server and its folder are locals and would go before the fixture's app, so the app is
  // taken down while they still exist.
  app.reset();
}

}  // namespace
