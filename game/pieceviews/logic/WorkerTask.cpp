/*
 * Starts, ends and books timed worker tasks by writing through the pointers of a Task into the
 * piece's model, so no state is held here; a start time above 0 is what marks a task as running.
 */
#include "game/pieceviews/logic/WorkerTask.h"

#include <cmath>

#include "game/foundation/TimeLeft.h"

namespace worker_task {

int CastTime(int32_t fixedCastTime, int32_t rowDelay, float buildFactor) {
  if (fixedCastTime > 0) return fixedCastTime;
  if (rowDelay < 1) return 0;
  return static_cast<int>(std::floor(buildFactor * static_cast<float>(rowDelay)));
}

int Remaining(int32_t start, int length, int32_t now) { return time_left::Left(start, length, now); }

bool IsRunning(const Task& t) { return t && *t.startBuildingTime > 0; }

void Start(Task& t, int32_t now, int length, bool byRedWorker) {
  if (!t) return;
  *t.isRedWorker = byRedWorker;
  *t.startBuildingTime = now;
  *t.castTime = length;
}

Ended Finish(Task& t) {
  if (!IsRunning(t)) return Ended::NotRunning;
  // Read before the fields are cleared, because the return value depends on it.
  const bool red = *t.isRedWorker;
  *t.castTime = 0;
  *t.startBuildingTime = 0;
  *t.isBuildingActive = true;
  *t.isRedWorker = false;
  return red ? Ended::NoWorker : Ended::WorkerBack;
}

Ended Stop(Task& t) {
  if (!IsRunning(t)) return Ended::NotRunning;
  const bool red = *t.isRedWorker;
  *t.castTime = 0;
  *t.startBuildingTime = 0;
  *t.isBuildingActive = false;
  *t.isRedWorker = false;
  return red ? Ended::NoWorker : Ended::WorkerBack;
}

Tap OnTap(int remaining) { return remaining < kFreeFinishBelow ? Tap::FinishFree : Tap::SpeedUp; }

Booking BookRedWorker(int remaining, int32_t bank) {
  // With 100 s left, a bank of 3600 shifts the start by 2 - 100 = -98 and keeps 3500.
  if (bank - remaining >= 1) return {kRedWorkerLeaves - remaining, bank - remaining};
  return {-bank, 0};
}

}  // namespace worker_task
