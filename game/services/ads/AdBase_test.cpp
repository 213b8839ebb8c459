/*
 * Runs the base adapter's start-up, retries and event delivery through AdLocalNetwork and a fake
 * adapter. Make reads the options into the fixture's config, initialises an adapter over it and
 * collects event names in order, so a test sets its options first and then checks ids, weights,
 * events and the test network's request count. The last test needs no options and drives the
 * callback directly.
 */
#include "game/services/ads/AdBase.h"

#include <gtest/gtest.h>

#include "engine/services/TestAdNetwork.h"
#include "game/services/ads/AdConfig.h"
#include "game/services/ads/AdLocalNetwork.h"
#include "game/services/ads/testing/AdTestSupport.h"

namespace ZenkorSDK {
namespace {

using testing::AdsTest;

class AdBaseTest : public AdsTest {
 protected:
  // An adapter initialised over the options, its events written down as they are reported.
  std::unique_ptr<AdLocalNetwork> Make(bool consent = false) {
    // Has to precede the adapter's Init: until the config has been read its switches are off and
    // its lists come back empty.
    config.Init();
    auto ad = std::make_unique<AdLocalNetwork>();
    // The callback writes into the fixture and the adapter keeps a pointer to config; both outlive
    // the adapter, which is local to a test.
    ad->Init(nullptr, &config, consent, [this](AdBase*, AdEvent e) { events.emplace_back(AdEventName(e)); });
    return ad;
  }
  int Count(const char* e) const { return static_cast<int>(std::count(events.begin(), events.end(), e)); }
  AdConfig config;
  std::vector<std::string> events;
};

TEST_F(AdBaseTest, IdsAndPrioritiesComeFromTheAdaptersOwnKeys) {
  // The lists hold blanks, repeats, a foreign key and a non-number on purpose. All three switches
  // are on, so the weights alone decide that only the interstitial is requested.
  Options({{"ad_provider", "local=1"},
           {"ad_opts", "banner_on=1;full_on=1;rewardedvideo_on=1"},
           {"local_ids", "local_b=;local_b=unit-b;local_f=unit-f;local_v=unit-v;app_key=key-1;local_v="},
           {"banner_opts", "other_b=9"},
           {"full_opts", "local_f=7;local_f=4"},
           {"video_opts", "local_v=lots"}});
  auto ad = Make();
  EXPECT_EQ(ad->unitBanner(), "unit-b") << "an empty value is skipped";
  EXPECT_EQ(ad->unitInterstitial(), "unit-f");
  EXPECT_EQ(ad->unitVideo(), "unit-v") << "a later empty value does not clear it";
  EXPECT_EQ(ad->key(), "key-1");
  EXPECT_EQ(ad->priorityBanner, 0) << "no key of its own in the list";
  EXPECT_EQ(ad->priorityInterstitial, 4) << "the last pair wins";
  EXPECT_EQ(ad->priorityVideo, 0) << "not a whole number";
  EXPECT_EQ(events, std::vector<std::string>{"interstitial_request"}) << "weight 0 asks for nothing";
}

TEST_F(AdBaseTest, AFailingLoadIsTriedThreeTimesThenOncePerRequest) {
  Options({{"ad_provider", "local=1"}, {"ad_opts", "full_on=1"}, {"full_opts", "local_f=1"}});
  engine::TestAdNetwork::FailLoads(-1);
  auto ad = Make();
  // The retries need the app to run; Make itself only starts the first load.
  app.RunFor(5);
  EXPECT_EQ(Count("interstitial_failed"), 3);
  EXPECT_EQ(engine::TestAdNetwork::loadRequests(), 3) << "the first request and two immediate retries";
  EXPECT_EQ(ad->failedLoads(AdEvent::interstitial_failed), 3);
  EXPECT_FALSE(ad->IsInterstitalLoaded());

  engine::TestAdNetwork::FailLoads(0);
  engine::TestAdNetwork::FailLoads(1);
  // The same adapter is initialised again without re-reading config. The request count runs on
  // from 3, so one failed load and one good retry bring it to 5.
  ad->Init(nullptr, &config, false, [this](AdBase*, AdEvent e) { events.emplace_back(AdEventName(e)); });
  app.RunFor(5);
  EXPECT_EQ(engine::TestAdNetwork::loadRequests(), 5) << "Init resets the count: one failure, one retry";
  EXPECT_TRUE(ad->IsInterstitalLoaded());
  EXPECT_EQ(ad->failedLoads(AdEvent::interstitial_failed), 0);
}

TEST_F(AdBaseTest, WithoutConsentTheNetworkIsAskedForNonPersonalisedAds) {
  Options({{"ad_provider", "local=1"}, {"ad_opts", "rewardedvideo_on=1"}, {"video_opts", "local_v=1"}});
  auto refused = Make(false);
  EXPECT_FALSE(refused->consent());
  app.RunFor(1);
  // Stops the test here if nothing was loaded, as the checks below depend on a video being shown.
  ASSERT_TRUE(refused->IsVideoLoaded());
  refused->ShowRewardedVideo();
  app.Step();
  EXPECT_NE(engine::TestAdNetwork::placeholderCountdownText(), "");
  EXPECT_EQ(Count("ad_will_open"), 1);
}

TEST(AdBaseEvents, NoCallbackDropsEventsAndAThrowingOneIsContained) {
  engine::App app;
  engine::testing::LogCapture log;
  testing::FakeAd ad("fake");
  ad.Report(AdEvent::banner_loaded);  // nobody listens: dropped
  ad.eventCallback = [](AdBase*, AdEvent) { throw std::runtime_error("boom"); };
  ad.Report(AdEvent::ad_closed);
  // An assertion rather than an expectation, because back() on an empty list is undefined.
  ASSERT_FALSE(log.Lines().empty());
  EXPECT_NE(log.Lines().back().find("ad_closed"), std::string::npos) << log.Lines().back();
  // Pins two of the numbers, so a renumbering of the enum is noticed here.
  EXPECT_EQ(static_cast<int>(AdEvent::ad_closed), 15);
  EXPECT_EQ(static_cast<int>(AdEvent::rewardvideo_finished), 9);
}

}  // namespace
}  // namespace ZenkorSDK
