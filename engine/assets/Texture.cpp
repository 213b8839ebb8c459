/*
 * Decodes PNG or JPEG bytes into packed RGBA pixels, cuts checked rectangles out of them as
 * sprites, and builds named sprite sets from JSON. A sheet loads in two steps: TextureName tells
 * the caller which picture to load, then Parse reads the same text again with that texture.
 * Sprites and sheets share ownership of the texture, so it lives as long as one of them holds it.
 */
#include "engine/assets/Texture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>

#include "engine/core/Log.h"
#include "engine/json/JsonRecord.h"

namespace engine {

Texture2D::Texture2D(std::string name, int width, int height, std::vector<uint8_t> rgba)
    : Asset(std::move(name)), width_(width), height_(height), pixels_(std::move(rgba)) {
  // Makes the buffer fit the stated size, so GetPixel's bounds check on x and y is enough: short
  // data is filled with zeros, extra bytes are cut.
  pixels_.resize(static_cast<size_t>(width_) * static_cast<size_t>(height_) * 4);
}

std::shared_ptr<Texture2D> Texture2D::Decode(std::string name, std::span<const uint8_t> file, std::string* error) {
  static constexpr uint8_t kPng[] = {0x89, 'P', 'N', 'G'};
  static constexpr uint8_t kJpeg[] = {0xFF, 0xD8, 0xFF};
  auto fail = [error](std::string why) -> std::shared_ptr<Texture2D> {
    if (error) *error = std::move(why);
    return nullptr;
  };
  const char* type = nullptr;
  // The leading bytes choose the decoder, not the name; the length test comes first so that memcmp
  // stays inside the data.
  if (file.size() >= 4 && std::memcmp(file.data(), kPng, 4) == 0) type = "PNG";
  if (file.size() >= 3 && std::memcmp(file.data(), kJpeg, 3) == 0) type = "JPG";
  if (!type) return fail("not a PNG or JPEG picture");
  // The stream reads from `file` without copying it, so the span must stay valid until the picture
  // is loaded below.
  SDL_RWops* rw = SDL_RWFromConstMem(file.data(), static_cast<int>(file.size()));
  if (!rw) return fail(SDL_GetError());
  // The 1 hands the stream to SDL_image, which closes it on failure too.
  SDL_Surface* loaded = IMG_LoadTyped_RW(rw, 1, type);
  if (!loaded) return fail(std::string(type) + " picture does not decode: " + IMG_GetError());
  // RGBA32 means the byte order R, G, B, A in memory on either endianness, which GetPixel relies
  // on.
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  if (!rgba) return fail(SDL_GetError());
  const size_t rowBytes = static_cast<size_t>(rgba->w) * 4;
  std::vector<uint8_t> pixels(rowBytes * static_cast<size_t>(rgba->h));
  SDL_LockSurface(rgba);
  // Copies row by row because SDL may pad rows: pitch can exceed width * 4, while pixels_ has no
  // gaps.
  for (int y = 0; y < rgba->h; ++y)
    std::memcpy(pixels.data() + rowBytes * static_cast<size_t>(y),
                static_cast<const uint8_t*>(rgba->pixels) + static_cast<size_t>(rgba->pitch) * static_cast<size_t>(y),
                rowBytes);
  SDL_UnlockSurface(rgba);
  auto texture = std::make_shared<Texture2D>(std::move(name), rgba->w, rgba->h, std::move(pixels));
  SDL_FreeSurface(rgba);
  return texture;
}

std::array<uint8_t, 4> Texture2D::GetPixel(int x, int y) const {
  // Outside the picture the answer is transparent black, not the nearest edge pixel.
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return {0, 0, 0, 0};
  const uint8_t* p = pixels_.data() + (static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)) * 4;
  return {p[0], p[1], p[2], p[3]};
}

Sprite::Sprite(std::string name, std::shared_ptr<Texture2D> texture, Rect rect, Vector2 pivot, float pixelsPerUnit)
    : Asset(std::move(name)), texture_(std::move(texture)), rect_(rect), pivot_(pivot), pixelsPerUnit_(pixelsPerUnit) {}

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture2D> texture, Rect rect, Vector2 pivot,
                                       float pixelsPerUnit, std::string name) {
  if (!texture) return nullptr;
  // An empty size replaces the whole rect, so its x and y are dropped as well.
  if (rect.width <= 0 || rect.height <= 0) rect = Rect(0, 0, static_cast<float>(texture->width()),
                                                       static_cast<float>(texture->height()));
  // Edges may touch the border: in a 64-pixel-wide texture, x 32 with width 32 ends at 64 and
  // passes, while x 33 ends at 65 and gives null.
  if (rect.x < 0 || rect.y < 0 || rect.xMax() > static_cast<float>(texture->width()) ||
      rect.yMax() > static_cast<float>(texture->height()))
    return nullptr;
  if (name.empty()) name = texture->name();
  return std::make_shared<Sprite>(std::move(name), std::move(texture), rect, pivot, pixelsPerUnit);
}

namespace {
// One entry of "sprites". Its size starts at zero, and Parse refuses a row that still has no size.
struct SheetRow {
  std::string name;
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
  if (!json::TryFromText(json, file)) return {};
  return file.texture;
}

std::shared_ptr<SpriteSheet> SpriteSheet::Parse(std::string name, std::string_view text,
                                                std::shared_ptr<Texture2D> texture) {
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
    auto sprite = Sprite::Create(texture, Rect(row.x, row.y, row.width, row.height), {row.pivotX, row.pivotY},
                                 file.pixelsPerUnit, row.name);
    // The size is tested here too because Create turns an empty rect into the whole texture, which
    // would hide a bad row. One bad row fails the whole sheet.
    if (!sprite || row.width <= 0 || row.height <= 0) {
      Log::Error("Sprite sheet '" + name + "': sprite '" + row.name + "' lies outside its texture");
      return nullptr;
    }
    sprites.push_back(std::move(sprite));
  }
  return std::make_shared<SpriteSheet>(std::move(name), std::move(texture), std::move(sprites));
}

std::shared_ptr<Sprite> SpriteSheet::GetSprite(std::string_view name) const {
  // Linear search in file order, so the first of two equal names wins.
  for (const auto& s : sprites_)
    if (s->name() == name) return s;
  return nullptr;
}

}  // namespace engine
