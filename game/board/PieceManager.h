#pragma once
// The main board's piece tables ("Pieces", "Obstacles", "CharacterLoot", "Castle", "piecesSpawn", "EventItemTemp",
// "CastleExchange"), read once in the first loading step; creation of pieces by object id; the level-dependent
// loot weights and the drops and rewards of obstacle cuts. Lookups by id use indexes built at load.
//
// The running rush and the codex are asked through the `Rush` and `Codex` ports; the mines and castles on the board
// and the plants' harvests are the board's own. The board's map hands in its piece creator.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "game/board/MergeObject.h"
#include "game/board/PieceConfigs.h"
#include "game/board/PieceId.h"
#include "game/board/TableReader.h"
#include "game/foundation/PubSub.h"
#include "game/foundation/Singleton.h"
#include "game/ports/Codex.h"
#include "game/ports/Port.h"

struct PieceSpawnConfig;
struct EventItemTempObject;
struct CastleExchangeObject;
struct MapTile;
struct MergeTally;
class UIGrass;
class BoardPiece;
class Special;

// The board's creators, one per kind: each places a view for the data on the tile and returns it (or null).
// The board view installs one (PieceManager::SetBoardCreator).
class PieceBoardCreator {
 public:
  virtual ~PieceBoardCreator() = default;
  virtual BoardPiece* CreateBuildingToMap(std::unique_ptr<Building> data, MapTile* tile, UIGrass* start) = 0;
  virtual BoardPiece* CreateBuildingToMap(std::unique_ptr<Special> data, MapTile* tile, UIGrass* start) = 0;
  virtual BoardPiece* CreateCharacterToMap(std::unique_ptr<Character> data, MapTile* tile, UIGrass* start) = 0;
  virtual BoardPiece* CreateDecorationToMap(std::unique_ptr<Decoration> data, MapTile* tile, UIGrass* start) = 0;
  virtual BoardPiece* CreatePlantToMap(std::unique_ptr<Plant> data, MapTile* tile, UIGrass* start) = 0;
  virtual BoardPiece* CreateCurrencyToMap(std::unique_ptr<Currency> data, MapTile* tile, UIGrass* start) = 0;
  virtual BoardPiece* CreateObstacleToMap(std::unique_ptr<Obstacle> data, MapTile* tile, UIGrass* start) = 0;
  virtual BoardPiece* CreateChestToMap(std::unique_ptr<Chest> data, MapTile* tile, UIGrass* start) = 0;
  virtual BoardPiece* CreateFoodToMap(std::unique_ptr<Food> data, MapTile* tile, UIGrass* start) = 0;
  virtual BoardPiece* CreateCastleToMap(std::unique_ptr<Castle> data, MapTile* tile, UIGrass* start) = 0;
  virtual BoardPiece* CreateMineToMap(std::unique_ptr<Mine> data, MapTile* tile, UIGrass* start) = 0;
  virtual BoardPiece* CreateResToMap(std::unique_ptr<Res> data, MapTile* tile, UIGrass* start) = 0;
  virtual BoardPiece* CreateSKPackToMap(std::unique_ptr<SKPack> data, MapTile* tile, UIGrass* start) = 0;
  virtual BoardPiece* CreateBoostCRToMap(std::unique_ptr<BoostCR> data, MapTile* tile, UIGrass* start) = 0;
  virtual BoardPiece* CreateBoostWRToMap(std::unique_ptr<BoostWR> data, MapTile* tile, UIGrass* start) = 0;
  // Whether a made view stands on a cleared, usable tile (its tile exists, is available and has fog status 0):
  // only such pieces count as resources lying on the map.
  virtual bool StandsOnClearTile(BoardPiece* view) = 0;
};

// The currency sums of a finished cut that fly to the counters.
struct ObstacleRewardSums {
  int32_t coins = 0;
  int32_t exp = 0;
  int32_t crystals = 0;
};

class PieceManager : public Singleton<PieceManager> {
 public:
  using TableReader = board::TableReader;

  static constexpr const char* PATTERN_BUILDING = board::PATTERN_BUILDING;
  static constexpr const char* PATTERN_CASTLE = board::PATTERN_CASTLE;
  static constexpr const char* PATTERN_NPC = board::PATTERN_NPC;
  static constexpr const char* PATTERN_PLANT = board::PATTERN_PLANT;
  static constexpr const char* PATTERN_WORKER_1 = board::PATTERN_WORKER_1;
  static constexpr const char* PATTERN_OBSTACLE = board::PATTERN_OBSTACLE;
  static constexpr const char* PATTERN_PLANT_OBSTACLE = board::PATTERN_PLANT_OBSTACLE;
  static constexpr const char* PATTERN_CURRENCY = board::PATTERN_CURRENCY;
  static constexpr const char* PATTERN_RESOURCE = board::PATTERN_RESOURCE;
  static constexpr const char* PATTERN_MINE = board::PATTERN_MINE;
  static constexpr const char* PATTERN_CHEST = board::PATTERN_CHEST;
  static constexpr const char* PATTERN_SK = board::PATTERN_SK;
  static constexpr const char* PATTERN_BOOST_CR = board::PATTERN_BOOST_CR;
  static constexpr const char* PATTERN_BOOST_WR = board::PATTERN_BOOST_WR;
  static constexpr const char* PATTERN_SN = board::PATTERN_SN;
  static constexpr const char* PATTERN_PIECE_TEMPLATE = board::PATTERN_PIECE_TEMPLATE;

  PieceManager();
  ~PieceManager() override;

  void Awake() override;
  void OnDestroy() override;

  // ---- Tables --------------------------------------------------------------------------------------------
  // Reads the seven tables through the configuration-table reader. A missing, undecipherable or malformed table,
  // or a duplicate key, throws with the table's name; the tables read so far are then left as they were.
  void LoadData();
  void LoadData(const TableReader& read);

  const PieceConfig* GetPieceById(std::string_view obid) const;
  const CurrencyTable* GetCreateReward(std::string_view key) const;
  // Keyed by the castle id, "_" and a level ("AM_1").
  const CastleConfig* GetCastleById(std::string_view id) const;
  std::string GetPieceNameById(std::string_view obid) const;
  // The coin value of a building level; 1 for other ids, and 1 (up to level 20) or 1095 without a row.
  int GetBuildingExchangeByObid(std::string_view obid) const;
  std::string GetTemplateObidByObid(std::string_view obid) const;
  std::string GetObidByTemplateObid(std::string_view templateObid) const;
  const PieceSpawnConfig* GetPieceSpawnConfig(std::string_view obid) const;
  // The step row of an obstacle cut: the first row of the id on the main board (obLevel -1), else the first row
  // of the id with that index.
  const ObstacleConfig* GetObstacleConfig(std::string_view obid, int obLevel = -1) const;

  const std::vector<ObstacleConfig>& obstacleConfig() const { return obstacleConfig_; }
  const engine::OrderedMap<std::string, std::vector<int32_t>>& characterLootWeight() const {
    return characterLootWeight_;
  }
  const std::vector<PieceSpawnConfig>& pieceSpawnConfigs() const;
  const std::vector<EventItemTempObject>& eventItemTempObjectList() const;
  const std::vector<CastleExchangeObject>& castleExchangeObjectList() const;
  size_t pieceConfigCount() const { return pieceConfig_.size(); }
  size_t castleConfigCount() const { return castleConfig_.size(); }

  // ---- Object ids ----------------------------------------------------------------------------------------
  static bool TestPieceKey(std::string_view key, std::string_view pattern) { return board::TestPieceKey(key, pattern); }
  static std::vector<std::string> SplitPieceKey(std::string_view key, std::string_view pattern) {
    return board::SplitPieceKey(key, pattern);
  }
  static Define::PieceType GetPieceTypeByKey(std::string_view key) { return board::GetPieceTypeByKey(key); }
  static board::PieceInfo GetPieceInfo(std::string_view obid) { return board::GetPieceInfo(obid); }

  // ---- Guidance: the board's go-to for the kind of an object id (nothing for an id its kind does not match) ----
  void CameraQuickGo(std::string_view obid);
  void MatchCameraQuickGo();

  // ---- Creation by id ------------------------------------------------------------------------------------
  // Builds the data of the id's kind, copies the restored fields of `moData` into it when given, and hands it to
  // the board's creator. Null for an id of no kind, or without a board creator.
  BoardPiece* CreatePieceById(std::string_view obid, MapTile* tile, UIGrass* start, CreatePieceSource source,
                           const MergeObject* moData, bool creatByMapInit);
  // A castle (not a foundation) or a mine of the id's type at `level`; null for other ids.
  BoardPiece* FixCreatePieceById(std::string_view obid, MapTile* tile, UIGrass* start, int level);
  // The data CreatePieceById hands to the creator, without a board: null for an id of no kind.
  std::unique_ptr<MergeObject> MakePieceData(std::string_view obid, CreatePieceSource source,
                                             const MergeObject* moData) const;

  // ---- Loot weights and obstacle rewards -----------------------------------------------------------------
  // Rebuilds the three weight maps from the level table for the player's level.
  void UpdateLevelLootWeight(int level);
  void UpdatePieceLootWeight(const std::string&) {}
  // A weighted draw in map order; empty when nothing qualifies. A total of 0 draws 0.
  static std::string GetPieceByWeight(const WeightTable& weights, int total);
  static std::string GetPieceByWeight(const WeightTable& weights);
  std::vector<int32_t> GetCharacterLootWeightWithChest() const;
  std::vector<Define::BuildingType> GetCurrentLevelBuildingType() const;
  std::vector<Define::PlantType> GetCurrentLevelPlantType() const;
  std::optional<LootTable> GetRemoveObstacleLoots(std::string_view key, int obLevel, bool isLast) const;
  std::optional<WeightTable> GetMayRemoveObstacleLoots(std::string_view key, int obLevel, bool isLast) const;
  const CurrencyTable* GetRemoveObstacleReward(std::string_view key, int obLevel) const;
  // What a finished main-board cut pays: the step row "OB{cutTimes}_{type}" (for resource holders too), summed
  // by currency; other currencies are left out. The flights to the counters start from these sums.
  ObstacleRewardSums GetRemoveObstacleRewardSums(const Obstacle& obj) const;

  const WeightTable& ordersLootWeight() const { return ordersLootWeight_; }

  // ---- Merge rewards -------------------------------------------------------------------------------------
  // Pays the creation rewards of the pieces `objs` (coins, experience while the level can still rise, diamonds),
  // flying from the tile `grass` with a label over it for each currency paid. Ids without a row pay nothing. The
  // coins' event reports `merge`, the merge that made the pieces (empty for pieces no merge made).
  void UpdateMergeRewards(const std::vector<const MergeObject*>& objs, UIGrass* grass, const MergeTally& merge);
  // The same over any list of piece data (pointers or owners).
  template <class List>
  void UpdateMergeRewards(const List& objs, UIGrass* grass, const MergeTally& merge) {
    std::vector<const MergeObject*> plain;
    for (const auto& o : objs) plain.push_back(&*o);
    UpdateMergeRewards(plain, grass, merge);
  }
  // The coins, experience and diamonds the rows of `objs` give on creation, summed.
  ObstacleRewardSums GetMergeRewardSums(const std::vector<const MergeObject*>& objs) const;
  const WeightTable& plantLootWeight() const { return plantLootWeight_; }
  const WeightTable& resourceLootWeight() const { return resourceLootWeight_; }

  // ---- The board's creator and the codex -----------------------------------------------------------------
  void SetBoardCreator(std::weak_ptr<PieceBoardCreator> creator) { creator_ = std::move(creator); }
  // The codex's next character to collect ("NPC_C"; empty when none, or without the codex), the one the chest
  // contents read.
  std::string NextCharacter() const { return ports::Use<Codex>().NextCharacter().value_or(std::string()); }
  // The decoration loot's one rule, for chests, cuts and the loot rewrite alike: the lowest level of the
  // decoration's character, up to its own level, that the codex has not recorded, is not the decoration itself
  // and that `taken` (when given) does not refuse; none when no level qualifies.
  static std::optional<std::string> LowestUnrecordedDecoration(
      std::string_view decoration, const std::function<bool(const std::string&)>& taken = nullptr);
  // Adds one piece on a clear tile to the map-resource tally of the analytics facts.
  void CountMapResource(const MergeObject& data, std::string_view obid);

 private:
  struct Indexed;
  // The running rush of the main island (empty when none).
  static std::string RunningRush();
  // Whether a mine of that id ("MN_A") stands on the main board.
  static bool HasMineOnBoard(std::string_view obid);

  std::unordered_map<std::string, PieceConfig> pieceConfig_;
  std::unordered_map<std::string, CastleConfig> castleConfig_;
  std::vector<ObstacleConfig> obstacleConfig_;
  engine::OrderedMap<std::string, std::vector<int32_t>> characterLootWeight_;
  std::unique_ptr<Indexed> indexed_;  // the lists read as rows and their indexes
  WeightTable ordersLootWeight_;
  WeightTable plantLootWeight_;
  WeightTable resourceLootWeight_;

  std::weak_ptr<PieceBoardCreator> creator_;
  std::vector<PubSub::Token> listeners_;
};
