/*
 * Turns the feed's queued pointer and key samples into a snapshot of what is pressed in this
 * frame. Held pointers and modifier keys are kept between calls, since the feed reports changes
 * only, so Sample has to run once per frame.
 */
#include "engine/input/FeedPointerSource.h"

#include <SDL_keycode.h>

#include "engine/input/feed/InputFeed.h"
#include "engine/render/Screen.h"

namespace engine {
namespace {
// Each key has its own bit, so with both Ctrl keys down (1 | 2 = 3), lifting the left one leaves 2
// and the modifier stays on.
int ModifierBit(int key) {
  switch (key) {
    case SDLK_LCTRL: return 1;
    case SDLK_RCTRL: return 2;
    case SDLK_LALT: return 4;
    case SDLK_RALT: return 8;
    default: return 0;
  }
}
}  // namespace

void FeedPointerSource::Sample(PointerFrame& frame) {
  // Ends the presses that were kept one extra frame. It must come before the new samples, which
  // may press the same pointer again.
  for (auto it = held_.begin(); it != held_.end();) it = it->second.releaseNextFrame ? held_.erase(it) : std::next(it);
  std::map<int, bool> downThisFrame;
  for (const PointerSample& p : InputFeed::pointers()) {
    switch (p.kind) {
      case PointerSample::Kind::Down:
        // Replaces the whole entry, so a new press in the same frame also cancels a pending
        // release.
        held_[p.pointerId] = {p.position, false};
        downThisFrame[p.pointerId] = true;
        break;
      case PointerSample::Kind::Move:
        if (auto it = held_.find(p.pointerId); it != held_.end()) it->second.position = p.position;
        if (p.pointerId == 0) frame.mousePosition = p.position;
        break;
      case PointerSample::Kind::Up:
        if (auto it = held_.find(p.pointerId); it != held_.end()) {
          it->second.position = p.position;
          // Pressed and lifted within one frame: seen pressed once, released in the next.
          if (downThisFrame.count(p.pointerId))
            it->second.releaseNextFrame = true;
          else
            held_.erase(it);
        }
        break;
      case PointerSample::Kind::Scroll: frame.wheel += p.scroll.y; break;
    }
  }
  for (const KeySample& k : InputFeed::keys())
    if (int bit = ModifierBit(k.key)) modifiers_ = k.down ? modifiers_ | bit : modifiers_ & ~bit;

  frame.screenSize = {static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
  // Keeps a modifier already set in the frame by the caller.
  frame.pinchModifier = frame.pinchModifier || modifiers_ != 0;
  frame.mousePosition = InputFeed::pointerPosition(0);
  for (const auto& [id, h] : held_) {
    if (id == 0) {
      frame.mousePressed = true;
      frame.mousePosition = h.position;
    } else {
      frame.touches.push_back({id, h.position});
    }
  }
}

}  // namespace engine
