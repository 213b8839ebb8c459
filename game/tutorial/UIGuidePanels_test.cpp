// The tutorial's seven popup panels in a panel run with the real main screen: each builds from its template and
// opens on the Guide layer, a callback is answered once whatever the route, the closing panel hides or shows the
// main screen as it should, and the step text changes in place.
#include "game/tutorial/UIGuidePanels.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/localization/LocalizationManager.h"
#include "engine/ui/Text.h"
#include "game/foundation/EventDefine.h"
#include "game/startup/GameManager.h"
#include "game/panels/LayerManager.h"
#include "game/panels/UIManager.h"
#include "game/rewards/testing/MainScreenRun.h"
#include "game/ports/CloudSave.h"
#include "game/ports/Port.h"
#include "game/tutorial/TutorialPorts.h"
#include "game/tutorial/UIRecoveryData.h"

namespace {

// The fixture runs the real main screen beside the panel manager. Members are built in the order
// written, and that order matters: the panels are registered first, then the run is made, then the
// screen that needs the run. SetUp comes after all of them.
class GuidePanels : public ::testing::Test {
 protected:
  // Before the panel manager reads the panel classes.
  struct Registered {
    Registered() { tutorial::RegisterPanels(); }
  } registered;
  // The run's app is made by then, so the texts are read from the shipped table.
  void SetUp() override {
    engine::LocalizationManager::SetTableLoader([](std::string_view name) { return economy_testing::ContentTable(name); });
  }
  // A step row with only its id and text; the other fields keep the record's defaults.
  static GuideStepObject TextStep(int32_t id, std::string content) {
    GuideStepObject row;
    row.Id = id;
    row.Content = std::move(content);
    return row;
  }
  template <class T>
  T* Opened(ModuleEnum module) const {
    // Null when the module isn't open or is of another class, so a caller can't mistake one panel
    // for another.
    return dynamic_cast<T*>(run.manager->GetOpenedUI(module));
  }
  engine::GameObject* Control(UIBase* panel, const char* path) {
    engine::Transform* t = panel ? panel->transform()->Find(path) : nullptr;
    return t ? t->gameObject() : nullptr;
  }
  // A missing panel, path or Text gives a marker and not an empty string, so a failed lookup can't
  // pass for a text that is empty.
  std::string Content(UIBase* panel, const char* path) {
    engine::Transform* t = panel ? panel->transform()->Find(path) : nullptr;
    const auto* text = t ? t->gameObject()->GetComponent<engine::Text>() : nullptr;
    return text ? text->text() : std::string("<none>");
  }

  PanelRun run;
  MainScreenRun screen{run};
  int answers = 0;
  // Every copy handed to a panel captures the same fixture, so answers counts the calls made
  // through all of them.
  std::function<void()> answer = [this] { ++answers; };
};

TEST_F(GuidePanels, EveryPanelBuildsFromItsTemplateOnTheGuideLayer) {
  const GuideStepObject row = TextStep(2, "guide.step.fog");
  struct Case {
    ModuleEnum module;
    UIArgList args;
  };
  // Arguments follow the order of each panel's Create: a callback, a step row, or a screen point
  // followed by a text key or a callback.
  const std::vector<Case> cases = {
      {ModuleEnum::UIGuide3Logic, {answer}},
      {ModuleEnum::UIGuide4Logic, {row}},
      {ModuleEnum::UIGuide5Logic, {engine::Vector3{}, std::string("guide.step.mana")}},
      {ModuleEnum::UIGuide6Logic, {engine::Vector3{}, answer}},
      {ModuleEnum::UIGuide7Logic, {answer}},
      {ModuleEnum::UIGuide8Logic, {engine::Vector3{}, std::string("guide.step.mana")}},
      {ModuleEnum::UIGuide9Logic, {engine::Vector3{}, std::string("guide.step.mana")}},
  };
  engine::Transform* guide = LayerManager::Instance()->GetTransformLayer(CoreUILayer::Guide);
  // Each panel is closed and given time to go before the next one opens, so the cases don't meet
  // on the layer.
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(Modules::Name(c.module)));
    UIBase* panel = run.manager->OpenUI(c.module, c.args);
    ASSERT_NE(panel, nullptr);
    run.app.RunFor(0.7);
    EXPECT_TRUE(panel->transform()->IsChildOf(guide));
    run.manager->CloseUI(c.module);
    run.app.RunFor(0.7);
    EXPECT_EQ(run.manager->GetOpenedUI(c.module), nullptr);
  }
}

TEST_F(GuidePanels, TwoQuickTapsOnTheWelcomesNextAnswerOnce) {
  auto* panel = dynamic_cast<UIGuide3Logic*>(run.manager->OpenUI(ModuleEnum::UIGuide3Logic, {answer}));
  ASSERT_NE(panel, nullptr);
  // Set after OpenUI has returned and before the run moves on, which is when the panel reads the
  // key.
  panel->content = "guide.step.welcome";
  run.app.RunFor(0.7);
  EXPECT_EQ(Content(panel, "Panel/content"), GameManager::GetTranslation("guide.step.welcome"));
  engine::GameObject* next = Control(panel, "Panel/NextBtn");
  ASSERT_NE(next, nullptr);
  // Sent straight to the panel with no time between them: the first call empties cb and raises
  // answers from 0 to 1, and the second has no callback left to run.
  panel->RouteClick("NextBtn");
  panel->RouteClick("NextBtn");
  EXPECT_EQ(answers, 1) << "the second arrives while it closes";
}

TEST_F(GuidePanels, TheButtonPanelAnswersOnEveryWayOfClosing) {
  run.manager->OpenUI(ModuleEnum::UIGuide6Logic, {engine::Vector3{}, answer});
  run.app.RunFor(0.7);
  EXPECT_FALSE(screen.hud->gameObject()->activeSelf()) << "it hides the main screen";
  run.manager->CloseUI(ModuleEnum::UIGuide6Logic);
  // Checked before the run advances, as the callback runs inside the close itself and not when the
  // panel has left the scene.
  EXPECT_EQ(answers, 1);
  run.app.RunFor(0.7);
  run.manager->OpenUI(ModuleEnum::UIGuide6Logic, {engine::Vector3{}, answer});
  run.app.RunFor(0.7);
  auto* panel = Opened<UIGuide6Logic>(ModuleEnum::UIGuide6Logic);
  ASSERT_NE(panel, nullptr);
  // The button leads to the same OnClose, so a fresh panel brings the count from 1 to 2 and not to
  // 3.
  run.Tap(Control(panel, "Panel/NextBtn"));
  run.app.RunFor(0.7);
  EXPECT_EQ(answers, 2);
}

TEST_F(GuidePanels, TheArrivalPanelKeepsTheMainScreenAndAnswersOnlyFromItsButton) {
  // With the main screen hidden beforehand, the check below proves that the panel brings it back,
  // and not merely that it leaves it alone.
  screen.hud->HideOrShowAll(false);  // as an earlier step's panel left it
  run.manager->OpenUI(ModuleEnum::UIGuide7Logic, {answer});
  run.app.RunFor(0.7);
  EXPECT_TRUE(screen.hud->gameObject()->activeSelf()) << "the top bar shows while the character arrives";
  // This route skips OnClick, the one place where UIGuide7Logic runs its callback.
  run.manager->CloseUI(ModuleEnum::UIGuide7Logic);
  run.app.RunFor(0.7);
  EXPECT_EQ(answers, 0) << "the manager's close is not the player's";
  run.manager->OpenUI(ModuleEnum::UIGuide7Logic, {answer});
  run.app.RunFor(0.7);
  run.Tap(Control(Opened<UIGuide7Logic>(ModuleEnum::UIGuide7Logic), "Panel/NextBtn"));
  EXPECT_EQ(answers, 1);
  EXPECT_TRUE(screen.hud->gameObject()->activeSelf());
}

TEST_F(GuidePanels, TheStepTextChangesInPlace) {
  const GuideStepObject fog = TextStep(2, "guide.step.fog");
  const GuideStepObject merge = TextStep(3, "guide.step.merge");
  auto* panel = dynamic_cast<UIGuide4Logic*>(run.manager->OpenUI(ModuleEnum::UIGuide4Logic, {fog}));
  ASSERT_NE(panel, nullptr);
  run.app.RunFor(0.7);
  EXPECT_EQ(Content(panel, "Tips/content"), GameManager::GetTranslation("guide.step.fog"));
  // No time passes between the update and the check: the new text is set within the call.
  panel->UpdateUI(merge);
  EXPECT_EQ(Content(panel, "Tips/content"), GameManager::GetTranslation("guide.step.merge"));
  EXPECT_EQ(Opened<UIGuide4Logic>(ModuleEnum::UIGuide4Logic), panel) << "the same panel";
}

// The social login as the recovery prompt asks it.
struct LoginLog final : CloudSave::Absent {
  int logins = 0;
  std::string SocialLogin() override {
    ++logins;
    return "";
  }
};

TEST_F(GuidePanels, TheRecoveryPromptOffersTheSignInAndStaysUntilTheLoginClosesIt) {
  auto cloud = std::make_unique<LoginLog>();
  // Install takes ownership, so the counter is reached through a raw pointer. It is last read
  // before the port is replaced further down and isn't to be used after that.
  LoginLog* login = cloud.get();
  ports::Install<CloudSave>(std::move(cloud));
  auto* panel = dynamic_cast<UIRecoveryDataLogic*>(run.manager->OpenUI(ModuleEnum::UIRecoveryDataLogic));
  ASSERT_NE(panel, nullptr);
  run.app.RunFor(0.7);
  EXPECT_TRUE(panel->transform()->IsChildOf(LayerManager::Instance()->GetTransformLayer(CoreUILayer::Guide)));
  // Two empty strings would compare equal, so a missing translation has to fail here first.
  ASSERT_FALSE(GameManager::GetTranslation("window.recovery.text").empty());
  EXPECT_EQ(Content(panel, "Panel/Text"), GameManager::GetTranslation("window.recovery.text"));
  EXPECT_EQ(Content(panel, "Panel/RecoveryBtn/Text"), GameManager::GetTranslation("window.recovery.button"));
  EXPECT_TRUE(screen.hud->gameObject()->activeSelf()) << "a banner: the main screen stays";
  run.Tap(Control(panel, "Panel/RecoveryBtn"));
  run.app.RunFor(0.7);
  EXPECT_EQ(login->logins, 1);
  EXPECT_EQ(Opened<UIRecoveryDataLogic>(ModuleEnum::UIRecoveryDataLogic), panel) << "the login's success closes it";
  // Without a social login the player is told, and the prompt stays for another try.
  ports::Install<CloudSave>(std::make_unique<CloudSave::Absent>());
  std::vector<std::string> tips;
  // The listener holds a reference to the local tips, so it must be removed before the test ends.
  const PubSub::Token tip = GameEvent::SHOW_TIP.AddListener([&tips](const std::string& t) { tips.push_back(t); });
  // The tip is expected during the tap itself, since the listener goes away right after.
  run.Tap(Control(panel, "Panel/RecoveryBtn"));
  GameEvent::SHOW_TIP.RemoveListener(tip);
  EXPECT_EQ(tips, std::vector<std::string>{GameManager::GetTranslation(UIRecoveryDataLogic::kSignInFailedTip)});
  EXPECT_EQ(Opened<UIRecoveryDataLogic>(ModuleEnum::UIRecoveryDataLogic), panel);
  run.Tap(Control(panel, "Panel/CloseBtn"));
  run.app.RunFor(0.7);
  EXPECT_EQ(run.manager->GetOpenedUI(ModuleEnum::UIRecoveryDataLogic), nullptr) << "the player may put it away";
}

TEST_F(GuidePanels, TheRecoveryPromptsLongerTextsGetASmallerLargestFont) {
  struct Case {
    const char* language;
    int largest;
  };
  // English comes last with 36, so a smaller limit left over from the German or French pass would
  // show up there.
  const Case cases[] = {{"German", UIRecoveryDataLogic::kGermanMaxFont},
                        {"French", UIRecoveryDataLogic::kFrenchMaxFont},
                        {"English", 36}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.language);
    ASSERT_TRUE(engine::LocalizationManager::SetCurrentLanguage(c.language));
    auto* panel = dynamic_cast<UIRecoveryDataLogic*>(run.manager->OpenUI(ModuleEnum::UIRecoveryDataLogic));
    ASSERT_NE(panel, nullptr);
    run.app.RunFor(0.7);
    ASSERT_NE(panel->m_Text.get(), nullptr);
    EXPECT_EQ(panel->m_Text->resizeTextMaxSize(), c.largest);
    run.manager->CloseUI(ModuleEnum::UIRecoveryDataLogic);
    run.app.RunFor(0.7);
  }
  // The language is set through a static call and not on the fixture, so it is put back for the
  // tests that follow.
  engine::LocalizationManager::SetCurrentLanguage("English");
}

}  // namespace
