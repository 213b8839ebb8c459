/*
 * Finds codex families in the rows of one table. LoadData fills `collections`, Category picks rows
 * by name, and the other queries go through it. For an obid, the piece kind reported by
 * PieceManager decides which category is searched and which part of a row's Id is compared; the
 * first matching row gives its Icons. Pointers and references to rows lead into `collections`, so
 * none may be kept across another LoadData. GetNextChracter also asks DataCollection which
 * characters are already found.
 */
#include "game/orders/CollectionManager.h"

#include "game/board/PieceManager.h"
#include "game/board/TableRows.h"
#include "game/foundation/Utils.h"
#include "game/orders/DataCollection.h"

namespace {

using K = Define::PieceType;
using B = Define::BuildingType;

bool Has(std::string_view text, std::string_view part) { return text.find(part) != std::string_view::npos; }

}  // namespace

void CollectionManager::LoadData() { LoadData(board::PackedTables()); }

void CollectionManager::LoadData(const board::TableReader& read) {
  // ReadTable hands back the finished table before the assignment starts, so a throw leaves the
  // old rows in place.
  collections = board::ReadTable<engine::OrderedMap<std::string, Rows>>(read, kTableName);
}

const CollectionManager::Rows& CollectionManager::Category(std::string_view name) const {
  // Static, because the caller gets a reference that must outlive this call; absent categories
  // share this one empty list.
  static const Rows none;
  const auto it = collections.find(std::string(name));
  return it == collections.end() ? none : it->second;
}

CollectionManager::Rows CollectionManager::GetEventBuildingList(std::string_view eventName) const {
  return Category(std::string(eventName) + "_Building");
}

CollectionManager::Rows CollectionManager::GetEventChestList(std::string_view eventName) const {
  return Category(std::string(eventName) + "_Chest");
}

// The separator decides how much is kept: from a text ending in ".NPC_C", '.' gives "NPC_C" and
// '_' gives "C". A text that ends in the separator gives an empty string.
std::string CollectionManager::Tail(std::string_view id, char separator) {
  const size_t at = id.rfind(separator);
  return std::string(at == std::string_view::npos ? id : id.substr(at + 1));
}

const std::vector<std::string>* CollectionManager::GetCollectionObjectList(std::string_view obid) const {
  const board::PieceInfo info = PieceManager::GetPieceInfo(obid);
  auto first = [](const Rows& rows, auto&& matches) -> const std::vector<std::string>* {
    for (const CollectionObject& row : rows)
      if (matches(row)) return &row.Icons;
    return nullptr;
  };
  switch (info.pieceType) {
    case K::BUILDING:
      return first(GetBuildingList(),
                   [&](const CollectionObject& r) { return Utils::ToEnum(Tail(r.Id, '.'), B::A) == info.objType; });
    case K::CHARACTER:
    case K::DECORATION:
      // The tail after '_' is the character alone, so "NPC_C" and its decoration "NPC_C2" reach
      // the same row.
      return first(GetChracterList(), [&](const CollectionObject& r) {
        return Utils::ToEnum(Tail(r.Id, '_'), Define::Character::UNKNOW) == info.characterType;
      });
    case K::PLANT:
      return first(GetPlantList(), [&](const CollectionObject& r) {
        return Utils::ToEnum(Tail(r.Id, '_'), Define::PlantType::A) == info.plantType;
      });
    case K::CHEST:
      if (obid == "CH_Free" || obid == "CH_NPC") return nullptr;
      return first(GetChestList(),
                   [&](const CollectionObject& r) { return Utils::ToEnum(Tail(r.Id, '.'), B::UNKNOW) == info.objType; });
    case K::RESOURCE:
      return first(GetResourceList(),
                   [&](const CollectionObject& r) { return Utils::ToEnum(Tail(r.Id, '_'), B::A) == info.objType; });
    case K::CURRENCY:
      return first(GetCurrencyList(), [&](const CollectionObject& r) {
        using C = Define::Currency;
        const C family = Has(r.Id, "Mana") ? C::MANA : Has(r.Id, "Soft") ? C::COIN : Has(r.Id, "Hard") ? C::CRYSTAL
                                                                                                        : C::UNKNOW;
        // The category also holds the Boost_CR and Boost_WR rows. They yield UNKNOW here, and
        // without the first test they would match a piece whose own currencyType is UNKNOW.
        return family != C::UNKNOW && family == info.currencyType;
      });
    case K::SK:
      // The row of this kind stands among the chests and is told apart by "SK_PR" in its tail.
      return first(GetChestList(), [](const CollectionObject& r) { return Has(Tail(r.Id, '.'), "SK_PR"); });
    case K::BOOST_CR:
      return first(GetCurrencyList(), [](const CollectionObject& r) { return Has(r.Id, "Boost_CR"); });
    case K::BOOST_WR:
      return first(GetCurrencyList(), [](const CollectionObject& r) { return Has(r.Id, "Boost_WR"); });
    case K::SN:
      return first(GetSpecialList(), [&](const CollectionObject& r) {
        return Has(r.Id, "window.codex.branch.event.SN_") &&
               Utils::ToEnum(Tail(r.Id, '_'), Define::SpecialType::A) == info.specialType;
      });
    default:
      // Castles end here: "AM" gets null although it stands last in the Icons of the family of
      // "A3".
      return nullptr;
  }
}

std::optional<std::string> CollectionManager::GetNextChracter() const {
  DataCollection* codex = DataCollection::Instance();
  // Table order decides, not the order found: with NPC_A and NPC_C found, the result is NPC_B.
  // Without a codex record the first row's character is returned.
  for (const CollectionObject& row : GetChracterList()) {
    std::string obid = Tail(row.Id, '.');
    if (!codex || !codex->GetCharacterById(obid)) return obid;
  }
  return std::nullopt;
}
