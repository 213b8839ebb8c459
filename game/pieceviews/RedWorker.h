#pragma once
// A red worker's visit to the piece it works on (a building, special, castle or mine), the part every such piece
// shares. The piece turns away a second red worker for a moment, the worker goes to work, its use is reported and
// it shrinks away; once it is gone the piece books the time against the worker's bank (worker_task's booking),
// both models are saved and the worker comes back beside the piece, or, with its bank empty, leaves the board.
// What the piece's task is, how it starts and what the piece shows stay the piece's own.
//
//   bool UIMine::ProcessRedGnomesTime(BoardPiece& w) {
//     ...
//     return red_worker::Take({*this, isUseRedWorking, "mine", startTask, bookTask}, *worker);
//   }
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
class Transform;
}

class BoardPiece;
class UIBoostWR;
class UIBuildingTipsLogic;
class UIPiece;

namespace red_worker {

// How long a piece that took a red worker turns the next one away.
constexpr float kGuardSeconds = 1.5f;

// Sends the first free red worker whose bank covers `needTime` onto the host's tile, where the host takes it;
// `beforeSend` runs first (the host closes its bubbles). Nothing without such a worker or a board.
void Pull(UIPiece& host, int needTime, const std::function<void()>& beforeSend);

// The start-build bubble over the host at `at` for a task of `needTime`: its start button runs `start` and then
// `close` (the host closes its bubbles), its red-worker button pulls a red worker for the host (Pull, `close`
// before the worker is sent); either acts only while the host is there.
UIBuildingTipsLogic* OfferBuild(UIPiece& host, engine::Vector3 at, int needTime, std::function<void()> start,
                                std::function<void()> close);

// One of the free red workers covers `needTime` (above 0) with its bank.
bool AnyCovers(const std::vector<BoardPiece*>& redWorkers, int needTime);
// A building or mine waiting to be built flags a red worker only while no ordinary worker is idle.
bool FlagsForBuild(const std::vector<BoardPiece*>& redWorkers, int needTime);
// The flag over a host that a free red worker could work on: played at `at` under `host` (scaled when a scale is
// given) when `on`, else handed back to its pool. Nothing happens when it already stands as asked.
void SetFlag(engine::Ref<engine::GameObject>& flag, bool on, engine::Transform* host, engine::Vector3 at,
             std::optional<float> scale);

// The host's side of a visit.
struct Visit {
  UIPiece& host;
  bool& busy;              // the host's "taking a red worker" flag, up for kGuardSeconds
  const char* changeType;  // the analytics' word for the host's kind
  // Starts the host's task as the red worker's if it is not running, and answers the seconds the task has left.
  std::function<int()> start;
  // After the worker's shrink, the host still there: the host books the visit (usually through Book). The worker
  // is null when it left the board meanwhile.
  std::function<void(UIBoostWR* worker, int remaining, int bank)> book;
};

// Takes a free red worker for the host's task: the host is busy, the worker works, the task starts, the use
// goes out ("red_worker_use": the time left when the bank covers it, else the whole bank), the worker shrinks
// and then the host books it; a host gone by then sends the worker back with its bank untouched. True when the
// bank is used up (it covers the task with less than a second to spare).
bool Take(const Visit& visit, UIBoostWR& worker);

// Books a visit: a task still running (`start` not null and above 0) moves its start by what the bank covers, the
// bank keeps the rest and the host's model is saved; the worker's model is saved and the worker comes back beside
// the host (or leaves, its bank empty). A task that ended on its own meanwhile takes nothing from the bank. True
// when the task was booked.
bool Book(UIPiece& host, UIBoostWR& worker, int32_t* start, int remaining, int bank);

}  // namespace red_worker
