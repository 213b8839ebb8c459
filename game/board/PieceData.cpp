#include "game/board/PieceData.h"

#include "game/catalogue/PieceTypesManager.h"

int CurrencyData::GetMaxLevel() const {
  PieceTypesManager* catalogue = PieceTypesManager::Instance();
  return catalogue ? catalogue->GetPieceTypeMaxLevel(pieceType) : 0;
}

bool CurrencyData::IsSame(const PieceData* other) const {
  return dynamic_cast<const CurrencyData*>(other) && PieceData::IsSame(other);
}
