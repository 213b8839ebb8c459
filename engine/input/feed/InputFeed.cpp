/*
 * Stamps pointer, key and text input with the frame it was pushed in and hands it to readers one
 * frame later, so a push never changes what the running frame sees. Pushes and reads alike go
 * through View, whose first call in a frame drops older samples, marks out the previous frame's
 * and folds its pointer samples into the per-pointer state. All of this sits in one shared
 * FeedState.
 */
#include "engine/input/feed/InputFeed.h"

#include <algorithm>
#include <map>

#include "engine/core/App.h"
#include "engine/time/Time.h"

namespace engine {
namespace {

struct TextSample {
  std::string text;
  int frame;
};

// Pressed pointers and queued samples belong to one run.
struct FeedState final : Module {
  std::vector<PointerSample> pointers;
  std::vector<KeySample> keys;
  std::vector<TextSample> texts;
  int viewFrame = -1;
  size_t pBegin = 0, pEnd = 0, kBegin = 0, kEnd = 0, tBegin = 0, tEnd = 0;
  struct PointerState {
    Vector2 position;
    bool pressed = false;
  };
  std::map<int, PointerState> state;
};

FeedState& S() { return Use<FeedState>(); }

// At frame 10, samples stamped 8, 9, 9, 10 lose the 8, and begin 0, end 2 cover both 9s; the 10
// stays queued for frame 11. Finding end relies on samples standing in push order.
template <class T>
void Window(std::vector<T>& v, int frame, size_t& begin, size_t& end) {
  std::erase_if(v, [frame](const T& s) { return s.frame < frame - 1; });
  begin = 0;
  while (begin < v.size() && v[begin].frame < frame - 1) ++begin;
  end = begin;
  while (end < v.size() && v[end].frame == frame - 1) ++end;
}

// Recomputes what the current frame sees once per frame.
FeedState& View() {
  auto& s = S();
  int frame = Time::frameCount();
  if (s.viewFrame != frame) {
    s.viewFrame = frame;
    Window(s.pointers, frame, s.pBegin, s.pEnd);
    Window(s.keys, frame, s.kBegin, s.kEnd);
    Window(s.texts, frame, s.tBegin, s.tEnd);
    for (size_t i = s.pBegin; i < s.pEnd; ++i) {
      const auto& p = s.pointers[i];
      auto& st = s.state[p.pointerId];
      if (p.kind != PointerSample::Kind::Scroll) st.position = p.position;
      // A Down and an Up within one frame leave pressed false, so such a tap shows only in
      // pointers().
      if (p.kind == PointerSample::Kind::Down) st.pressed = true;
      if (p.kind == PointerSample::Kind::Up) st.pressed = false;
    }
  }
  return s;
}
}  // namespace

void InputFeed::PushPointer(PointerSample::Kind kind, int pointerId, Vector2 position, Vector2 scroll) {
  // Runs before the append, so last frame's samples reach the pointer state even when nothing
  // reads this frame.
  View();
  S().pointers.push_back({kind, pointerId, position, scroll, Time::frameCount()});
}

void InputFeed::PushKey(int key, bool down) {
  View();
  S().keys.push_back({key, down, Time::frameCount()});
}

void InputFeed::PushText(std::string utf8) {
  View();
  S().texts.push_back({std::move(utf8), Time::frameCount()});
}

// The span points into the live vector: a later PushPointer may reallocate it, so don't hold it
// across pushes or frames.
std::span<const PointerSample> InputFeed::pointers() {
  auto& s = View();
  return std::span<const PointerSample>(s.pointers.data() + s.pBegin, s.pEnd - s.pBegin);
}

std::span<const KeySample> InputFeed::keys() {
  auto& s = View();
  return std::span<const KeySample>(s.keys.data() + s.kBegin, s.kEnd - s.kBegin);
}

std::string InputFeed::text() {
  auto& s = View();
  std::string out;
  for (size_t i = s.tBegin; i < s.tEnd; ++i) out += s.texts[i].text;
  return out;
}

bool InputFeed::GetKeyDown(Key key) {
  for (const auto& k : keys())
    if (k.down && k.key == static_cast<int>(key)) return true;
  return false;
}

Vector2 InputFeed::pointerPosition(int pointerId) {
  auto& s = View();
  auto it = s.state.find(pointerId);
  return it == s.state.end() ? Vector2{} : it->second.position;
}

bool InputFeed::pointerPressed(int pointerId) {
  auto& s = View();
  auto it = s.state.find(pointerId);
  return it != s.state.end() && it->second.pressed;
}

void InputFeed::Clear() { S() = FeedState{}; }

}  // namespace engine
