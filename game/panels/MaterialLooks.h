#pragma once
// Recolouring of one canvas graphic through the colour-grading shader: UIMaterialEffect switches between the
// grey, the disabled and the normal look (feature panels write HSV); GraphicHSV keeps a material of its own and
// exposes the shader's settings with grey and purple presets.
#include <memory>

#include "engine/core/Math.h"
#include "engine/core/MonoBehaviour.h"

namespace engine {
class Graphic;
class Material;
}  // namespace engine

inline constexpr const char* kColorGradationShader = "UI/ColorGradation_HSV";

class UIMaterialEffect : public engine::MonoBehaviour {
 public:
  static constexpr engine::Color kDisabledTint = engine::Color::FromBytes(235, 196, 192);

  bool HSV() const { return m_HSV; }
  // True: grey, tinted, darkened and drawn at 78 % opacity; false: no material and opaque white, so a reused row
  // loses whatever colour it had.
  void SetHSV(bool v);
  bool Gray() const { return m_Gray; }
  // The colour is left alone.
  void SetGray(bool v);
  void SetNone();

  // A template may preset these; left empty they are made or loaded on first use.
  std::shared_ptr<engine::Material> grayMaterial;
  std::shared_ptr<engine::Material> hsvMaterial;  // ours: destroyed with the component
  bool m_Gray = false;
  bool m_HSV = false;

  void OnDestroy() override;

 private:
  engine::Graphic* UIGraphic();
  const std::shared_ptr<engine::Material>& GrayMaterial();
  const std::shared_ptr<engine::Material>& HsvMaterial();

  engine::Graphic* m_targetGraphic = nullptr;
};

class GraphicHSV : public engine::MonoBehaviour {
 public:
  static constexpr engine::Color kGrayTint = engine::Color::FromBytes(216, 180, 158);
  static constexpr engine::Color kPurpleTint = engine::Color::FromBytes(241, 199, 255);
  static constexpr engine::Color kNeutralTint = engine::Color::FromBytes(255, 255, 255);

  // Made, and given to the graphic, on first use; every instance has its own.
  const std::shared_ptr<engine::Material>& material();

  bool gray() const { return m_Gray; }
  void SetGray(bool v);
  bool purple() const { return m_Purple; }
  void SetPurple(bool v);
  float hue() const { return m_Hue; }
  void SetHue(float v);
  float saturation() const { return m_Saturation; }
  void SetSaturation(float v);
  float Value() const { return m_Value; }
  void SetValue(float v);
  bool colorize() const { return m_Colorize; }
  // Only the shader keyword: "_Colorize" stays as it is.
  void SetColorize(bool v);
  engine::Color addColor() const { return m_AddColor; }
  void SetAddColor(engine::Color c);

  void OnEnable() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void Preset(bool on, engine::Color tint);
  void Regive();
  void TakeGraphic();

  std::shared_ptr<engine::Material> m_Material;
  engine::Graphic* m_targetGraphic = nullptr;
  bool m_Gray = false, m_Purple = false;
  float m_Hue = 0, m_Saturation = 1, m_Value = 1;
  bool m_Colorize = false;
  engine::Color m_AddColor{1, 1, 1, 1};
};
