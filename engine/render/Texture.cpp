#include "engine/render/Texture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <atomic>
#include <cstring>

#include "engine/core/Log.h"

namespace engine {
namespace {
uint64_t NextTextureId() {
  static std::atomic<uint64_t> next{1};
  return next++;
}

std::shared_ptr<Texture> FromSurface(SDL_Surface* loaded, std::string name) {
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  if (!rgba) return nullptr;
  std::vector<uint8_t> px(static_cast<size_t>(rgba->w) * rgba->h * 4);
  SDL_LockSurface(rgba);
  for (int y = 0; y < rgba->h; ++y)
    std::memcpy(px.data() + static_cast<size_t>(y) * rgba->w * 4, static_cast<uint8_t*>(rgba->pixels) + y * rgba->pitch,
                static_cast<size_t>(rgba->w) * 4);
  SDL_UnlockSurface(rgba);
  int w = rgba->w, h = rgba->h;
  SDL_FreeSurface(rgba);
  return Texture::FromPixels(w, h, std::move(px), std::move(name));
}
}  // namespace

Texture::Texture(int w, int h, std::vector<uint8_t> px, std::string name)
    : width_(w), height_(h), pixels_(std::move(px)), name_(std::move(name)), id_(NextTextureId()) {}

std::shared_ptr<Texture> Texture::Create(int width, int height, std::string name) {
  width = std::max(width, 1);
  height = std::max(height, 1);
  return FromPixels(width, height, std::vector<uint8_t>(static_cast<size_t>(width) * height * 4, 0), std::move(name));
}

std::shared_ptr<Texture> Texture::FromPixels(int width, int height, std::vector<uint8_t> rgba, std::string name) {
  if (width <= 0 || height <= 0 || rgba.size() != static_cast<size_t>(width) * height * 4) {
    Log::Error("Texture '" + name + "': pixel data does not match its size");
    return nullptr;
  }
  return std::shared_ptr<Texture>(new Texture(width, height, std::move(rgba), std::move(name)));
}

std::shared_ptr<Texture> Texture::Load(const std::filesystem::path& path) {
  SDL_Surface* s = IMG_Load(path.string().c_str());
  if (!s) {
    Log::Error("Texture '" + path.string() + "' could not be read: " + IMG_GetError());
    return nullptr;
  }
  return FromSurface(s, path.stem().string());
}

std::shared_ptr<Texture> Texture::LoadFromMemory(std::span<const uint8_t> bytes, std::string name) {
  SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  SDL_Surface* s = rw ? IMG_Load_RW(rw, 1) : nullptr;
  if (!s) {
    Log::Error("Texture '" + name + "' could not be decoded: " + IMG_GetError());
    return nullptr;
  }
  return FromSurface(s, std::move(name));
}

Color Texture::GetPixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return Color::clear();
  const uint8_t* p = &pixels_[(static_cast<size_t>(y) * width_ + x) * 4];
  return Color::FromBytes(p[0], p[1], p[2], p[3]);
}

void Texture::SetPixel(int x, int y, Color c) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  uint8_t* p = &pixels_[(static_cast<size_t>(y) * width_ + x) * 4];
  p[0] = c.r8();
  p[1] = c.g8();
  p[2] = c.b8();
  p[3] = c.a8();
}

void Texture::Fill(Color c) {
  const uint8_t v[4] = {c.r8(), c.g8(), c.b8(), c.a8()};
  for (size_t i = 0; i < pixels_.size(); i += 4) std::memcpy(&pixels_[i], v, 4);
  Apply();
}

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture> texture, Rect rect, Vector2 pivot, float pixelsPerUnit,
                                       SpriteBorder border) {
  if (!texture) return nullptr;
  auto s = std::shared_ptr<Sprite>(new Sprite());
  s->name_ = texture->name();
  s->texture_ = std::move(texture);
  s->rect_ = rect;
  s->pivot_ = pivot;
  s->pixelsPerUnit_ = pixelsPerUnit > 0 ? pixelsPerUnit : 100.0f;
  s->border_ = border;
  return s;
}

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture> texture, Vector2 pivot, float pixelsPerUnit,
                                       SpriteBorder border) {
  if (!texture) return nullptr;
  Rect r{0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height())};
  return Create(std::move(texture), r, pivot, pixelsPerUnit, border);
}

Rect Sprite::uv() const {
  float tw = static_cast<float>(texture_->width()), th = static_cast<float>(texture_->height());
  return {rect_.x / tw, rect_.y / th, rect_.width / tw, rect_.height / th};
}

}  // namespace engine
