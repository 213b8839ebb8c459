/*
 * Hands out pointers to a Building's or Special's own task fields, so a Task may be used only
 * while that model lives.
 */
#include "game/pieceviews/WorkerTaskOf.h"

#include "game/board/MergeObject.h"

namespace worker_task {

namespace {
template <class M>
Task TaskFieldsOf(M& m) {
  return {&m.isBuildingActive, &m.startBuildingTime, &m.castTime, &m.isRedWorker};
}
}  // namespace

Task Of(MergeObject* model) {
  // dynamic_cast of a null model gives null, so no model ends in the empty Task too.
  if (auto* b = dynamic_cast<Building*>(model)) return TaskFieldsOf(*b);
  if (auto* s = dynamic_cast<Special*>(model)) return TaskFieldsOf(*s);
  return {};
}

}  // namespace worker_task
