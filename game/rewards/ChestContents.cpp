/*
 * Decides which pieces a chest or pack gives, and the chances to show for a chest. Each roll looks
 * up a row by its obid, turns the row's piece weights into a table of concrete ids and hands both
 * to RollRow, which draws plants, resources, characters and weighted pieces in that order. Land
 * chests build their own table, and packs use none. An unknown obid gives an empty result. Picks
 * go through RandomUtils as two parallel comma-separated strings, so ids must not contain commas.
 */
#include "game/rewards/ChestContents.h"

#include <algorithm>
#include <cctype>

#include "game/board/ChestsManager.h"
#include "game/board/MergeObject.h"
#include "game/board/PieceManager.h"
#include "game/board/PieceRows.h"
#include "game/foundation/EnumNames.h"
#include "game/foundation/RandomUtils.h"
#include "game/ports/Codex.h"
#include "game/ports/Port.h"

namespace {

std::string Joined(const std::vector<std::string>& parts) {
  std::string out;
  for (const std::string& part : parts) {
    if (!out.empty()) out += ',';
    out += part;
  }
  return out;
}

// Keys and weights are collected in one pass, so position i in one string belongs to position i in
// the other. An empty table gives nullopt without drawing.
template <class Map>
std::optional<std::string> Pick(const Map& weights) {
  std::vector<std::string> keys, values;
  for (const auto& [key, weight] : weights) {
    keys.push_back(key);
    values.push_back(std::to_string(weight));
  }
  if (keys.empty()) return std::nullopt;
  return RandomUtils::RandBound(Joined(keys), Joined(values), ',');
}

// Puts the heaviest entries first and keeps table order among equals: weights a 1, b 5, c 5 are
// passed as "b,c,a" with "5,5,1". Sorting a copy leaves the manager's table untouched.
std::optional<std::string> PickLargestFirst(const WeightTable& weights) {
  std::vector<std::pair<std::string, int32_t>> sorted(weights.begin(), weights.end());
  std::stable_sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
  return Pick(sorted);
}

// A missing range counts as 0 and draws nothing.
int Count(const std::optional<MinMaxObject>& range) { return range ? RandomUtils::Range(range->Min, range->Max) : 0; }

// A pick that finds nothing is skipped, not retried, so fewer than `n` ids may be added.
void AppendPicks(std::vector<std::string>& out, int n, std::optional<std::string> (*pick)()) {
  for (int i = 0; i < n; ++i)
    if (auto id = pick()) out.push_back(std::move(*id));
}

std::optional<std::string> NextCharacter() { return ports::Use<Codex>().NextCharacter(); }

std::string CharacterLevelWeights() {
  std::vector<std::string> weights;
  if (PieceManager* pieces = PieceManager::Instance())
    for (int32_t weight : pieces->GetCharacterLootWeightWithChest()) weights.push_back(std::to_string(weight));
  return Joined(weights);
}

}  // namespace

std::optional<std::string> ChestContents::GetPlant() {
  PieceManager* pieces = PieceManager::Instance();
  return pieces ? PickLargestFirst(pieces->plantLootWeight()) : std::nullopt;
}

std::optional<std::string> ChestContents::GetResource() {
  PieceManager* pieces = PieceManager::Instance();
  return pieces ? PickLargestFirst(pieces->resourceLootWeight()) : std::nullopt;
}

// An id containing "Main" stands for the building's own line: it becomes `buildingLine` plus every
// digit of the id, in order. With the line "Farm", "Main12" becomes "Farm12". Other ids pass
// unchanged.
engine::OrderedMap<std::string, int> ChestContents::PieceKeys(const ChestObject& row, std::string_view buildingLine) {
  engine::OrderedMap<std::string, int> keys;
  for (const WeightObject& weight : row.PieceWeights) {
    std::string key = weight.Uid;
    if (key.find("Main") != std::string::npos) {
      std::string digits;
      // The cast matters: std::isdigit is undefined for negative values, which a plain char may
      // hold.
      for (char c : key)
        if (std::isdigit(static_cast<unsigned char>(c))) digits += c;
      key = std::string(buildingLine) + digits;
    }
    keys.emplace(key, weight.Weight);
  }
  return keys;
}

// The character is chosen once, so all its copies in one roll are the same character, while each
// copy draws its own level. The piece table isn't reduced by a draw, so the same piece can come up
// repeatedly.
std::vector<std::string> ChestContents::RollRow(const ChestObject& row,
                                                const engine::OrderedMap<std::string, int>& pieceKeys) {
  std::vector<std::string> out;
  AppendPicks(out, Count(row.ProductionAmount), &GetPlant);
  AppendPicks(out, Count(row.ResourcesAmount), &GetResource);
  if (std::optional<std::string> character = NextCharacter()) {
    const int n = Count(row.CharactersAmount);
    const std::string levelWeights = CharacterLevelWeights();
    for (int i = 0; i < n; ++i)
      if (auto level = RandomUtils::RandBound("1,2,3", levelWeights, ',')) out.push_back(*character + *level);
  }
  for (int i = 0; i < row.PieceAmount; ++i)
    if (auto id = Pick(pieceKeys)) out.push_back(std::move(*id));
  return out;
}

std::vector<std::string> ChestContents::CalChestObjects(const Chest& data) {
  const ChestObject* row = ChestsManager::Instance()->GetChest(data.obid);
  if (!row) return {};
  return RollRow(*row, PieceKeys(*row, EnumNames::Name(data.objType)));
}

std::vector<std::string> ChestContents::CalSKPackObjects(const SKPack& data) {
  const ChestObject* row = ChestsManager::Instance()->GetSKPack(data.obid);
  if (!row) return {};
  // The row belongs to the manager and is const, so the change is made on a copy.
  ChestObject noPieces = *row;
  noPieces.PieceAmount = 0;  // packs hold no weighted pieces
  return RollRow(noPieces, {});
}

std::vector<std::string> ChestContents::CalLandChestObjects(std::string_view obid) {
  const ChestObject* row = ChestsManager::Instance()->GetChest(obid);
  if (!row) return {};
  engine::OrderedMap<std::string, int> keys;
  for (const WeightObject& weight : row->PieceWeights) {
    // Only an obid is known here, with no building type to supply a line, so these entries are
    // dropped and the remaining weights share the draw.
    if (weight.Uid.find("Main") != std::string::npos) continue;
    // An empty answer means there is no replacement, and the template's own id is kept.
    const std::string swapped = PieceManager::Instance()->GetObidByTemplateObid(weight.Uid);
    keys.emplace(swapped.empty() ? weight.Uid : swapped, weight.Weight);
  }
  return RollRow(*row, keys);
}

// Gives chances for a single piece draw, not multiplied by PieceAmount. GetPlant and GetResource
// really draw, so a call advances the random stream and two calls may name different ids.
engine::OrderedMap<std::string, float> ChestContents::CalChestObjectsWithWeight(const Chest& data) {
  engine::OrderedMap<std::string, float> chances;
  const ChestObject* row = ChestsManager::Instance()->GetChest(data.obid);
  if (!row) return chances;
  if (row->ProductionAmount && row->ProductionAmount->Min > 0)
    if (auto id = GetPlant()) chances.emplace(*id, 1.0f);
  if (row->ResourcesAmount && row->ResourcesAmount->Min > 0)
    if (auto id = GetResource()) chances.emplace(*id, 1.0f);
  if (std::optional<std::string> character = NextCharacter()) {
    chances.emplace(*character + "1", 0.25f);
    chances.emplace(*character + "2", 0.5f);
    chances.emplace(*character + "3", 0.25f);
  }
  // Summed over every weight in the row, as PieceKeys renames "Main" entries instead of dropping
  // them: a weight of 30 in a sum of 120 shows 0.25. A zero sum shows 0 and avoids the division.
  float sum = 0;
  for (const WeightObject& weight : row->PieceWeights) sum += static_cast<float>(weight.Weight);
  for (const auto& [key, weight] : PieceKeys(*row, EnumNames::Name(data.objType)))
    chances.emplace(key, sum > 0 ? static_cast<float>(weight) / sum : 0.0f);
  return chances;
}
