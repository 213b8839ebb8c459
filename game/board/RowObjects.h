#pragma once
// The small row blocks many configuration tables are built from; the JSON keys are the field names. The currency
// and weight blocks are the economy's, which the level table reads too.
#include <cstdint>
#include <string>

#include "engine/json/JsonRecord.h"
#include "game/economy/RowObjects.h"

struct ItemObject {
  std::string id;
  int32_t num = 0;
  JSON_RECORD(ItemObject, id, num)
};

// An inclusive range of counts.
struct MinMaxObject {
  int32_t Min = 0;
  int32_t Max = 0;
  JSON_RECORD(MinMaxObject, Min, Max)
};

struct PositionObject {
  int32_t X = 0;
  int32_t Y = 0;
  JSON_RECORD(PositionObject, X, Y)
};

struct PieceIdObject {
  std::string uid;
  int32_t x = 0;
  int32_t y = 0;
  JSON_RECORD(PieceIdObject, uid, x, y)
};
