#pragma once
// Materials: a shader found by name plus named float, integer, colour and vector properties and keywords. A
// graphic drawn with a material is drawn from a recoloured copy of its texture that the pipeline makes once per
// (texture, what the shader does with the properties) and keeps while it is drawn; changing a property the
// shader reads makes a new copy.
//
// Ownership: materials are shared (std::shared_ptr), like other assets. `Material::Destroy` ends one at once:
// it reads as not alive (Ref<Material> is null) and graphics still holding it draw as with no material; the memory
// goes with its last holder. Materials loaded from resources are shared and are not destroyed by their users.
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>

#include "engine/core/Asset.h"
#include "engine/core/Math.h"

namespace engine {

struct Vector4 {
  float x = 0, y = 0, z = 0, w = 0;
  bool operator==(const Vector4&) const = default;
};

// What a shader does to each texel. The shaders are the engine's own, a fixed set:
//   "UI/Default", "Standard"   draw the texture as it is.
//   "UI/ColorGradation_HSV"    to hue, saturation, value (hexcone HSV, hue in degrees); hue + "_Hue" (degrees,
//                              wrapped to [0, 360)), saturation × "_Saturation", value × "_Value" (each clamped to
//                              0..1); back to RGB; then, when "_Colorize" is not 0 or the keyword "_COLORIZE_ON"
//                              is on, RGB × "_AddColor" RGB. Defaults 0, 1, 1, 0, white. Alpha is kept.
//   "UI/Gray"                  luminance (0.299 R + 0.587 G + 0.114 B) in every channel, × "_Color" RGB (white).
//   "UI/Tint"                  RGBA × "_Color" (white).
//   "UI/Additive"              RGB + "_Color" RGB × "_Color" alpha, clamped (adds nothing by default).
class Shader {
 public:
  enum class Effect : uint8_t { None, ColorGradationHsv, Gray, Tint, Additive };
  // Null, with an error in the log, for a name the engine does not draw.
  static const Shader* Find(std::string_view name);

  std::string_view name() const { return name_; }
  Effect effect() const { return effect_; }

  constexpr Shader(std::string_view name, Effect effect) : name_(name), effect_(effect) {}

 private:
  std::string_view name_;
  Effect effect_;
};

// A shader's effect with the properties it reads, and nothing else: two materials that look the same give equal
// recolours, so they share their copies.
struct Recolour {
  Shader::Effect effect = Shader::Effect::None;
  float hue = 0, saturation = 1, value = 1;
  bool colorize = false;
  Color color = Color::white();
  bool operator==(const Recolour&) const = default;

  bool changes() const { return effect != Shader::Effect::None; }
  Color Apply(Color c) const;
  // `count` RGBA pixels of 8 bits a channel from `in` to `out` (which may be `in`).
  void ApplyToPixels(const uint8_t* in, uint8_t* out, size_t count) const;
  // For hash maps keyed by the recolour; equal recolours hash equal.
  uint32_t Hash() const;
};

class Material final : public Asset {
 public:
  static constexpr AssetKind kKind = AssetKind::Material;
  AssetKind kind() const override { return kKind; }

  // With no shader (a name not found) the material draws as none.
  static std::shared_ptr<Material> Create(const Shader* shader, std::string name = {});
  // A copy with properties of its own, named "<name> (Instance)".
  static std::shared_ptr<Material> Instantiate(const Material& original);
  static void Destroy(const std::shared_ptr<Material>& material);

  // The blend factors the standard shader's "_SrcBlend" and "_DstBlend" take.
  enum class BlendMode { Zero = 0, One = 1, DstColor = 2, SrcColor = 3, OneMinusDstColor = 4, SrcAlpha = 5,
                         OneMinusSrcColor = 6, DstAlpha = 7, OneMinusDstAlpha = 8, SrcAlphaSaturate = 9,
                         OneMinusSrcAlpha = 10 };

  const Shader* shader() const { return shader_; }
  void SetShader(const Shader* shader);

  // Unset properties read as the shader's default, else 0 (black, a zero vector). Integers are kept as floats,
  // as a shader reads them.
  void SetFloat(std::string_view name, float value);
  float GetFloat(std::string_view name) const;
  void SetInt(std::string_view name, int value) { SetFloat(name, static_cast<float>(value)); }
  int GetInt(std::string_view name) const { return static_cast<int>(GetFloat(name)); }
  void SetColor(std::string_view name, Color value);
  Color GetColor(std::string_view name) const;
  void SetVector(std::string_view name, Vector4 value);
  Vector4 GetVector(std::string_view name) const;
  // Set on this material, or one its shader reads.
  bool HasProperty(std::string_view name) const;

  void EnableKeyword(std::string_view keyword);
  void DisableKeyword(std::string_view keyword);
  bool IsKeywordEnabled(std::string_view keyword) const;
  const std::set<std::string, std::less<>>& shaderKeywords() const { return keywords_; }

  int renderQueue() const { return renderQueue_; }
  void SetRenderQueue(int queue) { renderQueue_ = queue; }

  // Counts every change.
  uint32_t version() const { return version_; }
  // What drawing with this material does to a texel, from the current properties.
  const Recolour& recolour() const;

  Material(const Shader* shader, std::string name);
  Material(const Material& other);

 private:
  void Changed() { ++version_; }

  const Shader* shader_;
  std::map<std::string, float, std::less<>> floats_;
  std::map<std::string, Color, std::less<>> colors_;
  std::map<std::string, Vector4, std::less<>> vectors_;
  std::set<std::string, std::less<>> keywords_;
  int renderQueue_ = -1;  // the shader's own
  uint32_t version_ = 1;
  mutable uint32_t recolourVersion_ = 0;
  mutable Recolour recolour_;
};

}  // namespace engine
