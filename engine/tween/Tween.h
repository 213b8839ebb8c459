#pragma once
// Handles to running value animations. A handle is cheap to copy and stays safe after its tween has ended:
// every call on an ended tween does nothing and the queries read "not active".
//
//   Tween t = Tweens::Move(transform, {0, 100, 0}, 0.3f).SetEase(Ease::OutBack).OnComplete([] { ... });
//   Sequence s = Tweens::NewSequence();
//   s.Append(Tweens::Scale(tr, 1.2f, 0.1f)).Join(Tweens::Move(tr, p, 0.1f)).AppendInterval(0.5f);
//
// Settings are read when the tween starts (after its delay); change them in the statement that creates it.
// A tween placed in a sequence is driven by that sequence: control the sequence, not the part.
#include <functional>
#include <memory>
#include <string>

#include "engine/routines/Routine.h"
#include "engine/tween/AnimationCurve.h"
#include "engine/tween/Ease.h"

namespace engine {

class Object;

enum class LoopType {
  Restart,      // each loop starts again from the start value
  Yoyo,         // every second loop runs backwards
  Incremental,  // each loop continues from where the last ended
};

using TweenCallback = std::function<void()>;

namespace tween_detail {
class Core;
class SequenceCore;
}  // namespace tween_detail

template <class Self>
class TweenApi {
 public:
  // -- settings (chained) --
  Self& SetEase(Ease ease);
  Self& SetEase(Ease ease, float overshootOrAmplitude, float period = 0);
  Self& SetEase(AnimationCurve curve);
  Self& SetDelay(float seconds);
  // loops: a count, or -1 for ever (inside a sequence, -1 counts as 1).
  Self& SetLoops(int loops, LoopType type = LoopType::Restart);
  Self& SetId(std::string id);
  Self& SetId(int id);
  // Links the tween to an engine object: kill-by-target finds it, and it ends untouched once the object is
  // destroyed. Any other pointer works as a kill key only.
  Self& SetTarget(const Object* target);
  Self& SetTarget(const void* key);
  // true: runs on unscaled time (ignores the time scale and pauses of scaled time).
  Self& SetUpdate(bool unscaledTime);
  // Multiplies this tween's delta; may change while it runs.
  Self& SetTimeScale(float scale);
  // The end value is an offset from the start value.
  Self& SetRelative(bool relative = true);
  // false: the tween stays (complete, inactive for updates) until killed.
  Self& SetAutoKill(bool autoKill);

  // -- callbacks (chained); each runs guarded: an exception is logged and the tween goes on --
  Self& OnStart(TweenCallback callback);  // once, when it starts after its delay
  Self& OnUpdate(TweenCallback callback);  // after every change of value
  Self& OnStepComplete(TweenCallback callback);  // at the end of each loop
  Self& OnComplete(TweenCallback callback);  // at the end of the last loop
  Self& OnKill(TweenCallback callback);  // when it ends: completed, killed, or its target destroyed
  Self& OnWaypointChange(std::function<void(int)> callback);  // path tweens: each waypoint index reached

  // -- control --
  // complete: jump to the end value and run the completion callbacks first.
  void Kill(bool complete = false);
  void Complete();
  void Pause();
  void Play();

  // -- state --
  // Not yet ended (a complete tween with auto-kill off is still active).
  bool IsActive() const;
  bool IsPlaying() const;
  bool IsComplete() const;
  // Seconds of one loop, or of all loops (-1 loops: one loop's worth).
  float Duration(bool includeLoops = true) const;
  float Elapsed(bool includeLoops = true) const;
  int CompletedLoops() const;
  explicit operator bool() const { return IsActive(); }

  // For routines: `auto done = t.WaitForCompletion(); co_await done;` (ends also when killed).
  WaitUntil WaitForCompletion() const;

  const std::shared_ptr<tween_detail::Core>& core() const { return core_; }

 protected:
  TweenApi() = default;
  explicit TweenApi(std::shared_ptr<tween_detail::Core> core) : core_(std::move(core)) {}
  Self& self() { return static_cast<Self&>(*this); }
  std::shared_ptr<tween_detail::Core> core_;
};

class Tween : public TweenApi<Tween> {
 public:
  Tween() = default;
  explicit Tween(std::shared_ptr<tween_detail::Core> core) : TweenApi(std::move(core)) {}
  // Changes a to-tween into a from-tween: the target jumps to the given value now and animates to where it
  // was. Call before the tween starts.
  Tween& From();
};

// A timeline of tweens, intervals and callbacks. Parts are placed when added; the ease and loops of the
// sequence apply to the whole timeline (default ease: Linear).
class Sequence : public TweenApi<Sequence> {
 public:
  Sequence() = default;
  explicit Sequence(std::shared_ptr<tween_detail::Core> core) : TweenApi(std::move(core)) {}
  operator Tween() const { return Tween(core_); }  // NOLINT: a sequence is a tween

  // At the end of the timeline.
  Sequence& Append(const Tween& tween);
  Sequence& Append(const Sequence& sequence) { return Append(Tween(sequence)); }
  // At the start; everything else moves later by its duration.
  Sequence& Prepend(const Tween& tween);
  // At the start time of the part (or interval, or callback) added last.
  Sequence& Join(const Tween& tween);
  Sequence& Join(const Sequence& sequence) { return Join(Tween(sequence)); }
  Sequence& Insert(float atTime, const Tween& tween);
  Sequence& Insert(float atTime, const Sequence& sequence) { return Insert(atTime, Tween(sequence)); }
  Sequence& AppendInterval(float seconds);
  Sequence& PrependInterval(float seconds);
  Sequence& AppendCallback(TweenCallback callback);
  Sequence& PrependCallback(TweenCallback callback) { return InsertCallback(0, std::move(callback)); }
  Sequence& InsertCallback(float atTime, TweenCallback callback);

 private:
  tween_detail::SequenceCore* seq() const;
};

extern template class TweenApi<Tween>;
extern template class TweenApi<Sequence>;

}  // namespace engine
