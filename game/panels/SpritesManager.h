#pragma once
// Every picture of the panels, piece views and reward flights: the sprites of nine resource folders, eight of
// them kept as named groups and all nine in one list, plus a blank fallback. Lookups by group and name, by a
// main-board or event-island object id, by an order character's id and by typed piece keys. No lookup throws:
// a miss or an ambiguous name logs and gives null (the main board) or the fallback (the event islands).
//
//   SpritesManager::Instance()->Init();                       // third loading step
//   image->SetSprite(SpritesManager::Instance()->GetSpriteById("OB5_C"));   // shows OB_C2
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/Texture.h"
#include "game/foundation/Define.h"
#include "game/foundation/Singleton.h"

class SpritesManager : public Singleton<SpritesManager> {
 public:
  using SpritePtr = std::shared_ptr<engine::Sprite>;
  using Sprites = std::vector<SpritePtr>;
  using FolderLoader = std::function<Sprites(std::string_view folder)>;

  static constexpr const char* SPRITE_BUILDING = "sprite_building";
  static constexpr const char* SPRITE_CHARACTER = "sprite_character";
  static constexpr const char* SPRITE_ORDER_CHARACTER = "sprite_order_character";
  static constexpr const char* SPRITE_PLANT = "sprite_plant";
  static constexpr const char* SPRITE_CURRENCY = "sprite_currency";
  static constexpr const char* SPRITE_UI = "sprite_ui";
  static constexpr const char* SPRITE_FOOD = "sprite_food";
  static constexpr const char* SPRITE_SN = "sprite_season";

  struct Group {
    const char* key;  // null for the folder reached only through the whole list
    const char* folder;
  };
  // In load order; the last folder joins only the whole list.
  static const std::vector<Group>& Groups();

  // Loads from the built-in resources.
  void Init();
  // Fills the groups, the whole list and the fallback from `load` (one call per folder); drops every cache.
  void LoadSprites(const FolderLoader& load);

  // Exactly one sprite of that name in the group, else null with a logged "sprite unknow :".
  SpritePtr GetSprite(std::string_view key, std::string_view spriteName) const;
  // Main-board object id; its group follows the id's piece kind. Null (logged) on a miss. Cached.
  SpritePtr GetSpriteById(std::string_view obid);
  // A character's portrait ("<obid>_Icon", drawn at the size a panel shows it), else the piece's own sprite as
  // GetSpriteById finds it.
  SpritePtr GetPortraitById(std::string_view obid);
  // Event-island object id, through the catalogue; the fallback (logged) on a miss. Cached.
  SpritePtr GetLandSpriteById(std::string_view obid);
  // Bare name over every folder, then the interface group; the fallback (logged) on a miss. Cached.
  SpritePtr GetLandSpriteByName(std::string_view name);
  // Order character id. Null (logged) on a miss. Cached.
  SpritePtr GetSpriteOrderById(std::string_view id);

  SpritePtr GetObstacleSprite(Define::BuildingType objType, int lv) const;
  SpritePtr GetResourceSprite(Define::BuildingType objType, int lv) const;
  SpritePtr GetPieceSprite(Define::BuildingType castle) const;
  SpritePtr GetPieceSprite(Define::BuildingType building, int level) const;
  SpritePtr GetPieceSprite(Define::Character decoration, int level) const;
  SpritePtr GetPieceSprite(Define::Character character) const;
  SpritePtr GetPieceSprite(Define::PlantType plant, int level) const;
  // Mana and coin only; any other currency is null without a lookup.
  SpritePtr GetPieceSprite(Define::Currency currency, int level) const;
  SpritePtr GetOBPlantSprite(std::string_view obid) const;
  SpritePtr GetDefaultSprite() const { return whiteSprite_; }

  // The sprite names an obstacle and a resource of the main board show ("OB_C2", "HL3_A").
  static std::string ObstacleSpriteName(Define::BuildingType objType, int lv);
  static std::string ResourceSpriteName(Define::BuildingType objType, int lv);

  const Sprites& allSprites() const { return allSprites_; }

 private:
  enum class Match { Found, Missing, Ambiguous };
  using Cache = std::map<std::string, SpritePtr, std::less<>>;

  static Match Find(const Sprites& list, std::string_view name, SpritePtr& out);
  const Sprites& GroupOf(std::string_view key) const;
  SpritePtr BoardLookup(const std::string& obid, bool& ambiguous) const;
  // The one sprite of that name over every folder; two or more log the miss as an error and set `ambiguous`.
  SpritePtr FromAll(const std::string& name, bool& ambiguous) const;
  static SpritePtr Remember(Cache& cache, const std::string& name, SpritePtr sprite);

  std::map<std::string, Sprites, std::less<>> groups_;
  Sprites allSprites_;
  SpritePtr whiteSprite_;
  // One cache per lookup family: a name found by one lookup never answers another.
  Cache boardCache_, landIdCache_, landNameCache_, orderCache_;
};
