/*
 * Gathers the sprites to draw and the names that will be looked up, from the piece catalogue, the
 * JSON file of code names, the tables and the templates, in that order. CollectContentArt runs the
 * sources one after another over a single ContentArt. Each source opens its own Listing, which
 * starts from the sprites already there, so the first source to list a name settles its picture,
 * folder and level, and a later one adds just a use. PictureOf and FolderOfKey choose what a name
 * shows and where it is packed. A name they have no picture for goes to the undrawn list.
 */
#include "tools/artgen/ContentArt.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <map>
#include <set>
#include <stdexcept>
#include <string_view>
#include <utility>

#include "engine/hash/Hash.h"
#include "engine/json/JsonRecord.h"
#include "game/catalogue/PieceKeys.h"
#include "game/catalogue/PieceTypeRows.h"
#include "game/foundation/Utils.h"
#include "game/panels/SpritesManager.h"

namespace fs = std::filesystem;

namespace artgen {
namespace {

constexpr int kResourceCategory = 1800;  // the event islands show these by the resource rule

// Cuts the digits off the end: "PR_A4" gives "PR_A", and a name made of digits alone gives an
// empty string. The cast matters because std::isdigit is undefined for negative char values.
std::string Stem(const std::string& name) {
  size_t end = name.size();
  while (end > 0 && std::isdigit(static_cast<unsigned char>(name[end - 1]))) --end;
  return name.substr(0, end);
}

// Reads the digits that Stem cuts off: "PR_A4" gives 4. No digits, or more than four, give 0,
// which also keeps std::stoi from throwing on a number too large for an int.
int TrailingNumber(const std::string& name) {
  const std::string digits = name.substr(Stem(name).size());
  return digits.empty() || digits.size() > 4 ? 0 : std::stoi(digits);
}

// A checksum of the text rather than a running counter, so a family number doesn't depend on how
// many sprites came before it or in which order. Callers pass the text that related sprites share,
// such as a name without its number.
uint32_t FamilyOf(const std::string& text) { return engine::Crc32(text); }

// Index of what is already listed, so each name is drawn once: a name in two folders would be ambiguous.
struct Listing {
  ContentArt& art;
  // Sheet sprites are keyed by bare name, so a second one is refused even in another folder; the
  // others are keyed by folder and name, so equal names in two folders both stay. The two sets
  // don't see each other.
  std::set<std::string> sheetNames, pictures;

  // Seeds the sets from what earlier sources listed, which is how "first one wins" holds across
  // separate Listing objects. The undrawn names are not seeded, so two sources can each report the
  // same one.
  explicit Listing(ContentArt& a) : art(a) {
    for (const ArtSprite& s : art.sprites) (s.sheet ? sheetNames : pictures).insert(s.sheet ? s.name : s.folder + "/" + s.name);
  }
  // A name no picture rule covers is listed as undrawn rather than drawn as something it is not.
  void Add(ArtSprite sprite, const std::string& source) {
    auto& seen = sprite.sheet ? sheetNames : pictures;
    const std::string name = sprite.sheet ? sprite.name : sprite.folder + "/" + sprite.name;
    // The name is recorded before the picture is checked, so one Listing reports an undrawn name
    // once. A repeat is dropped whole, even when its picture, level or badge differs from the
    // first.
    if (!seen.insert(name).second) return;
    if (sprite.picture == Picture::Other) {
      art.undrawn.push_back(source + ": " + name);
      return;
    }
    art.sprites.push_back(std::move(sprite));
  }
  // Uses are not merged: each asker gets its own entry, also when Add dropped the sprite as a
  // repeat or put it among the undrawn.
  void Use(Lookup lookup, std::string key, std::string source) {
    art.uses.push_back({lookup, std::move(key), std::move(source)});
  }
};

// The name the main board shows for `obid`: obstacles and resources by their level rule; empty when an
// obstacle or resource id is not of its form, which the board cannot show.
std::string BoardName(const std::string& obid) {
  using K = Define::PieceType;
  const K kind = catalogue::GetPieceTypeByKey(obid);
  if (kind != K::OBSTACLE && kind != K::RESOURCE) return obid;
  const bool obstacle = kind == K::OBSTACLE;
  // The number straight after the prefix is the level and the rest is the type: "HL3_B" gives
  // level 3, type B. An obstacle's type may be several characters long, a resource's is exactly
  // one, so "HL3_BC" doesn't match.
  const auto parts = catalogue::SplitPieceKey(obid, obstacle ? R"(^OB(\d+)_(\w+)$)" : R"(^HL(\d+)_(\w)$)");
  if (parts.size() < 2) return {};
  const int lv = Utils::ParserInt(parts[0], 0);
  const auto type = Utils::ToEnum(parts[1], Define::BuildingType::A);
  return obstacle ? SpritesManager::ObstacleSpriteName(type, lv) : SpritesManager::ResourceSpriteName(type, lv);
}

// The name an event island shows for a catalogue entry's name.
std::string LandName(const std::string& obid, const PieceType& row) {
  // The row's category decides here, not the form of the key as in BoardName.
  if (row.categoryId != kResourceCategory) return obid;
  const auto parts = catalogue::SplitPieceKey(obid, R"(^HL(\d+)_(\w)$)");
  // A key that doesn't match falls back to type A instead of giving an empty name, and the level
  // comes from the row. So "HL3_B" in a row of level 5 asks for type B at level 5, where BoardName
  // would ask for level 3.
  const auto type = parts.size() >= 2 ? Utils::ToEnum(parts[1], Define::BuildingType::A) : Define::BuildingType::A;
  return SpritesManager::ResourceSpriteName(type, row.level);
}

// Opened as binary so that the bytes arrive without line-end translation. When the file can't be
// opened, `out` keeps its old content and `error` names the path.
bool ReadText(const fs::path& file, std::string& out, std::string& error) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    error = "cannot read " + file.generic_string();
    return false;
  }
  out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return true;
}

// Goes depth first and hands over each object member before what is inside it. Array elements have
// no key, so they are not visited themselves, just searched. The visitor also receives members
// that are objects, arrays or numbers, and must check the type before reading a string.
template <class Visit>
void Walk(const engine::json::Json& j, const Visit& visit) {
  if (j.is_object()) {
    for (const auto& [key, value] : j.items()) {
      visit(key, value);
      Walk(value, visit);
    }
  } else if (j.is_array()) {
    for (const auto& value : j) Walk(value, visit);
  }
}

std::vector<fs::path> FilesUnder(const fs::path& root, std::string_view extension) {
  std::vector<fs::path> files;
  std::error_code ec;
  // A missing folder gives an empty list, not an error, so content without tables or templates
  // still passes.
  if (!fs::is_directory(root, ec)) return files;
  for (const auto& e : fs::recursive_directory_iterator(root, ec))
    if (e.is_regular_file() && e.path().extension() == extension) files.push_back(e.path());
  // Directory iteration has no fixed order. Since the first listing of a name wins, an unsorted
  // list could change the chosen sprites from one machine to the next.
  std::sort(files.begin(), files.end());
  return files;
}

}  // namespace

// Rules are tried from the surest to the loosest: the piece kind, a name prefix, the piece inside
// an event island's key, then the bare shape of the name. Other means no rule fitted, and
// Listing::Add then reports the name instead of drawing it. Callers that know the key's kind pass
// it even when the name shown is a different one.
Picture PictureOf(const std::string& name, Define::PieceType kind) {
  using K = Define::PieceType;
  using P = Picture;
  auto starts = [&name](std::string_view prefix) { return name.rfind(prefix, 0) == 0; };
  const bool site = name.find("Fake") != std::string::npos;
  // The listed kinds return from here, apart from UNKNOW, which goes on to the rules by name. An
  // obstacle is therefore a rock whatever it is called.
  switch (kind) {
    case K::BUILDING: return site ? P::Building : P::House;
    case K::CASTLE: return site ? P::Building : P::Castle;
    case K::MINE: return site ? P::Building : P::Mine;
    // The board shows obstacles and resources under their tier names ("OB_A1", "HL3_B").
    case K::OBSTACLE: return P::Rock;
    case K::RESOURCE: return starts("HL") ? P::Tree : P::Rock;
    case K::CHARACTER: return P::Character;
    case K::DECORATION: return P::Decoration;
    case K::PLANT: return P::Plant;
    case K::FOOD: return P::Dish;
    case K::CHEST: return P::Chest;
    case K::WORKER_NORMAL: return P::Worker;
    case K::SK: return P::Pack;
    case K::BOOST_CR:
    case K::BOOST_WR: return P::Booster;
    case K::SN: return P::Sea;
    case K::CURRENCY:
      if (starts("Soft")) return P::Coins;
      if (starts("Hard")) return P::Crystal;
      if (starts("Mana")) return P::Mana;
      if (starts("Energy")) return P::Energy;
      if (starts("IslandEnergy")) return P::EventEnergy;
      return P::Coins;
    case K::UNKNOW: break;
  }
  // Pictures of the interface and of the event islands, by their names.
  static const std::pair<std::string_view, P> kNamed[] = {
      {"img_guide_hand_press", P::HandPress}, {"img_guide_hand", P::Hand},
      {"offer_icon_energy", P::Energy}, {"offer_icon_starter", P::Pack}, {"offer_icon_order", P::Dish},
      {"offer_icon_diamondcard", P::Crystal}, {"reward_icon_diamondcard", P::Card},
      {"img_progress_green", P::Bar}, {"img_map_progress_green", P::Bar}, {"img_map_bubble", P::Bubble},
      {"box_collection", P::Card},    {"img_tag_", P::Tab},           {"img_red_point", P::Notice},
      {"effect_burst", P::Burst},     {"effect_glow", P::Glow},       {"effect_confetti", P::Confetti},
      {"img_guide_arrow", P::Arrow},  {"img_timer", P::Timer},        {"img_ship_sail", P::Sail},
      {"img_hot_air_balloon", P::HotAirBalloon}, {"img_video_play", P::VideoPlay},
      {"main_tile_", P::Ground},     {"main_fog_cloud", P::Cloud},   {"main_fog_veil", P::Mist},
      {"img_coin", P::Coins},        {"img_diamond", P::Crystal},    {"img_energy_event", P::EventEnergy},
      {"img_energy", P::Energy},     {"img_mana", P::Mana},          {"img_potion", P::Mana},
      {"img_level_star", P::Experience},
      {"icon_Crystals", P::Crystal}, {"icon_EventEnergy", P::EventEnergy}, {"icon_Energy", P::Energy},
      {"icon_Worker", P::Worker},
      // The main screen's rush button, one picture a rush kind.
      {"img_vault_hunter_small", P::Chest}, {"img_order", P::Dish}, {"img_architecture", P::House},
      // The rushes' prepare panels, one picture a rush kind.
      {"img_activity_diagram_", P::Chest}, {"img_activity_order", P::Dish}, {"img_activity_architecture", P::House},
      // The rush panels' step badges and golden key.
      {"box_activity_", P::Card}, {"icon_pumpkin", P::Pumpkin}, {"img_golden_key", P::Key},
{"img_red_worker", P::RedWorker}, {"img_worker", P::Worker},     {"img_lock", P::Lock},          {"btn_travel", P::Travel},
      {"btn_order", P::Orders},      {"btn_collection", P::Codex},   {"btn_shop", P::Shop},
      {"btn_remove", P::Shovel},     {"btn_settings", P::Settings},  {"btn_task", P::Tasks},
      {"btn_daily", P::Daily},       {"btn_gm", P::Developer},       {"img_phone_data", P::Phone},
      {"img_cloud_data", P::CloudCopy},     {"btn_cloud_retry", P::CloudCopy}, {"icon_season", P::Token},
      {"Fog", P::Cloud},
      {"BOX_", P::Box},              {"CH", P::Chest},               {"OB", P::Rock},
      {"HL", P::Tree},               {"CR_", P::Plant},              {"PR_", P::Plant},
      {"NPC_", P::Character},        {"RC_", P::Dish},               {"Soft", P::Coins},
      {"Hard", P::Crystal},          {"Mana", P::Mana},              {"Boost", P::Booster},
      {"SK", P::Pack},               {"SN_", P::Sea},                {"MN_", P::Mine},
      {"Worker", P::Worker},         {"E_SP_", P::Special},          {"HB_", P::Special},
      {"E_CH", P::Chest},            {"Z_SK_", P::Pack},             {"EXT_", P::House},
      {"Mist", P::Mist},             {"LockedEmpty", P::Lock},       {"BlockedEmpty", P::Rock},
      // The event islands' own pictures: ground and bridge cells, dark and light fog, the portal, the token.
      {"island_ground_bridge", P::Bridge}, {"island_ground", P::Ground}, {"island_fog_dark", P::Cloud},
      {"island_fog_light", P::Mist},        {"img_portal_", P::Portal},  {"img_token_", P::Token},
      {"Event_CH", P::Token},  // the token chests a "Chest" rush crowns
      {"img_event_", P::Portal},           {"IslandEnergy", P::EventEnergy},
      {"img_island_drag", P::Lock},         {"img_island_nodrag", P::Lock},
      // The settings panel's plates and switches.
      {"btn_green_", P::Plate},             {"btn_red_", P::Plate},       {"btn_gray_", P::Plate},
      {"btn_blue_", P::Plate},              {"icon_music_off", P::MusicOff}, {"icon_music_on", P::Music},
      {"icon_voice_off", P::SoundOff},      {"icon_voice_on", P::Sound},
  };
  // The first matching prefix wins, so a longer prefix must stand above a shorter one that it
  // begins with. "img_energy_event" stands before "img_energy"; the other way round, event energy
  // would be drawn as plain energy. The match is case-sensitive.
  for (const auto& [prefix, picture] : kNamed)
    if (starts(prefix)) return picture;
  // An event island's own copy of a main-board piece ("H2_A3", "H3_CH1_A", "E1_OB1_A", "E99_OB10_A").
  if (name.size() > 3 && (name[0] == 'H' || name[0] == 'E') && std::isdigit(static_cast<unsigned char>(name[1]))) {
    // Cuts at the first underscore: "H3_CH1_A" becomes "CH1_A", and "H2_A3" becomes "A3".
    const size_t cut = name.find('_');
    if (cut != std::string::npos && cut + 1 < name.size()) {
      const std::string piece = name.substr(cut + 1);
      // The rest is judged afresh with its own kind. The recursion ends because each step passes
      // on a strictly shorter name.
      return PictureOf(piece, catalogue::GetPieceTypeByKey(piece));
    }
  }
  if (site) return P::Building;
  // The loosest rule: a capital letter first and a number above 0 last, so "A3" is a house while
  // "A" and "A0" are not. It has to stay last, as it would also fit many names that the rules
  // above draw as something else.
  if (!name.empty() && std::isupper(static_cast<unsigned char>(name[0])) && TrailingNumber(name) > 0) return P::House;
  return P::Other;
}

std::string FolderOfKey(const std::string& key) {
  using K = Define::PieceType;
  // Stays null for kinds without a group of their own, and the search below then falls through to
  // the last folder.
  const char* group = nullptr;
  // A withered plant shows its obstacle picture among the plants, where the plant views look it up.
  const bool plantObstacle = key.rfind("OB_PR_", 0) == 0 || key.rfind("OB_C_PR_", 0) == 0;
  switch (plantObstacle ? Define::PieceType::PLANT : catalogue::GetPieceTypeByKey(key)) {
    case K::BUILDING:
    case K::CASTLE:
    case K::MINE:
    case K::OBSTACLE:
    case K::RESOURCE: group = SpritesManager::SPRITE_BUILDING; break;
    case K::CHARACTER:
    case K::DECORATION: group = SpritesManager::SPRITE_CHARACTER; break;
    case K::PLANT: group = SpritesManager::SPRITE_PLANT; break;
    case K::CURRENCY:
    case K::SK:
    case K::BOOST_CR:
    case K::BOOST_WR: group = SpritesManager::SPRITE_CURRENCY; break;
    case K::FOOD: group = SpritesManager::SPRITE_FOOD; break;
    case K::SN: group = SpritesManager::SPRITE_SN; break;
    case K::UNKNOW:
    case K::WORKER_NORMAL:
    case K::CHEST: break;
  }
  // The view compares the characters, not the pointers. Both null checks are needed, since a
  // string_view can't be built from a null pointer.
  for (const auto& g : SpritesManager::Groups())
    if (g.key && group && std::string_view(g.key) == group) return g.folder;
  // Chests, workers and names that are not piece keys end here. It takes the last group, so the
  // order of Groups() matters and the list must not be empty.
  return SpritesManager::Groups().back().folder;  // reached only through the lookups over every folder
}

// One row may name several pieces, separated by commas. Each gives a sprite and a use for the main
// board, the same for the event islands, and a portrait as well if it is a character.
void AddCatalogue(const std::vector<PieceType>& rows, ContentArt& art) {
  Listing list(art);
  for (const PieceType& row : rows) {
    // All levels of one category and type share a family. The slash keeps pairs apart that would
    // otherwise run together: 1 and 23 give "1/23", 12 and 3 give "12/3".
    const uint32_t family = FamilyOf(std::to_string(row.categoryId) + "/" + std::to_string(row.typeId));
    size_t start = 0;
    // For "A1,A2" the starts are 0 and 3, then 6, which is past the size of 5 and ends the loop.
    // After a trailing comma the start equals the size, where substr still gives a valid empty
    // string.
    while (start <= row.obid.size()) {
      size_t comma = row.obid.find(',', start);
      if (comma == std::string::npos) comma = row.obid.size();
      const std::string obid = row.obid.substr(start, comma - start);
      // Must come before the empty check: its `continue` would otherwise repeat the same position
      // forever.
      start = comma + 1;
      if (obid.empty()) continue;
      const std::string folder = FolderOfKey(obid);
      const Define::PieceType kind = catalogue::GetPieceTypeByKey(obid);
      const std::string source = "catalogue " + std::to_string(row.id);
      auto add = [&](ArtSprite sprite) {
        // Set here for every sprite that goes through this lambda, overwriting whatever the caller
        // gave it.
        sprite.badge = kind != Define::PieceType::MINE;
        list.Add(sprite, source);
      };
      if (const std::string board = BoardName(obid); !board.empty()) {
        // A name that is the key itself takes the row's level. A tier name carries its own number,
        // so "OB_A1" gives 1.
        add({folder, board, PictureOf(board, kind), family, board == obid ? row.realLevel : TrailingNumber(board)});
        list.Use(Lookup::Board, obid, source);
      }
      const std::string land = LandName(obid, row);
      // For most kinds this is the same name as on the board; Add then drops the repeat, and just
      // the Land use below is new.
      add({folder, land, PictureOf(land, kind), family, land == obid ? row.realLevel : TrailingNumber(land)});
      list.Use(Lookup::Land, obid, source);
      if (kind == Define::PieceType::CHARACTER) {
        // The task list shows a character's quest by its portrait, "<character>_Icon".
        const std::string icon = obid + "_Icon";
        // The picture is chosen by the character's own key, because the "_Icon" name is not a
        // catalogue key.
        ArtSprite portrait{folder, icon, PictureOf(obid, kind), family, row.realLevel};
        portrait.badge = false;
        portrait.side = kPortraitSide;
        // Goes straight to the Listing, since the lambda above would switch the badge back on.
        list.Add(portrait, source);
        list.Use(Lookup::Board, icon, source);
      }
    }
  }
}

// Finds names by their key at any depth, so a table needs no fixed layout. Names the catalogue or
// the code list already gave keep their first sprite.
void AddTableNames(const std::string& tableName, const std::string& json, ContentArt& art) {
  Listing list(art);
  Walk(engine::json::ParseTree(json), [&](const std::string& key, const engine::json::Json& value) {
    // "SpriteName" and the like; the shop's and market's rows name their pictures "Icon", an offer's main-screen
    // button "OfferIcon", a diamond card's bought button "RewardIcon".
    const bool cardIcon = tableName == "DiamondCards" && key == "RewardIcon";
    // "Sprite" may stand anywhere in the key, while the icon keys must match in full. "RewardIcon"
    // counts in the DiamondCards table alone.
    if ((key.find("Sprite") == std::string::npos && key != "Icon" && key != "OfferIcon" && !cardIcon) ||
        !value.is_string())
      return;
    const std::string name = value.get<std::string>();
    if (name.empty()) return;
    list.Add({FolderOfKey(name), name, PictureOf(name, catalogue::GetPieceTypeByKey(name)), FamilyOf(Stem(name)),
              TrailingNumber(name)},
             "table " + tableName);
    // Listed even when the sprite was a repeat or undrawn, so the use stays on record with its
    // table.
    list.Use(Lookup::Board, name, "table " + tableName);
  });
}

// A growing plant's picture ("PR_A4_lock"), one for each plant line of the reproduction table, with the plant's
// own level.
void AddGrowingPlants(const std::string& json, ContentArt& art) {
  Listing list(art);
  const engine::json::Json rows = engine::json::ParseTree(json);
  if (!rows.is_array()) return;
  for (const engine::json::Json& row : rows) {
    // The object check comes first because a named field can be read from an object alone; other
    // rows count as having no Uid and are skipped.
    const std::string uid = row.is_object() ? row.value("Uid", "") : "";
    if (uid.empty()) continue;
    const std::string name = uid + "_lock";
    // Everything but the name is taken from the uid. "PR_A4" gives level 4 and the family of
    // "PR_A", shared with the other levels of its line; "PR_A4_lock" ends in letters and would
    // give level 0.
    list.Add({FolderOfKey(uid), name, PictureOf(uid, Define::PieceType::PLANT), FamilyOf(Stem(uid)),
              TrailingNumber(uid)},
             "table PiecesReproduction");
    list.Use(Lookup::Board, name, "table PiecesReproduction");
  }
}

void AddTemplateNames(const std::string& templatePath, const std::string& json, ContentArt& art) {
  Listing list(art);
  Walk(engine::json::ParseTree(json), [&](const std::string& key, const engine::json::Json& value) {
    // Takes "sprite" itself, or a longer key that ends in "Sprite": "iconSprite" passes, while
    // "spriteName" and a bare "Sprite" don't.
    const bool named = key == "sprite" || (key.size() > 6 && key.compare(key.size() - 6, 6, "Sprite") == 0);
    if (!named || !value.is_string()) return;
    const std::string path = value.get<std::string>();
    const size_t slash = path.rfind('/');
    if (path.empty() || slash == std::string::npos) return;  // a picture outside every folder cannot be packed
    // "ui/shop/btn_shop" splits into the folder "ui/shop" and the name "btn_shop". A path that
    // ends in a slash leaves an empty name, which no rule draws, so it is reported as undrawn.
    const std::string name = path.substr(slash + 1);
    // The family comes from the folder, so all pictures of one folder share it. The kind is UNKNOW
    // so that the name rules decide.
    list.Add({path.substr(0, slash), name, PictureOf(name, Define::PieceType::UNKNOW), FamilyOf(path.substr(0, slash)),
              TrailingNumber(name), false},
             "template " + templatePath);
    // Recorded under the whole path, since the bare name doesn't tell two folders apart.
    list.Use(Lookup::Template, path, "template " + templatePath);
  });
}

void AddActivityNames(const std::string& json, ContentArt& art) {
  Listing list(art);
  const engine::json::Json rows = engine::json::ParseTree(json);
  if (!rows.is_array()) return;
  // The interface sprites of the event panels, and the island sprites of the island.
  static const std::pair<const char*, Lookup> kFields[] = {
      {"ActivityBg", Lookup::Board},      {"ActivityRewardBg", Lookup::Board},     {"TokenImage", Lookup::Board},
      {"Fog", Lookup::Land},              {"FogAlpha", Lookup::Land},              {"DragableImg", Lookup::Land},
      {"NotDragableImg", Lookup::Land},   {"PortalImage", Lookup::Land},           {"EventChangeInfoImage1", Lookup::Land},
      {"EventChangeInfoImage2", Lookup::Land}, {"EventChangeInfoImage3", Lookup::Land}};
  for (const engine::json::Json& row : rows) {
    if (!row.is_object()) continue;
    const std::string source = "table ActivityConfig/item_tbactivity " + row.value("Name", std::string());
    auto add = [&](const std::string& name, Lookup lookup, ArtSprite sprite) {
      // An empty or absent field means the event has no such picture, so neither a sprite nor a
      // use is listed.
      if (name.empty()) return;
      list.Add(std::move(sprite), source);
      list.Use(lookup, name, source);
    };
    for (const auto& [field, lookup] : kFields) {
      const std::string name = row.value(field, std::string());
      // The islands find a fog sprite in every folder and any other name among the interface's.
      const bool everywhere = lookup == Lookup::Board || name.find("fog") != std::string::npos ||
                              name.find("cloud") != std::string::npos;
      add(name, lookup,
          {everywhere ? FolderOfKey(name) : "Textures/UI", name, PictureOf(name, catalogue::GetPieceTypeByKey(name)),
           FamilyOf(Stem(name)), 0});
    }
    // The exchange button's portrait: "<stem>_Icon", a character's face at the largest size panels show it.
    const std::string stem = row.value("NPCIcon", std::string());
    if (!stem.empty()) {
      // The picture is fixed as a character whatever the stem looks like. If the catalogue already
      // listed this "_Icon" name, its portrait stays and just the use is added.
      ArtSprite portrait{FolderOfKey(stem), stem + "_Icon", Picture::Character, FamilyOf(stem), 0};
      portrait.badge = false;
      portrait.side = kPortraitSide;
      add(stem + "_Icon", Lookup::Board, portrait);
    }
  }
}

void AddCodeNames(const std::string& json, ContentArt& art) {
  const engine::json::Json names = engine::json::ParseTree(json);
  // A wrong shape here is an error, unlike in the row tables, which are skipped when they are not
  // arrays. CollectContentArt catches the exception and puts the file's path before the text.
  if (!names.is_object()) throw std::runtime_error("expected an object of sprite names and what asks for them");
  Listing list(art);
  for (const auto& [name, asker] : names.items()) {
    // {"island": "<asker>"}: a picture the code asks for through the event island's lookup, which finds a name
    // outside the catalogue among the interface's pictures; the interface's own picture of that name serves, so only
    // the use is listed (the check fails when nothing draws it).
    if (asker.is_object() && asker.contains("island")) {
      const engine::json::Json& text = asker.at("island");
      list.Use(Lookup::Land, name, "code " + (text.is_string() ? text.get<std::string>() : std::string("?")));
      continue;
    }
    const std::string source = "code " + (asker.is_string() ? asker.get<std::string>() : std::string("?"));
    // The family is that of the whole name, digits included, so two names that differ just in
    // their number get different families here, unlike names from tables.
    list.Add({FolderOfKey(name), name, PictureOf(name, Define::PieceType::UNKNOW), FamilyOf(name), 0}, source);
    list.Use(Lookup::Board, name, source);
  }
}

// Stops at the first failure with the reason in `error`; `art` then keeps what was gathered so far
// and is incomplete. The order of the sources is part of the result: moving one changes which
// sprite wins for a shared name.
bool CollectContentArt(const fs::path& content, ContentArt& art, std::string& error) {
  AddCatalogue(MakePieceTypeRows(), art);
  auto each = [&](const fs::path& root, std::string_view extension, auto add) {
    for (const fs::path& file : FilesUnder(root, extension)) {
      std::string text;
      if (!ReadText(file, text, error)) return false;
      try {
        // The path is relative to the root and uses forward slashes on every platform, which the
        // comparison with "ActivityConfig/item_tbactivity.json" below relies on.
        add(fs::relative(file, root).generic_string(), text);
      } catch (const std::exception& e) {
        error = file.generic_string() + ": " + e.what();
        return false;
      }
    }
    return true;
  };
  std::string codeNames;
  const fs::path codeFile = content / kCodeNamesFile;
  // This file is required, whereas a missing tables or templates folder passes as empty.
  if (!ReadText(codeFile, codeNames, error)) return false;
  try {
    AddCodeNames(codeNames, art);
  } catch (const std::exception& e) {
    error = codeFile.generic_string() + ": " + e.what();
    return false;
  }
  // Tables come before templates, and a failed table stops the run before any template is read, so
  // `error` keeps the first reason.
  return each(content / "tables", ".json",
              [&](const std::string& name, const std::string& text) {
                // Each table gets the general search first; the two special ones are then read
                // again for names that are built from a field or stand under other keys. The stem
                // ignores the subfolder, so PiecesReproduction is recognised at any depth, but the
                // activity table only at its exact path.
                AddTableNames(fs::path(name).stem().string(), text, art);
                if (name == "ActivityConfig/item_tbactivity.json") AddActivityNames(text, art);
                if (fs::path(name).stem() == "PiecesReproduction") AddGrowingPlants(text, art);
              }) &&
         each(content / "templates", ".prefab",
              [&](const std::string& name, const std::string& text) { AddTemplateNames(name, text, art); });
}

}  // namespace artgen
