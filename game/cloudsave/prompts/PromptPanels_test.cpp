// The three prompts opened by the panel manager on their shipped templates and texts: the rate prompt's stars and
// its answered mark however it closes, the update prompt's closable and forced forms from the version record, and
// the survey panel's countdown, texts, reward slots, link and toggle. The store page and the survey link are what
// the platform stand-in recorded.
#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <string>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/core/Application.h"
#include "engine/core/testing/LogCapture.h"
#include "engine/json/JsonRecord.h"
#include "engine/localization/LocalizationManager.h"
#include "engine/platform/Platform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/cloudsave/prompts/PromptPanels.h"
#include "game/cloudsave/prompts/UIRatedLogic.h"
#include "game/cloudsave/prompts/UISurveyLogic.h"
#include "game/cloudsave/prompts/UISurveySuccessLogic.h"
#include "game/cloudsave/prompts/UIUpdateTipLogic.h"
#include "game/economy/DataUser.h"
#include "game/economy/testing/EconomyRun.h"
#include "game/foundation/EventDefine.h"
#include "game/foundation/GameClock.h"
#include "game/foundation/SdkGameSaveData.h"
#include "game/foundation/Utils.h"
#include "game/panels/IconsManager.h"
#include "game/panels/ModuleEnum.h"
#include "game/panels/PanelPorts.h"
#include "game/panels/SpritesManager.h"
#include "game/panels/testing/PanelRun.h"
#include "game/services/ads/AdRecords.h"

namespace {

// Registers the panels from a constructor so that a fixture member can do it. It is declared
// before the PanelRun, and members are built in declaration order, so the names are known by the
// time the panel manager exists.
struct PromptsRegistered {
  PromptsRegistered() { prompt_panels::RegisterPanels(); }
};

class Prompts : public ::testing::Test {
 public:
  // Runs after the members are built, so the clock and the panel run are ready here. The loader is
  // set before ReloadTable, which is what fetches the texts through it. The platform's recorded
  // calls are static state, so they are cleared to keep an earlier test's links out of this one.
  Prompts() {
    engine::LocalizationManager::SetTableLoader(
        [](std::string_view name) { return economy_testing::ContentTable(name); });
    engine::LocalizationManager::ReloadTable();
    panels::InstallPorts();
    SpritesManager::Instance()->Init();
    GameClock::SetSource(clock);
    engine::Platform::ClearRecordedCalls();
    GameEvent::SHOW_TIP.AddListener([this](const std::string& tip) { tips.push_back(tip); });
  }
  // The current language is static and some tests switch it to French or German; without the
  // reset, later tests that expect English texts would depend on the order they run in.
  ~Prompts() override { engine::LocalizationManager::SetCurrentLanguage("English"); }

  // Picks the opened links out of the platform's recorded calls, in call order. Other kinds of
  // call are skipped, so a count taken from the result is a count of opened pages.
  static std::vector<std::string> Opened() {
    std::vector<std::string> urls;
    for (const engine::PlatformCall& call : engine::Platform::recordedCalls())
      if (call.what == "OpenURL") urls.push_back(call.argument);
    return urls;
  }
  static std::string TextOf(engine::Component* root, const char* path) {
    engine::Transform* t = root ? root->transform()->Find(path) : nullptr;
    auto* text = t ? t->gameObject()->GetComponent<engine::Text>() : nullptr;
    return text ? text->text() : "<none>";
  }
  // Uses the state in the hierarchy, so an object under a hidden parent counts as hidden even if
  // its own flag is on. Null counts as hidden too.
  static bool Shown(engine::Component* c) { return c && c->gameObject()->activeInHierarchy(); }
  bool IsOpen(ModuleEnum m) const { return run.manager->IsExistAndOpenedUI(m); }
  template <class T>
  T* Open(ModuleEnum m, UIArgList args = {}) {
    // The cast gives null when the manager returns nothing or a panel of another class, so callers
    // assert on the result first. One frame is stepped before returning, so checks see the panel
    // after its first update.
    auto* panel = dynamic_cast<T*>(run.manager->OpenUI(m, std::move(args)));
    run.app.Step();
    return panel;
  }

  // In seconds, 2027-01-15 08:00:00 UTC; the clock takes milliseconds, hence the factor of 1000
  // below. The survey end times in these tests are chosen around this moment.
  static constexpr int64_t kNow = 1'800'000'000;
  PromptsRegistered registered;
  PanelRun run;
  std::shared_ptr<ManualGameClock> clock = std::make_shared<ManualGameClock>(kNow * 1000);
  std::vector<std::string> tips;
};

// ---- the rate prompt

TEST_F(Prompts, ARatingShowsItsStarsAndSendsOnlyFourOrFiveToTheStoreAndEveryCloseMarksThePromptAnswered) {
  struct Case {
    const char* control;  // the tap that answers
    int filled;
    bool store;
    bool lowTip;
  };
  // Three and four stars sit on either side of the store threshold, and five and one are the ends
  // of the scale. The Mask tap closes the prompt with no rating: no stars, no store page and no
  // thank-you tip.
  for (const Case& c : {Case{"star3", 3, false, true}, Case{"star4", 4, true, false}, Case{"star5", 5, true, false},
                        Case{"star1", 1, false, true}, Case{"Mask", 0, false, false}}) {
    SCOPED_TRACE(c.control);
    // The previous case left the mark set, so it is taken back here; otherwise the check for an
    // answered prompt would pass without this case having done anything.
    ZenkorSDK::RateController::Instance()->SetIsRated(false);
    engine::Platform::ClearRecordedCalls();
    tips.clear();
    auto* prompt = Open<UIRatedLogic>(ModuleEnum::UIRatedLogic);
    ASSERT_NE(prompt, nullptr);
    EXPECT_EQ(prompt->FilledStars(), 0) << "no star is filled before the player chooses";
    EXPECT_EQ(TextOf(prompt, "Panel/Title"), "Enjoying the island?");
    engine::Transform* target = prompt->transform()->FindBreadthFirst(c.control);
    ASSERT_NE(target, nullptr);
    run.Tap(target->gameObject());
    run.app.Step();
    EXPECT_EQ(prompt->FilledStars(), c.filled);
    EXPECT_EQ(Opened().size(), c.store ? 1u : 0u);
    if (c.store) {
      EXPECT_TRUE(Opened()[0].starts_with("https://")) << Opened()[0];
    }
    EXPECT_EQ(tips, c.lowTip ? std::vector<std::string>{"Thank you! We will keep making the island better."}
                             : std::vector<std::string>{});
    EXPECT_TRUE(ZenkorSDK::RateController::Instance()->rated()) << "answered however it closed";
    // A closing panel takes some frames to go. Running a second lets it leave the manager before
    // the next case opens the same module.
    run.app.RunFor(1.0);
    EXPECT_FALSE(IsOpen(ModuleEnum::UIRatedLogic));
  }
  // The mark is saved, not only held.
  auto saved = ZenkorSDK::GameSaveData::Instance()->Load<ZenkorSDK::RateController::RateCtrlSaveDate>(
      ZenkorSDK::RateController::kKey);
  ASSERT_TRUE(saved);
  EXPECT_TRUE(saved->isRated);
}

// ---- the update prompt

TEST(UpdatePromptVersions, OnlyAForceVersionThatReadsAndLiesAboveTheAppsForces) {
  struct Case {
    const char* app;
    const char* force;
    bool forced;
  };
  engine::testing::LogCapture warnings{engine::LogLevel::Warning};
  for (const Case& c : {Case{"1.4.0", "1.3.0", false}, Case{"1.4.0", "1.5.0", true}, Case{"1.4.0", "1.4.0", false},
                        Case{"1.4", "1.4.0", true}, Case{"1.4.0.2", "1.4.0.10", true}, Case{"1.4.0.2", "1.4.0", false},
                        Case{"1.4.0", "", false}, Case{"1.4.0", "soon", false}, Case{"1.4.0", "1.5.x", false}}) {
    EXPECT_EQ(UIUpdateTipLogic::Forces(VersionUpdate{"9.0", c.force}, c.app), c.forced) << c.app << " / " << c.force;
  }
  // The three are the empty string, "soon" and "1.5.x". The empty one counts as unreadable here,
  // so a record without a force version also leaves a warning.
  EXPECT_EQ(warnings.Lines().size(), 3u) << "each force version that does not read is logged";
}

TEST_F(Prompts, TheUpdatePromptIsClosableUnlessForcedAndItsButtonAlwaysOpensTheStore) {
  engine::Application::SetVersion("1.4.0");
  struct Case {
    const char* force;
    bool forced;
  };
  // With the app at 1.4.0, a force version of 1.3.0 lies below it, an empty one does not read, and
  // 1.5.0 lies above it. Only the last hides the close button and changes the description.
  for (const Case& c : {Case{"1.3.0", false}, Case{"", false}, Case{"1.5.0", true}}) {
    SCOPED_TRACE(c.force);
    engine::Platform::ClearRecordedCalls();
    auto* prompt = Open<UIUpdateTipLogic>(ModuleEnum::UIUpdateTipLogic, {VersionUpdate{"1.5.0", c.force}});
    ASSERT_NE(prompt, nullptr);
    EXPECT_EQ(prompt->isForceUpdate, c.forced);
    EXPECT_EQ(Shown(prompt->m_CloseBtn.get()), !c.forced);
    EXPECT_EQ(TextOf(prompt, "Panel/Desc"), c.forced ? "This version is out of date. Please update the game to keep playing."
                                                     : "A new version of the game is in the store.");
    run.Tap(prompt->m_UpdateBtn->gameObject());
    run.app.RunFor(1.0);
    EXPECT_EQ(Opened().size(), 1u);
    EXPECT_EQ(IsOpen(ModuleEnum::UIUpdateTipLogic), c.forced) << "a forced prompt stays over the game";
    // The first tap left the forced prompt open, so its button can be tapped again and must open
    // the store a second time. The manager then closes it from code, since the player has no close
    // button.
    if (c.forced) {
      run.Tap(prompt->m_UpdateBtn->gameObject());
      EXPECT_EQ(Opened().size(), 2u) << "its only way on is the store";
      run.manager->CloseUI(ModuleEnum::UIUpdateTipLogic);
      run.app.RunFor(1.0);
    }
  }
}

// The game controller's opener reaches the real prompt: 1.4 is older than 1.4.0.
TEST_F(Prompts, ANewerRemoteVersionOpensThePromptOncePerRun) {
  engine::Application::SetVersion("1.4");
  GameEvent::VERSION_UPDATE.Broadcast(std::string(R"({"currentVersion": "1.4.0", "forceUpdateVersion": "1.4.0"})"));
  run.app.Step();
  ASSERT_TRUE(IsOpen(ModuleEnum::UIUpdateTipLogic));
  run.manager->CloseUI(ModuleEnum::UIUpdateTipLogic);
  run.app.RunFor(1.0);
  // 2.0 is newer than the running 1.4 and the first prompt is already gone, so the once-per-run
  // rule is what keeps the panel closed here.
  GameEvent::VERSION_UPDATE.Broadcast(std::string(R"({"currentVersion": "2.0"})"));
  run.app.Step();
  EXPECT_FALSE(IsOpen(ModuleEnum::UIUpdateTipLogic)) << "once per run";
}

// ---- the survey panel

OpenUrlActiveClass SurveyRow(const std::string& end, const std::string& rewards = R"({"coin": 100})",
                             const std::string& url = "https://survey.example/q?id=7") {
  // The arguments are spliced into the JSON unescaped: end and url land inside quotes, while
  // rewards must be a whole JSON object. The title has English and French texts and the content
  // has English alone, which the language fallback test relies on.
  OpenUrlActiveClass row;
  engine::json::FromText(R"({"title": {"English": "Tell us about the island", "French": "Parlez-nous de l'île"},
      "content": {"English": "Three questions, two minutes."}, "startTime": "2020-01-01 00:00:00",
      "endTime": ")" + end + R"(", "level": "1,99", "url": ")" + url + R"(", "rewards": )" + rewards + "}",
                         row);
  return row;
}

TEST_F(Prompts, TheSurveyCountdownShowsTheTimeLeftAtOnceAndClosesThePanelWhenItRunsOut) {
  // 1800000061 is 2027-01-15 08:01:01 UTC.
  auto* panel = Open<UISurveyLogic>(ModuleEnum::UISurveyLogic, {SurveyRow("2027-01-15 08:01:01")});
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->m_TimeText->text(), "01:01") << "61 s at once";
  // Every second shown once, counting down, until the last one closes the panel.
  std::vector<std::string> shown{panel->m_TimeText->text()};
  // The limit of 5400 frames ends the loop even if the countdown stalls. The panel reports itself
  // closing before the manager drops it, so both states are checked and the loop stops at
  // whichever comes first.
  for (int frame = 0; frame < 90 * 60 && IsOpen(ModuleEnum::UISurveyLogic) && !panel->UIIsClose(); ++frame) {
    run.app.Step();
    if (panel->m_TimeText && panel->m_TimeText->text() != shown.back()) shown.push_back(panel->m_TimeText->text());
  }
  ASSERT_EQ(shown.size(), 61u);
  // The texts run from 61 down to 1, so 61 seconds left is at index 0 and 1 second left at index
  // 60. Zero is not among them: the panel closes instead of showing it. The size is asserted first
  // because the indexes depend on it.
  for (int left = 61; left >= 1; --left) EXPECT_EQ(shown[61 - left], Utils::GetDayTimeText(left));
  run.app.RunFor(1.0);
  EXPECT_FALSE(IsOpen(ModuleEnum::UISurveyLogic)) << "closed when the time ran out";

  // The first end lies one minute before the fixture's start time. The other two are not dates,
  // and the panel treats them like a survey that is already over, not like one without a limit.
  for (const char* end : {"2027-01-15 07:59:00", "whenever", ""}) {
    SCOPED_TRACE(end);
    auto* ended = Open<UISurveyLogic>(ModuleEnum::UISurveyLogic, {SurveyRow(end)});
    ASSERT_NE(ended, nullptr);
    run.app.Step();
    EXPECT_TRUE(ended->UIIsClose()) << "closed at the first tick";
    run.app.RunFor(1.0);
    EXPECT_FALSE(IsOpen(ModuleEnum::UISurveyLogic));
  }
}

TEST_F(Prompts, TheSurveyShowsItsTextsInThePlayersLanguageAndItsFirstThreeRewardsWithTheirPictures) {
  // Four rewards meet three slots: the slots fill in the order of the record, and PR_A2, the
  // fourth, has no place.
  auto* panel = Open<UISurveyLogic>(
      ModuleEnum::UISurveyLogic,
      {SurveyRow("2027-02-01 00:00:00", R"({"coin": 100, "crystal": 5, "mana": 30, "PR_A2": 2})")});
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->m_TitleText->text(), "Tell us about the island");
  EXPECT_EQ(panel->m_DescText->text(), "Three questions, two minutes.");
  EXPECT_EQ(TextOf(panel->m_GoBtn.get(), "Text"), "Take the survey");
  struct Slot {
    engine::RectTransform* slot;
    const char* sprite;
    const char* amount;
  };
  // Reward keys and sprite names differ: crystal shows img_diamond and mana shows img_potion.
  // PR_A2, opened further down, uses its own key as the sprite name.
  for (const Slot& s : {Slot{panel->m_RewardItem1.get(), "img_coin", "x100"}, Slot{panel->m_RewardItem2.get(), "img_diamond", "x5"},
                        Slot{panel->m_RewardItem3.get(), "img_potion", "x30"}}) {
    SCOPED_TRACE(s.sprite);
    ASSERT_TRUE(Shown(s.slot));
    auto* icon = s.slot->Find("Icon")->gameObject()->GetComponent<engine::Image>();
    ASSERT_TRUE(icon->sprite()) << "the reward has a picture";
    EXPECT_EQ(icon->sprite()->name(), s.sprite);
    EXPECT_EQ(TextOf(s.slot, "Num"), s.amount);
  }
  run.manager->CloseUI(ModuleEnum::UISurveyLogic);
  run.app.RunFor(1.0);

  // The language changes between two openings, so this covers the texts chosen when a panel opens,
  // not a switch under an open one.
  engine::LocalizationManager::SetCurrentLanguage("French");
  auto* french = Open<UISurveyLogic>(ModuleEnum::UISurveyLogic, {SurveyRow("2027-02-01 00:00:00", R"({"PR_A2": 2})")});
  ASSERT_NE(french, nullptr);
  EXPECT_EQ(french->m_TitleText->text(), "Parlez-nous de l'île");
  EXPECT_EQ(french->m_DescText->text(), "Three questions, two minutes.") << "no French text: the English one";
  EXPECT_TRUE(Shown(french->m_RewardItem1.get()));
  EXPECT_EQ(french->m_RewardItem1->Find("Icon")->gameObject()->GetComponent<engine::Image>()->sprite()->name(), "PR_A2");
  EXPECT_FALSE(Shown(french->m_RewardItem2.get()));
  EXPECT_FALSE(Shown(french->m_RewardItem3.get()));
  // The lookup tries the asked language, then English. A table holding German alone has neither,
  // so the result is empty and the German text is not borrowed.
  EXPECT_EQ(UISurveyLogic::TextFor({{"German", "Hallo"}}, "French"), "") << "neither: nothing";
}

TEST_F(Prompts, FollowingAnHttpsLinkMarksTheSurveyFollowedAndAnyOtherLinkIsNeverOffered) {
  DataUser* user = DataUser::Instance();
  // The survey is stored with the user before the panel opens, because following the link is
  // recorded on that stored data and not on the row handed to the panel.
  OpenUrlActiveUserData held;
  held.openUrlData.emplace(SurveyRow("2027-02-01 00:00:00"));
  user->OnSetOpenUrlActiveData(held);

  auto* panel = Open<UISurveyLogic>(ModuleEnum::UISurveyLogic, {SurveyRow("2027-02-01 00:00:00")});
  ASSERT_NE(panel, nullptr);
  ASSERT_TRUE(Shown(panel->m_GoBtn.get()));
  run.Tap(panel->m_GoBtn->gameObject());
  run.app.RunFor(1.0);
  EXPECT_EQ(Opened(), std::vector<std::string>{"https://survey.example/q?id=7"});
  EXPECT_TRUE(user->GetOpenUrlActiveData().hasClicked);
  // Following the link sets the clicked mark alone; the reward mark stays off, so the two must be
  // kept apart.
  EXPECT_FALSE(user->GetOpenUrlActiveData().getReward);
  EXPECT_FALSE(IsOpen(ModuleEnum::UISurveyLogic));

  // Storing the untouched local copy again takes back the clicked mark set above. Without this,
  // the later check that nothing was followed would fail on the earlier tap.
  user->OnSetOpenUrlActiveData(held);
  engine::Platform::ClearRecordedCalls();
  engine::testing::LogCapture errors{engine::LogLevel::Error};
  for (const char* url : {"ftp://survey.example/q", "http://survey.example/q", "javascript:alert(1)"}) {
    SCOPED_TRACE(url);
    auto* hostile = Open<UISurveyLogic>(ModuleEnum::UISurveyLogic, {SurveyRow("2027-02-01 00:00:00", R"({"coin": 1})", url)});
    ASSERT_NE(hostile, nullptr);
    EXPECT_FALSE(Shown(hostile->m_GoBtn.get())) << "no link is offered";
    // The button is hidden, so the method is called directly: it has to refuse the link by itself
    // and not count on the button being out of reach. Plain http is refused as well as the other
    // schemes.
    EXPECT_FALSE(hostile->FollowLink());
    run.manager->CloseUI(ModuleEnum::UISurveyLogic);
    run.app.RunFor(1.0);
  }
  EXPECT_TRUE(Opened().empty());
  EXPECT_FALSE(user->GetOpenUrlActiveData().hasClicked) << "not followed";
  // Three links, two errors each: one from opening the panel and one from the direct FollowLink
  // call.
  EXPECT_EQ(errors.Lines().size(), 6u) << "each refusal is logged";
}

TEST_F(Prompts, TheSurveyToggleStoresTheOnceADayChoiceAtOnceAndTheCloseMovesTheCharacterOut) {
  DataUser* user = DataUser::Instance();
  // Stored before opening because the toggle takes its first state from the user's data. The
  // checks after the taps run without a frame in between, so the choice must be written by the tap
  // itself and not when the panel closes.
  user->OnSetOpenUrlActiveNotiBool(false);
  auto* panel = Open<UISurveyLogic>(ModuleEnum::UISurveyLogic, {SurveyRow("2027-02-01 00:00:00")});
  ASSERT_NE(panel, nullptr);
  EXPECT_FALSE(panel->m_Toggle->isOn());
  EXPECT_EQ(TextOf(panel->m_Toggle.get(), "Label"), "Show it only once a day");
  run.Tap(panel->m_Toggle->gameObject());
  EXPECT_TRUE(user->GetOpenUrlActiveNotiBool());
  run.Tap(panel->m_Toggle->gameObject());
  EXPECT_FALSE(user->GetOpenUrlActiveNotiBool());
  // This third tap leaves the choice on, so the last part of the test can tell that closing the
  // panel keeps it.
  run.Tap(panel->m_Toggle->gameObject());

  auto* character = panel->transform()->Find(UISurveyLogic::kCharacterPath)->gameObject()->GetComponent<engine::Animator>();
  ASSERT_NE(character, nullptr);
  run.Tap(panel->m_CloseBtn->gameObject());
  // Checked before another frame runs: the close tap must start the character's exit straight
  // away, while the panel is still there to show it.
  EXPECT_TRUE(character->IsInState(UISurveyLogic::kCharacterOut));
  run.app.RunFor(1.0);
  EXPECT_FALSE(IsOpen(ModuleEnum::UISurveyLogic));
  EXPECT_TRUE(user->GetOpenUrlActiveNotiBool());
  EXPECT_TRUE(Opened().empty()) << "closing opens nothing";
}

// ---- the survey's reward panel (shown; its payout on the booted board is in game/boot/PromptsBoot_test.cpp)

TEST_F(Prompts, TheRewardPanelsTextSaysWhatItIsForAndTheLostVideosEnergyStandsForEachFifty) {
  using Loots = engine::OrderedMap<std::string, int>;
  EXPECT_EQ(UISurveySuccessLogic::DescriptionFor(UISurveySuccessLogic::kSurveyReward, Loots{{"coin", 100}}),
            "Thank you for taking the survey! Here is your reward.");
  struct Case {
    Loots loots;
    const char* shown;
  };
  // The text's own "50" is replaced by the energy in the loots, so 150 reads as 150. Empty loots
  // give 0 and do not leave the 50 standing.
  for (const Case& c : {Case{Loots{{"energy", 100}}, "Here are 100 energy"}, Case{Loots{{"energy", 50}}, "Here are 50 energy"},
                        Case{Loots{{"energy", 150}}, "Here are 150 energy"}, Case{Loots{}, "Here are 0 energy"}}) {
    const std::string text = UISurveySuccessLogic::DescriptionFor(UISurveySuccessLogic::kVideoCompensation, c.loots);
    EXPECT_NE(text.find(c.shown), std::string::npos) << text;
  }
  // Every "50" of the text, in every language that has one, becomes the amount.
  engine::LocalizationManager::SetCurrentLanguage("German");
  const std::string german = UISurveySuccessLogic::DescriptionFor(UISurveySuccessLogic::kVideoCompensation, Loots{{"energy", 100}});
  // 100 is a useful amount here because it does not contain "50" itself, so any "50" found would
  // be one the replacement missed. With 150 this check could not work.
  EXPECT_EQ(german.find("50"), std::string::npos) << german;
  EXPECT_NE(german.find("100"), std::string::npos) << german;
}

TEST_F(Prompts, TwoLostVideosShowOneRewardPanelOfAHundredEnergy) {
  // The panel comes from its own Create, which takes the loots and the kind of text, and not from
  // the fixture's Open; hence the separate step before the texts are read. Two videos at 50 energy
  // each make the 100.
  auto* panel = UISurveySuccessLogic::Create({{"energy", 100}}, UISurveySuccessLogic::kVideoCompensation);
  ASSERT_NE(panel, nullptr);
  run.app.Step();
  EXPECT_NE(panel->m_Text->text().find("100 energy"), std::string::npos) << panel->m_Text->text();
  ASSERT_TRUE(Shown(panel->m_RewardItem1.get()));
  EXPECT_EQ(panel->m_RewardItem1->Find("Icon")->gameObject()->GetComponent<engine::Image>()->sprite()->name(), "img_energy");
  // The amount sits in a child called "Text" here, while the survey panel's reward slots call it
  // "Num".
  EXPECT_EQ(TextOf(panel->m_RewardItem1.get(), "Text"), "x100");
  EXPECT_FALSE(Shown(panel->m_RewardItem2.get()));
  EXPECT_FALSE(Shown(panel->m_RewardItem3.get()));
  EXPECT_EQ(TextOf(panel->m_OkBtn.get(), "Text"), "Collect");
}

}  // namespace
