#pragma once
// What the lower libraries (the economy, the panels, the reminders, the analytics, the ads, the game controller and
// the developer tools) ask of the main board. While it is not built (tests of lower libraries) it holds nothing: no
// pieces, no cleared areas, no busy or red workers, and nothing on the board to stop.
#include <cstdint>
#include <optional>
#include <vector>

class Board {
 public:
  class Absent;
  virtual ~Board() = default;

  // Asked by the economy, the analytics, the ads and the game controller.
  // The main island's cleared fog areas (the analytics' "user_island").
  virtual int ClearedAreaCount() = 0;
  // Workers busy on board tasks (a building, castle, mine, obstacle or plant task not run by a red worker), and
  // the seconds left of the board's tasks (seasonal specials not counted, a mine by its build only, a castle
  // whoever works it), summed.
  virtual int BusyWorkers() = 0;
  virtual int64_t BusyWorkersRemainTime() = 0;
  // The work time the grown red workers on open, available tiles carry, summed.
  virtual int64_t RedWorkersRemainTime() = 0;
  // Asked by the economy after a worker change: the board tells its pieces the grown red workers on clear,
  // available tiles, so each work site shows or hides its red-worker flag.
  virtual void TellRedWorkers() = 0;

  // Asked by the panels.
  // A guide arrow is up: the board's idle obstacle hint comes down.
  virtual void ClearObstacleWait() = 0;
  // A panel opening over the main board drops a held piece and closes the operation bubbles.
  virtual void EndMainBoardInteraction() = 0;

  // Asked by the reminders.
  // Saved building pieces; `delay` is their piece configuration's (none when not found).
  struct Building {
    bool isBuildingActive = false;
    int startBuildingTime = 0;
    std::optional<int> delay;
  };
  // Saved plant pieces; `reproductionDelay` is their reproduction row's (none when not found).
  struct Plant {
    int level = 0;
    int startCollectTime = 0;
    int curLimit = 0;
    std::optional<int> reproductionDelay;
  };
  // Castles in board order.
  struct Castle {
    bool isBase = false;
    int startBuildingTime = 0;
    int buildingCastTime = 0;
  };
  struct Mine {
    int startMineBuildingTime = 0;
    int remaining = 0;  // seconds left of its rebuilding
  };
  // Obstacles only (no resources); `stepDelay` is the configuration of clearing step `cutTimes`.
  struct Obstacle {
    int lastActiveTime = 0;
    int cutTimes = 0;
    int level = 0;
    std::optional<int> stepDelay;
    int remaining = 0;  // seconds left of the running clearing
  };
  virtual std::vector<Building> Buildings() = 0;
  virtual std::vector<Plant> Plants() = 0;
  virtual std::vector<Castle> Castles() = 0;
  virtual std::vector<Mine> Mines() = 0;
  virtual std::vector<Obstacle> Obstacles() = 0;

  // Asked by the developer tools.
  // One test piece of kind C, level 1 to 3, on a tile without a piece; the test rows of kinds C and A over tiles
  // 200 to 699 that hold none.
  virtual void PutRandomPiece() = 0;
  virtual void PutTestRows() = 0;
};

class Board::Absent : public Board {
 public:
  int ClearedAreaCount() override { return 0; }
  int BusyWorkers() override { return 0; }
  void TellRedWorkers() override {}
  void ClearObstacleWait() override {}
  void EndMainBoardInteraction() override {}
  std::vector<Building> Buildings() override { return {}; }
  std::vector<Plant> Plants() override { return {}; }
  std::vector<Castle> Castles() override { return {}; }
  std::vector<Mine> Mines() override { return {}; }
  std::vector<Obstacle> Obstacles() override { return {}; }
  int64_t BusyWorkersRemainTime() override { return 0; }
  int64_t RedWorkersRemainTime() override { return 0; }
  void PutRandomPiece() override {}
  void PutTestRows() override {}
};
