/*
 * Changes a graphic's look by swapping its material and setting shader values. UIMaterialEffect
 * fetches its graphic and materials lazily and picks between them; the graphic has one material
 * slot, so the last of SetHSV, SetGray and SetNone decides what is drawn. In GraphicHSV the
 * setters store a value, write it to the component's own material and hand that material to the
 * graphic again. Both components destroy their grading material in OnDestroy.
 */
#include "game/panels/MaterialLooks.h"

#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/ui/Graphic.h"
#include "game/panels/UIBase.h"

namespace {

std::shared_ptr<engine::Material> MakeGradingMaterial() {
  return engine::Material::Create(engine::Shader::Find(kColorGradationShader), "ColorGradation_HSV");
}

}  // namespace

engine::Graphic* UIMaterialEffect::UIGraphic() {
  // Looked up again on each call while there is no graphic, so one added later is still found.
  if (!m_targetGraphic) m_targetGraphic = gameObject()->GetComponent<engine::Graphic>();
  return m_targetGraphic;
}

const std::shared_ptr<engine::Material>& UIMaterialEffect::GrayMaterial() {
  if (!grayMaterial) grayMaterial = engine::Resources::Load<engine::Material>("Materials/Gray");
  return grayMaterial;
}

const std::shared_ptr<engine::Material>& UIMaterialEffect::HsvMaterial() {
  if (!hsvMaterial) hsvMaterial = MakeGradingMaterial();
  return hsvMaterial;
}

void UIMaterialEffect::SetHSV(bool v) {
  m_HSV = v;
  const auto& material = HsvMaterial();  // made even for false, so the first greying finds it ready
  engine::Graphic* graphic = UIGraphic();
  if (v) {
    if (material) {
      material->SetFloat("_Hue", 0);
      material->SetFloat("_Saturation", 0);
      material->SetFloat("_Value", 0.78f);
      material->SetInt("_Colorize", 1);
      material->SetColor("_AddColor", kDisabledTint);
    }
    if (graphic) {
      graphic->SetMaterial(material);
      graphic->SetColor(UIBase::UIDISABLECOLOR);
    }
  } else if (graphic) {
    graphic->SetMaterial(nullptr);
    graphic->SetColor(UIBase::UIWHITECOLOR);
  }
}

void UIMaterialEffect::SetGray(bool v) {
  m_Gray = v;
  if (engine::Graphic* graphic = UIGraphic()) graphic->SetMaterial(v ? GrayMaterial() : nullptr);
}

// Removes the material but leaves the colour: after SetHSV(true) the graphic keeps UIDISABLECOLOR,
// which only SetHSV(false) turns back to white.
void UIMaterialEffect::SetNone() {
  if (engine::Graphic* graphic = UIGraphic()) graphic->SetMaterial(nullptr);
  m_Gray = false;
  m_HSV = false;
}

// Only the grading material is destroyed; the grey one comes from Resources or a template and is
// merely released.
void UIMaterialEffect::OnDestroy() {
  if (hsvMaterial) {
    engine::Material::Destroy(hsvMaterial);
    hsvMaterial.reset();
  }
}

void GraphicHSV::TakeGraphic() { m_targetGraphic = gameObject()->GetComponent<engine::Graphic>(); }

const std::shared_ptr<engine::Material>& GraphicHSV::material() {
  if (!m_Material) {
    m_Material = MakeGradingMaterial();
    TakeGraphic();
    Regive();
  }
  return m_Material;
}

void GraphicHSV::Regive() {
  if (m_targetGraphic) m_targetGraphic->SetMaterial(m_Material);
}

void GraphicHSV::OnEnable() {
  TakeGraphic();
  material();
  // On first use material() has already given it; this call matters when the material existed
  // before and material() only returned it.
  Regive();
}

void GraphicHSV::Start() { OnEnable(); }

void GraphicHSV::OnDestroy() {
  if (m_Material) {
    // The graphic lets go first, so it is not left drawing with a destroyed material.
    if (m_targetGraphic) m_targetGraphic->SetMaterial(nullptr);
    engine::Material::Destroy(m_Material);
    m_Material.reset();
  }
}

void GraphicHSV::SetHue(float v) {
  m_Hue = v;
  if (const auto& m = material()) m->SetFloat("_Hue", v);
  Regive();
}

void GraphicHSV::SetSaturation(float v) {
  m_Saturation = v;
  if (const auto& m = material()) m->SetFloat("_Saturation", v);
  Regive();
}

void GraphicHSV::SetValue(float v) {
  m_Value = v;
  if (const auto& m = material()) m->SetFloat("_Value", v);
  Regive();
}

void GraphicHSV::SetAddColor(engine::Color c) {
  m_AddColor = c;
  if (const auto& m = material()) m->SetColor("_AddColor", c);
  Regive();
}

void GraphicHSV::SetColorize(bool v) {
  m_Colorize = v;
  if (const auto& m = material()) {
    if (v) m->EnableKeyword("_COLORIZE_ON");
    else m->DisableKeyword("_COLORIZE_ON");
  }
}

// Off is the neutral setting: hue 0, saturation 1, value 1 and a white tint. Grey and purple both
// pass through here, so the later call decides the look while each keeps its own flag.
void GraphicHSV::Preset(bool on, engine::Color tint) {
  SetHue(0);
  SetSaturation(on ? 0 : 1);
  SetValue(1);
  SetColorize(on);
  SetAddColor(on ? tint : kNeutralTint);
  if (const auto& m = material()) {
    m->SetFloat("_Hue", m_Hue);
    m->SetFloat("_Saturation", m_Saturation);
    m->SetFloat("_Value", m_Value);
    m->SetColor("_AddColor", m_AddColor);
    // The only write of "_Colorize" in this class, since SetColorize switches just the keyword.
    m->SetInt("_Colorize", m_Colorize ? 1 : 0);
  }
  Regive();
}

void GraphicHSV::SetGray(bool v) {
  m_Gray = v;
  Preset(v, kGrayTint);
}

void GraphicHSV::SetPurple(bool v) {
  m_Purple = v;
  Preset(v, kPurpleTint);
}
