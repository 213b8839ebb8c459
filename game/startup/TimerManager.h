#pragma once
// The game's one facility for delayed and repeating work: a hierarchical timing wheel of four wheels of 256
// slots, advanced in 20 ms jiffies by the unscaled frame time (the game's time scale never slows a timer).
//
//   TimerManager::Init();                                              // once, at loading step 1
//   int id = TimerManager::Add(2.0f, [](int) { CloseLoading(); });      // one-shot; -1 before Init
//   int tick = TimerManager::Add(1.0f, 1.0f, [](int) { return Refresh(); });  // repeats while it answers true
//   TimerManager::Delete(id);                                          // harmless for -1 or a finished id
//
// A timer runs at most once per frame; a repeating timer's next deadline counts from when it ran, so missed
// periods are not caught up. A timer added or deleted by a handler takes effect at once, but one added never
// runs in the tick that is running. All state is class-wide and belongs to one run of the app.
#include <cstdint>
#include <functional>

#include "game/foundation/Singleton.h"

class TimerManager : public Singleton<TimerManager> {
 public:
  static constexpr int jiffies_msec = 20;
  static constexpr float jiffies_sec = jiffies_msec * 0.001f;
  static constexpr int dial_scale = 256;

  // Sets the wheel up and hooks it into the frame's Timers phase; later calls do nothing.
  static void Init();
  static bool inited();

  // `delay` in seconds; the handler gets the timer's id. Answers the id (1, 2, 3 ...) or -1 before Init.
  static int Add(float delay, std::function<void(int)> handler);
  // Repeats about every `cycle` seconds while the handler answers true; a cycle under 1 ms runs once.
  static int Add(float delay, float cycle, std::function<bool(int)> handler);
  static void Delete(int id);
  static void DeleteAll();
  // True from Add until the timer's last run has returned, or until it is deleted.
  static bool IsExist(int id);

  // Advances the wheel by `dt` seconds of unscaled time; the frame hook calls it.
  static void tick(float dt);
  // The wheel clock: milliseconds of frame time received since Init.
  static int64_t now();
};
