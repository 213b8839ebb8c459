/*
 * Draws the settings and language panels and acts on their clicks. The settings panel keeps no
 * copy of what it shows: a click or a login event changes the shared records, and RefreshState
 * then redraws the panel from them. While it is started it listens for the login event, and it
 * must stop listening before it goes away. The language panel looks names up in one table and
 * leaves the switch to a routine that outlives both panels. RegisterSettingPanels has to run
 * before either panel is opened by module.
 */
#include "game/cloudsave/UISettingPanels.h"

#include <array>
#include <utility>

#include "engine/assets/Template.h"
#include "engine/core/App.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Module.h"
#include "engine/localization/LocalizationManager.h"
#include "engine/platform/Platform.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/services/cloud/CloudSettings.h"
#include "engine/text/Format.h"
#include "game/cloudsave/DataSetting.h"
#include "game/cloudsave/DataStorage.h"
#include "game/cloudsave/FacebookManager.h"
#include "game/economy/DataUser.h"
#include "game/economy/LevelManager.h"
#include "game/foundation/Define.h"
#include "game/foundation/EventDefine.h"
#include "game/foundation/PubSub.h"
#include "game/hud/UIMainLoadingLogic.h"
#include "game/panels/LayerManager.h"
#include "game/panels/ModuleEnum.h"
#include "game/panels/SpritesManager.h"
#include "game/panels/UIManager.h"
#include "game/panels/UIMessageBoxLogic.h"
#include "game/panels/UIModules.h"
#include "game/ports/Analytics.h"
#include "game/ports/Port.h"
#include "game/services/analytics/TAEvent.h"
#include "game/startup/GameManager.h"
#include "game/startup/NativeMethod.h"

namespace {

// Reached through engine::Use, so the address belongs to the run and not to one panel: a page set
// before the panel opens is the one its links use.
struct PrivacyPageSetting final : engine::Module {
  std::string url = UISettingLogic::kDefaultPrivacyPage;
};

// A null control gives a null image, which ShowSprite ignores, so callers can chain the two
// without checking their refs.
engine::Image* BackgroundOf(engine::Component* control) {
  return control ? control->gameObject()->GetComponent<engine::Image>() : nullptr;
}

// With nativeSize the image takes the new sprite's own size, as the on and off icons need; the
// button backgrounds keep the size their layout gave them.
void ShowSprite(engine::Image* image, const char* name, bool nativeSize = false) {
  if (!image) return;
  image->SetSprite(SpritesManager::Instance()->GetSpriteById(name));
  if (nativeSize) image->SetNativeSize();
}

// Both properties travel in one event. The detail is 1 or 0 for a switch's new value, and 1 for a
// plain click.
void SendSetting(const char* changeType, int detail) {
  TAEvent::SendEvent("setting_process",
                     {{"change_type", AnalyticsValue(changeType)}, {"change_detail", AnalyticsValue(detail)}});
}

struct LanguageButton {
  std::string_view button, language;
};
// Pairs a button's object name with the name the localization manager uses. They differ for
// Chinese: the button "SimpleChinese" sets "Simplified". The table is searched from both sides, so
// a name must not repeat within its column.
constexpr std::array<LanguageButton, 6> kLanguages{{{"English", "English"},
                                                    {"French", "French"},
                                                    {"German", "German"},
                                                    {"Portuguese", "Portuguese"},
                                                    {"SimpleChinese", "Simplified"},
                                                    {"TraditionalChinese", "Taiwan"}}};

}  // namespace

// ---- The settings panel -----------------------------------------------------------------------------------

bool UISettingLogic::SetPrivacyPage(std::string url) {
  // CheckAddress answers with the reason for a refusal, and an empty string means the address is
  // accepted.
  if (std::string why = engine::CloudSettings::CheckAddress(url); !why.empty()) {
    engine::Log::Error("The privacy page \"" + url + "\" is refused: " + why);
    return false;
  }
  engine::Use<PrivacyPageSetting>().url = std::move(url);
  return true;
}

std::string UISettingLogic::PrivacyPage() { return engine::Use<PrivacyPageSetting>().url; }

UISettingLogic* UISettingLogic::Create() {
  return CreateUI<UISettingLogic>(kTemplate, static_cast<int>(CoreUILayer::Popup));
}

void UISettingLogic::OnStart() {
  OpenAnimation();
  // The flag keeps a repeated start from adding a second listener, which would handle one login
  // twice.
  if (!listening_) {
    listening_ = true;
    PubSub::AddListener(EventDefine::FACEBOOK_LOGIN_SUCCESS, this, &UISettingLogic::FacebookLoginSuccess);
  }
}

void UISettingLogic::OnCreate() { RefreshState(); }

// Both OnClose and OnDestroy come here, and the flag turns the second call into nothing. The
// listener holds a plain pointer to this panel, so it has to be removed while the panel still
// exists.
void UISettingLogic::StopListening() {
  if (!listening_) return;
  listening_ = false;
  PubSub::RemoveListener(EventDefine::FACEBOOK_LOGIN_SUCCESS, this, &UISettingLogic::FacebookLoginSuccess);
}

void UISettingLogic::OnClose() {
  StopListening();
  UISetting::OnClose();
}

// Covers a panel that is destroyed without having been closed.
void UISettingLogic::OnDestroy() {
  StopListening();
  UISetting::OnDestroy();
}

// Redraws the whole panel from the records, so it can be called again after any change. Controls
// whose refs are empty are skipped.
void UISettingLogic::RefreshState() {
  DataSetting* settings = DataSetting::Instance();
  const bool music = settings->GetMusic(), sound = settings->GetGameSound();
  if (engine::Button* b = m_MusicBtn.get()) {
    ShowSprite(BackgroundOf(b), music ? "btn_green_small" : "btn_red_small");
    ShowSprite(GetImageControl(b->gameObject(), "MusicOn"), music ? "icon_music_on" : "icon_music_off", true);
    SetText(b->gameObject(), music ? "Music" : "Music Off", "Text");
  }
  if (engine::Button* b = m_SoundBtn.get()) {
    ShowSprite(BackgroundOf(b), sound ? "btn_green_small" : "btn_red_small");
    ShowSprite(GetImageControl(b->gameObject(), "SoundOn"), sound ? "icon_voice_on" : "icon_voice_off", true);
    SetText(b->gameObject(), sound ? "Sound" : "Sound Off", "Text");
  }
  ShowSprite(BackgroundOf(m_AutoCollectBtn.get()), settings->GetAutoCollect() ? "btn_green_long1" : "btn_red_long1");
  ShowSprite(BackgroundOf(m_DragModeBtn.get()), settings->GetDragOffset() ? "btn_green_long1" : "btn_red_long1");

  // The labels follow the language, which may have changed since the template was made.
  if (engine::Text* title = m_Tile.get()) SetText(title, GameManager::GetTranslation("window.setting.title"));
  // The label is the child named "Text" under the button. Connect and logout are labelled here
  // even though one of them is hidden further down.
  const std::pair<engine::Button*, const char*> labels[] = {
      {m_LanguageBtn.get(), "window.setting.language"}, {m_AutoCollectBtn.get(), "window.setting.autocollect"},
      {m_DragModeBtn.get(), "window.setting.drag"},     {m_ContactBtn.get(), "window.setting.contact"},
      {m_Terms.get(), "window.setting.terms"},          {m_Policy.get(), "window.setting.policy"},
      {m_ConnectBtn.get(), "window.setting.connect"},   {m_LogOutBtn.get(), "window.setting.logout"}};
  for (const auto& [button, key] : labels)
    if (button) SetText(button->gameObject(), GameManager::GetTranslation(key), "Text");

  std::string id = ports::Use<Analytics>().DeviceId();
  engine::Log::Info("curtimeTest: " + id);
  // Without the size check, resize would pad a shorter id with null characters. An id of 34
  // characters keeps its first 25; one of 10 stays whole.
  if (id.size() > kShownIdLength) id.resize(kShownIdLength);
  if (engine::Text* text = m_UserId.get())
    SetText(text, engine::Format(GameManager::GetTranslation("window.setting.user.id"), id));
  if (engine::Text* text = m_VersionText.get()) SetText(text, "V" + engine::Application::version());

  DataUser* user = DataUser::Instance();
  const std::string socialId = user ? user->GetFacebookUserId() : std::string();
  // Both are hidden first and then one is shown, so a redraw after a login or logout swaps them
  // whichever was visible before.
  SetActive(m_ConnectBtn.get(), false);
  SetActive(m_LogOutBtn.get(), false);
  std::string desc;
  if (socialId.empty()) {
    SetActive(m_ConnectBtn.get(), true);
    // A missing user record counts as logged out and not yet rewarded, so the text is the one for
    // a reward still to come.
    const bool rewarded = user && user->GetFacebookLoginRewarded();
    desc = GameManager::GetTranslation(rewarded ? "window.setting.cloud.data.text2" : "window.setting.cloud.data.text");
  } else {
    desc = engine::Format(GameManager::GetTranslation("window.setting.cloud.data.saved.text"), socialId);
    SetActive(m_LogOutBtn.get(), true);
  }
  if (engine::Text* text = m_Desc.get()) SetText(text, desc);

  // At level 5 neither button reacts and connect turns gray; at level 6 both react. The logout
  // button keeps its sprite in either case.
  const bool open = LevelManager::Instance()->GetUserLevel() >= kAccountLevel;
  if (engine::Button* b = m_ConnectBtn.get()) {
    b->SetInteractable(open);
    ShowSprite(BackgroundOf(b), open ? "btn_blue_medium" : "btn_gray_medium");
  }
  if (engine::Button* b = m_LogOutBtn.get()) b->SetInteractable(open);
}

// Pays the first login's reward and then redraws. A user already rewarded, or a missing record,
// goes straight to the redraw, which swaps connect for logout.
void UISettingLogic::FacebookLoginSuccess() {
  DataUser* user = DataUser::Instance();
  if (user && !user->GetFacebookLoginRewarded()) {
    // The diamonds and the note that they were paid reach the disk together: never paid twice, never lost.
    engine::PlayerPrefs::SavedTogether together;
    GameManager::PlayCurrencyAnimateWithUI(Define::Currency::CRYSTAL, kLoginReward, {0, 0, 0},
                                           Define::CurrencyChangeType::FACEBOOKLOGIN);
    // Has to stay in the scope of `together`, with the payment above it. The next login event
    // finds the flag set and pays nothing.
    user->SetFacebookLoginRewarded();
  }
  RefreshState();
}

// The switches are tried first, then the other buttons. A name that matches none of them, such as
// "Mask", does nothing here.
void UISettingLogic::OnClick(const std::string& name) {
  // The four switches: each flips its field through the record, redraws, and sends the new value.
  struct Switch {
    const char* button;
    const char* changeType;
    // Pointers to the record's accessors let one loop body serve the four switches; another switch
    // needs just a row in the table.
    bool (DataSetting::*get)();
    void (DataSetting::*set)(bool);
  };
  static constexpr Switch kSwitches[] = {
      {"MusicBtn", "click_music", &DataSetting::GetMusic, &DataSetting::SetMusic},
      {"SoundBtn", "click_sound", &DataSetting::GetGameSound, &DataSetting::SetGameSound},
      {"AutoCollectBtn", "click_autocollect", &DataSetting::GetAutoCollect, &DataSetting::SetAutoCollect},
      {"DragModeBtn", "click_drag", &DataSetting::GetDragOffset, &DataSetting::SetDragOffset}};
  DataSetting* settings = DataSetting::Instance();
  for (const Switch& s : kSwitches) {
    if (name != s.button) continue;
    // With music on, the getter gives true, so `on` is false: SetMusic(false) is called, the
    // button turns red and "click_music" goes out with 0.
    const bool on = !(settings->*s.get)();
    (settings->*s.set)(on);
    RefreshState();
    SendSetting(s.changeType, on ? 1 : 0);
    return;
  }
  if (name == "ConnectBtn") {
    FacebookManager::Instance()->Login(kSettingsSource);
    SendSetting("click_connect", 1);
  } else if (name == "ContactBtn") {
    NativeMethod::GotoEmail();
    SendSetting("click_contact", 1);
  } else if (name == "LogOutBtn") {
    // The message box may be answered after this panel is gone, so its callback holds a Ref,
    // checked before use, and not `this`.
    engine::Ref<UISettingLogic> self(this);
    UIMessageBoxExLogic::Create(GameManager::GetTranslation("window.cloud.data.logout.text"),
                                MessageExType::CancelAndOk, [self] {
                                  if (UISettingLogic* panel = self.get()) panel->Logout();
                                });
    // Sent at the tap, before the box is answered, so a cancelled logout is counted too.
    SendSetting("click_logout", 1);
  } else if (name == "Terms" || name == "Policy") {
    engine::Platform::OpenURL(PrivacyPage());
  } else if (name == "LanguageBtn") {
    UIManager::Instance()->OpenUI(ModuleEnum::UISettingLanguageLogic);
  }
}

// The id and the waiting flags are cleared in the callback and not beforehand, so a refused logout
// leaves the account as it was.
void UISettingLogic::Logout() {
  engine::Ref<UISettingLogic> self(this);
  FacebookManager::Instance()->Logout([self] {
    DataUser::Instance()->SetFacebookUserId("");
    DataStorage* storage = DataStorage::Instance();
    // Work still waiting for the old account is dropped together with its id.
    storage->SetWaitingResumeStorage(false, false);
    storage->SetWaitingUploadStorage(false, false);
    // The records above change even if the panel has gone; just the redraw needs it. UIIsClose
    // covers a panel that is closed but not yet destroyed.
    if (UISettingLogic* panel = self.get(); panel && !panel->UIIsClose()) panel->RefreshState();
  });
}

// ---- The language panel -----------------------------------------------------------------------------------

std::string_view UISettingLanguageLogic::LanguageOf(std::string_view button) {
  // The returned view points at the table's string literals, so it stays valid for the whole run.
  for (const LanguageButton& b : kLanguages)
    if (b.button == button) return b.language;
  return {};
}

UISettingLanguageLogic* UISettingLanguageLogic::Create() {
  return CreateUI<UISettingLanguageLogic>(kTemplate, static_cast<int>(CoreUILayer::Popup));
}

// The reverse lookup, matched exactly: "Taiwan" gives "TraditionalChinese", while "english" gives
// an empty view.
std::string_view UISettingLanguageLogic::ButtonOf(std::string_view language) {
  for (const LanguageButton& b : kLanguages)
    if (b.language == language) return b.button;
  return {};
}

// Finds the button by its object's name, so the names in the template must match the table. The
// empty test keeps a language outside the table from matching an object without a name.
engine::Button* UISettingLanguageLogic::HighlightedButton() const {
  const std::string_view button = ButtonOf(engine::LocalizationManager::CurrentLanguage());
  for (engine::Button* b : {m_English.get(), m_French.get(), m_German.get(), m_Portuguese.get(),
                            m_SimpleChinese.get(), m_TraditionalChinese.get()})
    if (b && !button.empty() && b->gameObject()->name() == button) return b;
  return nullptr;
}

void UISettingLanguageLogic::OnCreate() {
  SetText("Panel/Title/Text", GameManager::GetTranslation("window.setting.language"));
  for (engine::Button* b : {m_English.get(), m_French.get(), m_German.get(), m_Portuguese.get(),
                            m_SimpleChinese.get(), m_TraditionalChinese.get()})
    ShowSprite(BackgroundOf(b), "btn_green_long1");
  // Drawn after the loop has turned the six green, or the highlight would be painted over. With no
  // highlighted button they stay green.
  ShowSprite(BackgroundOf(HighlightedButton()), "btn_blue_long1");
}

void UISettingLanguageLogic::OnClick(const std::string& name) {
  const std::string_view language = LanguageOf(name);
  if (!language.empty()) OnSwitchLanguage(std::string(language));
}

void UISettingLanguageLogic::OnSwitchLanguage(const std::string& language) {
  // Tapping the language in use stops here, so no loading screen appears and the panel stays open.
  if (language == engine::LocalizationManager::CurrentLanguage()) return;
  // The cover goes up before the routine starts, so the texts change and the panels close
  // underneath it.
  UIMainLoadingLogic::Create();
  engine::Routines::Start(SwitchBehindTheCover(language), {.name = "UISettingLanguageLogic.SwitchBehindTheCover"});
}

// Runs on the routine scheduler: it outlives this panel, which it closes.
engine::Routine UISettingLanguageLogic::SwitchBehindTheCover(std::string language) {
  // Gives the loading screen a frame before the language changes. The routine is static and keeps
  // its own copy of the language, so closing the panel below takes nothing from it.
  co_await engine::NextFrame{};
  engine::LocalizationManager::SetCurrentLanguage(language);
  UIManager* manager = UIManager::Instance();
  manager->CloseUI(ModuleEnum::UISettingLanguageLogic);
  manager->CloseUI(ModuleEnum::UISettingLogic);
  // The six seconds start after the switch and the closes, not at the tap. The broadcast that
  // follows is what ends the loading screen.
  engine::WaitForSeconds cover{kCoverSeconds};
  co_await cover;
  GameEvent::ON_CLOSE_MAINLOADING.Broadcast();
}

namespace cloudsave {
// Both panels need two entries: the component type under its name for the template, and the Create
// function under the module's name.
void RegisterSettingPanels() {
  engine::Templates::RegisterComponent<UISettingLogic>("UISettingLogic");
  UIModules::Register("UISettingLogic", &UISettingLogic::Create);
  engine::Templates::RegisterComponent<UISettingLanguageLogic>("UISettingLanguageLogic");
  UIModules::Register("UISettingLanguageLogic", &UISettingLanguageLogic::Create);
}
}  // namespace cloudsave
