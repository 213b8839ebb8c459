/*
 * Plays out ad loads and shows with frame-time counters and UI canvases, all hanging off one state
 * object that the static network calls and the units share. A unit's public calls change its stage
 * and may queue events; the per-frame step runs the timers down, moves the stage on and calls the
 * owner's handlers. Stages go Idle, Loading, Loaded, Showing: a failed load and a finished
 * full-screen show both end in Idle, while a hidden banner returns to Loaded. The state object
 * co-owns each unit's data, so a unit destroyed during a step is marked dead and dropped from the
 * list afterwards.
 */
#include "engine/services/TestAdNetwork.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <utility>
#include <vector>

#include "engine/audio/AudioDevice.h"
#include "engine/core/App.h"
#include "engine/core/Contain.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/services/OverlayUi.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace engine {

// Outside the anonymous namespace, as TestAdUnit::Data, which holds them, is.
enum class TestAdStage { Idle, Loading, Loaded, Showing };
enum class TestAdEventKind { Loaded, LoadFailed, Opened, Rewarded, Closed, Revenue };

namespace {

const char* KindName(TestAdEventKind kind) {
  switch (kind) {
    case TestAdEventKind::Loaded: return "loaded";
    case TestAdEventKind::LoadFailed: return "load failed";
    case TestAdEventKind::Opened: return "opened";
    case TestAdEventKind::Rewarded: return "rewarded";
    case TestAdEventKind::Closed: return "closed";
    case TestAdEventKind::Revenue: return "revenue";
  }
  return "?";
}

constexpr int kPlaceholderOrder = 30000;  // above every panel and tip
}  // namespace

const char* TestAdFormatName(TestAdFormat format) {
  switch (format) {
    case TestAdFormat::Banner: return "banner";
    case TestAdFormat::Interstitial: return "interstitial";
    case TestAdFormat::Rewarded: return "rewarded";
  }
  return "?";
}

// Owned jointly by the TestAdUnit and the network's list of units. It can outlive the unit, so
// code that reaches it through the list or a weak pointer checks dead first.
struct TestAdUnit::Data {
  TestAdFormat format;
  std::string unitId;
  std::string network;
  TestAdEvents events;
  bool dead = false;
  TestAdStage stage = TestAdStage::Idle;
  float loadLeft = 0;
  // Decided when the load starts; a FailLoads made while it is under way does not change its
  // outcome.
  bool loadFails = false;
  bool personalised = false;
  float showLeft = 0;
  bool muted = false;
  // Has a meaning only while muted is true; TakeDown then puts it back.
  float volumeBefore = 1;
  bool bannerTop = false;
  // Keeps a repeated Show of the same strip from queuing Revenue again; Hide clears it.
  bool bannerShown = false;
  bool completed = false;  // the last full-screen show ran to its end
  std::string error;  // of the failing load under way
  Ref<GameObject> view;
  Ref<Text> countdown;
  std::vector<TestAdEventKind> pending;  // delivered in the next frame step
};

namespace {

using Data = TestAdUnit::Data;

// A named network: once given settings or failures it keeps both of its own; until then it follows the
// default network's.
struct Network {
  // An entry in the map does not mean the network has settings of its own, since Load adds one
  // just to count. This flag tells the two apart.
  bool own = false;
  TestAdSettings settings;
  int failLoads = 0;
  int loads = 0;
  int shows = 0;
};

// The constructor puts Step in the app's Update slot, so timers and deliveries move only when the
// app steps a frame.
struct TestAdState final : Module {
  explicit TestAdState(App& app) { app.AddStep(Slot::Update, [this] { Step(); }); }

  // The default network's, which a named network without its own follows.
  TestAdSettings settings;
  int failLoads = 0;
  // Over every network.
  int loads = 0;
  int shows = 0;
  std::map<std::string, Network, std::less<>> networks;
  std::vector<std::shared_ptr<Data>> units;
  // Not reset when a show ends, so it may still point at a unit that is Idle or loading again.
  // Readers must check the stage, or something TakeDown clears, as well as the lock.
  std::weak_ptr<Data> fullScreen;  // the unit whose placeholder is up

  // The first call copies the default's settings as they are at that moment; later calls leave
  // them alone. So FailLoads("odd", 1) also cuts "odd" off from later changes to the default
  // settings.
  Network& Own(const std::string& name) {
    Network& net = networks[name];
    if (!net.own) {
      net.own = true;
      net.settings = settings;
    }
    return net;
  }
  const TestAdSettings& SettingsOf(const std::string& name) const {
    auto it = networks.find(name);
    return it != networks.end() && it->second.own ? it->second.settings : settings;
  }
  // Whether the next load of the network fails, using up one of the failures it follows.
  bool TakeFailure(const std::string& name) {
    Network& net = networks[name];
    // A reference, so the decrement lands on the counter the network really follows. With a plan
    // of 2, two loads fail as it goes 2, 1, 0 and the third may succeed; -1 is never decremented
    // and fails every load. A load that fails because fills is false still uses up a positive
    // count.
    int& plan = net.own ? net.failLoads : failLoads;
    const bool fails = plan != 0 || !SettingsOf(name).fills;
    if (plan > 0) --plan;
    return fails;
  }
  // Looks up without inserting, so asking about an unknown name gives 0 and leaves the map as it
  // was.
  int Count(const std::string& name, int Network::*field) const {
    auto it = networks.find(name);
    return it == networks.end() ? 0 : it->second.*field;
  }

  void Step();
};

TestAdState& Net() { return Use<TestAdState>(); }

// Each handler is tested before the call because calling an empty std::function throws; owners may
// leave out the events they don't need.
void Deliver(Data& d, TestAdEventKind kind) {
  auto what = [&] { return std::string("test ad network: ") + d.unitId + " " + KindName(kind); };
  const TestAdEvents& e = d.events;
  switch (kind) {
    case TestAdEventKind::Loaded:
      if (e.loaded) Contained(what, e.loaded);
      break;
    case TestAdEventKind::LoadFailed:
      if (e.loadFailed) Contained(what, [&] { e.loadFailed(d.error); });
      break;
    case TestAdEventKind::Opened:
      if (e.opened) Contained(what, e.opened);
      break;
    case TestAdEventKind::Rewarded:
      if (e.rewarded) Contained(what, e.rewarded);
      break;
    case TestAdEventKind::Closed:
      if (e.closed) Contained(what, e.closed);
      break;
    case TestAdEventKind::Revenue:
      if (e.revenue) {
        // Read at delivery, not at Show, so a Configure made between the two changes the amount
        // reported.
        const TestAdSettings& s = Net().SettingsOf(d.network);
        Contained(what, [&] { e.revenue(s.revenuePerShow, s.currency); });
      }
      break;
  }
}

// Can be called at any stage and more than once: an empty view is skipped, and clearing muted
// keeps a second call from setting the master volume again.
void TakeDown(Data& d) {
  if (GameObject* view = d.view.get()) Object::Destroy(view);
  d.view = {};
  d.countdown = {};
  if (d.muted) {
    Audio::device().SetMasterVolume(d.volumeBefore);
    d.muted = false;
  }
}

// Ends the full-screen show: the reward when it was earned and the one close, in the network's order.
void EndShow(Data& d, bool rewarded) {
  // Callers make sure the stage is Showing before they come here; a second call for the same show
  // would queue a second Closed.
  TakeDown(d);
  // Set before any event goes out, so a closed handler can call Load straight away.
  d.stage = TestAdStage::Idle;
  d.completed = rewarded;
  // An interstitial that runs to its end counts as completed but has no reward to report.
  const bool reward = rewarded && d.format == TestAdFormat::Rewarded;
  const bool late = Net().SettingsOf(d.network).rewardAfterClose;
  if (reward && !late) d.pending.push_back(TestAdEventKind::Rewarded);
  d.pending.push_back(TestAdEventKind::Closed);
  if (reward && late) d.pending.push_back(TestAdEventKind::Rewarded);
}

// Rounds up, so 1.8 seconds left reads "2" and "0" appears only when no time is left; the clamp
// keeps an overshoot from showing a negative number.
std::string CountdownText(float left) { return std::to_string(static_cast<int>(std::ceil(std::max(left, 0.0f)))); }

using overlay_ui::MakeLabel;
using overlay_ui::MakeUi;
using overlay_ui::Rt;

GameObject* MakeRootCanvas(const std::string& name) { return overlay_ui::MakeRootCanvas(name, kPlaceholderOrder); }

void BuildPlaceholder(const std::shared_ptr<Data>& unit) {
  Data& d = *unit;
  GameObject* root = MakeRootCanvas("TestAdPlaceholder");
  GameObject* backdrop = MakeUi("Backdrop", root->transform());
  Rt(backdrop)->Stretch();
  backdrop->AddComponent<Image>()->SetColor(Color(0.08f, 0.09f, 0.14f, 1));  // opaque: nothing below takes taps
  Transform* t = root->transform();
  const bool rewarded = d.format == TestAdFormat::Rewarded;
  MakeLabel("Title", t, rewarded ? "Test rewarded video" : "Test interstitial", 72, {0, 420}, {1000, 120});
  MakeLabel("Unit", t, (d.network.empty() ? "" : d.network + ": ") + d.unitId + (d.personalised ? " (personalised)" : " (non-personalised)"), 40, {0, 320},
            {1000, 70});
  d.countdown = MakeLabel("Countdown", t, CountdownText(d.showLeft), 260, {0, 0}, {600, 320});
  MakeLabel("Hint", t, rewarded ? "Reward when the countdown ends" : "Closes when the countdown ends", 44,
            {0, -260}, {1000, 80});
  GameObject* close = MakeUi("CloseBtn", t);
  // Anchored to the top right corner, with the offset reaching inwards: on a 1080 by 1920 screen
  // the centre lies at (940, 1830), measured from the bottom left.
  Rt(close)->SetAnchorMin({1, 1});
  Rt(close)->SetAnchorMax({1, 1});
  Rt(close)->SetSizeDelta({220, 110});
  Rt(close)->SetAnchoredPosition({-140, -90});
  auto* face = close->AddComponent<Image>();
  face->SetColor(Color(0.35f, 0.35f, 0.4f, 1));
  auto* button = close->AddComponent<Button>();
  button->SetTargetGraphic(face);
  // Weak, so the button's listener does not keep the unit's data alive. The stage test in the
  // listener lets a second tap pass without another Closed.
  std::weak_ptr<Data> weak = unit;
  button->onClick().AddListener([weak] {
    if (auto u = weak.lock(); u && !u->dead && u->stage == TestAdStage::Showing) EndShow(*u, false);
  });
  MakeLabel("Text", close->transform(), "Close", 44, {0, 0}, {220, 110});
  d.view = root;
}

void BuildBanner(Data& d) {
  GameObject* root = MakeRootCanvas("TestAdBanner");
  GameObject* strip = MakeUi("Strip", root->transform());
  // Anchors and pivot share this value, so the strip's 150 units of height grow inwards from
  // whichever edge it sits on.
  const float y = d.bannerTop ? 1.0f : 0.0f;
  Rt(strip)->SetAnchorMin({0, y});
  Rt(strip)->SetAnchorMax({1, y});
  Rt(strip)->SetPivot({0.5f, y});
  Rt(strip)->SetSizeDelta({0, 150});
  strip->AddComponent<Image>()->SetColor(Color(0.2f, 0.22f, 0.3f, 1));
  MakeLabel("Text", strip->transform(), "Test banner: " + d.unitId, 44, {0, 0}, {1000, 150});
  d.view = root;
}

// Per unit, events already queued come first, then whatever the timers produce this frame. A show
// so short that it ends in its first step therefore still reports Opened and Revenue before its
// close.
void TestAdState::Step() {
  const float dt = Time::unscaledDeltaTime();
  // A handler may create or destroy units. The copy keeps the loop valid if the list grows, and
  // keeps each unit's data and its running handler alive until the step ends; units created
  // meanwhile wait for the next step.
  auto snapshot = units;
  for (auto& unit : snapshot) {
    Data& d = *unit;
    if (d.dead) continue;
    std::vector<TestAdEventKind> due;
    due.swap(d.pending);  // events raised while these are delivered wait for the next step
    if (d.stage == TestAdStage::Loading) {
      d.loadLeft -= dt;
      if (d.loadLeft <= 0) {
        // The stage moves before the handler runs, so a loaded handler can call Show and a
        // loadFailed handler can call Load again.
        d.stage = d.loadFails ? TestAdStage::Idle : TestAdStage::Loaded;
        due.push_back(d.loadFails ? TestAdEventKind::LoadFailed : TestAdEventKind::Loaded);
      }
    } else if (d.stage == TestAdStage::Showing && d.format != TestAdFormat::Banner) {
      d.showLeft -= dt;
      if (Text* label = d.countdown.get()) label->SetText(CountdownText(d.showLeft));
      if (d.showLeft <= 0) {
        EndShow(d, true);
        // The swap above emptied pending, so it now holds just what EndShow queued. Moving that
        // into due reports the end in this same frame.
        due.insert(due.end(), d.pending.begin(), d.pending.end());
        d.pending.clear();
      }
    }
    for (TestAdEventKind kind : due) {
      // A handler may destroy its own unit; the rest of its events are then dropped.
      if (d.dead) break;
      Deliver(d, kind);
    }
  }
  std::erase_if(units, [](const std::shared_ptr<Data>& u) { return u->dead; });
}

}  // namespace

const TestAdSettings& TestAdNetwork::settings(const std::string& network) { return Net().SettingsOf(network); }
void TestAdNetwork::Configure(TestAdSettings settings) { Net().settings = std::move(settings); }
void TestAdNetwork::Configure(const std::string& network, TestAdSettings settings) {
  // The empty name goes to the default settings and never through Own, so the map entry for ""
  // serves only for its counts.
  if (network.empty()) return Configure(std::move(settings));
  Net().Own(network).settings = std::move(settings);
}
void TestAdNetwork::FailLoads(int count) { Net().failLoads = count; }
void TestAdNetwork::FailLoads(const std::string& network, int count) {
  if (network.empty()) return FailLoads(count);
  Net().Own(network).failLoads = count;
}
int TestAdNetwork::loadRequests() { return Net().loads; }
int TestAdNetwork::loadRequests(const std::string& network) { return Net().Count(network, &Network::loads); }
int TestAdNetwork::showsStarted() { return Net().shows; }
int TestAdNetwork::showsStarted(const std::string& network) { return Net().Count(network, &Network::shows); }

bool TestAdNetwork::placeholderShowing() {
  auto unit = Net().fullScreen.lock();
  return unit && !unit->dead && unit->stage == TestAdStage::Showing && unit->view;
}

std::string TestAdNetwork::placeholderCountdownText() {
  auto unit = Net().fullScreen.lock();
  // No stage check is needed: TakeDown empties countdown, so after the show this returns an empty
  // string.
  if (!unit || unit->dead) return {};
  Text* label = unit->countdown.get();
  return label ? label->text() : std::string();
}

bool TestAdNetwork::ClosePlaceholder() {
  auto unit = Net().fullScreen.lock();
  if (!unit || unit->dead || unit->stage != TestAdStage::Showing) return false;
  EndShow(*unit, false);
  return true;
}

TestAdUnit::TestAdUnit(TestAdFormat format, std::string unitId, TestAdEvents events, std::string network)
    : data_(std::make_shared<Data>()) {
  data_->format = format;
  data_->unitId = std::move(unitId);
  data_->network = std::move(network);
  data_->events = std::move(events);
  Net().units.push_back(data_);
}

TestAdUnit::~TestAdUnit() {
  data_->dead = true;
  // The view and the volume are touched only while there is an App to reach them through; a unit
  // destroyed without one just marks its data dead.
  if (App::Current()) TakeDown(*data_);
}

TestAdFormat TestAdUnit::format() const { return data_->format; }
const std::string& TestAdUnit::unitId() const { return data_->unitId; }
const std::string& TestAdUnit::network() const { return data_->network; }
bool TestAdUnit::lastShowCompleted() const { return data_->completed; }
bool TestAdUnit::isLoading() const { return data_->stage == TestAdStage::Loading; }
bool TestAdUnit::isLoaded() const {
  // A full-screen ad is used up by showing it, while a banner still counts as loaded when its
  // strip is up.
  return data_->stage == TestAdStage::Loaded ||
         (data_->format == TestAdFormat::Banner && data_->stage == TestAdStage::Showing);
}
bool TestAdUnit::personalised() const { return data_->personalised; }
bool TestAdUnit::isShowing() const { return data_->stage == TestAdStage::Showing; }

bool TestAdUnit::Load(bool personalised) {
  Data& d = *data_;
  // Refused calls return before the counters, so these count only loads that really started.
  if (d.stage != TestAdStage::Idle) return false;
  TestAdState& s = Net();
  ++s.loads;
  ++s.networks[d.network].loads;
  d.stage = TestAdStage::Loading;
  // Copied now, so a later Configure does not alter the delay of this load.
  d.loadLeft = s.SettingsOf(d.network).loadDelaySeconds;
  d.personalised = personalised;
  d.loadFails = s.TakeFailure(d.network);
  d.error = d.loadFails ? "No fill: the test network was told to fail this load" : "";
  return true;
}

bool TestAdUnit::Show(bool muted, std::string* error) {
  Data& d = *data_;
  auto refuse = [&](std::string why) {
    Log::Warning("Test ad network: " + d.unitId + " not shown: " + why);
    if (error) *error = std::move(why);
    return false;
  };
  if (d.format == TestAdFormat::Banner) {
    if (d.stage != TestAdStage::Loaded && d.stage != TestAdStage::Showing) return refuse("no banner loaded");
    if (!d.view) BuildBanner(d);
    // Revenue is due once per appearance: two Shows in a row give one, and Hide followed by Show
    // gives another. Banners queue no Opened or Closed, ignore muted and leave the show counters
    // alone.
    if (!d.bannerShown) d.pending.push_back(TestAdEventKind::Revenue);
    d.bannerShown = true;
    d.stage = TestAdStage::Showing;
    return true;
  }
  if (d.stage != TestAdStage::Loaded) return refuse("no ad loaded");
  TestAdState& s = Net();
  // Besides keeping one placeholder up, this protects the saved volume: a second muted show would
  // save 0 as the volume to put back.
  if (auto other = s.fullScreen.lock(); other && !other->dead && other->stage == TestAdStage::Showing)
    return refuse("another ad is on screen");
  ++s.shows;
  ++s.networks[d.network].shows;
  d.stage = TestAdStage::Showing;
  d.completed = false;
  d.showLeft = s.SettingsOf(d.network).showSeconds;
  if (muted) {
    AudioDevice& audio = Audio::device();
    // Must be read before the volume is set to 0, or TakeDown would restore silence.
    d.volumeBefore = audio.masterVolume();
    d.muted = true;
    audio.SetMasterVolume(0);
  }
  BuildPlaceholder(data_);
  s.fullScreen = data_;
  d.pending.push_back(TestAdEventKind::Opened);
  d.pending.push_back(TestAdEventKind::Revenue);
  return true;
}

void TestAdUnit::Hide() {
  Data& d = *data_;
  if (d.format != TestAdFormat::Banner || d.stage != TestAdStage::Showing) return;
  TakeDown(d);
  d.bannerShown = false;
  d.stage = TestAdStage::Loaded;
}

// Read only when the strip is built, so a strip already up keeps its edge until it is hidden and
// shown again.
void TestAdUnit::SetBannerAtTop(bool top) { data_->bannerTop = top; }

}  // namespace engine
