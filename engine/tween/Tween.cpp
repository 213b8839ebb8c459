/*
 * Implements the handle methods shared by tweens and sequences, plus Tween::From. A handle only
 * holds a shared pointer to a Core: setters write its fields and return the handle for chaining,
 * queries read them, and Kill and Complete go to the Scheduler. An empty handle is accepted
 * throughout. Some settings lock once the tween has started or played, and the control calls first
 * pass through Controllable, which turns away parts of a sequence.
 */
#include "engine/tween/Tween.h"

#include <cmath>

#include "engine/core/Contain.h"
#include "engine/core/Log.h"
#include "engine/tween/TweenCore.h"

namespace engine {

using tween_detail::Core;
using tween_detail::Scheduler;

namespace {
// Control calls on a part of a sequence go to nobody: the sequence drives it.
bool Controllable(const std::shared_ptr<Core>& c) {
  if (!c || !c->active) return false;
  if (c->nested) {
    Log::Warning("A tween inside a sequence is controlled through its sequence");
    return false;
  }
  return true;
}
}  // namespace

template <class Self>
Self& TweenApi<Self>::SetEase(Ease ease) {
  // Dropping the curve lets the named ease replace an earlier authored one. Overshoot and period
  // keep their earlier values.
  if (core_) {
    core_->ease = ease;
    core_->curve.reset();
  }
  return self();
}

template <class Self>
Self& TweenApi<Self>::SetEase(Ease ease, float overshootOrAmplitude, float period) {
  if (core_) {
    core_->ease = ease;
    core_->curve.reset();
    core_->overshoot = overshootOrAmplitude;
    core_->period = period;
  }
  return self();
}

template <class Self>
Self& TweenApi<Self>::SetEase(AnimationCurve curve) {
  if (core_) {
    core_->ease = Ease::Custom;
    // Handles copied from this one share the Core, and so the same curve.
    core_->curve = std::make_shared<const AnimationCurve>(std::move(curve));
  }
  return self();
}

template <class Self>
Self& TweenApi<Self>::SetDelay(float seconds) {
  // A negative delay counts as 0, and after the tween has played the call changes nothing.
  if (core_ && !core_->playedOnce) core_->delay = std::max(0.0f, seconds);
  return self();
}

template <class Self>
Self& TweenApi<Self>::SetLoops(int loops, LoopType type) {
  if (core_ && !core_->playedOnce) {
    // Any negative count becomes -1, for ever, and 0 becomes 1: -5 gives -1, 0 gives 1, 3 stays 3.
    core_->loops = loops < 0 ? -1 : std::max(1, loops);
    core_->loopType = type;
  }
  return self();
}

template <class Self>
Self& TweenApi<Self>::SetId(std::string id) {
  if (core_) core_->id = std::move(id);
  return self();
}

template <class Self>
Self& TweenApi<Self>::SetId(int id) {
  // Numbers and strings share one set of ids, so SetId(7) and SetId("7") are the same.
  return SetId(std::to_string(id));
}

template <class Self>
Self& TweenApi<Self>::SetTarget(const Object* target) {
  if (core_) {
    core_->targetKey = target;
    core_->target = Ref<Object>(const_cast<Object*>(target));
    // Records whether an object was linked at all; passing null unlinks.
    core_->hasTarget = target != nullptr;
  }
  return self();
}

template <class Self>
Self& TweenApi<Self>::SetTarget(const void* key) {
  if (core_) {
    core_->targetKey = key;
    // Drops an object linked earlier, so the tween's life no longer depends on it and only the key
    // remains.
    core_->target.reset();
    core_->hasTarget = false;
  }
  return self();
}

template <class Self>
Self& TweenApi<Self>::SetUpdate(bool unscaledTime) {
  if (core_) core_->unscaled = unscaledTime;
  return self();
}

template <class Self>
Self& TweenApi<Self>::SetTimeScale(float scale) {
  if (core_) core_->timeScale = scale;
  return self();
}

template <class Self>
Self& TweenApi<Self>::SetRelative(bool relative) {
  // Locked at startup, unlike delay and loops, which lock on playedOnce.
  if (core_ && !core_->startupDone) core_->relative = relative;
  return self();
}

template <class Self>
Self& TweenApi<Self>::SetAutoKill(bool autoKill) {
  if (core_) core_->autoKill = autoKill;
  return self();
}

// Generates one setter per callback field. A tween that has ended takes no new callbacks, so it
// does not hold on to what they capture.
#define ENGINE_TWEEN_CALLBACK(Method, member)              \
  template <class Self>                                    \
  Self& TweenApi<Self>::Method(TweenCallback callback) {   \
    if (core_ && core_->active) core_->member = std::move(callback); \
    return self();                                         \
  }
ENGINE_TWEEN_CALLBACK(OnStart, onStart)
ENGINE_TWEEN_CALLBACK(OnUpdate, onUpdate)
ENGINE_TWEEN_CALLBACK(OnStepComplete, onStepComplete)
ENGINE_TWEEN_CALLBACK(OnComplete, onComplete)
ENGINE_TWEEN_CALLBACK(OnKill, onKill)
#undef ENGINE_TWEEN_CALLBACK

template <class Self>
Self& TweenApi<Self>::OnWaypointChange(std::function<void(int)> callback) {
  if (core_ && core_->active) core_->onWaypoint = std::move(callback);
  return self();
}

template <class Self>
void TweenApi<Self>::Kill(bool complete) {
  if (Controllable(core_)) Scheduler::Kill(*core_, complete);
}

template <class Self>
void TweenApi<Self>::Complete() {
  if (Controllable(core_)) Scheduler::Complete(*core_);
}

template <class Self>
void TweenApi<Self>::Pause() {
  if (Controllable(core_)) core_->playing = false;
}

template <class Self>
void TweenApi<Self>::Play() {
  // A complete tween kept alive by SetAutoKill(false) is not set playing again by this.
  if (Controllable(core_) && !core_->complete) core_->playing = true;
}

template <class Self>
bool TweenApi<Self>::IsActive() const {
  if (!core_ || !core_->active) return false;
  // A part can still have its own flag set after an enclosing sequence has ended, so the whole
  // chain of parents must be active.
  for (auto p = core_->parent.lock(); p; p = p->parent.lock())
    if (!p->active) return false;
  return true;
}

template <class Self>
bool TweenApi<Self>::IsPlaying() const {
  return IsActive() && core_->playing && !core_->complete;
}

template <class Self>
bool TweenApi<Self>::IsComplete() const {
  return core_ && core_->complete;
}

template <class Self>
float TweenApi<Self>::Duration(bool includeLoops) const {
  if (!core_) return 0;
  // An endless tween has no total, so one loop's length stands in.
  if (!includeLoops || core_->loops < 0) return core_->duration;
  return core_->FullDuration();
}

template <class Self>
float TweenApi<Self>::Elapsed(bool includeLoops) const {
  if (!core_) return 0;
  float pos = core_->position;
  if (!includeLoops) return pos;
  int loops = core_->completedLoops;
  // At the end of a loop the position is still the full duration while that loop is already
  // counted. With a duration of 2 after three loops, 2 * 2 + 2 gives 6, where 3 * 2 + 2 would give
  // 8.
  if (pos >= core_->duration && loops > 0) --loops;
  return core_->duration * static_cast<float>(loops) + pos;
}

template <class Self>
int TweenApi<Self>::CompletedLoops() const {
  return core_ ? core_->completedLoops : 0;
}

template <class Self>
WaitUntil TweenApi<Self>::WaitForCompletion() const {
  Self copy = static_cast<const Self&>(*this);
  // The copied handle keeps the Core alive while a routine waits. Both tests are needed: a killed
  // tween may never be complete, and a complete one without auto-kill stays active. An empty
  // handle is done at once.
  return WaitUntil{[copy] { return !copy.IsActive() || copy.IsComplete(); }};
}

// The template's bodies are in this source file and the header declares these two instances
// extern, so another handle type needs its own line here.
template class TweenApi<Tween>;
template class TweenApi<Sequence>;

Tween& Tween::From() {
  if (!core_ || core_->playedOnce || core_->startupDone) {
    Log::Warning("From() must be called before the tween starts");
    return *this;
  }
  if (core_->TargetDead()) return *this;
  // Separates two outcomes: if Contained reports failure the tween is ended, while a MakeFrom that
  // returns false only logs a warning and leaves the tween as it is.
  bool made = false;
  if (!Contained("a tween start", [&] { made = core_->MakeFrom(); }))
    tween_detail::Die(*core_);
  else if (!made)
    Log::Warning("This tween cannot run as a from-tween");
  return *this;
}

}  // namespace engine
