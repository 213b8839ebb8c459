/*
 * Runs the engine's frame loop and holds process-wide application settings. Step() or Tick() works
 * out the delta and calls RunFrame(), which updates the time state and walks the slots; RunSlot()
 * does the engine's work of a slot and then the steps added to it. Code outside a run gets a
 * standby App, which the next real App deletes. Teardown() ends the world first, then routines,
 * steps and modules, while g_current or g_standby still points at this App. Path, version and
 * headless settings live in a static that outlives an App.
 */
#include "engine/core/App.h"

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <iterator>

#include "engine/core/Application.h"
#include "engine/core/Contain.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/routines/RoutineScheduler.h"

namespace engine {
namespace {
App* g_current = nullptr;
App* g_standby = nullptr;  // the App of code that runs outside a run; ended by the next real App

// Process settings, not a run's: the app sets them from its flags before it makes the App.
struct AppFacts {
  std::filesystem::path dataPath;
  std::filesystem::path streamingPath;
  bool headless = false;
  std::string version = "1.0.0";
};
AppFacts& Facts() {
  static AppFacts facts;
  return facts;
}
}  // namespace

namespace detail {
int NextModuleId() {
  static std::atomic<int> next{0};
  return next++;
}
}  // namespace detail

const char* SlotName(Slot slot) {
  static constexpr const char* kNames[] = {"SceneLoads", "UIEvents",   "Gestures", "FixedSteps", "Start",
                                           "Update",     "Routines",   "Timers",   "Tweens",     "Animation",
                                           "LateUpdate", "Destroys",   "Layout",   "Render",     "EndOfFrame"};
  static_assert(std::size(kNames) == static_cast<size_t>(Slot::Count));
  const auto i = static_cast<size_t>(slot);
  return i < std::size(kNames) ? kNames[i] : "?";
}

App::App() : App(Options{}) {}

App::App(Options options) : options_(options) {
  delete g_standby;  // its teardown clears g_standby
  if (g_current) Log::Error("A second App was created while one is running; the newer one takes over");
  g_current = this;
  Begin();
}

// Leaves g_current alone, so isPlaying() stays false while only a standby exists.
App::App(Options options, StandbyTag) : options_(options) { Begin(); }

void App::Begin() {
  if (options_.realClock) {
    clock_ = std::make_unique<RealClock>();
  } else {
    auto manual = std::make_unique<ManualClock>();
    manual_ = manual.get();
    clock_ = std::move(manual);
  }
  world_.reset(new World());
}

App::~App() { Teardown(); }

App* App::Current() { return g_current; }

App& App::Running() {
  if (g_current) return *g_current;
  if (!g_standby) {
    // The static registers the exit handler one time, however often a standby is made; the handler
    // deletes whichever exists then.
    static const bool endAtExit = std::atexit([] { delete g_standby; }) == 0;
    (void)endAtExit;
    g_standby = new App(Options{}, StandbyTag{});
  }
  return *g_standby;
}

Module& App::Adopt(int id, std::unique_ptr<Module> module) {
  // Ids index this table directly: id 5 in an empty table makes 6 entries, the first 5 null.
  if (id >= static_cast<int>(modulesById_.size())) modulesById_.resize(id + 1, nullptr);
  modulesById_[id] = module.get();
  modules_.push_back(std::move(module));
  moduleIds_.push_back(id);
  return *modules_.back();
}

void App::Teardown() {
  quitting_ = true;
  // The world goes first, so its hooks can still reach the modules.
  world_->Teardown();
  detail::StopRoutines(*this);
  steps_.clear();
  // Newest first; a destructor that asks for a module again gets a fresh one, ended in turn.
  while (!modules_.empty()) {
    std::unique_ptr<Module> m = std::move(modules_.back());
    // Cleared before the module dies, or its destructor could look up the half-destroyed object.
    modulesById_[moduleIds_.back()] = nullptr;
    modules_.pop_back();
    moduleIds_.pop_back();
    m.reset();
  }
  world_.reset();
  // An older App that a newer one replaced must not clear the newer one's pointer.
  if (g_current == this) g_current = nullptr;
  if (g_standby == this) g_standby = nullptr;
}

int App::AddStep(Slot slot, std::function<void()> step) {
  int id = nextStepId_++;
  steps_.push_back({id, slot, std::move(step)});
  return id;
}

void App::RemoveStep(int id) {
  for (auto& s : steps_)
    if (s.id == id) s.fn = nullptr;  // compacted after the frame: the list may be walking
}

void App::RunSteps(Slot slot) {
  // Fixed before the walk: a step added meanwhile waits for the slot's next pass. Indexing stays
  // valid when that addition reallocates the vector.
  const size_t n = steps_.size();
  for (size_t i = 0; i < n; ++i) {
    if (steps_[i].slot != slot || !steps_[i].fn) continue;
    auto fn = steps_[i].fn;  // a step may remove itself
    Contained("a frame step", fn);
  }
}

void App::RunSlot(Slot slot) {
  auto& t = time_;
  switch (slot) {
    case Slot::SceneLoads: world_->ProcessSceneRequests(); break;
    case Slot::FixedSteps:
      t.fixedAccumulator += t.deltaTime;
      // At a fixed step of 0.02, a delta of 0.05 from an empty accumulator runs two passes and
      // keeps 0.01 for the next frame. A fixed step of 0 would never use the accumulator up, hence
      // the second test.
      while (t.fixedAccumulator >= t.fixedDeltaTime && t.fixedDeltaTime > 0) {
        t.fixedAccumulator -= t.fixedDeltaTime;
        t.fixedTime += t.fixedDeltaTime;
        t.inFixed = true;
        world_->RunFixedUpdate();
        RunSteps(slot);
        detail::RunRoutinePhase(detail::WaitPhase::Fixed);
        t.inFixed = false;
      }
      return;
    case Slot::Start: world_->RunStart(); break;
    case Slot::Update: world_->RunUpdate(); break;
    case Slot::Routines: detail::RunRoutinePhase(detail::WaitPhase::Update); break;
    case Slot::LateUpdate: world_->RunLateUpdate(); break;
    case Slot::Destroys: world_->ProcessDestroys(); break;
    case Slot::EndOfFrame: detail::RunRoutinePhase(detail::WaitPhase::EndOfFrame); break;
    default: break;
  }
  RunSteps(slot);
}

void App::RunFrame(float unscaledDt, double realNow) {
  auto& t = time_;
  t.frameCount++;
  t.realtime = realNow;
  t.unscaledDeltaTime = unscaledDt;
  t.unscaledTime += unscaledDt;
  // The cap applies before the scale: with a maximum of 0.1 and a scale of 2, a 0.5 s hitch moves
  // game time by 0.2 while unscaledTime takes the full 0.5.
  t.deltaTime = std::min(unscaledDt, t.maximumDeltaTime) * t.timeScale;
  t.time += t.deltaTime;

  for (int s = 0; s < static_cast<int>(Slot::Count); ++s) RunSlot(static_cast<Slot>(s));
  world_->Compact();
  // Removed steps are dropped here, where no walk over the list is under way.
  std::erase_if(steps_, [](const FrameStep& s) { return !s.fn; });
}

void App::Step(float dt) {
  // Moves even while paused, so SetPaused() can measure the time away.
  if (manual_) manual_->Advance(dt);
  if (paused_ || quitting_) return;
  // The first frame after a pause gets a normal delta; time away is the game's business.
  RunFrame(dt, clock_->Now());
  lastFrameReal_ = clock_->Now();
}

void App::RunFor(double seconds, float dt) {
  // Rounds up, so 0.25 s at 0.1 takes 3 frames; the small subtraction keeps a tiny rounding excess
  // from adding one.
  int frames = static_cast<int>(std::ceil(seconds / dt - 1e-6));
  RunFrames(frames, dt);
}

void App::RunFrames(int frames, float dt) {
  for (int i = 0; i < frames && !quitRequested_; ++i) Step(dt);
}

void App::Tick() {
  if (paused_ || quitting_) return;
  double now = clock_->Now();
  // lastFrameReal_ is stale on the first frame and after a pause, so one nominal frame is used: at
  // 60 fps, 1/60 s whatever the gap.
  float dt = firstFrameAfterPause_ ? 1.0f / static_cast<float>(options_.targetFrameRate)
                                   : static_cast<float>(now - lastFrameReal_);
  firstFrameAfterPause_ = false;
  lastFrameReal_ = now;
  RunFrame(dt, now);
}

double App::TimeUntilNextFrame() const {
  double due = lastFrameReal_ + 1.0 / options_.targetFrameRate;
  return std::max(0.0, due - clock_->Now());
}

void App::SetPaused(bool paused) {
  if (paused_ == paused) return;
  paused_ = paused;
  // What hears the return reads the time spent away: a panel back in front counts it before any frame runs.
  if (paused) {
    pausedAtClock_ = clock_->Now();
  } else {
    firstFrameAfterPause_ = true;
    // Paused at 100 and back at 160 adds 60 here; the next frame then sets realtime from the
    // clock, so nothing counts twice.
    time_.realtime += clock_->Now() - pausedAtClock_;
  }
  world_->Broadcast([paused](Behaviour* b) { b->OnApplicationPause(paused); }, "OnApplicationPause");
}

void App::SetFocus(bool focused) {
  world_->Broadcast([focused](Behaviour* b) { b->OnApplicationFocus(focused); }, "OnApplicationFocus");
}

void App::EnterBackground() {
  SetFocus(false);
  SetPaused(true);
}

void App::ReturnToForeground() {
  SetPaused(false);
  SetFocus(true);
}

void App::Quit() {
  if (quitRequested_) return;
  // Set before the broadcast, so a hook that calls Quit() again returns at once.
  quitRequested_ = true;
  world_->Broadcast([](Behaviour* b) { b->OnApplicationQuit(); }, "OnApplicationQuit");
}

void App::Close() {
  if (quitRequested_) return;
  if (!paused_) EnterBackground();
  Quit();
}

std::filesystem::path Application::persistentDataPath() {
  if (Facts().dataPath.empty()) {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    const char* home = std::getenv("HOME");
    // An empty XDG_DATA_HOME counts as unset. The result is kept, so later changes to the
    // environment have no effect.
    std::filesystem::path base = xdg && *xdg ? std::filesystem::path(xdg)
                                 : home      ? std::filesystem::path(home) / ".local" / "share"
                                             : std::filesystem::temp_directory_path();
    Facts().dataPath = base / "merge-islands";
  }
  return Facts().dataPath;
}
void Application::SetPersistentDataPath(std::filesystem::path path) { Facts().dataPath = std::move(path); }
std::filesystem::path Application::streamingAssetsPath() { return Facts().streamingPath; }
void Application::SetStreamingAssetsPath(std::filesystem::path path) { Facts().streamingPath = std::move(path); }
// Follows SetPersistentDataPath(), as it is built anew at each call.
std::filesystem::path Application::temporaryCachePath() { return persistentDataPath() / "cache"; }
bool Application::isPlaying() { return g_current != nullptr; }
bool Application::isQuitting() { return g_current && (g_current->isQuitting() || g_current->quitRequested()); }
void Application::Quit() {
  if (g_current) g_current->Quit();
}
// Outside a run the default of 60 is reported, and setting a rate does nothing.
int Application::targetFrameRate() { return g_current ? g_current->targetFrameRate() : 60; }
void Application::SetTargetFrameRate(int fps) {
  if (g_current) g_current->SetTargetFrameRate(fps);
}
bool Application::isHeadless() { return Facts().headless; }
void Application::SetHeadless(bool headless) { Facts().headless = headless; }
std::string Application::version() { return Facts().version; }
void Application::SetVersion(std::string version) { Facts().version = std::move(version); }
bool Application::isDevelopmentBuild() {
#ifdef NDEBUG
  return false;
#else
  return true;
#endif
}

}  // namespace engine
