#pragma once
// The running engine. One App at a time owns a run: the world, the time state and every module's state
// (`Use<M>()`). Its frame walks the slots of `Slot` in order; its destructor tears the world down with hooks,
// then destroys the modules, newest first.
#include <concepts>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Module.h"
#include "engine/time/Time.h"

namespace engine {

class World;

// The frame order. The engine's own work of a slot runs first, then the steps modules put there, in the order
// they were added. FixedSteps repeats per fixed step of 0.02 s scaled time (FixedUpdate, then the steps, then
// fixed-step routines); Routines resumes the routines waiting for the next frame or for time.
enum class Slot {
  SceneLoads,
  UIEvents,
  Gestures,
  FixedSteps,
  Start,
  Update,
  Routines,
  Timers,
  Tweens,
  Animation,
  LateUpdate,
  Destroys,
  Layout,
  Render,
  EndOfFrame,
  Count
};
const char* SlotName(Slot slot);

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

  // The running App, or null.
  static App* Current();
  // The running App; outside a run (plain logic tests, code before the App is made), a standby App made on first
  // use, which the next real App ends before it starts.
  static App& Running();

  // The module of type M of this run, made on first use (from `M(App&)` if it has that constructor, else `M()`).
  template <class M>
  M& Use();
  // The module if this run has made it, else null.
  template <class M>
  M* Find() const;

  World& world() { return *world_; }
  detail::TimeState& time() { return time_; }

  // Manual clock: advance by dt and run one frame (no frame while paused; real time still moves).
  void Step(float dt = 1.0f / 60.0f);
  // Steps frames of dt until `seconds` have passed.
  void RunFor(double seconds, float dt = 1.0f / 60.0f);
  void RunFrames(int frames, float dt = 1.0f / 60.0f);
  // Real clock: run one frame with the time since the last.
  void Tick();
  // Seconds until the next frame is due at the target frame rate (real clock).
  double TimeUntilNextFrame() const;

  // A module's step in a slot of the frame. Steps run in the order added, each contained. A step may be removed
  // from inside a frame; it does not run again.
  int AddStep(Slot slot, std::function<void()> step);
  void RemoveStep(int id);

  // Minimised: pause(true) and no frames. Order: leaving focus(false), pause(true); returning pause(false),
  // focus(true) — see EnterBackground/ReturnToForeground.
  void SetPaused(bool paused);
  void SetFocus(bool focused);
  void EnterBackground();
  void ReturnToForeground();
  bool paused() const { return paused_; }

  // Quit hooks run now; the frame loop stops at its next check (quitRequested).
  void Quit();
  // The player closed the game (the window's close button): it leaves the foreground first, as on a phone, so
  // what a pause saves (play time, the time away) is saved, then quits. Already in the background: only quits.
  void Close();
  bool quitRequested() const { return quitRequested_; }
  bool isQuitting() const { return quitting_; }
  int targetFrameRate() const { return options_.targetFrameRate; }
  void SetTargetFrameRate(int fps) { options_.targetFrameRate = fps > 0 ? fps : 60; }

 private:
  struct StandbyTag {};
  App(Options options, StandbyTag);
  void Begin();
  void RunFrame(float unscaledDt, double realNow);
  void RunSlot(Slot slot);
  void RunSteps(Slot slot);
  void Teardown();
  Module& Adopt(int id, std::unique_ptr<Module> module);

  Options options_;
  std::unique_ptr<Clock> clock_;
  ManualClock* manual_ = nullptr;
  double lastFrameReal_ = 0;
  bool firstFrameAfterPause_ = true;
  double pausedAtClock_ = 0;  // the clock when the app last left the foreground
  bool paused_ = false;
  bool quitRequested_ = false;
  bool quitting_ = false;
  detail::TimeState time_;
  std::unique_ptr<World> world_;
  struct FrameStep {
    int id;
    Slot slot;
    std::function<void()> fn;
  };
  std::vector<FrameStep> steps_;
  int nextStepId_ = 1;
  std::vector<Module*> modulesById_;                 // by detail::ModuleId
  std::vector<std::unique_ptr<Module>> modules_;     // in order of making
  std::vector<int> moduleIds_;                       // beside modules_
};

// The module M of the running App (or of the standby outside a run).
template <class M>
M& Use() {
  return App::Running().Use<M>();
}

template <class M>
M& App::Use() {
  static_assert(std::derived_from<M, Module>, "a module derives from engine::Module");
  const int id = detail::ModuleId<M>();
  if (id < static_cast<int>(modulesById_.size()) && modulesById_[id]) return static_cast<M&>(*modulesById_[id]);
  std::unique_ptr<Module> made;
  if constexpr (std::constructible_from<M, App&>)
    made = std::make_unique<M>(*this);
  else
    made = std::make_unique<M>();
  return static_cast<M&>(Adopt(id, std::move(made)));
}

template <class M>
M* App::Find() const {
  const int id = detail::ModuleId<M>();
  return id < static_cast<int>(modulesById_.size()) ? static_cast<M*>(modulesById_[id]) : nullptr;
}

}  // namespace engine
