/*
 * Registers four prompt panel classes under one name each, both as template component types and as
 * module creators, and sends the player to the store through the ad SDK's rating call.
 */
#include "game/cloudsave/prompts/PromptPanels.h"

#include "engine/assets/Template.h"
#include "game/cloudsave/prompts/UIRatedLogic.h"
#include "game/cloudsave/prompts/UISurveyLogic.h"
#include "game/cloudsave/prompts/UISurveySuccessLogic.h"
#include "game/cloudsave/prompts/UIUpdateTipLogic.h"
#include "game/panels/UIModules.h"
#include "game/services/ads/AdSdk.h"

namespace prompt_panels {

void RegisterPanels() {
  engine::Templates::RegisterComponent<UIRatedLogic>("UIRatedLogic");
  engine::Templates::RegisterComponent<UIUpdateTipLogic>("UIUpdateTipLogic");
  engine::Templates::RegisterComponent<UISurveyLogic>("UISurveyLogic");
  UIModules::Register("UIRatedLogic", &UIRatedLogic::Create);
  UIModules::Register("UIUpdateTipLogic", &UIUpdateTipLogic::Create);
  UIModules::Register("UISurveyLogic", &UISurveyLogic::Create);
  engine::Templates::RegisterComponent<UISurveySuccessLogic>("UISurveySuccessLogic");
  UIModules::Register("UISurveySuccessLogic", &UISurveySuccessLogic::Create);
}

// A null SDK instance ends the call silently, and the void result leaves the caller no way to tell
// whether a page opened.
void OpenStorePage() {
  if (ZenkorSDK::AdSdk* sdk = ZenkorSDK::AdSdk::Instance()) sdk->ShowRate();
}

}  // namespace prompt_panels
