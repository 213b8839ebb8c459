#pragma once
// The small row blocks many configuration tables are built from; the JSON keys are the field names.
#include <cstdint>
#include <string>

#include "engine/json/JsonRecord.h"

struct CurrencyObject {
  std::string Currency;  // a currency name ("Coins", "Crystals", ...), read by Define::ToCurrency
  int32_t Amount = 0;
  std::string RewardIcon;
  std::string Desc;
  JSON_RECORD(CurrencyObject, Currency, Amount, RewardIcon, Desc)
};

struct ItemObject {
  std::string id;
  int32_t num = 0;
  JSON_RECORD(ItemObject, id, num)
};

struct WeightObject {
  std::string Uid;  // an object id
  int32_t Weight = 0;
  int32_t WeightAlternative = 0;
  int32_t Amount = 0;
  std::string Description;
  JSON_RECORD(WeightObject, Uid, Weight, WeightAlternative, Amount, Description)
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
