#pragma once
// Where a piece's model keeps its worker task: the board's models stay out of the task rules (logic/), so the
// views read the fields off the model here.
#include "game/pieceviews/logic/WorkerTask.h"

class MergeObject;

namespace worker_task {
// A building's or a season special's task fields; none for any other kind (or no model).
Task Of(MergeObject* model);
}  // namespace worker_task
