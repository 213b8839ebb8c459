#pragma once
// The reading of main-board object ids: the pattern of each id form, the kind an id names and its decoded parts.
// The kind test itself lives in the catalogue (catalogue::GetPieceTypeByKey), so the board, the sprites and the
// icons read an id the same way; this adds the decoder.
#include <string>
#include <string_view>
#include <vector>

#include "game/foundation/Define.h"

namespace board {

inline constexpr const char* PATTERN_BUILDING = R"(^(\w)(\d+)$)";
inline constexpr const char* PATTERN_CASTLE = R"(^(\w)M(Fake)?$)";
inline constexpr const char* PATTERN_NPC = R"(^NPC_(\w)(\d*)$)";
inline constexpr const char* PATTERN_PLANT = R"(^PR_(\w)(\d+)$)";
inline constexpr const char* PATTERN_WORKER_1 = "Worker1";  // compared as plain text
inline constexpr const char* PATTERN_OBSTACLE = R"(^OB(\d+)_(\w+)$)";
inline constexpr const char* PATTERN_PLANT_OBSTACLE = R"(^OB_PR_(\w)$)";
inline constexpr const char* PATTERN_CURRENCY = R"(^(Soft|Mana|Hard)(\d+)$)";
inline constexpr const char* PATTERN_RESOURCE = R"(^HL(\d+)_(\w)$)";
inline constexpr const char* PATTERN_MINE = R"(^MN_(\w)(\d?)(_lock)?$)";
inline constexpr const char* PATTERN_CHEST = R"(^(\w{1,2}?\d?_)?(\w{1,2})(\d?)_(\w?)(Free|NPC|TR|_Rich|_Free)?$)";
inline constexpr const char* PATTERN_SK = R"(^SK(\d?)_PR$)";
inline constexpr const char* PATTERN_BOOST_CR = R"(^Boost_CR(\d?)$)";
inline constexpr const char* PATTERN_BOOST_WR = R"(^Boost_WR(\d?)$)";
inline constexpr const char* PATTERN_SN = R"(^SN_(\w)(\d+)$)";
inline constexpr const char* PATTERN_PIECE_TEMPLATE = R"(^([\s\S]*)(\d+)$)";

// A decoded object id. Fields the kind does not use stay 0.
struct PieceInfo {
  Define::PieceType pieceType = Define::PieceType::UNKNOW;
  Define::BuildingType objType = Define::BuildingType::UNKNOW;
  Define::PlantType plantType = Define::PlantType::UNKNOW;
  Define::Currency currencyType = Define::Currency::UNKNOW;
  Define::Character characterType = Define::Character::UNKNOW;
  Define::SpecialType specialType = Define::SpecialType::UNKNOW;
  int level = 0;
};

bool TestPieceKey(std::string_view key, std::string_view pattern);
std::vector<std::string> SplitPieceKey(std::string_view key, std::string_view pattern);
Define::PieceType GetPieceTypeByKey(std::string_view key);
// Never fails: a group that is empty or not a number or value name takes the kind's default.
PieceInfo GetPieceInfo(std::string_view obid);

// Group `index` (0-based) of `parts` as a number or a value name, else `fallback`.
int PartInt(const std::vector<std::string>& parts, size_t index, int fallback);
template <class E>
E PartEnum(const std::vector<std::string>& parts, size_t index, E fallback);

// The currency a currency id's word names: "Soft" COIN, "Mana" MANA, "Hard" CRYSTAL.
Define::Currency CurrencyOfWord(std::string_view word);

}  // namespace board
