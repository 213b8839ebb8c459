#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/core/Math.h"

namespace engine {

// A picture in memory: RGBA, 8 bits a channel, rows from the top.
class Texture2D final : public Asset {
 public:
  static constexpr AssetKind kKind = AssetKind::Texture;
  Texture2D(std::string name, int width, int height, std::vector<uint8_t> rgba);
  AssetKind kind() const override { return kKind; }

  // PNG or JPEG file contents; null when the data is no picture those decoders read, with the reason in `error`.
  static std::shared_ptr<Texture2D> Decode(std::string name, std::span<const uint8_t> file,
                                           std::string* error = nullptr);

  int width() const { return width_; }
  int height() const { return height_; }
  const std::vector<uint8_t>& pixels() const { return pixels_; }
  std::array<uint8_t, 4> GetPixel(int x, int y) const;

 private:
  int width_;
  int height_;
  std::vector<uint8_t> pixels_;
};

// A rectangle of a texture with a pivot. `rect` is in texture pixels from the top-left corner; `pivot` is
// normalised within the rect (0.5, 0.5 = centre).
class Sprite final : public Asset {
 public:
  static constexpr AssetKind kKind = AssetKind::Sprite;
  Sprite(std::string name, std::shared_ptr<Texture2D> texture, Rect rect, Vector2 pivot, float pixelsPerUnit);
  AssetKind kind() const override { return kKind; }

  // The whole texture when rect is empty. Null without a texture or with a rect outside it.
  static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture2D> texture, Rect rect = {},
                                        Vector2 pivot = {0.5f, 0.5f}, float pixelsPerUnit = 100.0f,
                                        std::string name = {});

  const std::shared_ptr<Texture2D>& texture() const { return texture_; }
  Rect rect() const { return rect_; }
  Vector2 pivot() const { return pivot_; }
  float pixelsPerUnit() const { return pixelsPerUnit_; }

 private:
  std::shared_ptr<Texture2D> texture_;
  Rect rect_;
  Vector2 pivot_;
  float pixelsPerUnit_;
};

// Named sprites cut from one texture. Its file (".sheet") is JSON:
//   {"texture": "icons.png", "pixelsPerUnit": 100,
//    "sprites": [{"name": "coin", "x": 0, "y": 0, "width": 64, "height": 64, "pivotX": 0.5, "pivotY": 0.5}]}
// "texture" names a file beside the sheet (same folder, or same bundle).
class SpriteSheet final : public Asset {
 public:
  static constexpr AssetKind kKind = AssetKind::SpriteSheet;
  SpriteSheet(std::string name, std::shared_ptr<Texture2D> texture, std::vector<std::shared_ptr<Sprite>> sprites)
      : Asset(std::move(name)), texture_(std::move(texture)), sprites_(std::move(sprites)) {}
  AssetKind kind() const override { return kKind; }

  // Null (logged) when the text is no sheet or a sprite lies outside the texture.
  static std::shared_ptr<SpriteSheet> Parse(std::string name, std::string_view json,
                                            std::shared_ptr<Texture2D> texture);
  // The "texture" member of a sheet file, or empty text.
  static std::string TextureName(std::string_view json);

  const std::shared_ptr<Texture2D>& texture() const { return texture_; }
  const std::vector<std::shared_ptr<Sprite>>& sprites() const { return sprites_; }
  std::shared_ptr<Sprite> GetSprite(std::string_view name) const;

 private:
  std::shared_ptr<Texture2D> texture_;
  std::vector<std::shared_ptr<Sprite>> sprites_;
};

}  // namespace engine
