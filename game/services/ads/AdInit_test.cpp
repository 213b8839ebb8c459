// The ad start-up component: the reminders started and dismissed, the revenue report to the ingestion address (also
// from a shown ad), the adapters made for announced names, the analytics of ad events, and the developer bidding
// switch.
#include "game/services/ads/AdInit.h"

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/core/Application.h"
#include "engine/services/TestAdNetwork.h"
#include "game/ports/Port.h"
#include "game/ports/Reminders.h"
#include "game/services/ads/AdConfig.h"
#include "game/services/ads/AdSdk.h"
#include "game/services/ads/testing/AdTestSupport.h"
#include "game/services/analytics/AnalyticsLog.h"

namespace {

using ZenkorSDK::AdEvent;
using ZenkorSDK::AdSdk;

// Tests drive the component through its events and read the results from the test server, the
// analytics file and the recorded reminder calls.
class AdInitTest : public ZenkorSDK::testing::AdsTest {
 protected:
  // Awake looks for remote_settings.json under this path, so pointing it at the test's folder
  // keeps the machine's own file out of the result.
  AdInitTest() { engine::Application::SetPersistentDataPath(folder.path()); }
  // The analytics lines of one service, as "kind name" texts.
  static std::vector<std::string> AnalyticsOf(const std::string& service) {
    // The file holds one JSON object per line. An entry without a name leaves a trailing blank,
    // which is why the expected texts below include "start " with a space.
    std::vector<std::string> lines;
    std::ifstream in(AnalyticsLog::FilePath());
    for (std::string line; std::getline(in, line);) {
      auto entry = nlohmann::json::parse(line);
      if (entry["service"] == service) lines.push_back(entry["kind"].get<std::string>() + " " + entry.value("name", ""));
    }
    return lines;
  }
  // The reminders as a fake that records what the start-up asks of them.
  struct Recorder final : Reminders {
    // The list belongs to the fixture, as the recorder itself is handed to the port registry;
    // tests can then read the calls without reaching the recorder.
    explicit Recorder(std::vector<std::string>* calls) : calls(calls) {}
    void Start() override { calls->push_back("start"); }
    void DismissShown() override { calls->push_back("dismiss"); }
    std::vector<std::string>* calls;
  };
  // The fake goes in first because Start uses the reminders port. Awake has run when this returns,
  // so the listeners are there, but Start waits for the next step. No root is set, so the ad layer
  // starts with Start.
  AdInit* Create() {
    ports::Install<Reminders>(std::make_unique<Recorder>(&calls));
    return engine::GameObject::Create("AdInit")->AddComponent<AdInit>();
  }
  std::vector<std::string> calls;
};

TEST_F(AdInitTest, TheRemindersStartWithTheComponentAndResumeDismissesTheShownOnes) {
  Create();
  // One step is enough to run Start.
  app.Step();
  ASSERT_EQ(calls, std::vector<std::string>{"start"}) << "the scheduler starts with the component";
  // Emptied so that what follows shows the pause and resume calls alone.
  calls.clear();
  app.SetPaused(true);
  EXPECT_TRUE(calls.empty()) << "a pause leaves the scheduling to the reminders' own pause listener";
  app.SetPaused(false);
  EXPECT_EQ(calls, std::vector<std::string>{"dismiss"});
}

TEST_F(AdInitTest, RevenueGoesToTheIngestionAddressWithoutABuiltInToken) {
  auto& server = Serve();
  AdInit* init = Create();
  // Set by hand so that the ifa field of the body has a known value to compare.
  init->aaid = "ad-id-1";
  AdInit::SetRevenueService(server.Url(""), "");
  // The empty type is sent first: were it reported, its request would be counted along with the
  // second one's.
  ZenkorSDK::SdkEvent::AD_VALUE_GET.Broadcast(std::string(), 500.0f);
  ZenkorSDK::SdkEvent::AD_VALUE_GET.Broadcast(std::string("rewardedAd"), 500.0f);
  const std::string path = "/app-event/v1/apps/com.test.ads/events";
  ASSERT_TRUE(RunUntil([&] { return server.RequestCount(path) == 1; }));
  const auto requests = server.requests();
  ASSERT_EQ(requests.size(), 1u) << "an empty ad type reports nothing";
  const auto& sent = requests.front();
  EXPECT_EQ(sent.method, "POST");
  EXPECT_EQ(sent.Header("Content-Type"), "application/json");
  EXPECT_EQ(sent.Header("X-API-Key"), "") << "no token set, none sent";
  auto body = nlohmann::json::parse(sent.body);
  // 500 millionths are 0.0005 dollars. 500 is exact as a float, so the close comparison holds.
  EXPECT_DOUBLE_EQ(body["event_props"]["revenue"]["amount"].get<double>(), 0.0005);
  EXPECT_EQ(body["event_props"]["revenue"]["currency"], "USD");
  EXPECT_EQ(body["event_name"], "ad_impression");
  EXPECT_EQ(body["event_type"], "PURCHASE");
  EXPECT_EQ(body["app"]["id"], "com.test.ads");
  EXPECT_EQ(body["device"]["ifa"], "ad-id-1");
  EXPECT_EQ(body["device"]["os"], "ANDROID");

  // The component isn't created anew: the token is looked up per report, so the next one carries
  // it.
  AdInit::SetRevenueService(server.Url(""), "0123456789abcdef0123456789abcdef");
  ZenkorSDK::SdkEvent::AD_VALUE_GET.Broadcast(std::string("interstitial"), 10.0f);
  ASSERT_TRUE(RunUntil([&] { return server.RequestCount(path) == 2; }));
  EXPECT_EQ(server.requests().back().Header("X-API-Key"), "0123456789abcdef0123456789abcdef")
      << "a token from settings is carried";
}

TEST_F(AdInitTest, AShownAdsRevenueReachesTheIngestionServiceWithoutAToken) {
  served.Write("watch/cat.php", R"({"is_hit": 0, "is_teu": 0})");
  auto& server = Serve();
  LocalConfiguration();
  Options({{"ad_provider", "admob=1;fb=1"},
           {"ad_opts", "rewardedvideo_on=1"},
           {"video_opts", "admob_v=1;fb_v=0"},
           {"admob_ids", "admob_v=unit-v"},
           {"fb_ids", "fb_v=unit-fb"},
           {"full_opts_extra", "times=1;video_cap=100"}});
  // The load takes 0.2 seconds and the show 1.0, so the test has to run frames for both. The
  // 0.0125 earned per show is the amount expected in the report.
  engine::TestAdNetwork::Configure("admob", {.loadDelaySeconds = 0.2f, .showSeconds = 1.0f, .revenuePerShow = 0.0125});
  AdInit::SetRevenueService(server.Url(""), "");
  // An empty token setting falls back to this variable, so it must be cleared for the header to be
  // absent.
  unsetenv("MERGE_ISLANDS_AD_REVENUE_TOKEN");
  Create();  // the ad layer starts from the component alone: switch, options, announced networks, adapters
  // The first frames run Start, which brings up the ad layer, and later ones let the video load.
  ASSERT_TRUE(RunUntil([] { return AdSdk::Instance()->IsVideoReady(); }));
  int rewards = 0;
  AdSdk::Instance()->ShowRewardedVideo([&] { ++rewards; });
  const std::string path = "/app-event/v1/apps/com.test.ads/events";
  ASSERT_TRUE(RunUntil([&] { return server.RequestCount(path) == 1; }));
  const auto sent = server.requests().back();
  EXPECT_EQ(sent.Header("X-API-Key"), "");
  EXPECT_EQ(sent.body.find("0123456789abcdef"), std::string::npos);
  auto body = nlohmann::json::parse(sent.body);
  // The amount has been through a float in millionths, 12500, and back, so a small tolerance is
  // allowed.
  EXPECT_NEAR(body["event_props"]["revenue"]["amount"].get<double>(), 0.0125, 1e-9) << "micros back to dollars";
  // The count is checked again after the reward, so a second report raised up to the end of the
  // show would be noticed.
  ASSERT_TRUE(RunUntil([&] { return rewards == 1; }));
  EXPECT_EQ(server.RequestCount(path), 1) << "one report per shown ad";
}

TEST_F(AdInitTest, AdEventsGoToBothAnalyticsServicesAndOpeningsToAttribution) {
  Options({{"ad_provider", "own=1"}, {"ad_opts", "full_on=1"}});
  AdSdk* sdk = StartFacade();
  Create();
  // Without this step the view listener wouldn't exist yet, and the ad_will_open cases would find
  // no attribution lines.
  app.Step();  // started: the attribution service and the view handler
  const auto started = AnalyticsOf("AFInAppEvents");  // after the main service's own lines of its start
  ASSERT_GE(started.size(), 4u);
  // The last four lines are compared because others may stand before them.
  EXPECT_EQ(std::vector<std::string>(started.end() - 4, started.end()),
            (std::vector<std::string>{"start ", "start_tracking ", "event af_start_game", "event af_real_user"}));
  ZenkorSDK::testing::FakeAd* own = AddFake(sdk, "own");
  ZenkorSDK::testing::FakeAd* admob2 = AddFake(sdk, "admob2");
  struct Case {
    ZenkorSDK::testing::FakeAd* ad;
    AdEvent event;
    const char* design;  // the second service's design event, or empty
    std::vector<std::string> attribution;
  };
  // The cases cover events in the activity table, one outside it (interstitial_closed) and the
  // view event for a counted network and for "own". Opening and view are separate:
  // rewardvideo_opened leaves attribution empty, while ad_will_open leaves the design events
  // empty.
  const Case cases[] = {
      {admob2, AdEvent::banner_request, "ADBanner:Request:admob2", {}},
      {admob2, AdEvent::interstitial_failed, "ADInterstitial:Fail:admob2", {}},
      {admob2, AdEvent::rewardvideo_opened, "ADRewardVideo:Open:admob2", {}},
      {admob2, AdEvent::rewardvideo_finished, "ADRewardVideo:Finish:admob2", {}},
      {admob2, AdEvent::interstitial_closed, "", {}},
      {admob2, AdEvent::ad_will_open, "", {"event af_all_ad_view", "event af_admob_ad_view"}},
      {own, AdEvent::ad_will_open, "", {}},
      {own, AdEvent::rewardvideo_loaded, "ADRewardVideo:Loaded:own", {}},
  };
  // Gives the lines added after an earlier count; the files keep growing, so lines of previous
  // cases must be skipped.
  auto since = [](const std::vector<std::string>& all, size_t from) {
    return std::vector<std::string>(all.begin() + static_cast<std::ptrdiff_t>(from), all.end());
  };
  auto wrapperLines = [this] {
    auto lines = log.Lines();
    return std::count_if(lines.begin(), lines.end(),
                         [](const std::string& l) { return l.find("UmengOnEvent") != std::string::npos; });
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.ad->ToString()) + " " + ZenkorSDK::AdEventName(c.event));
    // The three counts are taken before the event is raised, so that the comparisons see just this
    // case's additions.
    const size_t design = AnalyticsOf("GAEvent").size();
    const size_t attribution = AnalyticsOf("AFInAppEvents").size();
    const auto wrapper = wrapperLines();
    c.ad->Report(c.event);
    app.RunFor(0.05);  // relayed on the bus a frame later
    // An empty design text means that neither the design event nor the wrapper line is expected.
    const std::vector<std::string> expected =
        *c.design ? std::vector<std::string>{std::string("design ") + c.design} : std::vector<std::string>{};
    EXPECT_EQ(since(AnalyticsOf("GAEvent"), design), expected);
    EXPECT_EQ(since(AnalyticsOf("AFInAppEvents"), attribution), c.attribution);
    EXPECT_EQ(wrapperLines() - wrapper, *c.design ? 1 : 0) << "the log wrapper reports the same activity";
  }
}

TEST_F(AdInitTest, WithoutAnAddressNoReportIsSent) {
  auto& server = Serve();
  Create();
  AdInit::SetRevenueService("", "");
  // Clearing the setting isn't enough, as an empty address falls back to this variable.
  unsetenv("MERGE_ISLANDS_AD_REVENUE_URL");
  ZenkorSDK::SdkEvent::AD_VALUE_GET.Broadcast(std::string("rewardedAd"), 500.0f);
  // There is no event to wait for when nothing is sent, so half a second is given for a stray
  // request to arrive.
  app.RunFor(0.5);
  EXPECT_TRUE(server.requests().empty());
}

TEST_F(AdInitTest, AnnouncedNamesMakeTheirAdaptersForTheFacade) {
  Options({{"ad_provider", "admob=1;fb=1;nw3=1;own=1"}, {"ad_opts", "full_on=1"}});
  Create();
  AdSdk* sdk = StartFacade();
  // The names are announced on the same event the facade uses, with its config and event entry,
  // because OnAdInit passes both on to the adapter.
  for (const char* name : {"admob", "admobbid", "fb", "nw3", "own", "other"}) {
    ZenkorSDK::AdInitObject announced;
    announced.adName = name;
    announced.adConfig = sdk->adConfig();
    announced.OnAdEvent = sdk->AdEventEntry();
    ZenkorSDK::SdkEvent::MESSAGE_ADSDK_INIT.Broadcast(announced);
  }
  std::vector<std::string> names;
  for (const auto& ad : sdk->adList()) names.push_back(ad->ToString());
  // The facade's own announcements during the start may add some of these too: count each name.
  for (const char* made : {"admob", "fb", "nw3"})
    EXPECT_GE(std::count(names.begin(), names.end(), made), 1) << made;
  for (const char* none : {"admobbid", "own", "other"})
    EXPECT_EQ(std::count(names.begin(), names.end(), none), 0) << none;
}

TEST_F(AdInitTest, BiddingSwitchTakesTheBiddingProviderList) {
  // Set before Create because Awake reads the preference once.
  engine::PlayerPrefs::SetInt("testAdmobBidding", 1);
  Options({{"ad_provider", "admob=1"}, {"ad_provider_abid", "admobbid=1;fb=0;nw3=1"}});
  Create();
  ZenkorSDK::AdConfig config;
  // Init raises the config event, and the component's listener rewrites this local config before
  // the checks below.
  config.Init();
  EXPECT_TRUE(AdInit::testAdmobBiding());
  EXPECT_TRUE(ZenkorSDK::AdConfig::hasAdmobBidding());
  // fb is dropped because its value isn't "1", and admob because the ordinary list was cleared
  // first.
  EXPECT_EQ(config.providers, (std::vector<std::string>{"admobbid", "nw3"}));
  EXPECT_TRUE(ZenkorSDK::AdConfig::admobBiddingReady());
}

}  // namespace
