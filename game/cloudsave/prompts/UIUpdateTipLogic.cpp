/*
 * Asks the player to update, with one decision steering the panel. Create stores the version
 * record, which has to happen before OnCreate passes it to Forces. The answer stays in
 * isForceUpdate, and the close button, the description and OnClick follow that flag.
 */
#include "game/cloudsave/prompts/UIUpdateTipLogic.h"

#include <stdexcept>
#include <utility>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Text.h"
#include "game/cloudsave/prompts/PromptPanels.h"
#include "game/panels/LayerManager.h"

UIUpdateTipLogic* UIUpdateTipLogic::Create(VersionUpdate versionUpdate) {
  auto* ui = CreateUI<UIUpdateTipLogic>(kTemplate, static_cast<int>(CoreUILayer::Notice));
  if (ui) ui->versionUpdate = std::move(versionUpdate);
  return ui;
}

bool UIUpdateTipLogic::Forces(const VersionUpdate& record, std::string_view appVersion) {
  try {
    // Equal versions do not force: a record of 1.3.0 leaves an app at 1.3.0 free to close the
    // prompt, while 1.4.0 forces it.
    return GameManager::CompareVersions(record.forceUpdateVersion, appVersion) > 0;
  } catch (const std::invalid_argument& e) {
    engine::Log::Warning(std::string("update prompt: the forced version does not read, the prompt stays closable: ") +
                         e.what());
    return false;
  }
}

void UIUpdateTipLogic::OnCreate() {
  isForceUpdate = Forces(versionUpdate, engine::Application::version());
  if (engine::Button* close = m_CloseBtn.get()) close->gameObject()->SetActive(!isForceUpdate);
  engine::Log::Info("update prompt: version " + versionUpdate.currentVersion + (isForceUpdate ? ", forced" : ""));
  if (engine::Text* title = GetTextControl("Panel/Title")) title->SetText(GameManager::GetTranslation(kTitleKey));
  if (engine::Text* desc = GetTextControl("Panel/Desc"))
    desc->SetText(GameManager::GetTranslation(isForceUpdate ? kForcedDescKey : kDescKey));
  if (engine::Text* label = GetTextControl("Panel/UpdateBtn/Text"))
    label->SetText(GameManager::GetTranslation(kButtonKey));
}

void UIUpdateTipLogic::OnClick(const std::string& name) {
  if (name != "UpdateBtn") return;
  prompt_panels::OpenStorePage();
  // A forced prompt stays up, so a player who comes back from the store without updating still
  // meets it.
  if (!isForceUpdate) OnClose();
}
