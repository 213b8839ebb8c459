/*
 * Shows one survey row and sends the player to its link. Create stores the row in param, OnCreate
 * fills the controls from it and starts the timer, and Tick counts timeLeft down until it closes
 * the panel. GoBtn is another way out: FollowLink checks the address, opens it and records the
 * click in DataUser, and the panel closes if that succeeds. The toggle is read from DataUser on
 * opening and written back when it changes.
 */
#include "game/cloudsave/prompts/UISurveyLogic.h"

#include <array>
#include <utility>

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/localization/LocalizationManager.h"
#include "engine/platform/Platform.h"
#include "engine/ui/Image.h"
#include "game/cloudsave/prompts/RewardSlots.h"
#include "game/economy/DataUser.h"
#include "game/foundation/Utils.h"
#include "game/panels/LayerManager.h"
#include "game/panels/SpritesManager.h"
#include "game/startup/GameManager.h"
#include "game/startup/OpenUrlActive.h"

namespace {

template <class T>
T* SurveyChild(engine::Component* parent, const char* path) {
  engine::Transform* t = parent ? parent->transform()->Find(path) : nullptr;
  return t ? t->gameObject()->GetComponent<T>() : nullptr;
}

// Only the start of a remote text goes into the log.
std::string Clipped(const std::string& text) { return text.size() > 80 ? text.substr(0, 80) + "..." : text; }

}  // namespace

UISurveyLogic* UISurveyLogic::Create(OpenUrlActiveClass row) {
  auto* ui = CreateUI<UISurveyLogic>(kTemplate, static_cast<int>(CoreUILayer::Popup));
  // OnCreate reads param, so the row has to be in place before that runs.
  if (ui) ui->param = std::move(row);
  return ui;
}

std::string UISurveyLogic::TextFor(const engine::OrderedMap<std::string, std::string>& texts,
                                   std::string_view language) {
  // An entry that exists but is empty counts as found; English is tried only when the language has
  // no entry at all.
  for (std::string_view wanted : {language, std::string_view(kFallbackLanguage)})
    if (auto it = texts.find(std::string(wanted)); it != texts.end()) return it->second;
  return {};
}

void UISurveyLogic::OnCreate() {
  DataUser* user = DataUser::Instance();
  // Set without notifying, or showing the saved choice would come back through OnToggleChanged as
  // a new one.
  if (engine::Toggle* toggle = m_Toggle.get(); toggle && user)
    toggle->SetIsOnWithoutNotify(user->GetOpenUrlActiveNotiBool());
  const std::string language = engine::LocalizationManager::CurrentLanguage();
  if (engine::Text* title = m_TitleText.get()) title->SetText(TextFor(param.title, language));
  if (engine::Text* desc = m_DescText.get()) desc->SetText(TextFor(param.content, language));
  if (engine::Text* label = SurveyChild<engine::Text>(m_GoBtn.get(), "Text"))
    label->SetText(GameManager::GetTranslation(kGoKey));
  if (engine::Text* label = SurveyChild<engine::Text>(m_Toggle.get(), "Label"))
    label->SetText(GameManager::GetTranslation(kToggleKey));
  if (engine::Text* label = GetTextControl("Content/TimeLabel")) label->SetText(GameManager::GetTranslation(kTimeKey));

  if (engine::Image* character = SurveyChild<engine::Image>(this, kCharacterPath))
    character->SetSprite(SpritesManager::Instance()->GetPortraitById(kCharacter));

  url = param.url;
  // A refused link only costs the panel its button: the text, rewards and countdown still show.
  if (!OpenUrlActive::IsSurveyAddress(url)) {
    engine::Log::Error("survey panel: the link \"" + Clipped(url) + "\" is not an https address; it is not offered");
    if (engine::Button* go = m_GoBtn.get()) go->gameObject()->SetActive(false);
  }
  ShowRewards();

  timeLeft = OpenUrlActive::EndTime(param) - Utils::GetTimeStamp();
  if (engine::Text* time = m_TimeText.get()) time->SetText(Utils::GetDayTimeText(timeLeft));
  AddLoopTimer(0, 1, [this](int) { return Tick(); });
}

void UISurveyLogic::ShowRewards() {
  // A row with more rewards shows the first three; the reward panel pays them all.
  const std::array<engine::RectTransform*, kSlots> slots{m_RewardItem1.get(), m_RewardItem2.get(), m_RewardItem3.get()};
  prompt_panels::ShowRewardSlots(slots, param.rewards, "Num");
}

// The time is shown before it is lowered: from 2, the first run shows 2 and leaves 1, the second
// shows 1, reaches 0 and closes. A start of 0 or less closes on the first run.
bool UISurveyLogic::Tick() {
  if (engine::Text* time = m_TimeText.get()) time->SetText(Utils::GetDayTimeText(timeLeft));
  --timeLeft;
  if (timeLeft > 0) return true;
  OnClose();
  return false;
}

// Closing is left to the next Tick, even when this takes timeLeft below zero.
void UISurveyLogic::SyncSystemTime() { timeLeft -= delayTime; }

bool UISurveyLogic::FollowLink() {
  // Checked again here, because hiding the button in OnCreate does not stop a direct call.
  if (!OpenUrlActive::IsSurveyAddress(url)) {
    engine::Log::Error("survey panel: the link \"" + Clipped(url) + "\" is not an https address; not opened");
    return false;
  }
  if (!engine::Platform::OpenURL(url)) {
    engine::Log::Error("survey panel: the link \"" + Clipped(url) + "\" could not be opened");
    return false;
  }
  // Recorded only once the link has opened, so a failed opening earns nothing. Clicked with
  // getReward false is the state that UISurveySuccessLogic::GetRewarded accepts as owed.
  if (DataUser* user = DataUser::Instance()) {
    OpenUrlActiveUserData data = user->GetOpenUrlActiveData();
    data.getReward = false;
    data.hasClicked = true;
    user->OnSetOpenUrlActiveData(data);
  }
  engine::Log::Info("survey panel: link followed: " + Clipped(url));
  return true;
}

void UISurveyLogic::OnClick(const std::string& name) {
  if (name == "GoBtn" && FollowLink()) OnClose();
}

void UISurveyLogic::OnToggleChanged(const std::string& name, bool isOn) {
  if (name != "Toggle") return;
  if (DataUser* user = DataUser::Instance()) user->OnSetOpenUrlActiveNotiBool(isOn);
}

void UISurveyLogic::CloseAnimator(int m) {
  // The character's exit is optional; the base animation runs whether or not it plays.
  if (engine::Animator* character = SurveyChild<engine::Animator>(this, kCharacterPath);
      character && character->HasState(kCharacterOut))
    character->Play(kCharacterOut);
  UISurvey::CloseAnimator(m);
}
