#pragma once
// Internal to engine/render: the SDL back end behind Display (window or software surface).
#include <SDL.h>
#include <SDL_ttf.h>

#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/render/Renderer.h"

namespace engine {

class SdlRenderer final : public Renderer {
 public:
  explicit SdlRenderer(SDL_Renderer* renderer);
  ~SdlRenderer() override;

  // Where the game's screen sits on the output (letterboxing); drawing is relative to it.
  void SetViewport(SDL_Rect viewport) { viewport_ = viewport; }
  // Clears, colour quads, repeated copies and text are written straight into this ARGB8888 (or XRGB8888, a
  // window's) surface, the one the software renderer draws on; SDL keeps triangles and first-time copies.
  void SetTarget(SDL_Surface* surface);

  void BeginFrame(int width, int height) override;
  void Clear(Rect area, Color color) override;
  void SetClip(const Rect* area) override;
  void DrawRect(const Texture* texture, Rect uv, Rect dest, Color color) override;
  void DrawMesh(const Texture* texture, std::span<const DeviceVertex> vertices, std::span<const int> indices) override;
  void DrawText(const TextRun& run) override;
  void EndFrame() override;
  // A window shows its last frame until the next is presented; the off-screen surface keeps it to be drawn over.
  uint64_t framesKept() const override { return frame_; }
  bool BeginUpdate(int width, int height, std::span<const Rect> areas) override;
  bool provisional() const override { return provisional_; }
  // The areas the last frame drew, in surface pixels; empty: the whole surface.
  const std::vector<SDL_Rect>& updated() const { return updated_; }

  SDL_Renderer* sdl() const { return r_; }
  // Draws into a surface of its own (SetTarget), not only through SDL.
  bool drawsOwnPixels() const { return target_ != nullptr; }

  // The bounds of the caches that grow with what is drawn: past them, the entries least recently drawn (and not
  // drawn this frame) go. Uploads go only with time: they are what the frames draw.
  static constexpr size_t kTextBytes = 12u << 20;     // text pictures
  static constexpr size_t kDerivedBytes = 32u << 20;  // software: tinted and sized copies
  static constexpr size_t kFonts = 16;                // open faces, one per file, size and style
  struct CacheSizes {
    size_t uploads = 0, derived = 0, texts = 0, fonts = 0;
    size_t derivedBytes = 0, textBytes = 0, stagingBytes = 0;
  };
  CacheSizes cacheSizes() const {
    return {textures_.size(), derived_.size(), texts_.size(), fonts_.size(),
            derivedBytes_,    textBytes_,      staging_.capacity() * 4};
  }

 private:
  SDL_Texture* Upload(const Texture* texture);
  // Software only: a copy already tinted and sized for `dest`, made once the same draw repeats a frame later
  // (SDL's software blitters are fast only for unscaled, unmodulated copies).
  SDL_Texture* Derived(const Texture* texture, SDL_Rect src, int w, int h, Color color);
  // Lets a staging buffer grown past its usual size go.
  void TrimStaging();
  TTF_Font* FontAt(const std::string& file, int pixelSize);
  void DrawTextPiece(const TextRun& run);

  // Direct drawing into target_, in surface pixels. Fill takes an area already cut; Blit cuts to clip_.
  struct Image {
    // A row's pixels that are not fully transparent, as runs all opaque (copied) or all partly so (blended).
    struct Span {
      int x, length;
      bool opaque;
    };
    std::vector<uint32_t> pixels;
    int w = 0, h = 0;
    bool opaque = false;  // every pixel's alpha is 255
    std::vector<Span> spans;
    std::vector<uint32_t> rowSpans;  // row y's spans are [rowSpans[y], rowSpans[y + 1])
    // Sets the above from `pixels`, `w` and `h`.
    void Index();
  };
  const Image* DerivedImage(const Texture* texture, SDL_Rect src, int w, int h, Color color);
  void Fill(SDL_Rect area, uint32_t argb, bool blend);
  void Blit(const Image& image, int x, int y, uint8_t alpha);
  // The frame's first clear is held back so that a full-screen clear right after it costs nothing.
  void FlushClear();
  // After SDL drew into target_, its pixels must be there before ours.
  void SdlDrew();

  SDL_Renderer* r_;
  bool software_ = false;
  struct DerivedKey {
    uint64_t texture;
    uint32_t version, color;
    int sx, sy, sw, sh, w, h;
    bool operator==(const DerivedKey&) const = default;
  };
  struct DerivedHash {
    size_t operator()(const DerivedKey& k) const {
      size_t h = k.texture * 0x9E3779B97F4A7C15ull;
      for (uint64_t v : {uint64_t{k.version}, uint64_t{k.color}, uint64_t(k.sx) << 32 | uint32_t(k.sy),
                         uint64_t(k.sw) << 32 | uint32_t(k.sh), uint64_t(k.w) << 32 | uint32_t(k.h)})
        h = (h ^ v) * 0x100000001B3ull;
      return h;
    }
  };
  struct DerivedEntry {
    SDL_Texture* texture = nullptr;
    Image image;  // off-screen: the copy in memory instead of an SDL texture
    size_t bytes = 0;
    uint64_t lastUsed = 0;
    bool made() const { return texture || image.w > 0; }
  };
  std::unordered_map<DerivedKey, DerivedEntry, DerivedHash> derived_;
  SDL_Rect viewport_{0, 0, 0, 0};
  uint64_t frame_ = 0;
  struct Uploaded {
    SDL_Texture* texture = nullptr;
    uint32_t version = 0;
    uint64_t lastUsed = 0;
  };
  std::unordered_map<uint64_t, Uploaded> textures_;
  struct CachedText {
    SDL_Texture* texture = nullptr;
    Image image;
    int w = 0, h = 0;
    uint64_t lastUsed = 0;
    size_t bytes() const { return static_cast<size_t>(w) * static_cast<size_t>(h) * 4; }
  };
  std::unordered_map<std::string, CachedText> texts_;
  size_t textBytes_ = 0, derivedBytes_ = 0;
  struct OpenFont {
    TTF_Font* font = nullptr;
    uint64_t lastUsed = 0;
  };
  std::map<std::pair<std::string, int>, OpenFont> fonts_;
  void DropText(CachedText& text);
  // A copy just made: counted, and the oldest dropped past kDerivedBytes.
  void Made(const DerivedEntry& entry);
  void DropDerived(DerivedEntry& entry);
  SDL_Surface* target_ = nullptr;
  SDL_Rect clip_{0, 0, 0, 0};  // target_ only: where drawing lands, in surface pixels
  bool clearPending_ = false;
  bool provisional_ = false;
  std::vector<SDL_Rect> updated_;
  uint32_t clearColor_ = 0;
  std::string key_;
  std::vector<uint32_t> staging_;
};

}  // namespace engine
