#include "engine/core/App.h"

#include <cmath>
#include <cstdlib>

#include "engine/core/Application.h"
#include "engine/core/Contain.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/routines/RoutineScheduler.h"

namespace engine {
namespace {
App* g_current = nullptr;

struct ResetHook {
  const void* key;  // null: not deduplicated
  std::function<void()> fn;
};
std::vector<ResetHook>& ResetHooks() {
  static std::vector<ResetHook> hooks;
  return hooks;
}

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

App::App() : App(Options{}) {}

App::App(Options options) : options_(options) {
  if (g_current) Log::Error("A second App was created while one is running; the newer one takes over");
  g_current = this;
  if (options_.realClock) {
    clock_ = std::make_unique<RealClock>();
  } else {
    auto manual = std::make_unique<ManualClock>();
    manual_ = manual.get();
    clock_ = std::move(manual);
  }
  detail::TimeData() = detail::TimeState{};
  World::Get().Reset();
}

App::~App() { Teardown(); }

App* App::Current() { return g_current; }

void App::Teardown() {
  quitting_ = true;
  World::Get().Teardown();
  detail::ResetRoutines();
  hooks_.clear();
  auto hooks = std::move(ResetHooks());
  ResetHooks().clear();
  for (auto& h : hooks) Contained("a reset hook", h.fn);
  detail::TimeData() = detail::TimeState{};
  if (g_current == this) g_current = nullptr;
}

void App::AddResetHook(std::function<void()> hook) { ResetHooks().push_back({nullptr, std::move(hook)}); }

void App::ResetWithApp(const void* key, std::function<void()> hook) {
  if (!g_current) return;
  for (const auto& h : ResetHooks())
    if (h.key == key) return;
  ResetHooks().push_back({key, std::move(hook)});
}

int App::AddPhaseHook(Phase phase, std::function<void()> handler) {
  int id = nextHookId_++;
  hooks_.push_back({id, phase, std::move(handler)});
  return id;
}

void App::RemovePhaseHook(int id) {
  for (auto& h : hooks_)
    if (h.id == id) h.fn = nullptr;  // compacted after the frame: the list may be walking
}

void App::RunHooks(Phase phase) {
  const size_t n = hooks_.size();
  for (size_t i = 0; i < n; ++i) {
    if (hooks_[i].phase != phase || !hooks_[i].fn) continue;
    auto fn = hooks_[i].fn;  // a hook may remove itself
    Contained("a frame hook", fn);
  }
}

void App::RunFrame(float unscaledDt, double realNow) {
  auto& t = detail::TimeData();
  World& world = World::Get();
  t.frameCount++;
  t.realtime = realNow;
  t.unscaledDeltaTime = unscaledDt;
  t.unscaledTime += unscaledDt;
  t.deltaTime = std::min(unscaledDt, t.maximumDeltaTime) * t.timeScale;
  t.time += t.deltaTime;

  world.ProcessSceneRequests();
  RunHooks(Phase::Input);

  t.fixedAccumulator += t.deltaTime;
  while (t.fixedAccumulator >= t.fixedDeltaTime && t.fixedDeltaTime > 0) {
    t.fixedAccumulator -= t.fixedDeltaTime;
    t.fixedTime += t.fixedDeltaTime;
    t.inFixed = true;
    world.RunFixedUpdate();
    RunHooks(Phase::Fixed);
    detail::RunRoutinePhase(detail::WaitPhase::Fixed);
    t.inFixed = false;
  }

  world.RunStart();
  world.RunUpdate();
  RunHooks(Phase::Update);
  detail::RunRoutinePhase(detail::WaitPhase::Update);
  RunHooks(Phase::Timers);
  RunHooks(Phase::Tweens);
  RunHooks(Phase::Animation);
  world.RunLateUpdate();
  RunHooks(Phase::LateUpdate);
  world.ProcessDestroys();
  RunHooks(Phase::Layout);
  RunHooks(Phase::Render);
  detail::RunRoutinePhase(detail::WaitPhase::EndOfFrame);
  world.Compact();
  std::erase_if(hooks_, [](const Hook& h) { return !h.fn; });
}

void App::Step(float dt) {
  if (manual_) manual_->Advance(dt);
  if (paused_ || quitting_) return;
  // The first frame after a pause gets a normal delta; time away is the game's business.
  RunFrame(dt, clock_->Now());
  lastFrameReal_ = clock_->Now();
}

void App::RunFor(double seconds, float dt) {
  int frames = static_cast<int>(std::ceil(seconds / dt - 1e-6));
  RunFrames(frames, dt);
}

void App::RunFrames(int frames, float dt) {
  for (int i = 0; i < frames && !quitRequested_; ++i) Step(dt);
}

void App::Tick() {
  if (paused_ || quitting_) return;
  double now = clock_->Now();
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
  if (!paused) firstFrameAfterPause_ = true;
  World::Get().Broadcast([paused](Behaviour* b) { b->OnApplicationPause(paused); }, "OnApplicationPause");
}

void App::SetFocus(bool focused) {
  World::Get().Broadcast([focused](Behaviour* b) { b->OnApplicationFocus(focused); }, "OnApplicationFocus");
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
  quitRequested_ = true;
  World::Get().Broadcast([](Behaviour* b) { b->OnApplicationQuit(); }, "OnApplicationQuit");
}

std::filesystem::path Application::persistentDataPath() {
  if (Facts().dataPath.empty()) {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    const char* home = std::getenv("HOME");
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
std::filesystem::path Application::temporaryCachePath() { return persistentDataPath() / "cache"; }
bool Application::isPlaying() { return g_current != nullptr; }
bool Application::isQuitting() { return g_current && (g_current->isQuitting() || g_current->quitRequested()); }
void Application::Quit() {
  if (g_current) g_current->Quit();
}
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
