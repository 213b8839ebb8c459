#pragma once
// Raw pointer, key and text input as the platform delivered it, handed out one frame at a time: what arrived
// before a frame began is what that frame sees, from any reader (the UI event system, touch gestures), in order.
// The window's event pump fills it; tests and scripted runs push samples by hand.
#include <span>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

enum class Key : int {
  Backspace = 8, Tab = 9, Return = 13, Escape = 27, Delete = 127,
  Right = 0x4000004F, Left = 0x40000050, Down = 0x40000051, Up = 0x40000052,
  Home = 0x4000004A, End = 0x4000004D,
};

struct PointerSample {
  enum class Kind { Down, Move, Up, Scroll };
  Kind kind = Kind::Move;
  int pointerId = 0;   // the mouse is 0, fingers 1 and up
  Vector2 position;    // screen pixels, bottom-left origin
  Vector2 scroll;      // Scroll only: wheel steps, y up
  int frame = 0;
};

struct KeySample {
  int key = 0;
  bool down = true;
  int frame = 0;
};

class InputFeed {
 public:
  static void PushPointer(PointerSample::Kind kind, int pointerId, Vector2 position, Vector2 scroll = {});
  static void PushKey(Key key, bool down) { PushKey(static_cast<int>(key), down); }
  static void PushKey(int key, bool down);
  static void PushText(std::string utf8);

  // What the current frame sees.
  static std::span<const PointerSample> pointers();
  static std::span<const KeySample> keys();
  static std::string text();
  static bool GetKeyDown(Key key);

  // Last known position and pressed state of a pointer, after the current frame's samples.
  static Vector2 pointerPosition(int pointerId = 0);
  static bool pointerPressed(int pointerId = 0);

  static void Clear();
};

}  // namespace engine
