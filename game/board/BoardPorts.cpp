// The board's answers to the libraries below it (`Board`).
#include <memory>

#include "game/board/BoardPorts.h"

#include "game/board/DataMap.h"
#include "game/board/ObstacleManager.h"
#include "game/board/UIControl.h"
#include "game/board/UIMap.h"
#include "game/ports/Board.h"
#include "game/ports/Port.h"

namespace {

class MainBoard final : public Board {
 public:
  int ClearedAreaCount() override {
    const DataMap* map = DataMap::Instance();
    return map ? map->GetClearedAreaCount() : 0;
  }
  int BusyWorkers() override {
    const DataMap* map = DataMap::Instance();
    return map ? map->BusyWorkers() : 0;
  }
  std::vector<BoardPiece*> RedWorkerPieces() override {
    const UIMap* map = BoardScene::Get().map.get();
    return map ? map->GetRedWorkerPieces() : std::vector<BoardPiece*>();
  }
  void ClearObstacleWait() override {
    if (ObstacleManager* obstacles = ObstacleManager::Instance()) obstacles->ClearWaitTime();
  }
  // Nothing to stop until the main island's board is built.
  void EndMainBoardInteraction() override {
    if (UIMap* map = BoardScene::Get().map.get()) {
      map->ResetPieceAndCamera();
      map->CloseOperation();
    }
  }
};

}  // namespace

void board::InstallPorts() { ports::Install<Board>(std::make_unique<MainBoard>()); }
