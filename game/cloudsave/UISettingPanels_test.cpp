// The settings and language panels over the panel framework, the real settings record and the social login's
// stand-in with the local cloud store: what the panel draws, the level gate, the account texts, the first login's
// reward, the logout's three answers, the links, and the language switch behind the loading screen.
#include "game/cloudsave/UISettingPanels.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <regex>
#include <filesystem>
#include <functional>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/json/JsonRecord.h"
#include "engine/localization/LocalizationManager.h"
#include "engine/platform/Platform.h"
#include "engine/services/cloud/LoginService.h"
#include "engine/services/cloud/testing/LocalCloud.h"
#include "engine/text/Format.h"
#include "engine/ui/Text.h"
#include "game/cloudsave/CloudSavePorts.h"
#include "game/cloudsave/DataSetting.h"
#include "game/cloudsave/DataStorage.h"
#include "game/cloudsave/FacebookManager.h"
#include "game/economy/DataUser.h"
#include "game/economy/EconomyPorts.h"
#include "game/economy/LevelManager.h"
#include "game/economy/testing/EconomyRun.h"
#include "game/foundation/EventDefine.h"
#include "game/foundation/LogCapture.h"
#include "game/hud/UIMainLoadingLogic.h"
#include "game/panels/ModuleEnum.h"
#include "game/panels/PanelPorts.h"
#include "game/panels/SpritesManager.h"
#include "game/panels/UIMessageBoxLogic.h"
#include "game/panels/testing/PanelRun.h"
#include "game/ports/Analytics.h"
#include "game/ports/Port.h"
#include "game/startup/GameManager.h"

namespace {

// Registers in its constructor, so that as a fixture member declared ahead of `run` it has the
// panels known before the panel run is built.
struct SettingPanelsRegistered {
  SettingPanelsRegistered() {
    cloudsave::RegisterPanels();
    RegisterHudPanels();
  }
};

// The "setting_process" events sent while it lives, as "change_type change_detail", read from the analytics
// service's log lines (one a property).
class SettingEvents {
 public:
  // Reads the captured lines from the start each time, so a second call returns the earlier events
  // again along with the new ones.
  std::vector<std::string> Sent() {
    std::vector<std::string> out;
    static const std::regex kProperty("eventName = setting_process; key = (change_type|change_detail); value = (\\S+)");
    for (const std::string& line : log_.Lines()) {
      std::smatch m;
      if (!std::regex_search(line, m, kProperty)) continue;
      // A type line opens an entry and the detail line after it is appended: "click_music"
      // followed by "1" becomes "click_music 1". A detail with no type before it is dropped.
      if (m[1] == "change_type")
        out.push_back(m[2].str());
      else if (!out.empty())
        out.back() += " " + m[2].str();
    }
    return out;
  }

 private:
  // Capture begins when the object is made, so tests make it just before the taps they want to
  // count.
  LogCapture log_{engine::LogLevel::Info};
};

// The analytics service's device id, as the test sets it.
struct TestAnalytics final : Analytics::Absent {
  // Answers with the field at the moment of the call, so a test can change the id while a panel is
  // open and see it after a redraw. It starts empty.
  std::string DeviceId() override { return id; }
  std::string id;
};

// Puts the real records, the content tables and the local cloud under a running panel manager. The
// members are built before the constructor's body, so the body can rely on `run` and the
// registered panels. Each test gets a fresh fixture, with a player at level 6.
class SettingPanels : public ::testing::Test {
 public:
  SettingPanels() {
    // The loader is in place before the first language is set, so the texts come from the test
    // content.
    engine::LocalizationManager::SetTableLoader(
        [](std::string_view name) { return economy_testing::ContentTable(name); });
    engine::LocalizationManager::SetCurrentLanguage("English");
    panels::InstallPorts();
    economy::InstallPorts();
    cloudsave::InstallPorts();
    // The raw pointer is taken before ownership moves to the port, and lets a test set the id
    // later.
    auto made = std::make_unique<TestAnalytics>();
    analytics = made.get();
    ports::Install<Analytics>(std::move(made));
    SpritesManager::Instance()->Init();
    LevelManager::Instance()->LoadFrom(economy_testing::ContentTable(LevelManager::kTableName));
    DataSetting::Instance()->Init();
    // The lowest level at which the account buttons react, so tests can tap them without arranging
    // a level first.
    SetLevel(6);
  }
  // Tries experience values upward from 0 and stops at the first that gives the wanted level, so
  // the tests don't depend on the table's thresholds. If none below 100000 fits, the test is
  // marked as failed.
  static void SetLevel(int level) {
    for (int exp = 0; exp < 100000; ++exp) {
      LevelManager::Instance()->SetLevelData(exp);
      if (LevelManager::Instance()->GetUserLevel() == level) return;
    }
    FAIL() << "no experience gives level " << level;
  }
  // Opens the panel through its module, as the game does. The result is null when the module gives
  // no panel of this type, so callers assert on it before use.
  UISettingLogic* Open() {
    auto* panel = dynamic_cast<UISettingLogic*>(run.manager->OpenUI(ModuleEnum::UISettingLogic));
    run.app.Step();
    run.app.Step(0.6f);  // the open animation
    return panel;
  }
  // Steps a full second after the close, so that a loop can open the same module again for its
  // next case.
  void Close(ModuleEnum module) {
    run.manager->CloseUI(module);
    run.app.Step(1.0f);
  }
  static std::string TextOf(engine::Component* c, const char* path = nullptr) {
    engine::Transform* t = path ? c->transform()->Find(path) : c->transform();
    auto* text = t ? t->gameObject()->GetComponent<engine::Text>() : nullptr;
    return text ? text->text() : "<none>";
  }
  // Returns the sprite's address, which the tests compare with the one Named returns, so a match
  // means the same sprite object and not just a similar one.
  static engine::Sprite* SpriteOf(engine::Component* c, const char* path = nullptr) {
    engine::Transform* t = path ? c->transform()->Find(path) : c->transform();
    auto* image = t ? t->gameObject()->GetComponent<engine::Image>() : nullptr;
    return image ? image->sprite().get() : nullptr;
  }
  static engine::Sprite* Named(const char* name) { return SpritesManager::Instance()->GetSpriteById(name).get(); }
  // Looks at the object's own active flag, the one RefreshState changes, and not at whether its
  // parents are active. A null component counts as hidden.
  static bool Shown(engine::Component* c) { return c && c->gameObject()->activeSelf(); }
  static std::string T(const char* key) { return GameManager::GetTranslation(key); }
  // The login stand-in, started and signed in as the cloud's user; frames until its answer is handled.
  void LogIn() {
    FacebookManager::Instance()->Init();
    FacebookManager::Instance()->Login(UISettingLogic::kSettingsSource);
    Settle([] { return !DataUser::Instance()->GetFacebookUserId().empty(); });
  }
  // Steps up to 600 frames of 1/60 s, ten seconds of game time, and sleeps a millisecond of real
  // time between them for work that doesn't run on frames. Running out of frames is not reported
  // here, so the caller has to assert the result. The last step lets the frame after the answer
  // run.
  void Settle(const std::function<bool()>& done) {
    for (int i = 0; i < 600 && !done(); ++i) {
      run.app.Step(1.0f / 60.0f);
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    run.app.Step();
  }
  UIMessageBoxExLogic* MessageBox() {
    // A closed box can still be found until it is destroyed, so those are passed over; otherwise a
    // later case could pick up the box of an earlier one.
    auto boxes = engine::FindObjectsOfType<UIMessageBoxExLogic>();
    for (UIMessageBoxExLogic* box : boxes)
      if (!box->UIIsClose()) return box;
    return nullptr;
  }

  // Not owned: the port holds the object.
  TestAnalytics* analytics = nullptr;
  // Declared first, so the cloud stands before the panels are registered and run, and is taken
  // down after them.
  engine::testing::LocalCloud cloud{"alice"};
  SettingPanelsRegistered registered;
  PanelRun run;
};

TEST_F(SettingPanels, ThePanelDrawsEverySwitchTheIdAndTheVersion) {
  engine::Application::SetVersion("1.4.2");
  // Two switches are turned off and two left on, so both looks of the small and the long buttons
  // are checked in one drawing.
  DataSetting::Instance()->SetMusic(false);
  DataSetting::Instance()->SetDragOffset(false);
  UISettingLogic* panel = Open();
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(SpriteOf(panel->m_MusicBtn.get()), Named("btn_red_small"));
  EXPECT_EQ(SpriteOf(panel->m_MusicBtn.get(), "MusicOn"), Named("icon_music_off"));
  EXPECT_EQ(TextOf(panel->m_MusicBtn.get(), "Text"), "Music Off");
  EXPECT_EQ(SpriteOf(panel->m_SoundBtn.get()), Named("btn_green_small"));
  EXPECT_EQ(SpriteOf(panel->m_SoundBtn.get(), "SoundOn"), Named("icon_voice_on"));
  EXPECT_EQ(TextOf(panel->m_SoundBtn.get(), "Text"), "Sound");
  EXPECT_EQ(SpriteOf(panel->m_AutoCollectBtn.get()), Named("btn_green_long1"));
  EXPECT_EQ(SpriteOf(panel->m_DragModeBtn.get()), Named("btn_red_long1"));
  EXPECT_EQ(TextOf(panel->m_VersionText.get()), "V1.4.2");
  EXPECT_EQ(TextOf(panel->m_Tile.get()), T("window.setting.title"));
  // The comparison above would also hold if both sides were empty, so the translation itself is
  // checked too.
  EXPECT_FALSE(T("window.setting.title").empty());
  // The id through its text key, cut to 25 characters.
  EXPECT_EQ(TextOf(panel->m_UserId.get()), engine::Format(T("window.setting.user.id"), std::string()));
  // 34 characters in all: the first 25 are kept and "-and-more" is cut away.
  analytics->id = std::string(25, 'd') + "-and-more";
  panel->RefreshState();
  EXPECT_EQ(TextOf(panel->m_UserId.get()), engine::Format(T("window.setting.user.id"), std::string(25, 'd')));

  // Each switch flips through the record, redraws, and says so.
  SettingEvents events;
  // Music and drag start off and end on; sound and autocollect start on and end off. The events
  // should therefore carry 1, 0, 0, 1 in the order of the taps.
  for (engine::Button* b : {panel->m_MusicBtn.get(), panel->m_SoundBtn.get(), panel->m_AutoCollectBtn.get(),
                            panel->m_DragModeBtn.get()})
    run.Tap(b->gameObject());
  run.app.Step();
  EXPECT_TRUE(DataSetting::Instance()->GetMusic());
  EXPECT_FALSE(DataSetting::Instance()->GetGameSound());
  EXPECT_FALSE(DataSetting::Instance()->GetAutoCollect());
  EXPECT_TRUE(DataSetting::Instance()->GetDragOffset());
  EXPECT_EQ(TextOf(panel->m_MusicBtn.get(), "Text"), "Music");
  EXPECT_EQ(TextOf(panel->m_SoundBtn.get(), "Text"), "Sound Off");
  EXPECT_EQ(SpriteOf(panel->m_AutoCollectBtn.get()), Named("btn_red_long1"));
  EXPECT_EQ(events.Sent(), (std::vector<std::string>{"click_music 1", "click_sound 0", "click_autocollect 0",
                                                       "click_drag 1"}));
}

TEST_F(SettingPanels, TheAccountButtonsWorkFromLevelSix) {
  // The two sides of the gate: 5 is the last level that is refused and 6 the first that is let
  // through.
  for (int level : {5, 6}) {
    SCOPED_TRACE(level);
    SetLevel(level);
    UISettingLogic* panel = Open();
    ASSERT_NE(panel, nullptr);
    const bool open = level >= 6;
    EXPECT_EQ(panel->m_ConnectBtn->interactable(), open);
    // Nobody is logged in, so this button is hidden, yet RefreshState sets whether it reacts all
    // the same.
    EXPECT_EQ(panel->m_LogOutBtn->interactable(), open);
    EXPECT_EQ(SpriteOf(panel->m_ConnectBtn.get()), Named(open ? "btn_blue_medium" : "btn_gray_medium"));
    Close(ModuleEnum::UISettingLogic);
  }
}

TEST_F(SettingPanels, TheAccountTextSaysWhetherTheRewardWaitsOrWhoIsLoggedIn) {
  DataUser* user = DataUser::Instance();
  struct Case {
    const char* name;
    bool rewarded;
    const char* id;
  };
  const Case cases[] = {{"never rewarded", false, ""}, {"rewarded", true, ""}, {"logged in", true, "alice"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Written straight into the record, with no login and so no login event, which leaves the
    // reward out of this test.
    user->GetDataUser().facebookLoginRewarded = c.rewarded;
    user->GetDataUser().facebookUserId = c.id;
    UISettingLogic* panel = Open();
    ASSERT_NE(panel, nullptr);
    // True when the id has a first character, so an empty string means logged out.
    const bool in = *c.id;
    EXPECT_EQ(Shown(panel->m_ConnectBtn.get()), !in);
    EXPECT_EQ(Shown(panel->m_LogOutBtn.get()), in);
    const std::string expected =
        in ? engine::Format(T("window.setting.cloud.data.saved.text"), std::string(c.id))
           : T(c.rewarded ? "window.setting.cloud.data.text2" : "window.setting.cloud.data.text");
    EXPECT_EQ(TextOf(panel->m_Desc.get()), expected);
    if (in) {
      // `expected` is built with the same Format call as the panel's text, so a translation
      // without a place for the id would still match. This makes sure the id is really shown.
      EXPECT_NE(expected.find("alice"), std::string::npos);
    }
    Close(ModuleEnum::UISettingLogic);
  }
}

// The 100 diamonds come only for a login that succeeds while the panel is open, and only once; the flag and the
// diamonds are saved together.
TEST_F(SettingPanels, TheFirstLoginRewardIsPaidOnlyWithThePanelOpenAndOnlyOnce) {
  DataUser* user = DataUser::Instance();
  // Amounts are compared with this starting balance, so the test doesn't depend on what a new
  // player is given.
  const int before = user->GetUserCrystal();
  // No panel has been opened yet, so nothing listens: the event passes without a payment and the
  // flag stays clear for the login below.
  PubSub::Broadcast(EventDefine::FACEBOOK_LOGIN_SUCCESS);
  EXPECT_EQ(user->GetUserCrystal(), before) << "the panel is closed";
  EXPECT_FALSE(user->GetFacebookLoginRewarded());

  UISettingLogic* panel = Open();
  ASSERT_NE(panel, nullptr);
  // The panel is already open, so the event of this real login reaches its listener, unlike the
  // broadcast before.
  LogIn();
  ASSERT_EQ(user->GetFacebookUserId(), "alice");
  run.app.Step();
  EXPECT_EQ(user->GetUserCrystal(), before + UISettingLogic::kLoginReward);
  EXPECT_TRUE(user->GetFacebookLoginRewarded());
  EXPECT_TRUE(Shown(panel->m_LogOutBtn.get())) << "redrawn as logged in";
  // Read back from the stored string and not from the record in memory, to show that the flag and
  // the diamonds were written out.
  const std::string stored = engine::PlayerPrefs::GetString(DataUser::DataUserSaveName);
  EXPECT_NE(stored.find("\"facebookLoginRewarded\":true"), std::string::npos);
  EXPECT_NE(stored.find("\"crystal\":" + std::to_string(before + UISettingLogic::kLoginReward)), std::string::npos)
      << "the diamonds in the same save as the flag";
  // The panel is still open and listening, so here it is the flag that stops a second payment.
  PubSub::Broadcast(EventDefine::FACEBOOK_LOGIN_SUCCESS);
  EXPECT_EQ(user->GetUserCrystal(), before + UISettingLogic::kLoginReward) << "once";
  Close(ModuleEnum::UISettingLogic);
  PubSub::Broadcast(EventDefine::FACEBOOK_LOGIN_SUCCESS);
  EXPECT_EQ(user->GetUserCrystal(), before + UISettingLogic::kLoginReward) << "no listener once closed";
}

TEST_F(SettingPanels, TheLogoutIsAskedAndOnlyAnAcceptedLogoutClearsTheIdAndTheOwedWork) {
  // One login serves the three cases, because the first two leave the player logged in. The
  // accepted case therefore has to come last.
  LogIn();
  ASSERT_EQ(DataUser::Instance()->GetFacebookUserId(), "alice");
  struct Case {
    const char* name;
    const char* answer;  // the box's button
    bool refused;        // the social login stays logged in
    bool loggedOut;
  };
  const Case cases[] = {{"cancelled", "Panel/CancleBtn", false, false},
                        {"refused", "Panel/OKBtn", true, false},
                        {"accepted", "Panel/OKBtn", false, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Set again for each case, so that flags found clear afterwards were cleared by that case's
    // logout.
    DataStorage::Instance()->SetWaitingResumeStorage(true, true);
    DataStorage::Instance()->SetWaitingUploadStorage(true, true);
    UISettingLogic* panel = Open();
    ASSERT_NE(panel, nullptr);
    SettingEvents events;
    run.Tap(panel->m_LogOutBtn->gameObject());
    run.app.Step();
    EXPECT_EQ(events.Sent(), std::vector<std::string>{"click_logout 1"}) << "sent at the click";
    UIMessageBoxExLogic* box = MessageBox();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->content, T("window.cloud.data.logout.text"));
    // Armed for one logout, just before the answer, so the refusal is used up by this case and the
    // next one goes through.
    if (c.refused) engine::LoginService::RefuseLogouts(1);
    // Lets the box finish opening before its button is tapped.
    run.app.Step(0.6f);
    run.Tap(box->transform()->Find(c.answer)->gameObject());
    run.app.Step();
    // Cancelled and refused end alike: the id stays, both flags stay set and the logout button is
    // still shown. The accepted logout alone changes them.
    EXPECT_EQ(DataUser::Instance()->GetFacebookUserId(), c.loggedOut ? "" : "alice");
    EXPECT_EQ(DataStorage::Instance()->GetWaitingResumeStorage(), !c.loggedOut);
    EXPECT_EQ(DataStorage::Instance()->GetWaitingUploadStorage(), !c.loggedOut);
    EXPECT_EQ(Shown(panel->m_ConnectBtn.get()), c.loggedOut) << "redrawn";
    EXPECT_EQ(Shown(panel->m_LogOutBtn.get()), !c.loggedOut);
    EXPECT_EQ(events.Sent().size(), 1u) << "the answer sends nothing more";
    Close(ModuleEnum::UISettingLogic);
  }
}

TEST_F(SettingPanels, TermsAndPolicyOpenTheSameHttpsPageWithoutAnalyticsAndTheLanguageButtonItsPanel) {
  // The refused addresses come first, so the default page must still be in place after them.
  EXPECT_FALSE(UISettingLogic::SetPrivacyPage("http://maker.test/privacy")) << "https only";
  EXPECT_FALSE(UISettingLogic::SetPrivacyPage("javascript:alert(1)"));
  EXPECT_EQ(UISettingLogic::PrivacyPage(), UISettingLogic::kDefaultPrivacyPage);
  ASSERT_TRUE(UISettingLogic::SetPrivacyPage("https://maker.test/privacy"));
  UISettingLogic* panel = Open();
  ASSERT_NE(panel, nullptr);
  // Drops calls recorded earlier, so the counts below start from zero.
  engine::Platform::ClearRecordedCalls();
  SettingEvents events;
  run.Tap(panel->m_Terms->gameObject());
  run.Tap(panel->m_Policy->gameObject());
  run.app.Step();
  // A reference to the live list, which is why the mail call further down appears in it as the
  // third entry.
  const auto& calls = engine::Platform::recordedCalls();
  ASSERT_EQ(calls.size(), 2u);
  for (const auto& call : calls) {
    EXPECT_EQ(call.what, "OpenURL");
    EXPECT_EQ(call.argument, "https://maker.test/privacy");
  }
  // Unlike the two links, the mail button sends an event, so the list of events holds this one
  // click.
  run.Tap(panel->m_ContactBtn->gameObject());
  run.app.Step();
  ASSERT_EQ(calls.size(), 3u);
  EXPECT_EQ(calls.back().what, "OpenMail");
  EXPECT_EQ(events.Sent(), std::vector<std::string>{"click_contact 1"});
  run.Tap(panel->m_LanguageBtn->gameObject());
  run.app.Step();
  auto* language = dynamic_cast<UISettingLanguageLogic*>(run.manager->GetOpenedUI(ModuleEnum::UISettingLanguageLogic));
  ASSERT_NE(language, nullptr);
  // The language panel lies over the settings panel, so it is closed first to reach the close
  // button beneath.
  run.Tap(language->m_CloseBtn->gameObject());
  run.app.Step(1.0f);
  EXPECT_EQ(run.manager->GetOpenedUI(ModuleEnum::UISettingLanguageLogic), nullptr);
  run.Tap(panel->m_CloseBtn->gameObject());
  run.app.Step(1.0f);
  EXPECT_EQ(run.manager->GetOpenedUI(ModuleEnum::UISettingLogic), nullptr);
}

TEST_F(SettingPanels, TheLanguagePanelHighlightsTheCurrentOneAndASwitchHidesBehindTheLoadingScreen) {
  struct Highlight {
    const char* language;
    const char* button;  // none when the language is none of the six
  };
  // English has one name for both; the two Chinese entries have a button name that differs from
  // the language name, where a mix-up would show.
  const Highlight highlights[] = {
      {"English", "English"}, {"Simplified", "SimpleChinese"}, {"Taiwan", "TraditionalChinese"}};
  for (const Highlight& h : highlights) {
    SCOPED_TRACE(h.language);
    // Set before the panel opens, because the highlight is drawn in OnCreate.
    engine::LocalizationManager::SetCurrentLanguage(h.language);
    auto* panel = dynamic_cast<UISettingLanguageLogic*>(run.manager->OpenUI(ModuleEnum::UISettingLanguageLogic));
    run.app.Step();
    ASSERT_NE(panel, nullptr);
    ASSERT_NE(panel->HighlightedButton(), nullptr);
    EXPECT_EQ(panel->HighlightedButton()->gameObject()->name(), h.button);
    for (engine::Button* b : {panel->m_English.get(), panel->m_French.get(), panel->m_German.get(),
                              panel->m_Portuguese.get(), panel->m_SimpleChinese.get(),
                              panel->m_TraditionalChinese.get()})
      EXPECT_EQ(SpriteOf(b), Named(b == panel->HighlightedButton() ? "btn_blue_long1" : "btn_green_long1"))
          << b->gameObject()->name();
    Close(ModuleEnum::UISettingLanguageLogic);
  }
  // The facility only ever names one of the six; a name that is none of them has no button to highlight.
  for (const char* other : {"Klingon", "", "english", "SimpleChinese"})
    EXPECT_EQ(UISettingLanguageLogic::ButtonOf(other), "") << other;
  // The other direction of the table. "Mask" is a real button of this panel but sets no language,
  // so a click on it must come back empty.
  EXPECT_EQ(UISettingLanguageLogic::LanguageOf("TraditionalChinese"), "Taiwan");
  EXPECT_EQ(UISettingLanguageLogic::LanguageOf("Mask"), "");
  // The loop left another language in use; the next part needs English to be current.
  engine::LocalizationManager::SetCurrentLanguage("English");

  UISettingLogic* settings = Open();
  ASSERT_NE(settings, nullptr);
  run.Tap(settings->m_LanguageBtn->gameObject());
  run.app.Step(0.6f);
  auto* panel = dynamic_cast<UISettingLanguageLogic*>(run.manager->GetOpenedUI(ModuleEnum::UISettingLanguageLogic));
  ASSERT_NE(panel, nullptr);
  // Taps the button of the language in use, which must neither raise the loading screen nor close
  // the panel.
  run.Tap(panel->m_English->gameObject());
  run.app.Step(1.0f);
  EXPECT_EQ(UIMainLoadingLogic::Current(), nullptr) << "the language in use: nothing happens";
  EXPECT_EQ(run.manager->GetOpenedUI(ModuleEnum::UISettingLanguageLogic), panel) << "and the panel stays";

  // Counts the broadcasts that end the loading screen, to show when the end comes and that it
  // comes once.
  int closes = 0;
  [[maybe_unused]] auto token = GameEvent::ON_CLOSE_MAINLOADING.AddListener([&] { ++closes; });
  // No frame is stepped before the check, since the loading screen must be up within the click
  // itself, ahead of the routine's work.
  run.Tap(panel->m_SimpleChinese->gameObject());
  EXPECT_NE(UIMainLoadingLogic::Current(), nullptr) << "the loading screen covers the switch";
  run.app.Step(1.0f);
  EXPECT_EQ(engine::LocalizationManager::CurrentLanguage(), "Simplified");
  EXPECT_EQ(run.manager->GetOpenedUI(ModuleEnum::UISettingLanguageLogic), nullptr);
  EXPECT_EQ(run.manager->GetOpenedUI(ModuleEnum::UISettingLogic), nullptr) << "both panels closed under the cover";
  // 16 steps of 0.25 s are 4 s, on top of the 1 s above: still short of the six.
  for (int i = 0; i < 16; ++i) run.app.Step(0.25f);  // 5 s in all
  EXPECT_EQ(closes, 0) << "still covered";
  // Another 2 s bring the total to 7 s, past the end of the cover.
  for (int i = 0; i < 8; ++i) run.app.Step(0.25f);
  EXPECT_EQ(closes, 1);
  // One more second for the loading screen to go away after the broadcast.
  for (int i = 0; i < 4; ++i) run.app.Step(0.25f);
  EXPECT_EQ(UIMainLoadingLogic::Current(), nullptr);
  // Opened anew, as the earlier panel was closed by the switch; it should now highlight the
  // language just chosen.
  panel = dynamic_cast<UISettingLanguageLogic*>(run.manager->OpenUI(ModuleEnum::UISettingLanguageLogic));
  run.app.Step();
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->HighlightedButton(), panel->m_SimpleChinese.get());
  // The current language is static and outlives the fixture, so it is put back for whatever runs
  // next.
  engine::LocalizationManager::SetCurrentLanguage("English");
}

}  // namespace
