/*
 * Puts the banner's texts in at creation, starts the sign-in on a press, and each frame decides
 * where the banner stands and whether it is seen. The placement starts from the panel's first
 * layout, kept in `laidOut_`, so an upright screen gets it back after a wide one. Only the Panel
 * child is switched off, so this component is not deactivated along with it.
 */
#include "game/tutorial/UIRecoveryData.h"

#include "engine/core/Log.h"
#include "engine/render/Screen.h"
#include "engine/localization/LocalizationManager.h"
#include "game/panels/LayerManager.h"
#include "game/ports/CloudSave.h"
#include "game/ports/Port.h"
#include "game/startup/GameManager.h"
#include "game/tutorial/GuideManager.h"
#include "game/tutorial/UIGuidePanels.h"

UIRecoveryDataLogic* UIRecoveryDataLogic::Create() {
  return CreateUI<UIRecoveryDataLogic>(kTemplate, static_cast<int>(CoreUILayer::Guide));
}

// The longer German and French texts need a smaller largest size to fit the banner.
void UIRecoveryDataLogic::OnStart() {
  if (engine::Text* text = m_Text.get()) {
    const std::string language = engine::LocalizationManager::CurrentLanguage();
    if (language == "German") text->SetResizeTextMaxSize(kGermanMaxFont);
    else if (language == "French") text->SetResizeTextMaxSize(kFrenchMaxFont);
  }
  UIRecoveryData::OnStart();
}

void UIRecoveryDataLogic::OnCreate() {
  SetText(m_Text.get(), GameManager::GetTranslation("window.recovery.text"));
  // The button's label is not a bound field, so it is found by path; without that node or its Text
  // nothing is set.
  if (engine::Transform* t = transform()->Find("Panel/RecoveryBtn/Text"))
    if (auto* label = t->gameObject()->GetComponent<engine::Text>())
      SetText(label, GameManager::GetTranslation("window.recovery.button"));
}

// The login's success closes the prompt; a failed or absent login leaves it for another try.
void UIRecoveryDataLogic::OnClick(const std::string& name) {
  if (name != "RecoveryBtn") return;
  // An empty answer means the sign-in started, anything else is the reason it did not.
  if (const std::string why = ports::Use<CloudSave>().SocialLogin(); !why.empty()) {
    engine::Log::Warning("UIRecoveryData: the sign-in did not start: " + why);
    GameManager::ShowTipByKey(kSignInFailedTip);
  }
}

void UIRecoveryDataLogic::LateUpdate() {
  engine::Transform* found = transform()->Find("Panel");
  auto* panel = found ? dynamic_cast<engine::RectTransform*>(found) : nullptr;
  if (!panel) return;
  // Taken once, before the first write below: a later frame would read back the corner placement
  // as the original.
  if (!laidOut_)
    laidOut_ = Place{panel->anchorMin(), panel->anchorMax(), panel->pivot(), panel->anchoredPosition(), panel->localScale()};
  Place at = *laidOut_;
  // A square screen counts as upright and keeps its layout; 1920 by 1080 takes the corner at scale
  // 0.45.
  if (engine::Screen::width() > engine::Screen::height())
    at = Place{{0, 0}, {0, 0}, {0, 0}, {kCornerGap, kCornerGap}, engine::Vector3::one() * kWideScale};
  panel->SetAnchorMin(at.anchorMin);
  panel->SetAnchorMax(at.anchorMax);
  panel->SetPivot(at.pivot);
  panel->SetAnchoredPosition(at.position);
  panel->SetLocalScale(at.scale);
  std::vector<panel_rects::ScreenRect> clear = guide_layout::OpenPanels();
  if (const auto text = guide_layout::StepText()) clear.push_back(*text);
  if (const GuideStepObject* row = GuideManager::Existing() ? GuideManager::Existing()->GetGuideStepObject() : nullptr) {
    const std::vector<panel_rects::ScreenRect> cells = guide_layout::StepCells(*row);
    clear.insert(clear.end(), cells.begin(), cells.end());
  }
  // With a single candidate, index 0 means the banner is clear of everything collected. It is
  // measured after the placement above, so this frame's position counts.
  const bool shown = panel_rects::FirstClear({panel_rects::OnScreen(*panel)}, clear) == 0;
  if (panel->gameObject()->activeSelf() != shown) panel->gameObject()->SetActive(shown);
}
