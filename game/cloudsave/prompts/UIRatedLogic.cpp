/*
 * Turns a tap on a star into a rating and ends the prompt. The click's name goes through OnClick
 * to UpdateStar, which redraws the fills, picks the store page or the tip, and calls OnClose,
 * where the rated flag is set. The fills themselves hold the rating shown; no count is kept beside
 * them.
 */
#include "game/cloudsave/prompts/UIRatedLogic.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/ui/Text.h"
#include "game/cloudsave/prompts/PromptPanels.h"
#include "game/panels/LayerManager.h"
#include "game/services/ads/AdRecords.h"
#include "game/startup/GameManager.h"

namespace {

engine::GameObject* FilledStar(engine::Transform* box, int star) {
  engine::Transform* t = box ? box->Find("star" + std::to_string(star) + "/Image") : nullptr;
  return t ? t->gameObject() : nullptr;
}

}  // namespace

UIRatedLogic* UIRatedLogic::Create() {
  return CreateUI<UIRatedLogic>(kTemplate, static_cast<int>(CoreUILayer::Guide));
}

void UIRatedLogic::OnCreate() {
  if (engine::Text* title = GetTextControl("Panel/Title")) title->SetText(GameManager::GetTranslation(kTitleKey));
  if (engine::Text* desc = GetTextControl("Panel/Desc")) desc->SetText(GameManager::GetTranslation(kDescKey));
  for (int star = 1; star <= kStars; ++star)
    if (engine::GameObject* filled = FilledStar(m_Box.get(), star)) filled->SetActive(false);
}

void UIRatedLogic::OnClick(const std::string& name) {
  // The length test comes first, so name[4] exists: "star3" gives 3, while "star6" and "star12"
  // are ignored.
  if (name.size() == 5 && name.starts_with("star") && name[4] >= '1' && name[4] <= '0' + kStars)
    UpdateStar(name[4] - '0');
}

void UIRatedLogic::UpdateStar(int starCount) {
  // Runs over all kStars, so a lower rating also clears the higher fills: 2 leaves stars 3 to 5
  // off.
  for (int star = 1; star <= kStars; ++star)
    if (engine::GameObject* filled = FilledStar(m_Box.get(), star)) filled->SetActive(star <= starCount);
  engine::Log::Info("rate prompt: " + std::to_string(starCount) + " stars");
  if (starCount >= kStoreStars)
    prompt_panels::OpenStorePage();
  else
    GameManager::ShowTipByKey(kLowStarKey);
  OnClose();
}

int UIRatedLogic::FilledStars() const {
  int shown = 0;
  for (int star = 1; star <= kStars; ++star)
    if (engine::GameObject* filled = FilledStar(m_Box.get(), star)) shown += filled->activeSelf();
  return shown;
}

void UIRatedLogic::OnClose() {
  // A second call must not set the flag or run AfterClose again.
  if (UIIsClose()) return;
  // Answered however it closes, so the prompt is never asked again.
  ZenkorSDK::RateController::Instance()->SetIsRated(true);
  AfterClose();
}
