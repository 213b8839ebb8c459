#pragma once
// The data of a piece on an event island: a main-board model (MergeObject), so the merge rules of MergeRules.h
// take island pieces as they are, whose catalogue entry answers the merge's questions. The kinds (buildings,
// characters, chests, currencies, energy, the crystal booster, obstacles, event specials) derive from it in
// game/islands/pieces; the codex and the event bus name this base.
//
// MergeObject's `level` is kept equal to the entry's level (SetPieceType), since the merge search asks
// IsMergeableLevel(level).
#include <cstdint>

#include "game/board/MergeObject.h"
#include "game/catalogue/PieceType.h"

class PieceData : public MergeObject {
 public:
  int32_t tileIndex = 0;  // the tile it was made on
  PieceType pieceType;    // its catalogue entry

  // Takes the entry (and its level); the object id stays as it is, set once when the piece is made.
  void SetPieceType(const PieceType& type) {
    pieceType = type;
    level = type.level;
  }

  // Base rules: no maximum (0); mergeable while the level differs from the maximum and the catalogue has the
  // next level, so a merge never asks for an entry that is not there; the argument is not read.
  int GetMaxLevel() const override { return 0; }
  bool IsMergeableLevel(int level) const override;
  virtual bool IsMaxLevel() const { return pieceType.level == GetMaxLevel(); }
  // Any island piece of the same category, type and level, whatever its class.
  bool IsSame(const MergeObject& other) const override;

  // The catalogue has the entry one level above `level` in this piece's family.
  bool HasLevelAbove(int level) const;
  // Takes back what this kind keeps from its saved (or prepared) data: for the base, `newCreatePiece` and
  // `objectIndex`.
  virtual void TakeBack(const PieceData& saved);

 protected:
  bool SameEntry(const PieceData& other) const {
    return other.pieceType.categoryId == pieceType.categoryId && other.pieceType.typeId == pieceType.typeId &&
           other.pieceType.level == pieceType.level;
  }
};
