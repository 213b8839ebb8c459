#pragma once
// Every sprite name the content can ask for, and the picture the placeholder art draws for it. The generator
// draws `sprites`; the check runs each of `uses` through the lookup the game makes for it.
//
//   artgen::ContentArt art;
//   if (!artgen::CollectContentArt(contentDir, art, error)) ...
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "game/catalogue/PieceType.h"

namespace artgen {

// A picture the art holds: the sprite `name` in the resource folder `folder` ("Textures/Building"), or, for a
// template's picture path, the whole picture `folder`/`name`.
struct ArtSprite {
  std::string folder;
  std::string name;
  std::string label;  // the text drawn on it
  uint32_t family = 0;  // pictures of one family share a colour
  int level = 0;        // drawn large when above 0
  bool sheet = true;    // packed in the folder's sheets; false for a template's picture of its own
};

enum class Lookup {
  Board,     // SpritesManager::GetSpriteById
  Land,      // SpritesManager::GetLandSpriteById
  Template,  // a template's sprite field: a picture path or "<sheet path>/<sprite>"
};

struct SpriteUse {
  Lookup lookup = Lookup::Board;
  std::string key;
  std::string source;  // where the content names it, for the check's list
};

struct ContentArt {
  std::vector<ArtSprite> sprites;  // one per name (per path for template pictures), in the order first asked for
  std::vector<SpriteUse> uses;
};

// The sprite folder a main-board id's kind is looked up in; kinds looked up over every folder go to
// "Textures/Event", which only those lookups reach.
std::string FolderOfKey(const std::string& key);

// Catalogue entries: each name of an entry (an obid may hold two, joined by ",") as the main board shows it
// (obstacles and resources by the store's level rules) and as an event island shows it.
void AddCatalogue(const std::vector<PieceType>& rows, ContentArt& art);
// Members of a table whose name holds "Sprite" (the "Icon" table's SpriteName), as main-board ids.
void AddTableNames(const std::string& tableName, const std::string& json, ContentArt& art);
// Every "sprite" field of a template's components.
void AddTemplateNames(const std::string& templatePath, const std::string& json, ContentArt& art);

// The catalogue, then content/tables/*.json, then every template under content/templates. False with the
// file and reason when one does not read or parse.
bool CollectContentArt(const std::filesystem::path& content, ContentArt& art, std::string& error);

}  // namespace artgen
