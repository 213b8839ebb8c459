#pragma once
// The running engine: owns the world for its lifetime and runs frames in a fixed order:
//   scene loads → Input → fixed steps (FixedUpdate, Fixed hooks, fixed-step routines) → Start → Update →
//   Update hooks → routines → Timers → Tweens → Animation → LateUpdate → LateUpdate hooks →
//   deferred destroys → Layout → Render → end-of-frame routines.
// One App at a time. Its destructor tears the world down with hooks and resets every engine static.
#include <functional>
#include <memory>
#include <vector>

#include "engine/time/Time.h"

namespace engine {

enum class Phase { Input, Fixed, Update, Timers, Tweens, Animation, LateUpdate, Layout, Render, Count };

class App {
 public:
  struct Options {
    bool realClock = false;  // false: time moves only through Step/RunFor
    int targetFrameRate = 60;
  };

  App();
  explicit App(Options options);
  ~App();
  App(const App&) = delete;
  App& operator=(const App&) = delete;

  static App* Current();

  // Manual clock: advance by dt and run one frame (no frame while paused; real time still moves).
  void Step(float dt = 1.0f / 60.0f);
  // Steps frames of dt until `seconds` have passed.
  void RunFor(double seconds, float dt = 1.0f / 60.0f);
  void RunFrames(int frames, float dt = 1.0f / 60.0f);
  // Real clock: run one frame with the time since the last.
  void Tick();
  // Seconds until the next frame is due at the target frame rate (real clock).
  double TimeUntilNextFrame() const;

  // A module's step at its place in the frame. Handlers run in the order added, each guarded.
  int AddPhaseHook(Phase phase, std::function<void()> handler);
  void RemovePhaseHook(int id);
  // Run after teardown: module statics that must not outlive the app (singleton state, caches).
  static void AddResetHook(std::function<void()> hook);
  // The same, at most once per app for `key` (the state it resets), and only while an app runs: call it on
  // every use of the state instead of keeping a "hooked" flag.
  static void ResetWithApp(const void* key, std::function<void()> hook);

  // Minimised: pause(true) and no frames. Order: leaving focus(false), pause(true); returning pause(false),
  // focus(true) — see EnterBackground/ReturnToForeground.
  void SetPaused(bool paused);
  void SetFocus(bool focused);
  void EnterBackground();
  void ReturnToForeground();
  bool paused() const { return paused_; }

  // Quit hooks run now; the frame loop stops at its next check (quitRequested).
  void Quit();
  bool quitRequested() const { return quitRequested_; }
  bool isQuitting() const { return quitting_; }
  int targetFrameRate() const { return options_.targetFrameRate; }
  void SetTargetFrameRate(int fps) { options_.targetFrameRate = fps > 0 ? fps : 60; }

 private:
  void RunFrame(float unscaledDt, double realNow);
  void RunHooks(Phase phase);
  void Teardown();

  Options options_;
  std::unique_ptr<Clock> clock_;
  ManualClock* manual_ = nullptr;
  double lastFrameReal_ = 0;
  bool firstFrameAfterPause_ = true;
  bool paused_ = false;
  bool quitRequested_ = false;
  bool quitting_ = false;
  struct Hook {
    int id;
    Phase phase;
    std::function<void()> fn;
  };
  std::vector<Hook> hooks_;
  int nextHookId_ = 1;
};

}  // namespace engine
