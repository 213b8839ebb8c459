/*
 * Exercises the ad facade with fake networks and hand-stepped frames. Most tests publish remote
 * options, start the facade, register fakes with AddFake and then check two records: the calls a
 * fake received and what the bus recorder heard. Because time moves only through app.Step and
 * RunFrames, a test can tell an effect inside a call from one that arrives a frame later.
 * Cross-promotion behaviour is supplied by installing a small port object before the facade
 * starts.
 */
#include "game/services/ads/AdSdk.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Application.h"
#include "engine/platform/Platform.h"
#include "game/foundation/SdkGameSaveData.h"
#include "game/ports/CrossPromotion.h"
#include "game/ports/Port.h"
#include "game/services/ads/AdRecords.h"
#include "game/services/ads/testing/AdTestSupport.h"

namespace ZenkorSDK {
namespace {

using testing::BusRecorder;
using testing::FakeAd;

class AdSdkTest : public testing::AdsTest {
 protected:
  BusRecorder bus;
};

TEST_F(AdSdkTest, NetworksAreAnnouncedOnePerFrameInOptionOrder) {
  FakeAd* own = nullptr;
  struct OwnMaker final : ::CrossPromotion::Absent {
    explicit OwnMaker(FakeAd** made) : made(made) {}
    void MakeOwnAdapter(std::unique_ptr<AdBase>& adapter) override {
      // The raw pointer is taken before the move, because ownership leaves through `adapter`. The
      // test keeps it only to inspect the fake afterwards.
      auto ad = std::make_unique<FakeAd>("own");
      *made = ad.get();
      adapter = std::move(ad);
    }
    FakeAd** made;
  };
  ports::Install<::CrossPromotion>(std::make_unique<OwnMaker>(&own));
  // Consent is given before the facade starts; both the announcement of "first" and the own
  // adapter are expected to carry it.
  DataGDPRConfirm::Instance()->SetGDPRAgreeState(true);
  // Three names with one switched off: skipped=0 must yield no announcement, so exactly two are
  // expected, in the order written here.
  Options({{"ad_provider", "first=1;skipped=0;own=1"}});
  WatchDog::Instance()->ForceSetNoDog();
  AdSdk* sdk = AdSdk::Instance();
  sdk->InitAds(engine::GameObject::Create("Canvas"));
  // Holds the running total after each step, not the number per frame; a run such as 0, 1, 2, 2
  // means one announcement in each of two neighbouring frames.
  std::vector<size_t> perFrame;
  for (int i = 0; i < 12; ++i) {
    app.Step();
    perFrame.push_back(bus.inits.size());
  }
  ASSERT_EQ(bus.inits.size(), 2u);
  EXPECT_EQ(bus.inits[0].adName, "first");
  EXPECT_EQ(bus.inits[1].adName, "own");
  EXPECT_TRUE(bus.inits[0].gdprConsent);
  EXPECT_EQ(bus.inits[0].adConfig, sdk->adConfig());
  // Two announcements in the same frame would jump from 0 to 2, so no entry would equal 1 and the
  // assertion below would fail. The total ends at 2, as asserted above, so a frame with total 1 is
  // not the last and firstAt + 1 can be read.
  auto firstAt = std::find(perFrame.begin(), perFrame.end(), 1u);
  ASSERT_NE(firstAt, perFrame.end());
  EXPECT_EQ(*(firstAt + 1), 2u) << "the next name in the next frame";
  // Only "own" got an adapter, through the installed port; "first" was announced without adding
  // anything to the list.
  ASSERT_EQ(sdk->adList().size(), 1u);
  EXPECT_EQ(sdk->adList()[0].get(), own);
  EXPECT_TRUE(own->consent());
}

TEST_F(AdSdkTest, EventsAreRelayedAFrameLaterAndAFinishCallbackRunsOnce) {
  Options({{"ad_provider", "a=1"}, {"ad_opts", "rewardedvideo_on=1"}, {"full_opts_extra", "video_cap=5"}});
  AdSdk* sdk = StartFacade();
  FakeAd* a = AddFake(sdk, "a");
  a->video = true;
  // Drops whatever start-up and registration sent, so the exact comparisons below see this video's
  // events only.
  bus.events.clear();
  int finished = 0;
  sdk->ShowRewardedVideo([&] { ++finished; });
  EXPECT_EQ(bus.events, std::vector<std::string>{"a:rewardvideo_opened"}) << "the facade's own open goes at once";
  a->Report(AdEvent::rewardvideo_finished);
  EXPECT_EQ(bus.events.size(), 1u) << "never inside the adapter's call";
  app.Step();
  EXPECT_EQ(bus.events.back(), "a:rewardvideo_finished");
  EXPECT_EQ(finished, 1);
  // A pending callback takes the finish for itself, so "complete" is not broadcast. The second
  // report below finds no callback left and is broadcast as "complete" instead.
  EXPECT_EQ(bus.Count("complete"), 0);
  a->Report(AdEvent::rewardvideo_finished);
  app.Step();
  EXPECT_EQ(finished, 1) << "each finish callback runs at most once";
  EXPECT_EQ(bus.Count("complete"), 1);
}

TEST_F(AdSdkTest, ALaterVideoWithoutCallbackReplacesThePendingOne) {
  Options({{"ad_provider", "a=1"}, {"ad_opts", "rewardedvideo_on=1"}, {"full_opts_extra", "video_cap=5"}});
  AdSdk* sdk = StartFacade();
  FakeAd* a = AddFake(sdk, "a");
  a->video = true;
  int finished = 0;
  sdk->ShowRewardedVideo([&] { ++finished; });
  // The call without a callback clears the one given just before. The finish then counts as one
  // without a callback: `finished` stays 0 and "complete" goes out once.
  sdk->ShowRewardedVideo();
  a->Report(AdEvent::rewardvideo_finished);
  app.Step();
  EXPECT_EQ(finished, 0);
  EXPECT_EQ(bus.Count("complete"), 1);
}

TEST_F(AdSdkTest, BannerGoesToTheLoadedNetworkOfHighestPriorityFirstOfEquals) {
  Options({{"ad_provider", "a=1"}, {"ad_opts", "banner_on=1"}});
  AdSdk* sdk = StartFacade();
  // The last argument is the priority. "early" and "late" tie at 5 so that only the order of
  // adding can separate them, and "unloaded" has the highest value but never gets a banner.
  FakeAd* low = AddFake(sdk, "low", 3);
  FakeAd* early = AddFake(sdk, "early", 5);
  FakeAd* late = AddFake(sdk, "late", 5);
  FakeAd* unloaded = AddFake(sdk, "unloaded", 9);
  // With one banner loaded, priority 3 wins over 5, 5 and 9: a network without a loaded banner is
  // passed over whatever its priority.
  low->banner = true;
  sdk->ShowBanner();
  EXPECT_EQ(sdk->currentBanner(), low);
  early->banner = late->banner = true;
  sdk->ShowBanner();
  EXPECT_EQ(sdk->currentBanner(), early);
  // Moving to a better network hides the old banner, so two banners are never left up together.
  EXPECT_EQ(low->calls, (std::vector<std::string>{"ShowBanner", "HideBanner"}));
  sdk->ShowBanner();
  EXPECT_EQ(early->calls, (std::vector<std::string>{"ShowBanner", "ShowBanner"})) << "shown again, never hidden";
  EXPECT_TRUE(late->calls.empty());
  EXPECT_TRUE(unloaded->calls.empty());
  // Pausing both hides the banner and forgets which network showed it.
  sdk->OnPause();
  EXPECT_EQ(sdk->currentBanner(), nullptr);
  EXPECT_EQ(early->calls.back(), "HideBanner");
}

TEST_F(AdSdkTest, BannerWaitsForTheRatingWhenTheOptionsSaySo) {
  Options({{"ad_provider", "a=1"}, {"ad_opts", "banner_on=1"}, {"app_opts", "ad_after_rate=1;switch_menu=x"}});
  AdSdk* sdk = StartFacade();
  EXPECT_TRUE(sdk->GetAdAfterRated());
  EXPECT_TRUE(sdk->GetVideoSwitch()) << "not a number keeps the value";
  // The banner is loaded from the start, so the missing rating is the only thing that can hold it
  // back below.
  AddFake(sdk, "a")->banner = true;
  sdk->ShowBanner();
  EXPECT_EQ(sdk->currentBanner(), nullptr);
  RateController::Instance()->SetIsRated(true);
  sdk->ShowBanner();
  EXPECT_NE(sdk->currentBanner(), nullptr);
}

TEST_F(AdSdkTest, ResumeAsksForAnAdOnlyAfterTheMenuInterval) {
  Options({{"ad_provider", "a=1"}, {"full_opts_extra", "video_menu=10;rewardedvideo=1"}});
  int64_t now = 1'700'000'000'000;
  AdSdk* sdk = AdSdk::Instance();
  // The clock reads `now` by reference, so adding to `now` moves the facade's time. It is set
  // before StartFacade so that start-up already runs on it.
  sdk->SetClock([&] { return now; });
  sdk = StartFacade();
  AddFake(sdk, "a")->video = true;
  sdk->OnPause();
  // Times are in milliseconds, so this is 2 minutes and falls short of video_menu=10. The 10
  // further minutes below reach the interval and exactly one request goes out.
  now += 2 * 60'000;
  sdk->OnResume();
  EXPECT_EQ(bus.Count("open_ads_loaded:1"), 0);
  sdk->OnPause();
  now += 10 * 60'000;
  sdk->OnResume();
  EXPECT_EQ(bus.Count("open_ads_loaded:1"), 1);
  EXPECT_FALSE(GameSaveData::Instance()->GetData("lastDT").empty()) << "the granted time is kept";
}

TEST_F(AdSdkTest, SkippedVersionAnnouncesNothingButReadsTheAppOptions) {
  // The version is shared by the whole process, so it is kept here and put back at the end. The
  // checks in between are EXPECTs, which do not leave the test early, so a failed one still
  // reaches the restore.
  const std::string version = engine::Application::version();
  engine::Application::SetVersion("2.0.1");
  Options({{"ad_provider", "a=1"}, {"app_opts", "skip_ad=2.0.1;contact_email=help@example.com;switch_menu=0"}});
  AdSdk* sdk = StartFacade();
  app.RunFrames(5);
  EXPECT_TRUE(bus.inits.empty());
  EXPECT_EQ(sdk->GetContactEmail(), "help@example.com");
  EXPECT_FALSE(sdk->GetVideoSwitch());
  engine::Application::SetVersion(version);
}

TEST_F(AdSdkTest, RemoteRedirectIsNeverOpenedByItself) {
  Options({{"ad_provider", "a=1"}, {"app_opts", "force_redirect=2;redirect_url=https%3A%2F%2Fexample.com"}});
  // Start-up is what is under test: the record is emptied just before it, so a single platform
  // call made while starting would fail the last check.
  engine::Platform::ClearRecordedCalls();
  AdSdk* sdk = StartFacade();
  EXPECT_TRUE(sdk->IsForceRedirect());
  EXPECT_EQ(sdk->GetRedirectType(), 2);
  EXPECT_TRUE(engine::Platform::recordedCalls().empty());
}

// The reward board can show once the catalogue has started and the board merged its document, with or without a
// catalogue ad to show; never without the "own" network.
TEST_F(AdSdkTest, TheRewardBoardShowsOnceTheCatalogueStartedWhetherOrNotItHasAnAd) {
  // Overrides just the three answers this test varies. `showable` stays false throughout, which
  // shows that the board does not depend on a catalogue ad.
  struct Promotion final : ::CrossPromotion::Absent {
    bool started = false, showable = false, board = false;
    bool SelfAdShowable() override { return showable; }
    bool SelfAdInitialised() override { return started; }
    bool RewardBoardReady() override { return board; }
  };
  auto owned = std::make_unique<Promotion>();
  // Taken before the move into the port, so the flags can still be flipped on the installed
  // object.
  Promotion& promo = *owned;
  ports::Install<::CrossPromotion>(std::move(owned));
  Options({{"ad_provider", "own=1"}});
  AdSdk* sdk = StartFacade();
  EXPECT_FALSE(sdk->IsShowRewardBoard()) << "nothing started";
  promo.board = true;
  EXPECT_FALSE(sdk->IsShowRewardBoard()) << "the catalogue has not started";
  promo.started = true;
  EXPECT_TRUE(sdk->IsShowRewardBoard()) << "started, though it has no ad to show";
  promo.board = false;
  EXPECT_FALSE(sdk->IsShowRewardBoard()) << "the board has not merged its document";
}

TEST_F(AdSdkTest, QueriesAnswerTheirDefaultsWithoutOptionsAndFirstOrLastPairOtherwise) {
  // The first four queries run before options are set or the facade is started, so they show the
  // built-in defaults.
  AdSdk* sdk = AdSdk::Instance();
  EXPECT_EQ(sdk->GetAdLoadingDuration(), 1.0f);
  EXPECT_TRUE(sdk->IsFilterIp());
  EXPECT_EQ(sdk->GetNotificationContent(), (std::vector<int>{24, 72, 120, 360, 480, 600}));
  EXPECT_EQ(sdk->GetOnlineParam("ad_provider"), "");

  // Keys are repeated with different values on purpose: the answer tells whether a query takes the
  // first or the last pair. For ip_filter the first exe is 0, so filtering is off although exe=1
  // follows.
  Options({{"ad_provider", "a=1"},
           {"app_opts", "ad_loading=3;ad_loading=5;rate_pop=2;rate_pop=9;redirect_url=first;redirect_url=second"},
           {"ip_filter", "exe=0;exe=1;check=c1;check=c2"},
           {"fb_share", "url=one;url=two"},
           {"notification", "timespan=1,2;exe=1;timespan=5,x,7"}});
  sdk = StartFacade();
  EXPECT_EQ(sdk->GetAdLoadingDuration(), 3.0f) << "first wins";
  EXPECT_EQ(sdk->GetRatePopTimes(), 2);
  EXPECT_EQ(sdk->GetRedirectUrl(), "first");
  EXPECT_FALSE(sdk->IsFilterIp());
  EXPECT_EQ(sdk->GetCheckUrl(), "c1");
  EXPECT_EQ(sdk->GetFbShareUrl(), "two") << "last wins";
  EXPECT_EQ(sdk->GetNotificationContent(), (std::vector<int>{5, 7})) << "timespan before exe is ignored; x skipped";
  // The raw configuration keeps both url pairs; choosing one of them is left to the individual
  // query.
  EXPECT_EQ(sdk->GetRemoteConfig("fb_share").size(), 2u);

  // Changed after the start without starting again: the query sees the new text, cannot read a
  // number in it and returns the default of 1.0.
  engine::RemoteSettings::Set("app_opts", "ad_loading=soon");
  EXPECT_EQ(sdk->GetAdLoadingDuration(), 1.0f) << "not a number";
}

}  // namespace
}  // namespace ZenkorSDK
