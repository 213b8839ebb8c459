/*
 * Builds the island board over several frames and answers lookups between tiles, cells and pieces.
 * Awake publishes the map and hands PieceManager a creator, then a routine makes tiles, fog and
 * saved pieces in that order, since each stage looks up what the one before it made. A tile's
 * position in grassList is its grass index, the number that saved records and the piece map use.
 * Saved pieces that find no place are not dropped silently: they wait without a tile, go aboard a
 * reward ship or are filed as invalid.
 */
#include "game/board/UIMap.h"

#include <algorithm>

#include "engine/core/Contain.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/text/Format.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/board/BoardPiece.h"
#include "game/board/BoardRepairs.h"
#include "game/board/DataMap.h"
#include "game/board/MapManager.h"
#include "game/board/MergeObject.h"
#include "game/board/PieceId.h"
#include "game/board/PieceManager.h"
#include "game/board/UIControl.h"
#include "game/board/UIFog.h"
#include "game/board/UIGrass.h"
#include "game/catalogue/PieceTypesManager.h"
#include "game/economy/DataUser.h"
#include "game/foundation/EventDefine.h"
#include "game/ports/Hud.h"
#include "game/ports/PieceViews.h"
#include "game/ports/Port.h"
#include "game/ports/Season.h"
#include "game/services/analytics/TAEvent.h"

namespace {

using K = Define::PieceType;

// The separator keeps cells apart that would otherwise share a key: (1, 23) gives "1_23" and (12,
// 3) gives "12_3". A coordinate of -1 still gives a well-formed key, which simply finds no tile.
std::string Key(int x, int y) { return std::to_string(x) + "_" + std::to_string(y); }

template <class T>
T* As(MergeObject* m) {
  // Null when the model is of another kind, which is what lets ApplySaveData choose its branch by
  // the real type.
  return dynamic_cast<T*>(m);
}

// A restored record's fields on a fresh model of its kind (what the creation by id copies from).
void ApplySaveData(MergeObject& m, const PieceSaveData& r) {
  // The fields up to the loots go onto a model of any kind. At most one branch of the chain below
  // then adds its own, and a model that matches none keeps just these.
  m.newCreatePiece = false;
  m.objectIndex = r.objectIndex;
  m.createPieceSource = r.createPieceSource;
  m.level = r.level;
  m.castTime = r.castTime;
  m.startTime = r.startTime;
  m.delay = r.delay;
  m.loots = LootTable(r.loots);
  if (auto* b = As<Building>(&m)) {
    b->isBuildingActive = r.isBuildingActive;
    b->startBuildingTime = r.startBuildingTime;
    b->isRedWorker = r.isRedWorker;
  } else if (auto* s = As<Special>(&m)) {
    s->isBuildingActive = r.isBuildingActive;
    s->startBuildingTime = r.startBuildingTime;
    s->isRedWorker = r.isRedWorker;
  } else if (auto* p = As<Plant>(&m)) {
    p->curLimit = r.curLimit;
    p->startCollectTime = r.startCollectTime;
    p->lastActiveTime = r.lastActiveTime;
  } else if (auto* o = As<Obstacle>(&m)) {
    o->lastActiveTime = r.lastActiveTime;
    o->cutTimes = r.cutTimes;
  } else if (auto* c = As<Castle>(&m)) {
    c->isBase = r.isBase;
    c->buildingIndexs = r.buildingIndexs;
    c->curUpgradePrice = r.curUpgradePrice;
    c->startUnearthTime = r.startUnearthTime;
    c->startBuildingTime = r.startBuildingTime;
    c->isRedWorker = r.isRedWorker;
  } else if (auto* ch = As<Chest>(&m)) {
    ch->seasonLootAdded = r.seasonLootAdded;
  } else if (auto* n = As<Mine>(&m)) {
    n->curLoop = r.curLoop;
    n->curUnearthLoop = r.curUnearthLoop;
    n->startMineBuildingTime = r.startMineBuildingTime;
    n->startUnearthTime = r.startUnearthTime;
    n->isRedWorker = r.isRedWorker;
  }
}

}  // namespace

// PieceManager's creators: every kind goes to the one path that asks the piece views for a view.
class BoardCreator final : public PieceBoardCreator {
 public:
  explicit BoardCreator(UIMap* map) : map_(map) {}
// Each generated override only widens the typed model to a MergeObject and passes it to Make, so a
// new kind needs one more line in the list and no logic of its own.
#define BOARD_CREATE(Fn, T) \
  BoardPiece* Fn(std::unique_ptr<T> data, MapTile* tile, UIGrass* start) override { return Make(std::move(data), tile, start); }
  BOARD_CREATE(CreateBuildingToMap, Building)
  BOARD_CREATE(CreateBuildingToMap, Special)
  BOARD_CREATE(CreateCharacterToMap, Character)
  BOARD_CREATE(CreateDecorationToMap, Decoration)
  BOARD_CREATE(CreatePlantToMap, Plant)
  BOARD_CREATE(CreateCurrencyToMap, Currency)
  BOARD_CREATE(CreateObstacleToMap, Obstacle)
  BOARD_CREATE(CreateChestToMap, Chest)
  BOARD_CREATE(CreateFoodToMap, Food)
  BOARD_CREATE(CreateCastleToMap, Castle)
  BOARD_CREATE(CreateMineToMap, Mine)
  BOARD_CREATE(CreateResToMap, Res)
  BOARD_CREATE(CreateSKPackToMap, SKPack)
  BOARD_CREATE(CreateBoostCRToMap, BoostCR)
  BOARD_CREATE(CreateBoostWRToMap, BoostWR)
#undef BOARD_CREATE
  bool StandsOnClearTile(BoardPiece* view) override {
    // A view the board does not hold gives index -1, which GetGrassByIndex turns into null, so the
    // answer is false. A 2x2 piece is judged by its largest tile index alone.
    UIMap* map = map_.get();
    UIGrass* g = map ? map->GetGrassByIndex(map->GetGrassIndexByPiece(view)) : nullptr;
    return g && g->IsAvailable() && g->data && g->data->fogStatus() == 0;
  }

 private:
  BoardPiece* Make(std::unique_ptr<MergeObject> data, MapTile* tile, UIGrass* start) {
    UIMap* map = map_.get();
    // The model is owned by this call: with the map gone it is freed on return and the caller gets
    // null.
    return map ? map->Place(std::move(data), tile, start) : nullptr;
  }
  // PieceManager is handed a shared pointer to this creator and can keep it longer than the map
  // lives. A Ref reads null after that, where a plain pointer would dangle.
  engine::Ref<UIMap> map_;
};

// ---- Life ----------------------------------------------------------------------------------------------------

void UIMap::Awake() {
  BoardScene::Get().map = engine::Ref<UIMap>(this);
  creator_ = std::make_shared<BoardCreator>(this);
  // The creator must be in place before the build routine reaches LoadUserData, which makes the
  // saved pieces through PieceManager.
  if (PieceManager* pieces = PieceManager::Instance()) pieces->SetBoardCreator(creator_);
  StartCoroutine(OnMapDataInit(), {.name = "UIMap.OnMapDataInit"});
  PubSub::AddListener(EventDefine::SWAP_LAND, this, &UIMap::PreLoadUiResource);
  PubSub::AddListener(EventDefine::SWAP_LAND, this, &UIMap::CreateShips);
}

void UIMap::OnDestroy() {
  // Removes the same two pairs that Awake added; one left behind would let SWAP_LAND call into a
  // destroyed map.
  PubSub::RemoveListener(EventDefine::SWAP_LAND, this, &UIMap::PreLoadUiResource);
  PubSub::RemoveListener(EventDefine::SWAP_LAND, this, &UIMap::CreateShips);
  // Leaving the board must not lose its last second of play.
  if (DataMap* data = DataMap::Instance()) data->Flush();
  if (DataUser* user = DataUser::Instance()) user->FlushCameraSave();
  BoardScene& scene = BoardScene::Get();
  // Cleared only while it still names this map, so a newer map that has already registered itself
  // in Awake keeps its place.
  if (scene.map.get() == this) scene.map = {};
}

// The awaits between stages spread the build over frames. Code that needs the finished board
// should wait for GAME_START or ask built(), because until then tiles may exist without their fog
// or pieces.
engine::Routine UIMap::OnMapDataInit() {
  co_await engine::NextFrame{};
  MapManager* mm = MapManager::Instance();
  if (auto* rt = mapParent ? dynamic_cast<engine::RectTransform*>(mapParent.get()) : nullptr)
    rt->SetSizeDelta({mm->col * Define::MAP_TILE_SIZE, mm->row * Define::MAP_TILE_SIZE});
  CreateGameMap();
  co_await engine::NextFrame{};
  CreateFogs();
  co_await engine::NextFrame{};
  LoadUserData();
  co_await engine::NextFrame{};
  // The fill is awaited, not just started: the red worker count sent below takes only workers on
  // available tiles, and the fill is what frees tiles.
  engine::Routine fill = CalTileAvailable();
  co_await fill;
  if (gameCamera) gameCamera->SetOrthographicSize(DataUser::Instance()->GetGameCameraSize());
  TAEvent::SendUserProps(TAEventType::SET, "user_red_worker",
                         AnalyticsValue(static_cast<int>(GetRedWorkerPieces().size())));
  InitCamera();
  InitTouch();
  // Set before the broadcast, so a listener that asks built() during GAME_START already gets true.
  built_ = true;
  // Its listeners (the map model's first) rely on every tile, fog, piece and purple mark being in place.
  GameEvent::GAME_START.Broadcast();
  CountMapResources();
}

// ---- Build ---------------------------------------------------------------------------------------------------

void UIMap::CreateGameMap() {
  grassList.clear();
  mapGrassList.clear();
  MapManager* mm = MapManager::Instance();
  // The order of this loop fixes the tile indexes. Saved pieces are found again by that number, so
  // a change of order would put them on other tiles.
  for (MapTile* cell : mm->GroundInGrassOrder()) {
    UIGrass* g = UIGrass::Create(mapParent.get(), mm->GetTileByXY(cell->x, cell->y, false));
    if (!g) continue;
    grassList.emplace_back(g);
    // Holds plain pointers to the views that grassList refers to, which is why both are cleared
    // and filled together.
    mapGrassList[Key(cell->x, cell->y)] = g;
  }
  for (size_t i = 0; i < grassList.size(); ++i) {
    grassList[i]->ShowGrassIndex(static_cast<int>(i));
    grassList[i]->gameObject()->SetName(std::to_string(i));
  }
}

void UIMap::CreateFogs() {
  DataMap* data = DataMap::Instance();
  data->DeleteFogArea("Fog 33_1");
  UIGame* game = BoardScene::Get().game.get();
  // Fog goes under the game's own fog parent when there is one, otherwise among the tiles under
  // the map parent.
  engine::Transform* fogParent = game && game->uiFogParent ? game->uiFogParent.get() : mapParent.get();
  auto cover = [&](MapTile* cell, const std::string& areaId, int s) {
    UIGrass* g = GetGrassByTile(cell);
    if (!g || !cell->grass) return;
    // The area id is set before the state is looked at, so cells of a cleared area (state 0) also
    // know their area although they get no fog.
    cell->grass->areaId = areaId;
    if (s == 0) return;
    // A saved state of -1 becomes fog status 2, and any other non-zero state is used as it is: 1
    // stays 1.
    cell->grass->SetFog(s == -1 ? 2 : s);
    if (!g->fog) g->fog = UIFog::Create(fogParent, g->transform()->position(), cell);
  };
  for (const auto& area : MapManager::Instance()->areas()) {
    if (area->areaId == MapManager::kSeasonIsland) continue;
    const int s = data->FogAreaState(area->areaId);
    for (MapTile* cell : area->grassList) cover(cell, area->areaId, s);
  }
  // The season's mist areas keep their state in the season record (locked while the season is not in the game).
  Season& season = ports::Use<Season>();
  // A mist area covers a single cell, its position tile; one without such a tile is skipped.
  for (const auto& mist : MapManager::Instance()->seaAreas())
    if (mist->positionTile) cover(mist->positionTile, mist->areaId, season.AreaState(mist->areaId));
  // The fogs were made area by area. Moving each to the last place among its siblings, in
  // grass-index order, leaves the drawing order equal to the index order, so a fog further down or
  // to the right is drawn over the earlier ones.
  fogList.clear();
  for (const auto& g : grassList) {
    if (!g || !g->fog || !g->data || g->data->fogStatus() <= 0) continue;
    g->fog->transform()->SetAsLastSibling();
    g->fog->Show(g->data->fogStatus() == 1);
    fogList.push_back(g->fog);
  }
}

// Gives saved records a tile of their own before any view is made. It needs the tiles and fog
// already built, because availability is read from the tile views through the callbacks in
// `facts`.
void UIMap::DealRepeatGrassIndexPieces() {
  board::TileFacts facts;
  facts.count = tileCount();
  facts.available = [this](int i) {
    UIGrass* g = GetGrassByIndex(i);
    return g && g->IsAvailable();
  };
  facts.blockOf = [this](int i) { return BlockOf(i); };
  DataMap* data = DataMap::Instance();
  const board::GrassRepair repair = board::RepairGrassIndexes(data->GetDataMap().pieces, facts);
  for (const PieceSaveData& r : repair.duplicates)
    engine::Log::Error(engine::Format("saved piece {0} #{1} is stored twice; one record is dropped", r.obid,
                                      r.objectIndex));
  for (int32_t index : repair.moved)
    if (const PieceSaveData* r = data->GetPieceByIndex(index))
      engine::Log::Warning(engine::Format("saved piece {0} #{1} had no tile of its own; moved to tile {2}", r->obid,
                                          index, r->grassIndex));
  // One table collects the loot of all records set aside, so a single ship carries it; two records
  // with the same id simply count as 2.
  LootTable shipped;
  for (int32_t index : repair.aside) KeepAside(index, shipped);
  ShipAside(shipped);
  // The save is written only when the repair changed something.
  if (!repair.duplicates.empty() || !repair.moved.empty() || !repair.aside.empty()) data->Save();
}

void UIMap::KeepAside(int32_t objectIndex, LootTable& shipped) {
  DataMap* data = DataMap::Instance();
  PieceSaveData* r = data->GetPieceByIndex(objectIndex);
  if (!r) return;
  // A castle or a mine without a tile is rebuilt on the first free block once the board stands (or a later start).
  if (r->dataType == K::CASTLE || r->dataType == K::MINE) {
    engine::Log::Error(engine::Format("saved piece {0} #{1} has no free block; it waits for one", r->obid, objectIndex));
    // LoadUserData walks indexes from 0 up, so a record at -1 claims no tile while it waits.
    r->grassIndex = -1;
    data->Save();
    return;
  }
  engine::Log::Error(engine::Format("saved piece {0} #{1} has no free tile; it goes aboard a reward ship", r->obid,
                                    objectIndex));
  // The id is read before DestroyPiece, since `r` points at the record that call deletes.
  ++shipped[r->obid];
  data->DestroyPiece(objectIndex);
}

void UIMap::ShipAside(const LootTable& shipped) {
  if (shipped.empty()) return;
  const int32_t ship = DataShip::Instance()->UpdateShip(shipped);
  // The saved ships are made when the island is entered; one stored after that needs its view now.
  if (shipsMade_ && ship > 0) ports::Use<PieceViews>().CreateShip(ship);
}

void UIMap::LoadUserData() {
  PreLoadUiResource();
  DealRepeatGrassIndexPieces();
  DataMap* data = DataMap::Instance();
  PieceTypesManager* catalogue = PieceTypesManager::Instance();
  PieceManager* pieces = PieceManager::Instance();
  // Refused records are gathered and handled after the loop, so the saved pieces are not removed
  // while they are being walked and their loot shares one ship.
  std::vector<int32_t> refused;
  for (int i = 0; i < tileCount(); ++i) {
    PieceSaveData* r = data->GetPieceByGrassIndex(i);
    if (!r) continue;
    if (!catalogue || !catalogue->GetPieceTypeByObid(r->obid)) {
      engine::Log::Info("dropped a saved piece that does not fit here, id: " + r->obid);
      TAEvent::SendEvent("save_invalid", {{"save_invalid", AnalyticsValue(r->obid)}});
      // The record is reset before it is filed: marked as built, with no running timers and no
      // worker tied to it.
      r->isBuildingActive = true;
      r->startUnearthTime = r->startBuildingTime = r->startMineBuildingTime = r->lastActiveTime = r->castTime = 0;
      r->isRedWorker = false;
      data->AddInvalidPieceDic(r->objectIndex, *r);
      continue;
    }
    // The model stays owned here and is lent to CreatePieceById as a plain pointer, good until
    // this round of the loop ends.
    std::unique_ptr<MergeObject> model = pieces->MakePieceData(r->obid, CreatePieceSource::LoadData, nullptr);
    if (model) ApplySaveData(*model, *r);
    // The saved board holds only what stands on it: a refused record would claim its tile again at every start.
    if (!model || !pieces->CreatePieceById(r->obid, grassList[i]->tile, nullptr, CreatePieceSource::LoadData,
                                           model.get(), true))
      refused.push_back(r->objectIndex);
  }
  LootTable shipped;
  for (int32_t index : refused) KeepAside(index, shipped);
  ShipAside(shipped);
  std::vector<int32_t> invalid;
  // The keys are copied first so that no DestroyPiece call runs while the dictionary is being
  // iterated.
  for (const auto& [index, r] : data->GetInvalidPieceDic()) invalid.push_back(index);
  for (int32_t index : invalid) data->DestroyPiece(index);
  // While the workers' quest is listed, the two starting worker pieces go to the counter as the board appears.
  if (ports::Use<Hud>().WorkersLeaveTheBoard() && GetAllGrassesByObid(board::PATTERN_WORKER_1).size() == 2)
    WorkerAnimate();
}

// Rebuilds castles and mines that the saved board should have but lacks. Stale records go first;
// each remaining need then gets a free 2x2 block, if there is one.
void UIMap::CheckBigSizePieces() {
  DataMap* data = DataMap::Instance();
  std::vector<int32_t> stale;
  const std::vector<board::BigPieceNeed> needs = board::MissingBigPieces(*data, &stale);
  for (int32_t index : stale) data->DestroyPiece(index);
  PieceManager* pieces = PieceManager::Instance();
  for (const board::BigPieceNeed& need : needs) {
    if (need.obid.empty()) continue;
    // Asked again for each need, because a piece built in the round before has taken four of the
    // free tiles.
    const std::vector<UIGrass*> empty = FindAllEmptyGrass();
    auto isFree = [&](UIGrass* g) { return g && std::find(empty.begin(), empty.end(), g) != empty.end(); };
    UIGrass* at = nullptr;
    // Takes the first free tile that can be the lower-right corner of a block: (4, 7) also needs
    // (4, 6), (3, 7) and (3, 6) to be free.
    for (UIGrass* t : empty)
      if (isFree(GetGrassByXY(t->x, t->y - 1)) && isFree(GetGrassByXY(t->x - 1, t->y)) &&
          isFree(GetGrassByXY(t->x - 1, t->y - 1))) {
        at = t;
        break;
      }
    // With no free block, or no view made, the old record stays for the next start.
    BoardPiece* view = at ? pieces->FixCreatePieceById(need.obid, at->tile, at, need.level) : nullptr;
    if (!view) continue;
    // The new piece is saved before the old records are deleted, so the saved board is not left
    // without both.
    SavePiece(*view);
    for (int32_t index : need.dropped) data->DestroyPiece(index);
  }
}

// ---- Tiles ---------------------------------------------------------------------------------------------------

int UIMap::GetGrassIndex(const UIGrass* grass) const {
  // A linear search over all tiles, so BlockOf pays for up to three of them; keep it out of tight
  // loops.
  for (size_t i = 0; i < grassList.size(); ++i)
    if (grassList[i].get() == grass) return static_cast<int>(i);
  return -1;
}

UIGrass* UIMap::GetGrassByIndex(int index) const {
  // An index outside the list, -1 included, gives null, so callers can pass a lookup's result
  // straight in.
  return index >= 0 && index < tileCount() ? grassList[index].get() : nullptr;
}

UIGrass* UIMap::GetGrassByXY(int x, int y) const {
  auto it = mapGrassList.find(Key(x, y));
  return it == mapGrassList.end() ? nullptr : it->second;
}

// Matches by coordinates, not by pointer, so any MapTile with the same x and y leads to the same
// view.
UIGrass* UIMap::GetGrassByTile(const MapTile* tile) const { return tile ? GetGrassByXY(tile->x, tile->y) : nullptr; }

std::array<int, 3> UIMap::BlockOf(int index) const {
  std::array<int, 3> out{-1, -1, -1};
  const UIGrass* t = GetGrassByIndex(index);
  if (!t) return out;
  // The order is above, left, above-left: for the tile at (3, 5) these are the cells (3, 4), (2,
  // 5) and (2, 4). A cell off the ground leaves -1 in its slot.
  out[0] = GetGrassIndex(GetGrassByXY(t->x, t->y - 1));
  out[1] = GetGrassIndex(GetGrassByXY(t->x - 1, t->y));
  out[2] = GetGrassIndex(GetGrassByXY(t->x - 1, t->y - 1));
  return out;
}

// ---- Pieces --------------------------------------------------------------------------------------------------

BoardPiece* UIMap::GetPieceAt(int grassIndex) const {
  // Find returns a pointer to the stored entry, and null for a tile without one.
  BoardPiece* const* p = grassPieceMap.Find(grassIndex);
  return p ? *p : nullptr;
}

int UIMap::GetGrassIndexByPiece(const BoardPiece* piece) const {
  // pieceTiles_ is the way back from a view to its tiles. The pointer serves only as a key until
  // it is found, so a view the board does not link is not read through.
  auto it = pieceTiles_.find(const_cast<BoardPiece*>(piece));  // the keys are the views the board links
  if (it == pieceTiles_.end() || it->second.empty()) return -1;
  // A 2x2 piece stands on the board only with all four of its tiles.
  const MergeObject* d = piece->data;
  if (!d || d->size != 4) return it->second.front();
  // Indexes grow down and to the right, so the largest is the lower-right tile, the one BlockOf
  // starts from: tiles 12, 13, 20 and 21 give 21. With only three tiles linked the answer is -1,
  // as if the piece were not on the board.
  return it->second.size() < 4 ? -1 : *std::max_element(it->second.begin(), it->second.end());
}
