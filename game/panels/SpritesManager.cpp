/*
 * Loads the pictures of a fixed set of folders and finds them by name for boards, land, orders and
 * pieces. LoadSprites fills two views of the same pictures, one list per group key and one list of
 * everything, and must run before any lookup can succeed. A lookup by id picks a group from the
 * id's kind, or searches everything, and demands exactly one picture of that name. The board, land
 * and order lookups remember what they found in caches of their own, while the GetPieceSprite
 * overloads search their group on each call. On a miss the land lookups give a white picture and
 * the others give null.
 */
#include "game/panels/SpritesManager.h"

#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "game/catalogue/PieceKeys.h"
#include "game/catalogue/PieceTypesManager.h"
#include "game/foundation/EnumNames.h"
#include "game/foundation/EventDefine.h"
#include "game/foundation/Utils.h"

namespace {

// Both patterns capture the level first and the type second. The obstacle form accepts a type of
// several characters, the resource form exactly one.
constexpr const char* kObstaclePattern = R"(^OB(\d+)_(\w+)$)";
constexpr const char* kResourcePattern = R"(^HL(\d+)_(\w)$)";
constexpr int kResourceCategory = 1800;

std::string Missing(std::string_view name) { return "picture \"" + std::string(name) + "\" does not exist"; }

std::string BuildingName(Define::BuildingType type) { return std::string(EnumNames::Name(type)); }

bool Contains(std::string_view text, std::string_view part) { return text.find(part) != std::string_view::npos; }

}  // namespace

const std::vector<SpritesManager::Group>& SpritesManager::Groups() {
  // The entry without a key gets no group of its own, so its pictures are found only by searches
  // through all sprites.
  static const std::vector<Group> groups = {
      {SPRITE_BUILDING, "Textures/Building"}, {SPRITE_CHARACTER, "Textures/Character"},
      {SPRITE_ORDER_CHARACTER, "Textures/Order"}, {SPRITE_PLANT, "Textures/Plant"},
      {SPRITE_CURRENCY, "Textures/Currency"}, {SPRITE_UI, "Textures/UI"},
      {SPRITE_FOOD, "Textures/food"},         {SPRITE_SN, "Textures/SN"},
      {nullptr, "Textures/Event"},
  };
  return groups;
}

void SpritesManager::Init() {
  LoadSprites([](std::string_view folder) { return engine::Resources::LoadAllSprites(folder); });
}

void SpritesManager::LoadSprites(const FolderLoader& load) {
  groups_.clear();
  allSprites_.clear();
  // The caches hold pictures of the previous load and are consulted before any search, so they
  // would go on answering with old pictures if kept.
  for (Cache* cache : {&boardCache_, &landIdCache_, &landNameCache_, &orderCache_}) cache->clear();
  for (const Group& group : Groups()) {
    Sprites sprites = load(group.folder);
    // The copy into the full list must come before the move below, which empties `sprites`.
    allSprites_.insert(allSprites_.end(), sprites.begin(), sprites.end());
    if (group.key) groups_[group.key] = std::move(sprites);
  }
  // The stand-by picture for land lookups, 200 × 200 with its pivot in the middle.
  whiteSprite_ = engine::Sprite::Create(engine::Texture::Create(200, 200, "white"), {0, 0, 200, 200}, {0.5f, 0.5f});
}

SpritesManager::Match SpritesManager::Find(const Sprites& list, std::string_view name, SpritePtr& out) {
  out = nullptr;
  int found = 0;
  for (const SpritePtr& sprite : list) {
    if (!sprite || sprite->name() != name) continue;
    // A second picture of the same name ends the search with no result, so a duplicate never
    // resolves by folder order.
    if (++found > 1) {
      out = nullptr;
      return Match::Ambiguous;
    }
    out = sprite;
  }
  return found ? Match::Found : Match::Missing;
}

const SpritesManager::Sprites& SpritesManager::GroupOf(std::string_view key) const {
  // The method returns a reference, so an unknown key needs an empty list that outlives the call.
  static const Sprites kNone;  // constant, shared by every run
  auto it = groups_.find(key);
  return it == groups_.end() ? kNone : it->second;
}

SpritesManager::SpritePtr SpritesManager::GetSprite(std::string_view key, std::string_view spriteName) const {
  SpritePtr sprite;
  // Missing and ambiguous names both end here: each is logged and gives null, and the caller
  // cannot tell them apart.
  if (Find(GroupOf(key), spriteName, sprite) != Match::Found) {
    Utils::DebugLog(EventDefine::DebugType::DATA_ERROR, "sprite unknow :" + std::string(spriteName));
    return nullptr;
  }
  return sprite;
}

SpritesManager::SpritePtr SpritesManager::Remember(Cache& cache, const std::string& name, SpritePtr sprite) {
  // Only pictures that were found are kept, so a missing name is searched for and logged again on
  // every request.
  if (sprite) cache.emplace(name, sprite);
  return sprite;
}

std::string SpritesManager::ObstacleSpriteName(Define::BuildingType objType, int lv) {
  using T = Define::BuildingType;
  // Levels share pictures in bands. For this type, levels up to 6 use 2, levels 7 and 8 use 3, and
  // higher ones use 4, so level 8 gives "OB_B3".
  if (objType == T::B) return "OB_B" + std::to_string(lv < 7 ? 2 : lv < 9 ? 3 : 4);
  // This type has a picture per level, filed under the letter A: level 5 gives "OB_A5".
  if (objType == T::TT) return "OB_A" + std::to_string(lv);
  // The remaining types have one more band at the bottom: levels up to 3 use 1, 4 to 6 use 2, 7
  // and 8 use 3, and higher ones use 4.
  return "OB_" + BuildingName(objType) + std::to_string(lv < 4 ? 1 : lv < 7 ? 2 : lv < 9 ? 3 : 4);
}

std::string SpritesManager::ResourceSpriteName(Define::BuildingType objType, int lv) {
  // Odd levels have pictures of their own. Even levels borrow an obstacle picture: 4 takes number
  // 3, 6 takes number 4 and any other even level takes number 2.
  if (lv % 2 != 0) return "HL" + std::to_string(lv) + "_" + BuildingName(objType);
  return "OB_" + BuildingName(objType) + std::to_string(lv == 4 ? 3 : lv == 6 ? 4 : 2);
}

SpritesManager::SpritePtr SpritesManager::GetObstacleSprite(Define::BuildingType objType, int lv) const {
  return GetSprite(SPRITE_BUILDING, ObstacleSpriteName(objType, lv));
}

SpritesManager::SpritePtr SpritesManager::GetResourceSprite(Define::BuildingType objType, int lv) const {
  return GetSprite(SPRITE_BUILDING, ResourceSpriteName(objType, lv));
}

// `ambiguous` becomes true only through FromAll. A duplicate inside one group leaves it false, and
// the caller then reports it as missing.
SpritesManager::SpritePtr SpritesManager::BoardLookup(const std::string& obid, bool& ambiguous) const {
  ambiguous = false;
  using K = Define::PieceType;
  const K kind = catalogue::GetPieceTypeByKey(obid);
  switch (kind) {
    case K::BUILDING:
    case K::CASTLE:
    case K::MINE:
      return GetSprite(SPRITE_BUILDING, obid);
    case K::CHARACTER:
    case K::DECORATION:
      return GetSprite(SPRITE_CHARACTER, obid);
    case K::PLANT:
      return GetSprite(SPRITE_PLANT, obid);
    case K::CURRENCY:
    case K::SK:
    case K::BOOST_CR:
    case K::BOOST_WR:
      return GetSprite(SPRITE_CURRENCY, obid);
    case K::FOOD:
      return GetSprite(SPRITE_FOOD, obid);
    case K::SN:
      return GetSprite(SPRITE_SN, obid);
    case K::OBSTACLE:
    case K::RESOURCE: {
      // Obstacle and resource ids are not picture names: level and type are taken out of the id
      // and the picture's name is built from them.
      const auto parts = catalogue::SplitPieceKey(obid, kind == K::OBSTACLE ? kObstaclePattern : kResourcePattern);
      if (parts.size() < 2) return nullptr;  // not of the id's form: the caller logs the miss
      const int lv = Utils::ParserInt(parts[0], 0);
      const auto type = Utils::ToEnum(parts[1], Define::BuildingType::A);
      return kind == K::OBSTACLE ? GetObstacleSprite(type, lv) : GetResourceSprite(type, lv);
    }
    case K::UNKNOW:
    case K::WORKER_NORMAL:
    case K::CHEST:
      break;
  }
  // Kinds without a group of their own are looked for in every folder.
  return FromAll(obid, ambiguous);
}

SpritesManager::SpritePtr SpritesManager::FromAll(const std::string& name, bool& ambiguous) const {
  SpritePtr sprite;
  ambiguous = Find(allSprites_, name, sprite) == Match::Ambiguous;
  // The duplicate is logged here as an error; the flag keeps callers from adding a warning for the
  // same name.
  if (ambiguous) engine::Log::Error(Missing(name));
  return sprite;
}

SpritesManager::SpritePtr SpritesManager::GetSpriteById(std::string_view obidView) {
  const std::string obid(obidView);
  Utils::DebugLog(EventDefine::DebugType::DATA_INFO, obid);
  if (auto it = boardCache_.find(obid); it != boardCache_.end()) return it->second;
  Utils::DebugLog(EventDefine::DebugType::GAMEPLAY_INFO, "first time to get piece sprite " + obid);
  bool ambiguous = false;
  if (SpritePtr sprite = BoardLookup(obid, ambiguous)) return Remember(boardCache_, obid, sprite);
  if (!ambiguous) engine::Log::Warning(Missing(obid));
  return nullptr;
}

SpritesManager::SpritePtr SpritesManager::GetPortraitById(std::string_view obid) {
  const std::string portrait = std::string(obid) + "_Icon";
  // Portraits share the board cache with the plain pictures, kept apart by the suffix in the key.
  if (auto it = boardCache_.find(portrait); it != boardCache_.end()) return it->second;
  bool ambiguous = false;
  if (SpritePtr sprite = BoardLookup(portrait, ambiguous)) return Remember(boardCache_, portrait, sprite);
  // The fallback is remembered under the plain id only, so an id without a portrait repeats the
  // portrait search on each call.
  return GetSpriteById(obid);
}

SpritesManager::SpritePtr SpritesManager::GetLandSpriteById(std::string_view obidView) {
  std::string obid(obidView);
  // Without a manager instance the id is treated like one that is not in the catalogue.
  const PieceTypePtr entry = PieceTypesManager::Instance() ? PieceTypesManager::Instance()->GetPieceTypeByObid(obid)
                                                           : nullptr;
  if (entry && entry->categoryId == kResourceCategory) {
    const auto parts = catalogue::SplitPieceKey(obid, kResourcePattern);
    const auto type = parts.size() >= 2 ? Utils::ToEnum(parts[1], Define::BuildingType::A) : Define::BuildingType::A;
    // The id is replaced by the picture's name before the cache is read, so cache, search and
    // warning all use that name. The level comes from the catalogue entry, not from the id.
    obid = ResourceSpriteName(type, entry->level);
  }
  if (auto it = landIdCache_.find(obid); it != landIdCache_.end()) return it->second;
  Utils::DebugLog(EventDefine::DebugType::GAMEPLAY_INFO, "first time to get piece sprite " + obid);
  bool ambiguous = false;
  // Catalogue ids and names containing "fog" or "cloud" may lie in any folder; everything else is
  // expected in the UI group.
  const bool everywhere = entry || Contains(obid, "fog") || Contains(obid, "cloud");
  SpritePtr sprite = everywhere ? FromAll(obid, ambiguous) : GetSprite(SPRITE_UI, obid);
  if (sprite) return Remember(landIdCache_, obid, sprite);
  if (!ambiguous) engine::Log::Warning(Missing(obid));
  // The white picture is not cached, so the name is tried again next time.
  return whiteSprite_;
}

SpritesManager::SpritePtr SpritesManager::GetLandSpriteByName(std::string_view nameView) {
  const std::string name(nameView);
  if (auto it = landNameCache_.find(name); it != landNameCache_.end()) return it->second;
  Utils::DebugLog(EventDefine::DebugType::GAMEPLAY_INFO, "first time to get piece sprite " + name);
  SpritePtr sprite;
  // A name that occurs in several folders fails the full search but still resolves if the UI group
  // holds it exactly once.
  if (Find(allSprites_, name, sprite) != Match::Found) sprite = GetSprite(SPRITE_UI, name);
  if (sprite) return Remember(landNameCache_, name, sprite);
  engine::Log::Warning(Missing(name));
  return whiteSprite_;
}

SpritesManager::SpritePtr SpritesManager::GetSpriteOrderById(std::string_view idView) {
  const std::string id(idView);
  Utils::DebugLog(EventDefine::DebugType::DATA_INFO, id);
  if (auto it = orderCache_.find(id); it != orderCache_.end()) return it->second;
  // GetSprite has already logged a data error on a miss, and the warning below comes on top of it.
  if (SpritePtr sprite = GetSprite(SPRITE_ORDER_CHARACTER, id)) return Remember(orderCache_, id, sprite);
  engine::Log::Warning(Missing(id));
  return nullptr;
}

SpritesManager::SpritePtr SpritesManager::GetPieceSprite(Define::BuildingType castle) const {
  // The overloads from here on build the id from typed values and rely on GetSprite alone for
  // reporting a miss.
  return GetSprite(SPRITE_BUILDING, catalogue::CastleObid(castle));
}

SpritesManager::SpritePtr SpritesManager::GetPieceSprite(Define::BuildingType building, int level) const {
  return GetSprite(SPRITE_BUILDING, catalogue::BuildingObid(building, level));
}

SpritesManager::SpritePtr SpritesManager::GetPieceSprite(Define::Character decoration, int level) const {
  return GetSprite(SPRITE_CHARACTER, catalogue::DecorationObid(decoration, level));
}

SpritesManager::SpritePtr SpritesManager::GetPieceSprite(Define::Character character) const {
  return GetSprite(SPRITE_CHARACTER, catalogue::CharacterObid(character));
}

SpritesManager::SpritePtr SpritesManager::GetPieceSprite(Define::PlantType plant, int level) const {
  return GetSprite(SPRITE_PLANT, catalogue::PlantObid(plant, level));
}

SpritesManager::SpritePtr SpritesManager::GetPieceSprite(Define::Currency currency, int level) const {
  // The level is appended to a fixed word, so MANA at level 3 asks for "Mana3". Currencies other
  // than the two handled here give null without a log entry.
  if (currency == Define::Currency::MANA) return GetSprite(SPRITE_CURRENCY, "Mana" + std::to_string(level));
  if (currency == Define::Currency::COIN) return GetSprite(SPRITE_CURRENCY, "Soft" + std::to_string(level));
  return nullptr;
}

SpritesManager::SpritePtr SpritesManager::GetOBPlantSprite(std::string_view obid) const {
  return GetSprite(SPRITE_PLANT, obid);
}
