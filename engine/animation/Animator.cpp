/*
 * Runs a state machine over a shared controller, keeping just the state's name, the time in it and
 * the parameter values per animator. Enter is the single place that starts a state: it sets the
 * name and time and leaves flags that the next Advance acts on. Advance chains FireEnter,
 * FireEvents and TryTransitions, which all call out to code that may switch the state, swap the
 * controller or destroy the animator. A false result from them means the animator is gone, and the
 * caller must return without touching a member.
 */
#include "engine/animation/Animator.h"

#include <cmath>
#include <limits>
#include <tuple>

#include "engine/animation/AnimationEvents.h"
#include "engine/animation/AnimationSystem.h"
#include "engine/core/Contain.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine {
namespace {
void AnimatorStep(Behaviour* b, float scaled, float unscaled) {
  auto* a = static_cast<Animator*>(b);
  a->Advance(a->updateMode() == Animator::UpdateMode::UnscaledTime ? unscaled : scaled);
}
}  // namespace

Animator::Animator() { animation_detail::Register(this, AnimatorStep); }

// Parameter values are taken as they stand, set triggers included, not reset to their defaults.
// State-enter listeners are not copied.
Animator::Animator(const Animator& other)
    : Cloneable(other), params_(other.params_), speed_(other.speed_), updateMode_(other.updateMode_) {
  controller_ = other.controller_;
  if (controller_) Enter(controller_->defaultState(), 0);
  animation_detail::Register(this, AnimatorStep);
}

Animator::~Animator() { animation_detail::Unregister(this); }

void Animator::SetController(std::shared_ptr<AnimatorController> controller) {
  controller_ = std::move(controller);
  ResetParameters();
  // Drops the old state and its unfired enter callbacks. Without a controller or a known default
  // state the name stays empty, and Advance then does nothing.
  state_.clear();
  pendingEnter_ = false;
  if (controller_ && controller_->FindState(controller_->defaultState())) Enter(controller_->defaultState(), 0);
}

void Animator::ResetParameters() {
  params_.clear();
  if (!controller_) return;
  for (const auto& p : controller_->parameters()) params_.push_back({p, p.defaultFloat, p.defaultInt, p.defaultBool});
}

const AnimatorState* Animator::Current() const { return controller_ ? controller_->FindState(state_) : nullptr; }

void Animator::Enter(const std::string& state, float normalizedTime) {
  state_ = state;
  const AnimatorState* s = Current();
  // Turns passes into seconds: 0.5 in a clip of 2 s starts at 1 s.
  time_ = s ? normalizedTime * s->length() : 0.0f;
  pendingEnter_ = true;
  firstStep_ = true;
}

void Animator::Play(std::string_view state, int layer, float normalizedTime) {
  if (!controller_) {
    Log::Warning("Animator on '" + (gameObject() ? gameObject()->name() : std::string()) +
                 "' has no controller to play '" + std::string(state) + "'");
    return;
  }
  if (layer > 0) Log::Warning("Animator plays layer 0 only");
  if (!controller_->FindState(state)) {
    Log::Warning("Animator controller '" + controller_->name() + "' has no state '" + std::string(state) + "' to play");
    return;
  }
  Enter(std::string(state), std::isfinite(normalizedTime) ? normalizedTime : 0.0f);
}

bool Animator::HasState(std::string_view state) const { return controller_ && controller_->FindState(state); }

float Animator::currentStateLength() const {
  const AnimatorState* s = Current();
  return s ? s->length() : 0.0f;
}

float Animator::normalizedTime() const {
  float len = currentStateLength();
  // The time is not wrapped, so 5 s into a looping clip of 2 s gives 2.5.
  return len > 0 ? time_ / len : std::numeric_limits<float>::quiet_NaN();
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int) const {
  AnimatorStateInfo info;
  if (const AnimatorState* s = Current()) {
    info.name = s->name;
    info.tag = s->tag;
    info.length = s->length();
    info.speed = s->speed;
    info.loop = s->clip && s->clip->isLooping();
  }
  info.normalizedTime = normalizedTime();
  return info;
}

Animator::Param* Animator::FindParam(std::string_view name, AnimatorParameterType type, bool warn) {
  for (auto& p : params_)
    if (p.def.name == name) {
      if (p.def.type == type) return &p;
      if (warn) Log::Warning("Animator parameter '" + std::string(name) + "' has another type");
      return nullptr;
    }
  if (warn) Log::Warning("Animator parameter '" + std::string(name) + "' does not exist");
  return nullptr;
}

const Animator::Param* Animator::FindParam(std::string_view name) const {
  for (const auto& p : params_)
    if (p.def.name == name) return &p;
  return nullptr;
}

void Animator::SetFloat(std::string_view n, float v) {
  if (Param* p = FindParam(n, AnimatorParameterType::Float, true)) p->f = v;
}
float Animator::GetFloat(std::string_view n) const {
  const Param* p = FindParam(n);
  return p ? p->f : 0.0f;
}
void Animator::SetInteger(std::string_view n, int v) {
  if (Param* p = FindParam(n, AnimatorParameterType::Int, true)) p->i = v;
}
int Animator::GetInteger(std::string_view n) const {
  const Param* p = FindParam(n);
  return p ? p->i : 0;
}
void Animator::SetBool(std::string_view n, bool v) {
  if (Param* p = FindParam(n, AnimatorParameterType::Bool, true)) p->b = v;
}
bool Animator::GetBool(std::string_view n) const {
  const Param* p = FindParam(n);
  return p && p->b;
}
void Animator::SetTrigger(std::string_view n) {
  if (Param* p = FindParam(n, AnimatorParameterType::Trigger, true)) p->b = true;
}
void Animator::ResetTrigger(std::string_view n) {
  if (Param* p = FindParam(n, AnimatorParameterType::Trigger, true)) p->b = false;
}

int Animator::AddStateEnterListener(std::function<void(const std::string&)> listener) {
  int id = nextListener_++;
  listeners_.push_back({id, std::move(listener)});
  return id;
}

void Animator::RemoveStateEnterListener(int id) {
  // Just blanks the function, since FireEnter may be walking the list by index right now; it
  // erases the blank entries after its loop.
  for (auto& l : listeners_)
    if (l.id == id) l.fn = nullptr;
}

// Each of these returns false once the animator has been destroyed by a callback.
bool Animator::FireEnter() {
  // Cleared before the callbacks run, so that a callback which calls Play sets it again and the
  // new state gets its own enter callbacks in the next step.
  pendingEnter_ = false;
  Ref<Animator> self(this);
  const std::string state = state_;
  // The count is fixed here, so a listener added by a callback is first called at the next enter.
  // Each function is copied before its call, because the callback may grow the list or remove
  // itself.
  const size_t n = listeners_.size();
  for (size_t i = 0; i < n && self; ++i) {
    auto fn = listeners_[i].fn;
    if (!fn) continue;
    Contained([&state] { return "a state-enter callback of '" + state + "'"; }, [&] { fn(state); });
  }
  if (!self) return false;
  std::erase_if(listeners_, [](const Listener& l) { return !l.fn; });
  if (const AnimatorState* s = Current(); s && !s->behaviours.empty()) {
    const auto behaviours = s->behaviours;  // the controller may be swapped by one of them
    const AnimatorStateInfo info = GetCurrentAnimatorStateInfo();
    for (const auto& b : behaviours) {
      Contained([&state] { return "a state behaviour of '" + state + "'"; }, [&] { b->OnStateEnter(*this, info, 0); });
      if (!self) return false;
    }
  }
  return true;
}

// Sends the events in the window (from, to], or [from, to] on a state's first step, so an event on
// the border of two steps is sent once. In a looping clip of 1 s, a step from 0.9 to 1.1 covers
// passes 0 and 1: an event at 0.05 misses as 0.05 but is sent as 1.05. Time running backwards
// sends nothing.
bool Animator::FireEvents(float from, float to, bool includeStart) {
  const AnimatorState* s = Current();
  if (!s || !s->clip || s->clip->events().empty() || to < from) return true;
  const auto clip = s->clip;  // kept while handlers run
  const float len = clip->length();
  Ref<Animator> self(this);
  auto passes = [&](float t) { return (includeStart ? t >= from : t > from) && t <= to; };
  int64_t firstLoop = 0, lastLoop = 0;
  if (clip->isLooping() && len > 0) std::tie(firstLoop, lastLoop) = AnimationClip::LoopsPassed(from, to, len);
  for (int64_t k = firstLoop; k <= lastLoop; ++k) {
    for (const AnimationEvent& e : clip->events()) {
      if (e.time > len) continue;
      float t = static_cast<float>(k) * len + e.time;
      if (!passes(t)) continue;
      AnimationEvents::Send(gameObject(), e);
      // A handler that switched to another state ends the sending, and the old state's remaining
      // events are dropped. The result still tells just whether the animator lives.
      if (!self || state_ != s->name) return static_cast<bool>(self);
    }
  }
  return true;
}

bool Animator::Holds(const AnimatorCondition& c) const {
  const Param* p = FindParam(c.parameter);
  // A condition on a parameter the animator lacks does not hold, not even IfNot.
  if (!p) return false;
  float v = p->def.type == AnimatorParameterType::Int ? static_cast<float>(p->i) : p->f;
  switch (c.mode) {
    case AnimatorConditionMode::If: return p->b;
    case AnimatorConditionMode::IfNot: return !p->b;
    case AnimatorConditionMode::Greater: return v > c.threshold;
    case AnimatorConditionMode::Less: return v < c.threshold;
    case AnimatorConditionMode::Equals: return v == c.threshold;
    case AnimatorConditionMode::NotEqual: return v != c.threshold;
  }
  return false;
}

bool Animator::TryTransitions() {
  // The first transition in the controller's order that qualifies wins, and at most one is taken
  // per call.
  for (const auto& tr : controller_->transitions()) {
    // A transition from any state is skipped when it leads to the current one, but a named one may
    // lead from a state back to itself.
    if (tr.from.empty() ? tr.to == state_ : tr.from != state_) continue;
    if (!tr.hasExitTime && tr.conditions.empty()) continue;
    // Written as a negated >= so that the NaN of a zero-length state counts as not reached; a
    // plain < would let it through.
    if (tr.hasExitTime && !(normalizedTime() >= tr.exitTime)) continue;
    bool all = true;
    for (const auto& c : tr.conditions) all = all && Holds(c);
    if (!all || !controller_->FindState(tr.to)) continue;
    // Triggers are used up only once the whole transition is certain to fire. The lookup is silent
    // because conditions may also name parameters of other types.
    for (const auto& c : tr.conditions)
      if (Param* p = FindParam(c.parameter, AnimatorParameterType::Trigger, false)) p->b = false;
    Enter(tr.to, 0);
    // Unlike after Play, the enter callbacks run within this same step.
    return FireEnter();
  }
  return true;
}

void Animator::Advance(float dt) {
  if (!controller_ || state_.empty()) return;
  if (pendingEnter_ && !FireEnter()) return;
  const AnimatorState* s = Current();
  if (!s) return;
  float from = time_;
  time_ += dt * speed_ * s->speed;
  bool first = firstStep_;
  // Cleared before the events go out, because a handler that calls Play sets it again for the new
  // state.
  firstStep_ = false;
  if (!FireEvents(from, time_, first)) return;
  TryTransitions();
}

}  // namespace engine
