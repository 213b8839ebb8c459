// The outside networks' adapters over the local test network: names, load retries, the first network's 180 s
// rewarded throttle and close report, the second network's banner replacement, and test units.
#include "game/services/ads/AdNetworks.h"

#include <gtest/gtest.h>

#include "engine/services/TestAdNetwork.h"
#include "game/services/ads/AdConfig.h"
#include "game/services/ads/AdInit.h"
#include "game/services/ads/testing/AdTestSupport.h"

namespace ZenkorSDK {
namespace {

class AdNetworksTest : public testing::AdsTest {
 protected:
  std::unique_ptr<AdBase> Make(const std::string& name, const std::string& types, bool bidding = false) {
    Options({{"ad_provider", name + "=1"},
             {"ad_opts", types},
             {"banner_opts", name + "_b=1"},
             {"full_opts", name + "_f=1"},
             {"video_opts", name + "_v=1"},
             {name + "_ids", name + "_b=unit-b;" + name + "_f=unit-f;" + name + "_v=unit-v"}});
    config.Init();
    auto ad = MakeAdapter(name, bidding);
    if (ad) ad->Init(nullptr, &config, false, [this](AdBase*, AdEvent e) { events.emplace_back(AdEventName(e)); });
    return ad;
  }
  int Count(const char* e) const { return static_cast<int>(std::count(events.begin(), events.end(), e)); }
  AdConfig config;
  std::vector<std::string> events;
};

TEST_F(AdNetworksTest, FailedLoadsAreRetriedTwiceThenLeftExceptOnTheThirdNetwork) {
  struct Case {
    const char* name;
    bool bidding;
    int loads, failedEvents;
  };
  const Case cases[] = {{"admob", false, 3, 3}, {"admob2", false, 3, 3}, {"admobbid", true, 3, 3},
                        {"fb", false, 3, 3},    {"fb2", false, 3, 3},    {"nw3", false, 1, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    events.clear();
    engine::TestAdNetwork::FailLoads(-1);
    const int before = engine::TestAdNetwork::loadRequests();
    auto ad = Make(c.name, "full_on=1", c.bidding);
    ASSERT_TRUE(ad);
    EXPECT_EQ(ad->ToString(), c.name);
    app.RunFor(5);
    EXPECT_EQ(engine::TestAdNetwork::loadRequests() - before, c.loads);
    EXPECT_EQ(Count("interstitial_failed"), c.failedEvents);
    EXPECT_FALSE(ad->IsInterstitalLoaded());
    engine::TestAdNetwork::FailLoads(0);
  }
}

TEST_F(AdNetworksTest, AdapterByAnnouncedName) {
  struct Case {
    const char* name;
    bool bidding;
    const char* made;  // empty: none
  };
  const Case cases[] = {{"admobbid", false, ""}, {"admobbid", true, "admobbid"}, {"admob", false, "admob"},
                        {"admob", true, ""},     {"admob2", false, "admob2"},    {"admob2", true, ""},
                        {"fb", true, "fb"},      {"fb2", false, "fb2"},          {"nw3", true, "nw3"},
                        {"own", false, ""},      {"local", false, ""},           {"", false, ""}};
  for (const Case& c : cases) {
    auto ad = MakeAdapter(c.name, c.bidding);
    EXPECT_EQ(ad ? ad->ToString() : "", c.made) << c.name << (c.bidding ? " bidding" : "");
  }
}

TEST_F(AdNetworksTest, FirstNetworkReasksForAVideoAtMostOncePer180Seconds) {
  engine::TestAdNetwork::FailLoads(-1);
  const int before = engine::TestAdNetwork::loadRequests();
  auto ad = Make("admob", "rewardedvideo_on=1");
  app.RunFor(100);
  EXPECT_EQ(engine::TestAdNetwork::loadRequests() - before, 3);
  EXPECT_FALSE(ad->IsVideoLoaded());
  app.RunFor(1);
  EXPECT_EQ(engine::TestAdNetwork::loadRequests() - before, 3) << "100 s after the request: no new one";
  engine::TestAdNetwork::FailLoads(0);
  app.RunFor(80);
  EXPECT_FALSE(ad->IsVideoLoaded()) << "181 s: a new request, not loaded yet";
  EXPECT_EQ(engine::TestAdNetwork::loadRequests() - before, 4);
  EXPECT_FALSE(ad->IsVideoLoaded());
  EXPECT_EQ(engine::TestAdNetwork::loadRequests() - before, 4) << "the new request starts the 180 s again";
  app.RunFor(2);
  EXPECT_TRUE(ad->IsVideoLoaded());
}

TEST_F(AdNetworksTest, FirstNetworkReportsANewRequestAfterEveryRewardedClose) {
  auto ad = Make("admob", "rewardedvideo_on=1");
  app.RunFor(2);
  ASSERT_TRUE(ad->IsVideoLoaded());
  events.clear();
  ad->ShowRewardedVideo();
  app.RunFor(0.5);
  ASSERT_TRUE(engine::TestAdNetwork::ClosePlaceholder());
  app.RunFor(0.5);
  EXPECT_EQ(events, (std::vector<std::string>{"ad_will_open", "rewardvideo_closed", "ad_closed", "rewardvideo_request"}))
      << "closed early: no reward";
}

TEST_F(AdNetworksTest, SecondNetworkReplacesAHiddenBannerAndSkipsEmptyUnits) {
  auto ad = Make("fb", "banner_on=1");
  app.RunFor(2);
  ASSERT_TRUE(ad->IsBannerLoaded());
  const int before = engine::TestAdNetwork::loadRequests();
  ad->HideBanner();
  EXPECT_FALSE(ad->IsBannerLoaded());
  EXPECT_EQ(engine::TestAdNetwork::loadRequests(), before + 1) << "a fresh load at once";
  app.RunFor(2);
  EXPECT_TRUE(ad->IsBannerLoaded());

  Options({{"ad_provider", "fb2=1"},
           {"ad_opts", "banner_on=1;full_on=1;rewardedvideo_on=1"},
           {"banner_opts", "fb2_b=1"},
           {"full_opts", "fb2_f=1"},
           {"video_opts", "fb2_v=1"},
           {"fb2_ids", ""}});
  config.Init();
  events.clear();
  const int loads = engine::TestAdNetwork::loadRequests();
  auto empty = MakeAdapter("fb2", false);
  empty->Init(nullptr, &config, false, [this](AdBase*, AdEvent e) { events.emplace_back(AdEventName(e)); });
  app.RunFor(2);
  EXPECT_EQ(engine::TestAdNetwork::loadRequests(), loads) << "no unit ids: no loads";
  EXPECT_EQ(Count("banner_failed") + Count("interstitial_failed") + Count("rewardvideo_failed"), 0);
}

TEST_F(AdNetworksTest, TestModeUsesTheFirstNetworksTestUnits) {
  engine::PlayerPrefs::SetInt("testAd", 1);
  auto* init = engine::GameObject::Create("AdInit")->AddComponent<AdInit>();
  ASSERT_TRUE(AdInit::forTest());
  auto ad = Make("admob", "banner_on=1;full_on=1;rewardedvideo_on=1");
  EXPECT_EQ(ad->unitBanner(), AdAdmob::kTestBanner);
  EXPECT_EQ(ad->unitInterstitial(), AdAdmob::kTestInterstitial);
  EXPECT_EQ(ad->unitVideo(), AdAdmob::kTestVideo);
  auto other = Make("fb", "full_on=1");
  EXPECT_EQ(other->unitInterstitial(), "unit-f") << "the other networks keep their units";
  engine::Object::Destroy(init->gameObject());
}

}  // namespace
}  // namespace ZenkorSDK
