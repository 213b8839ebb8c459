#include "game/board/MergeRules.h"

#include <algorithm>

#include "game/board/MergeObject.h"

namespace board {

MergeCounts GetMergeCounts(int total) {
  MergeCounts c;
  c.total = total;
  if (total < Define::MIN_MERGE_NUM) return c;
  if (total == 5) {
    c.nextObjectNum = 2;
  } else if (total >= 7 && total % 5 == 0) {
    // Computed in single precision as the game always has; for these totals it is exactly 2N / 5.
    c.nextObjectNum = static_cast<int>(static_cast<float>(total) / 2.5f);
  } else {
    c.nextObjectNum = total / 3;
    c.objectNum = total % 3;
  }
  return c;
}

namespace {

bool Contains(const std::vector<int>& v, int x) { return std::find(v.begin(), v.end(), x) != v.end(); }

}  // namespace

std::vector<int> FindMergeGroup(const MergeGrid& grid, int origin, int drop, const MergeObject* piece) {
  std::vector<int> result;
  if (!piece || !grid.cell) return result;
  if (piece->IsMergeableLevel(piece->level)) {
    result.push_back(origin);
    const int col = grid.col;
    std::vector<int> frontier{drop};
    std::vector<int> next;
    while (!frontier.empty()) {
      next.clear();
      auto look = [&](int n) {
        const MergeCell c = grid.cell(n);
        if (!c.clear) return;  // water or fog: nothing to walk on
        const bool emptyFree = !c.piece && !c.locked && c.available;
        // A tile already queued would be tested again with the same outcome, so it is queued once.
        if (emptyFree || Contains(result, n) || Contains(next, n)) return;
        next.push_back(n);
      };
      for (int g : frontier) {
        if (g < 0 || g >= grid.count) continue;
        const MergeCell c = grid.cell(g);
        if (!c.piece || c.locked || !c.available || !piece->IsSame(*c.piece)) continue;
        if (!Contains(result, g)) result.push_back(g);
        const int x = g % std::max(col, 1);
        // The last cell of the list is never looked at from above: the bound is one short, as the game has it.
        if (g + col < grid.count - 1) look(g + col);
        if (x + 1 < col) look(g + 1);
        if (g - col >= 0) look(g - col);
        if (x - 1 >= 0) look(g - 1);
      }
      frontier.swap(next);
    }
  }
  if (piece->GetDataType() == Define::PieceType::DECORATION && piece->level == piece->GetMaxLevel() &&
      result.size() > 3)
    result.resize(3);
  return result;
}

std::vector<int> SameCluster(int start, bool isMerge, const ClusterFacts& facts) {
  std::vector<int> result, visited, stack{start};
  const MergeObject* first = facts.piece(start);
  while (!stack.empty()) {
    const int g = stack.back();
    stack.pop_back();
    const MergeObject* p = facts.piece(g);
    if (!p || !first || p->obid != first->obid || !p->IsAvailable) return result;
    const auto* building = p->GetDataType() == Define::PieceType::BUILDING ? dynamic_cast<const Building*>(p) : nullptr;
    const bool unbuilt = building && !building->isBuildingActive;
    if (!isMerge || !unbuilt) result.push_back(g);
    visited.push_back(g);
    if (isMerge && unbuilt) continue;
    for (int n : facts.neighbours(g)) {
      const MergeObject* q = facts.piece(n);
      if (!q || q->obid != first->obid || !facts.clearAndAvailable(n) || Contains(visited, n)) continue;
      stack.push_back(n);
      visited.push_back(n);
    }
  }
  return result;
}

}  // namespace board
