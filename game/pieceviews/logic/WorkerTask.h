#pragma once
// The timed worker task of a building or season special, as plain rules on the model's fields. A task is its
// start (whole seconds of the game clock) and its length fixed at the start; what is left is worked out again at
// every check, so a task that ended while the game was closed ends at the first check after it. A task a red
// worker started holds no worker of the player, so none comes back when it ends or stops.
//
//   worker_task::Task task = worker_task::Of(model);   // a piece view reads it off its model (WorkerTaskOf.h)
//   if (worker_task::Remaining(*task.startBuildingTime, length, now) < 1) ...   // done
#include <cstdint>

namespace worker_task {

// Below this many seconds left a tap finishes the task at once and for free; from it on the speed-up panel opens.
constexpr int kFreeFinishBelow = 31;
// The timer bubble offers its free button up to this many seconds left.
constexpr int kFreeButtonUpTo = 30;
// A red worker with more time than the task needs leaves it this many seconds to run.
constexpr int kRedWorkerLeaves = 2;

// The task fields of a piece's model; null members for a kind without a task.
struct Task {
  bool* isBuildingActive = nullptr;
  int32_t* startBuildingTime = nullptr;
  int32_t* castTime = nullptr;
  bool* isRedWorker = nullptr;
  explicit operator bool() const { return isBuildingActive != nullptr; }
};

// The length of a task: the one fixed at its start, else the row's `delay` times the festival's build factor
// (single precision, floored); 0 when the row needs no build (below 1 s).
int CastTime(int32_t fixedCastTime, int32_t rowDelay, float buildFactor);
// Seconds left of a task of `length` started at `start`, within [0, length] (time_left::Left).
int Remaining(int32_t start, int length, int32_t now);

bool IsRunning(const Task& t);
// The task starts now with its length fixed; `byRedWorker` takes no worker of the player.
void Start(Task& t, int32_t now, int length, bool byRedWorker);
// What ending or stopping a task gave back.
enum class Ended { NotRunning, WorkerBack, NoWorker };
// The task ends: the piece is built for good.
Ended Finish(Task& t);
// The task is cancelled: the piece waits for its build again.
Ended Stop(Task& t);

// A tap on a running task: finish it for free, or offer the speed-up.
enum class Tap { FinishFree, SpeedUp };
Tap OnTap(int remaining);

// A red worker's bank of work seconds against a task's time left: how the start moves and what the bank keeps.
struct Booking {
  int32_t startShift = 0;
  int32_t bankLeft = 0;
};
Booking BookRedWorker(int remaining, int32_t bank);

}  // namespace worker_task
