/*
 * Runs ad units through whole loads and shows inside an App, stepping frames and comparing the
 * events that arrive, in order, with an expected list. Run times are picked to fall just before or
 * after a delay or countdown, so changing the configured seconds means changing them too. Since
 * events wait for a frame step, tests step the app between an action and the check of its events.
 */
#include "engine/services/TestAdNetwork.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/AudioDevice.h"
#include "engine/core/App.h"
#include "engine/core/testing/LogCapture.h"
#include "engine/render/Screen.h"
#include "engine/ui/UiTestUtil.h"

namespace engine {
namespace {

// A unit whose every event is written down in order, with the frame it arrived in.
struct Recorder {
  // The handlers made by Events hold a pointer to this recorder, so it must stay in place and
  // outlive the unit; tests declare it before the unit for that reason.
  std::vector<std::string> events;
  TestAdEvents Events() {
    return {.loaded = [this] { events.push_back("loaded"); },
            .loadFailed = [this](const std::string& e) { events.push_back("failed:" + e); },
            .opened = [this] { events.push_back("opened"); },
            .rewarded = [this] { events.push_back("rewarded"); },
            .closed = [this] { events.push_back("closed"); },
            .revenue = [this](double v, const std::string& c) {
              // Keeps four characters of the six-decimal text: 0.02 becomes "0.020000" and then
              // "0.02", and 0.5 gives "0.50".
              events.push_back("revenue:" + std::to_string(v).substr(0, 4) + c);
            }};
  }
};

class TestAdNetworkTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The tap positions used below depend on this size.
    Screen::SetResolution(1080, 1920);
    TestAdNetwork::Configure({.loadDelaySeconds = 0.5f, .showSeconds = 3.0f, .revenuePerShow = 0.02});
  }
  App app;
  testing::LogCapture log;
  Recorder rec;
};

TEST_F(TestAdNetworkTest, LoadsAfterTheDelayAndNeverInsideTheCall) {
  TestAdUnit unit(TestAdFormat::Interstitial, "f1", rec.Events());
  ASSERT_TRUE(unit.Load(false));
  EXPECT_FALSE(unit.Load(false)) << "a load under way is not asked twice";
  EXPECT_TRUE(rec.events.empty());
  // 0.4 s stays short of the 0.5 s delay; the next 0.2 s goes past it.
  app.RunFor(0.4);
  EXPECT_FALSE(unit.isLoaded());
  app.RunFor(0.2);
  EXPECT_TRUE(unit.isLoaded());
  EXPECT_EQ(rec.events, std::vector<std::string>{"loaded"});
  // Still 1 after two calls, because the refused one is not counted.
  EXPECT_EQ(TestAdNetwork::loadRequests(), 1);
}

TEST_F(TestAdNetworkTest, ToldToFailFailsThatManyLoadsWithAReason) {
  TestAdNetwork::FailLoads(2);
  TestAdUnit unit(TestAdFormat::Rewarded, "v1", rec.Events());
  // The plan of 2 falls to 1 and then 0, so the third load succeeds. Each failure returns the unit
  // to Idle, which is why Load is accepted every time round.
  for (int i = 0; i < 3; ++i) {
    ASSERT_TRUE(unit.Load(false));
    app.RunFor(0.6);
  }
  ASSERT_EQ(rec.events.size(), 3u);
  // rfind with position 0 matches only at the start, so this checks the prefix and leaves the rest
  // of the reason free.
  EXPECT_EQ(rec.events[0].rfind("failed:No fill", 0), 0u) << rec.events[0];
  EXPECT_EQ(rec.events[1], rec.events[0]);
  EXPECT_EQ(rec.events[2], "loaded");
  std::string error;
  TestAdUnit empty(TestAdFormat::Rewarded, "v2", {});
  EXPECT_FALSE(empty.Show(false, &error));
  EXPECT_EQ(error, "no ad loaded");
}

TEST_F(TestAdNetworkTest, RewardedShowCountsDownThenRewardsAndClosesOnce) {
  TestAdUnit unit(TestAdFormat::Rewarded, "v1", rec.Events());
  unit.Load(true);
  app.RunFor(0.6);
  // Drops "loaded", so the lists below hold only the show's events.
  rec.events.clear();
  ASSERT_TRUE(unit.Show());
  EXPECT_TRUE(rec.events.empty()) << "opened arrives in a frame step";
  EXPECT_FALSE(unit.isLoaded()) << "a shown ad is used up";
  app.Step();
  EXPECT_EQ(rec.events, (std::vector<std::string>{"opened", "revenue:0.02USD"}));
  EXPECT_TRUE(TestAdNetwork::placeholderShowing());
  // One frame has already been taken off the 3 s, and rounding up still gives 3. After 1.2 s more,
  // a little under 1.8 s is left, which reads "2"; another 2 s takes it past the end.
  EXPECT_EQ(TestAdNetwork::placeholderCountdownText(), "3");
  app.RunFor(1.2);
  EXPECT_EQ(TestAdNetwork::placeholderCountdownText(), "2");
  app.RunFor(2.0);
  EXPECT_FALSE(TestAdNetwork::placeholderShowing());
  EXPECT_EQ(rec.events, (std::vector<std::string>{"opened", "revenue:0.02USD", "rewarded", "closed"}));
  app.RunFor(1.0);
  EXPECT_EQ(rec.events.size(), 4u) << "nothing more after the close";
}

TEST_F(TestAdNetworkTest, ClosedEarlyGivesNoRewardAndAMutedShowPutsTheVolumeBack) {
  Audio::device().SetMasterVolume(0.7f);
  TestAdUnit unit(TestAdFormat::Rewarded, "v1", rec.Events());
  unit.Load(false);
  app.RunFor(0.6);
  rec.events.clear();
  ASSERT_TRUE(unit.Show(/*muted=*/true));
  EXPECT_FLOAT_EQ(Audio::device().masterVolume(), 0.0f);
  app.RunFor(1.0);
  // The volume comes back within this call, but the closed event needs the step that follows.
  ASSERT_TRUE(TestAdNetwork::ClosePlaceholder());
  app.Step();
  EXPECT_EQ(rec.events, (std::vector<std::string>{"opened", "revenue:0.02USD", "closed"}));
  EXPECT_FLOAT_EQ(Audio::device().masterVolume(), 0.7f);
}

TEST_F(TestAdNetworkTest, ThePlayerTapsCloseOnThePlaceholder) {
  test::MakeEventSystem();
  test::Pointer finger{app};
  TestAdUnit unit(TestAdFormat::Rewarded, "v1", rec.Events());
  unit.Load(false);
  app.RunFor(0.6);
  rec.events.clear();
  unit.Show();
  app.Step();
  finger.Tap({540, 960});  // the backdrop: nothing happens
  EXPECT_TRUE(TestAdNetwork::placeholderShowing());
  // The button's centre: 1080 - 140 = 940 across and 1920 - 90 = 1830 up.
  finger.Tap({940, 1830});  // the Close button in the top right corner
  app.Step();
  EXPECT_FALSE(TestAdNetwork::placeholderShowing());
  EXPECT_EQ(rec.events, (std::vector<std::string>{"opened", "revenue:0.02USD", "closed"}));
}

TEST_F(TestAdNetworkTest, OneFullScreenAdAtATimeAndADeadUnitHearsNothing) {
  Recorder other;
  TestAdUnit a(TestAdFormat::Interstitial, "a", rec.Events());
  auto b = std::make_unique<TestAdUnit>(TestAdFormat::Interstitial, "b", other.Events());
  a.Load(false);
  b->Load(false);
  app.RunFor(0.6);
  ASSERT_TRUE(a.Show());
  std::string error;
  EXPECT_FALSE(b->Show(false, &error));
  EXPECT_EQ(error, "another ad is on screen");
  b->Load(false);  // already loaded: refused
  // Destroyed while the other unit's ad is up. Its refused Show and Load queued nothing, so
  // "loaded" stays its only event.
  b.reset();
  app.RunFor(4);
  EXPECT_EQ(other.events, std::vector<std::string>{"loaded"});
  EXPECT_EQ(rec.events.back(), "closed");
}

TEST_F(TestAdNetworkTest, ThrowingListenerIsContainedAndTheShowGoesOn) {
  // Throws an int, so containment has to cover more than std::exception. The closed event, due in
  // a later step, must still arrive.
  TestAdUnit unit(TestAdFormat::Interstitial, "f", {.opened = [] { throw 1; }, .closed = [this] {
                                                      rec.events.push_back("closed");
                                                    }});
  unit.Load(false);
  app.RunFor(0.6);
  unit.Show();
  app.RunFor(4);
  EXPECT_EQ(rec.events, std::vector<std::string>{"closed"});
}

TEST_F(TestAdNetworkTest, BannerStaysLoadedWhileShownAndHidden) {
  TestAdUnit banner(TestAdFormat::Banner, "b", rec.Events());
  banner.Load(false);
  app.RunFor(0.6);
  ASSERT_TRUE(banner.Show());
  // Called before any frame step, so a doubled Revenue would show up in the list below.
  ASSERT_TRUE(banner.Show()) << "a second show of the strip is harmless";
  app.Step();
  EXPECT_EQ(rec.events, (std::vector<std::string>{"loaded", "revenue:0.02USD"}));
  EXPECT_TRUE(banner.isShowing());
  banner.Hide();
  EXPECT_FALSE(banner.isShowing());
  EXPECT_TRUE(banner.isLoaded());
}

TEST_F(TestAdNetworkTest, EachNamedNetworkKeepsItsOwnSettingsFailuresAndCounts) {
  // "slow" has its own delay and revenue (and so no failures); "dry" never fills; "odd" fails one load of its
  // own; "plain" has nothing of its own and follows the default network, which is told to fail two loads.
  TestAdNetwork::Configure("slow", {.loadDelaySeconds = 2.0f, .showSeconds = 1.0f, .revenuePerShow = 0.5});
  TestAdNetwork::Configure("dry", {.loadDelaySeconds = 0.5f, .fills = false});
  TestAdNetwork::FailLoads("odd", 1);
  // Does not add to "odd", which has had a count of its own since the line above.
  TestAdNetwork::FailLoads(2);
  struct Case {
    const char* network;
    std::vector<std::string> firstTwoLoads;  // after 2.1 s each
  };
  // The rows share one run, so their order matters: with "" ahead of "plain", the default's
  // failures would fall on "" and "plain" would load.
  const Case cases[] = {
      {"slow", {"loaded"}},  // loaded: a second load is refused
      {"dry", {"failed:No fill", "failed:No fill"}},
      {"odd", {"failed:No fill", "loaded"}},
      {"plain", {"failed:No fill", "failed:No fill"}},
      {"", {"loaded"}},  // the default's two failures are used up by "plain"
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.network);
    Recorder r;
    TestAdUnit unit(TestAdFormat::Interstitial, "f", r.Events(), c.network);
    EXPECT_EQ(unit.network(), c.network);
    for (int i = 0; i < 2; ++i) {
      unit.Load(false);
      // Longer than the 2 s delay of "slow", the longest here, so each load is settled before the
      // next is tried.
      app.RunFor(2.1);
    }
    for (std::string& e : r.events)
      if (e.rfind("failed:No fill", 0) == 0) e = "failed:No fill";  // the reason's wording may grow
    EXPECT_EQ(r.events, c.firstTwoLoads);
  }
  EXPECT_EQ(TestAdNetwork::loadRequests("slow"), 1);
  EXPECT_EQ(TestAdNetwork::loadRequests("dry"), 2);
  EXPECT_EQ(TestAdNetwork::loadRequests("nobody"), 0);
  // In row order; "slow" and "" add only 1 each because their second load is refused while the
  // first ad is still loaded.
  EXPECT_EQ(TestAdNetwork::loadRequests(), 1 + 2 + 2 + 2 + 1) << "the total counts every network";
  EXPECT_FLOAT_EQ(TestAdNetwork::settings("plain").loadDelaySeconds, 0.5f) << "follows the default";

  Recorder slow;
  TestAdUnit unit(TestAdFormat::Interstitial, "f", slow.Events(), "slow");
  unit.Load(false);
  app.RunFor(1.9);
  EXPECT_FALSE(unit.isLoaded()) << "its own delay";
  app.RunFor(0.2);
  ASSERT_TRUE(unit.Show());
  // Just past the 1 s countdown of "slow"; the default's 3 s would still be running, and no close
  // would have arrived.
  app.RunFor(1.1);
  EXPECT_EQ(slow.events, (std::vector<std::string>{"loaded", "opened", "revenue:0.50USD", "closed"}));
  EXPECT_TRUE(unit.lastShowCompleted()) << "its own countdown ran out";
  EXPECT_EQ(TestAdNetwork::showsStarted("slow"), 1);
  EXPECT_EQ(TestAdNetwork::showsStarted("dry"), 0);
}

TEST_F(TestAdNetworkTest, ACloseBeforeTheCountdownEndsIsNotACompletedShow) {
  TestAdUnit unit(TestAdFormat::Interstitial, "f", rec.Events());
  unit.Load(false);
  app.RunFor(0.6);
  ASSERT_TRUE(unit.Show());
  app.RunFor(1);
  ASSERT_TRUE(TestAdNetwork::ClosePlaceholder());
  EXPECT_FALSE(unit.lastShowCompleted());
  // The early close left the unit Idle, so it can load again; the second show then has to turn the
  // completed flag to true.
  unit.Load(false);
  app.RunFor(0.6);
  ASSERT_TRUE(unit.Show());
  app.RunFor(3.1);
  EXPECT_TRUE(unit.lastShowCompleted());
}

// Uses no fixture, because it needs two Apps one after the other and settings nobody has
// configured.
TEST(TestAdNetworkRuns, SettingsBelongToOneRun) {
  {
    App app;
    // Had either setting carried over, the load below would fail or still be waiting out its 9 s
    // after 0.6 s.
    TestAdNetwork::FailLoads(-1);
    TestAdNetwork::Configure({.loadDelaySeconds = 9});
  }
  App app;
  // 0.5 is the default written in TestAdSettings itself.
  EXPECT_FLOAT_EQ(TestAdNetwork::settings().loadDelaySeconds, 0.5f);
  TestAdUnit unit(TestAdFormat::Interstitial, "f", {});
  unit.Load(false);
  app.RunFor(0.6);
  EXPECT_TRUE(unit.isLoaded());
}

}  // namespace
}  // namespace engine
