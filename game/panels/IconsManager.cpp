/*
 * Gives panel images their piece sprites and, for sprites with a row in the icon table, sizes and
 * places them to suit their slot. The public setters find the image and pick the board or the land
 * sprites, then hand over to one of two helpers: SetIcon, which also applies the row, or
 * SetCellIcon, which stops at the sprite. Rows are looked up by the name IconName works out from
 * the piece catalogue. The table and the catalogue must therefore be loaded before icons are set,
 * or images get a sprite without its placement.
 */
#include "game/panels/IconsManager.h"

#include "engine/core/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/catalogue/PieceKeys.h"
#include "game/catalogue/PieceTypesManager.h"
#include "game/foundation/EnumNames.h"
#include "game/foundation/Utils.h"
#include "game/panels/SpritesManager.h"
#include "game/panels/UIBase.h"
#include "game/startup/ResourceManager.h"

namespace {

// IconName rewrites names for these two categories only. A piece of another category keeps its own
// id.
constexpr int kObstacleCategory = 1700;
constexpr int kResourceCategory = 1800;

// The second part of the split key is the type: "OB5_C" gives C. A key that splits into fewer than
// two parts counts as type A.
Define::BuildingType TypeOf(std::string_view name, const char* pattern) {
  const auto parts = catalogue::SplitPieceKey(name, pattern);
  return parts.size() >= 2 ? Utils::ToEnum(parts[1], Define::BuildingType::A) : Define::BuildingType::A;
}

enum class Family { Board, Land };

// An empty pointer when there is no sprite store. SetCellIcon passes that on and so blanks the
// image, while SetIcon checks for the store first and leaves the image as it was.
SpritesManager::SpritePtr SpriteOf(std::string_view spriteName, Family family) {
  SpritesManager* store = SpritesManager::Instance();
  if (!store) return {};
  return family == Family::Board ? store->GetSpriteById(spriteName) : store->GetLandSpriteById(spriteName);
}

void SetCellIcon(engine::Image* image, std::string_view spriteName, Family family) {
  if (!image) {
    engine::Log::Warning("icon " + std::string(spriteName) + ": no image");
    return;
  }
  image->SetSprite(SpriteOf(spriteName, family));
}

void SetIcon(engine::Image* image, std::string_view spriteName, Family family) {
  if (!image) {
    engine::Log::Warning("icon " + std::string(spriteName) + ": no image");
    return;
  }
  auto* transform = image->gameObject()->transform();
  // Null both for an image without a parent and for one whose parent is a plain transform. The
  // test comes before the sprite is set, so a refused image keeps its old picture.
  auto* parent = transform ? dynamic_cast<engine::RectTransform*>(transform->parent()) : nullptr;
  if (!parent) {
    engine::Log::Warning("icon " + std::string(spriteName) + ": the image's parent is no rectangle");
    return;
  }
  if (!SpritesManager::Instance()) return;
  image->SetSprite(SpriteOf(spriteName, family));
  IconsManager* icons = IconsManager::Instance();
  const IconObject* row = icons ? icons->GetIconObject(spriteName) : nullptr;
  // Without a row the new sprite is shown at the size, offset and scale the image already had,
  // which on a reused image are those of the previous icon.
  if (!row) return;
  // Has to follow SetSprite, since the size is taken from the sprite, and the row's scale is meant
  // for that size.
  image->SetNativeSize();
  // By the frame's width as laid out: a frame stretched over its own parent has a size delta of its margins only.
  const float f = parent->rect().width / IconsManager::kSlotWidth;
  // In a parent 140 wide, f is 140 / 280 = 0.5, so a row with X 10, Y 20 and Scale 1 gives
  // position (10, 10) and scale 0.5. X is used as written.
  transform->SetLocalPosition({row->X, row->Y * f, 0});
  transform->SetLocalScale({f * row->Scale, f * row->Scale, f * row->Scale});
}

}  // namespace

void IconsManager::Init() { LoadData(); }

void IconsManager::LoadData() { LoadRows(ResourceManager::LoadXxteaJson("Icon")); }

void IconsManager::LoadRows(std::string_view json) {
  // Parsed into a list of its own, so the earlier rows stand if parsing throws. The swap ends the
  // life of the old rows, and with it any pointer GetIconObject gave out.
  std::vector<IconObject> rows;
  engine::json::FromText(json, rows);
  iconObjects_ = std::move(rows);
}

std::string IconsManager::IconName(std::string_view spriteName) {
  PieceTypesManager* catalogue = PieceTypesManager::Instance();
  // With no catalogue, or an id it does not list, the name comes back unchanged.
  const PieceTypePtr entry = catalogue ? catalogue->GetPieceTypeByObid(spriteName) : nullptr;
  if (!entry) return std::string(spriteName);
  const int level = entry->level;
  if (entry->categoryId == kObstacleCategory) {
    const auto type = TypeOf(spriteName, R"(^OB(\d+)_(\w+)$)");
    // This type keeps its level as the number and is listed under A: "OB2_TT" becomes "OB_A2".
    if (type == Define::BuildingType::TT) return "OB_A" + std::to_string(level);
    // Levels up to 3 share picture 1, 4 to 6 picture 2, 7 and 8 picture 3, and 9 upwards picture
    // 4. So "OB7_D" becomes "OB_D3" and "OB12_J" becomes "OB_J4".
    const int step = level < 4 ? 1 : level < 7 ? 2 : level < 9 ? 3 : 4;
    return "OB_" + std::string(EnumNames::Name(type)) + std::to_string(step);
  }
  if (entry->categoryId == kResourceCategory)
    return SpritesManager::ResourceSpriteName(TypeOf(spriteName, R"(^HL(\d+)_(\w)$)"), level);
  return std::string(spriteName);
}

const IconObject* IconsManager::GetIconObject(std::string_view spriteName) const {
  // Rows go by sprite, but the content writes a resource's even levels by their own id ("HL2_A", drawn as
  // "OB_A2"): the id's row serves when its sprite has none.
  const std::string name = IconName(spriteName);
  // Names outside, rows inside: a row for the sprite beats one for the id wherever the two stand
  // in the table, and among rows of the same name the first wins. `wanted` views into `name`,
  // which must outlive the loop.
  for (const std::string_view wanted : {std::string_view(name), spriteName})
    for (const IconObject& row : iconObjects_)
      if (row.SpriteName == wanted) return &row;
  return nullptr;
}

void SetImageIcon(engine::Image* image, std::string_view spriteName) { SetIcon(image, spriteName, Family::Board); }
void SetImageIcon(const UIBase& panel, std::string_view args1, std::string_view spriteName, std::string_view args2) {
  // The image is passed on unchecked, as SetIcon logs and returns when it is null. The other panel
  // overloads rely on this too.
  SetIcon(panel.GetImageControl(args1, args2), spriteName, Family::Board);
}
void SetImageIcon(const UIBase& panel, engine::GameObject* args1, std::string_view spriteName,
                  std::string_view args2) {
  SetIcon(panel.GetImageControl(args1, args2), spriteName, Family::Board);
}
void SetImageIcon(const UIBase& panel, engine::Transform* args1, std::string_view spriteName, std::string_view args2) {
  SetIcon(panel.GetImageControl(args1, args2), spriteName, Family::Board);
}
void SetLandImageIcon(engine::Image* image, std::string_view spriteName) { SetIcon(image, spriteName, Family::Land); }
void SetCellImageIcon(engine::Image* image, std::string_view spriteName) {
  SetCellIcon(image, spriteName, Family::Board);
}
void SetLandCellImageIcon(engine::Image* image, std::string_view spriteName) {
  SetCellIcon(image, spriteName, Family::Land);
}
void SetLandImageIcon(const UIBase& panel, std::string_view args1, std::string_view spriteName,
                      std::string_view args2) {
  SetIcon(panel.GetImageControl(args1, args2), spriteName, Family::Land);
}
void SetLandImageIcon(const UIBase& panel, engine::GameObject* args1, std::string_view spriteName,
                      std::string_view args2) {
  SetIcon(panel.GetImageControl(args1, args2), spriteName, Family::Land);
}
void SetLandImageIcon(const UIBase& panel, engine::Transform* args1, std::string_view spriteName,
                      std::string_view args2) {
  SetIcon(panel.GetImageControl(args1, args2), spriteName, Family::Land);
}
