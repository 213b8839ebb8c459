#include "tools/artgen/ArtPainter.h"

#include <SDL_ttf.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include <zlib.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <map>
#include <set>

#include "engine/assets/Resources.h"
#include "engine/hash/Hash.h"
#include "engine/io/AtomicFile.h"
#include "engine/json/JsonRecord.h"
#include "engine/render/Font.h"

namespace fs = std::filesystem;

namespace artgen {
namespace {

struct Rgb {
  uint8_t r, g, b;
};

// Hue from the family, for the drawn shapes that stand in when no emoji face is on the machine.
Rgb FamilyColour(uint32_t family) {
  const float h = static_cast<float>(family % 360) / 60.0f, s = 0.55f, v = 0.82f;
  const int i = static_cast<int>(h) % 6;
  const float f = h - std::floor(h), p = v * (1 - s), q = v * (1 - s * f), t = v * (1 - s * (1 - f));
  const float rgb[6][3] = {{v, t, p}, {q, v, p}, {p, v, t}, {p, q, v}, {t, p, v}, {v, p, q}};
  auto b = [](float x) { return static_cast<uint8_t>(std::lround(x * 255)); };
  return {b(rgb[i][0]), b(rgb[i][1]), b(rgb[i][2])};
}

// A small integer hash, so drawn textures are the same on every run.
uint32_t Mix(uint32_t a, uint32_t b) {
  uint32_t h = a * 0x9E3779B1u ^ (b + 0x7F4A7C15u + (a << 6) + (a >> 2));
  h ^= h >> 15;
  h *= 0x2C1B3C6Du;
  h ^= h >> 12;
  return h;
}

// The bold face at each size asked for, open for one painting.
class Fonts {
 public:
  bool Open(std::string& error) {
    const engine::Font* font = engine::Font::Default();
    if (!font || !font->available()) {
      error = "no font to draw the level badges with (DejaVu Sans, or $ENGINE_FONT_DIR)";
      return false;
    }
    file_ = font->file(true).string();
    if (!TTF_WasInit() && TTF_Init() != 0) {
      error = std::string("cannot start the font renderer: ") + TTF_GetError();
      return false;
    }
    return true;
  }
  ~Fonts() {
    for (auto& [size, f] : open_) TTF_CloseFont(f);
  }
  TTF_Font* At(int size) {
    auto [it, fresh] = open_.emplace(size, nullptr);
    if (fresh) it->second = TTF_OpenFont(file_.c_str(), size);
    return it->second;
  }

 private:
  std::string file_;
  std::map<int, TTF_Font*> open_;
};

struct Canvas {
  std::vector<uint8_t>& px;
  int width;
  int x0, y0;            // the tile's corner
  int side = kTileSize;  // the tile's size in pixels

  // Straight-alpha "over", in integers so every run writes the same bytes.
  void Put(int x, int y, Rgb c, uint8_t a) {
    if (x < 0 || y < 0 || x >= side || y >= side || a == 0) return;
    uint8_t* p = &px[(static_cast<size_t>(y0 + y) * width + (x0 + x)) * 4];
    const uint32_t below = static_cast<uint32_t>(p[3]) * (255 - a);  // scaled by 255
    const uint32_t out = static_cast<uint32_t>(a) * 255 + below;   // scaled by 255
    if (out == 0) return;
    auto mix = [&](uint8_t src, uint8_t dst) {
      return static_cast<uint8_t>((src * a * 255u + dst * below + out / 2) / out);
    };
    p[0] = mix(c.r, p[0]);
    p[1] = mix(c.g, p[1]);
    p[2] = mix(c.b, p[2]);
    p[3] = static_cast<uint8_t>((out + 127) / 255);
  }
};

// `text` centred on (`cx`, `cy`); false when the face cannot draw it.
bool DrawText(Canvas& canvas, TTF_Font* font, const std::string& text, int cx, int cy, Rgb colour) {
  if (!font || text.empty()) return false;
  SDL_Surface* drawn = TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{255, 255, 255, 255});
  if (!drawn) return false;
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(drawn, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(drawn);
  if (!rgba) return false;
  SDL_LockSurface(rgba);
  const int left = cx - rgba->w / 2, top = cy - rgba->h / 2;
  for (int y = 0; y < rgba->h; ++y) {
    const auto* row = static_cast<const uint8_t*>(rgba->pixels) + static_cast<size_t>(rgba->pitch) * y;
    for (int x = 0; x < rgba->w; ++x) canvas.Put(left + x, top + y, colour, row[x * 4 + 3]);
  }
  SDL_UnlockSurface(rgba);
  SDL_FreeSurface(rgba);
  return true;
}

// The largest size from `largest` down to 7 at which `text` fits `width`.
TTF_Font* Fitting(Fonts& fonts, const std::string& text, int largest, int width) {
  for (int size = largest; size > 7; --size) {
    TTF_Font* f = fonts.At(size);
    int w = 0, h = 0;
    if (f && TTF_SizeUTF8(f, text.c_str(), &w, &h) == 0 && w <= width) return f;
  }
  return fonts.At(7);
}

// A disc with a soft (one pixel) rim, centre and radius in pixels times 16.
void Disc(Canvas& canvas, int cx16, int cy16, int r16, Rgb c, uint8_t alpha) {
  const int lo = (cx16 - r16) / 16 - 1, hi = (cx16 + r16) / 16 + 1;
  const int top = (cy16 - r16) / 16 - 1, bottom = (cy16 + r16) / 16 + 1;
  for (int y = top; y <= bottom; ++y)
    for (int x = lo; x <= hi; ++x) {
      const int dx = x * 16 + 8 - cx16, dy = y * 16 + 8 - cy16;
      const int d = static_cast<int>(std::lround(std::sqrt(static_cast<double>(dx * dx + dy * dy))));
      if (d >= r16 + 8) continue;
      const int cover = d <= r16 - 8 ? 16 : r16 + 8 - d;
      canvas.Put(x, y, c, static_cast<uint8_t>(alpha * cover / 16));
    }
}

// Colour emoji from a bitmap face (Noto Color Emoji's 109-pixel strike), scaled down by averaging.
class Emoji {
 public:
  Emoji() {
    const char* own = std::getenv("ARTGEN_EMOJI_FONT");
    const std::string file = own && *own ? own : "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf";
    if (FT_Init_FreeType(&lib_) != 0) return;
    if (FT_New_Face(lib_, file.c_str(), 0, &face_) != 0) {
      face_ = nullptr;
      return;
    }
    if (face_->num_fixed_sizes > 0) FT_Select_Size(face_, 0);
  }
  ~Emoji() {
    if (face_) FT_Done_Face(face_);
    if (lib_) FT_Done_FreeType(lib_);
  }
  Emoji(const Emoji&) = delete;
  Emoji& operator=(const Emoji&) = delete;

  bool available() const { return face_ != nullptr; }

  // Draws `codepoint` into a box of `size` pixels centred on (cx, cy); false when the face lacks it.
  bool Draw(Canvas& canvas, uint32_t codepoint, int cx, int cy, int size) {
    if (!face_ || FT_Get_Char_Index(face_, codepoint) == 0) return false;
    if (FT_Load_Char(face_, codepoint, FT_LOAD_COLOR) != 0) return false;
    const FT_Bitmap& bm = face_->glyph->bitmap;
    if (bm.pixel_mode != FT_PIXEL_MODE_BGRA || bm.width == 0 || bm.rows == 0) return false;
    const int sw = static_cast<int>(bm.width), sh = static_cast<int>(bm.rows);
    const int dw = sw >= sh ? size : size * sw / sh, dh = sw >= sh ? size * sh / sw : size;
    const int left = cx - dw / 2, top = cy - dh / 2;
    for (int y = 0; y < dh; ++y) {
      const int sy0 = y * sh / dh, sy1 = std::max(sy0 + 1, (y + 1) * sh / dh);
      for (int x = 0; x < dw; ++x) {
        const int sx0 = x * sw / dw, sx1 = std::max(sx0 + 1, (x + 1) * sw / dw);
        uint32_t b = 0, g = 0, r = 0, a = 0, n = 0;
        for (int v = sy0; v < sy1; ++v) {
          const uint8_t* row = bm.buffer + static_cast<ptrdiff_t>(v) * bm.pitch;
          for (int u = sx0; u < sx1; ++u, ++n) {
            b += row[u * 4], g += row[u * 4 + 1], r += row[u * 4 + 2], a += row[u * 4 + 3];
          }
        }
        if (a == 0) continue;
        // The face's pixels are premultiplied; the canvas takes straight colour.
        auto straight = [a](uint32_t v) { return static_cast<uint8_t>(std::min<uint32_t>(255, (v * 255 + a / 2) / a)); };
        canvas.Put(left + x, top + y, {straight(r), straight(g), straight(b)}, static_cast<uint8_t>((a + n / 2) / n));
      }
    }
    return true;
  }

 private:
  FT_Library lib_ = nullptr;
  FT_Face face_ = nullptr;
};

// The emoji of each kind, the later ones for richer pieces (by level) or for other lines (by family).
struct Look {
  std::vector<uint32_t> glyphs;
  bool byLevel = true;
  Rgb fallback;
};

const Look& LookOf(Picture p) {
  using P = Picture;
  static const std::map<P, Look> kLooks = {
      {P::House, {{0x1F6D6, 0x26FA, 0x1F3E0, 0x1F3E1, 0x1F3D8, 0x1F3EB, 0x1F3E2, 0x1F3EC, 0x1F3E8, 0x1F3DB, 0x1F3EF,
                   0x1F3F0, 0x1F3DF, 0x1F5FC},
                  true, {214, 120, 80}}},
      {P::Castle, {{0x1F3F0}, true, {150, 150, 170}}},
      {P::Building, {{0x1F3D7}, true, {200, 170, 90}}},
      {P::Mine, {{0x26F0, 0x1F3D4, 0x1F3D4, 0x1F30B}, true, {130, 110, 100}}},
      {P::Rock, {{0x1FAA8, 0x1FAA8, 0x1FAA8, 0x1FAA8}, true, {140, 140, 140}}},
      {P::Tree, {{0x1F332, 0x1F333, 0x1F334, 0x1F333, 0x1F332}, true, {60, 140, 60}}},
      {P::Plant, {{0x1F331, 0x1F33F, 0x1FAB4, 0x1F337, 0x1F33B, 0x1F490}, true, {90, 190, 90}}},
      {P::Chest, {{0x1F381, 0x1F9F0, 0x1F9F0, 0x1F451}, true, {190, 130, 60}}},
      {P::Box, {{0x1F4E6}, true, {190, 150, 90}}},
      {P::Coins, {{0x1FA99, 0x1FA99, 0x1F4B0, 0x1F4B0, 0x1F4B0, 0x1F4B0, 0x1F451, 0x1F451}, true, {240, 200, 50}}},
      {P::Crystal, {{0x1F48E}, true, {90, 200, 240}}},
      {P::Mana, {{0x1F4A7, 0x1F4A7, 0x1F4A7, 0x1F52E, 0x1F52E, 0x1F52E}, true, {80, 120, 240}}},
      {P::Energy, {{0x26A1}, true, {250, 210, 40}}},
      {P::EventEnergy, {{0x1F50B}, true, {90, 210, 90}}},
      {P::Experience, {{0x2B50}, true, {250, 200, 40}}},
      {P::Worker, {{0x1F477}, true, {240, 170, 60}}},
      {P::RedWorker, {{0x1F9B8}, true, {220, 60, 60}}},
      {P::Character, {{0x1F9D9, 0x1F9DD, 0x1F9DA, 0x1F478, 0x1F934, 0x1F9DC, 0x1F9DE, 0x1F475, 0x1F474, 0x1F469,
                       0x1F468, 0x1F9D2, 0x1F467, 0x1F466, 0x1F385, 0x1F936, 0x1F9DB, 0x1F482},
                      false, {230, 180, 150}}},
      {P::Decoration, {{0x1F33C, 0x1FAB4, 0x1F3EE, 0x1F3FA, 0x1F5FF, 0x26F2, 0x1F3A0, 0x1F3A1, 0x1F3AA, 0x1F3A2,
                        0x1F3F0},
                       true, {220, 120, 200}}},
      {P::Dish, {{0x1F372, 0x1F370, 0x1F355, 0x1F957, 0x1F35C, 0x1F363, 0x1F967, 0x1F369, 0x1F95E, 0x1F354,
                  0x1F32E, 0x1F36A, 0x1F9C1, 0x1F35D, 0x1F958, 0x1F35B, 0x1F371, 0x1F36E, 0x1F35E, 0x1F9C0},
                 false, {230, 150, 80}}},
      {P::Booster, {{0x23F0, 0x1F680, 0x1F680, 0x1F680}, true, {240, 90, 90}}},
      {P::Pack, {{0x1F392, 0x1F4E6, 0x1F381}, true, {160, 110, 200}}},
      {P::Sea, {{0x1F41A, 0x1F420, 0x1F980, 0x1F419}, false, {80, 190, 200}}},
      {P::Token, {{0x1F338}, true, {240, 150, 190}}},
      {P::Lock, {{0x1F512}, true, {200, 170, 80}}},
      {P::Travel, {{0x26F5}, true, {76, 140, 230}}},
      {P::Orders, {{0x1F4DC}, true, {240, 170, 80}}},
      {P::Codex, {{0x1F4D6}, true, {150, 110, 210}}},
      {P::Shop, {{0x1F6D2}, true, {90, 180, 100}}},
      {P::Shovel, {{0x26CF}, true, {150, 150, 165}}},
      {P::Settings, {{0x2699}, true, {130, 130, 145}}},
      {P::Tasks, {{0x1F4CB}, true, {230, 120, 70}}},
      {P::Daily, {{0x1F4C5}, true, {70, 150, 220}}},
      {P::Developer, {{0x1F527}, true, {120, 120, 130}}},
      {P::Phone, {{0x1F4F1}, true, {90, 120, 200}}},
      {P::CloudCopy, {{0x2601}, true, {120, 170, 230}}},
      {P::Special, {{0x1F388, 0x2728, 0x1F31F, 0x1F380}, false, {180, 180, 200}}},
      {P::Portal, {{0x1F3DD}, true, {80, 170, 220}}},
      {P::Key, {{0x1F511}, true, {230, 190, 60}}},
      {P::Pumpkin, {{0x1F383}, true, {240, 140, 40}}},
  };
  auto it = kLooks.find(p);
  return it != kLooks.end() ? it->second : kLooks.at(P::Special);
}

int LastDigit(const std::string& name) {
  return !name.empty() && std::isdigit(static_cast<unsigned char>(name.back())) ? name.back() - '0' : 0;
}

// Grass from edge to edge: a board cell's exact pitch, so neighbours meet and never overlap. The two cell
// pictures are two shades, laid out as a checkerboard by the board.
void PaintGround(Canvas& canvas, const ArtSprite& s) {
  const bool dark = LastDigit(s.name) % 2 == 0;
  const Rgb base = dark ? Rgb{108, 178, 72} : Rgb{122, 192, 82};
  for (int y = 0; y < kTileSize; ++y)
    for (int x = 0; x < kTileSize; ++x) {
      const uint32_t h = Mix(static_cast<uint32_t>(x / 2), static_cast<uint32_t>(y / 2) + (dark ? 977u : 0u));
      const int shade = static_cast<int>(h % 9) - 4;
      auto c = [shade](uint8_t v) { return static_cast<uint8_t>(std::clamp(v + shade * 2, 0, 255)); };
      canvas.Put(x, y, {c(base.r), c(base.g), c(base.b)}, 255);
    }
  // A few blades of grass.
  for (int i = 0; i < 10; ++i) {
    const uint32_t h = Mix(static_cast<uint32_t>(i), dark ? 31u : 17u);
    const int bx = 4 + static_cast<int>(h % (kTileSize - 8)), by = 6 + static_cast<int>((h >> 8) % (kTileSize - 10));
    for (int k = 0; k < 4; ++k) canvas.Put(bx + (k == 3 ? 1 : 0), by - k, {78, 146, 52}, 200);
  }
}

// A bridge cell: wooden planks across it from edge to edge, a rail at each side, water showing between.
void PaintBridge(Canvas& canvas) {
  for (int y = 0; y < kTileSize; ++y)
    for (int x = 0; x < kTileSize; ++x) {
      const bool rail = y < 5 || y >= kTileSize - 5;
      const bool gap = !rail && x % 9 == 8;
      const uint32_t h = Mix(static_cast<uint32_t>(x / 9), static_cast<uint32_t>(y / 3));
      const int shade = static_cast<int>(h % 7) - 3;
      auto c = [shade](uint8_t v) { return static_cast<uint8_t>(std::clamp(v + shade * 3, 0, 255)); };
      const Rgb wood = rail ? Rgb{120, 78, 44} : Rgb{176, 124, 74};
      canvas.Put(x, y, gap ? Rgb{70, 130, 190} : Rgb{c(wood.r), c(wood.g), c(wood.b)}, 255);
    }
}

// Fog: soft overlapping puffs. The locked area's cloud is thick and white; the unlocked area's mist is a light,
// even, bluish veil the ground shows through.
void PaintFog(Canvas& canvas, const ArtSprite& s) {
  if (s.picture == Picture::Mist) {
    for (int y = 0; y < kTileSize; ++y)
      for (int x = 0; x < kTileSize; ++x) {
        const uint32_t h = Mix(static_cast<uint32_t>(x / 4), static_cast<uint32_t>(y / 4) + 5u);
        canvas.Put(x, y, {214, 226, 246}, static_cast<uint8_t>(150 + h % 30));
      }
    return;
  }
  const int variant = std::max(1, LastDigit(s.name));
  const int half = kTileSize * 8;  // the tile's centre, in sixteenths of a pixel
  // Each pixel takes the densest of the puffs over it, so puffs melt into one another without rims.
  struct Puff {
    int cx, cy, r;
  };
  std::vector<Puff> puffs;
  for (int i = 0; i < 7; ++i) {
    const uint32_t h = Mix(static_cast<uint32_t>(i), static_cast<uint32_t>(variant));
    puffs.push_back({half + static_cast<int>(h % 384) - 192, half + static_cast<int>((h >> 9) % 320) - 160,
                     300 + static_cast<int>((h >> 18) % 160)});
  }
  for (int y = 0; y < kTileSize; ++y)
    for (int x = 0; x < kTileSize; ++x) {
      int best = 0, shade = 0;
      for (const Puff& p : puffs) {
        const int dx = x * 16 + 8 - p.cx, dy = y * 16 + 8 - p.cy;
        const int d = static_cast<int>(std::lround(std::sqrt(static_cast<double>(dx * dx + dy * dy))));
        if (d >= p.r) continue;
        // Dense in the middle, thinning over the outer half.
        const int a = d <= p.r / 2 ? 240 : 240 * (p.r - d) / (p.r - p.r / 2);
        if (a > best) best = a, shade = 255 - 24 * d / p.r;
      }
      const auto v = static_cast<uint8_t>(shade);
      canvas.Put(x, y, {static_cast<uint8_t>(v - 6), static_cast<uint8_t>(v - 3), v}, static_cast<uint8_t>(best));
    }
}

constexpr int kMaxShownLevel = 50;

bool IsButton(Picture p) {
  using P = Picture;
  return p == P::Travel || p == P::Orders || p == P::Codex || p == P::Shop || p == P::Shovel || p == P::Settings ||
         p == P::Tasks || p == P::Daily || p == P::Developer || p == P::Phone || p == P::CloudCopy;
}

// A button: its picture on a rounded plate of its colour, so it reads as something to press.
void PaintButton(Emoji& emoji, Canvas& canvas, const Look& look) {
  constexpr int kInset = 2, kCorner = 12;
  const Rgb fill = look.fallback;
  const Rgb rim{static_cast<uint8_t>(fill.r * 3 / 5), static_cast<uint8_t>(fill.g * 3 / 5),
                static_cast<uint8_t>(fill.b * 3 / 5)};
  for (int y = kInset; y < kTileSize - kInset; ++y)
    for (int x = kInset; x < kTileSize - kInset; ++x) {
      const int cx = std::clamp(x, kInset + kCorner, kTileSize - kInset - kCorner - 1);
      const int cy = std::clamp(y, kInset + kCorner, kTileSize - kInset - kCorner - 1);
      const int d2 = (x - cx) * (x - cx) + (y - cy) * (y - cy);
      if (d2 > kCorner * kCorner) continue;
      const bool edge = d2 > (kCorner - 3) * (kCorner - 3) || std::min(x, y) < kInset + 3 ||
                        std::max(x, y) >= kTileSize - kInset - 3;
      canvas.Put(x, y, edge ? rim : fill, 255);
    }
  if (!emoji.Draw(canvas, look.glyphs.front(), kTileSize / 2, kTileSize / 2, kTileSize * 5 / 8))
    Disc(canvas, kTileSize * 8, kTileSize * 8, kTileSize * 4, {255, 255, 255}, 230);
}

void PaintBadge(Fonts& fonts, Canvas& canvas, int level) {
  const std::string text = std::to_string(level);
  const int cx = kTileSize - 12, cy = kTileSize - 12;
  Disc(canvas, cx * 16 + 8, cy * 16 + 8, 11 * 16, {255, 255, 255}, 255);
  Disc(canvas, cx * 16 + 8, cy * 16 + 8, 9 * 16 + 8, {52, 58, 92}, 255);
  DrawText(canvas, Fitting(fonts, text, 14, 17), text, cx + 1, cy + 1, {255, 255, 255});
}

// Rounded box from (x0, y0) to (x1, y1) in pixels, its corners discs of radius r (all in sixteenths of a pixel for
// the discs' soft edges).
void RoundBox(Canvas& canvas, int x0, int y0, int x1, int y1, int r, Rgb c) {
  for (int y = y0; y < y1; ++y)
    for (int x = x0 + r; x < x1 - r; ++x) canvas.Put(x, y, c, 255);
  for (int y = y0 + r; y < y1 - r; ++y)
    for (int x = x0; x < x1; ++x) canvas.Put(x, y, c, 255);
  for (int cy : {y0 + r, y1 - r})
    for (int cx : {x0 + r, x1 - r}) Disc(canvas, cx * 16, cy * 16, r * 16, c, 255);
}

// The tutorial's hand: a cuffed hand pointing its index finger up, the fingertip at (26, 6) of the tile, drawn from
// shapes in an outline; pressing, it is a shade darker and a ring spreads from the fingertip.
void PaintHand(Canvas& canvas, bool pressed) {
  const Rgb outline{112, 66, 38}, cuff{70, 116, 214}, cuffRim{40, 70, 150};
  const Rgb skin = pressed ? Rgb{238, 196, 156} : Rgb{255, 222, 186};
  auto shapes = [&](int grow, Rgb finger, Rgb sleeve) {
    RoundBox(canvas, 21 - grow, 4 - grow, 31 + grow, 38 + grow, 5 + grow, finger);  // the index finger
    RoundBox(canvas, 17 - grow, 28 - grow, 49 + grow, 54 + grow, 8 + grow, finger);  // the palm
    for (int i = 0; i < 3; ++i)                                                      // the curled fingers
      Disc(canvas, (36 + 5 * i) * 16, (31 + 2 * i) * 16, (5 + grow) * 16, finger, 255);
    Disc(canvas, 17 * 16, 41 * 16, (6 + grow) * 16, finger, 255);                    // the thumb
    RoundBox(canvas, 19 - grow, 52 - grow, 47 + grow, 62 + grow, 2 + grow, sleeve);  // the cuff
  };
  shapes(2, outline, cuffRim);
  shapes(0, skin, cuff);
  // The knuckle lines between the curled fingers.
  for (int i = 0; i < 2; ++i)
    for (int y = 30 + 2 * i; y < 36 + 2 * i; ++y) canvas.Put(39 + 5 * i, y, outline, 160);
  if (!pressed) return;
  for (int y = 0; y < kTileSize; ++y)
    for (int x = 0; x < kTileSize; ++x) {
      const double d = std::hypot(x + 0.5 - 26, y + 0.5 - 6);
      const double off = std::fabs(d - 10);
      if (off < 1.5 && y < 20) canvas.Put(x, y, {255, 255, 255}, static_cast<uint8_t>(220 * (1.5 - off) / 1.5));
    }
}

Rgb Shade(Rgb c, int num, int den) {
  auto f = [num, den](uint8_t v) { return static_cast<uint8_t>(std::min(255, v * num / den)); };
  return {f(c.r), f(c.g), f(c.b)};
}

bool Has(const std::string& name, std::string_view part) { return name.find(part) != std::string::npos; }

// A tip bubble: a rounded box in a light rim with a tail under its middle pointing at the piece. White, since its
// view tints it.
void PaintBubble(Canvas& canvas) {
  const Rgb rim{196, 196, 204}, fill{255, 255, 255};
  constexpr int kBottom = kTileSize - 14;  // the box's foot; the tail hangs below it
  auto tail = [&](int grow, Rgb c) {
    for (int y = kBottom - 4; y < kTileSize - 2 + grow; ++y) {
      const int half = std::max(0, (kTileSize - 2 - y) * 9 / 12 + grow);
      for (int x = kTileSize / 2 - half; x < kTileSize / 2 + half; ++x) canvas.Put(x, y, c, 255);
    }
  };
  RoundBox(canvas, 1, 1, kTileSize - 1, kBottom + 1, 10, rim);
  tail(1, rim);
  RoundBox(canvas, 3, 3, kTileSize - 3, kBottom - 1, 8, fill);
  tail(-1, fill);
}

// A segment of a progress bar: glossy green in a dark rim, its outer ends rounded ("_left", "_right", or both for
// a bar of one segment), its inner ends square with a pixel of gap so the steps read apart.
void PaintBar(Canvas& canvas, const ArtSprite& sprite) {
  const std::string& name = sprite.name;
  const bool whole = !Has(name, "_left") && !Has(name, "_middle") && !Has(name, "_right");
  const bool roundLeft = whole || Has(name, "_left"), roundRight = whole || Has(name, "_right");
  const Rgb rim{38, 98, 34}, fill{92, 196, 70}, gloss{170, 232, 140};
  constexpr int kR = 14;  // the rounded end's radius
  for (int y = 0; y < kTileSize; ++y)
    for (int x = 0; x < kTileSize; ++x) {
      const int left = roundLeft ? 0 : 1, right = roundRight ? kTileSize : kTileSize - 1;
      if (x < left || x >= right) continue;
      // Distance outside the rounded ends, in pixels (inside, between them).
      double out = -kR;
      const double ey = std::clamp(y + 0.5, double(kR), double(kTileSize - kR));
      if (roundLeft && x + 0.5 < kR) out = std::hypot(x + 0.5 - kR, y + 0.5 - ey) - kR;
      if (roundRight && x + 0.5 > kTileSize - kR) out = std::hypot(x + 0.5 - (kTileSize - kR), y + 0.5 - ey) - kR;
      if (out > 0.5) continue;
      const bool edge = out > -4 || y < 4 || y >= kTileSize - 4;
      Rgb c = edge ? rim : fill;
      if (!edge && y < kTileSize / 2 - 2) c = y < kTileSize / 4 ? gloss : Shade(fill, 11, 10);  // the top's shine
      canvas.Put(x, y, c, out > -0.5 ? 128 : 255);
    }
}

// A plain button's plate for a label: rounded, a darker rim, a lighter top; its colour from its name.
void PaintPlate(Canvas& canvas, const ArtSprite& sprite) {
  Rgb fill{58, 148, 64};
  if (Has(sprite.name, "red")) fill = {214, 82, 66};
  if (Has(sprite.name, "gray")) fill = {160, 160, 168};
  if (Has(sprite.name, "blue")) fill = {84, 140, 210};
  RoundBox(canvas, 1, 1, kTileSize - 1, kTileSize - 1, 12, Shade(fill, 3, 5));
  RoundBox(canvas, 4, 4, kTileSize - 4, kTileSize - 4, 9, fill);
  for (int y = 7; y < kTileSize / 3; ++y)
    for (int x = 10; x < kTileSize - 10; ++x) canvas.Put(x, y, Shade(fill, 11, 10), 255);
}

// A switch's picture: a note (music) or a speaker (sound); when off, the same struck through in red.
void PaintSwitch(Emoji& emoji, Canvas& canvas, Picture picture) {
  const bool music = picture == Picture::Music || picture == Picture::MusicOff;
  const bool off = picture == Picture::MusicOff || picture == Picture::SoundOff;
  const int c = kTileSize / 2;
  if (!emoji.Draw(canvas, music ? 0x1F3B5 : 0x1F50A, c, c, kTileSize * 3 / 4))
    Disc(canvas, c * 16, c * 16, kTileSize * 5, {255, 255, 255}, 255);
  if (!off) return;
  for (int i = 8; i < kTileSize - 8; ++i)
    for (int w = -3; w <= 3; ++w) canvas.Put(i + w, i, {220, 40, 40}, 255);
}

// A codex card's base: a panel with a darker foot where its name stands; gold for a card with a gift to claim.
void PaintCard(Canvas& canvas, const ArtSprite& sprite) {
  const bool gold = Has(sprite.name, "yellow");
  const Rgb fill = gold ? Rgb{252, 214, 92} : Rgb{246, 236, 212};
  const Rgb rim = gold ? Rgb{196, 140, 30} : Rgb{186, 162, 120};
  RoundBox(canvas, 1, 1, kTileSize - 1, kTileSize - 1, 9, rim);
  RoundBox(canvas, 4, 4, kTileSize - 4, kTileSize - 4, 7, fill);
  for (int y = kTileSize - 18; y < kTileSize - 4; ++y)
    for (int x = 5; x < kTileSize - 5; ++x) canvas.Put(x, y, Shade(fill, 9, 10), 255);
  if (!gold) return;
  // A gift card's glints in its upper corners.
  for (int i = 0; i < 2; ++i) {
    const int cx = i ? kTileSize - 13 : 13, cy = 13;
    for (int d = -5; d <= 5; ++d) {
      canvas.Put(cx + d, cy, {255, 252, 230}, static_cast<uint8_t>(255 - 40 * std::abs(d)));
      canvas.Put(cx, cy + d, {255, 252, 230}, static_cast<uint8_t>(255 - 40 * std::abs(d)));
    }
  }
}

// A tab: rounded at its top, square at its foot where it meets the page; the chosen one orange and bright, the
// others grey and a little lower.
void PaintTab(Canvas& canvas, const ArtSprite& sprite) {
  const bool chosen = !Has(sprite.name, "unchecked");
  const Rgb fill = chosen ? Rgb{244, 156, 60} : Rgb{178, 178, 192};
  const Rgb rim = Shade(fill, 3, 5);
  const int top = chosen ? 2 : 8;
  RoundBox(canvas, 1, top, kTileSize - 1, kTileSize + 12, 12, rim);
  RoundBox(canvas, 4, top + 3, kTileSize - 4, kTileSize + 12, 9, fill);
  if (chosen)
    for (int y = top + 6; y < top + 12; ++y)
      for (int x = 14; x < kTileSize - 14; ++x) canvas.Put(x, y, {255, 214, 160}, 200);
}

// The mark of something new: a red disc in a white ring, shaded to stand off what it sits on (a view may set its
// "!" over it). Drawn in its own colours: its views show it untinted.
void PaintNotice(Canvas& canvas) {
  const int c = kTileSize * 8;
  Disc(canvas, c, c + 16, 29 * 16, {120, 20, 24}, 110);  // its shadow
  Disc(canvas, c, c, 29 * 16, {255, 255, 255}, 255);
  Disc(canvas, c, c, 24 * 16, {222, 40, 44}, 255);
  Disc(canvas, c - 6 * 16, c - 8 * 16, 10 * 16, {240, 96, 96}, 150);  // a highlight
}

// A merge's flash: a warm glow falling off to nothing at its edge, a bright core and eight soft rays, so the
// effect reads as light over the piece and never as a square.
void PaintBurst(Canvas& canvas) {
  const double half = kTileSize / 2.0;
  for (int y = 0; y < kTileSize; ++y)
    for (int x = 0; x < kTileSize; ++x) {
      const double dx = x + 0.5 - half, dy = y + 0.5 - half, d = std::hypot(dx, dy) / half;  // 1 at the edge
      if (d >= 1) continue;
      const double glow = std::pow(1 - d, 1.4);
      const double angle = std::atan2(dy, dx);
      const double ray = std::pow(std::fabs(std::cos(angle * 4)), 16) * (1 - d);
      const double a = std::min(1.0, glow * 0.9 + ray + (d < 0.25 ? 0.4 : 0));
      const double warm = std::min(1.0, d * 1.8);  // white at the core, golden outward, to show on grass
      const Rgb c{255, static_cast<uint8_t>(255 - 50 * warm), static_cast<uint8_t>(255 - 190 * warm)};
      canvas.Put(x, y, c, static_cast<uint8_t>(std::lround(255 * a)));
    }
}

// An effect's light: white, brightest in its middle and falling off smoothly to nothing well inside the tile's
// edge, so a tinted glow reads as light and its square never shows.
void PaintGlow(Canvas& canvas) {
  const double half = kTileSize / 2.0;
  for (int y = 0; y < kTileSize; ++y)
    for (int x = 0; x < kTileSize; ++x) {
      const double d = std::hypot(x + 0.5 - half, y + 0.5 - half) / (half - 1);
      if (d >= 1) continue;
      const double a = std::pow(1 - d * d, 2);
      canvas.Put(x, y, {255, 255, 255}, static_cast<uint8_t>(std::lround(255 * a)));
    }
}

// Confetti: small paper bits of many colours flung out from the middle, each a short slanted strip.
void PaintConfetti(Canvas& canvas) {
  static const Rgb kPaper[] = {{236, 72, 86}, {252, 196, 48}, {70, 176, 236}, {112, 200, 92}, {176, 104, 220},
                               {255, 140, 60}};
  for (int i = 0; i < 26; ++i) {
    const uint32_t h = Mix(static_cast<uint32_t>(i), 4242u);
    const double angle = (h % 360) * 3.14159265 / 180, reach = 6 + (h >> 9) % 22;
    const double cx = kTileSize / 2.0 + std::cos(angle) * reach, cy = kTileSize / 2.0 + std::sin(angle) * reach;
    const double tilt = ((h >> 17) % 180) * 3.14159265 / 180;
    const Rgb c = kPaper[(h >> 5) % 6];
    // A strip 6 long and 3 wide, turned by its tilt.
    for (double t = -3; t <= 3; t += 0.5)
      for (double w = -1.5; w <= 1.5; w += 0.5)
        canvas.Put(static_cast<int>(std::lround(cx + t * std::cos(tilt) - w * std::sin(tilt))),
                   static_cast<int>(std::lround(cy + t * std::sin(tilt) + w * std::cos(tilt))), c, 255);
  }
}

// The guide's arrow: a golden arrow pointing down in a dark outline, its point at the foot of the tile.
void PaintArrow(Canvas& canvas) {
  auto shape = [&](int grow, Rgb c) {
    RoundBox(canvas, 22 - grow, 4 - grow, 42 + grow, 36, 4 + grow, c);  // the shaft
    for (int y = 30 - grow; y < kTileSize - 3 + grow; ++y) {          // the head
      const int half = (kTileSize - 3 - y) * 26 / 30 + grow;
      for (int x = kTileSize / 2 - half; x < kTileSize / 2 + half; ++x) canvas.Put(x, y, c, 255);
    }
  };
  shape(2, {120, 72, 20});
  shape(0, {255, 204, 52});
  for (int y = 8; y < 32; ++y) canvas.Put(27, y, {255, 236, 150}, 220);  // a shine down the shaft
}

// A stopwatch: a white face in an orange rim with a crown on top and its hands at ten past.
void PaintTimer(Canvas& canvas) {
  const int c = kTileSize * 8, cy = 36 * 16;
  RoundBox(canvas, 27, 2, 37, 10, 2, {200, 110, 30});  // the crown
  Disc(canvas, c, cy, 27 * 16, {200, 110, 30}, 255);
  Disc(canvas, c, cy, 22 * 16, {255, 250, 240}, 255);
  for (int i = 0; i < 12; ++i) {  // the hour marks
    const double a = i * 3.14159265 / 6;
    Disc(canvas, c + static_cast<int>(std::lround(std::sin(a) * 18 * 16)),
         cy - static_cast<int>(std::lround(std::cos(a) * 18 * 16)), 24, {120, 100, 90}, 255);
  }
  const Rgb hand{60, 48, 44};
  for (int t = 0; t < 15; ++t)
    for (int w : {32, 33}) canvas.Put(w, 36 - t, hand, 255);  // the minute hand, up
  for (int t = 0; t < 11; ++t)
    for (int w : {36, 37}) canvas.Put(32 + t, w + t / 3, hand, 255);  // the hour hand, toward three
  Disc(canvas, c, cy, 40, {222, 60, 40}, 255);
}

// A sail filled by the wind: its leading edge straight along the mast, its trailing edge bellied out, white in a
// light rim, since the ship tints it.
void PaintSail(Canvas& canvas) {
  for (int y = 2; y < kTileSize - 2; ++y) {
    const double t = (y - 2) / double(kTileSize - 5);  // 0 at the top, 1 at the foot
    const int right = 6 + static_cast<int>(std::lround(50 * std::sqrt(t) + 8 * std::sin(t * 3.14159265)));
    for (int x = 4; x <= std::min(kTileSize - 3, right); ++x) {
      const bool edge = x < 7 || x > right - 3 || y > kTileSize - 6;
      const uint8_t shade = static_cast<uint8_t>(255 - 30 * (x - 4) / std::max(1, right - 4));
      canvas.Put(x, y, edge ? Rgb{200, 196, 186} : Rgb{shade, shade, shade}, 255);
    }
  }
}

// An ellipse with a soft (one pixel) rim, in pixels of the tile.
void Oval(Canvas& canvas, double cx, double cy, double rx, double ry, Rgb c, uint8_t alpha = 255) {
  for (int y = static_cast<int>(cy - ry) - 1; y <= static_cast<int>(cy + ry) + 1; ++y)
    for (int x = static_cast<int>(cx - rx) - 1; x <= static_cast<int>(cx + rx) + 1; ++x) {
      const double u = (x + 0.5 - cx) / rx, v = (y + 0.5 - cy) / ry;
      const double inside = (1 - std::sqrt(u * u + v * v)) * std::min(rx, ry);  // pixels from the rim
      if (inside <= -0.5) continue;
      const double cover = std::min(1.0, inside + 0.5);
      canvas.Put(x, y, c, static_cast<uint8_t>(std::lround(alpha * cover)));
    }
}

// A hot-air balloon: a round envelope in red and yellow gores over a short neck, ropes down to a wicker basket
// (its basket is left low and plain, since the balloon's piece rides in front of it).
void PaintHotAirBalloon(Canvas& canvas) {
  const double cx = kTileSize / 2.0, cy = 22, rx = 22, ry = 21;
  const Rgb rim{120, 40, 30};
  Oval(canvas, cx, cy, rx + 1, ry + 1, rim);
  for (int y = static_cast<int>(cy - ry); y <= static_cast<int>(cy + ry); ++y)
    for (int x = static_cast<int>(cx - rx); x <= static_cast<int>(cx + rx); ++x) {
      const double u = (x + 0.5 - cx) / rx, v = (y + 0.5 - cy) / ry;
      if (u * u + v * v > 1) continue;
      // Gores run from the crown: stripes by the angle across the width, narrowing toward the poles.
      const double w = std::sqrt(std::max(0.0, 1 - v * v));
      const int gore = static_cast<int>(std::floor((u / std::max(w, 0.05) + 1) * 3));
      const Rgb c = gore % 2 == 0 ? Rgb{222, 64, 52} : Rgb{255, 206, 64};
      const uint8_t shade = static_cast<uint8_t>(std::lround(255 - 40 * std::max(0.0, u)));
      canvas.Put(x, y, {static_cast<uint8_t>(c.r * shade / 255), static_cast<uint8_t>(c.g * shade / 255),
                        static_cast<uint8_t>(c.b * shade / 255)}, 255);
    }
  Oval(canvas, cx - 8, cy - 9, 5, 4, {255, 255, 255}, 90);  // the shine
  RoundBox(canvas, 26, 41, 38, 46, 2, {200, 60, 48});       // the neck
  for (int t = 0; t < 9; ++t) {                             // the ropes
    canvas.Put(27 - t / 4, 46 + t, {90, 70, 50}, 255);
    canvas.Put(36 + t / 4, 46 + t, {90, 70, 50}, 255);
  }
  RoundBox(canvas, 22, 54, 42, 63, 2, {150, 98, 50});  // the basket
  for (int x = 24; x < 41; x += 4)
    for (int y = 55; y < 62; ++y) canvas.Put(x, y, {112, 70, 34}, 255);
}

// A video's play mark: a white triangle pointing right in a dark ring.
void PaintVideoPlay(Canvas& canvas) {
  const int c = kTileSize * 8;
  Disc(canvas, c, c, 29 * 16, {40, 60, 40}, 255);
  Disc(canvas, c, c, 26 * 16, {255, 255, 255}, 60);
  for (int y = 18; y < 46; ++y) {
    const int half = y < 32 ? y - 18 : 45 - y;
    for (int x = 24; x <= 24 + half * 3 / 2 + 2; ++x) canvas.Put(x, y, {255, 255, 255}, 255);
  }
}

// A character's portrait, drawn from shapes at the size the panels show it (an emoji's strike is a fifth of it):
// head and shoulders in an outline, the line's colour on the clothes, its own hair and skin.
void PaintPortrait(Canvas& canvas, const ArtSprite& sprite) {
  const double s = canvas.side;
  static constexpr Rgb kSkins[] = {{255, 219, 182}, {234, 186, 142}, {198, 140, 96}, {141, 94, 62}};
  static constexpr Rgb kHair[] = {{92, 58, 34}, {232, 190, 96}, {40, 34, 36}, {178, 74, 40}, {150, 150, 158}};
  const Rgb skin = kSkins[sprite.family % 4], hair = kHair[(sprite.family / 4) % 5];
  const Rgb clothes = FamilyColour(sprite.family * 47 + 20), outline{70, 46, 34};
  const double rim = s * 0.014;
  auto shapes = [&](double grow, bool line) {
    Oval(canvas, s * 0.5, s * 1.02, s * 0.40 + grow, s * 0.30 + grow, line ? outline : clothes);   // shoulders
    Oval(canvas, s * 0.5, s * 0.66, s * 0.085 + grow, s * 0.12 + grow, line ? outline : skin);    // neck
    Oval(canvas, s * 0.5, s * 0.35, s * 0.245 + grow, s * 0.23 + grow, line ? outline : hair);    // hair
    Oval(canvas, s * 0.5, s * 0.43, s * 0.20 + grow, s * 0.215 + grow, line ? outline : skin);    // face
  };
  shapes(rim, true);
  shapes(0, false);
  Oval(canvas, s * 0.5, s * 0.27, s * 0.2, s * 0.085, hair);  // the fringe over the brow
  for (double side : {-1.0, 1.0}) {
    Oval(canvas, s * (0.5 + 0.078 * side), s * 0.44, s * 0.026, s * 0.034, outline);             // eyes
    Oval(canvas, s * (0.5 + 0.07 * side), s * 0.43, s * 0.008, s * 0.008, {255, 255, 255});       // their light
    Oval(canvas, s * (0.5 + 0.13 * side), s * 0.51, s * 0.036, s * 0.022, {236, 120, 120}, 110);  // cheeks
  }
  // The smile: the lower half of a ring under the eyes.
  const double mx = s * 0.5, my = s * 0.5, r = s * 0.075, w = s * 0.011;
  for (int y = static_cast<int>(my); y <= static_cast<int>(my + r + w) + 1; ++y)
    for (int x = static_cast<int>(mx - r - w) - 1; x <= static_cast<int>(mx + r + w) + 1; ++x) {
      const double off = std::fabs(std::hypot(x + 0.5 - mx, y + 0.5 - my) - r);
      if (off < w && y + 0.5 > my + r * 0.35)
        canvas.Put(x, y, outline, static_cast<uint8_t>(std::lround(255 * std::min(1.0, (w - off) * 1.5))));
    }
  // The collar where the neck meets the clothes.
  Oval(canvas, s * 0.5, s * 0.78, s * 0.12, s * 0.045, {255, 255, 255}, 200);
}

void Paint(Fonts& fonts, Emoji& emoji, const ArtSprite& sprite, Canvas canvas) {
  if (canvas.side > kTileSize && sprite.picture == Picture::Character) return PaintPortrait(canvas, sprite);
  switch (sprite.picture) {
    case Picture::Bubble: return PaintBubble(canvas);
    case Picture::Bar: return PaintBar(canvas, sprite);
    case Picture::Card: return PaintCard(canvas, sprite);
    case Picture::Tab: return PaintTab(canvas, sprite);
    case Picture::Plate: return PaintPlate(canvas, sprite);
    case Picture::Music:
    case Picture::MusicOff:
    case Picture::Sound:
    case Picture::SoundOff: return PaintSwitch(emoji, canvas, sprite.picture);
    case Picture::Notice: return PaintNotice(canvas);
    case Picture::Burst: return PaintBurst(canvas);
    case Picture::Glow: return PaintGlow(canvas);
    case Picture::Confetti: return PaintConfetti(canvas);
    case Picture::Arrow: return PaintArrow(canvas);
    case Picture::Timer: return PaintTimer(canvas);
    case Picture::Sail: return PaintSail(canvas);
    case Picture::HotAirBalloon: return PaintHotAirBalloon(canvas);
    case Picture::VideoPlay: return PaintVideoPlay(canvas);
    case Picture::Other: return;  // never painted: the art check lists it
    case Picture::Hand:
    case Picture::HandPress: return PaintHand(canvas, sprite.picture == Picture::HandPress);
    case Picture::Ground: return PaintGround(canvas, sprite);
    case Picture::Bridge: return PaintBridge(canvas);
    case Picture::Cloud:
    case Picture::Mist: return PaintFog(canvas, sprite);
    default: break;
  }
  const Look& look = LookOf(sprite.picture);
  if (IsButton(sprite.picture)) return PaintButton(emoji, canvas, look);
  const size_t pick = look.byLevel ? static_cast<size_t>(std::max(sprite.level, 1) - 1) : sprite.family;
  const uint32_t glyph = look.glyphs[std::min(pick, look.glyphs.size() - 1) % look.glyphs.size()];
  // Later levels stand a little larger, up to the cell less the badge's corner.
  const int size = std::min(kTileSize - 6, 40 + 2 * std::max(sprite.level, 1));
  const int cx = kTileSize / 2, cy = kTileSize / 2 - 1;
  if (!emoji.Draw(canvas, glyph, cx, cy, size)) {
    const Rgb c = look.fallback;
    Disc(canvas, cx * 16, cy * 16, size * 8, {static_cast<uint8_t>(c.r / 2), static_cast<uint8_t>(c.g / 2),
                                              static_cast<uint8_t>(c.b / 2)},
         255);
    Disc(canvas, cx * 16, cy * 16, size * 8 - 40, c, 255);
    const Rgb line = FamilyColour(sprite.family);
    Disc(canvas, cx * 16, cy * 16, size * 3, line, 255);
  }
  // Castles and building sites carry level codes (90 and up) rather than a level a player counts.
  if (sprite.badge && sprite.level > 0 && sprite.level < kMaxShownLevel) PaintBadge(fonts, canvas, sprite.level);
}

void AppendChunk(std::string& png, const char* type, const std::string& data) {
  auto be32 = [&png](uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) png.push_back(static_cast<char>((v >> shift) & 0xff));
  };
  be32(static_cast<uint32_t>(data.size()));
  const std::string body = std::string(type, 4) + data;
  png += body;
  be32(engine::Crc32(body));
}

bool Write(const fs::path& file, std::string_view bytes, std::string& error) {
  std::error_code ec;
  fs::create_directories(file.parent_path(), ec);
  if (ec) {
    error = "cannot make " + file.parent_path().generic_string() + ": " + ec.message();
    return false;
  }
  return engine::AtomicFile::Write(file, bytes, &error);
}

std::vector<std::string> ReadList(const fs::path& file) {
  std::vector<std::string> lines;
  std::ifstream in(file);
  for (std::string line; std::getline(in, line);)
    if (!line.empty()) lines.push_back(line);
  return lines;
}

}  // namespace

std::string EncodePng(int width, int height, const std::vector<uint8_t>& rgba) {
  std::string raw;
  raw.reserve(static_cast<size_t>(height) * (static_cast<size_t>(width) * 4 + 1));
  for (int y = 0; y < height; ++y) {
    raw.push_back(0);  // no filter
    raw.append(reinterpret_cast<const char*>(rgba.data()) + static_cast<size_t>(y) * width * 4,
               static_cast<size_t>(width) * 4);
  }
  uLongf packedSize = compressBound(static_cast<uLong>(raw.size()));
  std::string packed(packedSize, '\0');
  if (compress2(reinterpret_cast<Bytef*>(packed.data()), &packedSize, reinterpret_cast<const Bytef*>(raw.data()),
                static_cast<uLong>(raw.size()), Z_BEST_SPEED) != Z_OK)
    return {};
  packed.resize(packedSize);

  std::string header;
  for (uint32_t v : {static_cast<uint32_t>(width), static_cast<uint32_t>(height)})
    for (int shift = 24; shift >= 0; shift -= 8) header.push_back(static_cast<char>((v >> shift) & 0xff));
  header += std::string("\x08\x06\x00\x00\x00", 5);  // 8 bits, RGBA, deflate, no filter choice, no interlace
  std::string png("\x89PNG\r\n\x1a\n", 8);
  AppendChunk(png, "IHDR", header);
  AppendChunk(png, "IDAT", packed);
  AppendChunk(png, "IEND", {});
  return png;
}

std::vector<uint8_t> PaintTile(const ArtSprite& sprite, std::string& error) {
  Fonts fonts;
  Emoji emoji;
  std::vector<uint8_t> px(static_cast<size_t>(sprite.side) * sprite.side * 4, 0);
  if (!fonts.Open(error)) return {};
  Paint(fonts, emoji, sprite, Canvas{px, sprite.side, 0, 0, sprite.side});
  return px;
}

namespace {
// A picture's file, refused with the reason when its pixels do not compress.
bool WritePng(const std::filesystem::path& file, int width, int height, const std::vector<uint8_t>& rgba,
              std::string& error) {
  const std::string png = EncodePng(width, height, rgba);
  if (png.empty()) {
    error = "cannot compress the picture " + file.string();
    return false;
  }
  return Write(file, png, error);
}
}  // namespace

bool PaintArt(const std::vector<ArtSprite>& sprites, const fs::path& out, std::string& error) {
  Fonts fonts;
  if (!fonts.Open(error)) return false;
  Emoji emoji;
  std::map<std::string, std::vector<const ArtSprite*>> byFolder;
  std::vector<std::string> written;
  for (const ArtSprite& s : sprites) {
    if (s.sheet) {
      byFolder[s.folder].push_back(&s);
      continue;
    }
    std::vector<uint8_t> px(static_cast<size_t>(kTileSize) * kTileSize * 4, 0);
    Paint(fonts, emoji, s, Canvas{px, kTileSize, 0, 0});
    const std::string path = s.folder + "/" + s.name + ".png";
    if (!WritePng(out / path, kTileSize, kTileSize, px, error)) return false;
    written.push_back(path);
  }
  // Large sprites (the portraits) have pages of their own, at a density that keeps every native size a tile's.
  std::map<std::pair<std::string, int>, std::vector<const ArtSprite*>> pages;
  for (auto& [folder, list] : byFolder)
    for (const ArtSprite* sprite : list) pages[{folder, sprite->side}].push_back(sprite);
  for (auto& [key, list] : pages) {
    const auto& [folder, side] = key;
    const int perRow = side == kTileSize ? kTilesPerRow : std::max(1, kLargePageWidth / side);
    const size_t kPage = static_cast<size_t>(perRow) * perRow;
    std::sort(list.begin(), list.end(), [](const ArtSprite* a, const ArtSprite* b) { return a->name < b->name; });
    for (size_t first = 0, page = 0; first < list.size(); first += kPage, ++page) {
      const size_t count = std::min(kPage, list.size() - first);
      const int cols = static_cast<int>(std::min<size_t>(count, static_cast<size_t>(perRow)));
      const int rows = static_cast<int>((count + perRow - 1) / perRow);
      const int width = cols * side, height = rows * side;
      std::vector<uint8_t> px(static_cast<size_t>(width) * height * 4, 0);
      const std::string stem =
          (side == kTileSize ? "placeholder_" : "placeholder_" + std::to_string(side) + "_") + std::to_string(page);
      engine::json::Json sheet = {{"texture", stem + ".png"},
                                  {"pixelsPerUnit", kPixelsPerUnit * static_cast<float>(side) / kTileSize}};
      engine::json::Json rowsJson = engine::json::Json::array();
      for (size_t i = 0; i < count; ++i) {
        const int x = static_cast<int>(i % perRow) * side, y = static_cast<int>(i / perRow) * side;
        Paint(fonts, emoji, *list[first + i], Canvas{px, width, x, y, side});
        rowsJson.push_back({{"name", list[first + i]->name}, {"x", x}, {"y", y}, {"width", side},
                            {"height", side}});
      }
      sheet["sprites"] = std::move(rowsJson);
      const std::string base = folder + "/" + stem;
      if (!WritePng(out / (base + ".png"), width, height, px, error) ||
          !Write(out / (base + ".sheet"), sheet.dump(1) + "\n", error))
        return false;
      written.push_back(base + ".png");
      written.push_back(base + ".sheet");
    }
  }
  std::sort(written.begin(), written.end());
  const std::set<std::string> now(written.begin(), written.end());
  for (const std::string& old : ReadList(out / kListFile)) {
    std::error_code ec;
    if (!now.count(old) && engine::IsContainedPath(old)) fs::remove(out / old, ec);
  }
  std::string list;
  for (const std::string& path : written) list += path + "\n";
  return Write(out / kListFile, list, error);
}

}  // namespace artgen
