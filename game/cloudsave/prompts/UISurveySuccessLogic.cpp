/*
 * Shows a set of rewards and pays them when the panel closes, not when its button is tapped.
 * Create stores loots and type, OnCreate shows them, and OnClose calls GetRewarded, which asks
 * DataUser afresh whether the payment is still due. The type selects the text, the record that
 * proves the debt and the mark that settles it, so the three have to agree.
 */
#include "game/cloudsave/prompts/UISurveySuccessLogic.h"

#include <array>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/cloudsave/prompts/RewardSlots.h"
#include "game/economy/DataUser.h"
#include "game/foundation/EventDefine.h"
#include "game/panels/LayerManager.h"
#include "game/panels/ModuleEnum.h"
#include "game/panels/UIManager.h"
#include "game/rewards/GiftPayout.h"
#include "game/startup/GameManager.h"

namespace {

template <class T>
T* RewardChild(engine::Component* parent, const char* path) {
  engine::Transform* t = parent ? parent->transform()->Find(path) : nullptr;
  return t ? t->gameObject()->GetComponent<T>() : nullptr;
}

}  // namespace

UISurveySuccessLogic* UISurveySuccessLogic::Create(engine::OrderedMap<std::string, int> rewards, int type) {
  auto* ui = CreateUI<UISurveySuccessLogic>(kTemplate, static_cast<int>(CoreUILayer::Popup));
  if (ui) {
    ui->loots = std::move(rewards);
    ui->type = type;
  }
  return ui;
}

std::string UISurveySuccessLogic::DescriptionFor(int type, const engine::OrderedMap<std::string, int>& loots) {
  if (type != kVideoCompensation) return GameManager::GetTranslation(kSurveyKey);
  std::string text = GameManager::GetTranslation(kVideoKey);
  const auto energy = loots.find("energy");
  const std::string owed = std::to_string(energy == loots.end() ? 0 : energy->second);
  // The search resumes behind the inserted number, since that may itself contain "50": with 150
  // owed, looking again from the same place would find the "50" inside "150" and never end.
  for (size_t at = text.find("50"); at != std::string::npos; at = text.find("50", at + owed.size()))
    text.replace(at, 2, owed);
  return text;
}

void UISurveySuccessLogic::OnCreate() {
  if (engine::Text* title = GetTextControl("Panel/Title")) title->SetText(GameManager::GetTranslation(kTitleKey));
  if (engine::Text* label = RewardChild<engine::Text>(m_OkBtn.get(), "Text"))
    label->SetText(GameManager::GetTranslation(kButtonKey));
  if (engine::Text* desc = m_Text.get()) desc->SetText(DescriptionFor(type, loots));
  const std::array<engine::RectTransform*, kSlots> slots{m_RewardItem1.get(), m_RewardItem2.get(), m_RewardItem3.get()};
  prompt_panels::ShowRewardSlots(slots, loots, "Text");
}

void UISurveySuccessLogic::OnClick(const std::string& name) {
  // Paying is left to OnClose, so the button needs no payout of its own.
  if (name == "OkBtn") UIManager::Instance()->CloseUI(ModuleEnum::UISurveySuccessLogic);
}

void UISurveySuccessLogic::OnClose() {
  if (!closed_) {
    // Set before paying, so a further OnClose, even one raised during the payout, skips it; the
    // base OnClose still runs each time.
    closed_ = true;
    if (GetRewarded() && type == kSurveyReward) GameEvent::DATAUSER_INIT_DONE.Broadcast();
  }
  UISurveySuccess::OnClose();
}

bool UISurveySuccessLogic::GetRewarded() {
  DataUser* user = DataUser::Instance();
  if (!user) return false;
  OpenUrlActiveUserData survey = user->GetOpenUrlActiveData();
  // What another copy of this panel paid, or a survey never followed, is not owed.
  const bool owed = type == kVideoCompensation ? !user->GetCrashVideoRewards().empty()
                                               : survey.hasClicked && !survey.getReward;
  if (!owed) {
    engine::Log::Info("UISurveySuccess: nothing owed any more; the panel pays nothing");
    return false;
  }
  std::vector<std::pair<std::string, int64_t>> pay;
  for (const auto& [id, amount] : loots) pay.emplace_back(id, amount);
  const engine::Vector3 origin = m_OkBtn ? m_OkBtn->transform()->position() : engine::Vector3{};
  // Lives until the function returns, so it spans both the payment and the mark below; with either
  // outside it, the two could be saved apart. OnClose broadcasts only after it has ended.
  engine::PlayerPrefs::SavedTogether together;
  rewards::PayOnMainIsland(pay, origin, Define::CurrencyChangeType::COMPENSATION);
  if (type == kVideoCompensation) {
    user->OnClearCrashVideoCompensation();
  } else {
    // Only getReward changes in the copy read above; hasClicked goes back as it was.
    survey.getReward = true;
    user->OnSetOpenUrlActiveData(survey);
  }
  engine::Log::Info(std::string("UISurveySuccess: paid ") +
                    (type == kVideoCompensation ? "the lost videos' energy" : "the survey's reward"));
  return true;
}
