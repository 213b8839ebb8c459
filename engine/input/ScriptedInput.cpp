#include <map>

#include "engine/input/FeedPointerSource.h"
#include "engine/input/Gestures.h"
#include "engine/input/PointerSource.h"

namespace engine {
namespace {

struct Held {
  Vector2 position;
  bool sampled = false;         // seen by a frame
  bool releasePending = false;  // released before any frame saw it: release after one frame
};

struct Script {
  std::map<long long, Held> touches;
  Held mouse;
  bool mousePressed = false;
  Vector2 mousePosition;
  float wheel = 0;
  bool modifier = false;
  Vector2 screen{1920, 1080};
  bool mouseMoved = false;  // the script drives the mouse position
  bool screenSet = false;   // the script set the screen size
};

Script& Sc() {
  static Script s;
  return s;
}

// The scripted pointers, then the platform's feed: tests script, the window's event pump feeds.
class DefaultSource final : public PointerSource {
 public:
  void Sample(PointerFrame& frame) override {
    SampleScript(frame);
    PointerFrame fed;
    feed_.Sample(fed);
    for (auto& t : fed.touches) frame.touches.push_back({t.id + (1ll << 40), t.position});
    if (fed.mousePressed && !frame.mousePressed) {
      frame.mousePressed = true;
      frame.mousePosition = fed.mousePosition;
    } else if (!frame.mousePressed && !scriptedMouse_) {
      frame.mousePosition = fed.mousePosition;
    }
    frame.wheel += fed.wheel;
    frame.pinchModifier = frame.pinchModifier || fed.pinchModifier;
    if (!scriptedScreen_) frame.screenSize = fed.screenSize;
  }

 private:
  void SampleScript(PointerFrame& frame) {
    Script& s = Sc();
    scriptedMouse_ = s.mouseMoved;
    scriptedScreen_ = s.screenSet;
    frame.screenSize = s.screen;
    for (auto it = s.touches.begin(); it != s.touches.end();) {
      frame.touches.push_back({it->first, it->second.position});
      it->second.sampled = true;
      it = it->second.releasePending ? s.touches.erase(it) : std::next(it);
    }
    frame.mousePressed = s.mousePressed;
    frame.mousePosition = s.mousePosition;
    if (s.mousePressed) {
      s.mouse.sampled = true;
      if (s.mouse.releasePending) s.mousePressed = false;
    }
    frame.wheel = s.wheel;
    s.wheel = 0;
    frame.pinchModifier = s.modifier;
  }

  FeedPointerSource feed_;
  bool scriptedMouse_ = false;
  bool scriptedScreen_ = false;
};

}  // namespace

void ScriptedInput::Press(long long touchId, Vector2 screen) {
  Gestures::Ensure();
  Held& h = Sc().touches[touchId];
  h.position = screen;
  h.releasePending = false;
}

void ScriptedInput::Move(long long touchId, Vector2 screen) {
  auto it = Sc().touches.find(touchId);
  if (it != Sc().touches.end()) it->second.position = screen;
}

void ScriptedInput::Release(long long touchId) {
  auto it = Sc().touches.find(touchId);
  if (it == Sc().touches.end()) return;
  if (it->second.sampled)
    Sc().touches.erase(it);
  else
    it->second.releasePending = true;
}

void ScriptedInput::MouseMove(Vector2 screen) {
  Gestures::Ensure();
  Sc().mousePosition = screen;
  Sc().mouseMoved = true;
}

void ScriptedInput::MouseButton(bool pressed) {
  Gestures::Ensure();
  Script& s = Sc();
  if (pressed) {
    s.mousePressed = true;
    s.mouse = Held{};
  } else if (s.mousePressed) {
    if (s.mouse.sampled)
      s.mousePressed = false;
    else
      s.mouse.releasePending = true;
  }
}

void ScriptedInput::Wheel(float steps) {
  Gestures::Ensure();
  Sc().wheel += steps;
}

void ScriptedInput::SetPinchModifier(bool held) { Sc().modifier = held; }
void ScriptedInput::SetScreenSize(Vector2 pixels) {
  Sc().screen = pixels;
  Sc().screenSet = true;
}

namespace {
std::shared_ptr<PointerSource>& Default() {
  static std::shared_ptr<PointerSource> source;
  return source;
}
}  // namespace

void ScriptedInput::Reset() {
  Sc() = Script{};
  Default().reset();
}

std::shared_ptr<PointerSource> ScriptedInput::Source() {
  if (!Default()) Default() = std::make_shared<DefaultSource>();
  return Default();
}

}  // namespace engine
