#pragma once
#include <cstdint>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "game/catalogue/PieceType.h"

// The built catalogue: its entries keyed by id and enumerated in insertion order, with an index for each lookup,
// so none of them walks the entries. Immutable once made; the indexes point into the entries, hence neither
// copyable nor movable (the manager shares it through a shared_ptr).
class PieceTypeTable {
 public:
  // Takes the rows in insertion order. A repeated id is refused with std::invalid_argument.
  explicit PieceTypeTable(std::vector<PieceType> rows);
  PieceTypeTable(const PieceTypeTable&) = delete;
  PieceTypeTable& operator=(const PieceTypeTable&) = delete;

  const std::vector<PieceType>& rows() const { return rows_; }
  size_t size() const { return rows_.size(); }

  const PieceType* FindById(int32_t id) const;
  // The first entry, in insertion order, whose whole obid or one of whose ","-separated names equals the text
  // exactly (case-sensitive, no trimming); null when there is none.
  const PieceType* FindByObid(std::string_view obid) const;
  // The largest level of the family (category and type); 0 when the family has no entries.
  int32_t MaxLevel(int32_t categoryId, int32_t typeId) const;

 private:
  static int64_t FamilyKey(int32_t categoryId, int32_t typeId) {
    return (int64_t{categoryId} << 32) | uint32_t(typeId);
  }

  std::vector<PieceType> rows_;
  std::unordered_map<int32_t, uint32_t> byId_;
  std::unordered_map<std::string_view, uint32_t> byName_;  // views into rows_[i].obid
  std::unordered_map<int64_t, int32_t> maxLevel_;
};
