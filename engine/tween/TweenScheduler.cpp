/*
 * Moves tweens forward once per frame and runs their callbacks. Update passes the top-level tweens
 * to Advance, which works off the delay, lets Begin capture start values and fire the start
 * callback, and turns the elapsed time into a loop count and a position. GotoState shows that
 * state and then runs the callbacks; GotoTime does the same for a part placed on a sequence's
 * timeline. Die marks a tween inactive at once, while its list entry stays until the end of an
 * update pass.
 */
#include <cmath>

#include "engine/core/App.h"
#include "engine/core/Contain.h"
#include "engine/time/Time.h"
#include "engine/tween/TweenCore.h"

namespace engine::tween_detail {
namespace {

struct State final : Module {
  explicit State(App& app) {
    app.AddStep(Slot::Tweens, [] { Scheduler::Update(); });
  }
  ~State() override {
    auto l = std::move(list);
    auto p = std::move(pending);
    // Break handle cycles (a callback holding its own tween) without running anything.
    for (auto& c : l) c->ClearCallbacks();
    for (auto& c : p) c->ClearCallbacks();
  }
  std::vector<std::shared_ptr<Core>> list;
  std::vector<std::shared_ptr<Core>> pending;  // made during the tween phase
  bool updating = false;
  // The xorshift in NextRandom needs a non-zero seed, since zero would map to zero forever.
  uint32_t random = 0x9E3779B9u;
};

State& S() { return Use<State>(); }

// A tween whose own step throws cannot go on: it ends.
bool Guard(Core& t, const char* what, const std::function<void()>& step) {
  if (Contained([what] { return std::string("a tween ") + what; }, step)) return true;
  Die(t);
  return false;
}

bool StartupGuarded(Core& t) {
  if (t.startupDone) return true;
  bool ok = false;
  if (!Guard(t, "start", [&] { ok = t.Startup(); })) return false;
  if (!ok) return false;
  t.startupDone = true;
  return true;
}

// Shows the current state unless the target has gone.
void SafeApply(Core& t) {
  if (!t.active) return;
  if (t.TargetDead()) {
    Die(t);
    return;
  }
  Guard(t, "step", [&] { t.Apply(); });
}

// Delay, start-up and the start callback: true when the tween may move.
bool Begin(Core& t) {
  if (t.TargetDead()) {
    Die(t);
    return false;
  }
  if (!StartupGuarded(t)) {
    Die(t);
    return false;
  }
  if (!t.playedOnce) {
    // Set before the call, so a start callback that completes its own tween does not fire itself
    // again.
    t.playedOnce = true;
    Call(t.onStart, "start callback");
  }
  return t.active;
}

void Advance(Core& t, float dt) {
  if (!t.delayComplete) {
    if (t.TargetDead()) {
      Die(t);
      return;
    }
    t.elapsedDelay += dt;
    if (t.elapsedDelay < t.delay) return;
    // Time beyond the delay counts as movement: with delay 0.5, elapsed 0.4 and dt 0.2, the tween
    // starts 0.1 in.
    dt = t.elapsedDelay - t.delay;
    t.elapsedDelay = t.delay;
    t.delayComplete = true;
  }
  if (!Begin(t) || t.complete) return;
  int toLoops = t.completedLoops;
  float toPos = t.position;
  if (t.duration <= 0) {
    toLoops = t.loops < 0 ? toLoops + 1 : t.loops;
    toPos = 0;
  } else {
    toPos += dt;
    // The end of a loop belongs to the next one: duration 1, position 0.75 and dt 0.5 give one
    // more loop and position 0.25. The carry stops at the last loop, and GotoState drops what is
    // left.
    while (toPos >= t.duration && (t.loops < 0 || toLoops < t.loops)) {
      toPos -= t.duration;
      ++toLoops;
    }
  }
  GotoState(t, toLoops, toPos);
  if (t.active && t.complete && t.autoKill) Die(t);
}

}  // namespace

Ease Core::EffectiveEase() const {
  if (ease != Ease::Unset) return ease;
  return kind == Kind::Sequence ? Ease::Linear : Ease::OutQuad;
}

float Core::Eased(float fraction) const {
  if (curve) return curve->Evaluate(fraction * curve->lastKeyTime());
  return EaseValue(EffectiveEase(), fraction, overshoot, period);
}

void Core::ClearCallbacks() {
  onStart = onUpdate = onStepComplete = onComplete = onKill = nullptr;
  onWaypoint = nullptr;
}

void Call(const TweenCallback& fn, const char* what) {
  if (!fn) return;
  TweenCallback copy = fn;  // the callback may replace or release its own slot
  Contained([what] { return std::string("a tween ") + what; }, copy);
}

void CallWaypoint(const std::function<void(int)>& fn, int index) {
  if (!fn) return;
  Call([copy = fn, index] { copy(index); }, "waypoint callback");
}

void Die(Core& t) {
  if (!t.active) return;
  t.active = false;
  t.playing = false;
  if (t.kind == Kind::Sequence) {
    for (auto& item : static_cast<SequenceCore&>(t).items)
      if (item.core && item.core->active) {
        item.core->active = false;
        item.core->ClearCallbacks();
      }
  }
  // Taken out before the slots are cleared, so it still runs. The parts of a sequence end
  // silently, because their callbacks are dropped above.
  TweenCallback onKill = std::move(t.onKill);
  t.ClearCallbacks();
  Call(onKill, "kill callback");
}

void GotoState(Core& t, int toLoops, float toPos) {
  const int loops = t.EffectiveLoops();
  const int prevLoops = t.completedLoops;
  const bool wasComplete = t.complete;
  if (loops >= 0 && toLoops >= loops) {
    toLoops = loops;
    // A finished tween rests at the end of its last loop: loops 2 and duration 1 give (2, 1),
    // which LoopIndex reads as loop 1.
    toPos = t.duration;
  }
  const bool nowComplete = loops >= 0 && toLoops >= loops;
  if (t.kind == Kind::Sequence) {
    // A sequence passes each loop's end, so its callbacks and parts see every loop.
    auto& s = static_cast<SequenceCore&>(t);
    for (int l = prevLoops; l < toLoops && t.active; ++l) {
      t.completedLoops = l + 1;
      t.position = t.duration;
      SafeApply(t);
      if (!t.active) return;
      if (!(nowComplete && l + 1 == toLoops)) s.BeginLoop(t.loopType != LoopType::Yoyo);
    }
  }
  t.completedLoops = toLoops;
  t.position = toPos;
  t.complete = nowComplete;
  SafeApply(t);
  if (!t.active) return;
  Call(t.onUpdate, "update callback");
  // A plain tween jumps straight to its new state, yet this still runs once per loop crossed. A
  // callback may kill the tween, hence the repeated active checks.
  for (int l = prevLoops; l < toLoops && t.active; ++l) Call(t.onStepComplete, "loop callback");
  if (t.active && nowComplete && !wasComplete) Call(t.onComplete, "completion callback");
}

void GotoTime(Core& t, float local) {
  if (!t.active || !Begin(t)) return;
  const int loops = t.EffectiveLoops();
  int l = 0;
  float pos = 0;
  if (local > 0) {
    if (t.duration <= 0) {
      l = loops;
    } else {
      // With duration 1 and 3 loops, local 2.25 becomes loop 2 at 0.25, and local 3 is clamped to
      // the finished state (3, 1).
      l = static_cast<int>(std::floor(local / t.duration));
      pos = local - static_cast<float>(l) * t.duration;
      if (l >= loops) {
        l = loops;
        pos = t.duration;
      }
    }
  } else if (t.duration <= 0) {
    l = loops;
  }
  if (l < t.completedLoops || (l == t.completedLoops && pos < t.position)) {
    // Moving back (a yoyo or restart of the sequence around it): show the earlier state quietly.
    t.completedLoops = l;
    t.position = pos;
    // Lets the completion callback fire again when the timeline next runs forward past the end.
    t.complete = false;
    if (t.kind == Kind::Sequence) static_cast<SequenceCore&>(t).BeginLoop(true);
    SafeApply(t);
    return;
  }
  GotoState(t, l, pos);
}

void Scheduler::Add(const std::shared_ptr<Core>& core) {
  State& s = S();
  (s.updating ? s.pending : s.list).push_back(core);
}

void Scheduler::Complete(Core& t) {
  if (!t.active) return;
  if (!t.complete) {
    t.delayComplete = true;
    if (!Begin(t)) return;
    if (t.loops < 0) {
      // An endless tween finishes at the end of its current loop: from 2 completed loops it goes
      // to (3, duration), which LoopIndex reads as loop 2. GotoState never marks it complete, so
      // that is done by hand.
      GotoState(t, t.completedLoops + 1, t.duration);
      if (!t.active) return;
      t.complete = true;
      Call(t.onComplete, "completion callback");
    } else {
      GotoState(t, t.loops, t.duration);
    }
  }
  if (t.active && t.autoKill) Die(t);
}

void Scheduler::Kill(Core& t, bool complete) {
  if (!t.active) return;
  if (complete) Complete(t);
  Die(t);
}

void Scheduler::Update() {
  State& s = S();
  const float scaled = Time::deltaTime();
  const float unscaled = Time::unscaledDeltaTime();
  s.updating = true;
  for (size_t i = 0; i < s.list.size(); ++i) {
    std::shared_ptr<Core> t = s.list[i];  // kept alive while its callbacks run
    if (!t->active || t->nested || !t->playing) continue;
    float dt = (t->unscaled ? unscaled : scaled) * t->timeScale;
    // Stopped time freezes a tween, its start-up included, but one of zero length still goes on to
    // Advance.
    if (dt <= 0 && t->duration > 0) continue;
    Advance(*t, dt);
  }
  s.updating = false;
  // Entries are removed only now, because the loop above walks the list by index.
  std::erase_if(s.list, [](const std::shared_ptr<Core>& c) { return !c->active || c->nested; });
  for (auto& c : s.pending) s.list.push_back(std::move(c));
  s.pending.clear();
}

std::vector<std::shared_ptr<Core>> Scheduler::TopLevel() {
  std::vector<std::shared_ptr<Core>> out;
  for (auto* list : {&S().list, &S().pending})
    for (auto& c : *list)
      if (c->active && !c->nested) out.push_back(c);
  return out;
}

float Scheduler::NextRandom() {
  uint32_t& x = S().random;
  x ^= x << 13;
  x ^= x >> 17;
  x ^= x << 5;
  // Keeps the top 24 bits, which a float holds exactly, so the result is at least 0 and below 1.
  return static_cast<float>(x >> 8) / static_cast<float>(1u << 24);
}

}  // namespace engine::tween_detail
