#pragma once
// The art check: each use the content makes of a sprite, run through the lookup the game makes for it over the
// resources as loaded (search folders and packed content), the sprite store filled from them first.
//
//   for (const std::string& line : artgen::MissingSprites(art.uses)) std::puts(line.c_str());
#include <string>
#include <vector>

#include "tools/artgen/ContentArt.h"

namespace artgen {

// One line per use the art does not answer, "<source>: <key>", in the order of `uses`, each line once (a name
// that both the main board and an island look up is one line).
std::vector<std::string> MissingSprites(const std::vector<SpriteUse>& uses);

}  // namespace artgen
