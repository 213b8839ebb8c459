#include "game/catalogue/PieceKeys.h"

#include <regex>

#include "game/foundation/EnumNames.h"

namespace catalogue {
namespace {

bool Matches(const std::string& key, const char* pattern) { return std::regex_search(key, std::regex(pattern)); }

bool StartsWith(std::string_view text, std::string_view head) { return text.substr(0, head.size()) == head; }

}  // namespace

Define::PieceType GetPieceTypeByKey(std::string_view keyView) {
  using K = Define::PieceType;
  if (keyView.empty()) return K::UNKNOW;
  const std::string key(keyView);
  const std::string_view first = keyView.substr(0, keyView.find('_'));
  if (Matches(key, R"(^(\w)(\d+)$)")) return K::BUILDING;
  if (Matches(key, R"(^(\w)M(Fake)?$)")) return K::CASTLE;
  if (first == "PR") return K::PLANT;
  if (Matches(key, R"(^(Soft|Mana|Hard)(\d+)$)")) return K::CURRENCY;
  if (StartsWith(first, "MN")) return K::MINE;
  if (StartsWith(first, "HL")) return K::RESOURCE;
  if (Matches(key, R"(^OB(\d+)_(\w+)$)")) return K::OBSTACLE;
  if (first == "NPC") {
    std::smatch m;
    const bool levelled = std::regex_search(key, m, std::regex(R"(^NPC_(\w)(\d*)$)")) && m[2].length() > 0;
    return levelled ? K::DECORATION : K::CHARACTER;
  }
  if (key == "Worker1") return K::CHARACTER;
  if (first == "RC") return K::FOOD;
  if (Matches(key, R"(^MN_(\w)(\d?)(_lock)?$)")) return K::MINE;
  if (key.find("CH") != std::string::npos &&
      Matches(key, R"(^(\w{1,2}?\d?_)?(\w{1,2})(\d?)_(\w?)(Free|NPC|TR|_Rich|_Free)?$)"))
    return K::CHEST;
  if (Matches(key, R"(^SK(\d?)_PR$)")) return K::SK;
  if (Matches(key, R"(^Boost_CR(\d?)$)")) return K::BOOST_CR;
  if (Matches(key, R"(^Boost_WR(\d?)$)")) return K::BOOST_WR;
  if (Matches(key, R"(^SN_(\w)(\d+)$)")) return K::SN;
  return K::UNKNOW;
}

std::vector<std::string> SplitPieceKey(std::string_view keyView, std::string_view pattern) {
  std::vector<std::string> parts;
  std::regex re;
  try {
    re = std::regex(std::string(pattern));
  } catch (const std::regex_error&) {
    return parts;
  }
  const std::string key(keyView);
  for (auto it = std::sregex_iterator(key.begin(), key.end(), re); it != std::sregex_iterator(); ++it) {
    for (size_t g = 1; g < it->size(); ++g) parts.push_back((*it)[g].str());
  }
  return parts;
}

std::string BuildingObid(Define::BuildingType type, int level) {
  return std::string(EnumNames::Name(type)) + std::to_string(level);
}

std::string CastleObid(Define::BuildingType type) { return std::string(EnumNames::Name(type)) + "M"; }

std::string CharacterObid(Define::Character character) {
  if (character == Define::Character::WORKER_1) return "Worker1";
  return "NPC_" + std::string(EnumNames::Name(character));
}

std::string DecorationObid(Define::Character character, int level) {
  return "NPC_" + std::string(EnumNames::Name(character)) + std::to_string(level);
}

std::string PlantObid(Define::PlantType type, int level) {
  return "PR_" + std::string(EnumNames::Name(type)) + std::to_string(level);
}

}  // namespace catalogue
