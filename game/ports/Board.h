#pragma once
// What lower libraries ask of the main board. While it is not built (tests of lower libraries) there are no
// cleared areas, no busy or red workers and nothing on the board to stop.
#include <vector>

class BoardPiece;

class Board {
 public:
  class Absent;
  virtual ~Board() = default;


  // Asked by the economy and the game controller.
  // The main island's cleared fog areas (the analytics' "user_island").
  virtual int ClearedAreaCount() = 0;
  // Workers now busy on main-board tasks.
  virtual int BusyWorkers() = 0;
  // The red-worker booster pieces on clear, available tiles.
  virtual std::vector<BoardPiece*> RedWorkerPieces() = 0;

  // Asked by the panels.
  // A guide arrow is up: the board's idle obstacle hint comes down.
  virtual void ClearObstacleWait() = 0;
  // A panel opening over the main board drops a held piece and closes the operation bubbles.
  virtual void EndMainBoardInteraction() = 0;
};

class Board::Absent : public Board {
 public:
  int ClearedAreaCount() override { return 0; }
  int BusyWorkers() override { return 0; }
  std::vector<BoardPiece*> RedWorkerPieces() override { return {}; }
  void ClearObstacleWait() override {}
  void EndMainBoardInteraction() override {}
};
