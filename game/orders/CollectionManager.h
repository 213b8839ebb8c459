#pragma once
// The codex table "Collections" (read once in the first loading step): category name → family rows. Each row
// names a family by the tail of its `Id` and lists the family's pieces in merge order. The fixed categories are
// "Character", "Building", "Plant", "Resource", "Chest", "Currency" and "Special"; an event island adds
// "<event>_Building" and "<event>_Chest". A category the table lacks reads as no rows.
//
//   CollectionManager::Instance()->LoadData();                      // loading step 1
//   CollectionManager::Instance()->GetCollectionObjectList("A3");   // A1 ... A7, AM
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/json/JsonRecord.h"
#include "engine/json/OrderedMap.h"
#include "game/board/TableReader.h"
#include "game/foundation/Singleton.h"

struct CollectionObject {
  std::string Id;    // text key of the family's name; its tail names the family
  std::string Desc;  // text key of the family's description
  std::vector<std::string> Icons;  // the family's obids in display order
  JSON_RECORD(CollectionObject, Id, Desc, Icons)
};

class CollectionManager : public Singleton<CollectionManager> {
 public:
  static constexpr const char* kTableName = "Collections";
  using Rows = std::vector<CollectionObject>;

  // A missing or malformed table throws with its name and leaves the codex table as it was.
  void LoadData();
  void LoadData(const board::TableReader& read);

  const Rows& GetChracterList() const { return Category("Character"); }
  const Rows& GetBuildingList() const { return Category("Building"); }
  const Rows& GetPlantList() const { return Category("Plant"); }
  const Rows& GetResourceList() const { return Category("Resource"); }
  const Rows& GetChestList() const { return Category("Chest"); }
  const Rows& GetCurrencyList() const { return Category("Currency"); }
  const Rows& GetSpecialList() const { return Category("Special"); }
  Rows GetEventBuildingList(std::string_view eventName) const;
  Rows GetEventChestList(std::string_view eventName) const;
  const Rows& Category(std::string_view name) const;

  // The `Icons` of the family the piece belongs to; null for kinds the codex keeps no family of.
  const std::vector<std::string>* GetCollectionObjectList(std::string_view obid) const;
  // The first table character ("NPC_C") the codex has not found; none once all are found.
  std::optional<std::string> GetNextChracter() const;

  // A row's `Id` after the last `separator` (the whole text without one).
  static std::string Tail(std::string_view id, char separator);

  engine::OrderedMap<std::string, Rows> collections;
};
