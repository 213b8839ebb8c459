/*
 * Swaps the material on the tile's graphic, getting each effect material on first use and keeping
 * it for later switches. Setters record their flag, then pass a material, or null to turn the
 * effect off, through Apply, which finds the graphic through Target. The building and castle looks
 * also tint the graphic.
 */
#include "game/board/UITileEffect.h"

#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/ui/Graphic.h"

namespace {
// Fills the caller's member through the reference; a load that gave null is tried again next time.
std::shared_ptr<engine::Material> LoadOnce(std::shared_ptr<engine::Material>& slot, const char* path) {
  if (!slot) slot = engine::Resources::Load<engine::Material>(path);
  return slot;
}
}  // namespace

// Null while the object has no Graphic, so callers check the result.
engine::Graphic* UITileEffect::Target() {
  if (!m_targetGraphic) m_targetGraphic = gameObject()->GetComponent<engine::Graphic>();
  return m_targetGraphic.get();
}

void UITileEffect::Apply(std::shared_ptr<engine::Material> material) {
  if (engine::Graphic* g = Target()) g->SetMaterial(std::move(material));
}

void UITileEffect::SetGray(bool on) {
  // Returns before the flag changes, so Gray() keeps its earlier answer.
  if (m_GrayCastle) return;
  m_Gray = on;
  Apply(on ? LoadOnce(grayMaterial_, "Materials/Gray") : nullptr);
}

void UITileEffect::SetGrayBuilding(bool on) {
  m_GrayBuild = on;
  Apply(on ? LoadOnce(grayBuildMaterial_, "Materials/GrayBuilding") : nullptr);
  if (engine::Graphic* g = Target()) g->SetColor(on ? look_.disabled : UIWHITECOLOR);
}

void UITileEffect::SetGrayCastle(bool on) {
  m_GrayCastle = on;
  Apply(on ? LoadOnce(grayCastleMaterial_, "Materials/GrayCastle") : nullptr);
  if (engine::Graphic* g = Target()) g->SetColor(on ? UIDISABLECOLOR : UIWHITECOLOR);
}

void UITileEffect::SetHSV(bool on) {
  if (m_GrayCastle) return;
  m_HSV = on;
  if (!on) return Apply(nullptr);
  if (!hsvMaterial_) hsvMaterial_ = engine::Material::Create(engine::Shader::Find("UI/ColorGradation_HSV"), "ColorGradation_HSV");
  // Written at each switch-on, so a new look set through SetLook shows only at the next
  // SetHSV(true).
  hsvMaterial_->SetFloat("_Hue", look_.hue);
  hsvMaterial_->SetFloat("_Saturation", look_.saturation);
  hsvMaterial_->SetFloat("_Value", look_.value);
  hsvMaterial_->SetInt("_Colorize", 1);
  hsvMaterial_->SetColor("_AddColor", look_.addColor);
  Apply(hsvMaterial_);
}

void UITileEffect::SetNone() {
  Apply(nullptr);
  m_HSV = false;
  m_Gray = false;
}

void UITileEffect::OnDestroy() {
  // Only this material was made by the component itself; the gray ones come from Resources.
  if (hsvMaterial_) engine::Material::Destroy(hsvMaterial_);
  hsvMaterial_.reset();
}
