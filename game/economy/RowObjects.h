#pragma once
// The small row records that many configuration tables are built from; the JSON keys are the field names.
#include <cstdint>
#include <string>

#include "engine/json/JsonRecord.h"

struct CurrencyObject {
  std::string Currency;  // a currency name, read by Define::ToCurrency
  int32_t Amount = 0;
  std::string RewardIcon;
  std::string Desc;
  JSON_RECORD(CurrencyObject, Currency, Amount, RewardIcon, Desc)
};

struct WeightObject {
  std::string Uid;  // an object id
  int32_t Weight = 0;
  int32_t WeightAlternative = 0;
  int32_t Amount = 0;
  std::string Description;
  JSON_RECORD(WeightObject, Uid, Weight, WeightAlternative, Amount, Description)
};
