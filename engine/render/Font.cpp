/*
 * Finds font files, opens them with SDL_ttf, and answers which font draws a code point and how
 * wide it is. Register puts a Font in one process-wide table, and the constructor opens its faces
 * and reads the line metrics; Default and Find look in that table. Measuring text and cutting it
 * into pieces both go through FontFor, so they agree on where a glyph comes from. A font whose
 * file is missing or will not open can still be used, with estimated metrics.
 */
#include "engine/render/Font.h"

#include <SDL_ttf.h>

#include <cstdlib>
#include <vector>

#include "engine/core/Log.h"
#include "engine/text/Utf8.h"

namespace engine {
namespace {
constexpr int kReferenceSize = 64;

// Fonts by file: a cache of what the files hold, the same for every app.
std::unordered_map<std::string, std::unique_ptr<Font>>& Fonts() {
  static std::unordered_map<std::string, std::unique_ptr<Font>> fonts;
  return fonts;
}

// The first folder holding the file wins: $ENGINE_FONT_DIR, then the system folders, then
// ~/.fonts. An empty path means not found, and a Font given one is unavailable.
std::filesystem::path FindFontFile(const std::string& file) {
  std::vector<std::filesystem::path> dirs;
  if (const char* env = std::getenv("ENGINE_FONT_DIR")) dirs.emplace_back(env);
  dirs.insert(dirs.end(), {"/usr/share/fonts/truetype/dejavu", "/usr/share/fonts/dejavu", "/usr/share/fonts/TTF",
                           "/usr/share/fonts/truetype", "/usr/local/share/fonts", "/usr/share/fonts"});
  if (const char* home = std::getenv("HOME")) dirs.push_back(std::filesystem::path(home) / ".fonts");
  std::error_code ec;
  for (const auto& d : dirs) {
    auto p = d / file;
    if (std::filesystem::is_regular_file(p, ec)) return p;
  }
  return {};
}

// Tried in order for glyphs the chosen font lacks.
struct FallbackFile {
  const char* name;
  const char* file;  // found like the main font, also under its folder in the usual font folders
};
constexpr FallbackFile kFallbacks[] = {
    {"WenQuanYiMicroHei", "wqy/wqy-microhei.ttc"},
};

// The fallback fonts found on this machine: files, like the font cache, the same for every app.
const std::vector<const Font*>& Fallbacks() {
  // Built once, on first need, so a font installed later is not seen until the next run. Code
  // called in here must not ask for Fallbacks() again: re-entering a static's initialiser is
  // undefined.
  static const std::vector<const Font*> fonts = [] {
    std::vector<const Font*> found;
    for (const auto& f : kFallbacks) {
      auto path = FindFontFile(f.file);
      if (path.empty()) path = FindFontFile(std::filesystem::path(f.file).filename().string());
      if (path.empty()) {
        Log::Warning(std::string("Fallback font ") + f.file + " was not found; its characters draw as boxes");
        continue;
      }
      const Font* font = Font::Register(f.name, path);
      if (font->available()) found.push_back(font);
    }
    return found;
  }();
  return fonts;
}

bool IsWide(char32_t c) {
  return (c >= 0x1100 && c <= 0x115F) || (c >= 0x2E80 && c <= 0xA4CF) || (c >= 0xAC00 && c <= 0xD7A3) ||
         (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFF00 && c <= 0xFF60);
}
}  // namespace

struct Font::Faces {
  TTF_Font* regular = nullptr;
  TTF_Font* bold = nullptr;
  ~Faces() {
    if (regular) TTF_CloseFont(regular);
    if (bold) TTF_CloseFont(bold);
  }
};

Font::Font(std::string name, std::filesystem::path regular, std::filesystem::path bold)
    : name_(std::move(name)), regular_(std::move(regular)), bold_(std::move(bold)) {
  Open();
}

Font::~Font() = default;

// available() reads an empty regular_ as no font, so failing to start SDL_ttf or to open the
// regular face clears it and leaves the header's estimated metrics in place.
void Font::Open() {
  if (regular_.empty()) return;
  if (!TTF_WasInit() && TTF_Init() != 0) {
    Log::Error(std::string("Fonts cannot be used: ") + TTF_GetError());
    regular_.clear();
    return;
  }
  faces_ = std::make_unique<Faces>();
  faces_->regular = TTF_OpenFont(regular_.string().c_str(), kReferenceSize);
  if (!faces_->regular) {
    Log::Error("Font '" + regular_.string() + "' could not be opened: " + TTF_GetError());
    regular_.clear();
    bold_.clear();
    faces_.reset();
    return;
  }
  if (!bold_.empty()) faces_->bold = TTF_OpenFont(bold_.string().c_str(), kReferenceSize);
  // A bold face that did not open is forgotten, so file(true) gives the regular file and Advance
  // widens the regular glyphs.
  if (!faces_->bold) bold_.clear();
  ascent_ = static_cast<float>(TTF_FontAscent(faces_->regular)) / kReferenceSize;
  descent_ = static_cast<float>(-TTF_FontDescent(faces_->regular)) / kReferenceSize;
  lineSkip_ = static_cast<float>(TTF_FontLineSkip(faces_->regular)) / kReferenceSize;
}

Font* Font::Default() {
  auto& fonts = Fonts();
  auto it = fonts.find("DejaVuSans");
  if (it != fonts.end()) return it->second.get();
  auto regular = FindFontFile("DejaVuSans.ttf");
  if (regular.empty()) Log::Warning("DejaVu Sans was not found; text is measured by estimate and not drawn");
  // Registered even when the file is missing, so later calls find the entry and do not search or
  // warn again.
  return Register("DejaVuSans", regular, FindFontFile("DejaVuSans-Bold.ttf"));
}

Font* Font::Find(std::string_view name) {
  auto& fonts = Fonts();
  auto it = fonts.find(std::string(name));
  return it != fonts.end() ? it->second.get() : Default();
}

Font* Font::Register(std::string name, std::filesystem::path regular, std::filesystem::path bold) {
  auto font = std::unique_ptr<Font>(new Font(name, std::move(regular), std::move(bold)));
  Font* raw = font.get();
  // The table owns the font, whose address survives rehashing. Registering a name again destroys
  // the earlier font, so pointers to it must not be used afterwards.
  Fonts()[std::move(name)] = std::move(font);
  return raw;
}

bool Font::Provides(char32_t c) const {
  return faces_ && faces_->regular && TTF_GlyphIsProvided32(faces_->regular, static_cast<Uint32>(c)) != 0;
}

const Font* Font::FontFor(char32_t c) const {
  if (c < 0x80) {
    // Printable ASCII is checked once as a whole. If one character is missing, ASCII takes the
    // per-character path below.
    if (asciiProvided_ < 0) {
      asciiProvided_ = 1;
      for (char32_t a = 0x20; a < 0x7F && asciiProvided_; ++a) asciiProvided_ = Provides(a) ? 1 : 0;
    }
    if (asciiProvided_) return this;
  }
  auto key = static_cast<uint32_t>(c);
  auto it = owners_.find(key);
  if (it != owners_.end()) return it->second;
  const Font* owner = this;
  if (available() && !Provides(c)) {
    for (const Font* fallback : Fallbacks())
      if (fallback != this && fallback->Provides(c)) {
        owner = fallback;
        break;
      }
  }
  owners_.emplace(key, owner);
  return owner;
}

// Pieces are views into `text`, which must outlive them. "ab", a Chinese character from a fallback
// and "c" give pieces of 2, 3 and 1 bytes.
std::vector<Font::Piece> Font::Pieces(std::string_view text) const {
  std::vector<Piece> pieces;
  for (size_t i = 0; i < text.size();) {
    size_t start = i;
    const Font* font = FontFor(utf8::Next(text, i));
    if (!pieces.empty() && pieces.back().font == font)
      pieces.back().text = std::string_view(pieces.back().text.data(), pieces.back().text.size() + (i - start));
    else
      pieces.push_back({font, text.substr(start, i - start)});
  }
  return pieces;
}

float Font::Advance(char32_t c, float size, bool bold) const {
  // Stops after one step, since the owner has the glyph itself.
  if (const Font* owner = FontFor(c); owner != this) return owner->Advance(c, size, bold);
  // Code points end at 0x10FFFF, leaving the top bit free to mark bold. Size is not in the key
  // because the value is per pixel of size.
  uint32_t key = static_cast<uint32_t>(c) | (bold ? 0x80000000u : 0u);
  auto it = advances_.find(key);
  if (it == advances_.end()) {
    // This estimate stands when there is no face or no metrics: at 20 pixels a regular Latin
    // letter counts as 12 wide, a wide character as 20.
    float per = IsWide(c) ? 1.0f : 0.6f;
    TTF_Font* f = faces_ ? (bold && faces_->bold ? faces_->bold : faces_->regular) : nullptr;
    int adv = 0;
    if (f && TTF_GlyphMetrics32(f, static_cast<Uint32>(c), nullptr, nullptr, nullptr, nullptr, &adv) == 0)
      per = static_cast<float>(adv) / kReferenceSize;
    // A face drawn bold by emboldening is a little wider than the regular one.
    if (bold && f == (faces_ ? faces_->regular : nullptr)) per *= 1.05f;
    it = advances_.emplace(key, per).first;
  }
  return it->second * size;
}

float Font::MeasureWidth(std::string_view text, float size, bool bold) const {
  float w = 0;
  for (size_t i = 0; i < text.size();) w += Advance(utf8::Next(text, i), size, bold);
  return w;
}

}  // namespace engine
