/*
 * Reads a sprite sheet's JSON and cuts its named sprites from a texture the caller supplies.
 * TextureName first tells which picture to fetch, then Parse takes the same text together with the
 * loaded texture. One bad row refuses the whole sheet, so a sheet that exists has every sprite its
 * file lists.
 */
#include "engine/assets/SpriteSheet.h"

#include "engine/core/Log.h"
#include "engine/json/JsonRecord.h"

namespace engine {

namespace {
struct SheetRow {
  std::string name;
  // Width and height start at 0, so a row that leaves either out fails the size test in Parse.
  float x = 0, y = 0, width = 0, height = 0;
  float pivotX = 0.5f, pivotY = 0.5f;
  JSON_RECORD(SheetRow, name, x, y, width, height, pivotX, pivotY)
};
struct SheetFile {
  std::string texture;
  float pixelsPerUnit = 100.0f;
  std::vector<SheetRow> sprites;
  JSON_RECORD(SheetFile, texture, pixelsPerUnit, sprites)
};
}  // namespace

std::string SpriteSheet::TextureName(std::string_view json) {
  SheetFile file;
  // Silent on purpose of order: Parse reads the same text again and logs what is wrong with it.
  if (!json::TryFromText(json, file)) return {};
  return file.texture;
}

std::shared_ptr<SpriteSheet> SpriteSheet::Parse(std::string name, std::string_view text,
                                                std::shared_ptr<Texture> texture) {
  SheetFile file;
  if (auto result = json::TryFromText(text, file); !result) {
    Log::Error("Sprite sheet '" + name + "': " + result.error);
    return nullptr;
  }
  if (!texture) {
    Log::Error("Sprite sheet '" + name + "': texture '" + file.texture + "' not found");
    return nullptr;
  }
  std::vector<std::shared_ptr<Sprite>> sprites;
  for (const SheetRow& row : file.sprites) {
    auto sprite = row.width > 0 && row.height > 0
                      ? Sprite::Create(texture, Rect(row.x, row.y, row.width, row.height), {row.pivotX, row.pivotY},
                                       file.pixelsPerUnit)
                      : nullptr;
    // Null comes either from a size that is not positive or from Sprite::Create turning the rect
    // down.
    if (!sprite) {
      Log::Error("Sprite sheet '" + name + "': sprite '" + row.name + "' is empty or lies outside its texture");
      return nullptr;
    }
    sprite->SetName(row.name);
    sprites.push_back(std::move(sprite));
  }
  return std::make_shared<SpriteSheet>(std::move(name), std::move(texture), std::move(sprites));
}

std::shared_ptr<Sprite> SpriteSheet::GetSprite(std::string_view name) const {
  // Names are not checked for duplicates; the first row of that name wins.
  for (const auto& s : sprites_)
    if (s->name() == name) return s;
  return nullptr;
}

}  // namespace engine
