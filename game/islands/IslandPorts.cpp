/*
 * Answers what other libraries ask about the event islands by overriding the `EventIsland` port.
 * The answers hold no state: each call looks up the saved record, the land manager or the board
 * again, so a result follows the island that is in front at that moment. Three helpers guard the
 * access: one loads the record on demand, one names the island and one gives its started board.
 * The firefly calls form a sequence in which a tile is reserved and locked first, then unlocked
 * and filled by its index.
 */
#include "game/islands/IslandPorts.h"

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "game/board/BoardCamera.h"
#include "game/catalogue/PieceTypesManager.h"
#include "game/islands/board/LandBase.h"
#include "game/islands/Islands.h"
#include "game/islands/land/DataEventLand.h"
#include "game/islands/land/LandManager.h"
#include "game/islands/pieces/Piece.h"
#include "game/orders/CollectionManager.h"
#include "game/ports/EventIsland.h"
#include "game/ports/Port.h"
#include "game/ports/Rush.h"
#include "game/startup/GameManager.h"

namespace islands {
namespace {

using Loots = std::vector<std::pair<std::string, int>>;

// The record, loaded first when it is asked before its loading step.
DataEventLand& Record() {
  // Checks on each call, so no answer depends on the boot having reached the record's loading
  // step.
  DataEventLand* land = DataEventLand::Instance();
  if (!land->Loaded()) land->Init();
  return *land;
}

// Adds up repeated ids: ("A", 2) and ("A", 3) become A: 5, where a plain assignment would keep
// just the last count.
LootTable TableOf(const Loots& loots) {
  LootTable table;
  for (const auto& [obid, count] : loots) table[obid] += count;
  return table;
}

// The event island in front, none on the main island.
std::string InFront() {
  // Uses the existing game manager and never creates one by asking. The empty string means no
  // event island, and callers test for it.
  const GameManager* game = GameManager::Existing();
  if (!game || !game->IsExistActivityNotMain(game->GetCurrentLand())) return "";
  return game->GetCurrentLand();
}

// The started board of the island in front, none while no island board stands.
LandBase* BoardInFront() {
  // A board still loading its saved pieces counts as none, because LandBase sets its started flag
  // last. Callers must test for null on each call, since the board can go between two of them.
  const LandManager* lands = LandManager::Existing();
  LandBase* board = lands ? lands->GetCurrentLand() : nullptr;
  return board && board->Started() && !InFront().empty() ? board : nullptr;
}

struct IslandAnswers final : EventIsland::Absent {
  void DailyReset() override { Record().ResetData(); }
  int EventEnergy() override { return Record().CurEnergy(); }
  void UpdateEventEnergy(int amount, bool silent) override {
    Record().UpdateEnergy(amount, silent, Define::CurrencyChangeType::UNKNOW);
  }
  int EventEnergyCapacity() override { return Record().Capacity(); }
  // -1 says that no energy time is running, which keeps it apart from a real time of 0.
  int EventEnergyTime() override { return Record().EnergyRunning() ? Record().GetEnergyTime() : -1; }
  std::string CurrentName() override { return InFront(); }
  void EnterIsland(const std::string& name) override { LandManager::Instance()->EnterIsland(name); }
  // Judges a single piece: if the one found lies under fog, the answer is false even when another
  // of the same id stands on open ground.
  bool StandsOnIsland(const std::string& obid) override {
    const LandManager* lands = LandManager::Existing();
    if (!lands || InFront().empty()) return false;
    // The first piece of that id, and it stands on cleared, available ground.
    const TileData* tile = lands->GetTileDataByPiece(lands->GetPieceByObid(obid));
    return tile && tile->FogStatus() == TileData::kOpen && tile->IsAvailable();
  }
  int PieceNumByObid(const std::string& obid) override {
    const LandManager* lands = LandManager::Existing();
    return lands && !InFront().empty() ? lands->GetPieceNumByObid(obid) : 0;
  }
  // The area count comes from the map read at boot, the rest from the saved record. Without a map
  // for the island in front, areaCount keeps its default.
  Land CurrentLand() override {
    DataEventLand& land = Record();
    EventIsland::Land out{.curEnergy = land.CurEnergy(), .clearedAreaCount = land.GetClearedAreaCount()};
    if (const EventIslands* maps = EventIslands::Existing())
      if (const LandMap* map = maps->MapOf(InFront())) out.areaCount = static_cast<int>(map->areaList.size());
    return out;
  }
  Loots ShipLoots(int shipIndex) override {
    Loots out;
    if (const DataEventLand::ShipData* ship = Record().GetShipDataByIndex(shipIndex))
      for (const auto& [obid, count] : ship->loots) out.emplace_back(obid, count);
    return out;
  }
  // Index -1 stores the loots as a new ship. Any other index replaces the whole cargo of that
  // ship, and an index the record does not know returns -1 with nothing stored.
  int StoreShip(const Loots& loots, int shipIndex) override {
    DataEventLand& land = Record();
    if (shipIndex == -1) return land.UpdateShip(TableOf(loots));
    const DataEventLand::ShipData* ship = land.GetShipDataByIndex(shipIndex);
    if (!ship) return -1;
    // Works on a copy, so the ship's other fields are kept and the record changes only through
    // UpdateShip.
    DataEventLand::ShipData data = *ship;
    data.loots = TableOf(loots);
    return land.UpdateShip(std::move(data));
  }
  void AddShipLoots(int shipIndex, const Loots& loots) override {
    Record().UpdateShipLooks(shipIndex, TableOf(loots));
  }
  bool CollectionNotReward() override { return Record().CollectionNotReward(); }
  bool HasIslandCollection(const std::string& obid) override {
    return Record().GetCollectionById(obid) != nullptr;
  }
  // No value means that a manager is absent or that none of the island's chest icons is in its
  // collection. The break ends one row's icons, not the search, so a later row wins: matches
  // giving 7 and then 9 return 9.
  std::optional<int> ShopChestType() override {
    const GameManager* game = GameManager::Existing();
    const CollectionManager* table = CollectionManager::Existing();
    const PieceTypesManager* catalogue = PieceTypesManager::Existing();
    if (!game || !table || !catalogue) return std::nullopt;
    std::optional<int> found;
    for (const CollectionObject& row : table->GetEventChestList(game->GetCurrentLand()))
      for (const std::string& obid : row.Icons)
        if (const Collection* entry = Record().GetCollectionById(obid)) {
          // The catalogue's type id is preferred; the collection entry's own id stands in when the
          // catalogue does not know the piece.
          if (auto type = catalogue->GetPieceTypeByObid(obid)) found = type->id;
          else found = entry->id;
          break;
        }
    return found;
  }
  int BigEnergyPackCount() override { return Record().GetBigEnergyPackCount(); }
  int UpdateBigEnergyPackCount() override {
    if (ports::Use<Rush>().EventSlot().currentRush.empty()) return 0;  // no island running to buy for
    return Record().UpdateBigEnergyPackCount();
  }
  // Three answers: no value for an id outside the island's collection, false for an entry not yet
  // rewarded, true for a rewarded one.
  std::optional<bool> IslandCollectionClaimed(const std::string& obid) override {
    const Collection* entry = Record().GetCollectionById(obid);
    if (!entry) return std::nullopt;
    return entry->isRewarded;
  }
  void ClaimIslandCollection(const std::string& obid) override { Record().UpdateRewardState(obid); }
  void FindIslandPiece(const std::string& obid, int id) override { Record().UpdateCollectionUnflushed(obid, id); }
  void ClearAllData() override { Record().ClearAllData(); }
  void NewEvent() override { Record().NewEvent(); }
  // Clears the separate list from which LandBase::CalTileAvailable marks tiles unavailable, not
  // the record the other answers read.
  void ClearAllTile() override { DataEventLandMapFull::Instance()->ClearAllTile(); }

  // 0 and 1 select the two zoom speeds and any other number the spring speed. The change lasts
  // until InitTouch next replaces the camera's profile.
  void SetZoomSpeed(int which, float speed) override {
    LandBase* board = BoardInFront();
    engine::Camera* camera = board ? board->GameCamera() : nullptr;
    auto* drag = camera ? camera->gameObject()->GetComponent<UIDragCamera>() : nullptr;
    auto* pinch = camera ? camera->gameObject()->GetComponent<PinchZoom>() : nullptr;
    // LandBase::InitTouch puts both components on the camera; without either one nothing is
    // changed.
    if (!drag || !pinch) return;
    float& field = which == 0 ? drag->profile.zoomSpeed
                   : which == 1 ? drag->profile.zoomSpeedOutside
                                : drag->profile.springSpeed;
    field = speed;
    // The pinch is given the edited profile as well, so that dragging and zooming work from the
    // same values.
    pinch->UseProfile(drag->profile);
  }
  void DropPiece(const std::string& obid) override {
    LandBase* board = BoardInFront();
    engine::Camera* camera = board ? board->GameCamera() : nullptr;
    if (!camera) {
      engine::Log::Warning("No island board stands; \"" + obid + "\" is not dropped");
      return;
    }
    // Takes the middle of the screen, (540, 960) at 1080 by 1920, through world space into the
    // board's own, then looks for the nearest empty tile. With no start tile the piece appears in
    // place without a jump.
    const engine::Vector3 centre = camera->ScreenToWorldPoint(
        {static_cast<float>(engine::Screen::width()) / 2, static_cast<float>(engine::Screen::height()) / 2, 0});
    TileData* tile = board->GetTileDataWithMinDis(board->WorldToLocal(centre));
    if (!tile) {
      engine::Log::Warning("The island has no free tile; \"" + obid + "\" is not dropped");
      return;
    }
    board->CreatePieceById(obid, tile, nullptr, CreatePieceSource::Normal, nullptr);
  }

  engine::Transform* FireflyCanvas() override {
    const LandManager* lands = LandManager::Existing();
    // The manager is used only when a board is in front, which already implies that it exists.
    engine::GameObject* canvas = BoardInFront() ? lands->gameUI() : nullptr;
    return canvas ? canvas->transform() : nullptr;
  }
  engine::Camera* FireflyCamera() override {
    LandBase* board = BoardInFront();
    return board ? board->GameCamera() : nullptr;
  }
  bool IsLandFull() override {
    const LandManager* lands = LandManager::Existing();
    // No board counts as full, so a caller finds no room where nothing can be placed; the short
    // circuit also keeps a null manager from being used.
    return !BoardInFront() || lands->IsLandFull();
  }
  std::optional<FireflyTile> ReserveEmptyTile(engine::Vector3 world) override {
    LandBase* board = BoardInFront();
    engine::Transform* canvas = FireflyCanvas();
    // Board and canvas are both checked before a tile is locked, so a failed call leaves no tile
    // reserved.
    TileData* tile = board && canvas ? board->GetTileDataWithMinDis(board->WorldToLocal(world)) : nullptr;
    if (!tile) return std::nullopt;
    tile->SetLocked(true);  // the next search passes over it until its piece comes
    // The tile's place is local to the board, so the board's position is added before converting
    // to the canvas: a board at (10, 0) and a tile at (2, 3) give world (12, 3).
    const engine::Vector3 at = board->transform()->position() + board->Int3ToPos(tile);
    return FireflyTile{.tileIndex = tile->tileIndex, .position = canvas->InverseTransformPoint(at)};
  }
  void CreateFireflyPiece(const std::string& obid, int tileIndex) override {
    const LandManager* lands = LandManager::Existing();
    TileData* tile = lands ? lands->GetTileDataByTileIndex(tileIndex) : nullptr;
    if (!tile) return;
    // Unlocks before asking for the board, as otherwise a tile reserved for a firefly would stay
    // locked when the board has gone.
    tile->SetLocked(false);
    LandBase* board = BoardInFront();
    if (!board) return;  // the island went while the firefly flew
    // Without a start tile the piece is initialised inside CreatePieceById, so it is ready when
    // its fog is unlocked here.
    if (Piece* piece = board->CreatePieceById(obid, tile, nullptr, CreatePieceSource::FireFly, nullptr))
      piece->FogUnLock(true, false);
  }
};

}  // namespace

void InstallPorts() { ports::Install<EventIsland>(std::make_unique<IslandAnswers>()); }

}  // namespace islands
