#pragma once
// A mine's cycle as plain rules on its model and its row of the "Mine" table: built once from level 0, then dug
// `Size` times (each dig holds a worker for 2 s and rolls loot), then rebuilt by a worker, each rebuild at a level
// taking `Delay` longer than the one before unless `Loop` is -1; the level rises once `Loop` (> 0) rebuilds are
// done. Builds, like the other worker tasks, are their start and their length fixed at the start.
//
//   const MineObject* row = MineManager::Instance()->GetMine(mine_cycle::RowId(*mine));
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "game/board/PieceConfigs.h"

class Mine;
struct MineObject;

namespace mine_cycle {

constexpr int kDigSeconds = 2;

// The row of the level being built or dug: "MN_A1" for an unbuilt mine and for a level-1 one.
std::string RowId(const Mine& m);
bool IsBuilding(const Mine& m);
bool IsDigging(const Mine& m);
// Dug out: built, and every dig of this build done.
bool IsDugOut(const Mine& m, const MineObject& row);
// A dig is on offer: built, digs left, nothing held, no build.
bool CanDig(const Mine& m, const MineObject* row);

// The build's length before the festival factor: the piece row's delay, growing by `Delay` per rebuild already
// started at this level (unless `Loop` is -1). 0 without either row.
int BaseBuildTime(const Mine& m, int32_t pieceDelay, const MineObject* row);
// The running build's fixed length, else the base time times the factor (single precision, floored).
int CastTime(const Mine& m, int baseTime, float factor);

// The build starts now with its length fixed; a rebuild counts at its level.
void StartBuild(Mine& m, int32_t now, int length, bool byRedWorker);
// What ending or stopping a build gave back.
enum class Ended { NotRunning, WorkerBack, NoWorker };
// The build ends: digs start over and the level rises from 0, or once `loop` (> 0) rebuilds are done.
Ended FinishBuild(Mine& m, int32_t loop);
// The build is cancelled: the rebuild count keeps the value it took at the start.
Ended StopBuild(Mine& m);

// A dig starts now and rolls its loot: a count in the row's range (`range(min, max)`, both included), each piece
// drawn by `draw(ids, weights)` over the step weights, and on the last dig of a build the last-dig weights too.
using Range = std::function<int(int, int)>;
using Draw = std::function<std::optional<std::string>(const std::string& ids, const std::string& weights)>;
void StartDig(Mine& m, const MineObject& row, int32_t now, const Range& range, const Draw& draw);
// The dig is over (its loot is in hand): false when none ran, so no worker comes back.
bool EndDig(Mine& m);

// A red worker may take the mine now.
bool CanUseRedWorker(const Mine& m, const MineObject* row);

// The fill of star `i` (0, 1, 2): full below the level, the rebuilds' share of `Loop` at it, else empty; a
// `Loop` of 0 or below has no share to show.
float StarFill(int i, const Mine& m, const MineObject* row);

}  // namespace mine_cycle
