/*
 * Turns a catalogue entry into the data object behind an island piece, and answers how that object
 * merges and what it restores. NewPieceData picks the class by category; from then on the class
 * works out its top level and sameness from the entry held in pieceType, so replacing the entry
 * changes the answers. The obid is a separate copy that does not follow such a change. TakeBack
 * runs on an object already made from its entry and lets the base restore its share before the
 * kind adds its own fields.
 */
#include "game/islands/pieces/IslandPieces.h"

#include "game/board/PieceManager.h"
#include "game/catalogue/PieceTypesManager.h"

namespace {

int CatalogueMaximum(const PieceType& entry) {
  PieceTypesManager* catalogue = PieceTypesManager::Instance();
  return catalogue ? catalogue->GetPieceTypeMaxLevel(entry) : 0;
}

// Matches the letters anywhere in the id and is case-sensitive.
bool IsFakeId(const std::string& obid) { return obid.find("Fake") != std::string::npos; }

bool IsCrystalBooster(const PieceType& entry) {
  return entry.categoryId == islands::category::kBooster && entry.typeId == 1;
}

template <class Kind, class... Args>
std::unique_ptr<PieceData> Make(Args&&... args) {
  return std::make_unique<Kind>(std::forward<Args>(args)...);
}

}  // namespace

namespace islands {

std::unique_ptr<PieceData> NewPieceData(const PieceType& entry) {
  namespace c = category;
  std::unique_ptr<PieceData> data;
  switch (entry.categoryId) {
    case c::kEventBuilding: data = Make<EventBuildingData>(entry); break;
    case c::kCharacter: data = Make<NPCData>(); break;
    case c::kChest:
    case c::kEventChest:
    case c::kEventChestA:
    case c::kEventChestB:
    case c::kEventChestC:
    case c::kSuperChest:
    case c::kSpecialChest: data = Make<ChestData>(entry); break;
    case c::kPack: return nullptr;
    case c::kMana:
    case c::kCrystal:
    case c::kCoin: data = Make<CurrencyData>(); break;
    case c::kIslandEnergy: data = Make<EnergyData>(); break;
    case c::kBooster:
      // Only type 1 has a data class, so 900 with type 2 or 3 gives null, and callers must test
      // the result before using it.
      if (entry.typeId != 1) return nullptr;
      data = Make<BoostCRData>();
      break;
    case c::kObstacle:
    case c::kEventObstacle: data = Make<ObstaclePieceData>(); break;
    case c::kSpecial:
    case c::kEventSpecial: data = Make<EventSpecialData>(); break;
    // Categories 520 and 530 land here too: such a chest becomes a plain piece, and two of one
    // entry are the same by the base rule.
    default: data = Make<PieceData>(); break;
  }
  // Kinds built without arguments get their entry and level only here. The obid needs its own
  // assignment because SetPieceType leaves it alone.
  data->SetPieceType(entry);
  data->obid = entry.obid;
  return data;
}

}  // namespace islands

// ---- buildings

EventBuildingData::EventBuildingData(const PieceType& entry) : isFake(IsFakeId(entry.obid)) { SetPieceType(entry); }

int EventBuildingData::GetMaxLevel() const { return CatalogueMaximum(pieceType); }

// Judges the level passed in, not the building's own: with a maximum of 16, a level 2 building
// answers true for 15 and false for 16.
bool EventBuildingData::IsMergeableLevel(int level) const {
  return level != GetMaxLevel() && !isFake && HasLevelAbove(level);
}

// Both sides are checked for being placeholders, so two E1_A3Fake are not the same although their
// entries match.
bool EventBuildingData::IsSame(const MergeObject& other) const {
  const auto* building = dynamic_cast<const EventBuildingData*>(&other);
  return building && !isFake && !building->isFake && SameEntry(*building);
}

void EventBuildingData::TakeBack(const PieceData& saved) {
  PieceData::TakeBack(saved);
  startTime = saved.startTime;
  castTime = saved.castTime;
}

std::string EventBuildingData::GetRealObid() const {
  std::string real = pieceType.obid;
  // The search resumes where the text was cut out, so each occurrence goes: E1_A3Fake gives E1_A3.
  for (size_t at = real.find("Fake"); at != std::string::npos; at = real.find("Fake", at)) real.erase(at, 4);
  return real;
}

// E1_A3Fake at level 3 takes the entry E1_A3 at level 4, while obid still reads E1_A3Fake. The
// flag is derived again from the new entry, so a next entry that is itself a placeholder keeps the
// piece one.
void EventBuildingData::SetNotFake() {
  if (!isFake) return;
  PieceTypesManager* catalogue = PieceTypesManager::Instance();
  const PieceTypePtr next = catalogue ? catalogue->GetPieceTypeByLevel(pieceType, pieceType.level + 1) : nullptr;
  if (!next) return;  // a placeholder at the top of its family stays one rather than lose its entry
  SetPieceType(*next);
  isFake = IsFakeId(next->obid);
}

// ---- characters, specials

int NPCData::GetMaxLevel() const { return CatalogueMaximum(pieceType); }

void NPCData::TakeBack(const PieceData& saved) {
  PieceData::TakeBack(saved);
  loots = saved.loots;
}

int EventSpecialData::GetMaxLevel() const { return CatalogueMaximum(pieceType); }

void EventSpecialData::TakeBack(const PieceData& saved) {
  PieceData::TakeBack(saved);
  loots = saved.loots;
}

// ---- chests

ChestData::ChestData(const PieceType& entry)
    : isMerge(entry.categoryId != islands::category::kChestNoMerge1 &&
              entry.categoryId != islands::category::kChestNoMerge2) {
  SetPieceType(entry);
}

int ChestData::GetMaxLevel() const { return CatalogueMaximum(pieceType); }

bool ChestData::IsSame(const MergeObject& other) const {
  const auto* chest = dynamic_cast<const ChestData*>(&other);
  // isMerge is tested on both chests so that the answer does not depend on which one is asked.
  return chest && isMerge && chest->isMerge && SameEntry(*chest);
}

void ChestData::TakeBack(const PieceData& saved) {
  PieceData::TakeBack(saved);
  loots = saved.loots;
}

// ---- currencies, boosters

int CurrencyData::GetMaxLevel() const { return CatalogueMaximum(pieceType); }

bool CurrencyData::IsSame(const MergeObject& other) const {
  // The class counts as well as the entry: a plain PieceData holding a currency entry is refused
  // here.
  const auto* currency = dynamic_cast<const CurrencyData*>(&other);
  return currency && SameEntry(*currency);
}

bool BoostCRData::IsSame(const MergeObject& other) const {
  const auto* piece = dynamic_cast<const PieceData*>(&other);
  // For anything but a crystal booster the other piece does not matter: level 4 joins it, level 2
  // does not.
  if (!piece || !IsCrystalBooster(piece->pieceType)) return IsMaxLevel();
  const auto* booster = dynamic_cast<const BoostCRData*>(piece);
  // Two level 4 boosters have equal levels but are refused, since there is nothing above 4 to
  // merge into.
  return booster && booster->pieceType.level == pieceType.level && !IsMaxLevel() && !booster->IsMaxLevel();
}

// ---- obstacles

bool ObstaclePieceData::IsSame(const MergeObject& other) const {
  const auto* obstacle = dynamic_cast<const ObstaclePieceData*>(&other);
  return obstacle && obstacle->pieceType.categoryId == pieceType.categoryId &&
         obstacle->pieceType.level == pieceType.level;
}

void ObstaclePieceData::TakeBack(const PieceData& saved) {
  PieceData::TakeBack(saved);
  startTime = saved.startTime;
  loots = saved.loots;
  // The cut count exists only in obstacle data; a saved piece of another kind leaves the current
  // count untouched.
  if (const auto* obstacle = dynamic_cast<const ObstaclePieceData*>(&saved)) cutTimes = obstacle->cutTimes;
}

// Rows are keyed by the template id, not by the obstacle's own obid. The first row matching both
// template and step wins.
const ObstacleConfig* ObstaclePieceData::GetObstacleConfig(int step) const {
  PieceManager* pieces = PieceManager::Instance();
  const std::string templ = pieces->GetTemplateObidByObid(obid);
  if (templ.empty()) return nullptr;
  for (const ObstacleConfig& row : pieces->obstacleConfig())
    if (row.obid == templ && row.index == step) return &row;
  return nullptr;
}

// Reads the row of the current count, so cutTimes must already include the cut being rewarded: at
// 2 it pays row 2, while the energy cost comes from row 3.
CurrencyTable ObstaclePieceData::GetObstacleStepReward() const {
  const ObstacleConfig* row = GetObstacleConfig(cutTimes);
  return row ? row->stepRewards : CurrencyTable{};
}

int ObstaclePieceData::GetObstacleEnergyCost() const {
  const ObstacleConfig* row = GetObstacleConfig(cutTimes + 1);
  if (!row) return 0;
  auto it = row->cost.find(Define::Currency::EVENTENERGY);
  return it == row->cost.end() ? 0 : it->second;
}
