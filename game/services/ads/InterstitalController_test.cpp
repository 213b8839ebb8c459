// One interstitial request from the placement policy to its continuation: how it ends (close, cancel, time-out,
// back in the foreground), the loading dialog, pacing and the daily count.
#include <gtest/gtest.h>

#include "game/foundation/GameClock.h"
#include "game/ports/PlayerRecord.h"
#include "game/ports/Port.h"
#include "game/services/ads/ADManager.h"
#include "game/services/ads/DataVideo.h"
#include "game/services/ads/InterstitalController.h"
#include "game/services/ads/testing/AdTestSupport.h"

namespace {

using ZenkorSDK::AdEvent;
using ZenkorSDK::testing::FakeAd;

// A player past the interstitials' level gate.
struct Level10 final : PlayerRecord::Absent {
  Figures Holdings() override { return {.level = 10}; }
};

// Joins the placement policy, the controller and the facade with one fake network, so a request
// travels the whole way and only the ad itself is simulated.
class InsertFlowTest : public ZenkorSDK::testing::AdsTest {
 protected:
  // `interval` becomes the pacing option "times" and `loadingSeconds` the "ad_loading" option.
  // Options are published before the facade starts, and the dialog maker is set before Init, which
  // reads it just once.
  void Start(int interval, int loadingSeconds) {
    GameClock::SetSource(std::make_shared<ManualGameClock>(1'700'000'000'000));
    Options({{"ad_provider", "a=1"},
             {"ad_opts", "full_on=1;rewardedvideo_on=1"},
             {"full_opts_extra", "times=" + std::to_string(interval)},
             {"app_opts", "ad_loading=" + std::to_string(loadingSeconds)}});
    ad = AddFake(StartFacade(), "a");
    ad->interstitial = true;
    ports::Install<PlayerRecord>(std::make_unique<Level10>());
    InterstitalController::SetDialogMaker([this](engine::Transform*) {
      return InterstitalController::LoadingDialog{.show = [this] { dialog.push_back("show"); },
                                                  .close = [this] { dialog.push_back("close"); }};
    });
    DataVideo::Instance()->Init();
    // A cap of 100 and no cooldown keep the policy's own limits out of the way, so refusals come
    // from pacing or from a flow already running.
    ADManager::Instance()->InitFrom("[]", R"({"MaxLimit": 100, "Cooldown": 0, "Showcase": []})");
    // Loading is allowed here for all tests; whether the dialog appears then depends on
    // loadingSeconds alone.
    InterstitalController::Instance()->Init(engine::GameObject::Create("UIRoot")->transform(), true);
  }
  void Request() {
    ADManager::Instance()->ShowInsertAD("TaskReward", [this] { ++runs; });
  }
  int Shows() const { return static_cast<int>(std::count(ad->calls.begin(), ad->calls.end(), "ShowInterstitial")); }
  int Counted() const { return DataVideo::Instance()->GetData().curInsertADMaxLimit; }

  FakeAd* ad = nullptr;
  std::vector<std::string> dialog;
  int runs = 0;
};

TEST_F(InsertFlowTest, EveryEndingRunsTheContinuationOnce) {
  struct Case {
    const char* name;
    std::function<void()> end;  // empty: the ad never reports, the time-out ends it
  };
  const Case cases[] = {
      {"closed", [this] { ad->Report(AdEvent::ad_closed); }},
      {"cancelled", [] { ZenkorSDK::SdkEvent::MESSAGE_ADSDK_CANCEL_EVENT.Broadcast(); }},
      {"back in the foreground",
       [this] {
         app.SetPaused(true);
         app.SetPaused(false);
       }},
      {"time-out", {}},
  };
  // Pacing 1 lets each request through, and no loading time means the show is asked for straight
  // away.
  Start(1, 0);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    runs = 0;
    // The fake's call list grows over the cases, so each case compares with its own starting
    // count.
    const int shows = Shows();
    Request();
    app.RunFor(0.5);
    EXPECT_EQ(Shows(), shows + 1) << "no loading time: asked for at once";
    EXPECT_EQ(runs, 0) << "waiting for the ad";
    EXPECT_TRUE(ADManager::Instance()->isProcessing);
    if (c.end) {
      c.end();
      // Enough for the controller's 0.1 s polling to notice the end and run the continuation.
      app.RunFor(0.3);
    } else {
      // Together with the 0.5 s above this makes 4.8 s, just short of the time-out; the next 0.5 s
      // carries it to 5.3 s.
      app.RunFor(4.3);
      EXPECT_EQ(runs, 0) << "still inside the 5 s";
      app.RunFor(0.5);
    }
    EXPECT_EQ(runs, 1);
    EXPECT_FALSE(ADManager::Instance()->isProcessing);
    // Longer than the 5 s time-out, so a timer left over from this case would fire within it.
    app.RunFor(6);
    EXPECT_EQ(runs, 1) << "a stopped time-out never fires later";
  }
  EXPECT_EQ(Counted(), 4);
  EXPECT_TRUE(dialog.empty() || std::count(dialog.begin(), dialog.end(), "show") == 0) << "no loading time, no dialog";
}

TEST_F(InsertFlowTest, RequestDuringAFlowIsRefusedAtOnce) {
  Start(1, 0);
  Request();
  int second = 0;
  // Made while the first flow still waits for its ad, so isProcessing is set.
  ADManager::Instance()->ShowInsertAD("LevelUp", [&] { ++second; });
  EXPECT_EQ(second, 1) << "its caller goes on at once";
  EXPECT_EQ(runs, 0);
  ad->Report(AdEvent::ad_closed);
  app.RunFor(0.3);
  EXPECT_EQ(runs, 1);
  EXPECT_EQ(second, 1);
  EXPECT_EQ(Counted(), 1) << "the refused one is not counted";
}

TEST_F(InsertFlowTest, PacingRefusalsEndTheFlowUncountedAndStillContinue) {
  // Requests 1 and 2 do not reach the pacing of 3 and end within 0.3 s. The third shows and keeps
  // waiting, which is why `runs` is 2 until the ad reports its close.
  Start(3, 0);
  for (int request = 1; request <= 3; ++request) {
    Request();
    app.RunFor(0.3);
  }
  EXPECT_EQ(runs, 2) << "the first two were refused and went on";
  EXPECT_EQ(Shows(), 1) << "the third shows";
  EXPECT_EQ(Counted(), 1);
  EXPECT_EQ(InterstitalController::Instance()->times, 3);
  ad->Report(AdEvent::ad_closed);
  app.RunFor(0.3);
  EXPECT_EQ(runs, 3);
}

TEST_F(InsertFlowTest, LoadingDialogCoversTheWaitBeforeTheShow) {
  Start(1, 1);
  Request();
  app.RunFor(0.5);
  EXPECT_EQ(dialog, std::vector<std::string>{"show"});
  EXPECT_EQ(Shows(), 0) << "the ad is asked for after the loading time";
  // 1.2 s have now passed, beyond the 1 s of loading, so the show has been asked for.
  app.RunFor(0.7);
  EXPECT_EQ(Shows(), 1);
  ad->Report(AdEvent::ad_closed);
  app.RunFor(0.3);
  EXPECT_EQ(runs, 1);
  ASSERT_FALSE(dialog.empty());
  EXPECT_EQ(dialog.back(), "close");

  // The null parent and `false` must have no effect: had this call gone through, isShowAdloading
  // would have turned false.
  InterstitalController::Instance()->Init(nullptr, false);
  EXPECT_TRUE(InterstitalController::Instance()->isShowAdloading) << "a second Init is ignored";
}

}  // namespace
