#pragma once
// What a chest, an SK pack and a harvest hold: counts drawn uniformly with both bounds, picks weighted over the
// cycled random table. A chest or pack without a table row holds nothing; a pick that finds no object id adds
// nothing. The callers count the rolled list into the piece's loot table.
//
//   std::vector<std::string> loot = ChestContents::CalChestObjects(chest);   // produce, resources, characters, pieces
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/json/OrderedMap.h"

class Chest;
class SKPack;
struct ChestObject;

class ChestContents {
 public:
  ChestContents() = delete;

  // One produce or resource id by the board's loot weights (largest weight first); none without weights.
  static std::optional<std::string> GetPlant();
  static std::optional<std::string> GetResource();
  // Nothing asks for a single character pick.
  static std::optional<std::string> GetCharacter() { return std::nullopt; }

  static std::vector<std::string> CalChestObjects(const Chest& data);
  static std::vector<std::string> CalSKPackObjects(const SKPack& data);
  // An event-island chest, by its object id (all the island's chest record gives): its row's "Main" pieces are
  // left out, as an island has no building line, and every other key becomes the piece the running rush puts in
  // that template's place (or stays itself).
  static std::vector<std::string> CalLandChestObjects(std::string_view obid);
  // The chance of each id a chest may hold, for the chest pack's panel.
  static engine::OrderedMap<std::string, float> CalChestObjectsWithWeight(const Chest& data);

  // The rolls of one table row; `pieceKeys` are the row's weighted keys as the board names them.
  static std::vector<std::string> RollRow(const ChestObject& row,
                                          const engine::OrderedMap<std::string, int>& pieceKeys);
  // The row's weighted pieces keyed for a chest of that building line: a key holding "Main" becomes the line's
  // name followed by the key's digits.
  static engine::OrderedMap<std::string, int> PieceKeys(const ChestObject& row, std::string_view buildingLine);
};
