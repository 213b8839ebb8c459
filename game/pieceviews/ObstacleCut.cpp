/*
 * Works out what a cut does to an obstacle's model, from two stored numbers: cutTimes, the cuts
 * counted so far, and lastActiveTime, the start of the running cut or 0. Start sets both and
 * Cancel undoes both, while the other rules on an obstacle only read them. Finishing a cut is left
 * to the caller, who sees it from Remaining. The placeholder functions are separate and rewrite
 * the loot table's ids.
 */
#include "game/pieceviews/ObstacleCut.h"

#include "game/board/MergeObject.h"
#include "game/foundation/TimeLeft.h"

namespace obstacle_cut {

bool IsTutorial(const std::string& obid) { return obid == "OB1_TT" || obid == "OB2_TT"; }

bool IsResource(const Obstacle& o) { return o.GetDataType() == Define::PieceType::RESOURCE; }

bool IsRunning(const Obstacle& o) { return o.lastActiveTime > 0; }

bool IsLastCut(const Obstacle& o) { return o.cutTimes >= o.level; }

// Meant for before Start: at level 3 with 2 cuts counted this holds, and once Start makes it 3,
// IsLastCut does.
bool NextIsLast(const Obstacle& o) { return o.level == o.cutTimes + 1; }

std::string StepObid(const Obstacle& o, int step) {
  if (IsTutorial(o.obid)) return o.obid;
  return IsResource(o) ? Res::GetObid(o.objType, step) : Obstacle::GetObid(o.objType, step);
}

int CutLength(const Obstacle& o) {
  if (!IsLastCut(o)) return kIntermediateSeconds;
  // A missing row gives length 0, so the cut counts as over at once.
  const ObstacleConfig* row = o.GetObstacleConfig(o.cutTimes);
  return row ? row->delay : 0;
}

int Remaining(const Obstacle& o, int32_t now) {
  if (!IsRunning(o)) return 0;
  return time_left::Left(o.lastActiveTime, CutLength(o), now);
}

float BubbleRaise(const Obstacle& o) { return kBubbleRaise + (NextIsLast(o) ? kLastCutRaise : 0); }

void Start(Obstacle& o, int32_t now) {
  ++o.cutTimes;
  o.lastActiveTime = now;
}

void Cancel(Obstacle& o) {
  // Keeps a second cancel from taking back a cut that was finished.
  if (!IsRunning(o)) return;
  o.lastActiveTime = 0;
  if (o.cutTimes > 0) --o.cutTimes;
}

bool IsPlainResource(const Obstacle& o) { return IsResource(o) && o.level % 2 == 1; }

std::optional<std::string> ResourceBonus(const Obstacle& o) {
  if (!IsResource(o)) return std::nullopt;
  if (o.level == 2) return Res::GetObid(o.objType, 3);
  if (o.level == 4) return Res::GetObid(o.objType, 5);
  return std::nullopt;
}

Bar BarOf(const Obstacle& o) {
  if (IsRunning(o) || !o.loots.empty()) return {};
  if (IsResource(o)) {
    if (IsPlainResource(o) || o.cutTimes >= o.level) return {};
    return {true, o.level - o.cutTimes, o.level};
  }
  if (o.cutTimes > 0 && o.cutTimes < o.level) return {true, o.level - o.cutTimes, o.level};
  return {};
}

int PlaceholderLevel(const std::string& obid) {
  if (obid == "Dynamic_A1") return 1;
  if (obid == "Dynamic_A2") return 2;
  return 0;
}

Define::BuildingType PlaceholderLine(const std::vector<std::pair<Define::BuildingType, CastleLine>>& lines,
                                     Define::BuildingType own) {
  for (const auto& [line, state] : lines) {
    if (state == CastleLine::None) return own;
    if (state == CastleLine::Foundation) return line;
  }
  return own;
}

void ResolvePlaceholders(LootTable& loots, Define::BuildingType line) {
  // Built anew because a placeholder may land on an id already present, where += joins the counts.
  LootTable out;
  for (const auto& [id, n] : loots) {
    const int level = PlaceholderLevel(id);
    out[level ? Building::GetObid(line, level) : id] += n;
  }
  loots = std::move(out);
}

}  // namespace obstacle_cut
