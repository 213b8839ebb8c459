#pragma once
// The developer panel (module 6, "Prefabs/UI/UIGMDebug", Guide layer): testers' commands in the testers' build
// only. Each button reads its inputs when it is clicked; an input that is blank does nothing, an amount that is
// not a whole number or a speed that is not a decimal number changes nothing and says so in the log.
//
// The panel opens without an animation and leaves the scene at once when closed. Besides currencies, pieces and
// the board's zoom speeds it redeems gift codes against the developer server (DevSettings.h, RedeemReply.h),
// switches to a packaged test save through the cloud save's checked restore (TestSaves.h), queues the built-in
// test gift, switches the language behind the loading screen and announces "game_start" again, and starts a test
// event-island activity.
//
//   UIManager::Instance()->OpenUI(ModuleEnum::UIGMDebugLogic);   // the main screen's "GMBtn"
#include <optional>
#include <string>
#include <string_view>

#include "engine/routines/Routine.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/panels/UIViewBase.h"

class UIGMDebug : public UIViewBase {
 public:
  engine::Ref<engine::Button> m_CloseBtn;
  engine::Ref<engine::Button> m_AdShow;
  engine::Ref<engine::InputField> m_plantNameInputField;
  engine::Ref<engine::InputField> m_plantInputField;
  engine::Ref<engine::Button> m_plantAddBtn;
  engine::Ref<engine::InputField> m_expInputField;
  engine::Ref<engine::Button> m_expAddBtn;
  engine::Ref<engine::InputField> m_crystalInputField;
  engine::Ref<engine::Button> m_crystalAddBtn;
  engine::Ref<engine::InputField> m_energyInputField;
  engine::Ref<engine::Button> m_energyAddBtn;
  engine::Ref<engine::InputField> m_manaInputField;
  engine::Ref<engine::Button> m_manaAddBtn;
  engine::Ref<engine::InputField> m_pieceInputField;
  engine::Ref<engine::Button> m_pieceAddBtn;
  engine::Ref<engine::InputField> m_dailyTaskInputField;
  engine::Ref<engine::Button> m_dailyTaskAddBtn;
  engine::Ref<engine::InputField> m_zoomInputField;
  engine::Ref<engine::Button> m_zoomAddBtn;
  engine::Ref<engine::InputField> m_zoom1InputField;
  engine::Ref<engine::Button> m_zoom1AddBtn;
  engine::Ref<engine::InputField> m_zoom2InputField;
  engine::Ref<engine::Button> m_zoom2AddBtn;
  engine::Ref<engine::InputField> m_eventPieceInputField;
  engine::Ref<engine::Button> m_eventPieceAddBtn;
  engine::Ref<engine::InputField> m_tokenInputField;
  engine::Ref<engine::Button> m_tokenAddBtn;
  engine::Ref<engine::Text> m_swapMusicText;
  engine::Ref<engine::Button> m_swapMusicBtn;
  engine::Ref<engine::InputField> m_userIdInputField;
  engine::Ref<engine::Button> m_userIdAddBtn;
  engine::Ref<engine::Button> m_fixUserDataBtn;
  engine::Ref<engine::InputField> m_redeemInputField;
  engine::Ref<engine::Button> m_RedeemBtn;
  engine::Ref<engine::Button> m_SaveBtn;
  engine::Ref<engine::Button> m_CompasationBtn;
  engine::Ref<engine::Button> m_FlyBtn;
  engine::Ref<engine::Button> m_French;
  engine::Ref<engine::Button> m_German;
  engine::Ref<engine::Button> m_English;
  engine::Ref<engine::InputField> m_seasonInputField;
  engine::Ref<engine::Button> m_seasonAddBtn;
  engine::Ref<engine::InputField> m_copyInputField;
  engine::Ref<engine::Button> m_copyChangeBtn;

 protected:
  void BindUI() override {
    Bind(m_CloseBtn, 0, "CloseBtn");
    Bind(m_AdShow, 1, "AdShow");
    Bind(m_plantNameInputField, 2, "plantNameInputField");
    Bind(m_plantInputField, 3, "plantInputField");
    Bind(m_plantAddBtn, 4, "plantAddBtn");
    Bind(m_expInputField, 5, "expInputField");
    Bind(m_expAddBtn, 6, "expAddBtn");
    Bind(m_crystalInputField, 7, "crystalInputField");
    Bind(m_crystalAddBtn, 8, "crystalAddBtn");
    Bind(m_energyInputField, 9, "energyInputField");
    Bind(m_energyAddBtn, 10, "energyAddBtn");
    Bind(m_manaInputField, 11, "manaInputField");
    Bind(m_manaAddBtn, 12, "manaAddBtn");
    Bind(m_pieceInputField, 13, "pieceInputField");
    Bind(m_pieceAddBtn, 14, "pieceAddBtn");
    Bind(m_dailyTaskInputField, 15, "dailyTaskInputField");
    Bind(m_dailyTaskAddBtn, 16, "dailyTaskAddBtn");
    Bind(m_zoomInputField, 17, "zoomInputField");
    Bind(m_zoomAddBtn, 18, "zoomAddBtn");
    Bind(m_zoom1InputField, 19, "zoom1InputField");
    Bind(m_zoom1AddBtn, 20, "zoom1AddBtn");
    Bind(m_zoom2InputField, 21, "zoom2InputField");
    Bind(m_zoom2AddBtn, 22, "zoom2AddBtn");
    Bind(m_eventPieceInputField, 23, "eventPieceInputField");
    Bind(m_eventPieceAddBtn, 24, "eventPieceAddBtn");
    Bind(m_tokenInputField, 25, "tokenInputField");
    Bind(m_tokenAddBtn, 26, "tokenAddBtn");
    Bind(m_swapMusicText, 27);
    Bind(m_swapMusicBtn, 28, "swapMusicBtn");
    Bind(m_userIdInputField, 29, "userIdInputField");
    Bind(m_userIdAddBtn, 30, "userIdAddBtn");
    Bind(m_fixUserDataBtn, 31, "fixUserDataBtn");
    Bind(m_redeemInputField, 32, "redeemInputField");
    Bind(m_RedeemBtn, 33, "RedeemBtn");
    Bind(m_SaveBtn, 34, "SaveBtn");
    Bind(m_CompasationBtn, 35, "CompasationBtn");
    Bind(m_FlyBtn, 36, "FlyBtn");
    Bind(m_French, 37, "French");
    Bind(m_German, 38, "German");
    Bind(m_English, 39, "English");
    Bind(m_seasonInputField, 40, "seasonInputField");
    Bind(m_seasonAddBtn, 41, "seasonAddBtn");
    Bind(m_copyInputField, 42, "copyInputField");
    Bind(m_copyChangeBtn, 43, "copyChangeBtn");
  }
};

class UIGMDebugLogic : public UIGMDebug {
 public:
  static constexpr const char* kTemplate = "Prefabs/UI/UIGMDebug";
  static constexpr const char* kRedeemPath = "zenkor/zenkor/verify";
  static constexpr const char* kAppName = "Veloria";
  static constexpr const char* kEmptyCodeTip = "redeem_is_empty";
  static constexpr const char* kNoGiftTip = "redeem_is_not_exit";
  static constexpr float kLanguageCoverSeconds = 5;
  static constexpr int kOfferPackPriority = 50;
  static constexpr int kTestGiftId = 829;
  static constexpr int kTestGiftEnergy = 999'999;
  static constexpr int kTestGiftCrystals = 9'999'999;

  // On the Guide layer.
  static UIGMDebugLogic* Create();

  void OnStart() override {}
  void OnCreate() override;
  void OnClick(const std::string& name) override;
  void RemoveFromScene(float time = kRemoveDelay) override;

  // The gift-code redeem: a blank code only shows the empty tip; otherwise the code goes to the developer server.
  void CheckRedeem(const std::string& code);
  // Closes the panel, then the reply's gift, or the no-gift tip (`reply` none: the request failed).
  void ShowSuceessfulPanel(const std::optional<std::string>& reply);
  // Closes the panel and switches to `language` behind the main loading screen, then announces "game_start".
  void OnSwitchLanguage(const std::string& language);

  // The command's input texts as read at a click: trimmed, none when blank.
  static std::optional<std::string> NonBlank(const engine::InputField* input);
  // A whole number or a decimal number from an input; none (logged, naming the input) when blank or not one.
  static std::optional<int> ReadAmount(const engine::InputField* input);
  static std::optional<float> ReadSpeed(const engine::InputField* input);

 private:
  void Command(const std::string& name);
  void ShowMusic();
  static engine::Routine SwitchBehindTheCover(std::string language);
};

namespace dev_panels {
// The panel's class and module, and its template type: the testers' build's one subsystem row.
void RegisterPanels();
}  // namespace dev_panels
