#pragma once
// Internal to engine/tween: the state behind a Tween handle and the scheduler that advances it.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/tween/Tween.h"

namespace engine::tween_detail {

enum class Kind { Tweener, Sequence };

class Core : public std::enable_shared_from_this<Core> {
 public:
  explicit Core(Kind kind) : kind(kind) {}
  virtual ~Core() = default;
  Core(const Core&) = delete;
  Core& operator=(const Core&) = delete;

  const Kind kind;

  // Settings
  float duration = 0;
  float delay = 0;
  int loops = 1;
  LoopType loopType = LoopType::Restart;
  Ease ease = Ease::Unset;
  std::shared_ptr<const AnimationCurve> curve;
  float overshoot = kDefaultOvershoot;
  float period = 0;
  bool unscaled = false;
  float timeScale = 1;
  bool autoKill = true;
  bool relative = false;
  std::string id;
  const void* targetKey = nullptr;
  Ref<Object> target;
  bool hasTarget = false;  // target set: once it reads null the tween dies untouched

  TweenCallback onStart, onUpdate, onStepComplete, onComplete, onKill;
  std::function<void(int)> onWaypoint;

  // State
  bool active = true;  // false once killed (or its target died)
  bool playing = true;
  bool startupDone = false;
  bool playedOnce = false;
  bool delayComplete = false;
  bool complete = false;
  float elapsedDelay = 0;
  float position = 0;  // within the current loop
  int completedLoops = 0;
  std::weak_ptr<Core> parent;  // the sequence driving this one
  bool nested = false;

  bool TargetDead() const { return hasTarget && !target; }
  // Loops that count: -1 inside a sequence plays once.
  int EffectiveLoops() const { return loops < 0 && nested ? 1 : loops; }
  float FullDuration() const {
    int l = EffectiveLoops();
    return l < 0 ? duration : duration * static_cast<float>(l);
  }
  Ease EffectiveEase() const;
  float Eased(float fraction) const;

  // Captures start values. False: the tween cannot run (its target is gone).
  virtual bool Startup() { return true; }
  // Shows the state at (completedLoops, position).
  virtual void Apply() = 0;
  // Turns a to-tween into a from-tween (typed tweeners only).
  virtual bool MakeFrom() { return false; }
  // The loop being played and whether it runs backwards (yoyo).
  int LoopIndex() const {
    return position >= duration && completedLoops > 0 ? completedLoops - 1 : completedLoops;
  }
  bool Backwards() const { return loopType == LoopType::Yoyo && LoopIndex() % 2 == 1; }

  void ClearCallbacks();
};

struct SequenceItem {
  std::shared_ptr<Core> core;  // a tween or a nested sequence; null for a callback
  float start = 0;             // placement on the timeline, before the part's own delay
  TweenCallback callback;
};

class SequenceCore final : public Core {
 public:
  SequenceCore() : Core(Kind::Sequence) {}
  std::vector<SequenceItem> items;  // sorted by start when the sequence starts
  float lastInsert = 0;
  float lastTime = -1;  // eased timeline time last shown in this loop; -1 before the loop's first frame
  bool Startup() override;
  void Apply() override;
  bool Insert(float at, const std::shared_ptr<Core>& part);
  void Shift(float by);
  // Rewinds the parts to the start of the timeline for the next restart loop.
  void BeginLoop(bool rewind);
};

// Callbacks and steps run guarded; an exception is logged.
void Call(const TweenCallback& fn, const char* what);
void CallWaypoint(const std::function<void(int)>& fn, int index);

// Moves a tween to (loops, position): applies it and runs its update, loop and completion callbacks.
void GotoState(Core& t, int toLoops, float toPosition);
// Moves a tween to `local` seconds after its start (its own delay excluded), as a sequence drives its parts.
void GotoTime(Core& t, float local);

// Ends a tween: inactive, kill callback, callbacks released (a sequence's parts end with it).
void Die(Core& t);

class Scheduler {
 public:
  // New tweens join the update list; one made during the tween phase starts in the next.
  static void Add(const std::shared_ptr<Core>& core);
  static void Kill(Core& core, bool complete);
  static void Complete(Core& core);
  static void Update();
  // Every tween not inside a sequence, including those waiting for the next phase (a snapshot).
  static std::vector<std::shared_ptr<Core>> TopLevel();
  static float NextRandom();  // 0..1, one stream per run, for shakes
};

}  // namespace engine::tween_detail
