#include "tools/artgen/ArtPainter.h"

#include <SDL_ttf.h>
#include <zlib.h>

#include <algorithm>
#include <cmath>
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

Rgb Scaled(Rgb c, float f) {
  auto s = [f](uint8_t v) { return static_cast<uint8_t>(std::lround(v * f)); };
  return {s(c.r), s(c.g), s(c.b)};
}

// Hue from the family, so neighbours of one family match and other families mostly differ.
Rgb FamilyColour(uint32_t family) {
  const float h = static_cast<float>(family % 360) / 60.0f, s = 0.55f, v = 0.82f;
  const int i = static_cast<int>(h) % 6;
  const float f = h - std::floor(h), p = v * (1 - s), q = v * (1 - s * f), t = v * (1 - s * (1 - f));
  const float rgb[6][3] = {{v, t, p}, {q, v, p}, {p, v, t}, {p, q, v}, {t, p, v}, {v, p, q}};
  auto b = [](float x) { return static_cast<uint8_t>(std::lround(x * 255)); };
  return {b(rgb[i][0]), b(rgb[i][1]), b(rgb[i][2])};
}

// The bold face at each size asked for, open for one painting.
class Fonts {
 public:
  bool Open(std::string& error) {
    const engine::Font* font = engine::Font::Default();
    if (!font || !font->available()) {
      error = "no font to draw the labels with (DejaVu Sans, or $ENGINE_FONT_DIR)";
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
  int x0, y0;  // the tile's corner

  void Put(int x, int y, Rgb c, uint8_t a) {
    if (x < 0 || y < 0 || x >= kTileSize || y >= kTileSize) return;
    uint8_t* p = &px[(static_cast<size_t>(y0 + y) * width + (x0 + x)) * 4];
    const int keep = 255 - a;
    p[0] = static_cast<uint8_t>((c.r * a + p[0] * keep + 127) / 255);
    p[1] = static_cast<uint8_t>((c.g * a + p[1] * keep + 127) / 255);
    p[2] = static_cast<uint8_t>((c.b * a + p[2] * keep + 127) / 255);
    p[3] = std::max(p[3], a);
  }
};

// `text` centred on `cx` with its top at `top`; false when the face cannot draw it.
bool DrawText(Canvas& canvas, TTF_Font* font, const std::string& text, int cx, int top, Rgb colour) {
  if (!font || text.empty()) return false;
  SDL_Surface* drawn = TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{255, 255, 255, 255});
  if (!drawn) return false;
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(drawn, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(drawn);
  if (!rgba) return false;
  SDL_LockSurface(rgba);
  const int left = cx - rgba->w / 2;
  for (int y = 0; y < rgba->h; ++y) {
    const auto* row = static_cast<const uint8_t*>(rgba->pixels) + static_cast<size_t>(rgba->pitch) * y;
    for (int x = 0; x < rgba->w; ++x) {
      const uint8_t a = row[x * 4 + 3];
      if (a == 0) continue;
      canvas.Put(left + x + 1, top + y + 1, {0, 0, 0}, a / 2);  // a shadow keeps light text readable
      canvas.Put(left + x, top + y, colour, a);
    }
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

void Paint(Fonts& fonts, const ArtSprite& sprite, Canvas canvas) {
  const Rgb fill = FamilyColour(sprite.family), edge = Scaled(fill, 0.55f);
  constexpr int kInset = 2, kEdge = 3, kCorner = 8;
  for (int y = kInset; y < kTileSize - kInset; ++y) {
    for (int x = kInset; x < kTileSize - kInset; ++x) {
      // Rounded corners: distance from the nearest corner circle's centre.
      const int cx = std::clamp(x, kInset + kCorner, kTileSize - kInset - kCorner - 1);
      const int cy = std::clamp(y, kInset + kCorner, kTileSize - kInset - kCorner - 1);
      const int d2 = (x - cx) * (x - cx) + (y - cy) * (y - cy);
      if (d2 > kCorner * kCorner) continue;
      const bool rim = d2 > (kCorner - kEdge) * (kCorner - kEdge) || std::min(x, y) < kInset + kEdge ||
                       std::max(x, y) >= kTileSize - kInset - kEdge;
      canvas.Put(x, y, rim ? edge : fill, 255);
    }
  }
  const Rgb white{255, 255, 255};
  const int textWidth = kTileSize - 2 * (kInset + kEdge) - 2;
  if (sprite.level > 0) {
    DrawText(canvas, Fitting(fonts, sprite.label, 13, textWidth), sprite.label, kTileSize / 2, kInset + kEdge, white);
    const std::string level = std::to_string(sprite.level);
    DrawText(canvas, Fitting(fonts, level, 32, textWidth), level, kTileSize / 2, 22, white);
  } else {
    TTF_Font* f = Fitting(fonts, sprite.label, 18, textWidth);
    DrawText(canvas, f, sprite.label, kTileSize / 2, (kTileSize - (f ? TTF_FontHeight(f) : 0)) / 2, white);
  }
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
  std::vector<uint8_t> px(static_cast<size_t>(kTileSize) * kTileSize * 4, 0);
  if (!fonts.Open(error)) return {};
  Paint(fonts, sprite, Canvas{px, kTileSize, 0, 0});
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
  std::map<std::string, std::vector<const ArtSprite*>> byFolder;
  std::vector<std::string> written;
  for (const ArtSprite& s : sprites) {
    if (s.sheet) {
      byFolder[s.folder].push_back(&s);
      continue;
    }
    std::vector<uint8_t> px(static_cast<size_t>(kTileSize) * kTileSize * 4, 0);
    Paint(fonts, s, Canvas{px, kTileSize, 0, 0});
    const std::string path = s.folder + "/" + s.name + ".png";
    if (!WritePng(out / path, kTileSize, kTileSize, px, error)) return false;
    written.push_back(path);
  }
  constexpr size_t kPage = static_cast<size_t>(kTilesPerRow) * kTilesPerRow;
  for (auto& [folder, list] : byFolder) {
    std::sort(list.begin(), list.end(), [](const ArtSprite* a, const ArtSprite* b) { return a->name < b->name; });
    for (size_t first = 0, page = 0; first < list.size(); first += kPage, ++page) {
      const size_t count = std::min(kPage, list.size() - first);
      const int cols = static_cast<int>(std::min<size_t>(count, kTilesPerRow));
      const int rows = static_cast<int>((count + kTilesPerRow - 1) / kTilesPerRow);
      const int width = cols * kTileSize, height = rows * kTileSize;
      std::vector<uint8_t> px(static_cast<size_t>(width) * height * 4, 0);
      const std::string stem = "placeholder_" + std::to_string(page);
      engine::json::Json sheet = {{"texture", stem + ".png"}, {"pixelsPerUnit", kPixelsPerUnit}};
      engine::json::Json rowsJson = engine::json::Json::array();
      for (size_t i = 0; i < count; ++i) {
        const int x = static_cast<int>(i % kTilesPerRow) * kTileSize, y = static_cast<int>(i / kTilesPerRow) * kTileSize;
        Paint(fonts, *list[first + i], Canvas{px, width, x, y});
        rowsJson.push_back({{"name", list[first + i]->name}, {"x", x}, {"y", y}, {"width", kTileSize},
                            {"height", kTileSize}});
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
