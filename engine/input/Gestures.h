#pragma once
// The touch-gesture facility. In the input phase of every frame (first in the frame) it samples its pointer
// source, updates the fingers and then calls the finger listeners: down, update, up, then tap or swipe, and
// "old" once a held finger passes the tap threshold. Listeners run guarded; one that throws is logged.
//
//   int id = Gestures::OnFingerDown([this](Finger& f) { ... }, this);   // dropped once `this` is destroyed
//   auto fingers = filter.GetFingers();
//   Vector2 pan = Gestures::GetScreenDelta(fingers);
//   float zoom = Gestures::GetPinchRatio(fingers);                      // < 1: fingers spread, zoom in
//
// On a desktop the mouse is finger 0; holding the pinch modifier while dragging adds a mirrored finger about
// the screen centre, and the wheel pinches (GetPinchRatio, and one frame of two raw touches per wheel event).
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/input/Finger.h"
#include "engine/input/PointerSource.h"

namespace engine {

class Object;

class Gestures {
 public:
  using FingerListener = std::function<void(Finger&)>;
  using ScreenToWorld = std::function<Vector3(Vector2 screen)>;

  static constexpr float kDefaultTapThreshold = 0.2f;
  static constexpr float kDefaultSwipeThreshold = 20.0f;  // pixels
  // Distance between the two simulated touches changes by this many pixels per wheel step.
  static constexpr float kWheelPinchPixels = 40.0f;

  static float tapThreshold();
  static void SetTapThreshold(float seconds);
  static float swipeThreshold();
  static void SetSwipeThreshold(float pixels);
  // Off: no fingers and no finger events (raw touches still update).
  static bool enabled();
  static void SetEnabled(bool enabled);

  // Every finger this frame in index order, those released this frame included.
  static const std::vector<Finger*>& fingers();
  // requiredCount > 0: empty unless exactly that many fingers remain.
  static std::vector<Finger*> GetFingers(bool ignoreStartedOverGui = false, bool ignoreUp = false,
                                         int requiredCount = 0);

  static Vector2 GetScreenCenter(const std::vector<Finger*>& fingers);
  static Vector2 GetLastScreenCenter(const std::vector<Finger*>& fingers);
  static Vector2 GetStartScreenCenter(const std::vector<Finger*>& fingers);
  // Mean movement of the fingers since the last frame (so a finger joining does not jump the centre).
  static Vector2 GetScreenDelta(const std::vector<Finger*>& fingers);
  // Mean distance of the fingers from their centre, now and in the last frame.
  static float GetScreenDistance(const std::vector<Finger*>& fingers);
  static float GetLastScreenDistance(const std::vector<Finger*>& fingers);
  // Last distance over current distance with two or more fingers (1 otherwise), times the wheel's share:
  // each wheel step up multiplies by (1 - wheelSensitivity).
  static float GetPinchRatio(const std::vector<Finger*>& fingers, float wheelSensitivity = 0.1f);
  static float GetPinchScale(const std::vector<Finger*>& fingers, float wheelSensitivity = 0.1f);
  // Share of a remaining movement to apply this frame: 1 - e^(-dampening * deltaTime); 1 when dampening < 0.
  static float DampenFactor(float dampening, float deltaTime);
  // World movement of the fingers' centre since the last frame, through a screen-to-world conversion.
  static Vector3 GetWorldDelta(const std::vector<Finger*>& fingers, const ScreenToWorld& toWorld);
  // The first finger's screen position, else the mouse.
  static Vector2 pointerPosition();
  static float wheel();

  // Listeners. An owner, when given, removes the listener once the owner is destroyed.
  static int OnFingerDown(FingerListener listener, const Object* owner = nullptr);
  static int OnFingerUpdate(FingerListener listener, const Object* owner = nullptr);
  static int OnFingerUp(FingerListener listener, const Object* owner = nullptr);
  static int OnFingerTap(FingerListener listener, const Object* owner = nullptr);
  static int OnFingerSwipe(FingerListener listener, const Object* owner = nullptr);
  static int OnFingerOld(FingerListener listener, const Object* owner = nullptr);
  static void RemoveListener(int id);

  // Whether a screen point lies over a user-interface graphic that takes hits ("started over GUI"): by default
  // the UI's hit test while an event system is on (nothing counts with none). Tests may put their own.
  static void SetOverGuiTest(std::function<bool(Vector2 screen)> test);
  static bool IsOverGui(Vector2 screen);

  // The pointer source read each frame; null puts the scripted source back.
  static void SetSource(std::shared_ptr<PointerSource> source);

  // Starts the facility for the running app (every other call does so too).
  static void Ensure();
};

// Raw touches this frame: real touch contacts, or the desktop's simulated pinch (modifier drag, wheel). The
// pinch zooms read these, so touches that started over the UI count here.
struct RawTouch {
  long long id = 0;
  Vector2 position;
  Vector2 deltaPosition;  // since the last frame
};

class RawTouches {
 public:
  static int count();
  static RawTouch Get(int index);
  static const std::vector<RawTouch>& all();
};

}  // namespace engine
