/*
 * Fills the sprite store, then tries each distinct pair of lookup and key and collects a line for
 * those that find nothing. `listed` keeps two lookups of one name from giving the same line twice.
 */
#include "tools/artgen/ArtCheck.h"

#include <set>

#include "engine/templates/FindAsset.h"
#include "game/catalogue/PieceTypesManager.h"
#include "game/panels/SpritesManager.h"

namespace artgen {

std::vector<std::string> MissingSprites(const std::vector<SpriteUse>& uses) {
  PieceTypesManager::Instance()->Init();
  SpritesManager* store = SpritesManager::Instance();
  store->Init();
  std::vector<std::string> missing;
  std::set<std::pair<Lookup, std::string>> seen;
  std::set<std::string> listed;
  for (const SpriteUse& use : uses) {
    if (!seen.insert({use.lookup, use.key}).second) continue;
    bool found = false;
    switch (use.lookup) {
      case Lookup::Board: found = store->GetSpriteById(use.key) != nullptr; break;
      // This lookup answers a miss with the default sprite, so comparing with null would find
      // nothing missing.
      case Lookup::Land: found = store->GetLandSpriteById(use.key) != store->GetDefaultSprite(); break;
      case Lookup::Template: found = engine::templates::FindSprite(use.key) != nullptr; break;
    }
    std::string line = use.source + ": " + use.key;
    if (!found && listed.insert(line).second) missing.push_back(std::move(line));
  }
  return missing;
}

}  // namespace artgen
