#pragma once
// The "Icon" table: for some sprite names, the offset and scale that fit the picture into a slot 280 wide, and the
// icon setters that put a piece's sprite into a panel's image and place it by its row.
//
//   IconsManager::Instance()->Init();                        // first loading step, with the other tables
//   SetImageIcon(panel, "Reward/Icon", "OB5_C");             // sprite OB_C2, placed by the row of OB_C2
#include <string>
#include <string_view>
#include <vector>

#include "engine/json/JsonRecord.h"
#include "game/foundation/Singleton.h"

namespace engine {
class GameObject;
class Image;
class Transform;
}  // namespace engine
class UIBase;

struct IconObject {
  std::string SpriteName;
  float X = 0;      // unscaled
  float Y = 0;      // for a slot 280 wide
  float Scale = 1;  // for a slot 280 wide, at native size
  JSON_RECORD(IconObject, SpriteName, X, Y, Scale)
};

class IconsManager : public Singleton<IconsManager> {
 public:
  static constexpr float kSlotWidth = 280.0f;

  // Reads the enciphered table "Icon"; a missing or unreadable table throws.
  void Init();
  void LoadData();
  // The rows of a JSON array text, replacing earlier ones.
  void LoadRows(std::string_view json);

  // The first row of the name the sprite of `spriteName` is listed under (obstacles and resources map by level).
  const IconObject* GetIconObject(std::string_view spriteName) const;
  // That name: "OB1_TT" → "OB_A1", "OB2_B" → "OB_B1", "HL6_K" → "OB_K4"; other ids unchanged.
  static std::string IconName(std::string_view spriteName);

  const std::vector<IconObject>& iconObjects() const { return iconObjects_; }

 private:
  std::vector<IconObject> iconObjects_;
};

// Main-board setters (sprite from GetSpriteById) and event-island setters (GetLandSpriteById). The image is found
// at `args2` under the receiver (or on it, for an empty path). A missing image, or one whose parent is not a
// rectangle, logs and changes nothing.
void SetImageIcon(engine::Image* image, std::string_view spriteName);
void SetImageIcon(const UIBase& panel, std::string_view args1, std::string_view spriteName, std::string_view args2 = {});
void SetImageIcon(const UIBase& panel, engine::GameObject* args1, std::string_view spriteName,
                  std::string_view args2 = {});
void SetImageIcon(const UIBase& panel, engine::Transform* args1, std::string_view spriteName,
                  std::string_view args2 = {});
void SetLandImageIcon(engine::Image* image, std::string_view spriteName);
// A picture drawn at the size of the cell its panel laid out: the sprite only, no "Icon" row placement. That
// placement starts from the sprite's native size, meant for pictures drawn for a slot 280 wide; the game's art is
// one board tile at native size (128 units), so a row would shrink it to about a third of a codex cell.
void SetCellImageIcon(engine::Image* image, std::string_view spriteName);
void SetLandCellImageIcon(engine::Image* image, std::string_view spriteName);
void SetLandImageIcon(const UIBase& panel, std::string_view args1, std::string_view spriteName,
                      std::string_view args2 = {});
void SetLandImageIcon(const UIBase& panel, engine::GameObject* args1, std::string_view spriteName,
                      std::string_view args2 = {});
void SetLandImageIcon(const UIBase& panel, engine::Transform* args1, std::string_view spriteName,
                      std::string_view args2 = {});
