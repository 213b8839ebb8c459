/*
 * Builds an event island's board and puts pieces on it during play. Start lays the ground and
 * creates the holders in draw order, then a coroutine adds fog, saved pieces, unavailable tiles
 * and touch control over the following frames, and finally marks the board started. The ways of
 * making a piece meet in CreatePieceToMap, which creates the view, occupies the tile and writes
 * the saved record. Tiles come from the land manager and their positions from the grid, in the
 * board's local space.
 */
#include "game/islands/board/LandBase.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <utility>

#include "engine/assets/Resources.h"
#include "engine/assets/Template.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/input/Gestures.h"
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/board/BoardCamera.h"
#include "game/catalogue/PieceTypesManager.h"
#include "game/economy/DataUser.h"
#include "game/foundation/EventDefine.h"
#include "game/foundation/SystemStringExtension.h"
#include "game/islands/board/LandGrid.h"
#include "game/islands/land/DataEventLand.h"
#include "game/islands/land/LandManager.h"
#include "game/islands/pieces/IslandPieces.h"
#include "game/islands/pieces/Piece.h"
#include "game/panels/SpritesManager.h"
#include "game/startup/GameManager.h"

namespace {
// For " a/b " the first kept index is 1 and the last is 3, so 3 - 1 + 1 = 3 characters remain. A
// blank text returns early, before the length is worked out from a position that does not exist.
std::string TrimmedPath(std::string_view text) {
  const size_t first = text.find_first_not_of(" \t\r\n");
  if (first == std::string_view::npos) return {};
  return std::string(text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1));
}
}  // namespace

namespace islands {

// The name must match exactly. A path that is blank in the activity row becomes empty, which
// MakeEffect takes as no effect.
LandVariant VariantOf(const ActivityModel& row) {
  // The named variants carry their own effect and sea; the others take the activity row's.
  struct Named {
    const char* island;
    LandVariant variant;
  };
  static const Named kNamed[] = {
      {"Holiday3Land", {"Prefabs/Effects/Event/Event_Holiday3Effect", "Prefabs/Lands/LandOcean", {0, -26.9f, 13.8f}}},
      {"HammerCourse_SP_eventLand",
       {"Prefabs/Effects/Event/Event_HammerCourse_SceneEffect", "Prefabs/Lands/LandOcean_HammerCourse_SP",
        {0, -19.1f, 5}}},
      {"DuchessKitchen_SP_eventLand",
       {"Prefabs/Effects/Event/Event_DuchessKitchen_SceneEffect", "Prefabs/Lands/LandOcean_DuchessKitchen_SP",
        {0, -19.1f, 5}}},
      {"EasterEgg_eventLand",
       {"Prefabs/Effects/Event/Event_EasterEgg_SceneEffect", "Prefabs/Lands/LandOcean_EasterEgg", {0, -19.1f, 5}}},
  };
  for (const Named& n : kNamed)
    if (row.Name == n.island) return n.variant;
  return {TrimmedPath(row.EffectPrefab), TrimmedPath(row.OceanPrefab),
          {0, -26.9f, 13.8f}};
}

// Picks the view kind by category; only boosters also look at the type, where type 1 has a kind
// and the others give an empty string. Packs need their own case, as the default would make them a
// "Piece".
std::string ViewKindOf(int32_t categoryId, int32_t typeId) {
  using namespace category;
  switch (categoryId) {
    case kEventBuilding: return "EventBuilding";
    case kCharacter: return "NPC";
    case kChest: case kEventChest: case kEventChestA: case kEventChestB: case kEventChestC: case kSuperChest:
    case kSpecialChest: return "Chest";
    case kPack: return "";
    case kMana: case kCrystal: case kCoin: return "Currency";
    case kIslandEnergy: return "Energy";
    case kBooster: return typeId == 1 ? "BoostCR" : "";
    case kObstacle: case kEventObstacle: return "Obstacle";
    case kSpecial: case kEventSpecial: return "EventSpecial";
    default: return "Piece";
  }
}

}  // namespace islands

namespace {

LandManager& Lands() { return *LandManager::Instance(); }

// A row-unit position of the variant table (the original's hundred-pixel units) in world units.
engine::Vector3 InWorld(engine::Vector3 p) {
  return {p.x * islands::kZoomUnit, p.y * islands::kZoomUnit, p.z * islands::kZoomUnit};
}

// An empty path is a normal choice and gives null silently; a path without content gives null with
// a warning. Callers must test the result, and the island starts either way.
engine::GameObject* MakeEffect(const std::string& path, engine::Transform* parent) {
  if (path.empty()) return nullptr;
  auto original = engine::Resources::Load<engine::GameObjectTemplate>(path);
  if (!original) {
    engine::Log::Warning("The island's effect \"" + path + "\" is not in the content; the island goes without it");
    return nullptr;
  }
  return original->Instantiate(parent);
}

}  // namespace

// ---- holders, grid and camera ------------------------------------------------------------------------------------

engine::Transform* LandBase::Holder(engine::Ref<engine::Transform>& slot, const char* name, int /*order*/) {
  // Creates the holder on first use and returns the same one afterwards. The order number is not
  // used: siblings draw in the order they were created, so whichever holder is asked for first
  // lies lowest.
  if (engine::Transform* t = slot.get()) return t;
  engine::GameObject* go = engine::GameObject::CreateWith<engine::RectTransform>(name, transform());
  go->transform()->SetLocalPosition({0, 0, 0});
  go->transform()->SetLocalScale({1, 1, 1});
  slot = engine::Ref<engine::Transform>(go->transform());
  return go->transform();
}

// Made in draw order at the start: the ground, the gray overlays, the pieces, the purple fog.
engine::Transform* LandBase::PurpleGrassParent() { return Holder(purpleGrassParent_, "PurpleGrassParent", 1); }
engine::Transform* LandBase::FogsParent() { return Holder(fogsParent_, "FogsParent", 50); }
engine::Transform* LandBase::PurpleFogParent() { return Holder(purpleFogParent_, "PurpleFogParent", 150); }

// Adds a grid when the board object has none, so callers use the result without a null check.
LandGrid* LandBase::CachedGrid() {
  if (LandGrid* grid = grid_.get()) return grid;
  LandGrid* grid = gameObject()->GetComponent<LandGrid>();
  if (!grid) grid = gameObject()->AddComponent<LandGrid>();
  grid_ = engine::Ref<LandGrid>(grid);
  return grid;
}

engine::Camera* LandBase::GameCamera() const { return LandManager::Instance()->GameCamera(); }

// ---- coordinates -------------------------------------------------------------------------------------------------

engine::Vector3 LandBase::Int3ToPos(const islands::GridCell& cell) {
  LandGrid* grid = CachedGrid();
  const engine::Vector3 p = grid->CellToLocal(cell);
  // Pieces stand half a cell height below the grid's point: with cells 2 high, a grid point at y 0
  // gives y -1.
  return {p.x, p.y - grid->cellSize.y / 2, p.z};
}
// A null tile gives the origin, which a caller cannot tell from a real position there.
engine::Vector3 LandBase::Int3ToPos(const TileData* tile) { return tile ? Int3ToPos(tile->int3Pos) : engine::Vector3{}; }

engine::Vector3 LandBase::Int3ToGrassPos(const islands::GridCell& cell) {
  LandGrid* grid = CachedGrid();
  const engine::Vector3 p = grid->CellToLocal(cell);
  return {p.x - grid->cellSize.x / 2, p.y - grid->cellSize.x / 2 - grid->cellSize.y / 2, p.z};
}
engine::Vector3 LandBase::Int3ToGrassPos(const TileData* tile) {
  return tile ? Int3ToGrassPos(tile->int3Pos) : engine::Vector3{};
}

// Subtracts only the board's position and drops the depth, so it is right for a board that is
// neither scaled nor rotated.
engine::Vector3 LandBase::WorldToLocal(engine::Vector3 world) const {
  const engine::Vector3 origin = transform()->position();
  return {world.x - origin.x, world.y - origin.y, 0};
}

islands::GridCell LandBase::LocalToCell(engine::Vector3 local) {
  // The inverse of LandGrid::CellToLocal, rounded to the nearest cell.
  const LandGrid* grid = CachedGrid();
  // With cells 4 by 2, the local point (-2, -1) gives a = -1 and b = 1, so column 0 and row 1,
  // which is cell (-1, 0). The signs turn over in the result because cell numbers fall as rows and
  // columns grow.
  const float a = local.x / (grid->cellSize.x / 2), b = -local.y / (grid->cellSize.y / 2);
  const int32_t column = static_cast<int32_t>(std::lround((a + b) / 2));
  const int32_t row = static_cast<int32_t>(std::lround((b - a) / 2));
  return {-row, -column, 0};
}

// Measures in cell numbers, not in drawn distance, and uses nothing of the start tile but its
// cell. Null when no tile is empty.
TileData* LandBase::GetTileDataWithMinDis(const TileData& start) {
  TileData* best = nullptr;
  float bestDistance = 1000000;
  for (TileData* tile : Lands().FindAllEmptyTileData()) {
    const float dx = static_cast<float>(start.int3Pos.x - tile->int3Pos.x);
    const float dy = static_cast<float>(start.int3Pos.y - tile->int3Pos.y);
    const float d = std::sqrt(dx * dx + dy * dy);
    if (d <= bestDistance) {  // the later wins a tie
      bestDistance = d;
      best = tile;
    }
  }
  return best;
}

// Measures between drawn positions, so it can choose differently from the search by cell. With
// cells 4 by 2, the tile one step away in both directions is drawn 2 units off, while one a single
// step away is about 2.24 off. A tie again goes to the later tile.
TileData* LandBase::GetTileDataWithMinDis(engine::Vector3 startPos) {
  TileData* best = nullptr;
  float bestDistance = 1000000;
  for (TileData* tile : Lands().FindAllEmptyTileData()) {
    const engine::Vector3 p = Int3ToPos(tile);
    const float d = std::hypot(startPos.x - p.x, startPos.y - p.y);
    if (d <= bestDistance) {
      bestDistance = d;
      best = tile;
    }
  }
  return best;
}

// ---- pieces ------------------------------------------------------------------------------------------------------

Piece* LandBase::CreatePieceById(std::string_view obid, TileData* target, TileData* start, CreatePieceSource source,
                                 const PieceData* local) {
  // Null for no target tile, for an id outside the catalogue or when no data can be made for the
  // entry; nothing is placed or recorded then.
  if (!target) return nullptr;
  const PieceTypesManager* catalogue = PieceTypesManager::Existing();
  const PieceTypePtr entry = catalogue ? catalogue->GetPieceTypeByObid(obid) : nullptr;
  if (!entry) {
    engine::Log::Warning("No island piece of \"" + std::string(obid) + "\": the catalogue has no such id");
    return nullptr;
  }
  std::unique_ptr<PieceData> data = islands::NewPieceData(*entry);
  if (!data) return nullptr;
  data->tileIndex = target->tileIndex;
  data->createPieceSource = source;
  // Brings saved state into the newly made data. The passed object is only read and stays with the
  // caller.
  if (local) data->TakeBack(*local);
  return CreatePieceToMap(std::move(data), target, start);
}

// Takes over the data and passes it on to the piece's view. With a start tile the piece jumps from
// there and is initialised on landing; without one it is initialised at once.
Piece* LandBase::CreatePieceToMap(std::unique_ptr<PieceData> data, TileData* target, TileData* start) {
  if (!data || !target) return nullptr;
  const engine::Vector3 to = Int3ToPos(target);
  const engine::Vector3 from = start ? Int3ToPos(start) : to;
  Piece* piece = Piece::Create(FogsParent(), std::move(data), from);
  if (!piece) return nullptr;
  piece->SetSortingOrder(target->sortOrder);
  target->SetPiece(piece);  // the tile is taken from here, while the view may still be on its way
  if (start) {
    // The piece can be destroyed while it jumps, so the callback holds a reference it can test
    // instead of a bare pointer.
    engine::Ref<Piece> self(piece);
    piece->JumpTo(from, to, [self] {
      if (self) self->Init();
    });
  } else {
    piece->Init();
  }
  // The data was moved into the piece, so it is read back from there. The record is written
  // without waiting for the jump, so leaving the island in mid-flight does not lose the piece.
  PieceData* saved = piece->pieceData();
  DataEventLand::Instance()->UpdatePieces(saved->objectIndex, *saved, target->tileIndex);
  return piece;
}

// Returns data only; CreatePieces finds the tiles. The higher level comes first: a level 3
// template with counts 2 and 1 gives levels 4, 4 and 3. A level the catalogue does not have is
// left out, so the list can be shorter than the two counts together.
std::vector<std::unique_ptr<PieceData>> LandBase::CreateMergePieces(const PieceData& templete, int32_t nextLevelCount,
                                                                    int32_t curLevelCount) {
  std::vector<std::unique_ptr<PieceData>> out;
  const PieceTypesManager* catalogue = PieceTypesManager::Existing();
  if (!catalogue) return out;
  for (int32_t i = 0; i < nextLevelCount + curLevelCount; ++i) {
    const int32_t level = templete.pieceType.level + (i < nextLevelCount ? 1 : 0);
    const PieceTypePtr entry = catalogue->GetPieceTypeByLevel(templete.pieceType, level);
    if (!entry) continue;
    // The kind by the entry, as any other way of making it: a character made by a merge is a character.
    std::unique_ptr<PieceData> data = islands::NewPieceData(*entry);
    if (!data) continue;
    data->createPieceSource = CreatePieceSource::Merge;
    out.push_back(std::move(data));
  }
  return out;
}

// The first piece takes the target tile if it is free; the others, or a first one that finds it
// taken, look for an empty tile near it. Without a target everything goes aboard a ship. The
// result lists only the pieces that stand on the board.
std::vector<Piece*> LandBase::CreatePieces(std::vector<std::unique_ptr<PieceData>> data, TileData* target) {
  std::vector<Piece*> made;
  LootTable aboard;
  bool first = true;
  for (std::unique_ptr<PieceData>& entry : data) {
    if (!entry) continue;
    TileData* tile = nullptr;
    if (first && target && !target->Piece()) tile = target;
    else if (target) {
      // Searched again for each piece, because the one just placed has taken its tile.
      const std::vector<TileData*> near = Lands().FindEmptyTileData(*target, 1, nullptr);
      if (!near.empty()) tile = near.front();
    }
    first = false;
    if (!tile) {
      aboard[entry->pieceType.obid] += 1;  // never dropped: it waits aboard a reward ship
      continue;
    }
    entry->tileIndex = tile->tileIndex;
    if (Piece* piece = CreatePieceToMap(std::move(entry), tile, nullptr)) {
      piece->MergeOperation();
      made.push_back(piece);
    }
  }
  if (!aboard.empty()) {
    // All leftovers share one ship, counted by id: two of "A" and one of "B" are stored as A: 2,
    // B: 1.
    lastShipIndex_ = DataEventLand::Instance()->UpdateShip(aboard);
    engine::Log::Info("Merge results without a free tile went aboard ship " + std::to_string(lastShipIndex_));
  }
  return made;
}

// ---- start-up ----------------------------------------------------------------------------------------------------

void LandBase::CreateFogs() {
  // Sprite names are taken from the activity row; if the island is not offered, the row stays null
  // and the fog keeps its template's look.
  LandManager& lands = Lands();
  DataEventLand* record = DataEventLand::Instance();
  auto original = engine::Resources::Load<engine::GameObjectTemplate>("Prefabs/Lands/Fog");
  const ActivityModel* row = nullptr;
  if (const GameManager* game = GameManager::Existing(); game && game->IsExistActivityNotMain(lands.GetLandName()))
    row = &game->GetActivityModel(lands.GetLandName());
  for (const AreaObject& area : lands.areaList()) {
    const AreaState* saved = record->GetAreaById(area.Uid);
    const int32_t status = saved ? saved->fogStatus : TileData::kDark;
    // A saved state overrides the table: a saved 0 means no fog, whatever IsActive says. An area
    // never saved is fogged only if active, and then starts dark.
    if (saved ? status == 0 : !area.IsActive) continue;
    for (const PositionObject& p : area.Positions) {
      TileData* tile = lands.GetTileDataByInt3Pos({p.X, p.Y, 0});
      if (!tile) continue;
      // Without the template a bare object takes its place, so the tile still receives its fog and
      // status.
      engine::GameObject* fog = original ? original->Instantiate(FogsParent())
                                         : engine::GameObject::CreateWith<engine::RectTransform>("Fog", FogsParent());
      const engine::Vector3 centre = CachedGrid()->CellToLocal(tile->int3Pos);
      fog->transform()->SetLocalPosition(centre);
      fog->transform()->SetLocalScale({1, 1, 1});
      const bool light = status == TileData::kLight;
      // Exactly one of the two parts shows, chosen by the area's status.
      if (engine::Transform* dark = fog->transform()->Find("Dark")) dark->gameObject()->SetActive(!light);
      if (engine::Transform* lit = fog->transform()->Find("Light")) lit->gameObject()->SetActive(light);
      if (row && SpritesManager::Existing())
        for (const char* part : {"Dark", "Light"})
          if (engine::Transform* t = fog->transform()->Find(part))
            if (auto* image = t->gameObject()->GetComponent<engine::Image>()) {
              // The row holds the base name and the cell sprite adds a suffix, so "mist" looks up
              // "mist_cell". A blank name or an unknown sprite leaves the image as it was.
              const std::string& name = std::string(part) == "Dark" ? row->Fog : row->FogAlpha;
              if (!SystemStringExtension::IsTrimNullOrEmpty(name))
                if (auto sprite = SpritesManager::Instance()->GetLandSpriteByName(name + "_cell")) image->SetSprite(sprite);
            }
      tile->SetFog(fog, light ? TileData::kLight : TileData::kDark);
    }
  }
}

// Places saved pieces in two passes: first each on its own tile, then those whose tile was already
// taken. A piece that cannot be shown stays in the record, so loading does not delete it.
void LandBase::LoadUserData() {
  LandManager& lands = Lands();
  DataEventLand* record = DataEventLand::Instance();
  const PieceTypesManager* catalogue = PieceTypesManager::Existing();
  std::set<int32_t> placed;
  auto place = [&](const DataEventLand::DataPiece saved, TileData* tile) {  // a copy: the record rewrites its entry
    const PieceTypePtr entry = catalogue ? catalogue->GetPieceTypeById(saved.id) : nullptr;
    if (!entry) return;  // kept in the record, never shown
    // Serves only to carry the saved values; CreatePieceById makes the real data and takes these
    // over. The object index is among them because CreatePieceToMap writes to the record by that
    // index.
    std::unique_ptr<PieceData> prepared = islands::NewPieceData(*entry);
    if (!prepared) return;
    prepared->newCreatePiece = false;
    prepared->objectIndex = saved.objectIndex;
    prepared->tileIndex = tile->tileIndex;
    prepared->startTime = saved.startTime;
    prepared->castTime = saved.castTime;
    prepared->loots = saved.loots;
    if (auto* obstacle = dynamic_cast<ObstaclePieceData*>(prepared.get())) obstacle->cutTimes = saved.cutTimes;
    if (CreatePieceById(saved.obid, tile, nullptr, CreatePieceSource::LoadData, prepared.get()))
      placed.insert(saved.objectIndex);
  };
  for (TileData* tile : lands.tileDataList()) {
    // Only free grass tiles are filled in this pass; a piece saved on any other tile is left for
    // the second one.
    if (!tile->isGrass || tile->Piece()) continue;
    if (const DataEventLand::DataPiece* saved = record->GetPieceByTileIndex(tile->tileIndex)) place(*saved, tile);
  }
  // A second piece saved on a taken tile stands on the free tile nearest it; without one it stays in the record.
  std::vector<DataEventLand::DataPiece> displaced;
  // Collected as copies before any is placed, since placing a piece writes to the same record this
  // loop walks through.
  for (const auto& [index, saved] : record->GetHoliday3Data().pieces)
    if (!placed.contains(index) && !record->IsHidden(index)) displaced.push_back(saved);
  for (const DataEventLand::DataPiece& saved : displaced) {
    TileData* own = lands.GetTileDataByTileIndex(saved.tileIndex);
    // A saved tile index that is not on the map gives no starting point, so that piece also stays
    // in the record.
    TileData* tile = own ? GetTileDataWithMinDis(*own) : nullptr;
    if (!tile) {
      engine::Log::Warning("Island piece " + std::to_string(saved.objectIndex) + " (" + saved.obid +
                           ") finds no free tile; kept in the record");
      continue;
    }
    place(saved, tile);
  }
  GameEvent::REFRESH_EVENT_CHANGE_PROGRESS.Broadcast();
}

// Runs after the saved pieces are placed, so that a piece on such a tile can be turned purple with
// it.
void LandBase::CalTileAvailable() {
  LandManager& lands = Lands();
  for (const auto& [index, saved] : DataEventLandMapFull::Instance()->GetTileDataList()) {
    TileData* tile = lands.GetTileDataByTileIndex(index);
    // Skipping tiles already unavailable keeps a second run from laying a second overlay on them.
    if (!tile || !tile->IsAvailable()) continue;
    tile->SetAvailable(false);
    if (auto* piece = dynamic_cast<Piece*>(tile->Piece())) piece->SetPurple(true);
    // The purple overlay over the ground of the tile.
    engine::GameObject* go = engine::GameObject::CreateWith<engine::RectTransform>("PurpleFog", PurpleFogParent());
    auto* rect = go->transformAs<engine::RectTransform>();
    rect->SetSizeDelta(CachedGrid()->cellSize);
    rect->SetLocalPosition(CachedGrid()->CellToLocal(tile->int3Pos));
    auto* image = go->AddComponent<engine::Image>();
    // The overlay covers the tile, so it must let touches through to what lies beneath.
    image->SetRaycastTarget(false);
    if (SpritesManager* sprites = SpritesManager::Existing()) image->SetSprite(sprites->GetLandSpriteByName("island_ground_1"));
    image->SetColor({0.62f, 0.36f, 0.85f, 0.55f});
  }
}

// Reuses drag and pinch components already on the camera instead of adding a second pair, and
// gives them this island's profile in place of whatever they held.
void LandBase::InitTouch() {
  engine::Camera* camera = GameCamera();
  const GameManager* game = GameManager::Existing();
  if (!camera || !game || !game->IsExistActivityNotMain(Lands().GetLandName())) return;
  const board::CameraProfile profile = islands::IslandProfile(game->GetActivityModel(Lands().GetLandName()));
  engine::GameObject* go = camera->gameObject();
  auto* drag = go->GetComponent<UIDragCamera>();
  if (!drag) drag = go->AddComponent<UIDragCamera>();
  drag->profile = profile;
  drag->island = profile.bounds;
  auto* pinch = go->GetComponent<PinchZoom>();
  if (!pinch) pinch = go->AddComponent<PinchZoom>();
  pinch->camera = engine::Ref<engine::Camera>(camera);
  pinch->UseProfile(profile);
  // Starts from the size the camera shows now, so the first pinch goes on from there without a
  // leap.
  pinch->currentZoom = camera->orthographicSize();
  // Registers the finger handlers once per board, even if this method runs again. Finger down
  // notes where the camera stood; finger up compares against it in KeepPanEnd.
  if (!panListened_) {
    panListened_ = true;
    engine::Gestures::OnFingerDown(
        [this](engine::Finger&) {
          if (engine::Camera* c = GameCamera()) panStart_ = c->transform()->position();
        },
        this);
    engine::Gestures::OnFingerUp([this](engine::Finger& f) { KeepPanEnd(f); }, this);
  }
}

void LandBase::KeepPanEnd(const engine::Finger& finger) {
  // A tap, a press that began on a control or a pinch's lift moves nothing worth keeping; a pan moved the camera.
  engine::Camera* camera = GameCamera();
  if (!camera || finger.startedOverGui || engine::Gestures::fingers().size() >= 2 || !DataUser::Existing()) return;
  const engine::Vector3 at = camera->transform()->position();
  // A shift below 0.01 units counts as a tap: 0.005 is ignored, 0.02 is stored.
  if ((at - panStart_).magnitude() < 0.01f) return;
  DataUser::Instance()->SetLandGameCameraPos(at);
}

void LandBase::AddEffects() {
  const GameManager* game = GameManager::Existing();
  if (!game || !game->IsExistActivityNotMain(Lands().GetLandName())) return;
  const islands::LandVariant variant = islands::VariantOf(game->GetActivityModel(Lands().GetLandName()));
  if (!variant.effect.empty()) engine::Log::Info("Island effect: " + variant.effect);
  if (engine::GameObject* effect = MakeEffect(variant.effect, transform())) {
    effect->transform()->SetLocalPosition({0, 0, 0});
    effect->transform()->SetLocalScale({1, 1, 1});
    landEffect_ = engine::Ref<engine::GameObject>(effect);
  }
  // This runs after the ground holder was made, so a new child would draw over the ground unless
  // it is moved to the front of the siblings. The table's position is scaled to world units first.
  if (engine::GameObject* ocean = MakeEffect(variant.ocean, transform())) {
    ocean->transform()->SetLocalScale({1, 1, 1});
    ocean->transform()->SetLocalEulerAngles({-90, 0, 0});
    ocean->transform()->SetLocalPosition(InWorld(variant.oceanPosition));
    ocean->transform()->SetAsFirstSibling();  // under the ground
    landOceanEffect_ = engine::Ref<engine::GameObject>(ocean);
  }
}

// Clears both references after destroying, so calling it again does nothing.
void LandBase::DestroyEffect() {
  if (engine::GameObject* effect = landEffect_.get()) engine::Object::Destroy(effect);
  if (engine::GameObject* ocean = landOceanEffect_.get()) engine::Object::Destroy(ocean);
  landEffect_ = {};
  landOceanEffect_ = {};
}

void LandBase::Start() {
  // The ground first, so every holder after it draws over it.
  engine::Transform* ground = Holder(groundParent_, "GroundTiles", 0);
  const LandGround* looks = nullptr;
  // The sprite choice sits on an optional "Ground" child; without it each path is empty and the
  // tiles get no sprite.
  if (engine::Transform* g = transform()->Find("Ground")) looks = g->gameObject()->GetComponent<LandGround>();
  SpritesManager* sprites = SpritesManager::Existing();
  for (TileData* tile : Lands().tileDataList()) {
    const std::string path = looks ? looks->SpriteOf(*tile) : std::string();
    // Open sea gets no object. A grass or bridge tile without a sprite path still gets its image.
    if (path.empty() && !tile->isGrass && !tile->isBrige) continue;
    engine::GameObject* go = engine::GameObject::CreateWith<engine::RectTransform>("Tile", ground);
    auto* rect = go->transformAs<engine::RectTransform>();
    rect->SetSizeDelta(CachedGrid()->cellSize);
    rect->SetLocalPosition(CachedGrid()->CellToLocal(tile->int3Pos));
    auto* image = go->AddComponent<engine::Image>();
    image->SetRaycastTarget(false);
    // Keeps the part after the last slash: "Lands/grass_1" becomes "grass_1". With no slash the
    // search result plus one wraps to 0, so the whole text is kept.
    const std::string name = path.substr(path.find_last_of('/') + 1);
    if (sprites && !name.empty()) image->SetSprite(sprites->GetLandSpriteByName(name));
  }
  // Called only to create the holders now, in drawing order; the pieces and overlays that use them
  // come frames later.
  PurpleGrassParent();
  FogsParent();
  PurpleFogParent();
  AddEffects();
  StartCoroutine(OnMapDataInit(engine::Ref<LandBase>(this)), {.name = "LandBase.OnMapDataInit"});
}

// Holds a reference to the board, not a bare pointer, and tests it after each wait because the
// island can be left in between. The fogs go in a frame before the pieces.
engine::Routine LandBase::OnMapDataInit(engine::Ref<LandBase> self) {
  GameEvent::REFRESH_EVENT_EXCHANGE_RULE_LIST.Broadcast(std::string());
  co_await engine::NextFrame{};
  if (!self) co_return;
  self->CreateFogs();
  co_await engine::NextFrame{};
  if (!self) co_return;
  self->LoadUserData();
  self->CalTileAvailable();
  self->InitTouch();
  // Set only when everything above is in place, and before the broadcast, so that a listener
  // asking for the board in front already finds it started.
  self->started_ = true;
  GameEvent::LAND_GAME_START.Broadcast();
}

void LandBase::OnDestroy() {
  DestroyEffect();
  // Leaving the island must not lose the last pan's end, which waits on the record's delayed save.
  if (DataUser* user = DataUser::Existing()) user->FlushCameraSave();
  // Sent last, once the effects are released and the camera position has been flushed.
  GameEvent::LAND_GAME_LEAVE.Broadcast();
}
