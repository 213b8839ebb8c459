/*
 * Runs TAEvent against a local HTTP server and reads the results back from the analytics file. A
 * test puts whitelist files into the served folder, starts the load, steps frames until the
 * downloader is idle and then sends events to see which names reach the file. Restart replaces the
 * App while the data folder stays, which separates what lasts for one run from what is saved. The
 * remaining tests cover sign-in, dynamic properties, the event kinds and a file that cannot be
 * opened.
 */
#include "game/services/analytics/TAEvent.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/assets/testing/TempFolder.h"
#include "engine/core/App.h"
#include "engine/core/Application.h"
#include "engine/core/testing/LogCapture.h"
#include "engine/json/JsonRecord.h"
#include "engine/net/testing/HttpTestServer.h"
#include "engine/platform/Platform.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/core/testing/StepUntil.h"
#include "game/services/analytics/AnalyticsLog.h"
#include "game/services/analytics/AnalyticsService.h"
#include "game/services/downloads/AssetDownloader.h"
#include "game/startup/GameManager.h"

namespace {

namespace fs = std::filesystem;
using engine::json::Json;
using engine::testing::HttpTestServer;

// The lines of the analytics file, parsed.
std::vector<Json> Lines() {
  // The file is read anew on each call; one that does not exist yet gives an empty list, so a
  // count taken before the first event is 0.
  std::vector<Json> lines;
  std::ifstream in(AnalyticsLog::FilePath());
  for (std::string line; std::getline(in, line);) lines.push_back(engine::json::ParseTree(line));
  return lines;
}

// Names of the lines of one service and kind, in order.
std::vector<std::string> Names(std::string_view service, std::string_view kind) {
  std::vector<std::string> names;
  // A line without a name is listed as an empty string and still counts.
  for (const Json& line : Lines())
    if (line["service"] == service && line["kind"] == kind) names.push_back(line.value("name", ""));
  return names;
}

// The whitelist server in www/maker/pkg/, the data folder in data/, an App per run (two runs share the folder).
class TAEventTest : public ::testing::Test {
 protected:
  // folder_ is declared before server_, so it already exists here. The data path is set before the
  // App starts, so the App finds it from its first moment.
  TAEventTest() : server_(Made(folder_ / "www")) {
    engine::Application::SetPersistentDataPath(Made(folder_ / "data"));
    app_.emplace();
  }
  ~TAEventTest() override {
    app_.reset();
    server_.Release();
  }

  // Ends the old App before the new one starts. TAEvent's state, settings included, begins afresh,
  // so a test that needs the server must call ConfigureServer again; preferences and analytics
  // lines stay in the data folder.
  void Restart() {
    app_.reset();
    app_.emplace();
  }
  std::string Host() const { return "127.0.0.1:" + std::to_string(server_.port()); }
  // The folder has to match the path that Serve writes to and Asked counts.
  void ConfigureServer() { TAEvent::Configure({Host(), "maker/pkg", "ntp.test"}); }
  static fs::path Made(fs::path folder) {
    fs::create_directories(folder);
    return folder;
  }
  void Serve(const std::string& name, const std::string& text) { folder_.Write("www/maker/pkg/" + name, text); }
  // Plants the list as if an earlier run had downloaded it, under the key that LoadEventConfig
  // reads.
  void SaveWhitelist(const std::string& json) {
    engine::PlayerPrefs::SetString("thinking_data_save", json);
    engine::PlayerPrefs::Save();
  }
  // Counts over the whole test, across restarts; a test with several runs has to subtract the
  // earlier requests.
  int Asked(const std::string& name) const { return server_.RequestCount("/maker/pkg/" + name); }

  // Steps frames until the downloader has nothing left. The limit only guards against a hang.
  bool RunUntilIdle() {
    auto& downloader = *ZenkorSDK::AssetDownloader::Instance();
    return engine::testing::StepUntil(*app_, [&] { return !downloader.isRunning() && downloader.queuedCount() == 0; });
  }

  // Sends one event and one user property of each name; answers the names that reached the file.
  std::vector<std::string> SendEach(const std::vector<std::string>& names) {
    // Earlier lines are skipped by count, so only what this call wrote is answered. An unfiltered
    // name gives two entries, such as "track:a" and "user_set:a"; a filtered one gives none.
    const size_t before = Lines().size();
    for (const auto& name : names) {
      TAEvent::SendEvent(name, {});
      TAEvent::SendUserProps(TAEventType::SET, name, 1);
    }
    std::vector<std::string> passed;
    const auto lines = Lines();
    for (size_t i = before; i < lines.size(); ++i)
      passed.push_back(lines[i]["kind"].get<std::string>() + ":" + lines[i]["name"].get<std::string>());
    return passed;
  }

  engine::testing::LogCapture log_;
  // Declared before server_ and app_, so the folder is removed only after both are gone.
  engine::testing::TempFolder folder_;
  HttpTestServer server_;
  std::optional<engine::App> app_;  // ended before the server
};

TEST_F(TAEventTest, EverythingPassesUntilTheDownloadedWhitelistIsInForce) {
  Serve("ta_keys.json", R"({"version":"3","keys":["coin_get","user_level"]})");
  // The saved host wins over the built-in one, which here answers nothing.
  TAEvent::Configure({"127.0.0.1:1", "maker/pkg", "ntp.test"});
  // Has to be stored before Init, because the host is read when the download is requested.
  engine::PlayerPrefs::SetString("thinking_domain_save", Host());

  TAEvent::Init();
  // The request has been made, but no frame has been stepped, so its answer is not in yet.
  EXPECT_FALSE(TAEvent::isReady());
  EXPECT_EQ(SendEach({"ruby_get"}), (std::vector<std::string>{"track:ruby_get", "user_set:ruby_get"}));

  ASSERT_TRUE(RunUntilIdle());
  EXPECT_TRUE(TAEvent::isReady());
  EXPECT_EQ(Asked("ta_keys.json"), 1);
  // With no saved list there is no version to compare, so the keys are requested directly.
  EXPECT_EQ(Asked("ta_version.txt"), 0);
  // "Coin_get" is dropped because the match is case-sensitive; "ruby_get", which passed before, is
  // not listed.
  EXPECT_EQ(
      SendEach({"ruby_get", "coin_get", "user_level", "Coin_get"}),
      (std::vector<std::string>{"track:coin_get", "user_set:coin_get", "track:user_level", "user_set:user_level"}));
  // The saved text is what the next run's version check starts from.
  EXPECT_EQ(engine::PlayerPrefs::GetString("thinking_data_save"),
            R"({"version":"3","keys":["coin_get","user_level"]})");
}

TEST_F(TAEventTest, ASavedWhitelistIsUsedOnlyOnceTheVersionFileConfirmsIt) {
  // passed names the one event that gets through, which tells the saved list from the downloaded
  // one.
  struct Case {
    const char* served;
    int keysAsked;
    std::vector<std::string> passed;
  };
  const std::vector<Case> cases = {
      {"3", 0, {"track:old_event"}},
      // A trailing line break is a different version: the keys are fetched again and the new list rules.
      {"3\n", 1, {"track:new_event"}},
  };
  for (const Case& c : cases) {
    // isReady is not cleared during a run, so the second case needs a new App to begin
    // unconfirmed.
    Restart();
    ConfigureServer();
    SaveWhitelist(R"({"version":"3","keys":["old_event"]})");
    Serve("ta_version.txt", c.served);
    // Served in both cases, so a count of 0 shows that the keys were not requested, not that they
    // were missing.
    Serve("ta_keys.json", R"({"version":"4","keys":["new_event"]})");
    const int keysBefore = Asked("ta_keys.json");

    TAEvent::LoadEventConfig(false);
    // The saved list names only "old_event", yet "anything" gets both its lines through.
    EXPECT_EQ(SendEach({"anything"}).size(), 2u) << "unconfirmed, everything passes";
    ASSERT_TRUE(RunUntilIdle());
    EXPECT_TRUE(TAEvent::isReady());
    EXPECT_EQ(Asked("ta_keys.json") - keysBefore, c.keysAsked) << c.served;
    std::vector<std::string> events;
    // SendEach answers properties too; only the event entries are compared.
    for (const auto& name : SendEach({"old_event", "new_event"}))
      if (name.starts_with("track:")) events.push_back(name);
    EXPECT_EQ(events, c.passed) << c.served;
  }
}

TEST_F(TAEventTest, AWhitelistThatNeverArrivesOrDoesNotReadFiltersNothing) {
  // The first run finds no file. The second receives one that is cut off, so the download succeeds
  // and the parsing fails. Neither run saves a list, so both ask for the keys directly.
  for (const bool served : {false, true}) {
    Restart();
    ConfigureServer();
    if (served) Serve("ta_keys.json", "{\"version\": \"3\", \"keys\": [");
    TAEvent::LoadEventConfig(false);
    ASSERT_TRUE(RunUntilIdle());
    EXPECT_FALSE(TAEvent::isReady()) << served;
    EXPECT_EQ(SendEach({"any_event"}).size(), 2u) << served;
  }
  // The cut-off file adds a single request: it arrived, so it is not tried again.
  EXPECT_EQ(Asked("ta_keys.json"), 4 + 1);  // the missing file was tried with three retries
  bool reported = false;
  for (const auto& line : log_.Lines()) reported |= line.find("the whitelist does not read") != std::string::npos;
  EXPECT_TRUE(reported);
}

TEST_F(TAEventTest, OnceOnlyEventsAndPropertiesHoldAcrossRestarts) {
  std::string distinctId;
  // Both runs send the same four properties. The second run's ONCE calls write nothing, while SET
  // and ADD write one line per run, hence two lines of each.
  for (int run = 0; run < 2; ++run) {
    if (run == 1) Restart();
    TAEvent::Init();  // no whitelist server: a warning, and everything passes
    TAEvent::SendUserProps(TAEventType::ONCE, "first_game_start_time", "run " + std::to_string(run));
    TAEvent::SendUserProps(TAEventType::ONCE, "user_level", 5);  // a value set last run counts as set
    TAEvent::SendUserProps(TAEventType::SET, "user_level", 4);
    TAEvent::SendUserProps(TAEventType::ADD, "rewardad_times", 1);
    if (run == 0) distinctId = AnalyticsService::Get().distinctId();
  }
  // The second App reads back the id of the first.
  EXPECT_EQ(AnalyticsService::Get().distinctId(), distinctId);
  EXPECT_EQ(Names("TAEvent", "track_first"), (std::vector<std::string>{"new_device"}));
  EXPECT_EQ(Names("TAEvent", "user_set_once"), (std::vector<std::string>{"first_game_start_time", "user_level"}));
  EXPECT_EQ(Names("TAEvent", "user_set").size(), 2u);
  EXPECT_EQ(Names("TAEvent", "user_add").size(), 2u);
  for (const Json& line : Lines()) {
    // The value has to be that of the first run, not merely appear once.
    if (line["kind"] == "user_set_once" && line["name"] == "first_game_start_time") {
      EXPECT_EQ(line["properties"]["first_game_start_time"], "run 0");
    }
  }
}

TEST_F(TAEventTest, SetUserIdLogsInWithTheDeviceIdAndTellsTheOtherServices) {
  // Called without Init, so neither a whitelist request nor a dynamic property provider is
  // involved.
  TAEvent::SetUserId();
  const std::string deviceId = engine::Platform::deviceUniqueIdentifier();
  std::vector<Json> lines = Lines();
  // The exact count also shows that FirebaseEvent wrote no line of its own.
  ASSERT_EQ(lines.size(), 5u);
  EXPECT_EQ(lines[0]["kind"], "calibrate_time");
  EXPECT_EQ(lines[1]["kind"], "login");
  EXPECT_EQ(lines[1]["account_id"], deviceId);
  EXPECT_EQ(lines[2]["service"], "AFInAppEvents");
  EXPECT_EQ(lines[2]["properties"], Json::parse(R"({"ta_distinct_id":")" + AnalyticsService::Get().distinctId() +
                                                R"(","ta_account_id":")" + deviceId + "\"}"));
  EXPECT_EQ(lines[3]["name"], "new_device");
  EXPECT_EQ(lines[3]["properties"]["device_id"], deviceId);
  EXPECT_EQ(lines[4]["name"], "af_real_user");  // the backend is not ready, so it hears nothing
}

TEST_F(TAEventTest, WithoutAProviderOfItsOwnEveryEventCarriesThePlayersSituation) {
  TAEvent::Init();
  TAEvent::SendEvent("coin_get", {{"amount", 1}});
  // Copied out of the line, because the list that Lines() answers is gone at the end of the
  // statement.
  Json before = Lines().back()["properties"];
  // The dynamic properties stand ahead of the event's own.
  EXPECT_EQ(before.dump(), R"({"cur_stand_island":"","cur_energy":"","cur_level":"","cur_ruby":"","cur_coin":"",)"
                           R"("cur_island":"","amount":1})");
  // Takes effect without another Init, since the properties are built again for the next event.
  GameManager::Instance()->enterGame = true;
  TAEvent::SendEvent("coin_get", {{"amount", 2}});
  Json after = Lines().back()["properties"];
  EXPECT_EQ(after["cur_stand_island"], "Main");
  EXPECT_EQ(after["cur_energy"], 0) << "no player record yet";
  EXPECT_TRUE(after.contains("cur_time"));
  EXPECT_EQ(after["amount"], 2);
}

TEST_F(TAEventTest, EventLinesCarryTheirOwnAndTheDynamicProperties) {
  // Counts the provider's calls, to show that it is asked once per tracked event and not once per
  // run.
  int asked = 0;
  TAEvent::SetDynamicDataProvider([&] {
    ++asked;
    return AnalyticsProps{{"cur_level", 3}, {"map_worker", AnalyticsCounts{{"w1", 2}}}, {"user_level", 0}};
  });
  // The provider is stored but not yet handed to the service, so this event goes out bare.
  TAEvent::SendEvent("before_init", {});
  TAEvent::Init();
  // user_level is also given by the provider, as 0; the event's own 7 has to win.
  TAEvent::SendEvent("coin_get", {{"user_level", 7}, {"price", 4.99f}, {"ok", true}, {"from", "order"}}, "second");
  TAEvent::SendGlobalEvent(TAEventType::ADD, "festival", {{"step", 1}});
  TAEvent::SendGlobalEvent(TAEventType::SET, "festival", {});
  // Not a valid type, so it must leave no line and ask the provider nothing.
  TAEvent::SendGlobalEvent(static_cast<TAEventType>(7), "festival", {});
  TAEvent::SendAdEvent("ad_opened", "interstitial", "TestNetwork");
  TAEvent::SendAdEvent("ad_opened", "rewardedVideo", "TestNetwork", "shop");

  std::vector<Json> tracked;
  for (const Json& line : Lines())
    if (line["service"] == "TAEvent" && line["kind"].get<std::string>().starts_with("track") &&
        line["name"] != "new_device")
      tracked.push_back(line);
  // "before_init", "coin_get", two "festival" and two "ad_opened"; the event with type 7 is
  // missing.
  ASSERT_EQ(tracked.size(), 6u);
  EXPECT_FALSE(tracked[0].contains("properties")) << "no provider before Init";
  // user_level keeps the provider's place in the order but has the event's value. The price has to
  // read 4.99, not the 4.98999977 that the float holds when widened.
  EXPECT_EQ(tracked[1]["properties"].dump(),
            R"({"cur_level":3,"map_worker":{"w1":2},"user_level":7,"price":4.99,"ok":true,"from":"order"})");
  EXPECT_EQ(tracked[1]["app_id"], "second");
  EXPECT_EQ(tracked[2]["kind"], "track_update");
  EXPECT_EQ(tracked[2]["event_id"], "festival");
  EXPECT_EQ(tracked[3]["kind"], "track_overwrite");
  // Three from the provider plus ad_type and ad_source; the empty situation added nothing.
  EXPECT_EQ(tracked[4]["properties"].size(), 3u + 2u);
  EXPECT_EQ(tracked[5]["properties"]["ad_situation"], "shop");
  EXPECT_EQ(asked, 5);  // each event after Init; Init registers the provider after its own "new_device"

  // A provider that throws costs its properties, never the event.
  TAEvent::SetDynamicDataProvider([]() -> AnalyticsProps { throw std::runtime_error("no board"); });
  TAEvent::SendEvent("coin_cost", {{"amount", 5}});
  // Also shows that a provider set after Init replaces the earlier one at once, since none of the
  // old properties appear.
  EXPECT_EQ(Lines().back()["properties"].dump(), R"({"amount":5})");
}

TEST_F(TAEventTest, AnUnwritableAnalyticsFileIsReportedOnceAndNeverThrows) {
  // A plain file stands where the data folder should be, so no file can be opened beneath it.
  std::ofstream(folder_ / "blocked") << "not a folder";
  engine::Application::SetPersistentDataPath(folder_ / "blocked");
  Restart();
  TAEvent::SendEvent("coin_get", {});
  TAEvent::SendEvent("coin_get", {});
  // Two events were sent, so a report for each failed write would make this 2.
  int reports = 0;
  for (const auto& line : log_.Lines()) reports += line.find("Analytics: cannot open") != std::string::npos;
  EXPECT_EQ(reports, 1);
}

}  // namespace
