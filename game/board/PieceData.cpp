/*
 * Answers the merge's questions from the piece's catalogue entry. With the base maximum of 0, a
 * level 3 piece merges when its family has a level 4 entry; a missing catalogue makes it
 * unmergeable.
 */
#include "game/board/PieceData.h"

#include "game/catalogue/PieceTypesManager.h"

bool PieceData::IsMergeableLevel(int /*level*/) const {
  return pieceType.level != GetMaxLevel() && HasLevelAbove(pieceType.level);
}

bool PieceData::IsSame(const MergeObject& other) const {
  const auto* piece = dynamic_cast<const PieceData*>(&other);
  return piece && SameEntry(*piece);
}

bool PieceData::HasLevelAbove(int level) const {
  PieceTypesManager* catalogue = PieceTypesManager::Instance();
  return catalogue && catalogue->GetPieceTypeByLevel(pieceType, level + 1) != nullptr;
}

void PieceData::TakeBack(const PieceData& saved) {
  newCreatePiece = saved.newCreatePiece;
  objectIndex = saved.objectIndex;
}
