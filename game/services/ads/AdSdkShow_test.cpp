// The show rules: pacing, the weighted pick, the rewarded cap and what a refusal sends.
#include <gtest/gtest.h>

#include "game/foundation/GameRandom.h"
#include "game/services/ads/AdSdk.h"
#include "game/services/ads/testing/AdTestSupport.h"

namespace ZenkorSDK {
namespace {

using testing::BusRecorder;
using testing::FakeAd;

// Draws what the test says: Range answers `r`, Value answers `value`.
class FixedRandom final : public RandomSource {
 public:
  void InitState(int) override {}
  float Value() override { return value; }
  // Ignores the upper bound, so a test must keep r below the total of the loaded priorities.
  int Range(int min, int) override { return min + r; }
  int r = 0;
  float value = 0;
};

class AdShowTest : public testing::AdsTest {
 protected:
  // Both formats are on by default, so most tests vary only the pacing, cap or delay passed in
  // `extra`.
  AdSdk* Start(std::string extra, std::string ads = "full_on=1;rewardedvideo_on=1") {
    Options({{"ad_provider", "a=1"}, {"ad_opts", std::move(ads)}, {"full_opts_extra", std::move(extra)}});
    return StartFacade();
  }
  // Compares whole lines, so the expected text must include the log prefix.
  bool HasLine(const std::string& line) {
    auto lines = log.Lines();
    return std::find(lines.begin(), lines.end(), line) != lines.end();
  }
  BusRecorder bus;
  std::shared_ptr<FixedRandom> random = std::make_shared<FixedRandom>();
  // Declared after `random` because members are initialised in declaration order and this one
  // installs that object.
  ScopedRandomSource scoped{random};
};

TEST_F(AdShowTest, PacingPassesEveryThirdRequestAndAMissSendsNoRefusal) {
  AdSdk* sdk = Start("times=3");
  AddFake(sdk, "a");
  std::vector<int> passed;
  for (int times = 1; times <= 9; ++times)
    if (sdk->CanShowInterstitial(times)) passed.push_back(times);
  EXPECT_EQ(passed, (std::vector<int>{3, 6, 9}));
  EXPECT_EQ(bus.Count("cancel"), 0);
  EXPECT_TRUE(HasLine("[ZenkorSDK]:AdSdk times not match"));

  sdk->ShowSmartInterstitial(1);
  EXPECT_EQ(bus.Count("cancel"), 1) << "the smart call sends its own";
}

TEST_F(AdShowTest, WithoutTimesNoPacedRequestPassesAndRefusalsSendTheirEvent) {
  AdSdk* sdk = Start("video_cap=1");
  AddFake(sdk, "a");
  EXPECT_FALSE(sdk->CanShowInterstitial(0)) << "times 0 (absent) lets none pass";
  EXPECT_EQ(bus.Count("cancel"), 0);

  // These options replace the first set, and Init reads them into the running facade. Without
  // full_on the request now fails on the options, before its pacing is looked at.
  Options({{"ad_opts", "rewardedvideo_on=1"}});
  AdSdk::Instance()->adConfig()->Init();
  sdk->ShowSmartInterstitial(3);
  EXPECT_EQ(bus.Count("cancel"), 2) << "interstitials off: once from the test, once from the smart call";
}

TEST_F(AdShowTest, NoAdaptersRefusesOnce) {
  AdSdk* sdk = Start("times=1");
  // The direct call skips the pacing, so the empty adapter list is what refuses it.
  sdk->ShowInterstitial();
  EXPECT_EQ(bus.Count("cancel"), 1);
  EXPECT_TRUE(HasLine("[ZenkorSDK]:AdSdk adList.Count is zero"));
  sdk->ShowRewardedVideo([] { FAIL() << "a refused video never calls back"; });
  EXPECT_EQ(bus.Count("cancel"), 2);
}

TEST_F(AdShowTest, BadSwitchRefusesEveryShow) {
  // StartFacade is deliberately not called here, so the options are set but the watchdog still
  // reports its bad state.
  Options({{"ad_provider", "a=1"}, {"ad_opts", "full_on=1;rewardedvideo_on=1"}});
  AdSdk* sdk = AdSdk::Instance();
  EXPECT_FALSE(sdk->CanShowInterstitial(3));
  sdk->ShowRewardedVideo();
  EXPECT_EQ(bus.Count("cancel"), 2);
  EXPECT_TRUE(HasLine("[ZenkorSDK]:WatchDog is bad state: True"));
}

TEST_F(AdShowTest, WeightedPickFollowsTheCumulativePriorities) {
  // The high cap keeps the rewarded limit out of the way of the four shows below.
  AdSdk* sdk = Start("times=1;video_cap=100");
  FakeAd* a = AddFake(sdk, "a", 1);
  // If an unloaded network were counted, its 50 would move the totals and the draws below would
  // pick differently.
  FakeAd* unloaded = AddFake(sdk, "unloaded", 50);
  FakeAd* b = AddFake(sdk, "b", 3);
  a->video = b->video = true;
  struct Case {
    int r;
    FakeAd* picked;
  };
  for (Case c : {Case{0, a}, Case{1, b}, Case{2, b}, Case{3, b}}) {
    random->r = c.r;
    // Cleared before each draw, so the expectations see the calls of that draw alone.
    a->calls.clear();
    b->calls.clear();
    sdk->ShowRewardedVideo();
    EXPECT_EQ(c.picked->calls, std::vector<std::string>{"ShowRewardedVideo"}) << "r = " << c.r;
    EXPECT_EQ((c.picked == a ? b : a)->calls.size(), 0u) << "r = " << c.r;
  }
  EXPECT_TRUE(unloaded->calls.empty());
}

TEST_F(AdShowTest, ZeroPriorityIsNeverPickedAndAllZeroPicksNothing) {
  AdSdk* sdk = Start("times=1");
  FakeAd* zero = AddFake(sdk, "zero", 0);
  FakeAd* two = AddFake(sdk, "two", 2);
  zero->interstitial = two->interstitial = true;
  // The cumulative values are 0 and 2, so 0 and 1 cover the whole range of draws, and both must go
  // to `two`.
  for (int r : {0, 1}) {
    random->r = r;
    sdk->ShowInterstitial();
    // Without a delay option the interstitial opens one frame after the request, so the frame has
    // to run before the calls are counted.
    app.Step();
  }
  EXPECT_TRUE(zero->calls.empty());
  EXPECT_EQ(two->calls.size(), 2u);
  // Leaves only the adapter of priority 0 loaded: the total is 0, the pick is null and the request
  // is refused.
  two->interstitial = false;
  sdk->ShowInterstitial();
  EXPECT_EQ(bus.Count("cancel"), 1);
}

TEST_F(AdShowTest, RewardedCapAllowsOneMoreThanItsValue) {
  AdSdk* sdk = Start("video_cap=0");
  AddFake(sdk, "a")->video = true;
  // The count is 0 and the cap is 0, so the first video passes; after it 1 is above 0.
  EXPECT_TRUE(sdk->canWatchVideo());
  sdk->ShowRewardedVideo();
  EXPECT_EQ(sdk->PopVideoTimes(), 1);
  EXPECT_FALSE(sdk->canWatchVideo());
  sdk->ShowRewardedVideo();
  // The one event comes from the second show; the canWatchVideo call before it adds none.
  EXPECT_EQ(bus.Count("cancel"), 1);
  EXPECT_EQ(bus.Count("a:rewardvideo_opened"), 1);
}

TEST_F(AdShowTest, DelayedInterstitialOpensWithinTheDelayAndAMutedOneMutesFirst) {
  AdSdk* sdk = Start("times=1;delay=5");
  FakeAd* a = AddFake(sdk, "a");
  a->interstitial = true;
  random->value = 0.5f;
  // Sets only the facade's flag; the adapter hears of it when the interstitial opens, which is why
  // the call list is still empty at 0.5 s.
  sdk->SetMute();
  sdk->ShowInterstitial();
  app.RunFor(0.5);
  EXPECT_TRUE(a->calls.empty()) << "waits a random 0 to 5 s";
  // Brings the total to 5.5 s, past the longest possible wait, so the check does not depend on the
  // exact draw.
  app.RunFor(5);
  EXPECT_EQ(a->calls, (std::vector<std::string>{"SetMute", "ShowInterstitial"}));
  EXPECT_EQ(bus.Count("a:interstitial_opened"), 1);
}

}  // namespace
}  // namespace ZenkorSDK
