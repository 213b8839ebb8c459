#pragma once
// Fonts by name, with the metrics text layout needs. DejaVu Sans is found at run time among the usual font
// folders (or in $ENGINE_FONT_DIR); without it, metrics fall back to estimates and text draws nothing. A glyph a
// font lacks comes from the first fallback font that has it (WenQuanYi Micro Hei, for Chinese text), so a label
// draws its characters rather than empty boxes.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine {

class Font {
 public:
  static Font* Default();
  // A registered font, or the default one when the name is unknown.
  static Font* Find(std::string_view name);
  static Font* Register(std::string name, std::filesystem::path regular, std::filesystem::path bold = {});

  ~Font();
  const std::string& name() const { return name_; }
  // The file to rasterise; the regular face when there is no bold one.
  const std::filesystem::path& file(bool bold) const { return bold && !bold_.empty() ? bold_ : regular_; }
  bool available() const { return !regular_.empty(); }
  // Horizontal advance of one code point at `size` pixels.
  float Advance(char32_t c, float size, bool bold) const;
  float MeasureWidth(std::string_view utf8, float size, bool bold) const;

  // Whether this font's own face has a glyph for `c`.
  bool Provides(char32_t c) const;
  // The font that draws `c`: this one, else the first fallback that has it, else this one (which draws a box).
  const Font* FontFor(char32_t c) const;
  // `utf8` cut into runs drawn by one font each, in order.
  struct Piece {
    const Font* font;
    std::string_view text;
  };
  std::vector<Piece> Pieces(std::string_view utf8) const;
  // Baseline to baseline.
  float LineHeight(float size) const { return lineSkip_ * size; }
  float Ascent(float size) const { return ascent_ * size; }
  float Descent(float size) const { return descent_ * size; }

 private:
  Font(std::string name, std::filesystem::path regular, std::filesystem::path bold);
  void Open();

  std::string name_;
  std::filesystem::path regular_, bold_;
  // Per pixel of size, measured at a reference size.
  float ascent_ = 0.93f, descent_ = 0.24f, lineSkip_ = 1.17f;
  struct Faces;
  std::unique_ptr<Faces> faces_;
  mutable std::unordered_map<uint32_t, float> advances_;
  mutable std::unordered_map<uint32_t, const Font*> owners_;  // FontFor, for code points outside ASCII
  mutable int asciiProvided_ = -1;                             // all of printable ASCII: unknown, no, yes
};

}  // namespace engine
