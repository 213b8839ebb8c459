#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "game/catalogue/PieceType.h"
#include "game/catalogue/PieceTypeTable.h"
#include "game/foundation/Singleton.h"

// The game's fixed list of every piece kind at every level (2,234 entries), written in code and built by Init in
// the first loading step; it never changes afterwards. Lookups that find nothing return null and report nothing;
// before Init every lookup finds nothing. Reached through Instance(); tests may construct one directly.
class PieceTypesManager : public Singleton<PieceTypesManager> {
 public:
  // Builds the catalogue (LoadTypes).
  void Init();
  // Builds a new table of every entry in insertion order and makes it the catalogue, replacing any earlier one.
  // Entries handed out before stay valid for as long as their holders keep them.
  void LoadTypes();

  PieceTypePtr GetPieceTypeById(int32_t id) const;
  // By the whole obid or by one of the names of a ","-separated obid ("MN_A1Fake,MN_A", "MN_A1Fake" and "MN_A"
  // name the same entry). Exact and case-sensitive.
  PieceTypePtr GetPieceTypeByObid(std::string_view obid) const;
  // The id text "{categoryId}{typeId:D2}{level:D2}" ("1000101" for category 100, type 1, level 1).
  static std::string PieceTypeToID(const PieceType& pieceType);
  // The entry of pieceType's category and type at the given level; pieceType's own level, realLevel and obid play
  // no part. A level or type outside 0..99 finds nothing.
  PieceTypePtr GetPieceTypeByLevel(const PieceType& pieceType, int32_t level) const;
  // The largest level of pieceType's category and type; 0 when the catalogue has none.
  int32_t GetPieceTypeMaxLevel(const PieceType& pieceType) const;

  // The built catalogue, enumerating its entries in insertion order; null until Init.
  const std::shared_ptr<const PieceTypeTable>& pieceTypes() const { return pieceTypes_; }

 private:
  PieceTypePtr Share(const PieceType* entry) const;

  std::shared_ptr<const PieceTypeTable> pieceTypes_;
};
