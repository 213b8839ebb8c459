/*
 * Keeps the clock of an effect and no particles. ParticleStep passes each step's time to Advance,
 * which moves elapsed_ on, ends emission after the duration and calls Finish once the last
 * particle's lifetime is over. Play, Stop, Pause and Clear change state_ and emitting_ through
 * ForEach, on one system or on those of its children as well. The stop action runs just from
 * Finish, so stopping by Clear or by deactivation does not trigger it.
 */
#include "engine/animation/ParticleSystem.h"

#include <cmath>

#include "engine/animation/AnimationSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Contain.h"

namespace engine {
namespace {
// The cast relies on this function being registered by ParticleSystem's own constructors.
void ParticleStep(Behaviour* b, float scaled, float unscaled) {
  auto* p = static_cast<ParticleSystem*>(b);
  p->Advance(p->main.useUnscaledTime ? unscaled : scaled);
}
}  // namespace

ParticleSystem::ParticleSystem() { animation_detail::Register(this, ParticleStep); }

// Takes the settings but not the playback state or onStopped, so a copy begins stopped. It must
// register itself, as registration goes by object address.
ParticleSystem::ParticleSystem(const ParticleSystem& other)
    : Cloneable(other),
      main(other.main),
      sortingLayerName(other.sortingLayerName),
      sortingOrder(other.sortingOrder) {
  animation_detail::Register(this, ParticleStep);
}

ParticleSystem::~ParticleSystem() { animation_detail::Unregister(this); }

void ParticleSystem::ForEach(bool withChildren, const std::function<void(ParticleSystem&)>& f) {
  if (!withChildren || !gameObject()) {
    f(*this);
    return;
  }
  for (ParticleSystem* p : gameObject()->GetComponentsInChildren<ParticleSystem>(true)) f(*p);
}

void ParticleSystem::Play(bool withChildren) {
  ForEach(withChildren, [](ParticleSystem& p) {
    // Resuming keeps elapsed_ and emitting_, so an effect paused while its particles drain goes on
    // draining. One that is draining without a pause starts again from zero.
    if (p.state_ == Run::Paused) {
      p.state_ = Run::Playing;
      return;
    }
    if (p.state_ == Run::Playing && p.emitting_) return;
    p.state_ = Run::Playing;
    p.emitting_ = true;
    p.elapsed_ = 0;
  });
}

void ParticleSystem::Stop(bool withChildren, StopBehavior behavior) {
  ForEach(withChildren, [behavior](ParticleSystem& p) {
    if (p.state_ == Run::Stopped) return;
    if (p.emitting_) {
      p.emitting_ = false;
      // Remembers when emission ended so that Advance can wait out startLifetime: stopped at 2.5
      // with a lifetime of 0.25, it finishes at 2.75.
      p.emissionEnd_ = p.elapsed_;
    }
    if (behavior == StopBehavior::StopEmittingAndClear) p.state_ = Run::Stopped;
  });
}

void ParticleSystem::Pause(bool withChildren) {
  ForEach(withChildren, [](ParticleSystem& p) {
    if (p.state_ == Run::Playing) p.state_ = Run::Paused;
  });
}

void ParticleSystem::Clear(bool withChildren) {
  ForEach(withChildren, [](ParticleSystem& p) {
    // Without emission, no particles is the end.
    if (!p.emitting_) p.state_ = Run::Stopped;
  });
}

float ParticleSystem::time() const {
  float t = std::max(0.0f, elapsed_ - main.startDelay);
  // The check on duration keeps fmod from dividing by zero.
  if (main.loop && main.duration > 0) return std::fmod(t, main.duration);
  return std::min(t, main.duration);
}

bool ParticleSystem::IsAlive(bool withChildren) const {
  if (state_ != Run::Stopped) return true;
  if (!withChildren || !gameObject()) return false;
  for (ParticleSystem* p : gameObject()->GetComponentsInChildren<ParticleSystem>(true))
    if (p != this && p->state_ != Run::Stopped) return true;
  return false;
}

void ParticleSystem::OnEnable() {
  if (main.playOnAwake) Play(false);
}

void ParticleSystem::OnDisable() {
  emitting_ = false;
  state_ = Run::Stopped;
}

void ParticleSystem::Advance(float dt) {
  if (state_ != Run::Playing) return;
  elapsed_ += dt * main.simulationSpeed;
  if (emitting_ && !main.loop && elapsed_ >= main.startDelay + main.duration) {
    emitting_ = false;
    // Uses the planned end and not elapsed_, so a long step does not prolong the effect. With
    // duration 1 and lifetime 0.5, one step of 2 s both ends emission and finishes.
    emissionEnd_ = main.startDelay + main.duration;
  }
  if (!emitting_ && elapsed_ >= emissionEnd_ + main.startLifetime) Finish();
}

void ParticleSystem::Finish() {
  // Set before the action, so a callback that calls Play again is not overwritten.
  state_ = Run::Stopped;
  switch (main.stopAction) {
    case StopAction::None: break;
    case StopAction::Disable:
      if (gameObject()) gameObject()->SetActive(false);
      break;
    case StopAction::Destroy:
      if (gameObject()) Object::Destroy(gameObject());
      break;
    case StopAction::Callback:
      if (onStopped) {
        // Copied first, because the callback may replace onStopped or destroy this system while it
        // runs.
        auto fn = onStopped;
        Ref<GameObject> object(gameObject());  // the callback may destroy it before it throws
        Contained([&object] { return "a particle stop callback on '" + (object ? object->name() : "") + "'"; }, fn);
      }
      break;
  }
}

}  // namespace engine
