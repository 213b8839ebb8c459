#pragma once
// Images in memory (RGBA, 8 bits a channel, rows from the top) and sprites cut from them. Back ends upload a
// texture on first use and again whenever its version changes.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class Texture {
 public:
  static std::shared_ptr<Texture> Create(int width, int height, std::string name = {});
  // `rgba` holds width × height × 4 bytes.
  static std::shared_ptr<Texture> FromPixels(int width, int height, std::vector<uint8_t> rgba, std::string name = {});
  // PNG or JPG; null (and an error in the log) when the file is missing or unreadable.
  static std::shared_ptr<Texture> Load(const std::filesystem::path& path);
  static std::shared_ptr<Texture> LoadFromMemory(std::span<const uint8_t> bytes, std::string name);

  int width() const { return width_; }
  int height() const { return height_; }
  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  uint64_t id() const { return id_; }
  uint32_t version() const { return version_; }

  const uint8_t* pixels() const { return pixels_.data(); }
  // x from the left, y from the top.
  Color GetPixel(int x, int y) const;
  void SetPixel(int x, int y, Color c);
  void Fill(Color c);
  // Call after writing pixels so back ends upload them again.
  void Apply() { ++version_; }
  std::vector<uint8_t>& mutablePixels() { return pixels_; }

 private:
  Texture(int w, int h, std::vector<uint8_t> px, std::string name);
  int width_, height_;
  std::vector<uint8_t> pixels_;
  std::string name_;
  uint64_t id_;
  uint32_t version_ = 1;
};

// Pixels kept by the sliced draw at each edge.
struct SpriteBorder {
  float left = 0, bottom = 0, right = 0, top = 0;
  bool empty() const { return left == 0 && bottom == 0 && right == 0 && top == 0; }
};

class Sprite {
 public:
  // `rect` is in texture pixels from the top-left corner; `pivot` is normalised with (0, 0) the bottom left.
  static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture> texture, Rect rect, Vector2 pivot = {0.5f, 0.5f},
                                        float pixelsPerUnit = 100.0f, SpriteBorder border = {});
  // The whole texture.
  static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture> texture, Vector2 pivot = {0.5f, 0.5f},
                                        float pixelsPerUnit = 100.0f, SpriteBorder border = {});

  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  const std::shared_ptr<Texture>& texture() const { return texture_; }
  Rect rect() const { return rect_; }
  Vector2 pivot() const { return pivot_; }
  float pixelsPerUnit() const { return pixelsPerUnit_; }
  SpriteBorder border() const { return border_; }
  // Texture coordinates of `rect`, normalised, from the top left.
  Rect uv() const;
  // Size in world units.
  Vector2 boundsSize() const { return {rect_.width / pixelsPerUnit_, rect_.height / pixelsPerUnit_}; }

 private:
  Sprite() = default;
  std::string name_;
  std::shared_ptr<Texture> texture_;
  Rect rect_;
  Vector2 pivot_;
  float pixelsPerUnit_ = 100;
  SpriteBorder border_;
};

}  // namespace engine
