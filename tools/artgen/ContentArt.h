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
#include "game/foundation/Define.h"

namespace artgen {

// What a picture shows. A player reads the board by these, so each is drawn as the thing it is and never as the
// sprite's name.
enum class Picture {
  Other,  // no rule draws it: the art check lists it
  Ground,      // a board cell's grass, edge to edge
  Cloud,       // the thick fog over a locked area
  Mist,        // the light veil over an unlocked area
  House,       // a building line
  Castle,
  Building,    // a construction site (a building not yet made)
  Mine,
  Rock,        // an obstacle
  Tree,        // a resource to cut
  Plant,
  Chest,
  Box,
  Coins,
  Crystal,
  Mana,
  Energy,
  EventEnergy,
  Experience,
  Worker,
  RedWorker,   // the red worker's figure on the board
  Character,
  Decoration,
  Dish,
  Booster,
  Pack,
  Sea,         // the season island's pieces
  Token,       // the season's token
  Lock,
  // The main screen's buttons: a picture on a plate.
  Travel,
  Orders,
  Codex,
  Shop,
  Shovel,
  Settings,
  Tasks,
  Daily,
  Developer,
  // The cloud save's two sides: this device and the cloud copy.
  Phone,
  CloudCopy,
  // The tutorial's pointing hand, open and pressing.
  Hand,
  HandPress,
  // The interface's shapes the code asks for by name.
  Bubble,   // a tip bubble over a piece, white for its view's tint, its tail pointing down at the piece
  Bar,      // a segment of a progress bar: its left end, a middle one, its right end, or a bar of one segment
  Card,     // a codex card's base, plain or gold for a card with a gift
  Tab,      // a codex tab, chosen or not
  Notice,   // the red mark of something new to see
  Burst,    // a flash (a merge's, a firework's spark): a soft glow with rays, clear at its edges, never a square
  Glow,     // an effect's light under or behind a piece: white for its tint, fading to nothing at its edge
  Confetti, // a burst of paper bits in many colours
  Arrow,    // the guide's arrow pointing down at what to tap
  Timer,    // a stopwatch, beside a time left
  Sail,     // a ship's sail, white for its view's tint
  HotAirBalloon,  // the balloon over the board: a striped envelope over a basket
  VideoPlay,      // a rewarded video's play mark on a button
  Special,  // an event's special piece (and the event islands' "HB_" pieces)
  Bridge,   // an event island's bridge cell: planks over the water, edge to edge
  Portal,   // an event island's picture on the portal panel
  Key,      // the rush's golden key
  Pumpkin,  // the Halloween rush's step badge
  // The settings panel's buttons and switches.
  Plate,     // a plain button's plate, in the colour its name says (green, red, grey, blue)
  Music,     // the music switch, on and off (struck through)
  MusicOff,
  Sound,     // the sound effects switch, on and off
  SoundOff,
};

// A picture the art holds: the sprite `name` in the resource folder `folder` ("Textures/Building"), or, for a
// template's picture path, the whole picture `folder`/`name`.
struct ArtSprite {
  std::string folder;
  std::string name;
  Picture picture = Picture::Other;
  uint32_t family = 0;  // picks among a kind's pictures, so lines of one kind differ
  int level = 0;        // drawn as a badge when above 0; later levels draw richer pictures
  bool sheet = true;    // packed in the folder's sheets; false for a template's picture of its own
  bool badge = true;    // the level drawn as a badge; a mine, drawn over its block of four, shows it in its stars
  int side = 64;        // pixels a side: a tile's, or a portrait's, drawn at the largest size a panel shows it
};

// A character's portrait ("<character>_Icon") is drawn at the largest size a panel shows it: the new friend's 520
// units, which a landscape screen of 1920 × 1080 draws 564 pixels wide.
inline constexpr int kPortraitSide = 600;

// The picture of a sprite name of the given piece kind (UNKNOW: read from the name alone).
Picture PictureOf(const std::string& name, Define::PieceType kind);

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
  // "<source>: <name>" for each name asked for that no picture rule draws: the art check fails on these.
  std::vector<std::string> undrawn;
};

// The pictures the game's code asks for by name, under the content folder: an object of each name and what asks
// for it ("img_map_bubble_medium": "the work bubble (game/pieceviews/UIBuildingTipsLogic.h)"), or, for a name
// looked up as the event islands look their sprites up, {"island": "what asks for it"} (a use only: the interface's
// picture of that name serves).
inline constexpr const char* kCodeNamesFile = "art/CodeSprites.json";

// The sprite folder a main-board id's kind is looked up in; kinds looked up over every folder go to
// "Textures/Event", which only those lookups reach.
std::string FolderOfKey(const std::string& key);

// Catalogue entries: each name of an entry (an obid may hold two, joined by ",") as the main board shows it
// (obstacles and resources by the store's level rules) and as an event island shows it.
void AddCatalogue(const std::vector<PieceType>& rows, ContentArt& art);
// Members of a table whose name holds "Sprite" (the "Icon" table's SpriteName) or is "Icon" (the shop's and the
// market's rows), as main-board ids.
void AddTableNames(const std::string& tableName, const std::string& json, ContentArt& art);
// The pictures an activity row names (its panels' backgrounds, the island's fog, markers, portal and token, the
// exchange portrait "<NPCIcon>_Icon" and the detail panel's pictures); island sprites are looked up as the islands
// look them up.
void AddActivityNames(const std::string& json, ContentArt& art);
// The growing plants' pictures of the reproduction table's rows.
void AddGrowingPlants(const std::string& json, ContentArt& art);
// The names of the code's list (kCodeNamesFile's text).
void AddCodeNames(const std::string& json, ContentArt& art);
// Every "sprite" field of a template's components, and every field named "...Sprite" (the island ground's).
void AddTemplateNames(const std::string& templatePath, const std::string& json, ContentArt& art);

// The catalogue, the code's names, then content/tables/*.json, then every template under content/templates. False
// with the file and reason when one does not read or parse.
bool CollectContentArt(const std::filesystem::path& content, ContentArt& art, std::string& error);

}  // namespace artgen
