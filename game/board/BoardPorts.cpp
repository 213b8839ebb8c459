/*
 * Answers the Board port's questions about the main board and carries out its few commands. The
 * per-kind lists and the remaining work time are worked out from the saved pieces in DataMap on
 * every call, so nothing is cached here. Red worker time comes from the standing board once it is
 * built, and from the save before that. Commands act on the live UIMap and its managers, and do
 * nothing to a board that is absent. InstallPorts must run before the port can reach this code.
 */
#include "game/board/BoardPorts.h"

#include <algorithm>
#include <cctype>
#include <memory>
#include <optional>
#include <string>

#include "game/board/BoardPiece.h"
#include "game/board/DataMap.h"
#include "game/board/MergeObject.h"
#include "game/board/ObstacleManager.h"
#include "game/board/PieceConfigs.h"
#include "game/board/PieceManager.h"
#include "game/board/PiecesReproductionManager.h"
#include "game/board/UIControl.h"
#include "game/board/UIGrass.h"
#include "game/board/UIMap.h"
#include "game/foundation/EventDefine.h"
#include "game/foundation/RandomUtils.h"
#include "game/foundation/TimeLeft.h"
#include "game/foundation/Utils.h"
#include "game/ports/Board.h"
#include "game/ports/Port.h"

namespace board {
namespace {

using Kind = Define::PieceType;
constexpr int kRedWorkerLevel = 5;  // only a grown red worker works

// The clearing step `step` of an obstacle id: its level digits replaced ("OB3_A" at step 2 is "OB2_A").
std::string StepObid(const std::string& obid, int step) {
  // Only the first run of digits is swapped, whatever its length: "OB12_A3" at step 4 becomes
  // "OB4_A3". An id without digits comes back unchanged. The lambdas take unsigned char because
  // isdigit is undefined for negative char values.
  const auto first = std::find_if(obid.begin(), obid.end(), [](unsigned char c) { return std::isdigit(c); });
  const auto last = std::find_if(first, obid.end(), [](unsigned char c) { return !std::isdigit(c); });
  if (first == obid.end()) return obid;
  return std::string(obid.begin(), first) + std::to_string(step) + std::string(last, obid.end());
}

// The seconds left of a saved piece's task as the remaining working time counts it, or none: seasonal specials
// are not counted, a mine only by its build, and a castle whatever works on it.
std::optional<int> TimeLeftOf(const PieceSaveData& p, int now) {
  // Zero means "not counted". Each case sets a start time only when its piece qualifies, so a
  // building that is active or has a red worker keeps 0 and ends as no value at the check below.
  int start = 0;
  switch (p.dataType) {
    case Kind::BUILDING:
      if (!p.isBuildingActive && !p.isRedWorker) start = p.startBuildingTime;
      break;
    case Kind::MINE:
      if (!p.isRedWorker) start = p.startMineBuildingTime;
      break;
    case Kind::CASTLE:
      start = p.startBuildingTime;
      break;
    case Kind::OBSTACLE:
    case Kind::RESOURCE:
      start = p.lastActiveTime;
      break;
    case Kind::PLANT:
      // A plant counts only at level 4 with its limit used up; one with curLimit 1 left adds
      // nothing.
      if (p.level == 4 && p.curLimit <= 0) start = p.lastActiveTime;
      break;
    default:
      break;
  }
  if (start < 1) return std::nullopt;
  return time_left::Left(start, p.castTime, now);
}

// Holds no data of its own. Without a DataMap the lists come back empty and the counts and sums
// read from it are 0, so callers need no check for a loaded save.
struct SavedBoard final : Board {
  // Points at DataMap's own record, not a copy; null when there is no DataMap.
  static DataMapSave* Record() {
    DataMap* map = DataMap::Instance();
    return map ? &map->GetDataMap() : nullptr;
  }

  std::vector<Building> Buildings() override {
    std::vector<Building> out;
    PieceManager* pieces = PieceManager::Instance();
    for (const PieceSaveData* p : Of(Kind::BUILDING)) {
      // A piece whose config is not found still gets its entry, with an empty delay, so the list
      // stays as long as the number of saved buildings.
      const PieceConfig* config = pieces ? pieces->GetPieceById(p->obid) : nullptr;
      out.push_back({.isBuildingActive = p->isBuildingActive,
                     .startBuildingTime = p->startBuildingTime,
                     .delay = config ? std::optional<int>(config->delay) : std::nullopt});
    }
    return out;
  }
  std::vector<Plant> Plants() override {
    std::vector<Plant> out;
    PiecesReproductionManager* rows = PiecesReproductionManager::Instance();
    for (const PieceSaveData* p : Of(Kind::PLANT)) {
      const PiecesReproductionObject* row = rows ? rows->GetReproductionObject(p->obid) : nullptr;
      out.push_back({.level = p->level,
                     .startCollectTime = p->startCollectTime,
                     .curLimit = p->curLimit,
                     .reproductionDelay = row ? std::optional<int>(row->Delay) : std::nullopt});
    }
    return out;
  }
  std::vector<Castle> Castles() override {
    std::vector<Castle> out;
    for (const PieceSaveData* p : Of(Kind::CASTLE))
      out.push_back({.isBase = p->isBase, .startBuildingTime = p->startBuildingTime, .buildingCastTime = p->castTime});
    return out;
  }
  std::vector<Mine> Mines() override {
    std::vector<Mine> out;
    const int now = Utils::GetTimeStamp();
    for (const PieceSaveData* p : Of(Kind::MINE)) {
      const int32_t start = p->startMineBuildingTime;
      // A mine whose build has not started has no start time to measure from, so it reports 0
      // remaining.
      out.push_back({.startMineBuildingTime = start,
                     .remaining = start > 0 ? time_left::Left(start, p->castTime, now) : 0});
    }
    return out;
  }
  std::vector<Obstacle> Obstacles() override {
    std::vector<Obstacle> out;
    const int now = Utils::GetTimeStamp();
    PieceManager* pieces = PieceManager::Instance();
    for (const PieceSaveData* p : Of(Kind::OBSTACLE)) {
      // The delay belongs to the step now being cut, not to the level in the saved id: "OB3_A"
      // with cutTimes 2 reads the config of "OB2_A".
      const ObstacleConfig* step = pieces ? pieces->GetObstacleConfig(StepObid(p->obid, p->cutTimes)) : nullptr;
      out.push_back({.lastActiveTime = p->lastActiveTime,
                     .cutTimes = p->cutTimes,
                     .level = p->level,
                     .stepDelay = step ? std::optional<int>(step->delay) : std::nullopt,
                     .remaining = p->lastActiveTime > 0 ? time_left::Left(p->lastActiveTime, p->castTime, now) : 0});
    }
    return out;
  }

  int ClearedAreaCount() override {
    DataMap* map = DataMap::Instance();
    return map ? map->GetClearedAreaCount() : 0;
  }
  int BusyWorkers() override {
    const DataMap* map = DataMap::Instance();
    return map ? map->BusyWorkers() : 0;
  }
  int64_t BusyWorkersRemainTime() override {
    int64_t left = 0;
    if (DataMapSave* record = Record()) {
      // One timestamp serves the whole sum, so all pieces are measured at the same moment.
      const int now = Utils::GetTimeStamp();
      for (const auto& [index, p] : record->pieces)
        if (const std::optional<int> piece = TimeLeftOf(p, now)) left += *piece;
    }
    return left;
  }
  int64_t RedWorkersRemainTime() override {
    // The board's own answer once it stands: grown red workers available on open tiles.
    if (const UIMap* map = BoardScene::Get().map.get(); map && map->built()) {
      int64_t left = 0;
      // Here the time comes from the live models; a view without a model adds nothing.
      for (BoardPiece* view : map->GetAllBoostWR5Pieces())
        if (const MergeObject* m = BoardPiece::DataOf(view)) left += m->delay;
      return left;
    }
    // Until the map is built there are no views to ask, so the save answers.
    return GrownRedWorkers().left;
  }
  void TellRedWorkers() override {
    const UIMap* map = BoardScene::Get().map.get();
    // The event goes out even without a map, carrying an empty list, so listeners still hear it.
    GameEvent::RED_WORKER_FINISHED_TIP.Broadcast(map ? map->GetRedWorkerPieces() : std::vector<BoardPiece*>());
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
  // Developer test pieces, on the standing main board only.
  void PutRandomPiece() override {
    UIMap* map = BoardScene::Get().map.get();
    if (!map) return;
    std::vector<UIGrass*> empty;
    for (const auto& g : map->grassList)
      if (g && g->tile && !map->GetPieceByGrass(g.get())) empty.push_back(g.get());
    // The random index below needs at least one tile, since its upper bound would be -1 for an
    // empty list.
    if (empty.empty()) return;
    const int level = RandomUtils::Range(1, 3);
    UIGrass* grass = empty[static_cast<size_t>(RandomUtils::Range(0, static_cast<int>(empty.size()) - 1))];
    // The leading :: picks the global Building class; inside this struct the plain name is the
    // port's list entry.
    PieceManager::Instance()->CreatePieceById(::Building::GetObid(Define::BuildingType::C, level), grass->tile, grass,
                                              CreatePieceSource::Normal, nullptr, false);
  }
  // Rows of test buildings over tiles 200 to 699: kind C (levels 1 to 8) on the odd ones, kind A (1 to 6) on the
  // even ones. A tile that holds a piece keeps it: putting a second one there would leave the first drawn off the
  // board.
  void PutTestRows() override {
    UIMap* map = BoardScene::Get().map.get();
    if (!map) return;
    auto put = [map](int first, Define::BuildingType kind, int maxLevel) {
      // Steps of 2 keep each call on its own parity, so the two kinds never compete for a tile. A
      // map with fewer than 700 tiles ends the row early.
      for (int i = first; i < 700 && i < map->tileCount(); i += 2) {
        UIGrass* grass = map->GetGrassByIndex(i);
        if (!grass || !grass->tile || map->GetPieceByGrass(grass)) continue;
        PieceManager::Instance()->CreatePieceById(::Building::GetObid(kind, RandomUtils::Range(1, maxLevel)),
                                                  grass->tile, nullptr, CreatePieceSource::Normal, nullptr, false);
      }
    };
    put(201, Define::BuildingType::C, 8);
    put(200, Define::BuildingType::A, 6);
  }

 private:
  struct Tally {
    int count = 0;
    int64_t left = 0;
  };

  // The pointers lead into the live record, so use them before anything adds or removes saved
  // pieces. No record gives an empty list.
  static std::vector<const PieceSaveData*> Of(Kind kind) {
    std::vector<const PieceSaveData*> out;
    if (DataMapSave* record = Record())
      for (const auto& [index, p] : record->pieces)
        if (p.dataType == kind) out.push_back(&p);
    return out;
  }
  // The grown red workers lying on the board outside the purple fog, and the work time they carry.
  static Tally GrownRedWorkers() {
    Tally tally;
    DataMapSave* record = Record();
    if (!record) return tally;
    // When this map is absent, no worker is left out for lying under purple fog.
    DataMapFull* purple = DataMapFull::Instance();
    for (const auto& [index, p] : record->pieces) {
      if (p.dataType != Kind::BOOST_WR || p.level != kRedWorkerLevel) continue;
      if (purple && purple->TileIsExist(p.grassIndex)) continue;
      ++tally.count;
      // Two level 5 workers outside the fog with delays 600 and 900 give 1500; a level 4 one is
      // skipped.
      tally.left += p.delay;
    }
    return tally;
  }
};

}  // namespace

// Creating SavedBoard reads nothing, so this may run before the save or the board exists.
void InstallPorts() { ports::Install<Board>(std::make_unique<SavedBoard>()); }

}  // namespace board
