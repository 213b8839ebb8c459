#pragma once
// A sprite atlas: named sprites cut from one texture. Its file (".sheet") is JSON:
//   {"texture": "icons.png", "pixelsPerUnit": 100,
//    "sprites": [{"name": "coin", "x": 0, "y": 0, "width": 64, "height": 64, "pivotX": 0.5, "pivotY": 0.5}]}
// "texture" names a file beside the sheet (same folder, or same bundle). The texture and sprites are render's own
// types, so what a sheet holds is drawn as it is.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/render/Texture.h"

namespace engine {

class SpriteSheet final : public Asset {
 public:
  static constexpr AssetKind kKind = AssetKind::SpriteSheet;
  SpriteSheet(std::string name, std::shared_ptr<Texture> texture, std::vector<std::shared_ptr<Sprite>> sprites)
      : Asset(std::move(name)), texture_(std::move(texture)), sprites_(std::move(sprites)) {}
  AssetKind kind() const override { return kKind; }

  // Null (logged) when the text is no sheet or a sprite lies outside the texture.
  static std::shared_ptr<SpriteSheet> Parse(std::string name, std::string_view json, std::shared_ptr<Texture> texture);
  // The "texture" member of a sheet file, or empty text.
  static std::string TextureName(std::string_view json);

  const std::shared_ptr<Texture>& texture() const { return texture_; }
  const std::vector<std::shared_ptr<Sprite>>& sprites() const { return sprites_; }
  std::shared_ptr<Sprite> GetSprite(std::string_view name) const;

 private:
  std::shared_ptr<Texture> texture_;
  std::vector<std::shared_ptr<Sprite>> sprites_;
};

}  // namespace engine
