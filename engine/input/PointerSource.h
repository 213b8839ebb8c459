#pragma once
// Where the gesture facility's pointers come from. Once per frame, in the input phase, the facility asks its
// source for what is pressed now. The default source reads the platform's input feed (FeedPointerSource),
// which the window's event pump fills and the scripted pointers below write to.
#include <memory>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

struct PointerFrame {
  struct Contact {
    long long id = 0;  // stable for one press
    Vector2 position;  // screen pixels, origin bottom left, y up
  };
  std::vector<Contact> touches;  // touch contacts pressed now
  bool mousePressed = false;     // the primary button
  Vector2 mousePosition;
  float wheel = 0;               // wheel steps since the last frame, up positive
  bool pinchModifier = false;    // held: a mouse drag acts as a two-finger pinch about the screen centre
  Vector2 screenSize{1920, 1080};
};

class PointerSource {
 public:
  virtual ~PointerSource() = default;
  virtual void Sample(PointerFrame& frame) = 0;
};

// Scripted pointers for tests and headless runs, written to the platform's input feed, so the UI's pointer
// events see them as well. Touch ids become feed pointers 1 and up; the mouse is pointer 0. A press and
// release between two frames is still seen pressed for one frame. The pinch modifier is the left Ctrl key.
class ScriptedInput {
 public:
  static void Press(long long touchId, Vector2 screen);
  static void Move(long long touchId, Vector2 screen);
  static void Release(long long touchId);
  static void MouseMove(Vector2 screen);
  static void MouseButton(bool pressed);
  static void Wheel(float steps);
  static void SetPinchModifier(bool held);
  static void SetScreenSize(Vector2 pixels);
  static void Reset();
  // The facility's default source: the platform's input feed.
  static std::shared_ptr<PointerSource> Source();
};

}  // namespace engine
