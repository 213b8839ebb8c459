/*
 * Holds both castle tables with a key index for each and replaces them as one set, so rows and
 * indexes come from the same load.
 */
#include "game/board/PiecesMakingManager.h"

#include "game/board/PieceRows.h"
#include "game/board/TableRows.h"

using board::FindFirst;
using board::FirstByUid;

struct PiecesMakingManager::Tables {
  std::vector<PiecesMakingObject> makings;
  std::vector<PiecesToUpgradeObject> upgrades;
  // Values are positions in the vectors above, so the rows must keep their order once indexed.
  std::unordered_map<std::string, size_t> makingByUid, upgradeByUid;
};

// Empty tables from the start let the getters run before Init.
PiecesMakingManager::PiecesMakingManager() : tables_(std::make_unique<Tables>()) {}
// Defined here because unique_ptr needs the complete Tables to delete it.
PiecesMakingManager::~PiecesMakingManager() = default;

void PiecesMakingManager::Init(const board::TableReader& read) {
  auto t = std::make_unique<Tables>();
  t->makings = board::ReadRows<PiecesMakingObject>(read, "PiecesMaking");
  t->upgrades = board::ReadRows<PiecesToUpgradeObject>(read, "PiecesToUpgradeMonument");
  t->makingByUid = FirstByUid(t->makings);
  t->upgradeByUid = FirstByUid(t->upgrades);
  // Reached only after both reads succeed; frees the previous rows, ending pointers and references
  // the getters gave out.
  tables_ = std::move(t);
}

const PiecesMakingObject* PiecesMakingManager::GetPiecesMakingById(std::string_view obid) const {
  return FindFirst(tables_->makings, tables_->makingByUid, obid);
}
const PiecesToUpgradeObject* PiecesMakingManager::GetPiecesToUpgradeById(std::string_view obid) const {
  return FindFirst(tables_->upgrades, tables_->upgradeByUid, obid);
}
const std::vector<PiecesMakingObject>& PiecesMakingManager::piecesMakings() const { return tables_->makings; }
const std::vector<PiecesToUpgradeObject>& PiecesMakingManager::piecesUpgrades() const { return tables_->upgrades; }

