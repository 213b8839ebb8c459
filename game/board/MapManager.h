#pragma once
// The main island's map model: the land table's cells (MapTile, with their ground and edge bits), the board
// size, the map editor's coordinate convention, the grass-index order of the ground cells, the fog areas
// ("Areas") and the season island's mist areas ("SnAreas"). Built once per run in the first loading step; only a
// ground's area id and fog status change later.
//
// Editor coordinates (every position of the area tables): editor x = x + 1, editor y = col - y.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/json/JsonRecord.h"
#include "engine/json/OrderedMap.h"
#include "game/board/MapTile.h"
#include "game/board/RowObjects.h"
#include "game/board/TableReader.h"
#include "game/economy/RowObjects.h"
#include "game/foundation/Define.h"
#include "game/foundation/PubSub.h"
#include "game/foundation/Singleton.h"

// One land table, "Land_00001" for land 1.
struct LandObject {
  int32_t landId = 0;
  int32_t row = 0;
  int32_t col = 0;
  int32_t offsetX = 0;
  int32_t offsetY = 0;
  std::vector<int32_t> grass;  // row after row: 0 water, 1..4 a ground kind
  JSON_RECORD(LandObject, landId, row, col, offsetX, offsetY, grass)
};

class UIGrass;

struct Land {
  int32_t landId = 0, offsetX = 0, offsetY = 0, row = 0, col = 0;
};

// A row of "Areas".
struct AreaObject {
  PositionObject Center;
  int32_t Level = 0;
  std::string Quest;
  std::string Piece;  // "NPC_C": the character the area needs
  engine::OrderedMap<std::string, std::vector<PositionObject>> Pieces;
  std::vector<PositionObject> Positions;
  CurrencyObject Price;
  std::optional<CurrencyObject> Reward;
  bool IsActive = false;
  std::vector<std::string> Locks;
  std::string Uid;
  bool isActivePurpleFog = false;
  std::string PurchaseKey;
  JSON_RECORD(AreaObject, Center, Level, Quest, Piece, Pieces, Positions, Price, Reward, IsActive, Locks, Uid,
              isActivePurpleFog, PurchaseKey)
};

// A row of "SnAreas".
struct SeaAreaObject {
  std::string Uid;
  PositionObject Position;
  CurrencyObject Price;
  JSON_RECORD(SeaAreaObject, Uid, Position, Price)
};

// A fog area of the main island.
struct Area {
  std::string areaId;
  int32_t unlockLevel = 0;
  std::string unlockQuest;  // empty: none
  Define::Character unlockCharacter = Define::Character::UNKNOW;
  int32_t unlockMana = 0;  // the price when it is in mana, else 0
  engine::OrderedMap<Define::Currency, int32_t> price;
  engine::OrderedMap<std::string, std::vector<MapTile*>> pieces;  // obid to the cells of its copies
  engine::OrderedMap<Define::Currency, int32_t> rewards;
  std::vector<MapTile*> grassList;
  MapTile* centerTile = nullptr;
  bool isActivePurpleFog = false;
  std::string purchaseKey;  // empty: none
};

// A mist area of the season island.
struct SeasionArea {
  std::string areaId;
  int32_t unlockMistMana = 0;
  engine::OrderedMap<Define::Currency, int32_t> price;
  MapTile* positionTile = nullptr;
  std::string piece;  // what appears when it unlocks: the "Island4" piece on its cell (empty: none)
};

namespace board {
// The grass-index order: the smaller x + y first; for equal sums the larger y (further down) first.
inline bool GrassIndexLess(const MapTile& a, const MapTile& b) {
  const int sa = a.x + a.y, sb = b.x + b.y;
  return sa != sb ? sa < sb : a.y > b.y;
}
}  // namespace board

class MapManager : public Singleton<MapManager> {
 public:
  using TableReader = board::TableReader;
  static constexpr const char* kSeasonIsland = "Island4";
  // The largest land offset and column count a land table may give.
  static constexpr int kMaxLandOffset = 10'000;

  // Lands, areas and mist areas from the packed tables.
  void Init();
  void Init(const TableReader& read);

  // Loads the main island's scene ("MainScene", beside the loaded ones) and enters it; the board builds itself.
  void CreateMainLand();

  void LoadLands(const TableReader& read);
  LandObject LoadLandData(const TableReader& read, int landId);
  static std::string LandTableName(int landId);  // "Land_00001"
  void InsertLandDataToMap(const LandObject& obj);
  // Areas from "Areas", reordered by unlock level (ties keep table order); positions that name no cell are
  // logged and left out.
  void LoadAreaData(const TableReader& read);
  // Mist areas from "SnAreas"; throws when there is a row but no "Island4" area.
  void LoadSeaAreaData(const TableReader& read);

  // The first cell at (x, y); with `isOriginData` the pair is in editor coordinates. Null when none.
  MapTile* GetTileByXY(int x, int y, bool isOriginData) const;
  int FixCoorX(int x) const { return x - 1; }
  int FixCoorY(int y) const { return col - y; }
  Area* GetAreaById(std::string_view areaId);
  const SeasionArea* GetSeaAreaById(std::string_view areaId) const;
  Area* GetIslandPurchaseKey(std::string_view produceName);

  // Every cell of every land, in load order; areas in unlock-level order; mist areas in table order.
  const std::vector<std::unique_ptr<MapTile>>& tiles() const { return tiles_; }
  const std::vector<std::unique_ptr<Area>>& areas() const { return areas_; }
  const std::vector<std::unique_ptr<SeasionArea>>& seaAreas() const { return seaAreas_; }
  const engine::OrderedMap<int32_t, Land>& lands() const { return lands_; }
  // The cells with ground, in grass-index order.
  std::vector<MapTile*> GroundInGrassOrder() const;

  int32_t row = 0;  // the largest cell y + 1
  int32_t col = 0;  // the largest cell x + 1

  // ---- Area rules ----
  // Init listens for these for the rest of the run: "fog_cleared", "game_start" (bubbles, big pieces,
  // characters, quest islands, in that order), "Quest_Reward" and the store's three purchase answers. They call
  // the board's fog directly and ask the quests, the codex, the season and the shop through their ports.
  // StopAreaEvents ends the listening for the rest of the run: a board whose bubbles and area moves are driven
  // by hand.
  void StopAreaEvents();
  // Bubbles for mana areas: at most three stand on locked areas; a locked area above the level cap ends the walk.
  void CheckUnlockFogContidtion();
  // At most one mist bubble, on the first mist area that is locked or unlocked (level 7 and up, tutorial seen).
  void CheckUnlockSingleFogContidtion();
  // Quest islands: a locked island whose quest is complete and rewarded unlocks and clears at once; cleared
  // islands still purple get a purchase balloon.
  void CheckIslandUnlockFogContidtion();
  // Every codex character without a piece on the board drops onto it again; records on no tile are deleted.
  void CheckNpcPieces();
  // Rebuilds missing mines and castles of cleared areas on the loaded board.
  void CheckBigSizePieces();
  void OnFogCleared(const std::string& areaId);
  void QuestComplete(const std::string& questId);
  void BuyGemSucess(const std::string& orderId);
  void BuyGemFail(const std::string& produceName);
  void BuyUserCancelled(const std::string& produceName);
  // Where an area's bubble and balloon stand: the tile of its centre, else of its first cell; null when neither
  // has a tile on the board.
  UIGrass* GetBubbleGrass(const Area& area) const;

 protected:
  void OnDestroy() override;

 private:
  void ListenToAreaEvents();
  void PurchaseAnswer(const std::string& produceName, const char* textKey, const char* succeed);
  std::vector<std::pair<const char*, PubSub::Token>> listeners_;

  std::vector<std::unique_ptr<MapTile>> tiles_;
  engine::OrderedMap<int32_t, Land> lands_;
  std::vector<std::unique_ptr<Area>> areas_;
  std::vector<std::unique_ptr<SeasionArea>> seaAreas_;
};
