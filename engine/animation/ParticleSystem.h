#pragma once
// An effect as a timed object: it emits for `duration` seconds (for ever when looping), and its particles
// live `startLifetime` seconds more. Nothing is simulated or drawn here; the renderer reads the sorting fields.
// Playing starts with its children's systems too; a system plays when its object becomes active if
// playOnAwake is set, and stops and clears when the object goes inactive.
#include <functional>
#include <string>

#include "engine/core/Component.h"

namespace engine {

class ParticleSystem : public Cloneable<ParticleSystem, Behaviour> {
 public:
  enum class StopAction { None, Disable, Destroy, Callback };
  enum class StopBehavior { StopEmitting, StopEmittingAndClear };

  struct MainModule {
    float duration = 5;
    bool loop = true;
    float startDelay = 0;
    float startLifetime = 5;
    float simulationSpeed = 1;
    bool playOnAwake = true;
    bool useUnscaledTime = false;
    StopAction stopAction = StopAction::None;
  };
  MainModule main;

  // Renderer settings the drawing reads; code sets them for effects shown over panels.
  std::string sortingLayerName = "Default";
  int sortingOrder = 0;

  ParticleSystem();
  ParticleSystem(const ParticleSystem& other);
  ~ParticleSystem() override;

  void Play(bool withChildren = true);
  void Stop(bool withChildren = true, StopBehavior behavior = StopBehavior::StopEmitting);
  void Pause(bool withChildren = true);
  void Clear(bool withChildren = true);

  bool isPlaying() const { return state_ == Run::Playing; }
  bool isEmitting() const { return state_ == Run::Playing && emitting_; }
  bool isStopped() const { return state_ == Run::Stopped; }
  bool isPaused() const { return state_ == Run::Paused; }
  // Playback position within the duration (wrapped when looping).
  float time() const;
  // Still emitting or has living particles (children included when asked).
  bool IsAlive(bool withChildren = true) const;

  // StopAction::Callback: called when the system has stopped by itself.
  std::function<void()> onStopped;

  void OnEnable() override;
  void OnDisable() override;
  void Advance(float dt);

 private:
  enum class Run { Stopped, Playing, Paused };
  void ForEach(bool withChildren, const std::function<void(ParticleSystem&)>& f);
  void Finish();

  Run state_ = Run::Stopped;
  bool emitting_ = false;
  float elapsed_ = 0;       // since Play, in simulation seconds
  float emissionEnd_ = 0;   // when emission stopped
};

}  // namespace engine
