#pragma once
// Fonts by name, with the metrics text layout needs. DejaVu Sans is found at run time among the usual font
// folders (or in $ENGINE_FONT_DIR); without it, metrics fall back to estimates and text draws nothing.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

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
};

}  // namespace engine
