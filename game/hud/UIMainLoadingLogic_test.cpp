// The loading screen's notice that the main event ends soon: asked of the rush record's port once the cover
// closes, only away from the main island, and only for an end within the next day.
#include "game/hud/UIMainLoadingLogic.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "game/foundation/EventDefine.h"
#include "game/foundation/GameClock.h"
#include "game/panels/PanelRects.h"
#include "game/panels/testing/PanelRun.h"
#include "game/ports/Port.h"
#include "game/ports/Rush.h"
#include "game/startup/GameManager.h"

namespace {

// In seconds, as the event's end time is; SetUp multiplies it by 1000 because the manual clock
// takes milliseconds.
constexpr int64_t kNow = 1'700'000'000;
constexpr int64_t kLoadingHour = 3600;

// One row of the table below. The time left counts from kNow and may be zero or negative. The
// first field becomes the test's name, so it must be unique and hold only letters, digits and
// underscores.
struct EndingCase {
  const char* what;
  const char* scene;
  bool rushInGame;
  int64_t secondsLeft;
  bool announced;
};

class MainEventEndingNotice : public ::testing::TestWithParam<EndingCase> {
 protected:
  // Clock, scene and port are all in place before the test creates the loading screen, so whatever
  // the screen reads as it closes is already the case's own.
  void SetUp() override {
    RegisterHudPanels();
    GameClock::SetSource(std::make_shared<ManualGameClock>(kNow * 1000));
    const EndingCase& c = GetParam();
    // The scene gets an empty builder, since only its name matters here. The step between loading
    // and activating gives the load a frame; a case whose scene is already active skips all of
    // this.
    if (std::string(c.scene) != engine::SceneManager::GetActiveScene().name()) {
      engine::SceneManager::RegisterScene(c.scene, [] {});
      engine::SceneManager::LoadScene(c.scene, engine::LoadSceneMode::Additive);
      run.app.Step();
      engine::SceneManager::SetActiveScene(engine::SceneManager::GetSceneByName(c.scene));
    }
    // A fatal failure in SetUp keeps the test body from running, so a case cannot pass by standing
    // in the wrong scene.
    ASSERT_EQ(engine::SceneManager::GetActiveScene().name(), c.scene);
    // Overrides the one answer the notice needs and inherits the absent answers for the rest. With
    // 3600 s left the end is kNow + 3600.
    struct EndingRush final : Rush::Absent {
      explicit EndingRush(int64_t left) : left(left) {}
      int64_t MainEventEndTime() override { return kNow + left; }
      int64_t left;
    };
    if (c.rushInGame) ports::Install<Rush>(std::make_unique<EndingRush>(c.secondsLeft));
    // Keeps the argument of each notice, so the test can check how many were sent as well as the
    // currency named.
    GameEvent::EVENTREMAINDATE.AddListener([this](const std::string& currency) { heard.push_back(currency); });
  }

  PanelRun run;
  std::vector<std::string> heard;
};

// Looks 1.9 s after the start and again at 2.1 s, on either side of the 2 s close. Comparing the
// whole list makes a second notice fail as well as a wrong currency.
TEST_P(MainEventEndingNotice, IsSentAfterTheCoverClosesOnlyWhenTheEventEndsWithinADay) {
  const EndingCase& c = GetParam();
  UIMainLoadingLogic* screen = UIMainLoadingLogic::Create();
  ASSERT_TRUE(screen);
  run.app.Step();
  GameEvent::GAME_START.Broadcast();
  run.app.RunFor(UIMainLoadingLogic::kCloseDelay - 0.1);
  EXPECT_TRUE(heard.empty()) << "not while the cover is up";
  run.app.RunFor(0.2);
  EXPECT_FALSE(UIMainLoadingLogic::Current());
  EXPECT_EQ(heard, c.announced ? std::vector<std::string>{"Coins"} : std::vector<std::string>{});
}

// The cases pin both ends of the range: 1 and 86399 s are announced, 0 and 86400 s are not. The
// main island and the case without a rush record use a 10 hour end that is announced elsewhere, so
// only the scene or the port can silence them.
INSTANTIATE_TEST_SUITE_P(
    Cases, MainEventEndingNotice,
    ::testing::Values(EndingCase{"island_10h", "Land1", true, 10 * kLoadingHour, true},
                      EndingCase{"island_2days", "Land1", true, 48 * kLoadingHour, false},
                      EndingCase{"island_last_second_of_the_day", "Land1", true, 86399, true},
                      EndingCase{"island_a_full_day", "Land1", true, 86400, false},
                      EndingCase{"island_1s", "Land1", true, 1, true},
                      EndingCase{"island_ending_now", "Land1", true, 0, false},
                      EndingCase{"island_already_ended", "Land1", true, -5, false},
                      EndingCase{"main_island_10h", "MainScene", true, 10 * kLoadingHour, false},
                      EndingCase{"no_rush_record", "Land1", false, 10 * kLoadingHour, false}),
    [](const ::testing::TestParamInfo<EndingCase>& info) { return std::string(info.param.what); });

}  // namespace

// The bar and its text are on the screen and apart in every shape; laid out from the middle of a tall screen, a
// wide one had them below its bottom edge.
TEST(MainLoadingLayout, TheBarAndItsTextStandOnTheScreenApartInEveryShape) {
  PanelRun run;
  RegisterHudPanels();
  UIMainLoadingLogic* screen = UIMainLoadingLogic::Create();
  ASSERT_TRUE(screen);
  // The same screen goes through all four shapes, so the layout must follow a change of resolution
  // and not just be right when created. The step after each change lets it do so.
  for (auto [w, h] : {std::pair{1080, 1920}, std::pair{1920, 1080}, std::pair{1080, 1080}, std::pair{2340, 1080}}) {
    SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
    engine::Screen::SetResolution(w, h);
    run.app.Step();
    // A child that is not found gives a null cast, which stops at the assertion below before the
    // rectangles are measured.
    const auto* bar = dynamic_cast<const engine::RectTransform*>(screen->transform()->Find("BarBack"));
    const auto* text = dynamic_cast<const engine::RectTransform*>(screen->transform()->Find("Text"));
    ASSERT_TRUE(bar && text);
    const panel_rects::ScreenRect b = panel_rects::OnScreen(*bar), t = panel_rects::OnScreen(*text);
    EXPECT_GE(b.y0, 0);
    EXPECT_LE(b.y1, h);
    EXPECT_GE(t.y0, 0);
    EXPECT_FALSE(b.Overlaps(t));
  }
}

namespace {

// The game's start speeds the bar up tenfold and closes the cover 2 s later; "on_close_mainloading" closes it at
// once. Either way the cover's end is announced once and the codex may unlock again.
TEST(MainLoadingClose, TheStartSpeedsTheBarUpAndClosesTwoSecondsLaterAndTheCloseEventAtOnce) {
  // Each pass has its own run and its own counter, so the close by event starts from a new cover.
  for (bool byEvent : {false, true}) {
    SCOPED_TRACE(byEvent ? "on_close_mainloading" : "game_start");
    PanelRun run;
    RegisterHudPanels();
    int removed = 0;
    auto token = GameEvent::REMOVE_LOADING_PAGE.AddListener([&] { ++removed; });
    UIMainLoadingLogic* screen = UIMainLoadingLogic::Create();
    ASSERT_TRUE(screen);
    // 0.3 s of delay plus 0.5 s, so the bar is already growing when its speed is measured.
    run.app.RunFor(UIMainLoadingLogic::kGrowDelay + 0.5);
    EXPECT_FALSE(GameManager::Instance()->CanUnlockCollection) << "not while the cover is up";
    // Measures the gain over a time span, which makes the two speeds comparable whatever width the
    // bar has reached.
    const auto growth = [&](double seconds) {
      const float before = screen->barWidth();
      run.app.RunFor(seconds);
      return screen->barWidth() - before;
    };
    if (byEvent) {
      GameEvent::ON_CLOSE_MAINLOADING.Broadcast();
      run.app.Step();
      EXPECT_FALSE(UIMainLoadingLogic::Current()) << "closed at once";
    } else {
      const float slow = growth(0.2);
      // Without some slow growth the comparison below would hold for nearly any bar, as five times
      // zero is zero.
      ASSERT_GT(slow, 0);
      GameEvent::GAME_START.Broadcast();
      const float fast = growth(0.2);
      EXPECT_GT(fast, slow * 5) << "ten times as fast, up to the bar's end";
      // The fast measurement has already used 0.2 s, so this run of 1.7 s ends 1.9 s after the
      // start; the next 0.2 s crosses the 2 s mark.
      run.app.RunFor(UIMainLoadingLogic::kCloseDelay - 0.2 - 0.1);
      EXPECT_TRUE(UIMainLoadingLogic::Current()) << "still up just before 2 s";
      EXPECT_EQ(removed, 0);
      run.app.RunFor(0.2);
      EXPECT_FALSE(UIMainLoadingLogic::Current()) << "closed 2 s after the start";
    }
    EXPECT_EQ(removed, 1);
    EXPECT_TRUE(GameManager::Instance()->CanUnlockCollection);
    // Both events are sent again with the cover gone, and the run outlasts the close delay by 0.5
    // s so that a delayed second announcement would be counted too.
    GameEvent::GAME_START.Broadcast();
    GameEvent::ON_CLOSE_MAINLOADING.Broadcast();
    run.app.RunFor(UIMainLoadingLogic::kCloseDelay + 0.5);
    EXPECT_EQ(removed, 1) << "announced once";
    // The listener refers to this pass's local counter, so it must be removed before the pass
    // ends.
    GameEvent::REMOVE_LOADING_PAGE.RemoveListener(token);
  }
}

}  // namespace
