/*
 * Classifies an object id by running ordered string and regex tests over it, and builds ids from
 * enum names and levels. The two directions depend on each other: the builders write forms such as
 * "NPC_A2" that the classifier takes apart, so a changed form needs both sides changed. Splitting
 * an id is separate and runs only the pattern its caller passes.
 */
#include "game/catalogue/PieceKeys.h"

#include <regex>

#include "game/foundation/EnumNames.h"

namespace catalogue {
namespace {

// Compiled once: the classifier runs for every piece the board and the art tool look at.
const std::regex kBuilding(R"(^(\w)(\d+)$)");
const std::regex kCastle(R"(^(\w)M(Fake)?$)");
const std::regex kCurrency(R"(^(Soft|Mana|Hard)(\d+)$)");
const std::regex kObstacle(R"(^OB(\d+)_(\w+)$)");
const std::regex kMineLock(R"(^MN_(\w)(\d?)(_lock)?$)");
// Loose enough to take "SN_A" as well (head "SN", letter "A"), so GetPieceTypeByKey first asks for
// "CH" in the key.
const std::regex kChest(R"(^(\w{1,2}?\d?_)?(\w{1,2})(\d?)_(\w?)(Free|NPC|TR|_Rich|_Free)?$)");
const std::regex kSk(R"(^SK(\d?)_PR$)");
const std::regex kBoostCr(R"(^Boost_CR(\d?)$)");
const std::regex kBoostWr(R"(^Boost_WR(\d?)$)");
const std::regex kSn(R"(^SN_(\w)(\d+)$)");
const std::regex kNpc(R"(^NPC_(\w)(\d*)$)");

bool Matches(const std::string& key, const std::regex& pattern) { return std::regex_search(key, pattern); }

bool StartsWith(std::string_view text, std::string_view head) { return text.substr(0, head.size()) == head; }

}  // namespace

// The first test that hits decides. "PR_CH1_A" fits the chest pattern too, yet its head makes it a
// PLANT.
Define::PieceType GetPieceTypeByKey(std::string_view keyView) {
  using K = Define::PieceType;
  if (keyView.empty()) return K::UNKNOW;
  const std::string key(keyView);
  const std::string_view first = keyView.substr(0, keyView.find('_'));
  if (Matches(key, kBuilding)) return K::BUILDING;
  if (Matches(key, kCastle)) return K::CASTLE;
  if (first == "PR") return K::PLANT;
  if (Matches(key, kCurrency)) return K::CURRENCY;
  if (StartsWith(first, "MN")) return K::MINE;
  // The digit belongs to the head ("HL3" in "HL3_A"), hence a prefix test and not equality.
  if (StartsWith(first, "HL")) return K::RESOURCE;
  if (Matches(key, kObstacle)) return K::OBSTACLE;
  if (first == "NPC") {
    std::smatch m;
    // Group 2 holds the digits: "2" in "NPC_A2" gives DECORATION, while "NPC_A", or "NPC_AB" which
    // the pattern rejects, gives CHARACTER.
    const bool levelled = std::regex_search(key, m, kNpc) && m[2].length() > 0;
    return levelled ? K::DECORATION : K::CHARACTER;
  }
  if (key == "Worker1") return K::CHARACTER;
  if (first == "RC") return K::FOOD;
  if (Matches(key, kMineLock)) return K::MINE;
  if (key.find("CH") != std::string::npos &&
      Matches(key, kChest))
    return K::CHEST;
  if (Matches(key, kSk)) return K::SK;
  if (Matches(key, kBoostCr)) return K::BOOST_CR;
  if (Matches(key, kBoostWr)) return K::BOOST_WR;
  if (Matches(key, kSn)) return K::SN;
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
  // The match iterators point into this copy, so it must outlive the loop.
  const std::string key(keyView);
  for (auto it = std::sregex_iterator(key.begin(), key.end(), re); it != std::sregex_iterator(); ++it) {
    // Group 0, the whole match, is skipped. An optional group that took no part still adds "",
    // which keeps later parts in position.
    for (size_t g = 1; g < it->size(); ++g) parts.push_back((*it)[g].str());
  }
  return parts;
}

std::string BuildingObid(Define::BuildingType type, int level) {
  return std::string(EnumNames::Name(type)) + std::to_string(level);
}

std::string CastleObid(Define::BuildingType type) { return std::string(EnumNames::Name(type)) + "M"; }

std::string CharacterObid(Define::Character character) {
  // This id has no "NPC_" head; the classifier knows it by the full string.
  if (character == Define::Character::WORKER_1) return "Worker1";
  return "NPC_" + std::string(EnumNames::Name(character));
}

std::string DecorationObid(Define::Character character, int level) {
  // The number is what tells "NPC_B2" from the character "NPC_B".
  return "NPC_" + std::string(EnumNames::Name(character)) + std::to_string(level);
}

std::string PlantObid(Define::PlantType type, int level) {
  return "PR_" + std::string(EnumNames::Name(type)) + std::to_string(level);
}

}  // namespace catalogue
