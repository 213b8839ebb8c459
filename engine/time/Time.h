#pragma once
#include <chrono>
#include <cstdint>

namespace engine {

// The frame clock, read by game code. Deltas are float32 like the engine's (1/60 = 0.016666668f); the times they
// add up to are double, so a game left running for days keeps its timers to the frame (a float sum of 1/60 s
// steps runs nearly twice as fast after three days and stands still after six). Keep a time read from here in a
// double: subtract before narrowing.
// realtimeSinceStartup counts paused time.
class Time {
 public:
  static float deltaTime();
  static float unscaledDeltaTime();
  static double time();
  static double unscaledTime();
  static float timeScale();
  static void SetTimeScale(float scale);  // 0 freezes scaled time only
  static float fixedDeltaTime();
  static double fixedTime();
  static float maximumDeltaTime();  // cap of one frame's scaled delta
  static int frameCount();
  static double realtimeSinceStartup();
  static double timeSinceLevelLoad();
  static bool inFixedTimeStep();
};

// Where real time comes from: the steady clock in play, a hand-stepped one in tests.
class Clock {
 public:
  virtual ~Clock() = default;
  virtual double Now() const = 0;  // seconds
};

class RealClock final : public Clock {
 public:
  RealClock() : start_(std::chrono::steady_clock::now()) {}
  double Now() const override {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
  }

 private:
  std::chrono::steady_clock::time_point start_;
};

class ManualClock final : public Clock {
 public:
  double Now() const override { return now_; }
  void Advance(double seconds) { now_ += seconds; }

 private:
  double now_ = 0;
};

namespace detail {
struct TimeState {
  float deltaTime = 0, unscaledDeltaTime = 0, timeScale = 1;
  double time = 0, unscaledTime = 0;  // sums of the float deltas
  float fixedDeltaTime = 0.02f, fixedAccumulator = 0, maximumDeltaTime = 1.0f / 3.0f;
  double fixedTime = 0;
  double levelLoadTime = 0;
  int frameCount = 0;
  double realtime = 0;
  bool inFixed = false;
};
TimeState& TimeData();
}  // namespace detail

}  // namespace engine
