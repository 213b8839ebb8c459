/*
 * Pays a gift's entries in one pass, sorted by id. Currencies and areas are settled inside the
 * loop as they are met, while pieces are only gathered in a table and dropped together afterwards.
 * The drop hands back what found no tile, and that remainder alone goes into a ship, so a piece is
 * either on the board or in the ship.
 */
#include "game/rewards/GiftPayout.h"

#include <algorithm>
#include <limits>
#include <optional>

#include "engine/core/Log.h"
#include "game/board/UIControl.h"
#include "game/board/DataMap.h"
#include "game/board/LootDrop.h"
#include "game/board/MapManager.h"
#include "game/board/UIGrass.h"
#include "game/board/UIMap.h"
#include "game/pieceviews/UIShipLogic.h"
#include "game/ports/Port.h"
#include "game/ports/Shop.h"
#include "game/startup/GameManager.h"

namespace rewards {
namespace {

std::optional<Define::Currency> CurrencyOf(const std::string& id) {
  if (id == "coin") return Define::Currency::COIN;
  if (id == "crystal") return Define::Currency::CRYSTAL;
  if (id == "energy") return Define::Currency::ENERGY;
  if (id == "mana") return Define::Currency::MANA;
  return std::nullopt;
}

// Caps a 64-bit amount before it narrows to int: 3,000,000,000 becomes 2,147,483,647 instead of
// wrapping to a negative number.
int Clamped(int64_t amount) {
  return static_cast<int>(std::clamp<int64_t>(amount, 0, std::numeric_limits<int32_t>::max()));
}

// An island area still for sale on the board standing now: some of its tiles are purple.
bool ForSale(UIMap& map, const std::string& areaId) {
  // One purple tile is enough; an area without tiles counts as not for sale.
  for (UIGrass* grass : map.GetAllGrassByAreaId(areaId))
    if (DataMapFull::Instance()->TileIsExist(map.GetGrassIndex(grass))) return true;
  return false;
}

}  // namespace

GiftPaid PayOnMainIsland(const std::vector<std::pair<std::string, int64_t>>& loots, engine::Vector3 origin,
                         Define::CurrencyChangeType changeType) {
  GiftPaid paid;
  LootTable pieces;
  UIMap* map = BoardScene::Get().map.get();
  for (const auto& [id, amount] : loots) {
    if (amount < 1) continue;
    // The order of the tests decides the kind: currency words first, then ids the map knows as
    // areas, and whatever is left is taken as a piece id without a check here.
    if (std::optional<Define::Currency> currency = CurrencyOf(id)) {
      GameManager::PlayCurrencyAnimateWithUI(*currency, Clamped(amount), origin, changeType);
    } else if (MapManager::Instance() && MapManager::Instance()->GetAreaById(id) && id.starts_with("Island")) {
      if (!map || !map->built() || !ForSale(*map, id)) {
        engine::Log::Info("Gift payout: the area \"" + id + "\" is open already; it gives nothing more");
        continue;
      }
      map->ClearInvalidTile(id);
      ports::Use<Shop>().CloseBalloon(id);
      ++paid.areasFreed;
    } else {
      // Repeated ids add up, so entries of 2 and 1 for the same piece drop as 3.
      pieces[id] += Clamped(amount);
    }
  }
  if (pieces.empty()) return paid;
  int total = 0;
  for (const auto& [id, count] : pieces) total += count;
  // Pieces land nearest the screen's centre, where the player looks at a panel's close.
  const LootTable rest = LootDrop::LooksDrop(engine::Vector3{}, pieces, CreatePieceSource::Normal);
  // The placed count is worked out from the remainder: 5 pieces with 2 handed back leave 3 on the
  // board.
  int left = 0;
  for (const auto& [id, count] : rest) left += count;
  paid.piecesOnBoard = total - left;
  if (rest.empty()) return paid;
  // A ship never placed comes to the middle of the screen.
  paid.shipIndex = DataShip::Instance()->UpdateShip(rest);
  if (paid.shipIndex > 0) UIShipLogic::Create(paid.shipIndex);
  return paid;
}

}  // namespace rewards
