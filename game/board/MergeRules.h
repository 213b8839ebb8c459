#pragma once
// The merge's rules on plain data (no views): how many pieces a group gives, which linked tiles form the group
// of a drop, and the cluster of equal pieces around a tile. The board view and the event islands ask these.
#include <functional>
#include <vector>

class MergeObject;

namespace board {

// What a merged group of `total` pieces gives: `nextObjectNum` pieces one level up and `objectNum` left at the
// group's level. Below three pieces nothing merges (both counts 0).
struct MergeCounts {
  int nextObjectNum = 0;
  int objectNum = 0;
  int total = 0;
};
MergeCounts GetMergeCounts(int total);

// One map cell as the group search sees it. `clear`: it has ground, a tile view and no fog.
struct MergeCell {
  bool clear = false;
  bool locked = false;
  bool available = true;
  const MergeObject* piece = nullptr;
};

// The map's cells in cell-index order (index = x + y * col).
struct MergeGrid {
  int col = 0;
  int count = 0;
  std::function<MergeCell(int index)> cell;
};

// The group a drop from cell `origin` onto cell `drop` merges, as cell indexes: `origin` first, `drop` second
// (when its piece joins), then the equal pieces in the order found, walking breadth first and looking below,
// right, above and left of each. The search never walks through `origin`. `piece` is the piece on `drop`; the
// candidates are compared with it. Empty when `piece` is null or cannot merge at its level; a maximum-level
// decoration keeps only the first three.
std::vector<int> FindMergeGroup(const MergeGrid& grid, int origin, int drop, const MergeObject* piece);

// What the equal-piece cluster walk knows of a tile: its piece (null: none), whether the tile is clear of fog and
// usable, and its neighbours (above, right, below, left; only existing tiles).
struct ClusterFacts {
  std::function<const MergeObject*(int tile)> piece;
  std::function<bool(int tile)> clearAndAvailable;
  std::function<std::vector<int>(int tile)> neighbours;
};

// The tiles joined to `start` through neighbour steps that hold pieces with its object id, depth first. With
// `isMerge` an unbuilt building neither joins nor leads on. Empty when `start` has no piece or an unavailable one.
std::vector<int> SameCluster(int start, bool isMerge, const ClusterFacts& facts);

}  // namespace board
