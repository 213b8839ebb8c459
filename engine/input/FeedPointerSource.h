#pragma once
// Pointers from the platform's input feed (the window's event pump fills it): the mouse is pointer 0,
// touches 1 and up, the wheel comes as scroll samples, and a held Ctrl or Alt key is the pinch modifier. This
// is the facility's default source.
#include <map>

#include "engine/input/PointerSource.h"

namespace engine {

class FeedPointerSource final : public PointerSource {
 public:
  void Sample(PointerFrame& frame) override;

 private:
  struct Held {
    Vector2 position;
    bool releaseNextFrame = false;
  };
  std::map<int, Held> held_;
  int modifiers_ = 0;  // bit per modifier key held
};

}  // namespace engine
