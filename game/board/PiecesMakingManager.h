#pragma once
// The castles' production and upgrade tables ("PiecesMaking", "PiecesToUpgradeMonument"), read once in the first
// loading step and looked up by key through an index.
#include <memory>
#include <string_view>
#include <vector>

#include "game/board/TableReader.h"
#include "game/foundation/Singleton.h"

struct PiecesMakingObject;
struct PiecesToUpgradeObject;

class PiecesMakingManager : public Singleton<PiecesMakingManager> {
 public:
  PiecesMakingManager();
  ~PiecesMakingManager() override;

  void Init() { Init(board::PackedTables()); }
  // Throws with the table's name when a table does not read; the tables read before stay.
  void Init(const board::TableReader& read);
  // The first row of that key ("AM_2"), or null.
  const PiecesMakingObject* GetPiecesMakingById(std::string_view obid) const;
  const PiecesToUpgradeObject* GetPiecesToUpgradeById(std::string_view obid) const;

  const std::vector<PiecesMakingObject>& piecesMakings() const;
  const std::vector<PiecesToUpgradeObject>& piecesUpgrades() const;

 private:
  struct Tables;
  std::unique_ptr<Tables> tables_;
};
