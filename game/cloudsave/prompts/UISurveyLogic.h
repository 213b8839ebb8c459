#pragma once
// The survey panel (module 80, Popup layer), queued by the survey controller with its current row: the row's
// title and text in the player's language (English when the row has none for it, else nothing), the time left
// until the row's end (UTC) ticking once a second, the first three rewards with their pictures, the survey's link
// and the once-a-day toggle. `GoBtn` opens the link, marks the survey followed and closes the panel; only an https
// address is ever opened, anything else is refused with a log line and the survey stays unfollowed. The countdown
// closes the panel when it runs out, at the first tick for an end already past or one that does not read.
//
//   UIManager::Instance()->PushUI(ModuleEnum::UISurveyLogic, UIArgs::Value(false, 1, 1.0f), {row});
#include <string>
#include <string_view>

#include "engine/json/OrderedMap.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/foundation/SharedRecords.h"
#include "game/panels/UIViewBase.h"

class UISurvey : public UIViewBase {
 public:
  engine::Ref<engine::Button> m_Mask;
  engine::Ref<engine::Text> m_TitleText;
  engine::Ref<engine::Text> m_TimeText;
  engine::Ref<engine::Text> m_DescText;
  engine::Ref<engine::RectTransform> m_RewardItem1;
  engine::Ref<engine::RectTransform> m_RewardItem2;
  engine::Ref<engine::RectTransform> m_RewardItem3;
  engine::Ref<engine::Button> m_GoBtn;
  engine::Ref<engine::Toggle> m_Toggle;
  engine::Ref<engine::Button> m_CloseBtn;

 protected:
  void BindUI() override {
    Bind(m_Mask, 0, "Mask");
    Bind(m_TitleText, 1);
    Bind(m_TimeText, 2);
    Bind(m_DescText, 3);
    Bind(m_RewardItem1, 4);
    Bind(m_RewardItem2, 5);
    Bind(m_RewardItem3, 6);
    Bind(m_GoBtn, 7, "GoBtn");
    Bind(m_Toggle, 8, "Toggle");
    Bind(m_CloseBtn, 9, "CloseBtn");
  }
};

class UISurveyLogic : public UISurvey {
 public:
  static constexpr const char* kTemplate = "Prefabs/UI/UISurvey";
  static constexpr const char* kGoKey = "window.survey.go";
  static constexpr const char* kToggleKey = "window.survey.toggle";
  static constexpr const char* kTimeKey = "window.survey.time";
  static constexpr const char* kCharacterPath = "Content/Character";
  static constexpr const char* kCharacterOut = "effects_UIcharacter_out2_left";
  // The island's first friend asks the player.
  static constexpr const char* kCharacter = "NPC_A";
  static constexpr int kSlots = 3;
  static constexpr const char* kFallbackLanguage = "English";

  OpenUrlActiveClass param;
  std::string url;
  // Whole seconds until the row's end, lowered at each tick.
  int timeLeft = 0;

  static UISurveyLogic* Create(OpenUrlActiveClass row);

  // A row's text for a language: that language's, else the English one, else empty.
  static std::string TextFor(const engine::OrderedMap<std::string, std::string>& texts, std::string_view language);

  void OnCreate() override;
  void OnClick(const std::string& name) override;
  void OnToggleChanged(const std::string& name, bool isOn) override;
  void CloseAnimator(int m) override;
  void SyncSystemTime() override;

  // One run of the countdown: shows the time left, lowers it and closes the panel once it is spent; false then.
  bool Tick();
  // Opens the link when it is an https address and marks the survey followed; false (logged) when refused.
  bool FollowLink();

 private:
  void ShowRewards();
};
