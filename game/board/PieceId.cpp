/*
 * Decodes an object id in two steps: the catalogue names its kind, then that kind's pattern splits
 * the id into groups that become type and level. An id that fails its pattern keeps the initial
 * values, while a matching id with an unreadable group takes the fallback given at that place. The
 * two outcomes can differ, for instance UNKNOW against A for a building's type.
 */
#include "game/board/PieceId.h"

#include "game/catalogue/PieceKeys.h"
#include "game/foundation/Utils.h"

namespace board {

bool TestPieceKey(std::string_view key, std::string_view pattern) {
  // Every pattern of the board has at least one group, so a match always yields parts.
  return !catalogue::SplitPieceKey(key, pattern).empty();
}

std::vector<std::string> SplitPieceKey(std::string_view key, std::string_view pattern) {
  return catalogue::SplitPieceKey(key, pattern);
}

Define::PieceType GetPieceTypeByKey(std::string_view key) { return catalogue::GetPieceTypeByKey(key); }

// A group index past the end gives the fallback too, so callers may pass an empty list from a
// failed match.
int PartInt(const std::vector<std::string>& parts, size_t index, int fallback) {
  return index < parts.size() ? Utils::ParserInt(parts[index], fallback) : fallback;
}

template <class E>
E PartEnum(const std::vector<std::string>& parts, size_t index, E fallback) {
  return index < parts.size() ? Utils::ToEnum(parts[index], fallback) : fallback;
}
// The template's body is visible only in this source file, so each enum used from elsewhere needs
// its instantiation here or the program does not link.
template Define::BuildingType PartEnum(const std::vector<std::string>&, size_t, Define::BuildingType);
template Define::PlantType PartEnum(const std::vector<std::string>&, size_t, Define::PlantType);
template Define::Character PartEnum(const std::vector<std::string>&, size_t, Define::Character);
template Define::SpecialType PartEnum(const std::vector<std::string>&, size_t, Define::SpecialType);

// The comparison is exact and case-sensitive; other words give UNKNOW.
Define::Currency CurrencyOfWord(std::string_view word) {
  if (word == "Soft") return Define::Currency::COIN;
  if (word == "Mana") return Define::Currency::MANA;
  if (word == "Hard") return Define::Currency::CRYSTAL;
  return Define::Currency::UNKNOW;
}

PieceInfo GetPieceInfo(std::string_view obid) {
  using K = Define::PieceType;
  using B = Define::BuildingType;
  PieceInfo info;
  info.pieceType = GetPieceTypeByKey(obid);
  auto split = [&](const char* pattern) { return SplitPieceKey(obid, pattern); };
  switch (info.pieceType) {
    // An id such as "OB_PR_A" gets its plant type here, while its kind remains UNKNOW.
    case K::UNKNOW: {
      const auto p = split(PATTERN_PLANT_OBSTACLE);
      if (!p.empty()) info.plantType = PartEnum(p, 0, Define::PlantType::A);
      break;
    }
    case K::BUILDING: {
      const auto p = split(PATTERN_BUILDING);
      if (p.empty()) break;
      info.objType = PartEnum(p, 0, B::A);
      info.level = PartInt(p, 1, 0);
      break;
    }
    case K::CHARACTER:
    case K::DECORATION: {
      // This id has no groups to read, so only its kind is set.
      if (obid == PATTERN_WORKER_1) break;
      const auto p = split(PATTERN_NPC);
      if (p.empty()) break;
      info.characterType = PartEnum(p, 0, Define::Character::UNKNOW);
      // A character's digits are ignored and its level stays 0; only a decoration takes them as
      // its level.
      if (info.pieceType == K::DECORATION) info.level = PartInt(p, 1, 0);
      break;
    }
    case K::PLANT: {
      const auto p = split(PATTERN_PLANT);
      if (p.empty()) break;
      info.plantType = PartEnum(p, 0, Define::PlantType::A);
      info.level = PartInt(p, 1, 0);
      break;
    }
    case K::CURRENCY: {
      const auto p = split(PATTERN_CURRENCY);
      if (p.empty()) break;
      info.currencyType = CurrencyOfWord(p[0]);
      info.level = PartInt(p, 1, 0);
      break;
    }
    case K::OBSTACLE:
    case K::RESOURCE: {
      const auto p = split(info.pieceType == K::OBSTACLE ? PATTERN_OBSTACLE : PATTERN_RESOURCE);
      if (p.empty()) break;
      // These ids put the number first: "OB2_A" has level 2 in group 0 and type A in group 1, the
      // reverse of a building id.
      info.objType = PartEnum(p, 1, B::A);
      info.level = PartInt(p, 0, 0);
      break;
    }
    case K::CHEST: {
      const auto p = split(PATTERN_CHEST);
      if (p.empty()) break;
      // Group 0 is the optional prefix and group 1 the leading word, neither of which is kept.
      // "CH2_B" gives level 2 and type B; without the digit, "CH_B" gives level 1.
      info.objType = PartEnum(p, 3, B::UNKNOW);
      info.level = PartInt(p, 2, 1);
      break;
    }
    case K::CASTLE: {
      const auto p = split(PATTERN_CASTLE);
      if (!p.empty()) info.objType = PartEnum(p, 0, B::A);
      break;
    }
    case K::MINE: {
      const auto p = split(PATTERN_MINE);
      if (p.empty()) break;
      info.objType = PartEnum(p, 0, B::A);
      // The digit is optional, so "MN_A_lock" gives level 0, and the suffix is not recorded.
      info.level = PartInt(p, 1, 0);
      break;
    }
    case K::SK:
    case K::BOOST_CR:
    case K::BOOST_WR: {
      const char* pattern = info.pieceType == K::SK ? PATTERN_SK : info.pieceType == K::BOOST_CR ? PATTERN_BOOST_CR
                                                                                                 : PATTERN_BOOST_WR;
      // The fallback covers both a missing digit and a failed match, so no empty check is needed:
      // "Boost_CR" gives level 4 and "Boost_CR2" level 2.
      const int fallback = info.pieceType == K::SK ? 1 : info.pieceType == K::BOOST_CR ? 4 : 5;
      info.level = PartInt(split(pattern), 0, fallback);
      break;
    }
    case K::SN: {
      const auto p = split(PATTERN_SN);
      if (p.empty()) break;
      info.specialType = PartEnum(p, 0, Define::SpecialType::A);
      info.level = PartInt(p, 1, 0);
      break;
    }
    case K::FOOD:
    case K::WORKER_NORMAL:
      break;
  }
  return info;
}

}  // namespace board
