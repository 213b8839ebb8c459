/*
 * Checks how option text is parsed, how one read fills AdConfig, and how the fallback file takes
 * over. Most tests set options, call Read and look at the fixture's config, which keeps its state
 * between reads as it does in the game. The grammar test calls the static parser alone, and the
 * last test steps the app against a local HTTP server until the file's options arrive.
 */
#include "game/services/ads/AdConfig.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/net/testing/HttpTestServer.h"
#include "engine/time/Time.h"
#include "game/services/ads/AdServer.h"
#include "game/services/ads/testing/AdTestSupport.h"

namespace ZenkorSDK {
namespace {

using testing::AdsTest;

TEST(AdOptionGrammar, PiecesThatAreNotOnePairAreDropped) {
  engine::App app;
  engine::testing::LogCapture log;
  struct Case {
    const char* text;
    OptionPairs pairs;
  };
  const Case cases[] = {
      {"a=1;;b=2;c", {{"a", "1"}, {"b", "2"}}},                // empty piece and a piece without "="
      {"url=https://x/?a=b;k=v", {{"k", "v"}}},                // two "=" in a piece
      {"key=;=v", {{"key", ""}, {"", "v"}}},                   // trailing and leading "=" keep the empty text
      {" a = 1 ", {{" a ", " 1 "}}},                           // nothing is trimmed
      {"a=1;a=2", {{"a", "1"}, {"a", "2"}}},                   // repeats keep their order
      {"", {}},
  };
  for (const auto& c : cases) EXPECT_EQ(AdConfig::ParserParams(c.text), c.pairs) << c.text;
  // Only accepted pairs are logged, so the first line belongs to the first piece of the first
  // case.
  EXPECT_EQ(log.Lines().front(), "[ZenkorSDK]:ParserParams key a, val = 1");
}

class AdConfigTest : public AdsTest {
 protected:
  bool Asked() {
    // The request is recognised by its log line; rfind with position 0 matches only at the start
    // of a line.
    for (const auto& line : log.Lines())
      if (line.rfind("[ZenkorSDK]:AdConfig fallback options asked for", 0) == 0) return true;
    return false;
  }
  AdConfig& Read() {
    config.Init();
    return config;
  }
  AdConfig config;
};

TEST_F(AdConfigTest, ExtraOptionsFallBackWhenNotNumbersAndStayZeroWhenAbsent) {
  Options({{"ad_provider", "local=1"},
           {"full_opts_extra", "times=x;video_cap=lots;video_menu=?;delay=soon;rewardedvideo=no"}});
  Read();
  EXPECT_EQ(config.showInterval(), 3);
  EXPECT_EQ(config.showVideoTimes(), 100);
  EXPECT_EQ(config.menuVideoInterval(), 10);
  EXPECT_EQ(config.delay(), 0);
  EXPECT_EQ(config.resumeVideo(), 0);

  // The same object is read again: "video_menu" is now absent, so its 10 from the first read must
  // go back to 0.
  Options({{"full_opts_extra", "video_cap=7;times=2;times=4"}});
  Read();
  EXPECT_EQ(config.showInterval(), 4) << "the last pair wins";
  EXPECT_EQ(config.showVideoTimes(), 7);
  EXPECT_EQ(config.menuVideoInterval(), 0);
}

TEST_F(AdConfigTest, NetworkListTakesValueOneInOrderAndAllZeroStillCompletes) {
  Options({{"ad_provider", "b=1;a=0;c=1"}, {"ad_opts", "banner_on=1;full_on=0;full_on=1;rewardedvideo_on=yes"}});
  Read();
  EXPECT_TRUE(config.isInit());
  EXPECT_EQ(config.providers, (std::vector<std::string>{"b", "c"}));
  EXPECT_TRUE(config.showBanner());
  EXPECT_TRUE(config.showInterstitial());
  EXPECT_FALSE(config.showRewardedVideo()) << "only exactly \"1\" is on";

  // A fresh object, because config already holds "b" and "c" and a re-read would not clear them.
  AdConfig zeros;
  engine::RemoteSettings::Set("ad_provider", "a=0;b=0");
  zeros.Init();
  EXPECT_TRUE(zeros.isInit());
  EXPECT_TRUE(zeros.providers.empty());
}

TEST_F(AdConfigTest, BiddingSwitchesToTheAbidLists) {
  Options({{"bidding_opts", "admob=1"},
           {"ad_provider", "plain=1"},
           {"ad_provider_abid", "bid=1"},
           {"full_opts", "bid_f=1"},
           {"full_opts_abid", "bid_f=9"}});
  // The read has to come first: it sets the bidding flag that makes GetInterstitialOpts pick
  // "full_opts_abid", hence weight 9 and not 1.
  Read();
  EXPECT_TRUE(AdConfig::hasAdmobBidding());
  EXPECT_EQ(config.providers, std::vector<std::string>{"bid"});
  EXPECT_EQ(config.GetInterstitialOpts(), (OptionPairs{{"bid_f", "9"}}));
}

TEST_F(AdConfigTest, EveryReadAnnouncesItselfCompleteOrNot) {
  std::vector<bool> heard;
  auto token = SdkEvent::AD_CONFIG_INITED.AddListener([&](AdConfig* c) { heard.push_back(c->isInit()); });
  // No network list is set yet, so this read is announced with isInit() false.
  Read();
  Options({{"ad_provider", "x=1"}});
  Read();
  // The listener holds a reference to the local vector, so it is removed before the vector goes
  // away.
  SdkEvent::AD_CONFIG_INITED.RemoveListener(token);
  EXPECT_EQ(heard, (std::vector<bool>{false, true}));
}

TEST_F(AdConfigTest, LocalConfigurationIsRequiredAndRead) {
  // Three stages of the resource: missing, present but not JSON, and valid. The first two must
  // both surface as std::runtime_error.
  EXPECT_THROW(Config::Init(), std::runtime_error);
  LocalConfiguration("{not json");
  EXPECT_THROW(Config::Init(), std::runtime_error);
  LocalConfiguration(R"({"BannerPosition": 1, "AdOrientation": 1})");
  Config::Init();
  EXPECT_EQ(Config::BANNER_POSITION(), 1);
  EXPECT_EQ(Config::AD_ORIENTATION(), 1);
}

// The remote settings never deliver a network list: after five counted empty reads about 3 s apart, the CSV
// file on the file server takes over every option, also for keys it lacks.
TEST_F(AdConfigTest, FallbackFileAfterFiveCountedEmptyReadsWinsForEveryKey) {
  served.Write("zenkor/engine_remote_config/com.test.ads.csv",
               "key,type,value,segment,priority\n"
               "ad_provider,string,local=1,,\n"
               "ad_opts,string,full_on=1,,\n");
  auto& server = Serve();
  // Set remotely but left out of the file, so the empty result at the end shows that the file wins
  // even for keys it lacks.
  Options({{"app_opts", "contact_email=a@b"}});
  app.RunFor(0.1);  // the facade's first read comes 0.1 s in
  double firstRequestAt = -1;
  // Measured in real time, since game time advances only with Step; it ends the loop if the answer
  // never comes.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  for (int frame = 0; !config.isInit() && std::chrono::steady_clock::now() < deadline; ++frame) {
    // Each read makes a new value source, so the count reaches five only because it is kept
    // outside the source.
    if (frame % 6 == 0) Read();  // the facade's 0.1 s poll
    if (firstRequestAt < 0 && Asked()) firstRequestAt = engine::Time::time();
    // The answer comes from another thread: give it real time once the file is asked for.
    if (firstRequestAt >= 0) std::this_thread::sleep_for(std::chrono::milliseconds(2));
    app.Step();
  }
  ASSERT_TRUE(config.isInit());
  EXPECT_EQ(EngineRemoteConfig::retryTimes(), 5);
  // Counting starts at about 0.1 s and four gaps of about 3.1 s put the fifth count near 12.5 s;
  // the next poll, 0.1 s later, asks for the file.
  EXPECT_NEAR(firstRequestAt, 12.6, 0.3);
  EXPECT_TRUE(RemoteConfigProvider::isFromCDN());
  // Polling goes on while the answer is pending, yet the running-request flag keeps it to one
  // download.
  EXPECT_EQ(server.RequestCount("/zenkor/engine_remote_config/com.test.ads.csv"), 1);
  EXPECT_EQ(config.providers, std::vector<std::string>{"local"});
  EXPECT_TRUE(config.showInterstitial());
  EXPECT_EQ(config.GetValue("app_opts"), "") << "the file has no row for it";
}

}  // namespace
}  // namespace ZenkorSDK
