/*
 * Turns a material's named properties into one Recolour value and applies that value to colours
 * and RGBA pixels. The property and keyword setters write into containers keyed by name and raise
 * the version; recolour() rebuilds its cached value only when the version has moved on since it
 * was last built. The rebuild goes through GetFloat and GetColor, so an unset property arrives as
 * the shader's default. The resulting Recolour no longer refers to the material: Apply maps one
 * colour, ApplyToPixels does so for bytes, and Hash gives it a key.
 */
#include "engine/render/Material.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/core/Log.h"
#include "engine/hash/Hash.h"

namespace engine {
namespace {

using Effect = Shader::Effect;

// Describes the program, not a run: the shaders this engine draws.
constexpr Shader kShaders[] = {
    {"UI/Default", Effect::None},           {"Standard", Effect::None},  {"UI/ColorGradation_HSV", Effect::ColorGradationHsv},
    {"UI/Gray", Effect::Gray},              {"UI/Tint", Effect::Tint},   {"UI/Additive", Effect::Additive},
};

// The properties a shader reads, with their defaults.
struct Defaults {
  float hue = 0, saturation = 1, value = 1, colorize = 0;
  Color color;  // "_AddColor" of the HSV shader, "_Color" of the others
};

Defaults DefaultsOf(Effect e) {
  Defaults d;
  // Each default leaves the colour alone for its own formula: additive adds RGB × alpha, which is
  // 0 for clear, while the others multiply, so theirs is white.
  d.color = e == Effect::Additive ? Color::clear() : Color::white();
  return d;
}

const char* ColorPropertyOf(Effect e) { return e == Effect::ColorGradationHsv ? "_AddColor" : "_Color"; }

// Both GetFloat's defaults and HasProperty rest on this list, so a float property added to a
// shader must be named here too.
bool ReadsFloat(Effect e, std::string_view name) {
  return e == Effect::ColorGradationHsv &&
         (name == "_Hue" || name == "_Saturation" || name == "_Value" || name == "_Colorize");
}

float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

void RgbToHsv(float r, float g, float b, float& h, float& s, float& v) {
  const float mx = std::max({r, g, b}), mn = std::min({r, g, b}), d = mx - mn;
  v = mx;
  s = mx > 0 ? d / mx : 0;
  // A grey has no spread between channels; without this branch the divisions below would be by
  // zero.
  if (d <= 0) {
    h = 0;
  } else if (mx == r) {
    // Adding 6 before the fmod keeps the hue from going negative when blue exceeds green: (1, 0,
    // 0.5) gives -0.5 + 6 = 5.5, so 330 degrees.
    h = 60 * std::fmod((g - b) / d + 6, 6.0f);
  } else if (mx == g) {
    h = 60 * ((b - r) / d + 2);
  } else {
    h = 60 * ((r - g) / d + 4);
  }
}

void HsvToRgb(float h, float s, float v, float& r, float& g, float& b) {
  // c is the spread between the largest and smallest channel, x the middle channel above the
  // smallest, and m the smallest, added to all three at the end. For h = 120, s = v = 1: hp = 2, c
  // = 1, x = 0, m = 0, and sector 2 gives pure green.
  const float c = v * s, hp = h / 60, x = c * (1 - std::fabs(std::fmod(hp, 2.0f) - 1)), m = v - c;
  float rr = 0, gg = 0, bb = 0;
  // The % 6 matters for a hue of exactly 360, which Apply can produce when adding 360 to a tiny
  // negative hue rounds up; it lands in sector 0, red, like 0.
  switch (static_cast<int>(hp) % 6) {
    case 0: rr = c, gg = x; break;
    case 1: rr = x, gg = c; break;
    case 2: gg = c, bb = x; break;
    case 3: gg = x, bb = c; break;
    case 4: rr = x, bb = c; break;
    default: rr = c, bb = x; break;
  }
  r = rr + m, g = gg + m, b = bb + m;
}

uint8_t ToByte(float v) { return static_cast<uint8_t>(std::lround(Clamp01(v) * 255.0f)); }

template <class Map, class Value>
void Assign(Map& map, std::string_view name, Value value) {
  // The maps compare with std::less<>, so the lookup works on the view itself and a std::string is
  // built only when a name is first set.
  if (auto it = map.find(name); it != map.end()) {
    it->second = value;
  } else {
    map.emplace(std::string(name), value);
  }
}

}  // namespace

const Shader* Shader::Find(std::string_view name) {
  // The result points into the constant table, so it stays valid for the whole run and materials
  // can hold it as a plain pointer.
  for (const Shader& s : kShaders)
    if (s.name() == name) return &s;
  Log::Error("Shader '" + std::string(name) + "' is not one the engine draws");
  return nullptr;
}

Color Recolour::Apply(Color c) const {
  switch (effect) {
    case Effect::None:
      return c;
    case Effect::ColorGradationHsv: {
      float h, s, v;
      RgbToHsv(Clamp01(c.r), Clamp01(c.g), Clamp01(c.b), h, s, v);
      h = std::fmod(h + hue, 360.0f);
      // fmod keeps the sign of its first operand: blue at 240 with a hue of -270 gives -30, which
      // becomes 330 here.
      if (h < 0) h += 360;
      HsvToRgb(h, Clamp01(s * saturation), Clamp01(v * value), c.r, c.g, c.b);
      if (colorize) c.r *= color.r, c.g *= color.g, c.b *= color.b;
      return c;
    }
    case Effect::Gray: {
      const float l = 0.299f * c.r + 0.587f * c.g + 0.114f * c.b;
      // Only the RGB of the property colour counts; its alpha is ignored and the input's is kept.
      return {l * color.r, l * color.g, l * color.b, c.a};
    }
    case Effect::Tint:
      return c * color;
    case Effect::Additive:
      // For a property colour of (1, 0.5, 0, 0.5), an input red of 0.75 becomes 1.25 and is
      // clamped to 1, and a green of 0.5 becomes 0.75.
      return {Clamp01(c.r + color.r * color.a), Clamp01(c.g + color.g * color.a), Clamp01(c.b + color.b * color.a), c.a};
  }
  return c;
}

void Recolour::ApplyToPixels(const uint8_t* in, uint8_t* out, size_t count) const {
  for (size_t i = 0; i < count; ++i, in += 4, out += 4) {
    if (in[3] == 0) {  // nothing shows, whatever its colour
      std::memcpy(out, in, 4);
      continue;
    }
    Color c = Apply(Color::FromBytes(in[0], in[1], in[2], in[3]));
    out[0] = ToByte(c.r), out[1] = ToByte(c.g), out[2] = ToByte(c.b), out[3] = ToByte(c.a);
  }
}

uint32_t Recolour::Hash() const {
  // The fields are laid out as plain floats so that no padding bytes of the struct enter the
  // checksum.
  float fields[] = {static_cast<float>(effect), hue, saturation, value, colorize ? 1.0f : 0.0f,
                    color.r, color.g, color.b, color.a};
  for (float& f : fields) f += 0.0f;  // -0 equals 0, so it must hash as 0
  return Crc32(std::string_view(reinterpret_cast<const char*>(fields), sizeof fields));
}

Material::Material(const Shader* shader, std::string name) : Asset(std::move(name)), shader_(shader) {}

// The version and the cached recolour are left at their initial values, 1 and 0, so the copy
// builds its own on first use.
Material::Material(const Material& other)
    : Asset(other.name() + " (Instance)"),
      shader_(other.shader_),
      floats_(other.floats_),
      colors_(other.colors_),
      vectors_(other.vectors_),
      keywords_(other.keywords_),
      renderQueue_(other.renderQueue_) {}

std::shared_ptr<Material> Material::Create(const Shader* shader, std::string name) {
  return std::make_shared<Material>(shader, std::move(name));
}

std::shared_ptr<Material> Material::Instantiate(const Material& original) {
  return std::make_shared<Material>(original);
}

void Material::Destroy(const std::shared_ptr<Material>& material) {
  if (material) material->MarkUnloaded();
}

void Material::SetShader(const Shader* shader) {
  shader_ = shader;
  Changed();
}

void Material::SetFloat(std::string_view name, float value) {
  // The version rises even when the value is the same; the rebuilt recolour then compares equal to
  // the old one.
  Assign(floats_, name, value);
  Changed();
}

float Material::GetFloat(std::string_view name) const {
  // A value that was set is returned even if the shader does not read that name.
  if (auto it = floats_.find(name); it != floats_.end()) return it->second;
  if (!shader_ || !ReadsFloat(shader_->effect(), name)) return 0;
  Defaults d = DefaultsOf(shader_->effect());
  // ReadsFloat has let only four names through, so the last branch can only be "_Colorize".
  return name == "_Hue" ? d.hue : name == "_Saturation" ? d.saturation : name == "_Value" ? d.value : d.colorize;
}

void Material::SetColor(std::string_view name, Color value) {
  Assign(colors_, name, value);
  Changed();
}

Color Material::GetColor(std::string_view name) const {
  if (auto it = colors_.find(name); it != colors_.end()) return it->second;
  if (shader_ && shader_->effect() != Effect::None && name == ColorPropertyOf(shader_->effect()))
    return DefaultsOf(shader_->effect()).color;
  return Color::clear();
}

void Material::SetVector(std::string_view name, Vector4 value) {
  Assign(vectors_, name, value);
  Changed();
}

Vector4 Material::GetVector(std::string_view name) const {
  auto it = vectors_.find(name);
  return it == vectors_.end() ? Vector4{} : it->second;
}

bool Material::HasProperty(std::string_view name) const {
  if (floats_.count(name) || colors_.count(name) || vectors_.count(name)) return true;
  if (!shader_) return false;
  const Effect e = shader_->effect();
  return ReadsFloat(e, name) || (e != Effect::None && name == ColorPropertyOf(e));
}

void Material::EnableKeyword(std::string_view keyword) {
  // Unlike the property setters, this raises the version only if the keyword was not already on.
  if (keywords_.emplace(keyword).second) Changed();
}

void Material::DisableKeyword(std::string_view keyword) {
  if (auto it = keywords_.find(keyword); it != keywords_.end()) {
    keywords_.erase(it);
    Changed();
  }
}

bool Material::IsKeywordEnabled(std::string_view keyword) const { return keywords_.count(keyword) > 0; }

const Recolour& Material::recolour() const {
  // version_ starts at 1 and recolourVersion_ at 0, so the first call builds. The reference
  // returned is to the cached member, whose contents a later call may replace after a change.
  if (recolourVersion_ == version_) return recolour_;
  recolourVersion_ = version_;
  Recolour r;
  const Effect e = shader_ ? shader_->effect() : Effect::None;
  if (e != Effect::None) {
    r.effect = e;
    r.color = GetColor(ColorPropertyOf(e));
    if (e == Effect::ColorGradationHsv) {
      r.hue = GetFloat("_Hue");
      r.saturation = GetFloat("_Saturation");
      r.value = GetFloat("_Value");
      r.colorize = GetFloat("_Colorize") != 0 || IsKeywordEnabled("_COLORIZE_ON");
      if (!r.colorize) r.color = Color::white();  // not read: equal looks share their copies
    }
  }
  recolour_ = r;
  return recolour_;
}

}  // namespace engine
