/*
 * Runs a mine's cycle of building and digging on the model's own fields, with the clock, the table
 * row and the random draws passed in. A start time above 0 is itself the sign that a build or dig
 * is running, so `now` must be above 0. StartBuild and StartDig check nothing, so the caller asks
 * first, for a dig with CanDig. A finished build clears the dig count, each dig raises it and
 * fills loots, and the next dig waits until loots is empty.
 */
#include "game/pieceviews/logic/MineCycle.h"

#include <cmath>
#include <vector>

#include "game/board/MergeObject.h"
#include "game/board/PieceRows.h"

namespace mine_cycle {

// A mine still at level 0 reads the row of level 1.
std::string RowId(const Mine& m) { return m.obid + std::to_string(m.level < 1 ? 1 : m.level); }

bool IsBuilding(const Mine& m) { return m.startMineBuildingTime > 0; }

bool IsDigging(const Mine& m) { return m.startUnearthTime > 0; }

bool IsDugOut(const Mine& m, const MineObject& row) { return m.level >= 1 && m.curUnearthLoop >= row.Size; }

bool CanDig(const Mine& m, const MineObject* row) {
  return row && m.level >= 1 && m.curUnearthLoop < row->Size && m.loots.empty() && !IsBuilding(m) && !IsDigging(m);
}

int BaseBuildTime(const Mine& m, int32_t pieceDelay, const MineObject* row) {
  if (!row) return 0;
  if (m.level < 1 || row->Loop == -1) return pieceDelay;
  // With a piece delay of 60, a row delay of 30 and curLoop 2 this gives 120. StartBuild raises
  // curLoop, so the time has to be worked out before it.
  return pieceDelay + m.curLoop * row->Delay;
}

int CastTime(const Mine& m, int baseTime, float factor) {
  // A length already stored wins, so a changed factor does not alter a build under way.
  if (m.castTime > 0) return m.castTime;
  return static_cast<int>(std::floor(factor * static_cast<float>(baseTime)));
}

void StartBuild(Mine& m, int32_t now, int length, bool byRedWorker) {
  m.isRedWorker = byRedWorker;
  m.startMineBuildingTime = now;
  m.castTime = length;
  // The first build, from level 0, is not counted as a loop.
  if (m.level > 0) ++m.curLoop;
}

Ended FinishBuild(Mine& m, int32_t loop) {
  if (!IsBuilding(m)) return Ended::NotRunning;
  m.curUnearthLoop = 0;
  m.startMineBuildingTime = 0;
  m.castTime = 0;
  if (m.level < 1) {
    ++m.level;
  } else if (loop > 0 && m.curLoop >= loop) {
    m.curLoop = 0;
    ++m.level;
  }
  // Read before it is cleared, since the result depends on who was building.
  const bool red = m.isRedWorker;
  m.isRedWorker = false;
  return red ? Ended::NoWorker : Ended::WorkerBack;
}

Ended StopBuild(Mine& m) {
  if (!IsBuilding(m)) return Ended::NotRunning;
  const bool red = m.isRedWorker;
  m.castTime = 0;
  m.startMineBuildingTime = 0;
  m.isActive = false;
  m.isRedWorker = false;
  return red ? Ended::NoWorker : Ended::WorkerBack;
}

namespace {
// Both lists grow together, so the nth weight belongs to the nth id. A second call carries on the
// same lists, with the comma put in between.
void Join(std::string& ids, std::string& weights, const std::vector<WeightObject>& list) {
  for (const WeightObject& w : list) {
    if (!ids.empty()) {
      ids += ',';
      weights += ',';
    }
    ids += w.Uid;
    weights += std::to_string(w.Weight);
  }
}
}  // namespace

void StartDig(Mine& m, const MineObject& row, int32_t now, const Range& range, const Draw& draw) {
  const int lo = row.StepPiecesRange ? row.StepPiecesRange->Min : 0;
  const int hi = row.StepPiecesRange ? row.StepPiecesRange->Max : 0;
  const int n = range ? range(lo, hi) : lo;
  std::string ids, weights;
  Join(ids, weights, row.StepPiecesRewards);
  // Tested before the count goes up: with Size 5 the last dig starts at count 4, and its extra
  // rewards join the same draw.
  if (m.curUnearthLoop + 1 == row.Size) Join(ids, weights, row.LastPiecesRewards);
  m.loots.clear();
  // Drawing A, A, B gives A 2 and B 1. A draw without an id adds nothing, so fewer than n pieces
  // may come out.
  for (int i = 0; i < n && draw; ++i)
    if (std::optional<std::string> id = draw(ids, weights); id && !id->empty()) ++m.loots[*id];
  ++m.curUnearthLoop;
  m.startUnearthTime = now;
}

bool EndDig(Mine& m) {
  if (!IsDigging(m)) return false;
  m.startUnearthTime = 0;
  return true;
}

bool CanUseRedWorker(const Mine& m, const MineObject* row) {
  if (!m.loots.empty()) return false;
  if (IsBuilding(m) || m.level <= 0) return true;
  // An idle mine above level 0 takes a red worker only when all its digs are used up.
  return row && m.curUnearthLoop == row->Size;
}

// At level 2 with curLoop 1 of 4, stars 0 and 1 are full, star 2 is at 0.25 and star 3 is empty.
float StarFill(int i, const Mine& m, const MineObject* row) {
  if (m.level >= i + 1) return 1;
  if (i != m.level || !row || row->Loop <= 0) return 0;
  return static_cast<float>(m.curLoop) / static_cast<float>(row->Loop);
}

}  // namespace mine_cycle
