// A whole rewarded show on the desktop: the switch answered by the loopback file server, options from the
// remote settings, the local network's adapter made when its name is announced, and its placeholder drawn
// headless into a picture.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/render/Display.h"
#include "engine/render/RenderPipeline.h"
#include "engine/render/Screen.h"
#include "engine/render/Texture.h"
#include "engine/services/TestAdNetwork.h"
#include "game/services/ads/AdLocalNetwork.h"
#include "game/services/ads/testing/AdTestSupport.h"

namespace ZenkorSDK {
namespace {

// Each test begins with a rewarded video ready and an empty event record, reached through the same
// start-up path as in the game: switch, options, announcement, adapter.
class AdRewardFlow : public testing::AdsTest {
 protected:
  void SetUp() override {
    engine::Screen::SetResolution(1080, 1920);
    served.Write("watch/cat.php", R"({"is_hit": 0, "is_teu": 0})");
    Serve();
    LocalConfiguration();
    Options({{"ad_provider", "local=1"},
             {"ad_opts", "full_on=1;rewardedvideo_on=1"},
             {"full_opts", "local_f=1"},
             {"video_opts", "local_v=1"},
             {"local_ids", "local_f=desk-full;local_v=desk-video"},
             {"full_opts_extra", "times=1;video_cap=100"}});
    engine::TestAdNetwork::Configure({.loadDelaySeconds = 0.5f, .showSeconds = 3.0f});
    // What the start-up component does with an announced name it knows.
    token = SdkEvent::MESSAGE_ADSDK_INIT.AddListener([](const AdInitObject& o) {
      if (o.adName != "local") return;
      auto ad = std::make_unique<AdLocalNetwork>();
      ad->Init(o.canvasGo.get(), o.adConfig, o.gdprConsent, o.OnAdEvent);
      // Handing the adapter over after Init passes its ownership to AdSdk.
      AdSdk::Instance()->SetAdList(std::move(ad));
    });
    ASSERT_TRUE(AdLogicManager::Instance()->InitAds(engine::GameObject::Create("UIRoot")->transform()));
    ASSERT_TRUE(RunUntil([] { return AdSdk::Instance()->IsVideoReady(); }));
    app.Step();  // the last load's event relayed
    bus.events.clear();
  }
  void TearDown() override {
    // The bus outlasts a single test, so a listener left on it would make a second adapter in the
    // next one.
    SdkEvent::MESSAGE_ADSDK_INIT.RemoveListener(token);
    // The renderer belongs to a display that ended with the test body, so the pipeline must not
    // keep its address.
    engine::RenderPipeline::SetRenderer(nullptr);
  }

  testing::BusRecorder bus;
  PubSub::Token token;
};

TEST_F(AdRewardFlow, PlaceholderCountsDownThenTheRewardArrivesOnce) {
  auto display = engine::Display::CreateOffscreen(1080, 1920);
  ASSERT_TRUE(display);
  engine::RenderPipeline::SetRenderer(&display->renderer());
  int rewards = 0;
  AdSdk::Instance()->ShowRewardedVideo([&] { ++rewards; });
  app.RunFor(1.1);
  ASSERT_TRUE(engine::TestAdNetwork::placeholderShowing());
  // With 1.1 s of 3 s gone, 1.9 s are left, and the countdown shows them rounded up.
  EXPECT_EQ(engine::TestAdNetwork::placeholderCountdownText(), "2");

  std::filesystem::path shot = std::filesystem::path(PROJECT_BINARY_DIR) / "test-output" / "ad-placeholder.png";
  std::filesystem::create_directories(shot.parent_path());
  ASSERT_TRUE(display->SavePng(shot));
  auto picture = engine::Texture::Load(shot);
  ASSERT_TRUE(picture);
  engine::Color corner = picture->GetPixel(20, 1900);
  EXPECT_NEAR(corner.b, 0.14f, 0.02f) << "the backdrop covers the screen";
  int ink = 0;  // the countdown's white digit in the middle
  // A square of 200 by 200 pixels around the screen's centre (540, 960). Of its 40,000 pixels more
  // than 500 must be bright, enough to prove that a digit was drawn without fixing its font.
  for (int y = 860; y < 1060; ++y)
    for (int x = 440; x < 640; ++x) ink += picture->GetPixel(x, y).r > 0.8f ? 1 : 0;
  EXPECT_GT(ink, 500);

  // This reaches 3.6 s: the show ends at 3.0 s and the reload takes 0.5 s, so the loaded event is
  // already in the list.
  app.RunFor(2.5);
  EXPECT_FALSE(engine::TestAdNetwork::placeholderShowing());
  EXPECT_EQ(rewards, 1);
  // The local adapter does not report openings itself, so the opened event comes from outside it
  // and stands ahead of the adapter's "ad_will_open".
  EXPECT_EQ(bus.events, (std::vector<std::string>{"local:rewardvideo_opened", "local:ad_will_open",
                                                  "local:rewardvideo_finished", "local:rewardvideo_closed",
                                                  "local:ad_closed", "local:rewardvideo_loaded"}));
  app.RunFor(1);
  // A further second would catch a reward delivered twice.
  EXPECT_EQ(rewards, 1);
  EXPECT_TRUE(AdSdk::Instance()->IsVideoReady()) << "the next one loaded after the close";
}

// The first callback is never paid, and the second show must not pay it late: only the newer
// callback may run.
TEST_F(AdRewardFlow, ClosedEarlyGivesNoRewardAndTheNextShowStillRewards) {
  int first = 0, second = 0;
  AdSdk::Instance()->ShowRewardedVideo([&] { ++first; });
  app.RunFor(1);
  ASSERT_TRUE(engine::TestAdNetwork::ClosePlaceholder());
  // Covers the 0.5 s reload, so the second show has a video to play.
  app.RunFor(1);
  EXPECT_EQ(first, 0);
  EXPECT_EQ(bus.Count("local:rewardvideo_finished"), 0);
  EXPECT_EQ(bus.Count("local:ad_closed"), 1);
  ASSERT_TRUE(AdSdk::Instance()->IsVideoReady());
  AdSdk::Instance()->ShowRewardedVideo([&] { ++second; });
  app.RunFor(4);
  EXPECT_EQ(first, 0) << "replaced by the second show";
  EXPECT_EQ(second, 1);
}

TEST_F(AdRewardFlow, InterstitialPlaysAndReloads) {
  AdSdk::Instance()->ShowSmartInterstitial(1);
  // The 3 s show and the 0.5 s reload both fit, which puts the loaded event at the end of the
  // list.
  app.RunFor(4);
  EXPECT_EQ(bus.events, (std::vector<std::string>{"local:interstitial_opened", "local:ad_will_open",
                                                  "local:interstitial_closed", "local:ad_closed",
                                                  "local:interstitial_loaded"}));
  // The reloaded ad waits for the next request and does not play by itself.
  EXPECT_EQ(engine::TestAdNetwork::showsStarted(), 1);
}

}  // namespace
}  // namespace ZenkorSDK
