#include "game/tutorial/UIRecoveryData.h"

#include "engine/core/Log.h"
#include "engine/localization/LocalizationManager.h"
#include "game/panels/LayerManager.h"
#include "game/ports/CloudSave.h"
#include "game/ports/Port.h"
#include "game/startup/GameManager.h"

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
  if (engine::Transform* t = transform()->Find("Panel/RecoveryBtn/Text"))
    if (auto* label = t->gameObject()->GetComponent<engine::Text>())
      SetText(label, GameManager::GetTranslation("window.recovery.button"));
}

// The login's success closes the prompt; a failed or absent login leaves it for another try.
void UIRecoveryDataLogic::OnClick(const std::string& name) {
  if (name != "RecoveryBtn") return;
  if (const std::string why = ports::Use<CloudSave>().SocialLogin(); !why.empty()) {
    engine::Log::Warning("UIRecoveryData: the sign-in did not start: " + why);
    GameManager::ShowTipByKey(kSignInFailedTip);
  }
}
