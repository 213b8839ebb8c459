/*
 * Gives the piece kinds their ids, level limits and matching rules. The constructors fill in the
 * type, the sub-kind, the level and the obid text under which the configuration tables know the
 * piece. Those that take an id split it by the kind's pattern and pass the parts to the typed
 * constructor, so both ways end with the same fields. IsSame then compares two pieces by class,
 * sub-kind and level, with extra conditions for some kinds. Plants and obstacles also read rows
 * from the piece tables, where a missing manager or row counts as no cost and no reward.
 */
#include "game/board/MergeObject.h"

#include <algorithm>

#include "game/board/PieceId.h"
#include "game/board/PieceManager.h"
#include "game/board/PiecesReproductionManager.h"
#include "game/catalogue/PieceKeys.h"
#include "game/foundation/EnumNames.h"

namespace {

using B = Define::BuildingType;
using K = Define::PieceType;

std::string Name(auto value) { return std::string(EnumNames::Name(value)); }

// Caps a level at `max` when the sub-kind has one (0 is none).
int Capped(int level, int max) { return max > 0 ? std::min(level, max) : level; }

// Both ends are included. The comparison follows the order in which the enum declares its values,
// so a value inserted between the two ends joins the range.
bool InRange(auto type, auto first, auto last) { return type >= first && type <= last; }

// Reads one part of an id as an enum value. In the constructors below part 0 is the sub-kind and
// part 1 the level.
template <class E>
E EnumPart(std::string_view id, const char* pattern, size_t index, E fallback) {
  return board::PartEnum(board::SplitPieceKey(id, pattern), index, fallback);
}
int IntPart(std::string_view id, const char* pattern, size_t index, int fallback) {
  return board::PartInt(board::SplitPieceKey(id, pattern), index, fallback);
}

// The constructor of a kind whose level is cut to its table's maximum before the id is written.
template <class T, class E>
void Levelled(T& piece, K kind, E subKind, int level) {
  // The level is cut before the id is written, so the two agree: a building of sub-kind A asked
  // for at level 9 becomes level 7 with the id of level 7. A sub-kind without a maximum keeps the
  // level it was given.
  piece.type = kind;
  piece.objType = subKind;
  piece.level = Capped(level, T::GetMaxLevel(subKind));
  piece.obid = T::GetObid(subKind, piece.level);
}

PieceManager* Pieces() { return PieceManager::Instance(); }

// No row and a row without an energy price both give 0, so a caller cannot tell them apart.
int EnergyOf(const ObstacleConfig* row) {
  if (!row) return 0;
  auto it = row->cost.find(Define::Currency::ENERGY);
  return it == row->cost.end() ? 0 : it->second;
}

}  // namespace

// ---- Building -----------------------------------------------------------------------------------------------

std::string Building::GetObid(Define::BuildingType type, int level) { return catalogue::BuildingObid(type, level); }

// The 0 for other sub-kinds means two things: the constructor does not cut the level, and
// IsMergeableLevel refuses to merge them.
int Building::GetMaxLevel(Define::BuildingType type) {
  switch (type) {
    case B::A: return 7;
    case B::B: case B::C: case B::D: return 8;
    case B::E: case B::F: case B::G: case B::H: return 9;
    case B::I: case B::J: case B::K: return 10;
    case B::L: return 11;
    case B::M: return 12;
    default: return 0;
  }
}

Building::Building(Define::BuildingType t, int lv) { Levelled(*this, K::BUILDING, t, lv); }

// Goes through the typed constructor, so a level read from an id is cut to the maximum as well.
Building::Building(std::string_view id)
    : Building(EnumPart(id, board::PATTERN_BUILDING, 0, B::A), IntPart(id, board::PATTERN_BUILDING, 1, 0)) {}

// Sub-kind A has maximum 7, so level 6 can merge and 7 cannot. The comparison is for inequality
// and expects a level no higher than the maximum, which the constructor ensures for the piece's
// own level.
bool Building::IsMergeableLevel(int lv) const { return GetMaxLevel() > 0 && lv != GetMaxLevel() && isBuildingActive; }

// Both buildings have to be active. The maximum level is not looked at here; that is left to
// IsMergeableLevel.
bool Building::IsSame(const MergeObject& other) const {
  const auto* o = dynamic_cast<const Building*>(&other);
  return o && o->objType == objType && o->level == level && isBuildingActive && o->isBuildingActive;
}

// ---- Special ------------------------------------------------------------------------------------------------

std::string Special::GetObid(Define::SpecialType t, int lv) { return "SN_" + Name(t) + std::to_string(lv); }

// Sub-kinds outside A to D get 0, so their level is not cut and they do not merge.
int Special::GetMaxLevel(Define::SpecialType t) {
  return InRange(t, Define::SpecialType::A, Define::SpecialType::D) ? 11 : 0;
}

Special::Special(Define::SpecialType t, int lv) { Levelled(*this, K::SN, t, lv); }

Special::Special(std::string_view id)
    : Special(EnumPart(id, board::PATTERN_SN, 0, Define::SpecialType::A), IntPart(id, board::PATTERN_SN, 1, 0)) {}

bool Special::IsMergeableLevel(int lv) const { return GetMaxLevel() > 0 && lv != GetMaxLevel() && isBuildingActive; }

// The cast keeps a Special from matching a Building that happens to have the same level.
bool Special::IsSame(const MergeObject& other) const {
  const auto* o = dynamic_cast<const Special*>(&other);
  return o && o->objType == objType && o->level == level && isBuildingActive && o->isBuildingActive;
}

// ---- Character and Decoration -------------------------------------------------------------------------------

std::string Character::GetObid(Define::Character c) { return catalogue::CharacterObid(c); }

// A character has the one level 1, and its id is made from the character alone.
Character::Character(Define::Character c) {
  type = K::CHARACTER;
  objType = c;
  level = 1;
  obid = GetObid(c);
}

std::string Decoration::GetObid(Define::Character c, int lv) { return catalogue::DecorationObid(c, lv); }

int Decoration::GetMaxLevel(Define::Character c) {
  using C = Define::Character;
  switch (c) {
    case C::A: return 1;
    case C::B: return 3;
    case C::C: return 6;
    case C::D: return 7;
    case C::E: case C::F: case C::G: case C::H: case C::I: return 8;
    case C::J: case C::K: case C::L: return 9;
    case C::M: return 11;
    default: return 0;
  }
}

Decoration::Decoration(Define::Character c, int lv) { Levelled(*this, K::DECORATION, c, lv); }

// An id whose character falls back to UNKNOW gets no maximum, so its level stays as it was read.
Decoration::Decoration(std::string_view id)
    : Decoration(EnumPart(id, board::PATTERN_NPC, 0, Define::Character::UNKNOW), IntPart(id, board::PATTERN_NPC, 1, 0)) {}

// Decorations have no active state to compare, unlike buildings.
bool Decoration::IsSame(const MergeObject& other) const {
  const auto* o = dynamic_cast<const Decoration*>(&other);
  return o && o->objType == objType && o->level == level;
}

// ---- Plant --------------------------------------------------------------------------------------------------

std::string Plant::GetObid(Define::PlantType t, int lv) { return catalogue::PlantObid(t, lv); }

int Plant::GetMaxLevel(Define::PlantType t) { return InRange(t, Define::PlantType::A, Define::PlantType::J) ? 5 : 0; }

// The level is taken as given and not cut to the maximum. The obid must be written before the
// lookup below, which uses it as its key.
Plant::Plant(Define::PlantType t, int lv) {
  type = K::PLANT;
  objType = t;
  level = lv;
  obid = GetObid(t, lv);
  // The harvests its reproduction row gives (none without one, or before the table is read).
  if (const PiecesReproductionManager* rows = PiecesReproductionManager::Existing())
    if (const PiecesReproductionObject* row = rows->GetReproductionObject(obid)) curLimit = row->Limit;
}

bool Plant::IsSame(const MergeObject& other) const {
  const auto* o = dynamic_cast<const Plant*>(&other);
  return o && o->objType == objType && o->level == level;
}

// Gives null before the piece manager exists; EnergyOf accepts that and turns it into a cost of 0.
const ObstacleConfig* Plant::GetObstacleConfig(std::string_view obstacleObid) {
  PieceManager* pieces = Pieces();
  return pieces ? pieces->GetObstacleConfig(obstacleObid) : nullptr;
}

int Plant::GetObstacleEnergyCost(std::string_view obstacleObid) { return EnergyOf(GetObstacleConfig(obstacleObid)); }

// ---- Currency -----------------------------------------------------------------------------------------------

int Currency::GetMaxLevel(Define::Currency c) {
  switch (c) {
    case Define::Currency::MANA: return 6;
    case Define::Currency::COIN: return 8;
    case Define::Currency::CRYSTAL: return 6;
    default: return 0;
  }
}

// Three currencies have a piece id, such as Soft3 for coins at level 3. For others no branch
// writes obid, and the level is not cut for any of them.
Currency::Currency(Define::Currency c, int lv) {
  type = K::CURRENCY;
  objType = c;
  level = lv;
  if (c == Define::Currency::COIN) obid = "Soft" + std::to_string(lv);
  if (c == Define::Currency::CRYSTAL) obid = "Hard" + std::to_string(lv);
  if (c == Define::Currency::MANA) obid = "Mana" + std::to_string(lv);
}

bool Currency::IsSame(const MergeObject& other) const {
  const auto* o = dynamic_cast<const Currency*>(&other);
  return o && o->objType == objType && o->level == level;
}

// ---- Obstacle and Res ---------------------------------------------------------------------------------------

int Obstacle::GetMaxLevel(Define::BuildingType t) { return InRange(t, B::A, B::M) ? 9 : 0; }

// The level comes before the name, and it is cut inside the id: level 12 of sub-kind A is written
// with OB9.
std::string Obstacle::GetObid(Define::BuildingType t, int lv) {
  return "OB" + std::to_string(Capped(lv, GetMaxLevel(t))) + "_" + Name(t);
}

// Only the id is cut to the maximum; the level field keeps the number it was given.
Obstacle::Obstacle(Define::BuildingType t, int lv, bool draggable) {
  type = K::OBSTACLE;
  objType = t;
  level = lv;
  isDragable = draggable;
  obid = GetObid(t, lv);
}

bool Obstacle::IsSame(const MergeObject& other) const {
  const auto* o = dynamic_cast<const Obstacle*>(&other);
  return o && o->objType == objType && o->level == level;
}

// The step takes the place of the level in the id, so for sub-kinds A to M a step above 9 reads
// the row of step 9.
const ObstacleConfig* Obstacle::GetObstacleConfig(int step) const {
  PieceManager* pieces = Pieces();
  return pieces ? pieces->GetObstacleConfig(Obstacle::GetObid(objType, step)) : nullptr;
}

// The reward comes from the row of the current cutTimes, while the energy cost below comes from
// the next one. With cutTimes at 2, the reward is read from row 2 and the cost from row 3.
CurrencyTable Obstacle::GetObstacleStepReward() const {
  const ObstacleConfig* row = GetObstacleConfig(cutTimes);
  return row ? row->stepRewards : CurrencyTable{};
}

int Obstacle::GetObstacleEnergyCost() const { return EnergyOf(GetObstacleConfig(cutTimes + 1)); }

int Res::GetMaxLevel(Define::BuildingType t) { return InRange(t, B::A, B::M) ? 6 : 0; }

std::string Res::GetObid(Define::BuildingType t, int lv) {
  return "HL" + std::to_string(Capped(lv, GetMaxLevel(t))) + "_" + Name(t);
}

// The Obstacle constructor runs first and sets the sub-kind, level and drag flag. It also writes
// its own type and OB id, so both have to be replaced here afterwards.
Res::Res(Define::BuildingType t, int lv, bool draggable) : Obstacle(t, lv, draggable) {
  type = K::RESOURCE;
  obid = GetObid(t, lv);
}

// Casting to Res means a plain obstacle of the same sub-kind and level does not match.
bool Res::IsSame(const MergeObject& other) const {
  const auto* o = dynamic_cast<const Res*>(&other);
  return o && o->objType == objType && o->level == level;
}

// Looks up the HL rows, whose ids stop at step 6 for sub-kinds A to M, where those of an obstacle
// go on to 9.
const ObstacleConfig* Res::GetObstacleConfig(int step) const {
  PieceManager* pieces = Pieces();
  return pieces ? pieces->GetObstacleConfig(Res::GetObid(objType, step)) : nullptr;
}

int Res::GetObstacleEnergyCost() const { return EnergyOf(GetObstacleConfig(cutTimes + 1)); }

// ---- Chest --------------------------------------------------------------------------------------------------

Chest::Chest(std::string pre, std::string templ, int lv, Define::BuildingType t, std::string suffix)
    : objType(t), prefix(std::move(pre)), templete(std::move(templ)), free(std::move(suffix)) {
  // The suffix picks one of four id forms and decides whether the chest can merge or is a free
  // one.
  type = K::CHEST;
  level = lv;
  // The plain chest uses all the parts: prefix P, template CH and level 3 give PCH3_ followed by
  // the sub-kind's name.
  if (free.empty()) {
    obid = prefix + templete + std::to_string(level) + "_" + Name(objType);
    isMerge = true;
  } else if (free == "_Free" || free == "_Rich") {
    // The level is left out of this id, so these chests share one id across levels.
    obid = prefix + templete + "_" + Name(objType) + free;
    isFree = true;
  } else if (free == "TR") {
    // The prefix is not used and the sub-kind passed in is replaced by TR, which keeps these
    // chests from matching those of another sub-kind.
    obid = templete + std::to_string(level) + "_" + free;
    objType = B::TR;
    isMerge = true;
  } else {
    // Any other suffix is itself the end of the id: template CH with suffix Day gives CH_Day. The
    // sub-kind passed in is dropped.
    obid = templete + "_" + free;
    objType = B::UNKNOW;
    isFree = true;
  }
}

// Both chests must be of the merging sort, so a free chest matches nothing, not even another with
// the same id.
bool Chest::IsSame(const MergeObject& other) const {
  const auto* o = dynamic_cast<const Chest*>(&other);
  return o && isMerge && o->isMerge && o->objType == objType && o->level == level;
}

// ---- Food, Castle, Mine -------------------------------------------------------------------------------------

Food::Food(std::string_view id) {
  // The id is kept as it came, without being split, and no level is read from it.
  type = K::FOOD;
  obid = std::string(id);
}

std::string Castle::GetObid(Define::BuildingType t) { return catalogue::CastleObid(t); }

// A castle has size 4 and stays at level 1. The base flag is stored but does not change the id.
Castle::Castle(Define::BuildingType t, bool base) : objType(t), isBase(base) {
  type = K::CASTLE;
  size = 4;
  level = 1;
  obid = GetObid(t);
}

std::string Mine::GetObid(Define::BuildingType t) { return "MN_" + Name(t); }

// The id holds no level, so mines of one sub-kind share an obid whatever their level.
Mine::Mine(Define::BuildingType t, int lv) : objType(t) {
  type = K::MINE;
  size = 4;
  level = lv;
  obid = GetObid(t);
}

// ---- Packs and boosters -------------------------------------------------------------------------------------

std::string SKPack::GetObid(int lv) { return "SK" + std::to_string(lv) + "_PR"; }

SKPack::SKPack(int lv) {
  type = K::SK;
  level = lv;
  obid = GetObid(lv);
}

bool SKPack::IsSame(const MergeObject& other) const {
  const auto* o = dynamic_cast<const SKPack*>(&other);
  return o && o->level == level;
}

// The top level drops its number and is plain Boost_CR; the levels below it carry theirs, as in
// Boost_CR1.
std::string BoostCR::GetObid(int lv) { return lv == kMaxLevel ? "Boost_CR" : "Boost_CR" + std::to_string(lv); }

BoostCR::BoostCR(int lv) {
  type = K::BOOST_CR;
  level = lv;
  obid = GetObid(lv);
}

// The kind is checked before the cast because a booster at its top level matches a piece of any
// other kind. Two boosters match only at the same level below the top, so two finished ones do not
// combine.
bool BoostCR::IsSame(const MergeObject& other) const {
  if (other.GetDataType() != K::BOOST_CR) return IsMaxLevel();
  const auto* o = dynamic_cast<const BoostCR*>(&other);
  return o && o->level == level && level < kMaxLevel && o->level < o->GetMaxLevel();
}

std::string BoostWR::GetObid(int lv) { return lv == kMaxLevel ? "Boost_WR" : "Boost_WR" + std::to_string(lv); }

BoostWR::BoostWR(int lv) {
  type = K::BOOST_WR;
  level = lv;
  obid = GetObid(lv);
  // Only the top level has a delay to read. It keeps its initial value when the piece manager or
  // the row is missing.
  if (lv != kMaxLevel) return;
  PieceManager* pieces = Pieces();
  if (const PieceConfig* row = pieces ? pieces->GetPieceById("Boost_WR") : nullptr) delay = row->delay;
}

// Equal levels are enough here, including two at the top level, and there is no match with other
// kinds as BoostCR has.
bool BoostWR::IsSame(const MergeObject& other) const {
  const auto* o = dynamic_cast<const BoostWR*>(&other);
  return o && o->level == level;
}
