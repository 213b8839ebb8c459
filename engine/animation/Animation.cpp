/*
 * Plays named clips by moving each enabled state's time forward and sending the clip events that
 * the step passed. Every instance registers a step function with the animation system on
 * construction and unregisters on destruction; that function leads to Advance. Play, Stop and
 * Rewind only change the states' flags and times, which Advance reads on its next run. Event
 * handlers run inside Advance and may change the states or destroy the component.
 */
#include "engine/animation/Animation.h"

#include <cmath>
#include <utility>

#include "engine/animation/AnimationEvents.h"
#include "engine/animation/AnimationSystem.h"
#include "engine/core/GameObject.h"

namespace engine {
namespace {
void AnimationStep(Behaviour* b, float scaled, float) { static_cast<Animation*>(b)->Advance(scaled); }
}  // namespace

Animation::Animation() { animation_detail::Register(this, AnimationStep); }

// Clips are shared with the source, but playback is not: the copy starts stopped and rewound. It
// registers itself, as registration belongs to the object.
Animation::Animation(const Animation& other)
    : Cloneable(other), playAutomatically(other.playAutomatically), states_(other.states_), clip_(other.clip_) {
  for (auto& s : states_) {
    s.time = 0;
    s.enabled = false;
  }
  animation_detail::Register(this, AnimationStep);
}

Animation::~Animation() { animation_detail::Unregister(this); }

void Animation::AddClip(std::shared_ptr<AnimationClip> clip, std::string name) {
  if (!clip) return;
  if (name.empty()) name = clip->name();
  if (AnimationState* s = GetState(name)) {
    // A known name gets the new clip but keeps its time, speed and playing flag.
    s->clip = clip;
  } else {
    states_.push_back({std::move(name), clip, 0, 1, false});
  }
  if (!clip_) clip_ = std::move(clip);
}

AnimationState* Animation::GetState(std::string_view name) {
  for (auto& s : states_)
    if (s.name == name) return &s;
  return nullptr;
}

bool Animation::Play() {
  if (!clip_) return false;
  // Finds the state by clip, not name; false when the default clip was never added.
  for (auto& s : states_)
    if (s.clip == clip_) return Play(s.name);
  return false;
}

bool Animation::Play(std::string_view name) {
  AnimationState* target = GetState(name);
  if (!target) return false;
  for (auto& s : states_)
    if (&s != target) {
      s.enabled = false;
      s.time = 0;
    }
  // The target's time is left alone, so playing a clip that is already running does not restart
  // it.
  target->enabled = true;
  return true;
}

void Animation::Stop() {
  for (auto& s : states_) {
    s.enabled = false;
    s.time = 0;
  }
}

void Animation::Stop(std::string_view name) {
  if (AnimationState* s = GetState(name)) {
    s->enabled = false;
    s->time = 0;
  }
}

void Animation::Rewind(std::string_view name) {
  if (AnimationState* s = GetState(name)) s->time = 0;
}

bool Animation::isPlaying() const {
  for (const auto& s : states_)
    if (s.enabled) return true;
  return false;
}

bool Animation::IsPlaying(std::string_view name) const {
  for (const auto& s : states_)
    if (s.name == name) return s.enabled;
  return false;
}

void Animation::OnEnable() {
  if (playAutomatically) Play();
}

void Animation::Advance(float dt) {
  // A handler may destroy this component, so `self` is tested before members are touched again.
  // States are reached by index because a handler's AddClip can move them.
  Ref<Animation> self(this);
  for (size_t i = 0; i < states_.size() && self; ++i) {
    if (!states_[i].enabled) continue;
    auto clip = states_[i].clip;
    float from = states_[i].time;
    float to = from + dt * states_[i].speed;
    states_[i].time = to;
    if (clip && to >= from) {
      const float len = clip->length();
      const bool loop = clip->isLooping() && len > 0;
      auto [first, last] = loop ? AnimationClip::LoopsPassed(from, to, len) : std::pair<int64_t, int64_t>{0, 0};
      for (int64_t k = first; k <= last && self; ++k)
        for (const auto& e : clip->events()) {
          float t = static_cast<float>(k) * len + e.time;
          // The window excludes its start and includes its end, so an event on a frame's edge
          // fires once; only from 0 does the start count. With length 1, a step from 0.9 to 2.3
          // sends an event at 0.25 twice, for 1.25 and 2.25.
          if (e.time <= len && (from == 0 ? t >= from : t > from) && t <= to) AnimationEvents::Send(gameObject(), e);
          if (!self) return;
        }
    }
    // Reads the state afresh, since a handler may have stopped or rewound it.
    if (i < states_.size() && states_[i].enabled && clip && !clip->isLooping() && states_[i].time >= clip->length()) {
      states_[i].enabled = false;
      states_[i].time = 0;
    }
  }
}

}  // namespace engine
