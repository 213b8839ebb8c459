#pragma once
// The settings panel (module 37) and the language panel (module 79).
//
// The settings panel flips the player's switches (DataSetting), shows the player's id and the app's version,
// connects or disconnects the social login that keys the cloud save (from level 6), pays the first login's 100
// diamonds (only while it is open, once), and leads to the language panel, the support mail and the privacy page.
// Every switch and account click sends "setting_process". The language panel switches the interface language
// behind the main loading screen for 6 s, closing both panels.
//
//   UIManager::Instance()->OpenUI(ModuleEnum::UISettingLogic);   // the main screen's settings button
//   UISettingLogic::SetPrivacyPage("https://maker.test/privacy");  // a setting of the run; https only
#include <string>
#include <string_view>

#include "engine/routines/Routine.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/panels/UIViewBase.h"

class UISetting : public UIViewBase {
 public:
  engine::Ref<engine::Button> m_Mask;
  engine::Ref<engine::Button> m_CloseBtn;
  engine::Ref<engine::Text> m_Tile;
  engine::Ref<engine::Text> m_Desc;
  engine::Ref<engine::Button> m_ConnectBtn;
  engine::Ref<engine::Button> m_LogOutBtn;
  engine::Ref<engine::Text> m_UserId;
  engine::Ref<engine::Image> m_UserBox;
  engine::Ref<engine::Button> m_MusicBtn;
  engine::Ref<engine::Button> m_SoundBtn;
  engine::Ref<engine::Button> m_LanguageBtn;
  engine::Ref<engine::Button> m_AutoCollectBtn;
  engine::Ref<engine::Button> m_DragModeBtn;
  engine::Ref<engine::Button> m_ContactBtn;
  engine::Ref<engine::Button> m_Terms;
  engine::Ref<engine::Button> m_Policy;
  engine::Ref<engine::Text> m_VersionText;

 protected:
  void BindUI() override {
    Bind(m_Mask, 0, "Mask");
    Bind(m_CloseBtn, 1, "CloseBtn");
    Bind(m_Tile, 2);
    Bind(m_Desc, 3);
    Bind(m_ConnectBtn, 4, "ConnectBtn");
    Bind(m_LogOutBtn, 5, "LogOutBtn");
    Bind(m_UserId, 6);
    Bind(m_UserBox, 7);
    Bind(m_MusicBtn, 8, "MusicBtn");
    Bind(m_SoundBtn, 9, "SoundBtn");
    Bind(m_LanguageBtn, 10, "LanguageBtn");
    Bind(m_AutoCollectBtn, 11, "AutoCollectBtn");
    Bind(m_DragModeBtn, 12, "DragModeBtn");
    Bind(m_ContactBtn, 13, "ContactBtn");
    Bind(m_Terms, 14, "Terms");
    Bind(m_Policy, 15, "Policy");
    Bind(m_VersionText, 16);
  }
};

class UISettingLogic : public UISetting {
 public:
  static constexpr const char* kTemplate = "Prefabs/UI/UISetting";
  static constexpr int kAccountLevel = 6;     // the account buttons work from this level on
  static constexpr int kLoginReward = 100;    // diamonds, for the first social login made from this panel
  static constexpr int kSettingsSource = 2;   // the social login's source: this panel
  static constexpr size_t kShownIdLength = 25;
  static constexpr const char* kDefaultPrivacyPage = "https://example.com/privacy";

  // On the Popup layer.
  static UISettingLogic* Create();
  // The privacy page both "Terms" and "Policy" open: a setting of the run. Only an https address is taken;
  // anything else is refused with a logged error and the page stays as it was (false).
  static bool SetPrivacyPage(std::string url);
  static std::string PrivacyPage();

  void OnStart() override;
  void OnCreate() override;
  void OnClose() override;
  void OnClick(const std::string& name) override;
  void RefreshState();
  // The listener of "facebook_login_success" while the panel is open.
  void FacebookLoginSuccess();

 protected:
  void OnDestroy() override;

 private:
  void StopListening();
  void Logout();
  bool listening_ = false;
};

class UISettingLanguage : public UIViewBase {
 public:
  engine::Ref<engine::Button> m_Mask;
  engine::Ref<engine::Button> m_CloseBtn;
  engine::Ref<engine::Button> m_English;
  engine::Ref<engine::Button> m_French;
  engine::Ref<engine::Button> m_German;
  engine::Ref<engine::Button> m_Portuguese;
  engine::Ref<engine::Button> m_SimpleChinese;
  engine::Ref<engine::Button> m_TraditionalChinese;

 protected:
  void BindUI() override {
    Bind(m_Mask, 0, "Mask");
    Bind(m_CloseBtn, 1, "CloseBtn");
    Bind(m_English, 2, "English");
    Bind(m_French, 3, "French");
    Bind(m_German, 4, "German");
    Bind(m_Portuguese, 5, "Portuguese");
    Bind(m_SimpleChinese, 6, "SimpleChinese");
    Bind(m_TraditionalChinese, 7, "TraditionalChinese");
  }
};

class UISettingLanguageLogic : public UISettingLanguage {
 public:
  static constexpr const char* kTemplate = "Prefabs/UI/UISettingLanguage";
  static constexpr float kCoverSeconds = 6;

  // The language each button sets, by the button's name; empty for any other name.
  static std::string_view LanguageOf(std::string_view button);
  // The button of a language, by name; empty for a language that is none of the six.
  static std::string_view ButtonOf(std::string_view language);

  // On the Popup layer.
  static UISettingLanguageLogic* Create();
  void OnCreate() override;
  void OnClick(const std::string& name) override;
  // Nothing when `language` is the current one; otherwise the loading screen covers the switch.
  void OnSwitchLanguage(const std::string& language);
  // The button of the current language, or null when it is none of the six.
  engine::Button* HighlightedButton() const;

 private:
  static engine::Routine SwitchBehindTheCover(std::string language);
};

namespace cloudsave {
// The settings and language panels' classes and template types.
void RegisterSettingPanels();
}  // namespace cloudsave
