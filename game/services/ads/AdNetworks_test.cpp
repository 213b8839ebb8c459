// The outside networks' adapters over the local test network: names, a local network per name, load retries,
// what each reports around a show (openings, completions, revenue on the bus), the first network's 180 s
// rewarded throttle and close report, the second network's banner replacement, the third network's loaded flags,
// and test units.
#include "game/services/ads/AdNetworks.h"

#include <gtest/gtest.h>

#include "engine/services/TestAdNetwork.h"
#include "game/services/ads/AdConfig.h"
#include "game/services/ads/AdInit.h"
#include "game/services/ads/testing/AdTestSupport.h"

namespace ZenkorSDK {
namespace {

// All adapters made in one test write to the same event list, so tests clear it before the part
// they check. Adapters are locals of the test body and therefore go before the config and the list
// they refer to.
class AdNetworksTest : public testing::AdsTest {
 protected:
  // Switches on one provider with a unit for each type; `types` decides which types run, for
  // example "full_on=1" for interstitials alone. The shared config is read again on every call, so
  // adapters made earlier in the same test then point at the newer options. A name MakeAdapter
  // does not know gives null and is not initialised.
  std::unique_ptr<AdBase> Make(const std::string& name, const std::string& types, bool bidding = false) {
    Options({{"ad_provider", name + "=1"},
             {"ad_opts", types},
             {"banner_opts", name + "_b=1"},
             {"full_opts", name + "_f=1"},
             {"video_opts", name + "_v=1"},
             {name + "_ids", name + "_b=unit-b;" + name + "_f=unit-f;" + name + "_v=unit-v"}});
    config.Init();
    auto ad = MakeAdapter(name, bidding);
    // Init gets no canvas and no consent, and it already sends the first loads. Network settings
    // that should affect those loads must be made before Make.
    if (ad) ad->Init(nullptr, &config, false, [this](AdBase*, AdEvent e) { events.emplace_back(AdEventName(e)); });
    return ad;
  }
  int Count(const char* e) const { return static_cast<int>(std::count(events.begin(), events.end(), e)); }
  AdConfig config;
  std::vector<std::string> events;
};

// Three loads are the first try and two retries, each reported as failed. The third network makes
// two loads because its interstitial and its video each try once, and it only logs the failures.
TEST_F(AdNetworksTest, FailedLoadsAreRetriedTwiceThenLeftExceptOnTheThirdNetwork) {
  struct Case {
    const char* name;
    bool bidding;
    int loads, failedEvents;
  };
  const Case cases[] = {{"admob", false, 3, 3}, {"admob2", false, 3, 3}, {"admobbid", true, 3, 3},
                        {"fb", false, 3, 3},    {"fb2", false, 3, 3},
                        {"nw3", false, 2, 0}};  // both units load at its start, whatever is switched on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    events.clear();
    // Every load fails from here until the reset to 0 at the end of the case, which must run so
    // that the next case starts from normal filling.
    engine::TestAdNetwork::FailLoads(-1);
    // The network's counter runs on across the cases, so each one compares against its own
    // starting value.
    const int before = engine::TestAdNetwork::loadRequests();
    auto ad = Make(c.name, "full_on=1", c.bidding);
    ASSERT_TRUE(ad);
    EXPECT_EQ(ad->ToString(), c.name);
    // Long enough for all three tries, and for a wrong fourth one to show up in the count.
    app.RunFor(5);
    EXPECT_EQ(engine::TestAdNetwork::loadRequests() - before, c.loads);
    EXPECT_EQ(Count("interstitial_failed"), c.failedEvents);
    EXPECT_FALSE(ad->IsInterstitalLoaded());
    engine::TestAdNetwork::FailLoads(0);
  }
}

// Three adapters run side by side with different settings: "fb" always fails, "admob" takes 2 s,
// and "fb2" keeps the defaults. After 1 s only "fb2" is loaded; after 2.5 s "admob" is too.
TEST_F(AdNetworksTest, EachNameLoadsOverItsOwnLocalNetwork) {
  engine::TestAdNetwork::FailLoads("fb", -1);
  engine::TestAdNetwork::Configure("admob", {.loadDelaySeconds = 2.0f});
  auto admob = Make("admob", "full_on=1");
  auto fb = Make("fb", "full_on=1");
  auto fb2 = Make("fb2", "full_on=1");
  app.RunFor(1);
  EXPECT_TRUE(fb2->IsInterstitalLoaded()) << "the default network's delay and fill";
  EXPECT_FALSE(admob->IsInterstitalLoaded()) << "its own delay";
  app.RunFor(1.5);
  EXPECT_TRUE(admob->IsInterstitalLoaded());
  EXPECT_FALSE(fb->IsInterstitalLoaded());
  EXPECT_EQ(engine::TestAdNetwork::loadRequests("fb"), 3) << "three tries, all on its own network";
  EXPECT_EQ(engine::TestAdNetwork::loadRequests("admob"), 1);
  EXPECT_EQ(engine::TestAdNetwork::loadRequests("fb2"), 1);
  // The list is shared by all three adapters, so this also shows that the failures set for "fb"
  // reached neither of the others.
  EXPECT_EQ(Count("interstitial_failed"), 3);
}

TEST_F(AdNetworksTest, WhatEachNetworkReportsAroundAShow) {
  struct Case {
    const char* name;
    bool rewarded;
    bool skipped;  // closed before the countdown ended
    std::vector<std::string> events;
    std::vector<std::string> revenue;  // "ad_value_get" on the bus: type and micros
  };
  // The lists are compared whole, so order matters as well as content. Revenue belongs to the show
  // and not to the reward: the skipped "admobbid" video has no "rewardvideo_finished" but still
  // pays 10000 micros.
  const Case cases[] = {
      {"admob", false, false, {"ad_will_open", "interstitial_opened", "interstitial_closed", "ad_closed"},
       {"interstitial:10000"}},
      {"admob2", true, false,
       {"ad_will_open", "rewardvideo_opened", "rewardvideo_finished", "rewardvideo_closed", "ad_closed",
        "rewardvideo_request"},
       {"rewardedAd:10000"}},
      {"admobbid", true, true,
       {"ad_will_open", "rewardvideo_opened", "rewardvideo_closed", "ad_closed", "rewardvideo_request"},
       {"rewardedAd:10000"}},
      {"fb", false, false, {"ad_will_open", "interstitial_closed", "ad_closed"}, {}},
      {"fb2", true, false, {"ad_will_open", "rewardvideo_finished", "rewardvideo_closed", "ad_closed"}, {}},
      {"nw3", false, false, {"ad_will_open", "interstitial_loaded", "ad_closed"}, {}},
      {"nw3", false, true, {"ad_will_open", "ad_closed"}, {}},  // a skipped interstitial is not reloaded
      {"nw3", true, false, {"ad_will_open", "rewardvideo_finished", "rewardvideo_loaded", "ad_closed"}, {}},
      {"nw3", true, true, {"ad_will_open", "rewardvideo_loaded", "ad_closed"}, {}},
  };
  // The times keep reloads out of the compared lists. A full show ends at 2.0 s and its reload
  // arrives at about 2.5 s, while the check is made at 2.2 s; a skipped show is checked 0.2 s
  // after its close.
  engine::TestAdNetwork::Configure({.loadDelaySeconds = 0.5f, .showSeconds = 2.0f, .revenuePerShow = 0.01});
  std::vector<std::string> revenue;
  auto token = SdkEvent::AD_VALUE_GET.AddListener([&revenue](const std::string& type, float micros) {
    // Adding a half before the cut to int rounds the float, so a value just under 10000 still
    // reads as 10000.
    revenue.push_back(type + ":" + std::to_string(static_cast<int>(micros + 0.5f)));
  });
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name) + (c.rewarded ? " rewarded" : " interstitial") + (c.skipped ? " skipped" : ""));
    // "admobbid" is made only with bidding on; the other first-network names would give null with
    // it.
    auto ad = Make(c.name, c.rewarded ? "rewardedvideo_on=1" : "full_on=1", std::string(c.name) == "admobbid");
    app.RunFor(1);
    ASSERT_TRUE(c.rewarded ? ad->IsVideoLoaded() : ad->IsInterstitalLoaded());
    // Drops the request and load events, so that the list starts at the show.
    events.clear();
    revenue.clear();
    if (c.rewarded) ad->ShowRewardedVideo();
    else ad->ShowInterstitial();
    if (c.skipped) {
      app.RunFor(1);
      // One second into a two-second countdown, so the placeholder is still up and the show counts
      // as skipped.
      ASSERT_TRUE(engine::TestAdNetwork::ClosePlaceholder());
      app.RunFor(0.2);
    } else {
      app.RunFor(2.2);  // the countdown ends; the next ad has not loaded yet
    }
    EXPECT_FALSE(engine::TestAdNetwork::placeholderShowing());
    EXPECT_EQ(events, c.events);
    EXPECT_EQ(revenue, c.revenue);
    app.RunFor(1);
    // For the third network this checks only the flag, which is never cleared; its skipped
    // interstitial passes without having been loaded again.
    EXPECT_TRUE(c.rewarded ? ad->IsVideoLoaded() : ad->IsInterstitalLoaded()) << "loaded again";
  }
  // The listener holds a reference to the local list, so it has to go before the test returns.
  SdkEvent::AD_VALUE_GET.RemoveListener(token);
}

// The network is set to send the reward after the close. "rewardvideo_finished" must then come
// last and once, behind even the first network's new request.
TEST_F(AdNetworksTest, ARewardReportedAfterTheCloseStillFinishesTheVideoOnce) {
  const struct Case {
    const char* name;
    std::vector<std::string> events;
  } cases[] = {
      {"admob2", {"ad_will_open", "rewardvideo_opened", "rewardvideo_closed", "ad_closed", "rewardvideo_request",
                  "rewardvideo_finished"}},
      {"fb2", {"ad_will_open", "rewardvideo_closed", "ad_closed", "rewardvideo_finished"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::TestAdNetwork::Configure(c.name, {.loadDelaySeconds = 0.5f, .showSeconds = 2.0f, .rewardAfterClose = true});
    auto ad = Make(c.name, "rewardedvideo_on=1");
    // The second show proves that the reward and close marks are reset per show; marks left over
    // from the first would finish the second video at the wrong moment or twice.
    for (int show = 0; show < 2; ++show) {
      app.RunFor(1);
      ASSERT_TRUE(ad->IsVideoLoaded());
      events.clear();
      ad->ShowRewardedVideo();
      app.RunFor(2.5);
      EXPECT_EQ(events, c.events) << "show " << show;
    }
  }
}

TEST_F(AdNetworksTest, ThirdNetworkCountsAsLoadedForeverAndAShowWithNothingToPlayStillCloses) {
  engine::TestAdNetwork::Configure({.loadDelaySeconds = 0.5f, .showSeconds = 2.0f});
  auto ad = Make("nw3", "rewardedvideo_on=1");
  // No time has run yet: all three events come out of Init itself, the request ahead of the
  // start's two loaded reports.
  EXPECT_EQ(events, (std::vector<std::string>{"rewardvideo_request", "rewardvideo_loaded", "interstitial_loaded"}))
      << "the start reports both types before anything has loaded";
  // The flag follows the first real load and not the event above, so the two disagree until that
  // load arrives.
  EXPECT_FALSE(ad->IsVideoLoaded());
  app.RunFor(1);
  ASSERT_TRUE(ad->IsVideoLoaded());
  events.clear();
  ad->ShowRewardedVideo();
  EXPECT_TRUE(ad->IsVideoLoaded()) << "the flag is never cleared, even while the video plays";
  ad->ShowRewardedVideo();  // nothing loaded behind the flag: the network refuses the show
  // The second show is refused within the call, so its "ad_will_open" and "ad_closed" are both in
  // the list while the first video is still playing.
  EXPECT_EQ(events, (std::vector<std::string>{"ad_will_open", "ad_will_open", "ad_closed"}));
  app.RunFor(2.2);
  EXPECT_EQ(events.back(), "ad_closed");
  // The refused show does not count as started.
  EXPECT_EQ(engine::TestAdNetwork::showsStarted("nw3"), 1);
}

TEST_F(AdNetworksTest, AdapterByAnnouncedName) {
  struct Case {
    const char* name;
    bool bidding;
    const char* made;  // empty: none
  };
  // The first network's names are tried on both sides of the bidding switch because it decides
  // whether they are made. The others ignore it, so one setting each is enough. "local" and "own"
  // are names without an outside adapter.
  const Case cases[] = {{"admobbid", false, ""}, {"admobbid", true, "admobbid"}, {"admob", false, "admob"},
                        {"admob", true, ""},     {"admob2", false, "admob2"},    {"admob2", true, ""},
                        {"fb", true, "fb"},      {"fb2", false, "fb2"},          {"nw3", true, "nw3"},
                        {"own", false, ""},      {"local", false, ""},           {"", false, ""}};
  for (const Case& c : cases) {
    auto ad = MakeAdapter(c.name, c.bidding);
    EXPECT_EQ(ad ? ad->ToString() : "", c.made) << c.name << (c.bidding ? " bidding" : "");
  }
}

// Timeline: the request at 0 s uses up its three tries. Polls at 100 s and 101 s fall inside the
// window and ask for nothing. The poll at 181 s sends load number four, which fills by 183 s.
TEST_F(AdNetworksTest, FirstNetworkReasksForAVideoAtMostOncePer180Seconds) {
  engine::TestAdNetwork::FailLoads(-1);
  const int before = engine::TestAdNetwork::loadRequests();
  auto ad = Make("admob", "rewardedvideo_on=1");
  app.RunFor(100);
  EXPECT_EQ(engine::TestAdNetwork::loadRequests() - before, 3);
  EXPECT_FALSE(ad->IsVideoLoaded());
  app.RunFor(1);
  EXPECT_EQ(engine::TestAdNetwork::loadRequests() - before, 3) << "100 s after the request: no new one";
  // Filling is restored before the window ends, so the new request needs one load and the count
  // stops at 4.
  engine::TestAdNetwork::FailLoads(0);
  app.RunFor(80);
  // The poll itself triggers the request, so this check has a side effect that the count below
  // relies on.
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
  // Closed half a second in, so no reward is due; the new request must be reported all the same.
  ASSERT_TRUE(engine::TestAdNetwork::ClosePlaceholder());
  app.RunFor(0.5);
  EXPECT_EQ(events, (std::vector<std::string>{"ad_will_open", "rewardvideo_opened", "rewardvideo_closed", "ad_closed",
                                              "rewardvideo_request"}))
      << "closed early: no reward";
}

TEST_F(AdNetworksTest, SecondNetworkReplacesAHiddenBannerAndSkipsEmptyUnits) {
  auto ad = Make("fb", "banner_on=1");
  app.RunFor(2);
  ASSERT_TRUE(ad->IsBannerLoaded());
  // Taken after the first banner has loaded, so the difference is the replacement alone.
  const int before = engine::TestAdNetwork::loadRequests();
  ad->HideBanner();
  EXPECT_FALSE(ad->IsBannerLoaded());
  EXPECT_EQ(engine::TestAdNetwork::loadRequests(), before + 1) << "a fresh load at once";
  app.RunFor(2);
  EXPECT_TRUE(ad->IsBannerLoaded());

  // The options are written out because Make always fills in unit ids. All three types are
  // switched on, so the switches cannot be what keeps the load count still.
  Options({{"ad_provider", "fb2=1"},
           {"ad_opts", "banner_on=1;full_on=1;rewardedvideo_on=1"},
           {"banner_opts", "fb2_b=1"},
           {"full_opts", "fb2_f=1"},
           {"video_opts", "fb2_v=1"},
           {"fb2_ids", ""}});
  config.Init();
  // The first adapter is still alive and writes to the same list.
  events.clear();
  // This total covers every name; the first adapter's banner has already arrived, so it adds
  // nothing while the second one is watched.
  const int loads = engine::TestAdNetwork::loadRequests();
  auto empty = MakeAdapter("fb2", false);
  empty->Init(nullptr, &config, false, [this](AdBase*, AdEvent e) { events.emplace_back(AdEventName(e)); });
  app.RunFor(2);
  EXPECT_EQ(engine::TestAdNetwork::loadRequests(), loads) << "no unit ids: no loads";
  EXPECT_EQ(Count("banner_failed") + Count("interstitial_failed") + Count("rewardvideo_failed"), 0);
}

TEST_F(AdNetworksTest, TestModeUsesTheFirstNetworksTestUnits) {
  // The setting is stored before the component is made, and the mode is confirmed before Make,
  // because the ids are swapped during the requests that Init sends.
  engine::PlayerPrefs::SetInt("testAd", 1);
  auto* init = engine::GameObject::Create("AdInit")->AddComponent<AdInit>();
  ASSERT_TRUE(AdInit::forTest());
  // Each id is replaced only when its own type is requested, so all three types have to be on.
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
