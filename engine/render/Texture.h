#pragma once
// The one picture type (RGBA, 8 bits a channel, rows from the top) and the one sprite type, a rectangle of a
// picture. Both are assets: Resources and bundles decode files into them, and images, raw images and inline
// text draw them. Back ends upload a texture on first use and again whenever its version changes.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/core/Asset.h"
#include "engine/core/Math.h"

namespace engine {

class Texture final : public Asset {
 public:
  static constexpr AssetKind kKind = AssetKind::Texture;
  AssetKind kind() const override { return kKind; }

  static std::shared_ptr<Texture> Create(int width, int height, std::string name = {});
  // `rgba` holds width × height × 4 bytes; null (logged) when it does not.
  static std::shared_ptr<Texture> FromPixels(int width, int height, std::vector<uint8_t> rgba, std::string name = {});
  // PNG or JPEG file contents; null when the data is no picture those decoders read, with the reason in `error`.
  // The size is read from the file's header first: a picture wider or taller than `maxDecodeSide()`, or whose
  // header gives no size, is refused without being decoded.
  static std::shared_ptr<Texture> Decode(std::string name, std::span<const uint8_t> file,
                                         std::string* error = nullptr);
  // The width and height a PNG or JPEG header declares; false (with the reason) when it declares none.
  static bool MeasureHeader(std::span<const uint8_t> file, int& width, int& height, std::string* error = nullptr);
  // The widest and tallest picture Decode takes, for the whole program (4096 unless set).
  static constexpr int kDefaultMaxDecodeSide = 4096;
  static int maxDecodeSide();
  static void SetMaxDecodeSide(int pixels);
  // A PNG file whose pixels are decoded the first time anything reads them, so a sheet that is never drawn costs
  // no decoding; its size is read from its header at once. Null with the reason when the header does not read or
  // passes maxDecodeSide() (other pictures decode at once, as Decode). A body that fails to decode later leaves clear pixels and logs why.
  static std::shared_ptr<Texture> DecodeLater(std::string name, std::vector<uint8_t> file,
                                              std::string* error = nullptr);
  // Lets go the decoded pixels of every DecodeLater picture that nothing has read over the last `sweeps` calls
  // and nothing has written: it keeps its file and decodes again on the next read. Back ends call it now and then,
  // once what they drew is uploaded, so a sheet drawn from its upload costs its file, not its pixels. Gives how
  // many bytes went.
  static size_t ReleaseIdlePixels(int sweeps);
  // A PNG or JPEG file, named by its stem; null (logged) when it is missing or does not decode.
  static std::shared_ptr<Texture> Load(const std::filesystem::path& path);

  int width() const { return width_; }
  int height() const { return height_; }
  // Unique in the process: back ends key their copies by it.
  uint64_t id() const { return static_cast<uint64_t>(GetInstanceID()); }
  uint32_t version() const { return version_; }

  const uint8_t* pixels() const { return Pixels().data(); }
  // False while a DecodeLater picture has not been read, or since its pixels were released.
  bool decoded() const { return decoded_; }
  // x from the left, y from the top; clear outside the picture.
  Color GetPixel(int x, int y) const;
  void SetPixel(int x, int y, Color c);
  void Fill(Color c);
  // Call after writing pixels so back ends upload them again.
  void Apply() { ++version_; }
  std::vector<uint8_t>& mutablePixels() { return Written(); }

 private:
  Texture(int w, int h, std::vector<uint8_t> px, std::string name);
  std::vector<uint8_t>& Pixels() const;
  // Pixels about to be written: they can no longer be decoded again from the file.
  std::vector<uint8_t>& Written();
  int width_, height_;
  mutable std::vector<uint8_t> pixels_;
  mutable std::vector<uint8_t> file_;  // DecodeLater: the PNG, while the pixels are the file's
  mutable bool decoded_ = true;
  mutable uint64_t lastRead_ = 0;  // the release sweep's count at the last read
  uint32_t version_ = 1;
};

// Pixels kept by the sliced draw at each edge.
struct SpriteBorder {
  float left = 0, bottom = 0, right = 0, top = 0;
  bool empty() const { return left == 0 && bottom == 0 && right == 0 && top == 0; }
};

class Sprite final : public Asset {
 public:
  static constexpr AssetKind kKind = AssetKind::Sprite;
  AssetKind kind() const override { return kKind; }

  // `rect` is in texture pixels from the top-left corner, empty for the whole texture; `pivot` is normalised
  // within it with (0, 0) the bottom left. Named after the texture. Null without a texture, and null (logged)
  // with a rect outside it.
  static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture> texture, Rect rect = {},
                                        Vector2 pivot = {0.5f, 0.5f}, float pixelsPerUnit = 100.0f,
                                        SpriteBorder border = {});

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
  Sprite(std::shared_ptr<Texture> texture, Rect rect, Vector2 pivot, float pixelsPerUnit, SpriteBorder border);
  std::shared_ptr<Texture> texture_;
  Rect rect_;
  Vector2 pivot_;
  float pixelsPerUnit_;
  SpriteBorder border_;
};

}  // namespace engine
