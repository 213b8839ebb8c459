/*
 * Gives the festival popups one shared behaviour: bound controls, translated texts, fireworks, a
 * character and a countdown to the festival's end. OnCreate sets the scene and plays the
 * character's entrance, and a timer later moves it to its loop. A press or the end of the
 * countdown leads to OnClose, which starts the exit state and closes.
 */
#include "game/events/panels/UIFestivalPopups.h"

#include <exception>

#include "engine/assets/Template.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "game/events/FestivalLimit.h"
#include "game/foundation/Utils.h"
#include "game/panels/EffectPool.h"
#include "game/panels/UIModules.h"
#include "game/startup/GameManager.h"

namespace {

constexpr const char* kFireworks[] = {"effects_bgfireworks1", "effects_bgfireworks2"};

// Behind the scene's content, so the character and the texts stay readable.
void Fireworks(engine::Transform* parent) {
  // A throwing effect is logged and skipped, so a popup still opens without it.
  for (const char* key : kFireworks) {
    try {
      engine::GameObject* fx = EffectPool::Instance()->PlayLoopEffect(key, {}, parent);
      // Taking Content's index pushes Content up by one: with Content at 1, the effect lands at 1
      // and Content moves to 2. The index is read afresh for the second effect.
      if (engine::Transform* content = parent->Find("Content"); fx && content)
        fx->transform()->SetSiblingIndex(content->GetSiblingIndex());
    } catch (const std::exception& e) {
      engine::Log::Warning(std::string("Festival popup without its fireworks: ") + e.what());
    }
  }
}

// The template's texts are translation keys; a text without a translation stays as it stands.
void TranslateTexts(engine::GameObject* root) {
  for (engine::Text* text : root->GetComponentsInChildren<engine::Text>(true)) {
    const std::string translated = GameManager::GetTranslation(text->text());
    if (!translated.empty()) text->SetText(translated);
  }
}

}  // namespace

void UIFestivalPopup::BindUI() {
  // The buttons follow the optional texts, so their indices shift with the count: 3 and 4 with no
  // text, 5 and 6 with two.
  const int texts = TextControls();
  Bind(m_Mask, 0, "Mask");
  Bind(m_ExpireTime, 1);
  Bind(m_BoxTime, 2);
  if (texts >= 1) Bind(m_Desc, 3);
  if (texts >= 2) Bind(m_Text, 4);
  Bind(m_OpenBtn, 3 + texts, "OpenBtn");
  Bind(m_CloseBtn, 4 + texts, "CloseBtn");
}

void UIFestivalPopup::OnCreate() {
  Fireworks(transform());
  TranslateTexts(gameObject());
  Countdown();
  if (engine::Transform* character = transform()->Find(kCharacter))
    effects_UIcharacter_Animator = character->gameObject()->GetComponent<engine::Animator>();
  PlayCharacter(kIn);
  AddTimer(kLoopAfter, [this](int) { PlayCharacter(kLoop); });
}

void UIFestivalPopup::Countdown() {
  DataFestivalLimit* record = DataFestivalLimit::Existing();
  // With no festival running no timer starts, and the popup stays until a press.
  if (!record || record->GetCurrentFestival().empty()) return;
  delay = static_cast<int>(record->GetFestivalLimitData().delayActivityEndTime - Utils::GetTimeStamp());
  if (delay <= 0) return;
  // The panel's timers go with its close, so the handler never outlives it.
  AddLoopTimer(0, 1, [this](int) {
    if (engine::Text* time = m_ExpireTime.get()) time->SetText(Utils::GetTimeText(delay));
    if (--delay > 0) return true;
    OnClose();
    return false;
  });
}

void UIFestivalPopup::PlayCharacter(const char* state) {
  // A popup without the animator or the state simply shows no movement.
  if (engine::Animator* a = effects_UIcharacter_Animator.get())
    if (a->HasState(state)) a->Play(state);
}

void UIFestivalPopup::OnClick(const std::string& /*name*/) { OnClose(); }

void UIFestivalPopup::OnClose() {
  PlayCharacter(kOut);
  AfterClose();
}

namespace event_panels {

void RegisterFestivalPopups() {
// The macro builds type and string from one name: UIMasterChef gives the class UIMasterChefLogic
// and the key "UIMasterChefLogic", so the two can't drift apart.
#define REGISTER(Name)                                              \
  engine::Templates::RegisterComponent<Name##Logic>(#Name "Logic"); \
  UIModules::Register(#Name "Logic", &Name##Logic::Create);
  REGISTER(UIBuildingPower)
  REGISTER(UIEnergeticTime)
  REGISTER(UIEnergyFirefly)
  REGISTER(UIGoldAccelerator)
  REGISTER(UIGrowWildly)
  REGISTER(UILuckyShopper)
  REGISTER(UIMasterChef)
#undef REGISTER
}

}  // namespace event_panels
