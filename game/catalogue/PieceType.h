#pragma once
#include <cstdint>
#include <memory>
#include <string>

// One catalogue entry: a piece kind at one level. For every entry id = categoryId * 10000 + typeId * 100 + level,
// with typeId and level in 0..99, so the fields never carry into each other.
struct PieceType {
  int32_t id = 0;
  int32_t categoryId = 0;  // 100 to 9990
  int32_t typeId = 0;      // the family within the category, 0..99
  int32_t level = 0;       // the position in the family's ladder; merging and the level lookups use this
  int32_t realLevel = 0;   // the step number the object id shows ("L13" at level 22 shows 3); else equal to level
  std::string obid;        // the object id; thirteen entries hold two names joined by ","
};

// Entries are shared: whoever holds one keeps it alive, even across a rebuild of the catalogue.
using PieceTypePtr = std::shared_ptr<const PieceType>;
