/*
 * Makes one pass over the rows to build three hash indexes, which then answer the id, name and
 * family lookups. The id and name indexes hold row positions, and the name keys are views into the
 * rows' own text, so rows_ must stay untouched once the constructor has filled them.
 */
#include "game/catalogue/PieceTypeTable.h"

#include <algorithm>
#include <stdexcept>
#include <string>

PieceTypeTable::PieceTypeTable(std::vector<PieceType> rows) : rows_(std::move(rows)) {
  byId_.reserve(rows_.size());
  // Leaves room for the separate names: 2234 rows reserve 34 extra, and their 13 two-name rows
  // need 26.
  byName_.reserve(rows_.size() + rows_.size() / 64);
  for (uint32_t i = 0; i < rows_.size(); ++i) {
    const PieceType& row = rows_[i];
    if (!byId_.emplace(row.id, i).second) {
      throw std::invalid_argument("piece type id " + std::to_string(row.id) + " is already in the catalogue");
    }
    // A name already taken stays with the earlier entry, as a walk in insertion order would find it.
    std::string_view obid = row.obid;
    byName_.try_emplace(obid, i);
    if (obid.find(',') != std::string_view::npos) {
      size_t start = 0;
      while (true) {
        size_t comma = obid.find(',', start);
        // For the last name comma is npos, and the huge count makes substr take the rest.
        byName_.try_emplace(obid.substr(start, comma - start), i);
        if (comma == std::string_view::npos) break;
        start = comma + 1;
      }
    }
    auto [it, added] = maxLevel_.try_emplace(FamilyKey(row.categoryId, row.typeId), row.level);
    if (!added) it->second = std::max(it->second, row.level);
  }
}

const PieceType* PieceTypeTable::FindById(int32_t id) const {
  auto it = byId_.find(id);
  return it == byId_.end() ? nullptr : &rows_[it->second];
}

const PieceType* PieceTypeTable::FindByObid(std::string_view obid) const {
  auto it = byName_.find(obid);
  return it == byName_.end() ? nullptr : &rows_[it->second];
}

int32_t PieceTypeTable::MaxLevel(int32_t categoryId, int32_t typeId) const {
  auto it = maxLevel_.find(FamilyKey(categoryId, typeId));
  return it == maxLevel_.end() ? 0 : it->second;
}
