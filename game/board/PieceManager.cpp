/*
 * Reads the piece tables into memory, answers lookups by id, turns ids into pieces on the board,
 * and draws the loot of a cleared obstacle. LoadData fills the configs and their indexes, and must
 * run before the table lookups find anything. Creation goes from id to kind to typed data, which
 * is then handed to the creator for the board view. Level events replace the loot weights that
 * plant drops are drawn from. While a rush runs, template ids in the tables are resolved to that
 * rush's pieces.
 */
#include "game/board/PieceManager.h"

#include <algorithm>
#include <map>
#include <stdexcept>

#include "game/board/DataMap.h"
#include "game/board/LevelLootWeights.h"
#include "game/board/PieceRows.h"
#include "game/board/UIControl.h"
#include "game/board/UIMap.h"
#include "game/catalogue/PieceTypesManager.h"
#include "game/economy/LevelManager.h"
#include "game/foundation/EnumNames.h"
#include "game/foundation/EventDefine.h"
#include "game/foundation/RandomUtils.h"
#include "game/ports/Rush.h"
#include "game/startup/GameManager.h"
#include "game/startup/GamingData.h"
#include "game/board/TableRows.h"

namespace {

using K = Define::PieceType;

using board::ReadRows;

[[noreturn]] void Fail(std::string_view table, const std::string& why) { board::TableFailure(table, why); }

// A currency listed twice in one cell stops the load, because the assignment below would otherwise
// let the second amount replace the first unnoticed.
void AddCurrency(CurrencyTable& into, const CurrencyObject& item, std::string_view table) {
  const Define::Currency currency = Define::ToCurrency(item.Currency);
  if (into.find(currency) != into.end()) Fail(table, "the currency \"" + item.Currency + "\" twice");
  into[currency] = item.Amount;
}

CurrencyTable Currencies(const std::vector<CurrencyObject>& items, std::string_view table) {
  CurrencyTable out;
  for (const CurrencyObject& item : items) AddCurrency(out, item, table);
  return out;
}

CurrencyTable Currencies(const std::optional<CurrencyObject>& item, std::string_view table) {
  CurrencyTable out;
  if (item) AddCurrency(out, *item, table);
  return out;
}

// Index 0 of each pair is the normal weight, the one the obstacle loot code reads, and index 1 the
// alternative. An id that appears twice in the list keeps its last weights, unlike a currency,
// which fails.
StepWeights Weights(const std::vector<WeightObject>& rows) {
  StepWeights out;
  for (const WeightObject& w : rows) out[w.Uid] = {w.Weight, w.WeightAlternative};
  return out;
}

// A missing range becomes {0, 0}, which DrawCount turns into a draw of 0, so the part of the loot
// it governs drops nothing.
std::array<int32_t, 2> Range(const std::optional<MinMaxObject>& range) {
  return range ? std::array<int32_t, 2>{range->Min, range->Max} : std::array<int32_t, 2>{};
}

// A catalogue entry's level as event templates count it: the step number for buildings and specials.
int TemplateLevel(const PieceType& entry) {
  switch (entry.categoryId) {
    case 100: case 101: case 2200: case 2300: return entry.realLevel;
    default: return entry.level;
  }
}

}  // namespace

// The lists read as rows, and the indexes of the lookups by key. A key's first row wins, as a walk would find.
struct PieceManager::Indexed {
  std::vector<PieceSpawnConfig> spawns;
  std::vector<EventItemTempObject> eventItems;
  std::vector<CastleExchangeObject> exchanges;
  // The indexes hold positions, not pointers, so they survive the growth of the lists while
  // loading. The two for obstacles point into obstacleConfig_, which lies outside this struct, so
  // that list and this object must be replaced together.
  std::unordered_map<std::string, size_t> obstacleByObid;
  std::map<std::pair<std::string, int>, size_t, std::less<>> obstacleByStep;
  std::map<std::pair<std::string, int>, size_t, std::less<>> spawnByStep;
  std::unordered_map<int, int> exchangeByLevel;
  // Template name → its rows, in table order.
  std::unordered_map<std::string, std::vector<size_t>> eventItemsByTemplate;
  // Rush name + "\n" + piece id → the template of the first row naming that piece for that rush.
  std::unordered_map<std::string, std::string> templateByRushPiece;
};

// Starting with an empty Indexed lets lookups made before LoadData find nothing instead of
// following a null pointer.
PieceManager::PieceManager() : indexed_(std::make_unique<Indexed>()) {}
PieceManager::~PieceManager() = default;

// The order of the three push_back calls is fixed: OnDestroy takes the handles back by position.
// The callbacks capture this, so they must not outlive the manager.
void PieceManager::Awake() {
  listeners_.push_back(GameEvent::LEVEL_UP.AddListener([this](int level) { UpdateLevelLootWeight(level); }));
  listeners_.push_back(GameEvent::LEVEL_DATA_INIT.AddListener([this](int level) { UpdateLevelLootWeight(level); }));
  listeners_.push_back(
      GameEvent::NEW_PIECE_UNLOCKED.AddListener([this](const std::string& obid) { UpdatePieceLootWeight(obid); }));
}

// Needs an earlier Awake, since at() throws when a handle is missing.
void PieceManager::OnDestroy() {
  Singleton<PieceManager>::OnDestroy();
  PubSub::RemoveListener(EventDefine::LEVEL_UP, listeners_.at(0));
  PubSub::RemoveListener(EventDefine::LEVEL_DATA_INIT, listeners_.at(1));
  PubSub::RemoveListener(EventDefine::NEW_PIECE_UNLOCKED, listeners_.at(2));
  listeners_.clear();
}

// ---- Tables ---------------------------------------------------------------------------------------------------

void PieceManager::LoadData() { LoadData(board::PackedTables()); }

// Everything is built in locals and moved into the members at the end, so a table that fails by
// exception halfway leaves the earlier data whole. A reload ends the life of the rows that
// pointers and references from the getters refer to, so callers must fetch them again.
void PieceManager::LoadData(const TableReader& read) {
  std::unordered_map<std::string, PieceConfig> pieces;
  for (const PieceObject& row : ReadRows<PieceObject>(read, "Pieces")) {
    PieceConfig c;
    c.obid = row.Uid;
    c.delay = row.Delay;
    c.unlockBonus = Currencies(row.UnlockBonus, "Pieces");
    c.createRewards = Currencies(row.CreateRewards, "Pieces");
    c.exchangePrice = Currencies(row.ExchangePrice, "Pieces");
    c.spawnResources = Currencies(row.SpawnResources, "Pieces");
    if (!pieces.emplace(row.Uid, std::move(c)).second) Fail("Pieces", "the id \"" + row.Uid + "\" twice");
  }

  std::vector<ObstacleConfig> obstacles;
  auto indexed = std::make_unique<Indexed>();
  for (const ObstacleObject& row : ReadRows<ObstacleObject>(read, "Obstacles")) {
    ObstacleConfig c;
    c.obid = row.Uid;
    c.index = row.Index;
    c.delay = row.Delay;
    c.chestId = row.ChestId;
    c.pieceAmount = row.PieceAmount;
    c.charactersAmount = Range(row.CharactersAmount);
    c.holdersAmount = Range(row.HoldersAmount);
    c.productionAmount = Range(row.ProductionAmount);
    c.pieceWeights = Weights(row.PieceWeights);
    c.cost = Currencies(row.Price, "Obstacles");
    c.stepRewards = Currencies(row.StepRewards, "Obstacles");
    // emplace leaves an existing key alone, which is what makes the first row win. With rows
    // ("OB1_A", 0) and ("OB1_A", 1) at positions 4 and 5, the id alone leads to 4 and the id with
    // step 1 to 5. Both lines must come before push_back, which empties c and changes the size
    // used as the position.
    indexed->obstacleByObid.emplace(c.obid, obstacles.size());
    indexed->obstacleByStep.emplace(std::pair{c.obid, c.index}, obstacles.size());
    obstacles.push_back(std::move(c));
  }

  engine::OrderedMap<std::string, std::vector<int32_t>> characterLoot;
  {
    const auto lists =
        board::ReadTable<engine::OrderedMap<std::string, std::vector<WeightObject>>>(read, "CharacterLoot");
    for (const auto& [key, rows] : lists) {
      const std::string name = key == "PieceWeights" ? "common" : key == "ChestWeights" ? "chest" : "";
      std::vector<int32_t> weights;
      // Only the weight is kept, and its position carries the meaning: in the common list, entry i
      // stands for decoration level i + 1 in GetRemoveObstacleLoots.
      for (const WeightObject& w : rows) weights.push_back(w.Weight);
      characterLoot[name] = std::move(weights);
    }
  }

  std::unordered_map<std::string, CastleConfig> castles;
  for (const CastleObject& row : ReadRows<CastleObject>(read, "Castle")) {
    CastleConfig c;
    c.id = row.Uid;
    c.delay = row.Delay;
    c.pieceAmount = row.PieceAmount;
    c.pieceWeights = Weights(row.PieceWeights);
    c.cost = Currencies(row.Price, "Castle");
    c.stepRewards = Currencies(row.StepRewards, "Castle");
    if (!castles.emplace(row.Uid, std::move(c)).second) Fail("Castle", "the id \"" + row.Uid + "\" twice");
  }

  indexed->spawns = ReadRows<PieceSpawnConfig>(read, "piecesSpawn");
  for (size_t i = 0; i < indexed->spawns.size(); ++i)
    indexed->spawnByStep.emplace(std::pair{indexed->spawns[i].Uid, indexed->spawns[i].Index}, i);
  indexed->eventItems = ReadRows<EventItemTempObject>(read, "EventItemTemp");
  for (size_t i = 0; i < indexed->eventItems.size(); ++i) {
    const EventItemTempObject& row = indexed->eventItems[i];
    // A template may span several rows, so all positions are kept in table order for
    // GetObidByTemplateObid, which takes the first row that names the running rush.
    indexed->eventItemsByTemplate[row.Template].push_back(i);
    // The line break between rush name and piece id keeps pairs apart that would otherwise run
    // together: "ab" with "c" and "a" with "bc" give different keys.
    for (const EventPieceObject& event : row.EventList)
      for (const std::string& piece : event.PieceList)
        indexed->templateByRushPiece.emplace(event.eventName + "\n" + piece, row.Template);
  }
  indexed->exchanges = ReadRows<CastleExchangeObject>(read, "CastleExchange");
  for (const CastleExchangeObject& row : indexed->exchanges) indexed->exchangeByLevel.emplace(row.level, row.coin);

  pieceConfig_ = std::move(pieces);
  obstacleConfig_ = std::move(obstacles);
  characterLootWeight_ = std::move(characterLoot);
  castleConfig_ = std::move(castles);
  indexed_ = std::move(indexed);
}

const std::vector<PieceSpawnConfig>& PieceManager::pieceSpawnConfigs() const { return indexed_->spawns; }
const std::vector<EventItemTempObject>& PieceManager::eventItemTempObjectList() const { return indexed_->eventItems; }
const std::vector<CastleExchangeObject>& PieceManager::castleExchangeObjectList() const {
  return indexed_->exchanges;
}

const PieceConfig* PieceManager::GetPieceById(std::string_view obid) const {
  auto it = pieceConfig_.find(std::string(obid));
  return it == pieceConfig_.end() ? nullptr : &it->second;
}

const CurrencyTable* PieceManager::GetCreateReward(std::string_view key) const {
  const PieceConfig* row = GetPieceById(key);
  return row ? &row->createRewards : nullptr;
}

const CastleConfig* PieceManager::GetCastleById(std::string_view id) const {
  auto it = castleConfig_.find(std::string(id));
  return it == castleConfig_.end() ? nullptr : &it->second;
}

std::string PieceManager::GetPieceNameById(std::string_view obid) const {
  return GameManager::GetTranslation("piece.name." + std::string(obid));
}

// The level comes from the id: "A3" splits into "A" and "3", and the row for level 3 gives the
// coins. A level without a row falls back to 1 up to level 20 and to 1095 from 21 on; an id of
// another kind gives 1.
int PieceManager::GetBuildingExchangeByObid(std::string_view obid) const {
  if (GetPieceTypeByKey(obid) != K::BUILDING) return 1;
  const auto parts = SplitPieceKey(obid, PATTERN_BUILDING);
  if (parts.size() < 2) return 1;
  const int level = board::PartInt(parts, 1, 0);
  auto it = indexed_->exchangeByLevel.find(level);
  if (it != indexed_->exchangeByLevel.end()) return it->second;
  return level <= 20 ? 1 : 1095;
}

std::string PieceManager::RunningRush() { return ports::Use<Rush>().CurrentProgress().activityRush; }

// A mine counts once it is built: the level-0 site an area brings, or one under purple, drops no holders.
bool PieceManager::HasMineOnBoard(std::string_view obid) {
  if (UIMap* board = BoardScene::Get().map.get()) return board->GetSpecifyMineByObid(std::string(obid)) != nullptr;
  DataMap* map = DataMap::Instance();
  if (!map) return false;
  const auto mines = map->GetAllMinePiece();
  return std::any_of(mines.begin(), mines.end(),
                     [obid](const PieceSaveData* p) { return p->obid == obid && p->level >= 1; });
}

std::string PieceManager::GetTemplateObidByObid(std::string_view obid) const {
  const std::string rush = RunningRush();
  if (rush.empty()) return {};
  auto it = indexed_->templateByRushPiece.find(rush + "\n" + std::string(obid));
  return it == indexed_->templateByRushPiece.end() ? std::string() : it->second;
}

// Works in the opposite direction to GetTemplateObidByObid: a template id such as "X12" splits
// into the name "X1" and level 2, and the result is the first piece the rush lists for "X1" whose
// catalogue level is 2. Empty comes back when no rush runs, the id does not split, or no candidate
// fits.
std::string PieceManager::GetObidByTemplateObid(std::string_view templateObid) const {
  const std::string rush = RunningRush();
  if (rush.empty()) return {};
  const auto parts = SplitPieceKey(templateObid, PATTERN_PIECE_TEMPLATE);
  if (parts.size() < 2) return {};
  const int wanted = board::PartInt(parts, 1, -1);
  if (wanted < 0) return {};
  // If no row of the template names the rush, the template id itself stays the single candidate,
  // and it still has to be in the catalogue at the wanted level.
  std::vector<std::string> candidates{std::string(templateObid)};
  // The first row of the template that has an entry for the rush; a later row of the same template may have it.
  auto rows = indexed_->eventItemsByTemplate.find(parts[0]);
  for (size_t i : rows == indexed_->eventItemsByTemplate.end() ? std::vector<size_t>{} : rows->second) {
    const EventItemTempObject& row = indexed_->eventItems[i];
    auto event = std::find_if(row.EventList.begin(), row.EventList.end(),
                              [&](const EventPieceObject& e) { return e.eventName == rush; });
    if (event == row.EventList.end()) continue;
    candidates = event->PieceList;
    // The search ends with the first row that names the rush, even if none of its pieces has the
    // wanted level.
    break;
  }
  PieceTypesManager* catalogue = PieceTypesManager::Instance();
  if (!catalogue) return {};
  for (const std::string& id : candidates) {
    const PieceTypePtr entry = catalogue->GetPieceTypeByObid(id);
    if (entry && TemplateLevel(*entry) == wanted) return id;
  }
  return {};
}

// Goes from piece to template to spawn row: the piece id gives the template of the running rush,
// and that template with the piece's catalogue level is the key. The template is empty outside a
// rush, so only a row with an empty Uid could match then.
const PieceSpawnConfig* PieceManager::GetPieceSpawnConfig(std::string_view obid) const {
  PieceTypesManager* catalogue = PieceTypesManager::Instance();
  const PieceTypePtr entry = catalogue ? catalogue->GetPieceTypeByObid(obid) : nullptr;
  if (!entry) return nullptr;
  auto it = indexed_->spawnByStep.find(std::pair{GetTemplateObidByObid(obid), entry->level});
  return it == indexed_->spawnByStep.end() ? nullptr : &indexed_->spawns[it->second];
}

// An obLevel of -1 asks for the first row with the id, any other value for exactly that step, with
// no fallback to a nearby one. The pointer leads into obstacleConfig_ and holds until the next
// LoadData.
const ObstacleConfig* PieceManager::GetObstacleConfig(std::string_view obid, int obLevel) const {
  if (obLevel == -1) {
    auto it = indexed_->obstacleByObid.find(std::string(obid));
    return it == indexed_->obstacleByObid.end() ? nullptr : &obstacleConfig_[it->second];
  }
  auto it = indexed_->obstacleByStep.find(std::pair{std::string(obid), obLevel});
  return it == indexed_->obstacleByStep.end() ? nullptr : &obstacleConfig_[it->second];
}

// ---- Creation by id -------------------------------------------------------------------------------------------

namespace {

using B = Define::BuildingType;

// Copies the restored fields every kind keeps.
void CopyCommon(MergeObject& to, const MergeObject& from) {
  to.newCreatePiece = from.newCreatePiece;
  to.objectIndex = from.objectIndex;
  to.createPieceSource = from.createPieceSource;
}

template <class T>
const T* As(const MergeObject* data) {
  // The cast gives null when the data is absent or of another class, so the restore code can copy
  // the shared fields and skip the special ones.
  return dynamic_cast<const T*>(data);
}

}  // namespace

// Builds the data an id describes, then lays the saved state in mo over it. The id sets the
// starting type and level, with a default for a part that is missing; mo, when given, supplies the
// progress, and in the cases that copy level its value replaces the one from the id. Null comes
// back when the id names no kind that can be made here.
std::unique_ptr<MergeObject> PieceManager::MakePieceData(std::string_view obid, CreatePieceSource source,
                                                         const MergeObject* mo) const {
  const K kind = GetPieceTypeByKey(obid);
  auto split = [&](const char* pattern) { return SplitPieceKey(obid, pattern); };
  std::unique_ptr<MergeObject> made;
  switch (kind) {
    case K::BUILDING: {
      const auto p = split(PATTERN_BUILDING);
      auto d = std::make_unique<Building>(board::PartEnum(p, 0, B::A), board::PartInt(p, 1, 0));
      if (mo) {
        // Saved data of level 5 under the id "A3" gives a building of level 5, because this runs
        // after the constructor took 3 from the id.
        d->level = mo->level;
        d->castTime = mo->castTime;
        if (const auto* b = As<Building>(mo)) {
          d->isBuildingActive = b->isBuildingActive;
          d->startBuildingTime = b->startBuildingTime;
          d->isRedWorker = b->isRedWorker;
        }
      }
      made = std::move(d);
      break;
    }
    case K::SN: {
      const auto p = split(PATTERN_SN);
      auto d = std::make_unique<Special>(board::PartEnum(p, 0, Define::SpecialType::A), board::PartInt(p, 1, 0));
      if (mo) {
        d->level = mo->level;
        d->castTime = mo->castTime;
        if (const auto* b = As<Special>(mo)) {
          d->isBuildingActive = b->isBuildingActive;
          d->startBuildingTime = b->startBuildingTime;
          d->isRedWorker = b->isRedWorker;
        }
      }
      made = std::move(d);
      break;
    }
    case K::CHARACTER: {
      // The worker is recognised by its whole id and skips the NPC split; its saved startTime is
      // not restored.
      const bool worker = obid == PATTERN_WORKER_1;
      auto d = std::make_unique<Character>(
          worker ? Define::Character::WORKER_1 : board::PartEnum(split(PATTERN_NPC), 0, Define::Character::UNKNOW));
      if (mo) {
        d->castTime = mo->castTime;
        if (!worker) d->startTime = mo->startTime;
      }
      made = std::move(d);
      break;
    }
    case K::DECORATION: {
      const auto p = split(PATTERN_NPC);
      made = std::make_unique<Decoration>(board::PartEnum(p, 0, Define::Character::UNKNOW), board::PartInt(p, 1, 0));
      break;
    }
    case K::PLANT: {
      const auto p = split(PATTERN_PLANT);
      auto d = std::make_unique<Plant>(board::PartEnum(p, 0, Define::PlantType::A), board::PartInt(p, 1, 0));
      if (mo) {
        d->level = mo->level;
        d->loots = LootTable(mo->loots);  // the map type copies by construction only
        d->castTime = mo->castTime;
        if (const auto* pl = As<Plant>(mo)) {
          d->curLimit = pl->curLimit;
          d->startCollectTime = pl->startCollectTime;
          d->lastActiveTime = pl->lastActiveTime;
        }
      }
      made = std::move(d);
      break;
    }
    case K::CURRENCY: {
      const auto p = split(PATTERN_CURRENCY);
      made = std::make_unique<Currency>(board::CurrencyOfWord(p.empty() ? "" : p[0]), board::PartInt(p, 1, 0));
      break;
    }
    case K::OBSTACLE:
    case K::RESOURCE: {
      // Obstacles and resources share one branch, as both are handled as Obstacle. Their ids put
      // the number before the letter, so "OB9_M" gives level 9 from group 0 and type M from group
      // 1, the reverse of the order in "M12".
      const bool res = kind == K::RESOURCE;
      const auto p = split(res ? PATTERN_RESOURCE : PATTERN_OBSTACLE);
      const B t = board::PartEnum(p, 1, B::A);
      const int lv = board::PartInt(p, 0, 0);
      std::unique_ptr<Obstacle> d =
          res ? std::unique_ptr<Obstacle>(std::make_unique<Res>(t, lv, true)) : std::make_unique<Obstacle>(t, lv, false);
      if (mo) {
        d->level = mo->level;
        d->loots = LootTable(mo->loots);  // the map type copies by construction only
        if (!res) d->castTime = mo->castTime;
        if (const auto* o = As<Obstacle>(mo)) {
          d->lastActiveTime = o->lastActiveTime;
          d->cutTimes = o->cutTimes;
        }
      }
      made = std::move(d);
      break;
    }
    case K::CHEST: {
      const auto p = split(PATTERN_CHEST);
      auto part = [&](size_t i) { return i < p.size() ? p[i] : std::string(); };
      // The five groups are prefix, "CH", number, letter and ending. "CH_Free" has no number and
      // no letter, so it becomes level 1, type A, with "Free" as the ending; "SN_CH_B_Rich"
      // becomes level 1, type B.
      auto d = std::make_unique<Chest>(part(0), part(1), board::PartInt(p, 2, 1), board::PartEnum(p, 3, B::A), part(4));
      if (mo) {
        d->level = mo->level;
        d->loots = LootTable(mo->loots);  // the map type copies by construction only
        if (const auto* c = As<Chest>(mo)) d->seasonLootAdded = c->seasonLootAdded;
      }
      made = std::move(d);
      break;
    }
    case K::FOOD: {
      auto d = std::make_unique<Food>(obid);
      if (mo) d->loots = LootTable(mo->loots);  // the map type copies by construction only
      made = std::move(d);
      break;
    }
    case K::CASTLE: {
      const auto p = split(PATTERN_CASTLE);
      auto d = std::make_unique<Castle>(board::PartEnum(p, 0, B::A), p.size() > 1 && p[1] == "Fake");
      if (mo) {
        d->level = mo->level;
        d->loots = LootTable(mo->loots);  // the map type copies by construction only
        d->castTime = mo->castTime;
        if (const auto* c = As<Castle>(mo)) {
          d->isBase = c->isBase;
          d->buildingIndexs = c->buildingIndexs;
          d->curUpgradePrice = c->curUpgradePrice;
          d->startUnearthTime = c->startUnearthTime;
          d->startBuildingTime = c->startBuildingTime;
          d->isRedWorker = c->isRedWorker;
        }
      }
      made = std::move(d);
      break;
    }
    case K::MINE: {
      const auto p = split(PATTERN_MINE);
      auto d = std::make_unique<Mine>(board::PartEnum(p, 0, B::A), board::PartInt(p, 1, 0));
      if (mo) {
        d->level = mo->level;
        d->loots = LootTable(mo->loots);  // the map type copies by construction only
        d->castTime = mo->castTime;
        if (const auto* m = As<Mine>(mo)) {
          d->curLoop = m->curLoop;
          d->curUnearthLoop = m->curUnearthLoop;
          d->startMineBuildingTime = m->startMineBuildingTime;
          d->startUnearthTime = m->startUnearthTime;
          d->isRedWorker = m->isRedWorker;
        }
      }
      made = std::move(d);
      break;
    }
    case K::SK: {
      auto d = std::make_unique<SKPack>(board::PartInt(split(PATTERN_SK), 0, 1));
      if (mo) {
        d->level = mo->level;
        d->loots = LootTable(mo->loots);  // the map type copies by construction only
      }
      made = std::move(d);
      break;
    }
    case K::BOOST_CR: {
      // An id without a number, such as "Boost_CR", gets the highest level, while "Boost_CR2" gets
      // 2.
      auto d = std::make_unique<BoostCR>(board::PartInt(split(PATTERN_BOOST_CR), 0, BoostCR::kMaxLevel));
      if (mo) d->level = mo->level;
      made = std::move(d);
      break;
    }
    case K::BOOST_WR: {
      auto d = std::make_unique<BoostWR>(board::PartInt(split(PATTERN_BOOST_WR), 0, BoostWR::kMaxLevel));
      if (mo) {
        d->level = mo->level;
        d->delay = mo->delay;
      }
      made = std::move(d);
      break;
    }
    // With these cases written out and no default, a compiler can warn when a new kind is added
    // but not handled here.
    case K::UNKNOW:
    case K::WORKER_NORMAL:
      return nullptr;
  }
  made->createPieceSource = source;
  // Runs after the source is set, so a restored piece keeps the source saved in mo and the
  // argument counts only for pieces made without saved data.
  if (mo) CopyCommon(*made, *mo);
  return made;
}

namespace {

template <class T>
std::unique_ptr<T> Take(std::unique_ptr<MergeObject>& data) {
  // Ownership passes to the result and data is left null. The cast is unchecked, so T must be the
  // class that MakePieceData made for the kind in the matching case.
  return std::unique_ptr<T>(static_cast<T*>(data.release()));
}

}  // namespace

// Makes the data, hands it to the creator for the board view, and adds it to the map tallies
// unless the map is just being set up. Null means the id could not be made, the creator is gone,
// or the creator returned no view.
BoardPiece* PieceManager::CreatePieceById(std::string_view obid, MapTile* tile, UIGrass* start,
                                       CreatePieceSource source, const MergeObject* moData, bool creatByMapInit) {
  std::unique_ptr<MergeObject> data = MakePieceData(obid, source, moData);
  const std::shared_ptr<PieceBoardCreator> creator = creator_.lock();
  if (!data || !creator) return nullptr;
  // Kept for the count below: the creator owns the data from here on, and the view may drop it.
  const MergeObject counted = *data;
  // obid is only a view, so its text is copied to stay readable after the create call, whatever
  // happens to its owner.
  const std::string id(obid);
  BoardPiece* view = nullptr;
  switch (data->GetDataType()) {
    case K::BUILDING: view = creator->CreateBuildingToMap(Take<Building>(data), tile, start); break;
    case K::SN: view = creator->CreateBuildingToMap(Take<Special>(data), tile, start); break;
    case K::CHARACTER: view = creator->CreateCharacterToMap(Take<Character>(data), tile, start); break;
    case K::DECORATION: view = creator->CreateDecorationToMap(Take<Decoration>(data), tile, start); break;
    case K::PLANT: view = creator->CreatePlantToMap(Take<Plant>(data), tile, start); break;
    case K::CURRENCY: view = creator->CreateCurrencyToMap(Take<Currency>(data), tile, start); break;
    case K::OBSTACLE: view = creator->CreateObstacleToMap(Take<Obstacle>(data), tile, start); break;
    case K::RESOURCE: view = creator->CreateResToMap(Take<Res>(data), tile, start); break;
    case K::CHEST: view = creator->CreateChestToMap(Take<Chest>(data), tile, start); break;
    case K::FOOD: view = creator->CreateFoodToMap(Take<Food>(data), tile, start); break;
    case K::CASTLE: view = creator->CreateCastleToMap(Take<Castle>(data), tile, start); break;
    case K::MINE: view = creator->CreateMineToMap(Take<Mine>(data), tile, start); break;
    case K::SK: view = creator->CreateSKPackToMap(Take<SKPack>(data), tile, start); break;
    case K::BOOST_CR: view = creator->CreateBoostCRToMap(Take<BoostCR>(data), tile, start); break;
    case K::BOOST_WR: view = creator->CreateBoostWRToMap(Take<BoostWR>(data), tile, start); break;
    case K::UNKNOW:
    case K::WORKER_NORMAL: return nullptr;
  }
  if (!creatByMapInit && view && creator->StandsOnClearTile(view)) CountMapResource(counted, id);
  return view;
}

// The tallies live with the analytics facts, which report them.
void PieceManager::CountMapResource(const MergeObject& data, std::string_view obid) {
  GamingData* facts = GamingData::Instance();
  if (!facts) return;
  UserMapResourceData& tally = facts->userMapResourceData;
  auto bump = [&](std::optional<LootTable>& map) {
    if (!map) map.emplace();
    ++(*map)[std::string(obid)];
  };
  switch (data.GetDataType()) {
    case K::CURRENCY: {
      const PieceConfig* row = GetPieceById(obid);
      if (!row || !data.IsAvailable) return;
      // Coins and crystals count from level 2 up, mana at every level: a piece with 10 coins in
      // SpawnResources adds 10 to map_coins at level 2 and nothing at level 1.
      for (const auto& [currency, amount] : row->spawnResources) {
        if (currency == Define::Currency::COIN && data.level > 1) tally.map_coins += amount;
        if (currency == Define::Currency::CRYSTAL && data.level > 1) tally.map_crystal += amount;
        if (currency == Define::Currency::MANA) tally.map_potion += amount;
      }
      return;
    }
    case K::CHEST:
      if (obid.find("TR") != std::string_view::npos) bump(tally.map_rushChest);
      return;
    case K::BOOST_CR: bump(tally.map_magic); return;
    case K::BOOST_WR: bump(tally.map_worker); return;
    default: return;
  }
}

// Makes a castle or a mine at a given level without MakePieceData, so no source is passed, no
// saved state is restored and no tally is made. The level argument replaces the number in the id,
// and a castle is always made with the fake flag off. Other kinds give null.
BoardPiece* PieceManager::FixCreatePieceById(std::string_view obid, MapTile* tile, UIGrass* start, int level) {
  const std::shared_ptr<PieceBoardCreator> creator = creator_.lock();
  if (!creator) return nullptr;
  const K kind = GetPieceTypeByKey(obid);
  if (kind == K::CASTLE) {
    auto d = std::make_unique<Castle>(board::PartEnum(SplitPieceKey(obid, PATTERN_CASTLE), 0, B::A), false);
    d->level = level;
    return creator->CreateCastleToMap(std::move(d), tile, start);
  }
  if (kind == K::MINE) {
    auto d = std::make_unique<Mine>(board::PartEnum(SplitPieceKey(obid, PATTERN_MINE), 0, B::A), level);
    return creator->CreateMineToMap(std::move(d), tile, start);
  }
  return nullptr;
}

// ---- Loot weights and obstacle rewards ----------------------------------------------------------------------

void PieceManager::UpdateLevelLootWeight(int level) {
  LevelManager* levels = LevelManager::Instance();
  // Without a level manager the former weights stay in use.
  if (!levels) return;
  board::LevelLootWeights weights = board::BuildLevelLootWeights(levels->levelConfig(), level);
  ordersLootWeight_ = std::move(weights.orders);
  plantLootWeight_ = std::move(weights.plants);
  resourceLootWeight_ = std::move(weights.resources);
}

// Walks the weights as a running sum until it passes the draw. With weights 5, 3 and 2 and a total
// of 10, a draw of 6 is not below 5 but is below 8, so the second id is taken. total must equal
// the sum of the weights: a larger one can return the empty string, a smaller one puts the last
// ids out of reach.
std::string PieceManager::GetPieceByWeight(const WeightTable& weights, int total) {
  const int r = RandomUtils::Range(0, total - 1);
  int sum = 0;
  for (const auto& [id, weight] : weights) {
    sum += weight;
    if (r < sum) return id;
  }
  return {};
}

std::string PieceManager::GetPieceByWeight(const WeightTable& weights) {
  int total = 0;
  for (const auto& [id, weight] : weights) total += weight;
  return GetPieceByWeight(weights, total);
}

// Tries the levels from 1 up to that of the drawn piece and returns the first that is neither in
// the codex nor claimed by taken. For "NPC_A3" with only level 1 recorded, the result is level 2.
// The drawn id itself is skipped, so nullopt tells the caller to keep it.
std::optional<std::string> PieceManager::LowestUnrecordedDecoration(
    std::string_view decoration, const std::function<bool(const std::string&)>& taken) {
  const board::PieceInfo info = GetPieceInfo(decoration);
  Codex& codex = ports::Use<Codex>();
  for (int level = 1; level <= info.level; ++level) {
    std::string lower = Decoration::GetObid(info.characterType, level);
    if (lower == decoration || codex.HasDecoration(lower) || (taken && taken(lower))) continue;
    return lower;
  }
  return std::nullopt;
}

std::vector<int32_t> PieceManager::GetCharacterLootWeightWithChest() const {
  auto it = characterLootWeight_.find("chest");
  return it == characterLootWeight_.end() ? std::vector<int32_t>{} : it->second;
}

// Lists the collected building types that lie beyond the highest castle, in enum order terms. With
// A, B and D collected and castles A and B on the map, the result is D alone. Without a castle
// that counts, the answer is A whatever was collected; with one, the list may be empty.
std::vector<Define::BuildingType> PieceManager::GetCurrentLevelBuildingType() const {
  std::vector<B> collected;
  for (const std::string& id : ports::Use<Codex>().CollectedBuildings()) {
    const auto p = SplitPieceKey(id, PATTERN_BUILDING);
    if (p.empty()) continue;
    const B t = board::PartEnum(p, 0, B::A);
    if (std::find(collected.begin(), collected.end(), t) == collected.end()) collected.push_back(t);
  }
  std::optional<B> highest;
  DataMap* map = DataMap::Instance();
  for (const PieceSaveData* castle : map ? map->GetAllCastlePiece() : std::vector<PieceSaveData*>{}) {
    if (castle->isBase) continue;  // a foundation sets no stage
    const auto p = SplitPieceKey(castle->obid, PATTERN_CASTLE);
    if (p.empty()) continue;
    const B t = board::PartEnum(p, 0, B::A);
    if (!highest || t > *highest) highest = t;
  }
  if (!highest) return {B::A};
  std::vector<B> out;
  for (B t : collected)
    if (t > *highest) out.push_back(t);
  return out;
}

std::vector<Define::PlantType> PieceManager::GetCurrentLevelPlantType() const {
  std::vector<Define::PlantType> out;
  // Each weight entry adds one type, so two ids of the same plant type give that type twice.
  for (const auto& [id, weight] : resourceLootWeight_) out.push_back(GetPieceInfo(id).plantType);
  return out;
}

namespace {

int DrawCount(const std::array<int32_t, 2>& range) { return RandomUtils::Range(range[0], range[1]); }

}  // namespace

// Draws the loot for one step of an obstacle. On the last step a row with a chest gives that chest
// and nothing else; otherwise pieces, decorations, plant products and holders are drawn one after
// another into the same table. nullopt means there is no such row, while an empty table means the
// row dropped nothing.
std::optional<LootTable> PieceManager::GetRemoveObstacleLoots(std::string_view key, int obLevel, bool isLast) const {
  const ObstacleConfig* row = GetObstacleConfig(key, obLevel);
  if (!row) return std::nullopt;
  // Rows asked for by step have their ids resolved through GetObidByTemplateObid; with -1 the ids
  // are used as they stand.
  const bool island = obLevel != -1;
  LootTable drop;
  // A draw that yields nothing (an empty or all-zero map) adds nothing.
  auto count = [&drop](const std::string& id) {
    if (!id.empty()) ++drop[id];
  };
  if (isLast && !row->chestId.empty()) {
    const std::string chest = island ? GetObidByTemplateObid(row->chestId) : row->chestId;
    if (!chest.empty()) drop[chest] = 1;
    // A chest id that does not resolve, as when no rush runs, leaves the drop empty instead of
    // going on to the other draws.
    return drop;
  }
  WeightTable pieces;
  for (const auto& [id, weight] : row->pieceWeights) {
    const std::string piece = island ? GetObidByTemplateObid(id) : id;
    // Only the normal weight is used. If two template ids resolve to the same piece, the later
    // weight replaces the earlier one rather than adding to it.
    if (!piece.empty()) pieces[piece] = weight[0];
  }
  for (int i = 0; i < row->pieceAmount; ++i) count(GetPieceByWeight(pieces));

  if (const int n = DrawCount(row->charactersAmount); n > 0) {
    WeightTable characters;
    int total = 0;
    auto common = characterLootWeight_.find("common");
    const std::string next = NextCharacter();
    const auto character = board::PartEnum(SplitPieceKey(next, PATTERN_NPC), 0, Define::Character::UNKNOW);
    if (common != characterLootWeight_.end()) {
      for (size_t i = 0; i < common->second.size(); ++i) {
        // The place in the list gives the level: weights 70, 0 and 30 make levels 1 and 3
        // possible, with a total of 100.
        const int w = common->second[i];
        if (w < 1) continue;
        total += w;
        if (!next.empty()) characters[Decoration::GetObid(character, static_cast<int>(i) + 1)] = w;
      }
    }
    if (!characters.empty()) {
      for (int i = 0; i < n; ++i) {
        std::string drawn = GetPieceByWeight(characters, total);
        // A drawn decoration gives way to a lower level that the codex lacks: a draw of level 3
        // becomes level 1 if that one is not recorded yet.
        if (!drawn.empty() && GetPieceTypeByKey(drawn) == K::DECORATION)
          if (std::optional<std::string> lower = LowestUnrecordedDecoration(drawn)) drawn = std::move(*lower);
        count(drawn);
      }
    }
  }

  if (const int n = DrawCount(row->productionAmount); n > 0)
    for (int i = 0; i < n; ++i) count(GetPieceByWeight(plantLootWeight_));

  if (!row->obid.empty()) {
    if (const int n = DrawCount(row->holdersAmount); n >= 1) {
      // The row's id gives the letter of the mine. "OB_PR_C" has no kind but a plant type and
      // gives "C"; "OB9_M" gives "M", so with "MN_M" on the board a draw of 2 adds two "HL1_M".
      const board::PieceInfo info = GetPieceInfo(row->obid);
      std::string letter;
      if (info.pieceType == K::UNKNOW && info.plantType != Define::PlantType::UNKNOW)
        letter = EnumNames::Name(info.plantType);
      else if (info.pieceType == K::OBSTACLE || info.pieceType == K::RESOURCE)
        letter = EnumNames::Name(info.objType);
      if (!letter.empty() && HasMineOnBoard("MN_" + letter)) drop["HL1_" + letter] += n;
    }
  }
  return drop;
}

// The preview of GetRemoveObstacleLoots: no draw is made, and the values are weights, not counts.
// It covers just the chest and the weighted pieces, so decorations, plant products and holders can
// drop without being listed. A change to how the chest or template ids are handled has to be made
// in both methods.
std::optional<WeightTable> PieceManager::GetMayRemoveObstacleLoots(std::string_view key, int obLevel,
                                                                   bool isLast) const {
  const ObstacleConfig* row = GetObstacleConfig(key, obLevel);
  if (!row) return std::nullopt;
  const bool island = obLevel != -1;
  WeightTable out;
  if (isLast && !row->chestId.empty()) {
    const std::string chest = island ? GetObidByTemplateObid(row->chestId) : row->chestId;
    if (!chest.empty()) out[chest] = 1;
    return out;
  }
  for (const auto& [id, weight] : row->pieceWeights) {
    const std::string piece = island ? GetObidByTemplateObid(id) : id;
    if (!piece.empty()) out[piece] = weight[0];
  }
  return out;
}

// Null means that no such row exists; a row without rewards gives a pointer to an empty table.
const CurrencyTable* PieceManager::GetRemoveObstacleReward(std::string_view key, int obLevel) const {
  const ObstacleConfig* row = GetObstacleConfig(key, obLevel);
  return row ? &row->stepRewards : nullptr;
}

// The row is found by the type and the number of cuts made, not by the level field, and -1 takes
// the first row with that id. Currencies other than coins, experience and crystals are left out of
// the sums.
ObstacleRewardSums PieceManager::GetRemoveObstacleRewardSums(const Obstacle& obj) const {
  ObstacleRewardSums sums;
  const CurrencyTable* reward = GetRemoveObstacleReward(Obstacle::GetObid(obj.objType, obj.cutTimes), -1);
  if (!reward) return sums;
  for (const auto& [currency, amount] : *reward) {
    if (currency == Define::Currency::COIN) sums.coins += amount;
    if (currency == Define::Currency::EXP) sums.exp += amount;
    if (currency == Define::Currency::CRYSTAL) sums.crystals += amount;
  }
  return sums;
}
