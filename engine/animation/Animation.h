#pragma once
// The legacy clip player: clips by name, each with its own playback state; playing one stops the others.
// Stepped in the animation phase; a clip that does not loop stops at its end and rewinds.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/AnimationClip.h"
#include "engine/core/Component.h"

namespace engine {

struct AnimationState {
  std::string name;
  std::shared_ptr<AnimationClip> clip;
  float time = 0;  // seconds, not wrapped
  float speed = 1;
  bool enabled = false;  // playing
  float length() const { return clip ? clip->length() : 0.0f; }
  float normalizedTime() const { return length() > 0 ? time / length() : 0.0f; }
};

class Animation : public Cloneable<Animation, Behaviour> {
 public:
  Animation();
  Animation(const Animation& other);
  ~Animation() override;

  void AddClip(std::shared_ptr<AnimationClip> clip, std::string name = {});
  int GetClipCount() const { return static_cast<int>(states_.size()); }
  // The clip Play() without a name plays (the first one added unless set).
  std::shared_ptr<AnimationClip> clip() const { return clip_; }
  void SetClip(std::shared_ptr<AnimationClip> clip) { clip_ = std::move(clip); }
  bool playAutomatically = true;  // play the default clip when the object becomes active

  AnimationState* GetState(std::string_view name);
  AnimationState* operator[](std::string_view name) { return GetState(name); }

  bool Play();
  // False when there is no such clip.
  bool Play(std::string_view name);
  void Stop();
  void Stop(std::string_view name);
  // Back to the first frame without stopping.
  void Rewind(std::string_view name);
  bool isPlaying() const;
  bool IsPlaying(std::string_view name) const;

  void OnEnable() override;
  void Advance(float dt);

 private:
  std::vector<AnimationState> states_;
  std::shared_ptr<AnimationClip> clip_;
};

}  // namespace engine
