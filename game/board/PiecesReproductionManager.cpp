#include "game/board/PiecesReproductionManager.h"

#include <algorithm>
#include <optional>
#include <unordered_map>
#include <utility>

#include "game/board/BoardPiece.h"
#include "game/board/MergeObject.h"
#include "game/board/PieceId.h"
#include "game/board/PieceManager.h"
#include "game/board/TableRows.h"
#include "game/board/UIControl.h"
#include "game/board/UIGrass.h"
#include "game/board/UIMap.h"
#include "game/economy/LevelManager.h"
#include "game/foundation/EventDefine.h"
#include "game/ports/Codex.h"
#include "game/ports/Port.h"

namespace {

using K = Define::PieceType;

constexpr int kPlantLevels = 5;  // level 5 is the produce

// The coin a retired piece of that level becomes.
std::string CoinOfLevel(int level) {
  if (level <= 1) return "Soft1";
  return level <= 3 ? "Soft2" : "Soft3";
}

// A retired plant: its produce is worth the least coin, and a mature plant only the top one while it still has
// harvests to give.
std::string PlantCoin(int level, const MergeObject& data) {
  if (level >= kPlantLevels) return "Soft1";
  if (level == 4) {
    const auto* plant = dynamic_cast<const Plant*>(&data);
    return plant && plant->curLimit > 0 ? "Soft3" : "Soft2";
  }
  return CoinOfLevel(level);
}

// The plant line a row names, or none when its id is not a plant's; a letter that names no line counts as A.
std::optional<Define::PlantType> LineOf(const PiecesReproductionObject& row) {
  const auto parts = board::SplitPieceKey(row.Uid, board::PATTERN_PLANT);
  if (parts.empty()) return std::nullopt;
  return board::PartEnum(parts, 0, Define::PlantType::A);
}

// The character of a decoration or character id, UNKNOW when it names none.
Define::Character CharacterOf(std::string_view obid) {
  return board::PartEnum(board::SplitPieceKey(obid, board::PATTERN_NPC), 0, Define::Character::UNKNOW);
}

int DecorationLevel(std::string_view obid) {
  return board::PartInt(board::SplitPieceKey(obid, board::PATTERN_NPC), 1, 0);
}

int PlayerLevel() {
  LevelManager* levels = LevelManager::Instance();
  return levels ? levels->GetUserLevel() : 0;
}

bool Retired(const PiecesReproductionObject& row, int level) { return row.EndLevel >= 1 && level >= row.EndLevel; }

// Tiles to turn into coins, each once, in the order found.
class Retirement {
 public:
  explicit Retirement(UIMap& map) : map_(map) {}

  // Every tile holding a piece of `obid` whose model is of kind `kind`, with the coin `coinOf` gives its model.
  template <class CoinOf>
  void Collect(const std::string& obid, K kind, CoinOf coinOf) {
    for (UIGrass* grass : map_.GetAllGrassesByObid(obid)) {
      const MergeObject* data = BoardPiece::DataOf(map_.GetPieceByGrass(grass));
      if (!data || data->GetDataType() != kind) continue;
      if (std::find_if(found_.begin(), found_.end(), [grass](const auto& f) { return f.first == grass; }) !=
          found_.end())
        continue;
      found_.emplace_back(grass, coinOf(*data));
    }
  }

  void Convert() {
    PieceManager* pieces = PieceManager::Instance();
    for (const auto& [grass, coin] : found_) {
      grass->RemovePiece(true);
      if (pieces) pieces->CreatePieceById(coin, grass->tile, nullptr, CreatePieceSource::Normal, nullptr, false);
    }
    found_.clear();
  }

 private:
  UIMap& map_;
  std::vector<std::pair<UIGrass*, std::string>> found_;
};

// Adds `count` of `id`, onto an entry that is already there.
void Add(LootTable& loots, const std::string& id, int32_t count) { loots[id] += count; }

void Apply(LootTable& loots, const std::vector<std::string>& removed, const LootTable& added) {
  for (const std::string& id : removed) loots.erase(id);
  for (const auto& [id, count] : added) Add(loots, id, count);
}

}  // namespace

struct PiecesReproductionManager::Rows {
  std::vector<PiecesReproductionObject> pieces;
  std::unordered_map<std::string, size_t> byUid;
};

PiecesReproductionManager::PiecesReproductionManager() : rows_(std::make_unique<Rows>()) {}
PiecesReproductionManager::~PiecesReproductionManager() = default;

void PiecesReproductionManager::Init(const board::TableReader& read) {
  auto rows = std::make_unique<Rows>();
  rows->pieces = board::ReadRows<PiecesReproductionObject>(read, "PiecesReproduction");
  rows->byUid = board::FirstByUid(rows->pieces);
  rows_ = std::move(rows);
  if (listening_) return;
  listening_ = true;
  GameEvent::GAME_START.AddListener(this, &PiecesReproductionManager::GameStart);
  GameEvent::PLANT_RECOVER.AddListener(this, &PiecesReproductionManager::ProcessPlantRecover);
  GameEvent::NPC_RECOVER.AddListener(this, &PiecesReproductionManager::ProcessNPCRecover);
}

void PiecesReproductionManager::OnDestroy() {
  Singleton<PiecesReproductionManager>::OnDestroy();
  if (!listening_) return;
  listening_ = false;
  GameEvent::GAME_START.RemoveListener(this, &PiecesReproductionManager::GameStart);
  GameEvent::PLANT_RECOVER.RemoveListener(this, &PiecesReproductionManager::ProcessPlantRecover);
  GameEvent::NPC_RECOVER.RemoveListener(this, &PiecesReproductionManager::ProcessNPCRecover);
}

const PiecesReproductionObject* PiecesReproductionManager::GetReproductionObject(std::string_view obid) const {
  return board::FindFirst(rows_->pieces, rows_->byUid, obid);
}

const std::vector<PiecesReproductionObject>& PiecesReproductionManager::pieces() const { return rows_->pieces; }

void PiecesReproductionManager::GameStart() {
  ProcessPlantRecover();
  ProcessNPCRecover();
}

void PiecesReproductionManager::ProcessPlantRecover() {
  UIMap* map = BoardScene::Get().map.get();
  if (!map) return;  // off the main board: the next board build retires them
  const int level = PlayerLevel();
  Retirement retirement(*map);
  for (const PiecesReproductionObject& row : rows_->pieces) {
    if (!Retired(row, level)) continue;
    const auto line = LineOf(row);
    if (!line) continue;
    for (int lv = 1; lv <= kPlantLevels; ++lv)
      retirement.Collect(Plant::GetObid(*line, lv), K::PLANT,
                         [lv](const MergeObject& data) { return PlantCoin(lv, data); });
  }
  retirement.Convert();
}

void PiecesReproductionManager::ProcessNPCRecover() {
  UIMap* map = BoardScene::Get().map.get();
  if (!map) return;
  Retirement retirement(*map);
  for (const std::string& id : ports::Use<Codex>().Characters()) {
    const Define::Character character = CharacterOf(id);
    if (character == Define::Character::UNKNOW) continue;
    for (int lv = 1; lv <= Decoration::GetMaxLevel(character); ++lv)
      retirement.Collect(Decoration::GetObid(character, lv), K::DECORATION,
                         [lv](const MergeObject&) { return CoinOfLevel(lv); });
  }
  retirement.Convert();
}

LootTable& PiecesReproductionManager::GetObidByCharacterId(LootTable& loots) const {
  Codex& codex = ports::Use<Codex>();
  if (!codex.Exists()) return loots;
  const std::string nextId = codex.NextCharacter().value_or(std::string());
  const Define::Character next = CharacterOf(nextId);
  if (!nextId.empty() && next == Define::Character::UNKNOW) return loots;  // an answer that names no character
  const bool allFound = nextId.empty();
  auto isDecoration = [](const std::string& id) { return PieceManager::GetPieceTypeByKey(id) == K::DECORATION; };

  // Decorations of other characters become the next character's at the same level.
  if (!allFound) {
    std::vector<std::string> removed;
    LootTable added;
    for (const auto& [id, count] : loots) {
      if (!isDecoration(id) || CharacterOf(id) == next) continue;
      removed.push_back(id);
      Add(added, Decoration::GetObid(next, DecorationLevel(id)), count);
    }
    Apply(loots, removed, added);
  }

  // Each decoration then takes its character's lowest level the codex has not recorded, or turns into coins once
  // there is no character left to find.
  std::vector<std::string> removed;
  LootTable added;
  for (const auto& [id, count] : loots) {
    if (!isDecoration(id)) continue;
    const int level = DecorationLevel(id);
    if (allFound) {
      removed.push_back(id);
      Add(added, CoinOfLevel(level), count);
      continue;
    }
    const auto lower = PieceManager::LowestUnrecordedDecoration(
        id, [&](const std::string& other) { return loots.contains(other) || added.contains(other); });
    if (!lower) continue;
    removed.push_back(id);
    Add(added, *lower, count);
  }
  Apply(loots, removed, added);
  return loots;
}

std::vector<std::string> PiecesReproductionManager::GetOrderPriceRecover() const {
  std::vector<std::string> produce;
  const int level = PlayerLevel();
  for (const PiecesReproductionObject& row : rows_->pieces)
    if (Retired(row, level))
      if (const auto line = LineOf(row)) produce.push_back(Plant::GetObid(*line, kPlantLevels));
  return produce;
}
