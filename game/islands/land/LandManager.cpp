/*
 * Takes the player to an event island and back: it checks the island's row, map and board
 * template, swaps the scenes in a coroutine and places board and camera. From there events drive
 * it: LAND_GAME_START sets up a new event, REMOVE_LOADING_PAGE plays the opening flight and
 * RETURN_TO_START_POS flies the camera back. The look-ups share the tile list that SetLand takes
 * from the current map, so they find nothing before a map is set. Two flags, openingPending_ and
 * needReturnToStartPos_, make the later events do nothing unless the earlier stage was reached.
 */
#include "game/islands/land/LandManager.h"

#include <algorithm>
#include <any>
#include <cmath>
#include <utility>

#include "engine/animation/Animator.h"
#include "engine/assets/Resources.h"
#include "engine/assets/Template.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/ui/UITweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/board/MapManager.h"
#include "game/board/TableReader.h"
#include "game/board/UIMap.h"
#include "game/economy/DataUser.h"
#include "game/foundation/EventDefine.h"
#include "game/foundation/PubSub.h"
#include "game/hud/UIFrameLogic.h"
#include "game/hud/UIMainLoadingLogic.h"
#include "game/islands/board/LandBase.h"
#include "game/islands/land/DataEventLand.h"
#include "game/islands/pieces/IslandPieces.h"
#include "game/islands/pieces/Piece.h"
#include "game/panels/LayerManager.h"
#include "game/panels/ModuleEnum.h"
#include "game/panels/TipsManager.h"
#include "game/panels/UIManager.h"
#include "game/ports/Port.h"
#include "game/ports/Rush.h"
#include "game/startup/GameManager.h"
#include "game/startup/TimerManager.h"

namespace islands {

// Bounds are a corner and a size, not two corners: an edge from -10 to 15 gives -10 and 25. Zoom
// values here are in table units and become camera sizes through kZoomUnit.
board::CameraProfile IslandProfile(const ActivityModel& row) {
  board::CameraProfile p = board_camera::MainProfile();
  const Edge& e = row.CameraEdge;
  p.bounds = {e.MINX(), e.MINY(), e.MAXX() - e.MINX(), e.MAXY() - e.MINY()};
  // From the opening's zoom to the largest the player record keeps of an island camera.
  p.restMin = kOpeningZoom * kZoomUnit;
  p.restMax = 6.0f * kZoomUnit;
  p.record = board::CameraProfile::Record::Island;
  p.recordScale = kZoomUnit;
  return p;
}

// Each pair is sorted first because std::clamp needs low <= high. With x from -10 to 15, a saved
// 40 becomes 15. One NaN or infinite coordinate sends both to the middle, x to 2.5, since clamping
// would let a NaN through. The z is handed back untouched.
engine::Vector3 ClampedIntoEdge(const ActivityModel& row, engine::Vector3 saved) {
  const Edge& e = row.CameraEdge;
  const float lowX = std::min(e.MINX(), e.MAXX()), highX = std::max(e.MINX(), e.MAXX());
  const float lowY = std::min(e.MINY(), e.MAXY()), highY = std::max(e.MINY(), e.MAXY());
  if (!std::isfinite(saved.x) || !std::isfinite(saved.y)) return {(lowX + highX) / 2, (lowY + highY) / 2, saved.z};
  return {std::clamp(saved.x, lowX, highX), std::clamp(saved.y, lowY, highY), saved.z};
}

namespace {

constexpr engine::Color kSea{0.16f, 0.5f, 0.72f, 1};

// Entering finds this canvas by its name to hang the board under it, so the name must stay the
// same in both places.
void BuildEventLandScene() {
  engine::Camera* cam = board_camera::MakeBoardCamera(kSea, kOpeningZoom * kZoomUnit, {0, 0, board_camera::kZ});
  engine::GameObject* boardGo = engine::GameObject::CreateWith<engine::RectTransform>("UIGameCanvas");
  auto* canvas = boardGo->AddComponent<engine::Canvas>();
  canvas->SetRenderMode(engine::RenderMode::WorldSpace);
  canvas->SetWorldCamera(cam);
}

}  // namespace

void RegisterEventLandScene() {
  if (!engine::SceneManager::HasScene(kEventLandScene))
    engine::SceneManager::RegisterScene(kEventLandScene, BuildEventLandScene);
}

}  // namespace islands

namespace {

// Null when there is no GameManager yet or the name is not an activity besides the main one.
// Callers must test for it; the row stays the game manager's.
const ActivityModel* RowOf(const std::string& name) {
  const GameManager* game = GameManager::Existing();
  return game && game->IsExistActivityNotMain(name) ? &game->GetActivityModel(name) : nullptr;
}

// Says nothing about a piece on the tile: callers that want an empty tile or a certain piece test
// that themselves.
bool OpenGround(const TileData& t) { return t.isGrass && t.FogStatus() == TileData::kOpen && t.IsAvailable(); }

// The cast is unchecked, so whatever a piece on these tiles carries as data must be a PieceData.
// Null for a bare tile.
const PieceData* DataOn(const TileData& t) {
  const BoardPiece* piece = t.Piece();
  return piece ? static_cast<const PieceData*>(piece->data) : nullptr;
}

// Enough for comparing distances without a root: from (0,0) to (3,4) it gives 25.
int32_t SquaredDistance(const islands::GridCell& a, const islands::GridCell& b) {
  const int32_t dx = a.x - b.x, dy = a.y - b.y;
  return dx * dx + dy * dy;
}

// Looks at the scene's top level only; an object of that name further down is not found.
engine::GameObject* SceneRoot(std::string_view scene, std::string_view name) {
  for (engine::GameObject* root : engine::SceneManager::GetSceneByName(scene).GetRootGameObjects())
    if (root && root->name() == name) return root;
  return nullptr;
}

}  // namespace

// ---- life cycle ----------------------------------------------------------------------------------------------------

void LandManager::Init() {
  // CreateEventLand calls this on every trip. Without the guard each trip would add the listeners
  // again and the set-up and flights would run several times per event.
  if (listening_) return;
  listening_ = true;
  islands::RegisterEventLandScene();
  // The set-up runs before the island record's energy and the loading page hear the start (they listen later).
  GameEvent::LAND_GAME_START.AddListener(this, &LandManager::CreateNewData);
  GameEvent::REMOVE_LOADING_PAGE.AddListener(this, &LandManager::PlayCloadEffect);
  GameEvent::RETURN_TO_START_POS.AddListener(this, &LandManager::ReturnToStartPostion);
}

// Looked up afresh on each call instead of kept, so it is null whenever the event scene is not
// there. Callers have to cope with that.
engine::Camera* LandManager::GameCamera() const {
  if (engine::GameObject* go = SceneRoot(kEventLandScene, "GameCamera"))
    return go->GetComponent<engine::Camera>();
  return nullptr;
}

// The static empty list gives the returned reference something to point at while no map is set.
const std::vector<AreaObject>& LandManager::areaList() const {
  static const std::vector<AreaObject> kNone;
  return map_ ? map_->areaList : kNone;
}

// The tile list is rebuilt together with the map because its pointers come from that map.
// Replacing the map destroys the former one, so tile pointers kept from before must not be used. A
// map without a name keeps the name CreateEventLand set.
void LandManager::SetLand(std::unique_ptr<LandMap> map) {
  map_ = std::move(map);
  tiles_ = map_ ? map_->tiles.InCellOrder() : std::vector<TileData*>{};
  if (map_) landName_ = map_->name.empty() ? landName_ : map_->name;
}

// The main land is rebuilt only if its scene is gone: a refusal before the trip starts finds it
// still loaded, one after a failed scene load does not. The false it returns is not used by the
// callers here.
bool LandManager::Refuse(const std::string& why) {
  engine::Log::Error("The event island \"" + landName_ + "\" is not entered: " + why);
  PubSub::Broadcast(TipsManager::kShowTip, GameManager::GetTranslation("tips.island.enter.fail"));
  // Back on the main island, with its main layout and without the cover.
  if (!engine::SceneManager::GetSceneByName(kMainScene).isLoaded())
    if (MapManager* main = MapManager::Instance()) main->CreateMainLand();
  if (UIMainLoadingLogic* cover = UIMainLoadingLogic::Current()) cover->OnClose();
  if (UIFrameLogic* hud = UIFrameLogic::instance()) hud->SwapEventMainLand();
  return false;
}

// The cover and the event layout come up before any check; if a check fails, Refuse takes both
// back.
void LandManager::EnterIsland(const std::string& landName) {
  if (engine::Routines::IsRunning(entering_)) return;  // one trip at a time
  UIMainLoadingLogic::Create();
  if (UIFrameLogic* hud = UIFrameLogic::instance()) hud->SwapEventLand();
  CreateEventLand(landName);
}

// All checks that can fail early run here, before the coroutine, so a bad name, map or template is
// refused while the present scene still stands.
void LandManager::CreateEventLand(const std::string& landName) {
  if (engine::Routines::IsRunning(entering_)) return;
  Init();
  landName_ = landName;
  const ActivityModel* row = RowOf(landName);
  if (!row) {
    Refuse("no playable activity of that name");
    return;
  }
  auto map = std::make_unique<LandMap>();
  std::string error;
  if (!islands::ReadLandMap(board::PackedTables(), landName, *map, error)) {
    Refuse(error);
    return;
  }
  // The same path is built again in PlaceBoard; a change to one must be made to the other.
  const std::string path = std::string("Prefabs/Lands/") + landName;
  if (!engine::Resources::Load<engine::GameObjectTemplate>(path)) {
    Refuse("its board template \"" + path + "\" is not in the content");
    return;
  }
  entering_ = StartCoroutine(Entering(engine::Ref<LandManager>(this), landName, std::move(map)),
                             {.name = "LandManager.CreateEventLand"});
}

// The parameters are taken by value because the coroutine outlives the call that started it. It
// owns the map until SetLand takes it. After every wait self is tested again, since the manager
// may be destroyed meanwhile.
engine::Routine LandManager::Entering(engine::Ref<LandManager> self, std::string name, std::unique_ptr<LandMap> map) {
  if (engine::SceneManager::GetActiveScene().name() == kEventLandScene) {
    // Another island is shown: its board goes, the scene stays.
    if (LandBase* old = self->currentLand_.get()) engine::Object::Destroy(old->gameObject());
    self->currentLand_ = {};
    self->SetLand(std::move(map));
    co_await engine::NextFrame{};
    if (!self) co_return;
  } else {
    // The main scene is fully unloaded before the event scene is loaded on top, so the two do not
    // stand together.
    if (engine::SceneManager::GetSceneByName(kMainScene).isLoaded()) {
      auto leave = engine::SceneManager::UnloadSceneAsync(kMainScene);
      while (!leave->isDone) co_await engine::NextFrame{};
      if (!self) co_return;
    }
    auto op = engine::SceneManager::LoadSceneAsync(kEventLandScene, engine::LoadSceneMode::Additive);
    while (!op->isDone) co_await engine::NextFrame{};
    if (!self) co_return;
    // SetLand has not run yet, so the manager's former map stays in place and the new one goes
    // with the coroutine. The main scene is already gone here, and Refuse brings it back.
    if (!op->error.empty()) {
      self->Refuse("its scene did not load: " + op->error);
      co_return;
    }
    // The active scene's name is what the next trip tests at the top to tell a change of island
    // from a start on the main land.
    engine::SceneManager::SetActiveScene(engine::SceneManager::GetSceneByName(kEventLandScene));
    self->SetLand(std::move(map));
    co_await engine::NextFrame{};
    if (!self) co_return;
  }
  self->gameUI_ = engine::Ref<engine::GameObject>(SceneRoot(kEventLandScene, "UIGameCanvas"));
  GameManager::Instance()->SwapLand(name);
  self->PlaceBoard();
  self->SetCameraBound();
  // Sent only after the board and camera are in place, so that listeners find currentLand_ set and
  // the view on the new island.
  GameEvent::SWAP_LAND.Broadcast();
  GameEvent::SHOP_REDPOINT.Broadcast();
  GameEvent::COLLECTION_REDPOINT.Broadcast();
  GameEvent::TRAVEL_REDPOINT.Broadcast();
  GameEvent::REFRESH_EVENT_PROGRESS.Broadcast(std::string());
}

// Without a template a bare object takes its place, and a missing LandBase is added, so
// currentLand_ is set in either case.
void LandManager::PlaceBoard() {
  auto original = engine::Resources::Load<engine::GameObjectTemplate>(std::string("Prefabs/Lands/") + landName_);
  engine::GameObject* go = original ? original->Instantiate(gameUI_ ? gameUI_->transform() : nullptr)
                                    : engine::GameObject::Create(landName_);
  go->transform()->SetLocalPosition({0, 0, 0});
  go->transform()->SetLocalScale({1, 1, 1});
  LandBase* board = go->GetComponent<LandBase>();
  if (!board) board = go->AddComponent<LandBase>();
  currentLand_ = engine::Ref<LandBase>(board);
}

void LandManager::AttachBoard(LandBase* board) { currentLand_ = engine::Ref<LandBase>(board); }

void LandManager::SetCameraBound() {
  engine::Camera* camera = GameCamera();
  const ActivityModel* row = RowOf(landName_);
  if (!camera || !row) return;
  const DataUser* user = DataUser::Instance();
  const engine::Vector3 saved = user->GetLandGameCameraPos();
  // A stored position of exactly zero on all axes counts as nothing kept; size and position then
  // both come from the island's row, so they always belong to the same view.
  const bool none = saved.x == 0 && saved.y == 0 && saved.z == 0;
  const float size = (none ? row->CameraSize : user->GetLandGameCameraSize()) * islands::kZoomUnit;
  // A position kept on another island is brought inside this one's edge.
  const engine::Vector3 at = none ? row->CameraPos : islands::ClampedIntoEdge(*row, saved);
  // A size of zero or less would be no view at all, so the camera keeps the zoom it has.
  if (size > 0) camera->SetOrthographicSize(size);
  camera->transform()->SetPosition({at.x, at.y, board_camera::kZ});
}

// ---- a new event's set-up -------------------------------------------------------------------------------------------

void LandManager::CreateNewData() {
  // The start event also comes for an island already set up. The return then skips the opening as
  // well, since openingPending_ is raised only further down.
  LandBase* board = currentLand_.get();
  DataEventLand* record = DataEventLand::Instance();
  if (!board || !map_ || !record->IsNewEventState()) return;
  {
    // One flush for the whole set-up: a kill leaves the island as it was (set up again, once) or set up.
    engine::PlayerPrefs::SavedTogether together;
    for (const auto& [obid, cells] : map_->landObj.Pieces)
      for (const PositionObject& p : cells) {
        // The table gives X and Y only; the look-up compares the whole cell, so z has to be 0. A
        // listed cell with no tile is skipped.
        TileData* tile = GetTileDataByInt3Pos({p.X, p.Y, 0});
        if (!tile || tile->Piece()) continue;  // never a start piece on a taken tile
        board->CreatePieceById(obid, tile, nullptr, CreatePieceSource::Normal, nullptr);
      }
    DataEventLandMapFull* purple = DataEventLandMapFull::Instance();
    for (const PositionObject& p : map_->landObj.StartPurpleFog)
      if (TileData* tile = GetTileDataByInt3Pos({p.X, p.Y, 0})) purple->AddTileByTileIndex(tile->tileIndex);
    for (const AreaObject& area : map_->areaList) {
      // An area already in the record, or marked IsActive, is passed over here and keeps its fog.
      if (record->GetAreaById(area.Uid) || area.IsActive) continue;
      // A free area: open from the start, its pieces standing.
      record->UnlockArea(area.Uid);
      record->ClearArea(area.Uid);
      for (const PositionObject& p : area.Positions)
        if (TileData* tile = GetTileDataByInt3Pos({p.X, p.Y, 0})) {
          if (engine::GameObject* fog = tile->Fog()) engine::Object::Destroy(fog);
          tile->RemoveFog();
        }
      for (const auto& [obid, cells] : area.Pieces)
        for (const PositionObject& p : cells)
          if (TileData* tile = GetTileDataByInt3Pos({p.X, p.Y, 0}); tile && !tile->Piece())
            board->CreatePieceById(obid, tile, nullptr, CreatePieceSource::Normal, nullptr);
    }
    // Has to stay inside the braces: stored apart from the pieces, a kill between the two writes
    // could leave them saved with the event still marked as new.
    record->UpdateNewEventState();
  }
  // Runs after fog and areas have changed, because OpenGround and the empty tile searches depend
  // on tile availability.
  board->CalTileAvailable();
  // The opening cloud over the camera, and the start view.
  engine::Camera* camera = GameCamera();
  const ActivityModel* row = RowOf(landName_);
  // Raised before the cloud is tried, so the flight still takes place when the cloud's template is
  // missing.
  openingPending_ = true;
  if (auto original = engine::Resources::Load<engine::GameObjectTemplate>("Prefabs/Effects/Event/Event_cloudopen");
      original && gameUI_) {
    engine::GameObject* cloud = original->Instantiate(gameUI_->transform());
    cloud->transform()->SetLocalScale({1, 1, 1});
    if (camera) {
      const engine::Vector3 c = camera->transform()->position();
      cloud->transform()->SetPosition({c.x, c.y, 0});
    }
    if (auto* animator = cloud->GetComponent<engine::Animator>()) {
      animator->Play("Event_cloudopen_idle");
      effectAnimator_ = engine::Ref<engine::Animator>(animator);
    }
    cloud_ = engine::Ref<engine::GameObject>(cloud);
  }
  // Replaces the view SetCameraBound chose. MoveToStartPosition later flies from here to the row's
  // CameraPos.
  if (camera && row) {
    if (row->CameraStartSize > 0) camera->SetOrthographicSize(row->CameraStartSize * islands::kZoomUnit);
    camera->transform()->SetPosition({row->CameraStartPos.x, row->CameraStartPos.y, board_camera::kZ});
  }
}

// ---- the opening flight and the way back ------------------------------------------------------------------------

void LandManager::PlayCloadEffect() {
  // The loading page also goes away on trips with no set-up, and those must not start the flight.
  if (!openingPending_ || landName_.empty()) return;
  if (engine::Animator* animator = effectAnimator_.get()) animator->Play("Event_cloudopen_open");
  if (engine::GameObject* cloud = cloud_.get()) {
    // The cloud thins away while its opening plays.
    for (engine::Image* image : cloud->GetComponentsInChildren<engine::Image>()) {
      engine::Ref<engine::Image> ref(image);
      // The fade lasts as long as the timer below, so the cloud has thinned out by the time
      // MoveToStartPosition destroys it. The image is held by a Ref because it may go before the
      // tween ends.
      engine::Tweens::Float([ref](float a) {
        if (engine::Image* i = ref.get()) i->SetColor({1, 1, 1, a});
      }, 1, 0, islands::kOpeningDelay).SetTarget(image);
    }
  }
  engine::Ref<LandManager> self(this);
  TimerManager::Add(islands::kOpeningDelay, [self](int) {
    if (LandManager* lands = self.get()) lands->MoveToStartPosition();
  });
}

void LandManager::MoveToStartPosition() {
  engine::Camera* camera = GameCamera();
  const ActivityModel* row = RowOf(landName_);
  if (engine::GameObject* cloud = cloud_.get()) engine::Object::Destroy(cloud);
  cloud_ = {};
  // The flight cannot run, but the opening still has to end, or openingPending_ would stay up and
  // Rush would not be told.
  if (!camera || !row) {
    EndOpening();
    return;
  }
  engine::Ref<engine::Camera> cam(camera);
  // Zoom and move share duration and easing and so arrive together; only the move carries the
  // follow-up.
  engine::Tweens::To<float>([cam] { return cam ? cam->orthographicSize() : 0.0f; },
                            [cam](float v) {
                              if (cam) cam->SetOrthographicSize(v);
                            },
                            islands::kOpeningZoom * islands::kZoomUnit, islands::kOpeningSeconds)
      .SetEase(engine::Ease::InOutQuart)
      .SetTarget(camera);
  // Copied out of the row because the callbacks below run seconds later and should not hold a
  // pointer into the table.
  const engine::Vector3 target = row->TargetPos;
  engine::Ref<LandManager> self(this);
  engine::Tweens::Move(camera->transform(), {row->CameraPos.x, row->CameraPos.y, board_camera::kZ},
                       islands::kOpeningSeconds)
      .SetEase(engine::Ease::InOutQuart)
      .OnComplete([self, target] {
        LandManager* lands = self.get();
        if (!lands) return;
        lands->effectAnimator_ = {};
        UIManager* panels = UIManager::Instance();
        // An all-zero target means there is no second leg: the panel opens without a callback, the
        // opening ends at once and the way back stays off.
        if (target.x == 0 && target.y == 0 && target.z == 0) {
          if (panels) panels->OpenUI(ModuleEnum::UIActivityTokenInfoLogic);
          lands->EndOpening();
          return;
        }
        // The token panel's close takes the camera on to the target; the way back waits for the story.
        std::function<void()> onClose = [self, target] {
          // The opening ends only when the camera has reached the target, and only this path
          // allows the later flight back. Each callback tests its Ref again, as time passes
          // between them.
          if (LandManager* l = self.get())
            l->MoveCamera(target, islands::kTargetMoveSeconds, [self] {
              if (LandManager* m = self.get()) {
                m->needReturnToStartPos_ = true;
                m->EndOpening();
              }
            });
        };
        // The callback travels in a std::any, so its reader must ask for exactly
        // std::function<void()>. With no UI manager it runs directly, or the opening would not
        // end.
        if (panels) panels->OpenUI(ModuleEnum::UIActivityTokenInfoLogic, {std::any(onClose)});
        else onClose();
      });
}

// The one end for all ways out of the opening: no camera or row, no target, or target reached.
// From here on REMOVE_LOADING_PAGE is ignored until the next set-up.
void LandManager::EndOpening() {
  openingPending_ = false;
  effectAnimator_ = {};
  ports::Use<Rush>().SetOpenAnimationEnd(true);
}

// Only x and y of the goal count; z is fixed to the board camera's. Without a camera onEnd runs at
// once, so steps chained to it are not lost.
void LandManager::MoveCamera(engine::Vector3 to, float seconds, std::function<void()> onEnd) {
  engine::Camera* camera = GameCamera();
  if (!camera) {
    if (onEnd) onEnd();
    return;
  }
  engine::Tweens::Move(camera->transform(), {to.x, to.y, board_camera::kZ}, seconds)
      .SetEase(engine::Ease::InOutCubic)
      .OnComplete([onEnd = std::move(onEnd)] {
        if (onEnd) onEnd();
      });
}

// Finds the obstacle on open ground nearest to the first NPC in the row's list. Obstacles at
// distances 5, 3 and 3, in cell order, give the last one.
TileData* LandManager::ReturnTarget() const {
  const ActivityModel* row = RowOf(landName_);
  if (!row || row->NPCList.empty()) return nullptr;
  // If the NPC is not on the board the inner call gives null, which the outer one passes on as
  // null.
  const TileData* npc = GetTileDataByPiece(GetPieceByObid(row->NPCList.front()));
  if (!npc) return nullptr;
  TileData* best = nullptr;
  float bestDistance = 0;
  for (TileData* tile : tiles_) {
    if (!OpenGround(*tile)) continue;
    const PieceData* data = DataOn(*tile);
    if (!data || !dynamic_cast<const ObstaclePieceData*>(data)) continue;
    const float d = std::sqrt(static_cast<float>(SquaredDistance(tile->int3Pos, npc->int3Pos)));
    if (!best || d <= bestDistance) {  // the later wins a tie
      best = tile;
      bestDistance = d;
    }
  }
  return best;
}

void LandManager::ReturnToStartPostion() {
  if (!needReturnToStartPos_) return;
  // Lowered before anything can fail, so one opening gives at most one flight back.
  needReturnToStartPos_ = false;
  const ActivityModel* row = RowOf(landName_);
  if (!row) return;
  TileData* target = ReturnTarget();
  LandBase* board = currentLand_.get();
  // With no obstacle or no board to aim at, the camera goes to the row's normal position and no
  // arrow is shown.
  if (!target || !board) {
    MoveCamera(row->CameraPos, islands::kTargetMoveSeconds, nullptr);
    return;
  }
  const engine::Vector3 at = board->transform()->position() + board->Int3ToPos(target);
  // The obstacle may be removed while the camera is on its way; the Ref then yields null and the
  // arrow is left out.
  engine::Ref<BoardPiece> obstacle(target->Piece());
  MoveCamera(at, islands::kTargetMoveSeconds, [obstacle] {
    if (BoardPiece* piece = obstacle.get()) piece->ForceShowArrowDelay(-1);
  });
}

// ---- look-ups ----------------------------------------------------------------------------------------------------

TileData* LandManager::GetTileDataByXY(int32_t x, int32_t y) const { return GetTileDataByInt3Pos({x, y, 0}); }

// Walks all tiles and compares the full cell, z included, so callers pass z as 0.
TileData* LandManager::GetTileDataByInt3Pos(const islands::GridCell& cell) const {
  for (TileData* tile : tiles_)
    if (tile->int3Pos == cell) return tile;
  return nullptr;
}

// Goes through the board's own space, so it needs a board as well as a map; off the board it gives
// null.
TileData* LandManager::GetTileDataByWorldPos(engine::Vector3 worldPos) const {
  LandBase* board = currentLand_.get();
  if (!board) return nullptr;
  return GetTileDataByInt3Pos(board->LocalToCell(board->WorldToLocal(worldPos)));
}

TileData* LandManager::GetTileDataByTileIndex(int32_t tileIndex) const {
  for (TileData* tile : tiles_)
    if (tile->tileIndex == tileIndex) return tile;
  return nullptr;
}

// Goes by the index and not the pointer, so a copy of a tile still leads to the piece on the
// current map's own tile.
BoardPiece* LandManager::GetPieceByTileData(const TileData* tile) const {
  if (!tile) return nullptr;
  const TileData* own = GetTileDataByTileIndex(tile->tileIndex);
  return own ? own->Piece() : nullptr;
}

// -1 covers both a null piece and one that stands on no tile.
int32_t LandManager::GetTileIndexByPiece(const BoardPiece* piece) const {
  const TileData* tile = GetTileDataByPiece(piece);
  return tile ? tile->tileIndex : -1;
}

TileData* LandManager::GetTileDataByPiece(const BoardPiece* piece) const {
  if (!piece) return nullptr;
  for (TileData* tile : tiles_)
    if (tile->Piece() == piece) return tile;
  return nullptr;
}

// Fog is not looked at, so a piece still covered is found too. With several of a kind the first in
// cell order is returned.
BoardPiece* LandManager::GetPieceByObid(std::string_view obid) const {
  for (TileData* tile : tiles_)
    if (const PieceData* data = tile->isGrass ? DataOn(*tile) : nullptr; data && data->obid == obid) return tile->Piece();
  return nullptr;
}

// Also needs the piece's own IsAvailable flag, which is not the tile's IsAvailable() that
// OpenGround asks for.
BoardPiece* LandManager::GetPieceActiveByObid(std::string_view obid) const {
  for (TileData* tile : tiles_)
    if (const PieceData* data = tile->isGrass ? DataOn(*tile) : nullptr; data && data->obid == obid && data->IsAvailable)
      return tile->Piece();
  return nullptr;
}

// Counts on open ground only, so it can be 0 while GetPieceByObid finds one under fog.
int32_t LandManager::GetPieceNumByObid(std::string_view obid) const {
  int32_t count = 0;
  for (TileData* tile : tiles_)
    if (const PieceData* data = OpenGround(*tile) ? DataOn(*tile) : nullptr; data && data->obid == obid) ++count;
  return count;
}

// num is an upper limit: fewer come back if there are fewer, and none for zero or below.
std::vector<TileData*> LandManager::GetPieceListByObid(std::string_view obid, int32_t num) const {
  std::vector<TileData*> out;
  for (TileData* tile : tiles_) {
    if (static_cast<int32_t>(out.size()) >= num) break;
    if (const PieceData* data = OpenGround(*tile) ? DataOn(*tile) : nullptr; data && data->obid == obid)
      out.push_back(tile);
  }
  return out;
}

std::vector<TileData*> LandManager::GetPieceList() const {
  std::vector<TileData*> out;
  for (TileData* tile : tiles_)
    if (const PieceData* data = OpenGround(*tile) ? DataOn(*tile) : nullptr; data && data->IsMaxLevel())
      out.push_back(tile);
  return out;
}

// One entry per piece, not per kind: three alike on the board give the same obid three times.
std::vector<std::string> LandManager::GetLandAllMergablePiece() const {
  std::vector<std::string> out;
  for (TileData* tile : tiles_)
    if (const PieceData* data = OpenGround(*tile) ? DataOn(*tile) : nullptr; data && data->IsMergeableLevel(data->level))
      out.push_back(data->obid);
  return out;
}

const AreaObject* LandManager::GetAreaObjectByAreaId(std::string_view areaId) const {
  for (const AreaObject& area : areaList())
    if (area.Uid == areaId) return &area;
  return nullptr;
}

// Null means the area is unknown; a known area none of whose cells has a tile gives an empty list
// instead.
std::unique_ptr<std::vector<TileData*>> LandManager::GetAllTileDataByAreaId(std::string_view areaId) const {
  const AreaObject* area = GetAreaObjectByAreaId(areaId);
  if (!area) return nullptr;
  auto out = std::make_unique<std::vector<TileData*>>();
  for (const PositionObject& p : area->Positions)
    if (TileData* tile = GetTileDataByInt3Pos({p.X, p.Y, 0})) out->push_back(tile);
  return out;
}

// ---- empty tiles -------------------------------------------------------------------------------------------------

std::vector<TileData*> LandManager::FindAllEmptyTileData() const {
  std::vector<TileData*> out;
  for (TileData* tile : tiles_)
    if (OpenGround(*tile) && !tile->Piece() && !tile->IsLocked()) out.push_back(tile);
  return out;
}

// Nearest first. The stable sort leaves equal distances in cell order: with squared distances 4, 1
// and 1 and a count of 2, the two at 1 come back in that order. A count below 1 is raised to 1
// before the cast, as a negative number would turn into a huge size.
std::vector<TileData*> LandManager::FindEmptyTileData(const TileData& origin, int32_t count,
                                                      const std::vector<TileData*>* exclude) const {
  std::vector<std::pair<int32_t, TileData*>> found;
  for (TileData* tile : FindAllEmptyTileData()) {
    if (exclude && std::find(exclude->begin(), exclude->end(), tile) != exclude->end()) continue;
    found.emplace_back(SquaredDistance(tile->int3Pos, origin.int3Pos), tile);
  }
  std::stable_sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<TileData*> out;
  const size_t take = std::min(found.size(), static_cast<size_t>(std::max(count, 1)));
  for (size_t i = 0; i < take; ++i) out.push_back(found[i].second);
  return out;
}

// Null also when the origin itself is not available, even if an empty tile lies near it.
TileData* LandManager::FindEmptyTileData(const TileData& origin, const std::vector<TileData*>* exclude) const {
  const std::vector<TileData*> found = FindEmptyTileData(origin, 1, exclude);
  if (found.empty() || !origin.IsAvailable()) return nullptr;
  TileData* tile = found.front();
  return !tile->IsLocked() && !tile->Piece() ? tile : nullptr;
}

// The tile is handed out for any open grass cell, even when the answer is false, so the caller can
// see what occupies it. It stays null for an index without such a tile.
bool LandManager::IsEmptyTileData(int32_t tileIndex, TileData*& tile) const {
  tile = nullptr;
  TileData* at = map_ ? map_->tiles.At(tileIndex) : nullptr;
  if (!at || !at->isGrass || at->FogStatus() != TileData::kOpen) return false;
  tile = at;
  return !at->Piece() && !at->IsLocked() && at->IsAvailable();
}

// Unlike FindAllEmptyTileData this does not ask about locks, so a locked bare tile still counts as
// room. With no open tile, or no map, the land counts as full.
bool LandManager::IsLandFull() const {
  return std::none_of(tiles_.begin(), tiles_.end(), [](const TileData* t) { return OpenGround(*t) && !t->Piece(); });
}

// Turns a running index into a cell, with both axes negated and the row landing in x. Index 7 with
// stride 3 and offsets 4 and 5 is row 2, column 1, giving (-5 - 2, -(4 + 1)) = (-7, -5). The
// stride test prevents a division by zero.
islands::GridCell LandManager::TiledIndexToGridCell(int32_t index, int32_t offsetX, int32_t offsetY, int32_t stride) {
  if (stride <= 0) return {};
  return {-offsetY - index / stride, -(offsetX + index % stride), 0};
}

void LandManager::LeaveIsland() {
  // With the main scene loaded there is no island to leave, and a further call must not raise the
  // cover again.
  if (engine::SceneManager::GetSceneByName(kMainScene).isLoaded()) return;
  UIMainLoadingLogic::Create();
  if (UIFrameLogic* hud = UIFrameLogic::instance()) hud->SwapEventMainLand();
  if (MapManager* main = MapManager::Instance()) main->CreateMainLand();
}
