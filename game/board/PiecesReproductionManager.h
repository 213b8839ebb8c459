#pragma once
// The plants' reproduction table ("PiecesReproduction", read once in the first loading step) and the retiring of
// outgrown content on the main board: from a plant line's end level every piece of that line turns into coins,
// and once a character is in the codex its decorations left on the board do too. It also points decoration loot
// at the next character the codex lacks (coins once every character is found) and tells the orders which
// produce is retired.
//
//   PiecesReproductionManager::Instance()->Init();                     // loading step 1
//   PiecesReproductionManager::Instance()->GetObidByCharacterId(loots); // a chest's or cut's loot, before the drop
//
// The codex is asked through its port; without a codex loot is left as it is and no decoration is retired.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/json/JsonRecord.h"
#include "game/board/PieceConfigs.h"
#include "game/board/RowObjects.h"
#include "game/board/TableReader.h"
#include "game/foundation/Singleton.h"

// One row of "PiecesReproduction": the mature plant `Uid` ("PR_B4") and what its harvests give.
struct PiecesReproductionObject {
  std::string Uid;
  int32_t Delay = 0;  // seconds of one harvest cycle
  int32_t Limit = 0;  // harvests a mature plant gives; a new plant's `curLimit` starts at it
  CurrencyObject StepReward;
  std::string ReproductionId;  // the produce a harvest drops
  MinMaxObject ReproductionRange;
  MinMaxObject ExtraRange;
  std::string Obstacle;  // what the exhausted plant becomes (its clearing cost, loot and sprite)
  int32_t EndLevel = 0;  // the player level that retires this plant line; 0 or less: never
  JSON_RECORD(PiecesReproductionObject, Uid, Delay, Limit, StepReward, ReproductionId, ReproductionRange,
              ExtraRange, Obstacle, EndLevel)
};

class PiecesReproductionManager : public Singleton<PiecesReproductionManager> {
 public:
  PiecesReproductionManager();
  ~PiecesReproductionManager() override;

  // Reads the table (a missing or malformed one throws with its name, and the rows read before stay), gives new
  // plants their harvests through PieceManager, and listens to "game_start", "Plant_Recover" and "NPC_Recover".
  void Init() { Init(board::PackedTables()); }
  void Init(const board::TableReader& read);

  // The first row of that plant id, or null.
  const PiecesReproductionObject* GetReproductionObject(std::string_view obid) const;
  const std::vector<PiecesReproductionObject>& pieces() const;

  void GameStart();
  // The main board's plants of every line the player's level has retired become coins on their own tiles.
  void ProcessPlantRecover();
  // The main board's decorations of every character in the codex become coins on their own tiles.
  void ProcessNPCRecover();
  // Rewrites the decoration entries of `loots` in place (toward the codex's next character and its first level
  // not recorded yet; into coins once every character is found) and returns the same table.
  LootTable& GetObidByCharacterId(LootTable& loots) const;
  // The produce ids ("PR_B5") of the lines retired at the player's level, in table order.
  std::vector<std::string> GetOrderPriceRecover() const;

 protected:
  void OnDestroy() override;

 private:
  struct Rows;
  std::unique_ptr<Rows> rows_;
  bool listening_ = false;
};
