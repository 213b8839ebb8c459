/*
 * Turns one pointer snapshot per frame into raw touches and tracked fingers, then tells the
 * listeners. Update runs in the Gestures slot and does this in a fixed order: sample, raw touches,
 * fingers, callbacks. Everything lives in one State module, reached through S(), and the query
 * functions read what the last Update left there. Finger objects are freed only in UpdateFingers,
 * so the pointers handed to listeners hold through the whole callback phase and until the next
 * Update.
 */
#include "engine/input/Gestures.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "engine/core/App.h"
#include "engine/core/Contain.h"
#include "engine/core/Object.h"
#include "engine/time/Time.h"
#include "engine/ui/EventSystem.h"

namespace engine {
namespace {

enum class Event { Down, Update, Up, Tap, Swipe, Old };

// An empty fn marks a removed listener. The owned flag tells a listener that never had an owner
// from one whose owner has died, as the reference is empty in both cases.
struct Listener {
  int id;
  Event event;
  Gestures::FingerListener fn;
  bool owned;
  Ref<Object> owner;
};

// Contact ids of the desktop's simulated fingers, out of the way of real touches.
constexpr long long kMouseId = -1;
// The second simulated finger, mirrored from the mouse or made up for the wheel.
constexpr long long kMirrorId = -2;
// Half the distance between the wheel's simulated touches before they move.
constexpr float kWheelTouchOffset = 100.0f;

// The run of taps at one finger index. The start time far in the past makes the first tap begin a
// new run.
struct TapRun {
  double releasedAt = -1e9;  // unscaled time
  int count = 0;
};

// Declared early because State's constructor registers it as a step.
void Update();

struct State final : Module {
  explicit State(App& app) { app.AddStep(Slot::Gestures, Update); }
  std::shared_ptr<PointerSource> source;
  float tapThreshold = Gestures::kDefaultTapThreshold;
  float swipeThreshold = Gestures::kDefaultSwipeThreshold;
  bool enabled = true;
  // Owns the fingers. Separate allocations keep each address fixed while the vector grows, which
  // the two containers below rely on.
  std::vector<std::unique_ptr<Finger>> owned;  // index order
  std::vector<Finger*> fingers;
  // The pressed finger for each contact id of the source.
  std::map<long long, Finger*> byContact;
  // Starts at 1, so a Finger's default serial of 0 matches no press.
  uint64_t nextSerial = 1;
  std::map<int, TapRun> tapRuns;
  std::vector<RawTouch> touches;
  // Positions by contact id from the previous frame, used for the raw deltas.
  std::map<long long, Vector2> lastTouchPositions;
  PointerFrame frame;
  std::vector<Listener> listeners;
  int nextListenerId = 1;
  // When empty, the UI's own hit test decides.
  std::function<bool(Vector2)> overGui;
};

State& S() { return Use<State>(); }

const char* EventName(Event event) {
  switch (event) {
    case Event::Down: return "down";
    case Event::Update: return "update";
    case Event::Up: return "up";
    case Event::Tap: return "tap";
    case Event::Swipe: return "swipe";
    case Event::Old: return "old";
  }
  return "?";
}

void Call(Event event, Finger& finger) {
  auto& s = S();
  // The count is fixed first, so listeners added by a callback are not called in this round.
  // Nothing is erased here, so the indexes stay valid, while adding may move the elements.
  const size_t n = s.listeners.size();
  for (size_t i = 0; i < n; ++i) {
    Listener& l = s.listeners[i];
    if (l.event != event || !l.fn) continue;
    if (l.owned && !l.owner) {
      l.fn = nullptr;
      continue;
    }
    auto fn = l.fn;  // the listener may remove itself or add others
    Contained([event] { return std::string("a finger ") + EventName(event) + " listener"; }, [&] { fn(finger); });
  }
}

int AddListener(Event event, Gestures::FingerListener fn, const Object* owner) {
  Gestures::Ensure();
  auto& s = S();
  int id = s.nextListenerId++;
  s.listeners.push_back({id, event, std::move(fn), owner != nullptr, Ref<Object>(const_cast<Object*>(owner))});
  return id;
}

// Pressed now: the touches, else the mouse (with its mirror about the centre while the modifier is held).
std::vector<PointerFrame::Contact> Contacts(const PointerFrame& f) {
  // Real touches win: while there are any, the mouse is ignored.
  if (!f.touches.empty()) return f.touches;
  std::vector<PointerFrame::Contact> out;
  if (f.mousePressed) {
    out.push_back({kMouseId, f.mousePosition});
    // On a 400 by 300 screen, a mouse at (100, 100) is mirrored to (300, 200).
    if (f.pinchModifier) out.push_back({kMirrorId, f.screenSize - f.mousePosition});
  }
  return out;
}

// A pressed mouse alone is not a raw touch; it counts only with its mirror while the modifier is
// held.
void UpdateRawTouches(const PointerFrame& f) {
  auto& s = S();
  std::vector<PointerFrame::Contact> contacts = f.touches;
  if (contacts.empty() && f.mousePressed && f.pinchModifier) contacts = Contacts(f);
  s.touches.clear();
  std::map<long long, Vector2> positions;
  for (const auto& c : contacts) {
    auto it = s.lastTouchPositions.find(c.id);
    // A contact with no previous position starts with a zero delta instead of a jump.
    Vector2 delta = it == s.lastTouchPositions.end() ? Vector2{} : c.position - it->second;
    s.touches.push_back({c.id, c.position, delta});
    positions[c.id] = c.position;
  }
  if (contacts.empty() && f.wheel != 0) {
    // One frame of a two-touch pinch about the screen centre; a step up moves the touches apart (zoom in).
    Vector2 centre = f.screenSize * 0.5f;
    // Each touch moves half the way, so their distance changes by the full wheel amount.
    float move = f.wheel * Gestures::kWheelPinchPixels * 0.5f;
    Vector2 out{kWheelTouchOffset + move, 0};
    Vector2 delta{move, 0};
    // These two are not stored in positions. They last one frame and carry their delta directly,
    // as if each had come from 100 pixels beside the centre.
    s.touches.push_back({kMouseId, centre - out, -delta});
    s.touches.push_back({kMirrorId, centre + out, delta});
  }
  s.lastTouchPositions = std::move(positions);
}

// With indexes 0 and 2 in use the answer is 1. A finger lifted in this frame is still listed and
// keeps its index until the next one.
int LowestFreeIndex() {
  auto& s = S();
  for (int i = 0;; ++i) {
    bool taken = false;
    for (const Finger* f : s.fingers) taken = taken || f->index == i;
    if (!taken) return i;
  }
}

// Classifies a lifted finger as a tap, a swipe or neither. Its position and age are those of the
// last frame in which the contact was seen.
void Release(Finger& f) {
  auto& s = S();
  f.set = false;
  if (f.age > s.tapThreshold) return;
  if (f.swipeScreenDelta().magnitude() > s.swipeThreshold) {
    f.swipe = true;
    return;
  }
  f.tap = true;
  const double now = Time::unscaledTime();
  TapRun& run = s.tapRuns[f.index];
  // now - age is about when this finger went down, so the gap between taps runs from the last
  // release to this press. With a threshold of 0.2, a release at 10.0 and a press at 10.1 continue
  // the run; a press at 10.5 starts again at 1.
  run.count = now - f.age - run.releasedAt <= s.tapThreshold ? run.count + 1 : 1;
  run.releasedAt = now;
  f.tapCount = run.count;
}

void UpdateFingers(const PointerFrame& frame) {
  auto& s = S();
  // Fingers released last frame are gone now.
  for (auto it = s.byContact.begin(); it != s.byContact.end();) it = it->second->set ? std::next(it) : s.byContact.erase(it);
  std::erase_if(s.fingers, [](Finger* f) { return !f->set; });
  // Destroys the fingers, so it comes after the two steps above, which still read through their
  // pointers.
  std::erase_if(s.owned, [](const std::unique_ptr<Finger>& f) { return !f->set; });
  // Saves the previous state before this frame's contacts overwrite it; down(), up() and
  // screenDelta() depend on that.
  for (Finger* f : s.fingers) {
    f->lastSet = f->set;
    f->lastScreenPosition = f->screenPosition;
    f->tap = f->swipe = false;
  }
  // Switching off drops the fingers without an up event. A contact still held when it is switched
  // on again becomes a new finger with a new serial.
  if (!s.enabled) {
    s.byContact.clear();
    s.fingers.clear();
    s.owned.clear();
    return;
  }
  const float dt = Time::unscaledDeltaTime();
  std::vector<Finger*> seen;
  for (const auto& c : Contacts(frame)) {
    auto it = s.byContact.find(c.id);
    if (it != s.byContact.end()) {
      it->second->screenPosition = c.position;
      it->second->age += dt;
      seen.push_back(it->second);
      continue;
    }
    auto f = std::make_unique<Finger>();
    f->index = LowestFreeIndex();
    f->serial = s.nextSerial++;
    f->set = true;
    f->startScreenPosition = f->lastScreenPosition = f->screenPosition = c.position;
    // Tested once, at the press; moving on or off the UI later does not change it.
    f->startedOverGui = Gestures::IsOverGui(c.position);
    s.byContact[c.id] = f.get();
    s.fingers.push_back(f.get());
    seen.push_back(f.get());
    s.owned.push_back(std::move(f));
  }
  for (Finger* f : s.fingers)
    if (f->set && std::find(seen.begin(), seen.end(), f) == seen.end()) Release(*f);
  // A new finger may have taken a lower index than one already held, so the list is put back in
  // index order.
  std::stable_sort(s.fingers.begin(), s.fingers.end(), [](const Finger* a, const Finger* b) { return a->index < b->index; });
}

void Update() {
  auto& s = S();
  PointerFrame frame;
  // Uses the scripted source unless SetSource has chosen another.
  if (!s.source) s.source = ScriptedInput::Source();
  s.source->Sample(frame);
  s.frame = frame;
  UpdateRawTouches(frame);
  UpdateFingers(frame);

  // Listeners see a fixed list of this frame's fingers; the fingers live until the next input phase.
  const std::vector<Finger*> fingers = s.fingers;
  // Each kind of event goes through all fingers before the next kind, so with two fingers pressed
  // together both down events come before either update.
  for (Finger* f : fingers)
    if (f->down()) Call(Event::Down, *f);
  // Fingers lifted in this frame get a last update before their up event.
  for (Finger* f : fingers) Call(Event::Update, *f);
  for (Finger* f : fingers) {
    if (f->set && !f->old && f->age > s.tapThreshold) {
      // Set before the call and kept, so a press is reported as old once.
      f->old = true;
      Call(Event::Old, *f);
    }
  }
  for (Finger* f : fingers) {
    if (!f->up()) continue;
    Call(Event::Up, *f);
    if (f->tap) Call(Event::Tap, *f);
    if (f->swipe) Call(Event::Swipe, *f);
  }
  // Removed listeners are erased only here, after the last Call, since Call walks the list by
  // index.
  std::erase_if(s.listeners, [](const Listener& l) { return !l.fn || (l.owned && !l.owner); });
}

// No fingers give a zero vector, which avoids a division by zero.
template <class F>
Vector2 Mean(const std::vector<Finger*>& fingers, F&& get) {
  if (fingers.empty()) return {};
  Vector2 sum;
  for (const Finger* f : fingers) sum += get(*f);
  return sum / static_cast<float>(fingers.size());
}

// The average distance from the centre, not between fingers: (0, 0) and (100, 0) have the centre
// (50, 0) and give 50.
float MeanDistance(const std::vector<Finger*>& fingers, Vector2 (*get)(const Finger&)) {
  if (fingers.empty()) return 0;
  Vector2 centre = Mean(fingers, get);
  float sum = 0;
  for (const Finger* f : fingers) sum += Vector2::Distance(get(*f), centre);
  return sum / static_cast<float>(fingers.size());
}

Vector2 Current(const Finger& f) { return f.screenPosition; }
Vector2 Last(const Finger& f) { return f.lastScreenPosition; }

}  // namespace

// Reaching the state is enough, because its constructor registers the Update step.
void Gestures::Ensure() { S(); }

float Gestures::tapThreshold() { return S().tapThreshold; }
void Gestures::SetTapThreshold(float seconds) { S().tapThreshold = std::max(0.0f, seconds); }
float Gestures::swipeThreshold() { return S().swipeThreshold; }
void Gestures::SetSwipeThreshold(float pixels) { S().swipeThreshold = std::max(0.0f, pixels); }
bool Gestures::enabled() { return S().enabled; }
void Gestures::SetEnabled(bool enabled) {
  Ensure();
  S().enabled = enabled;
}

const std::vector<Finger*>& Gestures::fingers() {
  Ensure();
  return S().fingers;
}

std::vector<Finger*> Gestures::GetFingers(bool ignoreStartedOverGui, bool ignoreUp, int requiredCount) {
  std::vector<Finger*> out;
  for (Finger* f : fingers()) {
    if (ignoreStartedOverGui && f->startedOverGui) continue;
    if (ignoreUp && !f->set) continue;
    out.push_back(f);
  }
  // Compared after the filters, so fingers left out above do not count.
  if (requiredCount > 0 && static_cast<int>(out.size()) != requiredCount) out.clear();
  return out;
}

Vector2 Gestures::GetScreenCenter(const std::vector<Finger*>& fingers) { return Mean(fingers, Current); }
Vector2 Gestures::GetLastScreenCenter(const std::vector<Finger*>& fingers) { return Mean(fingers, Last); }
Vector2 Gestures::GetStartScreenCenter(const std::vector<Finger*>& fingers) {
  return Mean(fingers, [](const Finger& f) { return f.startScreenPosition; });
}
Vector2 Gestures::GetScreenDelta(const std::vector<Finger*>& fingers) {
  return Mean(fingers, [](const Finger& f) { return f.screenDelta(); });
}
float Gestures::GetScreenDistance(const std::vector<Finger*>& fingers) { return MeanDistance(fingers, Current); }
float Gestures::GetLastScreenDistance(const std::vector<Finger*>& fingers) { return MeanDistance(fingers, Last); }

// Below 1 when the fingers spread: from a distance of 100 to 200 the ratio is 0.5. Each wheel step
// multiplies by 1 - wheelSensitivity, so 0.1 and two steps give 0.9 * 0.9 = 0.81.
float Gestures::GetPinchRatio(const std::vector<Finger*>& fingers, float wheelSensitivity) {
  float ratio = 1;
  if (fingers.size() >= 2) {
    float now = GetScreenDistance(fingers), last = GetLastScreenDistance(fingers);
    // Fingers that share one point have distance 0 and leave the ratio at 1.
    if (now > 0 && last > 0) ratio = last / now;
  }
  float steps = wheel();
  if (wheelSensitivity != 0 && steps != 0) ratio *= std::pow(1 - wheelSensitivity, steps);
  return ratio;
}

float Gestures::GetPinchScale(const std::vector<Finger*>& fingers, float wheelSensitivity) {
  float ratio = GetPinchRatio(fingers, wheelSensitivity);
  // The inverse, so 0.5 becomes 2. A ratio that is not positive gives 1, meaning no change.
  return ratio > 0 ? 1 / ratio : 1;
}

// The share of the remaining way to cover in this step. A negative dampening covers it all at once
// and 0 covers none; 10 over 0.1 seconds gives 1 - e^-1, about 0.63. The exponential makes two
// half steps cover as much as one whole step.
float Gestures::DampenFactor(float dampening, float deltaTime) {
  if (dampening < 0) return 1;
  return 1 - std::exp(-dampening * deltaTime);
}

Vector3 Gestures::GetWorldDelta(const std::vector<Finger*>& fingers, const ScreenToWorld& toWorld) {
  if (fingers.empty() || !toWorld) return {};
  // Converts both centres and then subtracts, because a pixel distance alone has no fixed world
  // length under a perspective view.
  return toWorld(GetScreenCenter(fingers)) - toWorld(GetLastScreenCenter(fingers));
}

// The pressed finger with the lowest index, or the mouse position from the last sample when
// nothing is pressed.
Vector2 Gestures::pointerPosition() {
  for (const Finger* f : fingers())
    if (f->set) return f->screenPosition;
  return S().frame.mousePosition;
}

float Gestures::wheel() {
  Ensure();
  return S().frame.wheel;
}

int Gestures::OnFingerDown(FingerListener l, const Object* owner) { return AddListener(Event::Down, std::move(l), owner); }
int Gestures::OnFingerUpdate(FingerListener l, const Object* owner) {
  return AddListener(Event::Update, std::move(l), owner);
}
int Gestures::OnFingerUp(FingerListener l, const Object* owner) { return AddListener(Event::Up, std::move(l), owner); }
int Gestures::OnFingerTap(FingerListener l, const Object* owner) { return AddListener(Event::Tap, std::move(l), owner); }
int Gestures::OnFingerSwipe(FingerListener l, const Object* owner) {
  return AddListener(Event::Swipe, std::move(l), owner);
}
int Gestures::OnFingerOld(FingerListener l, const Object* owner) { return AddListener(Event::Old, std::move(l), owner); }

// Emptying fn instead of erasing lets a listener remove itself or another during a callback; an
// unknown id changes nothing.
void Gestures::RemoveListener(int id) {
  for (auto& l : S().listeners)
    if (l.id == id) l.fn = nullptr;  // compacted after the input phase
}

void Gestures::SetOverGuiTest(std::function<bool(Vector2)> test) {
  Ensure();
  S().overGui = std::move(test);
}

bool Gestures::IsOverGui(Vector2 screen) {
  auto& test = S().overGui;
  // A test that fails lets the finger through to the game rather than lose it.
  return ContainedOr(false, "the over-UI test", [&] {
    // A custom test replaces the UI's hit test entirely.
    if (test) return test(screen);
    // The UI's own hit test, as its pointer events see it; with the event system off nothing blocks.
    return EventSystem::current() && EventSystem::IsScreenPointOverUI(screen);
  });
}

void Gestures::SetSource(std::shared_ptr<PointerSource> source) {
  Ensure();
  // Passing null goes back to the scripted source.
  S().source = source ? std::move(source) : ScriptedInput::Source();
}

int RawTouches::count() { return static_cast<int>(all().size()); }
RawTouch RawTouches::Get(int index) {
  const auto& t = all();
  // An index out of range gives a default touch.
  return index >= 0 && index < static_cast<int>(t.size()) ? t[static_cast<size_t>(index)] : RawTouch{};
}
const std::vector<RawTouch>& RawTouches::all() {
  Gestures::Ensure();
  return S().touches;
}

}  // namespace engine
