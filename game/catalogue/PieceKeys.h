#pragma once
// Main-board piece keys: the kind an object id names, the split of an id by a pattern, and the id forms the piece
// models build. Free functions so the board and the sprite and icon lookups share one reading of an id.
#include <string>
#include <string_view>
#include <vector>

#include "game/foundation/Define.h"

namespace catalogue {

// The piece kind a main-board object id names; the empty id and any unknown form give UNKNOW.
Define::PieceType GetPieceTypeByKey(std::string_view key);

// The capture groups 1..n of every match of `pattern` in `key`, in order; empty when nothing matches or the
// pattern does not compile.
std::vector<std::string> SplitPieceKey(std::string_view key, std::string_view pattern);

std::string BuildingObid(Define::BuildingType type, int level);  // "A3"
std::string CastleObid(Define::BuildingType type);               // "AM"
std::string CharacterObid(Define::Character character);          // "Worker1" or "NPC_A"
std::string DecorationObid(Define::Character character, int level);  // "NPC_A2"
std::string PlantObid(Define::PlantType type, int level);        // "PR_A4"

}  // namespace catalogue
