#pragma once
// Per-frame resumable routines on C++20 coroutines.
//
//   engine::Routine Blink(engine::Ref<engine::GameObject> target) {
//     co_await engine::WaitForSeconds{0.5f};
//     if (!target) co_return;               // re-resolve handles after every co_await
//     target->SetActive(false);
//   }
//   behaviour->StartCoroutine(Blink(obj));
//
// Rules that keep g++ 12 honest: parameters by value, no capturing lambda coroutines, one co_await per
// statement with no temporaries that have destructors inside it (bind a predicate to a named local first).
#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

class Behaviour;
class GameObject;

namespace detail {
struct RoutineState;
}

class Routine {
 public:
  struct promise_type {
    detail::RoutineState* state = nullptr;
    std::coroutine_handle<promise_type> parent;

    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    struct FinalAwaiter {
      bool await_ready() noexcept { return false; }
      std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept;
      void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  Routine(Routine&& o) noexcept : h_(o.h_) { o.h_ = nullptr; }
  Routine& operator=(Routine&& o) noexcept;
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine();

  bool valid() const { return static_cast<bool>(h_); }
  // Hands the frame over to the scheduler.
  Handle Release() {
    Handle h = h_;
    h_ = nullptr;
    return h;
  }

  // Awaiting a routine runs it as a child: it starts at once and the parent resumes in the phase it ends.
  bool await_ready() const noexcept { return !h_; }
  std::coroutine_handle<> await_suspend(Handle parent);
  void await_resume() const noexcept {}

 private:
  explicit Routine(Handle h) : h_(h) {}
  Handle h_;
};

struct RoutineHandle {
  uint64_t id = 0;
  explicit operator bool() const { return id != 0; }
  bool operator==(const RoutineHandle&) const = default;
};

struct RoutineOptions {
  std::string tag{};      // one app-wide namespace: stopping a tag stops everyone's routines with it
  std::string name{};     // for the log when a step throws
  Ref<GameObject> tie{};  // ends before its next step once this object is destroyed or inactive
};

namespace detail {
enum class WaitPhase { Update, Fixed, EndOfFrame };
struct WaitSpec {
  WaitPhase phase = WaitPhase::Update;
  int untilFrame = 0;           // resume at the first phase with frameCount >= untilFrame
  double scaledTarget = -1;     // and Time::time() - scaledStart reaches scaledTarget (within half a frame)
  double scaledStart = 0;
  double realtimeTarget = -1;   // and realtime - realtimeStart reaches realtimeTarget (within half a frame)
  double realtimeStart = 0;
  std::function<bool()> until;  // and until() holds
  int fixedSerial = 0;          // Fixed: resume after a fixed step numbered above this
  int endSerial = 0;            // EndOfFrame: resume at an end-of-frame pass numbered above this
};
void SetWait(Routine::Handle h, WaitSpec spec);
int CurrentFrame();
int FixedSerial();
int EndOfFrameSerial();
}  // namespace detail

struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const noexcept {}
};

struct WaitFrames {
  int frames = 1;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const noexcept {}
};

// Scaled seconds: resumes in the first routine phase whose elapsed scaled time comes within half that frame's
// delta of `seconds` (0: next frame), so the frame nearest the end resumes it: fifty float frames of 0.02 s add up
// to just under 1 s, and a one-second wait still ends on the fiftieth.
struct WaitForSeconds {
  float seconds = 0;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const noexcept {}
};

// Real seconds, counting paused time; ends within half a frame like WaitForSeconds.
struct WaitForSecondsRealtime {
  float seconds = 0;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const noexcept {}
};

// Tested at once (no suspension if it already holds), then once per routine phase. It carries a
// std::function, so g++ 12 destroys it twice when it is a temporary in the co_await: always await a local.
//   WaitUntil ready{[flag] { return *flag; }};
//   co_await ready;
struct WaitUntil {
  std::function<bool()> predicate;
  bool await_ready() const { return predicate(); }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const noexcept {}
};

struct WaitWhile {
  std::function<bool()> predicate;
  bool await_ready() const { return !predicate(); }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const noexcept {}
};

// After rendering, at the end of this frame.
struct WaitForEndOfFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const noexcept {}
};

// After the next fixed step.
struct WaitForFixedUpdate {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const noexcept {}
};

// The app-wide scheduler. Routines resume in start order; one started during a phase is first stepped inside
// Start and then waits for the next phase.
class Routines {
 public:
  static RoutineHandle Start(Routine routine, RoutineOptions options = {});
  static RoutineHandle StartOwned(Routine routine, Behaviour* owner, RoutineOptions options = {});
  static bool IsRunning(RoutineHandle handle);
  static void Stop(RoutineHandle handle);  // a stale handle does nothing
  static void StopTag(const std::string& tag);
  static void StopOwnedBy(const Behaviour* owner);
  static void StopTiedTo(const GameObject* object);
  static void StopAll();
  static int Count();  // routines not yet ended
};

}  // namespace engine
