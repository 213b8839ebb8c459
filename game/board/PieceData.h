#pragma once
// The data of a piece on an event island: its catalogue entry answers the merge's questions. The event islands
// derive their kinds from it; the board derives the currency piece (CurrencyData).
#include <cstdint>

#include "game/board/BaseObject.h"
#include "game/board/PieceConfigs.h"
#include "game/catalogue/PieceType.h"

class PieceData : public BaseObject {
 public:
  int32_t tileIndex = 0;
  PieceType pieceType;
  CreatePieceSource createPieceSource = CreatePieceSource::Normal;
  bool newCreatePiece = true;
  bool IsAvailable = true;
  int32_t startTime = 0;
  int32_t castTime = 0;
  LootTable loots;

  virtual int GetMaxLevel() const { return 0; }
  // The argument is not read: what counts is the piece's own level.
  virtual bool IsMergeableLevel(int /*level*/) const { return pieceType.level != GetMaxLevel(); }
  virtual bool IsMaxLevel() const { return pieceType.level == GetMaxLevel(); }
  // Any class: same category, type and level.
  virtual bool IsSame(const PieceData* other) const {
    return other && other->pieceType.categoryId == pieceType.categoryId &&
           other->pieceType.typeId == pieceType.typeId && other->pieceType.level == pieceType.level;
  }
};

// The currency piece of the event islands (coins, diamonds, mana): its chain's top level from the catalogue.
class CurrencyData : public PieceData {
 public:
  int GetMaxLevel() const override;
  bool IsSame(const PieceData* other) const override;
};
