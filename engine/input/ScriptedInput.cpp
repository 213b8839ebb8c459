/*
 * Turns scripted touches, mouse actions and the pinch key into samples in the platform's input
 * feed. One Script module remembers what is held, so a repeated press or a stray release cannot
 * push an unpaired down or up.
 */
#include <SDL_keycode.h>

#include <set>

#include "engine/core/App.h"
#include "engine/input/FeedPointerSource.h"
#include "engine/input/Gestures.h"
#include "engine/input/PointerSource.h"
#include "engine/input/feed/InputFeed.h"
#include "engine/render/Screen.h"

namespace engine {
namespace {

using K = PointerSample::Kind;

// Scripted pointers go through the platform's input feed, so the UI's pointer events see them too.
struct Script final : Module {
  std::set<long long> touches;
  Vector2 mouse;
  bool mousePressed = false;
  std::shared_ptr<PointerSource> source;
};

Script& Sc() { return Use<Script>(); }

// Keeps the low 16 bits and adds 1, so touch 0 becomes pointer 1 and pointer 0 stays the mouse's.
// Touches held together must differ in those bits.
int FeedId(long long touchId) { return 1 + static_cast<int>(touchId & 0xffff); }

std::shared_ptr<PointerSource>& Default() { return Sc().source; }

}  // namespace

void ScriptedInput::Press(long long touchId, Vector2 screen) {
  Gestures::Ensure();
  // insert reports false for an id already held; that press is sent as a move.
  bool held = !Sc().touches.insert(touchId).second;
  InputFeed::PushPointer(held ? K::Move : K::Down, FeedId(touchId), screen);
}

void ScriptedInput::Move(long long touchId, Vector2 screen) {
  if (Sc().touches.count(touchId)) InputFeed::PushPointer(K::Move, FeedId(touchId), screen);
}

void ScriptedInput::Release(long long touchId) {
  // Lifts at the feed's last position for this pointer; an id that is not held is ignored.
  if (Sc().touches.erase(touchId)) InputFeed::PushPointer(K::Up, FeedId(touchId), InputFeed::pointerPosition(FeedId(touchId)));
}

void ScriptedInput::MouseMove(Vector2 screen) {
  Gestures::Ensure();
  Sc().mouse = screen;
  InputFeed::PushPointer(K::Move, 0, screen);
}

void ScriptedInput::MouseButton(bool pressed) {
  Gestures::Ensure();
  if (pressed == Sc().mousePressed) return;
  Sc().mousePressed = pressed;
  InputFeed::PushPointer(pressed ? K::Down : K::Up, 0, Sc().mouse);
}

void ScriptedInput::Wheel(float steps) {
  Gestures::Ensure();
  InputFeed::PushPointer(K::Scroll, 0, Sc().mouse, {0, steps});
}

void ScriptedInput::SetPinchModifier(bool held) { InputFeed::PushKey(SDLK_LCTRL, held); }

void ScriptedInput::SetScreenSize(Vector2 pixels) {
  Screen::SetResolution(static_cast<int>(pixels.x), static_cast<int>(pixels.y));
}

// Clears the script's own record and pushes nothing to the feed.
void ScriptedInput::Reset() {
  auto& s = Sc();
  s.touches.clear();
  s.mouse = {};
  s.mousePressed = false;
  s.source.reset();
}

std::shared_ptr<PointerSource> ScriptedInput::Source() {
  // Created on first use and shared until Reset drops it.
  if (!Default()) Default() = std::make_shared<FeedPointerSource>();
  return Default();
}

}  // namespace engine
