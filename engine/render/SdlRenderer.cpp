#include "engine/render/SdlRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#if defined(__GLIBC__)
#include <malloc.h>
#endif
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "engine/core/Log.h"
#include "engine/render/Font.h"
#include "engine/render/Texture.h"

namespace engine {
namespace {
// Unused uploads and text images are dropped after this many frames.
constexpr uint64_t kKeepFrames = 300;

// Freed picture memory past this is handed back to the system at once.
constexpr size_t kTrimBytes = 1u << 20;

// The staging buffer's pixels kept between uses (256 KiB): a full-screen copy must not hold 8 MiB for the run.
constexpr size_t kStagingPixels = 64 * 1024;

SDL_Color ToSdl(Color c) { return {c.r8(), c.g8(), c.b8(), c.a8()}; }

uint32_t Argb(Color c) {
  return (uint32_t{c.a8()} << 24) | (uint32_t{c.r8()} << 16) | (uint32_t{c.g8()} << 8) | c.b8();
}

// Beyond this many pixels from the origin nothing can be on screen; rectangles are cut to it in float before
// any conversion to int, whose overflow would be undefined and wraps positions round to the other side.
constexpr float kFar = 16384;

bool Finite(const Rect& r) {
  return std::isfinite(r.x) && std::isfinite(r.y) && std::isfinite(r.width) && std::isfinite(r.height);
}

// `r` cut to `box`, the unit-square `uv` cut in the same proportion when given; unchanged when it lies inside.
// False when nothing of it is left, or when it is not a number.
bool CutTo(Rect& r, const Rect& box, Rect* uv = nullptr) {
  if (!Finite(r) || (uv && !Finite(*uv))) return false;
  if (r.x >= box.x && r.y >= box.y && r.xMax() <= box.xMax() && r.yMax() <= box.yMax()) return true;
  const float x0 = std::max(r.x, box.x), y0 = std::max(r.y, box.y);
  const float x1 = std::min(r.xMax(), box.xMax()), y1 = std::min(r.yMax(), box.yMax());
  if (!(x1 > x0 && y1 > y0)) return false;
  if (uv && r.width > 0 && r.height > 0) {
    const float u0 = (x0 - r.x) / r.width, u1 = (x1 - r.x) / r.width;
    const float v0 = (y0 - r.y) / r.height, v1 = (y1 - r.y) / r.height;
    *uv = {uv->x + u0 * uv->width, uv->y + v0 * uv->height, (u1 - u0) * uv->width, (v1 - v0) * uv->height};
  }
  r = {x0, y0, x1 - x0, y1 - y0};
  return true;
}

bool CutToFar(Rect& r) { return CutTo(r, {-kFar, -kFar, 2 * kFar, 2 * kFar}); }

// A textured rectangle is cut to the view and this margin round it before SDL scales it: SDL would otherwise make
// a scaled copy as big as the whole rectangle.
constexpr int kCopyMargin = 2048;

// A coordinate as a pixel, held inside the far box.
int Pixel(float v) { return std::isfinite(v) ? static_cast<int>(std::clamp(v, -kFar, kFar)) : 0; }

SDL_Rect Intersect(SDL_Rect a, SDL_Rect b) {
  int x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  int x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
  return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

// The four 8-bit channels of an ARGB value in 16-bit lanes, and back.
inline uint64_t Spread(uint32_t c) {
  uint64_t x = c;
  x = (x | x << 16) & 0x0000FFFF0000FFFFull;
  return (x | x << 8) & 0x00FF00FF00FF00FFull;
}
inline uint32_t Pack(uint64_t x) {
  x = (x | x >> 8) & 0x0000FFFF0000FFFFull;
  return static_cast<uint32_t>(x | x >> 16);
}

// Source over: colour = src·a + dst·(1 − a), alpha = a + dstA·(1 − a), all four channels in one go, rounded.
// `src` carries 255 in its alpha lane; `a` is 1-254.
inline uint32_t BlendOver(uint64_t src, uint32_t a, uint32_t dst) {
  uint64_t x = src * a + Spread(dst) * (255 - a) + 0x0080008000800080ull;
  x = (x + ((x >> 8) & 0x00FF00FF00FF00FFull)) >> 8;
  return Pack(x & 0x00FF00FF00FF00FFull);
}

#if defined(__SSE2__)
// BlendOver for four pixels, each with its own alpha; alpha 0 and 255 come out exact, so no pixel needs a branch.
inline __m128i BlendOver4(__m128i s, __m128i d) {
  const __m128i zero = _mm_setzero_si128(), k255 = _mm_set1_epi16(255), k128 = _mm_set1_epi16(128);
  __m128i a = _mm_srli_epi32(s, 24);
  a = _mm_or_si128(a, _mm_slli_epi32(a, 16));
  const __m128i src = _mm_or_si128(s, _mm_set1_epi32(static_cast<int>(0xFF000000u)));
  auto half = [&](__m128i sv, __m128i dv, __m128i av) {
    __m128i x = _mm_add_epi16(_mm_mullo_epi16(sv, av), _mm_mullo_epi16(dv, _mm_sub_epi16(k255, av)));
    x = _mm_add_epi16(x, k128);
    return _mm_srli_epi16(_mm_add_epi16(x, _mm_srli_epi16(x, 8)), 8);
  };
  __m128i lo = half(_mm_unpacklo_epi8(src, zero), _mm_unpacklo_epi8(d, zero), _mm_unpacklo_epi32(a, a));
  __m128i hi = half(_mm_unpackhi_epi8(src, zero), _mm_unpackhi_epi8(d, zero), _mm_unpackhi_epi32(a, a));
  return _mm_packus_epi16(lo, hi);
}
#endif

// Nearest-pixel scaled, tinted copy of `src` (texture pixels, RGBA bytes) as ARGB.
void ScaleTinted(const Texture* texture, SDL_Rect src, int w, int h, Color color, std::vector<uint32_t>& out) {
  const int tw = texture->width(), th = texture->height();
  out.resize(static_cast<size_t>(w) * h);
  const uint8_t* px = texture->pixels();
  const uint32_t cr = color.r8(), cg = color.g8(), cb = color.b8(), ca = color.a8();
  for (int y = 0; y < h; ++y) {
    int sy = std::clamp(src.y + (2 * y + 1) * src.h / (2 * h), 0, th - 1);
    for (int x = 0; x < w; ++x) {
      int sx = std::clamp(src.x + (2 * x + 1) * src.w / (2 * w), 0, tw - 1);
      const uint8_t* p = px + (static_cast<size_t>(sy) * tw + sx) * 4;
      out[static_cast<size_t>(y) * w + x] = ((p[3] * ca / 255) << 24) | ((p[0] * cr / 255) << 16) |
                                            ((p[1] * cg / 255) << 8) | (p[2] * cb / 255);
    }
  }
}

// Erases the entries of `cache` not drawn this frame, least recently drawn first, while `over()` holds; `drop`
// frees an entry's pictures first.
template <class Cache, class Over, class Drop>
void DropOldest(Cache& cache, uint64_t frame, Over over, Drop drop) {
  std::vector<typename Cache::iterator> idle;
  for (auto it = cache.begin(); it != cache.end(); ++it)
    if (it->second.lastUsed < frame) idle.push_back(it);
  std::sort(idle.begin(), idle.end(), [](auto a, auto b) { return a->second.lastUsed < b->second.lastUsed; });
  for (auto it : idle) {
    if (!over()) break;
    drop(it->second);
    cache.erase(it);
  }
}

// n copies of v; `rep stosq` runs at about twice the speed of vector stores on a picture that fills the cache.
void FillPixels(uint32_t* d, size_t n, uint32_t v) {
#if defined(__x86_64__) && defined(__GNUC__)
  if (n >= 64) {
    if (n & 1) d[--n] = v;
    uint64_t v2 = uint64_t{v} << 32 | v;
    size_t words = n / 2;
    asm volatile("rep stosq" : "+D"(d), "+c"(words) : "a"(v2) : "memory");
    return;
  }
#endif
  std::fill_n(d, n, v);
}
}  // namespace

SdlRenderer::SdlRenderer(SDL_Renderer* renderer) : r_(renderer) {
  SDL_RendererInfo info;
  software_ = SDL_GetRendererInfo(r_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
}

SdlRenderer::~SdlRenderer() {
  for (auto& [id, u] : textures_) SDL_DestroyTexture(u.texture);
  for (auto& [k, d] : derived_)
    if (d.texture) SDL_DestroyTexture(d.texture);
  for (auto& [k, t] : texts_) SDL_DestroyTexture(t.texture);
  for (auto& [k, f] : fonts_) TTF_CloseFont(f.font);
}

void SdlRenderer::SetTarget(SDL_Surface* surface) {
  // A window's surface has no alpha: the byte is carried along and never shown.
  bool usable = surface &&
                (surface->format->format == SDL_PIXELFORMAT_ARGB8888 ||
                 surface->format->format == SDL_PIXELFORMAT_RGB888) &&
                !SDL_MUSTLOCK(surface);
  target_ = usable ? surface : nullptr;
}

void SdlRenderer::BeginFrame(int width, int height) {
  ++frame_;
  provisional_ = false;
  updated_.clear();
  SDL_RenderSetViewport(r_, nullptr);
  SDL_RenderSetClipRect(r_, nullptr);
  if (target_) {
    clearPending_ = true;
    clearColor_ = 0xFF000000u;
  } else {
    SDL_SetRenderDrawBlendMode(r_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(r_, 0, 0, 0, 255);
    SDL_RenderClear(r_);
  }
  if (viewport_.w <= 0) viewport_ = {0, 0, width, height};
  SDL_RenderSetViewport(r_, &viewport_);
  if (target_) clip_ = Intersect(viewport_, {0, 0, target_->w, target_->h});
}

bool SdlRenderer::BeginUpdate(int width, int height, std::span<const Rect> areas) {
  // A window drawn through a GPU holds nothing dependable in its back buffer once it was presented.
  if (!target_ || frame_ == 0) return false;
  ++frame_;
  provisional_ = false;
  updated_.clear();
  for (const Rect& a : areas) {
    Rect cut = a;
    if (!CutToFar(cut)) continue;
    const int x0 = Pixel(std::floor(cut.x)), y0 = Pixel(std::floor(cut.y));
    const SDL_Rect r = Intersect({viewport_.x + x0, viewport_.y + y0, Pixel(std::ceil(cut.xMax())) - x0,
                                  Pixel(std::ceil(cut.yMax())) - y0},
                                 {0, 0, target_->w, target_->h});
    if (r.w > 0 && r.h > 0) updated_.push_back(r);
  }
  if (updated_.empty()) updated_.push_back({0, 0, 0, 0});  // nothing to show, yet not the whole surface
  clearPending_ = false;
  SDL_RenderSetViewport(r_, nullptr);
  SDL_RenderSetClipRect(r_, nullptr);
  if (viewport_.w <= 0) viewport_ = {0, 0, width, height};
  SDL_RenderSetViewport(r_, &viewport_);
  clip_ = Intersect(viewport_, {0, 0, target_->w, target_->h});
  return true;
}

void SdlRenderer::FlushClear() {
  if (!clearPending_) return;
  clearPending_ = false;
  Fill({0, 0, target_->w, target_->h}, clearColor_, false);
}

void SdlRenderer::SdlDrew() {
  if (target_) SDL_RenderFlush(r_);
}

void SdlRenderer::Fill(SDL_Rect r, uint32_t argb, bool blend) {
  if (r.w <= 0 || r.h <= 0) return;
  auto* base = static_cast<uint8_t*>(target_->pixels);
  const int pitch = target_->pitch;
  if (!blend) {
    if (r.x == 0 && r.w * 4 == pitch) {
      FillPixels(reinterpret_cast<uint32_t*>(base + static_cast<size_t>(r.y) * pitch),
                 static_cast<size_t>(r.w) * r.h, argb);
      return;
    }
    for (int y = r.y; y < r.y + r.h; ++y)
      FillPixels(reinterpret_cast<uint32_t*>(base + static_cast<size_t>(y) * pitch) + r.x, r.w, argb);
    return;
  }
  const uint32_t a = argb >> 24;
  if (a == 0) return;
  const uint64_t src = Spread(argb | 0xFF000000u);
#if defined(__SSE2__)
  const __m128i src4 = _mm_set1_epi32(static_cast<int>(argb));
#endif
  for (int y = r.y; y < r.y + r.h; ++y) {
    uint32_t* d = reinterpret_cast<uint32_t*>(base + static_cast<size_t>(y) * pitch) + r.x;
    if (a == 255) {
      FillPixels(d, r.w, argb);
      continue;
    }
    int i = 0;
#if defined(__SSE2__)
    // A screen-wide dimming is most of a frame's blending: four pixels at a time, rounded as one at a time is.
    for (; i + 4 <= r.w; i += 4) {
      const __m128i dv = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d + i));
      _mm_storeu_si128(reinterpret_cast<__m128i*>(d + i), BlendOver4(src4, dv));
    }
#endif
    for (; i < r.w; ++i) d[i] = BlendOver(src, a, d[i]);
  }
}

void SdlRenderer::Image::Index() {
  opaque = std::all_of(pixels.begin(), pixels.end(), [](uint32_t v) { return v >> 24 == 255; });
  spans.clear();
  rowSpans.assign(1, 0);
  for (int y = 0; y < h; ++y) {
    const uint32_t* row = pixels.data() + static_cast<size_t>(y) * w;
    for (int x = 0; x < w;) {
      uint32_t a = row[x] >> 24;
      if (a == 0) {
        ++x;
        continue;
      }
      bool full = a == 255;
      int end = x + 1;
      while (end < w && (row[end] >> 24) != 0 && ((row[end] >> 24) == 255) == full) ++end;
      spans.push_back({x, end - x, full});
      x = end;
    }
    rowSpans.push_back(static_cast<uint32_t>(spans.size()));
  }
}

void SdlRenderer::Blit(const Image& image, int x, int y, uint8_t alpha) {
  SDL_Rect r = Intersect({x, y, image.w, image.h}, clip_);
  if (r.w <= 0 || r.h <= 0 || alpha == 0) return;
  auto* base = static_cast<uint8_t*>(target_->pixels);
  const int pitch = target_->pitch;
  // Columns of the image that land inside the cut.
  const int lo = r.x - x, hi = lo + r.w;
  for (int row = r.y; row < r.y + r.h; ++row) {
    const uint32_t* s = image.pixels.data() + static_cast<size_t>(row - y) * image.w;
    uint32_t* d = reinterpret_cast<uint32_t*>(base + static_cast<size_t>(row) * pitch) + r.x - lo;
    if (image.opaque && alpha == 255) {
      std::memcpy(d + lo, s + lo, static_cast<size_t>(r.w) * 4);
      continue;
    }
    const Image::Span* span = image.spans.data() + image.rowSpans[row - y];
    const Image::Span* last = image.spans.data() + image.rowSpans[row - y + 1];
    for (; span != last; ++span) {
      const int from = std::max(span->x, lo), to = std::min(span->x + span->length, hi);
      if (from >= to) continue;
      if (span->opaque && alpha == 255) {
        std::memcpy(d + from, s + from, static_cast<size_t>(to - from) * 4);
        continue;
      }
      int i = from;
#if defined(__SSE2__)
      if (alpha == 255)
        for (; i + 4 <= to; i += 4) {
          __m128i sv = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i));
          __m128i dv = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d + i));
          _mm_storeu_si128(reinterpret_cast<__m128i*>(d + i), BlendOver4(sv, dv));
        }
#endif
      for (; i < to; ++i) {
        uint32_t v = s[i];
        uint32_t a = alpha == 255 ? v >> 24 : (v >> 24) * alpha / 255;
        d[i] = a == 0 ? d[i] : BlendOver(Spread(v | 0xFF000000u), a, d[i]);
      }
    }
  }
}

void SdlRenderer::Clear(Rect area, Color color) {
  if (!CutToFar(area)) return;
  if (target_) {
    // As SDL's software renderer places a filled rectangle: truncated, at least a pixel.
    SDL_Rect r{viewport_.x + static_cast<int>(area.x), viewport_.y + static_cast<int>(area.y),
               std::max(static_cast<int>(area.width), 1), std::max(static_cast<int>(area.height), 1)};
    SDL_Rect full{0, 0, target_->w, target_->h};
    SDL_Rect cut = Intersect(r, clip_);
    if (clearPending_ && cut.x == 0 && cut.y == 0 && cut.w == full.w && cut.h == full.h) {
      clearColor_ = Argb(color);
      return;
    }
    FlushClear();
    Fill(cut, Argb(color), false);
    return;
  }
  SDL_SetRenderDrawBlendMode(r_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(r_, color.r8(), color.g8(), color.b8(), color.a8());
  SDL_FRect f{area.x, area.y, area.width, area.height};
  SDL_RenderFillRectF(r_, &f);
}

void SdlRenderer::SetClip(const Rect* area) {
  if (!area) {
    SDL_RenderSetClipRect(r_, nullptr);
    if (target_) clip_ = Intersect(viewport_, {0, 0, target_->w, target_->h});
    return;
  }
  Rect cut = *area;
  SDL_Rect r{-2, -2, 0, 0};
  if (CutToFar(cut)) {
    int x0 = Pixel(std::floor(cut.x)), y0 = Pixel(std::floor(cut.y));
    int x1 = Pixel(std::ceil(cut.xMax())), y1 = Pixel(std::ceil(cut.yMax()));
    r = {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
  }
  if (r.w == 0 || r.h == 0) r = {-2, -2, 1, 1};  // nothing visible: a cut SDL still honours
  SDL_RenderSetClipRect(r_, &r);
  if (target_) {
    SDL_Rect shown = Intersect(viewport_, {0, 0, target_->w, target_->h});
    clip_ = Intersect({viewport_.x + r.x, viewport_.y + r.y, r.w, r.h}, shown);
  }
}

SDL_Texture* SdlRenderer::Upload(const Texture* texture) {
  auto& u = textures_[texture->id()];
  if (!u.texture) {
    // ARGB is what SDL's fast blending blitters take.
    u.texture = SDL_CreateTexture(r_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, texture->width(),
                                  texture->height());
    if (!u.texture) {
      Log::Error("Texture '" + texture->name() + "' could not be uploaded: " + SDL_GetError());
      textures_.erase(texture->id());
      return nullptr;
    }
    SDL_SetTextureBlendMode(u.texture, SDL_BLENDMODE_BLEND);
    u.version = 0;
  }
  if (u.version != texture->version()) {
    // In bands of rows, so the staging buffer stays small however big the picture.
    const int w = texture->width(), h = texture->height();
    const int band = std::clamp(static_cast<int>(kStagingPixels / static_cast<size_t>(w)), 1, h);
    staging_.resize(static_cast<size_t>(w) * band);
    const uint8_t* p = texture->pixels();
    for (int y = 0; y < h; y += band) {
      const int rows = std::min(band, h - y);
      for (size_t i = 0; i < static_cast<size_t>(w) * rows; ++i, p += 4)
        staging_[i] = (uint32_t{p[3]} << 24) | (uint32_t{p[0]} << 16) | (uint32_t{p[1]} << 8) | p[2];
      const SDL_Rect area{0, y, w, rows};
      SDL_UpdateTexture(u.texture, &area, staging_.data(), w * 4);
    }
    u.version = texture->version();
  }
  u.lastUsed = frame_;
  return u.texture;
}

void SdlRenderer::DrawRect(const Texture* texture, Rect uv, Rect dest, Color color) {
  const Rect near{-kCopyMargin, -kCopyMargin, static_cast<float>(viewport_.w + 2 * kCopyMargin),
                  static_cast<float>(viewport_.h + 2 * kCopyMargin)};
  if (color.a <= 0 || !CutTo(dest, near, texture ? &uv : nullptr)) return;
  SDL_FRect d{dest.x, dest.y, dest.width, dest.height};
  if (!texture && target_) {
    // Edges rounded on their own, as for images: quads that share an edge meet on one pixel line, with no gap
    // and no pixel blended twice (position and width rounded apart would leave either along the seam).
    const int x0 = Pixel(std::round(dest.x)), y0 = Pixel(std::round(dest.y));
    const int x1 = Pixel(std::round(dest.xMax())), y1 = Pixel(std::round(dest.yMax()));
    SDL_Rect r{viewport_.x + x0, viewport_.y + y0, std::max(x1 - x0, 1), std::max(y1 - y0, 1)};
    r = Intersect(r, clip_);
    if (r.w <= 0 || r.h <= 0) return;
    FlushClear();
    Fill(r, Argb(color), color.a < 1);
    return;
  }
  if (!texture) {
    SDL_SetRenderDrawBlendMode(r_, color.a >= 1 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(r_, color.r8(), color.g8(), color.b8(), color.a8());
    SDL_RenderFillRectF(r_, &d);
    return;
  }
  float tw = static_cast<float>(texture->width()), th = static_cast<float>(texture->height());
  SDL_Rect src{static_cast<int>(std::lround(uv.x * tw)), static_cast<int>(std::lround(uv.y * th)),
               static_cast<int>(std::lround(uv.width * tw)), static_cast<int>(std::lround(uv.height * th))};
  if (software_) {
    int x0 = static_cast<int>(std::lround(dest.x)), y0 = static_cast<int>(std::lround(dest.y));
    int w = static_cast<int>(std::lround(dest.xMax())) - x0, h = static_cast<int>(std::lround(dest.yMax())) - y0;
    if (target_ && w > 0 && h > 0 && w <= 2048 && h <= 2048) {
      x0 += viewport_.x;
      y0 += viewport_.y;
      SDL_Rect shown = Intersect({x0, y0, w, h}, clip_);
      if (shown.w <= 0 || shown.h <= 0) return;
      if (const Image* img = DerivedImage(texture, src, w, h, color)) {
        FlushClear();
        Blit(*img, x0, y0, 255);
        return;
      }
      provisional_ = true;
    }
    bool plain = w == src.w && h == src.h && color.r8() == 255 && color.g8() == 255 && color.b8() == 255 &&
                 color.a8() == 255;
    if (!target_ && !plain && w > 0 && h > 0 && w <= 2048 && h <= 2048) {
      if (SDL_Texture* d = Derived(texture, src, w, h, color)) {
        SDL_Rect dr{x0, y0, w, h};
        SDL_RenderCopy(r_, d, nullptr, &dr);
        return;
      }
    }
  }
  SDL_Texture* t = Upload(texture);
  if (!t) return;
  if (target_) FlushClear();
  SDL_SetTextureColorMod(t, color.r8(), color.g8(), color.b8());
  SDL_SetTextureAlphaMod(t, color.a8());
  SDL_RenderCopyF(r_, t, &src, &d);
  SdlDrew();
}

void SdlRenderer::DrawMesh(const Texture* texture, std::span<const DeviceVertex> vertices,
                           std::span<const int> indices) {
  // SDL's triangle filler works in fixed point: a vertex past the far box would overflow it.
  for (const DeviceVertex& s : vertices)
    if (!(std::abs(s.x) <= kFar && std::abs(s.y) <= kFar)) return;
  SDL_Texture* t = texture ? Upload(texture) : nullptr;
  if (texture && !t) return;
  static thread_local std::vector<SDL_Vertex> v;
  v.resize(vertices.size());
  for (size_t i = 0; i < vertices.size(); ++i) {
    const auto& s = vertices[i];
    v[i] = {{s.x, s.y}, ToSdl(s.color), {s.u, s.v}};
  }
  if (t) {
    SDL_SetTextureColorMod(t, 255, 255, 255);
    SDL_SetTextureAlphaMod(t, 255);
  }
  if (target_) FlushClear();
  SDL_SetRenderDrawBlendMode(r_, SDL_BLENDMODE_BLEND);
  SDL_RenderGeometry(r_, t, v.data(), static_cast<int>(v.size()), indices.data(), static_cast<int>(indices.size()));
  SdlDrew();
}

SDL_Texture* SdlRenderer::Derived(const Texture* texture, SDL_Rect src, int w, int h, Color color) {
  uint32_t packed = (uint32_t{color.a8()} << 24) | (uint32_t{color.r8()} << 16) | (uint32_t{color.g8()} << 8) | color.b8();
  DerivedKey key{texture->id(), texture->version(), packed, src.x, src.y, src.w, src.h, w, h};
  auto& e = derived_[key];
  uint64_t seen = e.lastUsed;
  e.lastUsed = frame_;
  if (e.texture) return e.texture;
  // A draw that changes every frame (a fade) would only fill the cache: it takes the slow path.
  if (seen + 1 != frame_) return nullptr;
  ScaleTinted(texture, src, w, h, color, staging_);
  e.texture = SDL_CreateTexture(r_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, w, h);
  if (e.texture) {
    SDL_SetTextureBlendMode(e.texture, SDL_BLENDMODE_BLEND);
    SDL_UpdateTexture(e.texture, nullptr, staging_.data(), w * 4);
    e.bytes = static_cast<size_t>(w) * static_cast<size_t>(h) * 4;
    Made(e);
  }
  TrimStaging();
  return e.texture;
}

const SdlRenderer::Image* SdlRenderer::DerivedImage(const Texture* texture, SDL_Rect src, int w, int h,
                                                   Color color) {
  DerivedKey key{texture->id(), texture->version(), Argb(color), src.x, src.y, src.w, src.h, w, h};
  auto& e = derived_[key];
  uint64_t seen = e.lastUsed;
  e.lastUsed = frame_;
  if (e.image.w > 0) return &e.image;
  if (seen + 1 != frame_) return nullptr;
  ScaleTinted(texture, src, w, h, color, e.image.pixels);
  e.image.w = w;
  e.image.h = h;
  e.image.Index();
  e.bytes = e.image.pixels.capacity() * 4 + e.image.spans.capacity() * sizeof(Image::Span) +
            e.image.rowSpans.capacity() * 4;
  Made(e);
  return &e.image;
}

void SdlRenderer::Made(const DerivedEntry& entry) {
  derivedBytes_ += entry.bytes;
  if (derivedBytes_ > kDerivedBytes)
    DropOldest(derived_, frame_, [this] { return derivedBytes_ > kDerivedBytes / 4 * 3; },
               [this](DerivedEntry& e) { DropDerived(e); });
}

void SdlRenderer::DropDerived(DerivedEntry& entry) {
  if (entry.texture) SDL_DestroyTexture(entry.texture);
  entry.texture = nullptr;
  derivedBytes_ -= entry.bytes;
  entry.bytes = 0;
}

void SdlRenderer::DropText(CachedText& text) {
  if (text.texture) SDL_DestroyTexture(text.texture);
  text.texture = nullptr;
  textBytes_ -= text.bytes();
}

void SdlRenderer::TrimStaging() {
  if (staging_.capacity() <= kStagingPixels) return;
  staging_.clear();
  staging_.shrink_to_fit();
}

TTF_Font* SdlRenderer::FontAt(const std::string& file, int pixelSize) {
  auto key = std::make_pair(file, pixelSize);
  auto it = fonts_.find(key);
  if (it == fonts_.end()) {
    if (!TTF_WasInit() && TTF_Init() != 0) return nullptr;
    // A text scaled by a tween or a zoom asks for a new size each frame: the faces are few and the oldest go.
    if (fonts_.size() >= kFonts)
      DropOldest(fonts_, frame_, [this] { return fonts_.size() >= kFonts; },
                 [](OpenFont& f) { TTF_CloseFont(f.font); });
    it = fonts_.emplace(key, OpenFont{TTF_OpenFont(file.c_str(), pixelSize), 0}).first;
  }
  it->second.lastUsed = frame_;
  return it->second.font;
}

void SdlRenderer::DrawText(const TextRun& run) {
  if (!run.font || !run.font->available() || run.text.empty() || run.color.a <= 0) return;
  auto pieces = run.font->Pieces(run.text);
  if (pieces.size() == 1 && pieces[0].font == run.font) {
    DrawTextPiece(run);
    return;
  }
  // Glyphs the font lacks come from its fallbacks, piece by piece on the run's baseline.
  TextRun piece = run;
  for (const auto& p : pieces) {
    piece.font = p.font;
    piece.text = p.text;
    piece.y = run.y + run.font->Ascent(run.pixelSize) - p.font->Ascent(run.pixelSize);
    DrawTextPiece(piece);
    piece.x += p.font->MeasureWidth(p.text, run.pixelSize, run.bold);
  }
}

void SdlRenderer::DrawTextPiece(const TextRun& run) {
  int px = std::max(1, Pixel(std::round(run.pixelSize)));
  const auto& file = run.font->file(run.bold).string();
  bool fakeBold = run.bold && run.font->file(true) == run.font->file(false);
  key_.assign(file);
  key_ += '\x1f';
  key_ += std::to_string(px);
  key_ += fakeBold ? 'B' : '-';
  key_ += run.italic ? 'I' : '-';
  // Software blits are fast only unmodulated: the colour goes into the picture.
  SDL_Color ink{255, 255, 255, 255};
  if (software_) {
    ink = {run.color.r8(), run.color.g8(), run.color.b8(), 255};
    key_ += static_cast<char>(ink.r);
    key_ += static_cast<char>(ink.g);
    key_ += static_cast<char>(ink.b);
  }
  key_ += '\x1f';
  key_.append(run.text);
  auto it = texts_.find(key_);
  if (it == texts_.end()) {
    CachedText ct;
    if (TTF_Font* f = FontAt(file, px)) {
      TTF_SetFontStyle(f, (fakeBold ? TTF_STYLE_BOLD : 0) | (run.italic ? TTF_STYLE_ITALIC : 0));
      std::string s(run.text);
      if (SDL_Surface* surf = TTF_RenderUTF8_Blended(f, s.c_str(), ink)) {
        ct.w = surf->w;
        ct.h = surf->h;
        if (target_) {
          if (SDL_Surface* argb = SDL_ConvertSurfaceFormat(surf, SDL_PIXELFORMAT_ARGB8888, 0)) {
            ct.image.w = argb->w;
            ct.image.h = argb->h;
            ct.image.pixels.resize(static_cast<size_t>(argb->w) * argb->h);
            for (int y = 0; y < argb->h; ++y)
              std::memcpy(ct.image.pixels.data() + static_cast<size_t>(y) * argb->w,
                          static_cast<const uint8_t*>(argb->pixels) + static_cast<size_t>(y) * argb->pitch,
                          static_cast<size_t>(argb->w) * 4);
            ct.image.Index();
            SDL_FreeSurface(argb);
          }
        } else {
          ct.texture = SDL_CreateTextureFromSurface(r_, surf);
          if (ct.texture) SDL_SetTextureBlendMode(ct.texture, SDL_BLENDMODE_BLEND);
        }
        SDL_FreeSurface(surf);
      }
    }
    ct.lastUsed = frame_;
    textBytes_ += ct.bytes();
    it = texts_.emplace(key_, std::move(ct)).first;
    if (textBytes_ > kTextBytes)
      DropOldest(texts_, frame_, [this] { return textBytes_ > kTextBytes / 4 * 3; },
                 [this](CachedText& t) { DropText(t); });
  }
  auto& ct = it->second;
  ct.lastUsed = frame_;
  if (target_) {
    if (ct.image.w <= 0) return;
    FlushClear();
    Blit(ct.image, viewport_.x + Pixel(std::round(run.x)), viewport_.y + Pixel(std::round(run.y)), run.color.a8());
    return;
  }
  if (!ct.texture) return;
  if (software_)
    SDL_SetTextureColorMod(ct.texture, 255, 255, 255);
  else
    SDL_SetTextureColorMod(ct.texture, run.color.r8(), run.color.g8(), run.color.b8());
  SDL_SetTextureAlphaMod(ct.texture, run.color.a8());
  if (!(std::abs(run.x) <= kFar && std::abs(run.y) <= kFar)) return;
  SDL_FRect d{std::round(run.x), std::round(run.y), static_cast<float>(ct.w), static_cast<float>(ct.h)};
  SDL_RenderCopyF(r_, ct.texture, nullptr, &d);
}

void SdlRenderer::EndFrame() {
  if (target_) FlushClear();
  if (frame_ % 60 != 0) return;
  // What was drawn is uploaded or copied by now: a sheet not read since goes back to its file.
  size_t freed = Texture::ReleaseIdlePixels(static_cast<int>(kKeepFrames / 60));
  const size_t cached = derivedBytes_ + textBytes_;
  for (auto it = textures_.begin(); it != textures_.end();) {
    if (frame_ - it->second.lastUsed > kKeepFrames) {
      int w = 0, h = 0;
      SDL_QueryTexture(it->second.texture, nullptr, nullptr, &w, &h);
      freed += static_cast<size_t>(w) * static_cast<size_t>(h) * 4;
      SDL_DestroyTexture(it->second.texture);
      it = textures_.erase(it);
    } else {
      ++it;
    }
  }
  for (auto it = derived_.begin(); it != derived_.end();) {
    if (frame_ - it->second.lastUsed > 2 && (!it->second.made() || frame_ - it->second.lastUsed > kKeepFrames)) {
      DropDerived(it->second);
      it = derived_.erase(it);
    } else {
      ++it;
    }
  }
  for (auto it = texts_.begin(); it != texts_.end();) {
    if (frame_ - it->second.lastUsed > kKeepFrames) {
      DropText(it->second);
      it = texts_.erase(it);
    } else {
      ++it;
    }
  }
  std::erase_if(fonts_, [this](auto& kv) {
    if (frame_ - kv.second.lastUsed <= kKeepFrames) return false;
    TTF_CloseFont(kv.second.font);
    return true;
  });
  freed += cached - derivedBytes_ - textBytes_;
#if defined(__GLIBC__)
  // Pictures are big blocks the allocator keeps for reuse once its threshold has grown past them: what went
  // goes back to the system, or the resident size only ever rises.
  if (freed >= kTrimBytes) malloc_trim(0);
#endif
}

}  // namespace engine
