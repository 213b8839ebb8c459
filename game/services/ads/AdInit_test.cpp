// The ad start-up component: reminders on pause and resume, the revenue report to the ingestion address, the
// adapters made for announced names, and the developer bidding switch.
#include "game/services/ads/AdInit.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "game/services/ads/AdConfig.h"
#include "game/services/ads/AdSdk.h"
#include "game/services/ads/testing/AdTestSupport.h"

namespace {

using ZenkorSDK::AdSdk;

class AdInitTest : public ZenkorSDK::testing::AdsTest {
 protected:
  AdInit* Create() {
    AdInit::SetHooks({.initNotifications = [this] { calls.push_back("init"); },
                      .sendNotification = [this](int id) { calls.push_back("send " + std::to_string(id)); },
                      .dismissNotifications = [this] { calls.push_back("dismiss"); }});
    return engine::GameObject::Create("AdInit")->AddComponent<AdInit>();
  }
  std::vector<std::string> calls;
};

TEST_F(AdInitTest, PauseOffersTheRemindersInOrderAndResumeDismissesThem) {
  Create();
  app.Step();
  ASSERT_EQ(calls, std::vector<std::string>{"init"}) << "the scheduler starts with the component";
  calls.clear();
  app.SetPaused(true);
  std::vector<std::string> expected;
  for (int id = 10001; id <= 10012; ++id) expected.push_back("send " + std::to_string(id));
  EXPECT_EQ(calls, expected);
  app.SetPaused(false);
  expected.push_back("dismiss");
  EXPECT_EQ(calls, expected);
}

TEST_F(AdInitTest, RevenueGoesToTheIngestionAddressWithoutABuiltInToken) {
  auto& server = Serve();
  AdInit* init = Create();
  init->aaid = "ad-id-1";
  AdInit::SetRevenueService(server.Url(""), "");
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
  EXPECT_DOUBLE_EQ(body["event_props"]["revenue"]["amount"].get<double>(), 0.0005);
  EXPECT_EQ(body["event_props"]["revenue"]["currency"], "USD");
  EXPECT_EQ(body["event_name"], "ad_impression");
  EXPECT_EQ(body["event_type"], "PURCHASE");
  EXPECT_EQ(body["app"]["id"], "com.test.ads");
  EXPECT_EQ(body["device"]["ifa"], "ad-id-1");
  EXPECT_EQ(body["device"]["os"], "ANDROID");

  AdInit::SetRevenueService(server.Url(""), "0123456789abcdef0123456789abcdef");
  ZenkorSDK::SdkEvent::AD_VALUE_GET.Broadcast(std::string("interstitial"), 10.0f);
  ASSERT_TRUE(RunUntil([&] { return server.RequestCount(path) == 2; }));
  EXPECT_EQ(server.requests().back().Header("X-API-Key"), "0123456789abcdef0123456789abcdef")
      << "a token from settings is carried";
}

TEST_F(AdInitTest, WithoutAnAddressNoReportIsSent) {
  auto& server = Serve();
  Create();
  AdInit::SetRevenueService("", "");
  unsetenv("MERGE_ISLANDS_AD_REVENUE_URL");
  ZenkorSDK::SdkEvent::AD_VALUE_GET.Broadcast(std::string("rewardedAd"), 500.0f);
  app.RunFor(0.5);
  EXPECT_TRUE(server.requests().empty());
}

TEST_F(AdInitTest, AnnouncedNamesMakeTheirAdaptersForTheFacade) {
  Options({{"ad_provider", "admob=1;fb=1;nw3=1;own=1"}, {"ad_opts", "full_on=1"}});
  Create();
  AdSdk* sdk = StartFacade();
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
  engine::PlayerPrefs::SetInt("testAdmobBidding", 1);
  Options({{"ad_provider", "admob=1"}, {"ad_provider_abid", "admobbid=1;fb=0;nw3=1"}});
  Create();
  ZenkorSDK::AdConfig config;
  config.Init();
  EXPECT_TRUE(AdInit::testAdmobBiding());
  EXPECT_TRUE(ZenkorSDK::AdConfig::hasAdmobBidding());
  EXPECT_EQ(config.providers, (std::vector<std::string>{"admobbid", "nw3"}));
  EXPECT_TRUE(ZenkorSDK::AdConfig::admobBiddingReady());
}

}  // namespace
