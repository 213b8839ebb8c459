#pragma once
// The desktop's ad network: a local stand-in for a phone's ad SDK. A unit loads after a short delay (or fails
// when told to), and a shown full-screen ad is a placeholder canvas with a countdown the player can see. When the
// countdown ends a rewarded ad grants its reward, then the placeholder closes; its Close button ends it early,
// without a reward. Every event reaches the unit's owner on the main thread, in a frame step (never inside the
// call that caused it), each contained; a show reports opened and its revenue, then at most one reward and
// exactly one close (the reward after the close when the network is set so).
//
//   engine::TestAdUnit video(engine::TestAdFormat::Rewarded, "unit-v", {.loaded = [&] { ... },
//                                                                       .rewarded = [&] { ... }});
//   video.Load(/*personalised=*/false);
//   if (video.isLoaded()) video.Show();
//
// The run holds any number of networks by name, each with its own settings, loads told to fail and counters; a
// unit belongs to the one it names (the default network "" when it names none). A named network follows the
// default network's settings and failures until it is given either of its own; from then on it keeps both (the
// default's settings at that moment unless given, no failures unless told), so code that only uses the default
// keeps working. Settings are per run: load delay, countdown length, revenue per show, fill, failing loads.
#include <functional>
#include <memory>
#include <string>

namespace engine {

enum class TestAdFormat { Banner, Interstitial, Rewarded };
const char* TestAdFormatName(TestAdFormat format);

struct TestAdEvents {
  std::function<void()> loaded{};
  std::function<void(const std::string& error)> loadFailed{};
  std::function<void()> opened{};
  std::function<void()> rewarded{};
  std::function<void()> closed{};
  std::function<void(double value, const std::string& currency)> revenue{};
};

struct TestAdSettings {
  float loadDelaySeconds = 0.5f;  // unscaled: a paused game (time scale 0) still loads ads
  float showSeconds = 5.0f;       // the countdown of a full-screen ad, unscaled
  double revenuePerShow = 0.01;
  std::string currency = "USD";
  bool fills = true;  // false: every load ends in "No fill"
  bool rewardAfterClose = false;  // the reward is reported after the close, as some phone networks do
};

class TestAdNetwork {
 public:
  TestAdNetwork() = delete;

  // The default network's settings, or those a named network uses.
  static const TestAdSettings& settings(const std::string& network = {});
  static void Configure(TestAdSettings settings);
  static void Configure(const std::string& network, TestAdSettings settings);
  // The next `count` loads fail ("No fill"); a negative count fails every load until reset with 0. Without a
  // name: the loads of the default network and of every named one that follows it.
  static void FailLoads(int count);
  static void FailLoads(const std::string& network, int count);
  // Loads asked for in this run, and shows started: over every network, or of one.
  static int loadRequests();
  static int loadRequests(const std::string& network);
  static int showsStarted();
  static int showsStarted(const std::string& network);
  // The full-screen placeholder on screen, if any: its countdown label shows the whole seconds left.
  static bool placeholderShowing();
  static std::string placeholderCountdownText();
  // The player's press on the placeholder's Close button, for scripts and tests.
  static bool ClosePlaceholder();
};

class TestAdUnit {
 public:
  TestAdUnit(TestAdFormat format, std::string unitId, TestAdEvents events, std::string network = {});
  // Takes down its placeholder or banner; events not yet delivered are dropped.
  ~TestAdUnit();
  TestAdUnit(const TestAdUnit&) = delete;
  TestAdUnit& operator=(const TestAdUnit&) = delete;

  TestAdFormat format() const;
  const std::string& unitId() const;
  const std::string& network() const;
  // Starts a load unless one is under way or an ad is loaded (false then).
  // `personalised` follows the player's consent; the placeholder says which kind it is.
  bool Load(bool personalised);
  bool isLoading() const;
  bool isLoaded() const;
  bool personalised() const;
  // Shows the loaded ad: a full-screen placeholder, or a banner strip at the top or bottom. False, with the
  // reason in `error`, when nothing is loaded or another full-screen ad is on screen. A muted show silences the
  // master volume until it closes, then puts it back.
  bool Show(bool muted = false, std::string* error = nullptr);
  bool isShowing() const;
  // Whether the last full-screen show ran its countdown to the end (false: closed early), for the close handler.
  bool lastShowCompleted() const;
  // Banners only: takes the strip away (the ad stays loaded and shows again on the next Show).
  void Hide();
  void SetBannerAtTop(bool top);

  struct Data;

 private:
  std::shared_ptr<Data> data_;
};

}  // namespace engine
