/*
 * Runs coroutines as routines that can nest, wait and be stopped from outside. Starting one takes
 * over its frame, records it in a per-app scheduler and runs it to its first suspension. After
 * that, each phase pass resumes the innermost frame of every routine whose recorded wait is over.
 * Awaiting a wait object overwrites the routine's single wait record, while awaiting another
 * routine pushes its frame on the same stack and runs it at once. Stopping frees the frames but
 * leaves a done entry in the list, which the end of a phase pass sweeps out, so loops over the
 * list can go on by index.
 */
#include "engine/routines/Routine.h"

#include <algorithm>

#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/core/Contain.h"
#include "engine/routines/RoutineScheduler.h"
#include "engine/time/Time.h"

namespace engine {
namespace detail {

struct RoutineState {
  uint64_t id = 0;
  std::string tag;
  std::string name;
  Ref<Behaviour> owner;
  // Tells a routine that never had an owner from one whose owner is gone, since the reference
  // reads null in both cases. `hasTie` does the same for the tie.
  bool hasOwner = false;
  Ref<GameObject> tie;
  bool hasTie = false;
  std::vector<Routine::Handle> stack;  // the root first, the running leaf last
  std::vector<Routine::Handle> finishedChildren;
  WaitSpec wait;
  bool running = false;
  bool finished = false;
  bool stopRequested = false;
  bool failed = false;
  bool done = false;  // frames freed
};

namespace {

void Stop(RoutineState* s);

struct Scheduler final : Module {
  std::vector<std::unique_ptr<RoutineState>> list;
  // Ids start at 1, so a handle holding 0 stands for no routine.
  uint64_t nextId = 1;
  int fixedSerial = 0;
  int endSerial = 0;
  void StopAll() {
    // A coroutine handle does not own its frame, so clearing the list alone would leak the frames.
    for (auto& s : list) Stop(s.get());
    list.clear();
  }
  ~Scheduler() override { StopAll(); }
};

Scheduler& Sched() { return Use<Scheduler>(); }

void FreeFrames(RoutineState* s) {
  for (auto h : s->finishedChildren) h.destroy();
  s->finishedChildren.clear();
  // Leaf first: a parent's locals may be referred to by its child.
  while (!s->stack.empty()) {
    auto h = s->stack.back();
    // Popped before it is destroyed: destructors of the frame's locals may run code that stops
    // this routine again, and that must not find the same frame on the stack.
    s->stack.pop_back();
    h.destroy();
  }
  s->done = true;
}

void Stop(RoutineState* s) {
  if (s->done) return;
  // The frame is executing, so it cannot be destroyed here. The request is honoured in Resume once
  // control comes back.
  if (s->running) {
    s->stopRequested = true;  // ends at its suspension
    return;
  }
  FreeFrames(s);
}

bool ObjectUsable(const GameObject* g) { return g && g->activeInHierarchy() && !g->IsBeingDestroyed(); }

bool OwnerUsable(const RoutineState* s) {
  if (s->hasOwner) {
    Behaviour* b = s->owner.get();
    if (!b || b->IsMarkedForDestroy() || !ObjectUsable(b->gameObject())) return false;
  }
  if (s->hasTie && !ObjectUsable(s->tie.get())) return false;
  return true;
}

void Resume(RoutineState* s) {
  s->running = true;
  // Returns when the chain suspends, which may be in another frame than the one resumed: a child
  // can start, or finish and hand over to its parent, within this one call.
  s->stack.back().resume();
  s->running = false;
  for (auto h : s->finishedChildren) h.destroy();
  s->finishedChildren.clear();
  if (s->finished || s->stopRequested) FreeFrames(s);
}

// A timed wait is over on the frame nearest its end: the one whose elapsed time is within half its own delta of
// the target. Float deltas rarely sum to round seconds (50 × 0.02f is just under 1), so "elapsed >= target" alone
// would end such a wait a frame late.
bool WaitReached(double elapsed, double target, float frameDelta) {
  // With a delta of 0.02, a wait of 1 second ends from about 0.99 elapsed.
  return elapsed + 0.5 * static_cast<double>(frameDelta) >= target;
}

bool Ready(const RoutineState* s, WaitPhase phase) {
  const WaitSpec& w = s->wait;
  switch (phase) {
    // Strictly greater, because the wait stored the count at the moment it began: one begun at 7
    // ends in the pass that raises the count to 8.
    case WaitPhase::Fixed: return Sched().fixedSerial > w.fixedSerial;
    case WaitPhase::EndOfFrame: return Sched().endSerial > w.endSerial;
    case WaitPhase::Update: break;
  }
  if (Time::frameCount() < w.untilFrame) return false;
  // A negative target means no timed wait of that kind.
  if (w.scaledTarget >= 0 && !WaitReached(Time::time() - w.scaledStart, w.scaledTarget, Time::deltaTime()))
    return false;
  if (w.realtimeTarget >= 0 &&
      !WaitReached(Time::realtimeSinceStartup() - w.realtimeStart, w.realtimeTarget, Time::unscaledDeltaTime()))
    return false;
  // A broken condition lets the routine go on rather than be polled for ever.
  if (w.until) return ContainedOr(true, [s] { return "the wait condition of routine '" + s->name + "'"; }, w.until);
  return true;
}

RoutineState* Find(uint64_t id) {
  for (auto& s : Sched().list)
    if (s->id == id) return s->done ? nullptr : s.get();
  return nullptr;
}

RoutineHandle StartState(Routine routine, RoutineOptions options, Behaviour* owner) {
  if (!routine.valid()) return {};
  auto state = std::make_unique<RoutineState>();
  // The state lives on the heap and its promises point to it, so its address must hold while the
  // list grows.
  RoutineState* s = state.get();
  s->id = Sched().nextId++;
  s->tag = std::move(options.tag);
  s->name = options.name.empty() ? std::string("routine") : std::move(options.name);
  if (owner) {
    s->owner = Ref<Behaviour>(owner);
    s->hasOwner = true;
  }
  if (options.tie) {
    s->tie = options.tie;
    s->hasTie = true;
  }
  // Released so that the `routine` parameter does not destroy the frame when this function
  // returns.
  Routine::Handle h = routine.Release();
  h.promise().state = s;
  s->stack.push_back(h);
  // Listed before the first step, so code run by that step can already find or stop the routine.
  Sched().list.push_back(std::move(state));
  // The first step runs inside the start call.
  Resume(s);
  // A routine that ended within its first step gives the empty handle.
  return RoutineHandle{s->done ? 0 : s->id};
}

}  // namespace

void SetWait(Routine::Handle h, WaitSpec spec) {
  if (RoutineState* s = h.promise().state) s->wait = std::move(spec);
}
int CurrentFrame() { return Time::frameCount(); }
int FixedSerial() { return Sched().fixedSerial; }
int EndOfFrameSerial() { return Sched().endSerial; }

void RunRoutinePhase(WaitPhase phase) {
  auto& sched = Sched();
  if (phase == WaitPhase::Fixed) ++sched.fixedSerial;
  if (phase == WaitPhase::EndOfFrame) ++sched.endSerial;
  // Routines started during the pass are appended past `count` and wait for a later pass. Indexing
  // is needed because such an append may reallocate the list.
  const size_t count = sched.list.size();
  for (size_t i = 0; i < count; ++i) {
    RoutineState* s = sched.list[i].get();
    if (s->done || s->running) continue;
    // Checked before the phase and the wait, so an inactive or destroyed owner or tie ends the
    // routine in whichever pass comes next. It is not paused and does not resume on reactivation.
    if (!OwnerUsable(s)) {
      FreeFrames(s);
      continue;
    }
    if (s->wait.phase != phase || !Ready(s, phase)) continue;
    Resume(s);
  }
  std::erase_if(sched.list, [](const auto& s) { return s->done; });
}

void StopRoutinesOfObject(const GameObject* g) {
  auto& list = Sched().list;
  for (size_t i = 0; i < list.size(); ++i) {
    RoutineState* s = list[i].get();
    if (s->done) continue;
    // A reference that has gone null counts as a match too, so routines left by dead owners are
    // stopped along with those of `g`.
    bool owned = s->hasOwner && (!s->owner || s->owner->gameObject() == g);
    bool tied = s->hasTie && (!s->tie || s->tie.get() == g);
    if (owned || tied) Stop(s);
  }
}

void StopRoutines(App& app) {
  if (auto* sched = app.Find<Scheduler>()) sched->StopAll();
}

}  // namespace detail

std::coroutine_handle<> Routine::promise_type::FinalAwaiter::await_suspend(
    std::coroutine_handle<promise_type> h) noexcept {
  detail::RoutineState* s = h.promise().state;
  auto parent = h.promise().parent;
  // Only a clean finish goes back to the parent. After an exception or a stop request the whole
  // routine is marked finished, so a failing child ends its parents without resuming them.
  if (s && parent && !s->failed && !s->stopRequested) {
    // Freed after the scheduler's resume returns: never destroy a frame from inside its own suspension.
    s->stack.pop_back();
    s->finishedChildren.push_back(h);
    return parent;
  }
  if (s) s->finished = true;
  return std::noop_coroutine();
}

void Routine::promise_type::unhandled_exception() {
  detail::ReportCaught([this] { return "routine '" + (state ? state->name : std::string("routine")) + "'"; });
  if (state) state->failed = true;
}

Routine& Routine::operator=(Routine&& o) noexcept {
  if (this != &o) {
    if (h_) h_.destroy();
    h_ = o.h_;
    o.h_ = nullptr;
  }
  return *this;
}

Routine::~Routine() {
  if (h_) h_.destroy();
}

std::coroutine_handle<> Routine::await_suspend(Handle parent) {
  detail::RoutineState* s = parent.promise().state;
  Handle child = Release();
  // With a stop pending the child never starts and control returns to Resume, which frees the
  // rest. Without a scheduler state the child is dropped and the parent carries on.
  if (!s || s->stopRequested) {
    child.destroy();
    return s ? std::coroutine_handle<>(std::noop_coroutine()) : std::coroutine_handle<>(parent);
  }
  child.promise().state = s;
  child.promise().parent = parent;
  s->stack.push_back(child);
  return child;
}

namespace {
// Update-phase waits are never over before the next frame.
detail::WaitSpec FromNextFrame() {
  detail::WaitSpec w;
  w.untilFrame = detail::CurrentFrame() + 1;
  return w;
}
}  // namespace

void NextFrame::await_suspend(Routine::Handle h) const { detail::SetWait(h, FromNextFrame()); }

void WaitFrames::await_suspend(Routine::Handle h) const {
  detail::WaitSpec w;
  // At least one frame: asked at frame 10, a count of 3 ends at frame 13, and 0 or less at frame
  // 11.
  w.untilFrame = detail::CurrentFrame() + std::max(1, frames);
  detail::SetWait(h, std::move(w));
}

void WaitForSeconds::await_suspend(Routine::Handle h) const {
  detail::WaitSpec w = FromNextFrame();
  w.scaledStart = Time::time();
  // Clamped because Ready would read a negative target as no timed wait. A wait of 0 still lasts
  // until the next frame.
  w.scaledTarget = seconds < 0 ? 0 : seconds;
  detail::SetWait(h, std::move(w));
}

void WaitForSecondsRealtime::await_suspend(Routine::Handle h) const {
  detail::WaitSpec w = FromNextFrame();
  w.realtimeStart = Time::realtimeSinceStartup();
  w.realtimeTarget = seconds < 0 ? 0 : seconds;
  detail::SetWait(h, std::move(w));
}

void WaitUntil::await_suspend(Routine::Handle h) const {
  detail::WaitSpec w = FromNextFrame();
  w.until = predicate;
  detail::SetWait(h, std::move(w));
}

void WaitWhile::await_suspend(Routine::Handle h) const {
  detail::WaitSpec w = FromNextFrame();
  // Captured by value, so the stored condition does not refer back to this awaiter.
  auto p = predicate;
  w.until = [p] { return !p(); };
  detail::SetWait(h, std::move(w));
}

void WaitForEndOfFrame::await_suspend(Routine::Handle h) const {
  detail::WaitSpec w;
  w.phase = detail::WaitPhase::EndOfFrame;
  // Begun inside an end-of-frame pass, this records the count already raised for it, so the wait
  // lasts until the following pass.
  w.endSerial = detail::EndOfFrameSerial();
  detail::SetWait(h, std::move(w));
}

void WaitForFixedUpdate::await_suspend(Routine::Handle h) const {
  detail::WaitSpec w;
  w.phase = detail::WaitPhase::Fixed;
  w.fixedSerial = detail::FixedSerial();
  detail::SetWait(h, std::move(w));
}

RoutineHandle Routines::Start(Routine routine, RoutineOptions options) {
  return detail::StartState(std::move(routine), std::move(options), nullptr);
}

RoutineHandle Routines::StartOwned(Routine routine, Behaviour* owner, RoutineOptions options) {
  return detail::StartState(std::move(routine), std::move(options), owner);
}

bool Routines::IsRunning(RoutineHandle handle) { return handle.id && detail::Find(handle.id) != nullptr; }

void Routines::Stop(RoutineHandle handle) {
  if (!handle.id) return;
  if (auto* s = detail::Find(handle.id)) detail::Stop(s);
}

void Routines::StopTag(const std::string& tag) {
  // An empty tag would match every untagged routine.
  if (tag.empty()) return;
  for (size_t i = 0; i < detail::Sched().list.size(); ++i) {
    auto* s = detail::Sched().list[i].get();
    if (s->tag == tag) detail::Stop(s);
  }
}

void Routines::StopOwnedBy(const Behaviour* owner) {
  for (size_t i = 0; i < detail::Sched().list.size(); ++i) {
    auto* s = detail::Sched().list[i].get();
    if (s->hasOwner && !s->done) {
      Behaviour* b = s->owner.get();
      if (!b || b == owner) detail::Stop(s);
    }
  }
}

void Routines::StopTiedTo(const GameObject* object) {
  for (size_t i = 0; i < detail::Sched().list.size(); ++i) {
    auto* s = detail::Sched().list[i].get();
    if (s->hasTie && !s->done) {
      GameObject* g = s->tie.get();
      if (!g || g == object) detail::Stop(s);
    }
  }
}

void Routines::StopAll() {
  // Unlike the scheduler's own StopAll, this keeps the entries, so a routine may call it while a
  // pass is walking the list.
  for (size_t i = 0; i < detail::Sched().list.size(); ++i) detail::Stop(detail::Sched().list[i].get());
}

int Routines::Count() {
  int n = 0;
  for (auto& s : detail::Sched().list)
    if (!s->done) ++n;
  return n;
}

}  // namespace engine
