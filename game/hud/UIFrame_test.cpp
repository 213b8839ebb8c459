// The main screen made from its template over the panel framework, with the shipped level table: the top bar's
// counts and texts frame by frame, the level computed and announced when it starts, the counter sorting, the
// bars other features hide, the safe-area inset, the level-up flow and the game start.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <any>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/assets/testing/TempFolder.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/render/Screen.h"
#include "engine/render/SortingLayer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/board/DataMap.h"
#include "game/board/UIControl.h"
#include "game/board/UIMap.h"
#include "game/economy/DataUser.h"
#include "game/economy/LevelManager.h"
#include "game/economy/testing/EconomyRun.h"
#include "game/foundation/LogCapture.h"
#include "game/foundation/EventDefine.h"
#include "game/foundation/Utils.h"
#include "game/hud/UIAccount.h"
#include "game/hud/UIFrameLogic.h"
#include "game/hud/UIMainLoadingLogic.h"
#include "game/panels/LayerManager.h"
#include "game/panels/ModuleEnum.h"
#include "game/panels/UIManager.h"
#include "game/panels/UIViewBase.h"
#include "game/panels/testing/PanelRun.h"
#include "game/ports/CloudSave.h"
#include "game/ports/Codex.h"
#include "game/ports/EventIsland.h"
#include "game/ports/Hud.h"
#include "game/ports/Port.h"
#include "game/ports/Quests.h"
#include "game/ports/Rewards.h"
#include "game/ports/Rush.h"
#include "game/ports/testing/TestTutorial.h"
#include "game/startup/GameManager.h"

namespace {

// Drives the main screen the way the game does: a test writes the user record or a fake port,
// broadcasts a game event, steps frames, then reads back texts, active flags, sorting and opened
// panels. The MainScreen fixture builds storage, the panel framework and the level table before it
// creates the screen, but runs no frame, so a test that needs a started screen calls Step first.
// MainScreenPanels builds on it: it binds modules to recording panels, installs fake ports and
// runs that first frame itself. Tests share state through singletons, so values are set before the
// event that reads them.
class MainScreen : public ::testing::Test {
 protected:
  // The order matters. The storage path is set before the framework is built, the level table is
  // loaded before anything asks for a level, and the listener is in place before the screen
  // exists, so an announcement made while it starts is recorded too.
  void SetUp() override {
    engine::Application::SetPersistentDataPath(folder.path());
    run.emplace();
    RegisterHudPanels();
    LevelManager::Instance()->LoadFrom(economy_testing::ContentTable(LevelManager::kTableName));
    GameEvent::LEVEL_DATA_INIT.AddListener([this](int level) { announced.push_back(level); });
    hud = UIFrameLogic::Create();
    ASSERT_NE(hud, nullptr);
    account = hud->account();
    ASSERT_NE(account, nullptr);
  }

  // Texts of `text` after each of `frames` frames.
  std::vector<std::string> Frames(const engine::Ref<engine::Text>& text, int frames) {
    std::vector<std::string> seen;
    for (int i = 0; i < frames; ++i) {
      // The frame runs before the text is read, so the first entry is what one frame has made of
      // the text, not what stood there when the call was made.
      run->app.Step();
      seen.push_back(text->text());
    }
    return seen;
  }
  // Total experience that shows `gained` on the bar of `level`: a level past the first is reached one point
  // past the widths below it.
  static int ExpAt(int level, int gained) {
    int sum = level > 1 ? 1 : 0;
    for (int l = 1; l < level; ++l) sum += LevelManager::Instance()->levelConfig()[l - 1].exp;
    return sum + gained;
  }
  // What the bar of `level` reads as its end: level 1 rises one point past its width.
  static int Need(int level) { return LevelManager::Instance()->levelConfig()[level - 1].exp + (level == 1 ? 1 : 0); }
  // The first level at least `width` experience wide.
  static int WideLevel(int width) {
    // The loop stops short of the level cap, so a test that uses the result gets a level that
    // shows its number rather than MAX.
    for (int l = 1; l < LevelManager::kMaxLevel; ++l)
      if (Need(l) >= width) return l;
    // This failure does not stop the test by itself; level 1 is returned just so that the function
    // has a value to give.
    ADD_FAILURE() << "no level is " << width << " wide";
    return 1;
  }

  // Declared before the run, so it is destroyed after it: the folder still exists while the
  // framework is being torn down.
  engine::testing::TempFolder folder;
  // Held as an optional so that the framework is built inside SetUp, once the storage path is
  // known. A plain member would be built before SetUp runs.
  std::optional<PanelRun> run;
  UIFrameLogic* hud = nullptr;
  UIAccount* account = nullptr;
  // Levels in the order they were announced, repeats included, so a test can tell one announcement
  // from two.
  std::vector<int> announced;
  // Gives the live record, not a copy: what a test writes here is what the screen reads at the
  // next event.
  DataUserSave& user() const { return DataUser::Instance()->GetDataUser(); }
};

// What a count writes frame by frame: 30 steps of a 30th of the distance, then the end figure.
std::vector<std::string> Counting(int start, int end, const std::string& tail = {}) {
  std::vector<std::string> texts;
  // Whole-number division drops the remainder. From 0 to 11 the step is 0, so the first 30 texts
  // read "0" and the last jumps to "11". Falling counts get a negative step.
  const int step = (end - start) / UIAccount::kCountFrames;
  for (int k = 0; k < UIAccount::kCountFrames; ++k) texts.push_back(std::to_string(start + k * step) + tail);
  texts.push_back(std::to_string(end) + tail);
  return texts;
}

// Pins two pure functions that need no screen, so this test uses no fixture.
TEST(UIAccountFormat, ExperienceFiguresTurnIntoThousandsFrom10000AndTheBarIsNeverEmpty) {
  const struct {
    int num;
    const char* text;
  } figures[] = {{0, "0"}, {-250, "-250"}, {9999, "9999"}, {10000, "10.0K"}, {12345, "12.3K"},
                 {12350, "12.4K"}, {250000, "250.0K"}};
  // The rows fix the edges: 9999 is still written in full, 10000 is the first in thousands, a
  // negative figure is left as it is, and 12350 rounds up to 12.4K.
  for (const auto& f : figures) EXPECT_EQ(UIAccount::FormatNum(f.num), f.text) << f.num;
  const struct {
    int exp, need;
    float fill;
  } bars[] = {{0, 100, 0.05f}, {50, 100, 0.05f + 4.0f / 9.0f}, {100, 100, 0.05f + 8.0f / 9.0f}, {5, 0, 0.05f}};
  // The fill is 0.05 plus eight ninths of the share: 50 of 100 gives 0.05 + 4/9, and a full bar
  // ends near 0.939, not at 1. A need of 0 gives the bare 0.05 instead of a division by zero.
  for (const auto& b : bars) EXPECT_NEAR(UIAccount::ExpFill(b.exp, b.need), b.fill, 1e-6f) << b.exp << "/" << b.need;
}

// Controls and effect parts are looked up by name in the template, so renaming one there shows up
// here rather than as a missing effect in play.
TEST_F(MainScreen, EveryControlIsBoundAndTheFlightsFindTheirParts) {
  // The controls are split over several loops because a braced list needs one element type, and
  // icons, containers and buttons are held by different reference types.
  for (const auto* control : {&hud->m_CoinIcon, &hud->m_ManaIcon, &hud->m_EnergyIcon, &hud->m_EventEnergyIcon,
                              &hud->m_DiamondIcon, &hud->m_WorkerIcon, &hud->m_AddEnergy})
    EXPECT_TRUE(control->get());
  for (const auto* control : {&hud->m_Coins, &hud->m_Mana, &hud->m_Energy, &hud->m_EventEnergy, &hud->m_Crystals,
                              &hud->m_Worker}) {
    ASSERT_TRUE(control->get());
    // UpdateCoinOrder and its siblings change the sorting of this canvas, so a counter without one
    // could not be lifted over a panel alone.
    EXPECT_NE(control->get()->gameObject()->GetComponent<engine::Canvas>(), nullptr) << "a counter sorts on its own";
  }
  for (const auto* control : {&hud->m_UserLevel, &hud->m_Order, &hud->m_Collection, &hud->m_ActivityToKen,
                              &hud->m_EventActivityToKen, &hud->m_Bottom, &hud->m_Center})
    EXPECT_TRUE(control->get());
  for (const auto* button : {&hud->m_OrderBtn, &hud->m_CollectionBtn, &hud->m_ActivityToKenBtn,
                             &hud->m_EventActivityToKenBtn, &hud->m_AddWorkerBtn, &hud->m_RemoveBtn})
    EXPECT_TRUE(button->get());
  // Pairs each container with the child that must lie beneath it. A slash in the name goes down a
  // level, so "effects_UIHomeLevel/Star" is a grandchild of the level badge.
  const struct {
    engine::Transform* under;
    const char* child;
  } parts[] = {{hud->m_Coins->transform(), "effects_UIgetcoins"},   {hud->m_Mana->transform(), "effects_UIgetpotion"},
               {hud->m_Energy->transform(), "effects_UIgetenergy"}, {hud->m_EventEnergy->transform(), "effects_UIgetenergy"},
               {hud->m_Crystals->transform(), "effects_UIgetdiamond"}, {hud->m_UserLevel->transform(), "effects_UIHomeLevel/Star"},
               {hud->m_OrderBtn->transform(), "Image"},             {hud->m_CollectionBtn->transform(), "Image"}};
  for (const auto& p : parts) EXPECT_NE(p.under->Find(p.child), nullptr) << p.under->name() << "/" << p.child;
}

TEST_F(MainScreen, TheLevelIsComputedWhenTheBarStartsAndAnnouncedOnce) {
  // Written before the first frame, because the level is worked out when the bar starts and no
  // experience event is sent in this test.
  user().exp = ExpAt(5, 7);
  run->app.Step();
  // Further frames give a repeated announcement the chance to appear; the list must still hold
  // exactly one 5.
  for (int i = 0; i < 5; ++i) run->app.Step();
  EXPECT_EQ(LevelManager::Instance()->GetUserLevel(), 5);
  EXPECT_EQ(announced, std::vector<int>{5});
  EXPECT_EQ(account->uiLevelText->text(), "5");
  // ExpAt(5, 7) is 48 + 7 = 55, and level 5 is 16 wide, so the bar reads "7/16".
  EXPECT_EQ(account->uiExpPrecent->text(), "7/" + UIAccount::FormatNum(Need(5)));
}

// The shipped level table at each boundary: the last point before a level-up leaves the bar one short of its end,
// and the point that fills it raises the level and starts the next bar empty.
TEST_F(MainScreen, TheExperienceBarFillsExactlyWhenTheLevelRises) {
  run->app.Step();
  const struct {
    int total, level;
    const char* figures;
  } boundaries[] = {{0, 1, "0/9"},    {8, 1, "8/9"},     {9, 2, "0/15"},   {23, 2, "14/15"}, {24, 3, "0/12"},
                    {35, 3, "11/12"}, {36, 4, "0/12"},   {47, 4, "11/12"}, {48, 5, "0/16"},  {63, 5, "15/16"},
                    {64, 6, "0/47"},  {110, 6, "46/47"}, {111, 7, "0/58"}};
  auto* fill = account->expProgresslinelight->GetComponent<engine::Image>();
  ASSERT_NE(fill, nullptr);
  for (const auto& b : boundaries) {
    user().exp = b.total;
    // The event carries the change, while the level and the figures come from the record, which is
    // why the total is written first. A change of 1 is too small to start a count, so the final
    // figures appear directly.
    GameEvent::EXP_UPDATED.Broadcast(1);
    run->app.Step();
    run->app.RunFor(0.4);
    EXPECT_EQ(LevelManager::Instance()->GetUserLevel(), b.level) << b.total;
    EXPECT_EQ(account->uiLevelText->text(), std::to_string(b.level)) << b.total;
    EXPECT_EQ(account->uiExpPrecent->text(), b.figures) << b.total;
    const std::string shown = b.figures;
    // The number parser stops at the slash, so "14/15" gives 14 here, and the part after the slash
    // gives 15. The expected fill is thus taken from the same figures the player reads.
    const int gained = std::stoi(shown), need = std::stoi(shown.substr(shown.find('/') + 1));
    EXPECT_NEAR(fill->fillAmount(), UIAccount::ExpFill(gained, need), 1e-4f) << b.total;
  }
}

// The limit is a change of 10 in either direction: 10 or less is written in one go on the next
// frame, while 11 already counts. The rows sit on both sides of that limit.
TEST_F(MainScreen, ACurrencyCountRunsOver30FramesUnlessTheChangeIsSmall) {
  run->app.Step();  // started
  const struct {
    const char* name;
    TypedEvent<int> event;
    // A pointer to member lets one table cover three different text fields; it is applied to the
    // live screen in the loop.
    engine::Ref<engine::Text> UIAccount::*text;
    std::string shown;
    int end;
    std::vector<std::string> frames;
  } cases[] = {
      {"coins up", GameEvent::COIN_UPDATED, &UIAccount::uiCoinText, "100", 400, Counting(100, 400)},
      {"coins spent", GameEvent::COIN_UPDATED, &UIAccount::uiCoinText, "400", 100, Counting(400, 100)},
      {"coins by 5", GameEvent::COIN_UPDATED, &UIAccount::uiCoinText, "100", 105, std::vector<std::string>(31, "105")},
      {"crystals by 10 down", GameEvent::CRYSTAL_UPDATED, &UIAccount::uiCrystalText, "50", 40,
       std::vector<std::string>(31, "40")},
      {"mana from no number", GameEvent::MANA_UPDATED, &UIAccount::uiManaText, "--", 300, Counting(0, 300)},
      {"mana by 11", GameEvent::MANA_UPDATED, &UIAccount::uiManaText, "0", 11, Counting(0, 11)},
  };
  for (const auto& c : cases) {
    engine::Ref<engine::Text> text = account->*c.text;
    // The count starts from the number on display, not from the user record, so the shown text is
    // the test's way to set the start. A text that is no number, such as "--", counts from 0.
    text->SetText(c.shown);
    c.event.Broadcast(c.end);
    // The broadcast only schedules the count. Of the 31 frames read next, the first still shows
    // the start value and the last shows the end.
    EXPECT_EQ(text->text(), c.shown) << c.name << ": the count waits a frame";
    EXPECT_EQ(Frames(text, 31), c.frames) << c.name;
  }
}

// Energy differs from the other currencies in two ways: the values 1 and 0 skip the wait of a
// frame, and the text carries the capacity behind a slash.
TEST_F(MainScreen, EnergyBelowTwoIsWrittenAtOnceAndAGainCountsToTheRecordsFigure) {
  run->app.Step();
  user().energy = 78;
  engine::Text* text = account->uiEnergyText.get();
  for (int low : {1, 0}) {
    user().curEnergy = low;
    GameEvent::ENERGY_UPDATED.Broadcast(low);
    // Read without running a frame, so a count that began on the next frame would still show the
    // old text here.
    EXPECT_EQ(text->text(), std::to_string(low) + "/78") << "at once";
  }
  text->SetText("5/78");
  user().curEnergy = 40;
  GameEvent::ENERGY_UPDATED.Broadcast(40);
  run->app.RunFor(0.15);
  const std::string middle = text->text();
  const int shown = std::stoi(middle.substr(0, middle.find('/')));
  // Only bounds are checked, because the exact figure after 0.15 s depends on how many frames fit
  // into that time.
  EXPECT_GT(shown, 5);
  EXPECT_LT(shown, 40);
  EXPECT_EQ(middle.substr(middle.find('/')), "/78");
  // Changed while the count is still running: an end text prepared when the count began would read
  // "40/78" and fail below.
  user().energy = 80;  // the end is written from the records
  run->app.RunFor(0.3);
  EXPECT_EQ(text->text(), "40/80");
}

// An experience count starts at the current figure minus the change, not at the text on display.
// With 50 in the level after a gain of 150 the start would be -100, below the level's own start,
// so the 50 is written without counting.
TEST_F(MainScreen, TheExperienceCountIsSkippedForSmallChangesAndForAGainThatCrossedALevel) {
  run->app.Step();
  // The cases go up to 300 within one level, so the level has to be wider than that; in a narrower
  // one the total would already belong to the next level.
  const int level = WideLevel(320);
  const std::string need = "/" + UIAccount::FormatNum(Need(level));
  const struct {
    const char* name;
    int inLevel, change;
    std::vector<std::string> frames;
  } cases[] = {
      {"a gain of 150", 300, 150, Counting(150, 300, need)},
      {"a loss of 150", 150, -150, Counting(300, 150, need)},
      {"a gain of 10", 300, 10, std::vector<std::string>(31, "300" + need)},
      {"a gain past the level's start", 50, 150, std::vector<std::string>(31, "50" + need)},
  };
  for (const auto& c : cases) {
    user().exp = ExpAt(level, c.inLevel);
    // For the loss, 150 minus -150 gives the start of 300, and the count runs down from there by 5
    // a frame.
    GameEvent::EXP_UPDATED.Broadcast(c.change);
    EXPECT_EQ(LevelManager::Instance()->GetUserLevel(), level) << c.name;
    EXPECT_EQ(Frames(account->uiExpPrecent, 31), c.frames) << c.name;
    EXPECT_EQ(account->uiLevelText->text(), std::to_string(level)) << c.name;
  }
}

// MAX replaces only the level number. The figures and the fill are worked out from the table's
// last level as for any other level.
TEST_F(MainScreen, AtTheLevelCapTheBarReadsMaxAndStillShowsTheLevelsShare) {
  user().exp = ExpAt(LevelManager::kMaxLevel, 30);
  run->app.Step();
  run->app.RunFor(0.4);
  EXPECT_EQ(account->uiLevelText->text(), "MAX");
  const int need = Need(LevelManager::kMaxLevel);
  EXPECT_EQ(account->uiExpPrecent->text(), "30/" + UIAccount::FormatNum(need));
  auto* fill = account->expProgresslinelight->GetComponent<engine::Image>();
  ASSERT_NE(fill, nullptr);
  EXPECT_NEAR(fill->fillAmount(), UIAccount::ExpFill(30, need), 1e-4f);
}

// At 77 of 78 the group shows and at 78 of 78 it goes, so capacity itself counts as full, as does
// anything above it.
TEST_F(MainScreen, TheCountdownGroupShowsExactlyWhileEnergyIsBelowCapacity) {
  run->app.Step();
  engine::GameObject* group = account->energyTimeGo.get();
  const struct {
    int cur, cap;
    bool shown;
  } cases[] = {{10, 78, true}, {77, 78, true}, {78, 78, false}, {120, 78, false}};
  for (const auto& c : cases) {
    user().curEnergy = c.cur;
    user().energy = c.cap;
    // A marker text the screen would not write by itself. If the handler left early while the
    // group is hidden, "kept" would still stand there.
    account->uiEnergyTimeText->SetText("kept");
    GameEvent::ENERGY_TIME_UPDATE.Broadcast();
    EXPECT_EQ(group->activeSelf(), c.shown) << c.cur << "/" << c.cap;
    EXPECT_EQ(account->uiEnergyTimeText->text(), "00:00") << "the seconds are written either way";
  }
  // Reads its time through a reference to a local of the test, so the time can be changed after
  // the port has taken ownership of the fake.
  struct ClickIsland final : EventIsland::Absent {
    explicit ClickIsland(const int& time) : time(time) {}
    int EventEnergy() override { return 3; }
    int EventEnergyCapacity() override { return 10; }
    int EventEnergyTime() override { return time; }
    const int& time;
  };
  int time = 125;
  ports::Install<EventIsland>(std::make_unique<ClickIsland>(time));
  GameEvent::EVENT_ENERGY_TIME_UPDATE.Broadcast();
  EXPECT_TRUE(account->eventEnergyTimeGo->activeSelf());
  // 125 seconds are 2 minutes and 5 seconds. The group shows because 3 is below the capacity of
  // 10.
  EXPECT_EQ(account->uiEventEnergyTimeText->text(), "02:05");
  time = -1;  // none due: the text stays
  GameEvent::EVENT_ENERGY_TIME_UPDATE.Broadcast();
  EXPECT_EQ(account->uiEventEnergyTimeText->text(), "02:05");
}

// The order value does two jobs: it is written to the canvas as it stands, and the single value
// 301 also moves the canvas to the upper layer.
TEST_F(MainScreen, ACounterIsLiftedAbovePanelsWith301AndPutBackWithAnyOtherOrder) {
  using Update = void (*)(UIFrameLogic&, int);
  // Lambdas that capture nothing turn into plain function pointers, so each row can pair an update
  // method with the counter it must affect.
  const struct {
    Update update;
    engine::Ref<engine::RectTransform> UIFrameLogic::*counter;
  } counters[] = {{[](UIFrameLogic& h, int o) { h.UpdateCoinOrder(o); }, &UIFrameLogic::m_Coins},
                  {[](UIFrameLogic& h, int o) { h.UpdateManaOrder(o); }, &UIFrameLogic::m_Mana},
                  {[](UIFrameLogic& h, int o) { h.UpdateEnergyOrder(o); }, &UIFrameLogic::m_Energy},
                  {[](UIFrameLogic& h, int o) { h.UpdateEventEnergyOrder(o); }, &UIFrameLogic::m_EventEnergy},
                  {[](UIFrameLogic& h, int o) { h.UpdateCrystalsOrder(o); }, &UIFrameLogic::m_Crystals},
                  {[](UIFrameLogic& h, int o) { h.UpdateWorkerOrder(o); }, &UIFrameLogic::m_Worker}};
  auto canvasOf = [this](engine::Ref<engine::RectTransform> UIFrameLogic::*counter) {
    return (hud->*counter)->gameObject()->GetComponent<engine::Canvas>();
  };
  for (const auto& c : counters) {
    engine::Canvas* canvas = canvasOf(c.counter);
    // The sequence ends on 301 again, which shows that a counter can be lifted after being put
    // back, and leaves it lifted for the check on the other counters.
    for (auto [order, layer] : {std::pair{301, "EF3"}, {0, "UI2"}, {5, "UI2"}, {301, "EF3"}}) {
      c.update(*hud, order);
      EXPECT_EQ(canvas->sortingLayerName(), layer) << (hud->*c.counter)->name() << " " << order;
      EXPECT_EQ(canvas->sortingOrder(), order);
    }
    for (const auto& other : counters) {  // only its own counter is lifted
      if (other.counter == c.counter) continue;
      EXPECT_EQ(canvasOf(other.counter)->sortingLayerName(), "UI2");
    }
    // Puts this counter back, as the next row expects the others to be on the lower layer.
    c.update(*hud, 0);
  }
  // The level badge takes no part in the lifting: the call leaves it without a canvas of its own.
  hud->UpdateExpOrder(301);
  EXPECT_EQ(hud->m_UserLevel->gameObject()->GetComponent<engine::Canvas>(), nullptr);
  // The layer names only help if the engine ranks them this way; with the two swapped, a lifted
  // counter would sink behind the panels.
  EXPECT_GT(engine::SortingLayer::GetLayerValueFromName("EF3"), engine::SortingLayer::GetLayerValueFromName("UI2"));
}

// The request goes through the Hud port, as it does for other features, and must end up at the
// screen this fixture made; that is why the current instance is checked first.
TEST_F(MainScreen, ThePanelManagersBarsHideTheBottomAndCentreBarsButNotTheTopBar) {
  hud::InstallPorts();
  run->app.Step();
  ASSERT_EQ(UIFrameLogic::instance(), hud);
  auto show = [](bool on) { ports::Use<Hud>().ShowMainBars(on); };
  show(false);
  EXPECT_FALSE(hud->m_Bottom->gameObject()->activeSelf());
  EXPECT_FALSE(hud->m_Center->gameObject()->activeSelf());
  // Tests the whole chain of parents, because the badge would also vanish if one of its containers
  // were switched off.
  EXPECT_TRUE(hud->m_UserLevel->gameObject()->activeInHierarchy()) << "the top bar stays";
  show(true);
  EXPECT_TRUE(hud->m_Bottom->gameObject()->activeSelf());
  EXPECT_TRUE(hud->m_Center->gameObject()->activeSelf());
  // Unlike the port call above, this switches the screen's root object, so the top bar goes with
  // the rest.
  hud->HideOrShowAll(false);
  EXPECT_FALSE(hud->gameObject()->activeSelf());
}

TEST_F(MainScreen, AShipFlownIntoTheTravelButtonPlaysItsPressAndItSettlesBack) {
  hud::InstallPorts();
  run->app.Step();
  ASSERT_TRUE(hud->m_TravelBtn.get());
  auto* animator = hud->m_TravelBtn->gameObject()->GetComponent<engine::Animator>();
  ASSERT_NE(animator, nullptr);
  ports::Use<Hud>().PressTravelButton();
  // Read straight after the call, with no frame in between: the press has to begin at once, and
  // one second later the button must be at rest again.
  EXPECT_EQ(animator->currentStateName(), "Pressed");
  run->app.RunFor(1.0);
  EXPECT_EQ(animator->currentStateName(), "Normal");
}

TEST_F(MainScreen, ACutOutMovesTheLeftEdgeInBy70PercentOfItsWidth) {
  run->app.Step();
  auto* rect = hud->gameObject()->transformAs<engine::RectTransform>();
  // Equal widths mean there is no cut-out, so nothing may move even after the time a slide takes.
  hud->ApplySafeArea(1080, 1080);
  EXPECT_EQ(hud->safeAreaX, 0);
  run->app.RunFor(0.4);
  EXPECT_EQ(rect->offsetMin().x, 0);
  hud->ApplySafeArea(2400, 2280);
  // The two widths differ by 2400 - 2280 = 120, and 70 percent of that is 84. The target is set at
  // once, while the edge itself slides there.
  EXPECT_FLOAT_EQ(hud->safeAreaX, 84);
  run->app.RunFor(0.1);
  EXPECT_GT(rect->offsetMin().x, 0);
  // Strictly between start and target after 0.1 s, which proves that the edge slides instead of
  // jumping.
  EXPECT_LT(rect->offsetMin().x, 84);
  run->app.RunFor(0.3);
  EXPECT_FLOAT_EQ(rect->offsetMin().x, 84);
  // The right edge stays put: the inset belongs to the side with the cut-out.
  EXPECT_FLOAT_EQ(rect->offsetMax().x, 0);
}

// Level 3 leaves both free packs alone, level 6 ends the big one and level 7 ends both. The plus
// sign appears as soon as one of the two is gone.
TEST_F(MainScreen, ANewLevelQueuesTheLevelUpPanelAndEndsTheFreePacksFromLevelsSixAndSeven) {
  run->app.Step();
  UIManager* manager = UIManager::Instance();
  const struct {
    int level;
    bool bigPack, scratchPack, plusShown;
  } cases[] = {{3, true, true, false}, {6, false, true, true}, {7, false, false, true}};
  for (const auto& c : cases) {
    // Entries from the previous level would otherwise stand first in the queue and be taken for
    // this level's panel.
    manager->executeQueue.clear();
    // Both packs are given back for each row, because the handler clears them and a later row
    // would find them already gone.
    user().freebigEnergyPack = user().freeScratchEnergyPack = true;
    // Hidden beforehand, so that a visible sign can only have been switched on by the handler.
    hud->m_AddEnergy->gameObject()->SetActive(false);
    GameEvent::UPDATE_USER_LEVEL_EFFECT.Broadcast(c.level);
    ASSERT_FALSE(manager->executeQueue.empty());
    const CallbackObejct& queued = *manager->executeQueue[0];
    for (size_t i = 1; i < manager->executeQueue.size(); ++i) {  // a new recipe (-1), then the cap's tip (1)
      const CallbackObejct& next = *manager->executeQueue[i];
      EXPECT_TRUE(next.moduleName == ModuleEnum::UINewRecipeUnlockedLogic || next.moduleName == ModuleEnum::UIMaxLevelTipLogic);
      // Priorities must rise along the queue, which keeps the level-up panel at -2 ahead of
      // whatever else the new level brings.
      EXPECT_GT(next.priority, manager->executeQueue[i - 1]->priority);
      EXPECT_FLOAT_EQ(next.delay, 1.3f);
    }
    EXPECT_EQ(queued.moduleName, ModuleEnum::UILevelUpLogic);
    EXPECT_EQ(queued.priority, -2);
    EXPECT_FLOAT_EQ(queued.delay, 0.1f);
    EXPECT_TRUE(queued.isHideUI);
    EXPECT_EQ(user().freebigEnergyPack, c.bigPack) << c.level;
    EXPECT_EQ(user().freeScratchEnergyPack, c.scratchPack) << c.level;
    EXPECT_EQ(hud->m_AddEnergy->gameObject()->activeSelf(), c.plusShown) << c.level;
  }
  // A spent pack shows the plus sign at any level.
  user().freeScratchEnergyPack = false;
  // Level 2 ends no pack by itself, so the sign shows here because of the pack spent a line
  // earlier.
  GameEvent::UPDATE_USER_LEVEL_EFFECT.Broadcast(2);
  EXPECT_TRUE(hud->m_AddEnergy->gameObject()->activeSelf());
}

TEST_F(MainScreen, FromLevel3TheBoardsWorkerPiecesGoToTheWorkerCounter) {
  run->app.Step();
  engine::GameObject::Create("UIMap")->AddComponent<UIMap>();  // an empty board: only the codex's part shows
  struct Entries final : Codex::Absent {
    int collected = 0;
    void ClearWorkers() override { ++collected; }
  };
  auto codex = std::make_unique<Entries>();
  // Taken before the fake is handed to the port. Moving the owning pointer does not move the
  // object, so the reference keeps reading the live counter.
  const int& collected = codex->collected;
  ports::Install<Codex>(std::move(codex));
  // The level just below the limit has to leave the pieces alone; only the next broadcast may
  // collect them.
  GameEvent::UPDATE_USER_LEVEL_EFFECT.Broadcast(2);
  EXPECT_EQ(collected, 0);
  GameEvent::UPDATE_USER_LEVEL_EFFECT.Broadcast(3);
  EXPECT_EQ(collected, 1);
}

// The first start does the one-time set-up and marks the screen as inited; a second start must
// skip that work and still report the guide as finished.
TEST_F(MainScreen, TheFirstGameStartSetsTheScreenUpAndALaterOneOnlyReportsTheGuideFinished) {
  run->app.Step();
  int guideFinished = 0;
  GameEvent::GUIDE_FINISHED.AddListener([&guideFinished] { ++guideFinished; });
  // One worker of three is free, as if the game had stopped while two were busy. The first start
  // has to bring this back to 3.
  user().worker = 3;
  user().curWorker = 1;
  user().crashVideoRewards = {1, 1, 1};
  struct ExtraWorkerOffer final : Rewards::Absent {
    explicit ExtraWorkerOffer(const bool& offered) : offered(offered) {}
    bool AddWorkerBtnActive() override { return offered; }
    const bool& offered;
  };
  // The port reads this flag through a reference, so the offer can be withdrawn later without
  // installing a new port.
  bool offered = true;
  ports::Install<Rewards>(std::make_unique<ExtraWorkerOffer>(offered));
  // Switched on first, so that finding it hidden afterwards shows that the game start hid it.
  hud->m_ActivityToKen->gameObject()->SetActive(true);

  GameEvent::GAME_START.Broadcast();
  EXPECT_TRUE(hud->inited);
  EXPECT_EQ(guideFinished, 1);
  EXPECT_EQ(user().curWorker, 3) << "workers lost mid-job come back";
  EXPECT_FALSE(hud->m_ActivityToKen->gameObject()->activeSelf());
  EXPECT_TRUE(hud->m_Shop->gameObject()->activeSelf()) << "a finished tutorial has revealed the shop";
  EXPECT_TRUE(hud->m_AddWorkerBtn->gameObject()->activeSelf());
  // Counted again after the second start: a set-up that ran twice would leave two timers under
  // this tag.
  EXPECT_EQ(hud->TimersOf(UIBase::kDefaultTimerTag).size(), 1u);
  // A reference to the manager's queue, so the size check at the end also sees anything added by
  // the second start.
  const auto& queue = UIManager::Instance()->executeQueue;
  ASSERT_EQ(queue.size(), 1u);
  EXPECT_EQ(queue[0]->moduleName, ModuleEnum::UISurveySuccessLogic);
  EXPECT_FALSE(queue[0]->isHideUI);
  EXPECT_EQ(queue[0]->priority, 1);
  // The cast needs the exact stored type and throws on any other, so this also pins the type the
  // reward panel is given.
  const auto rewards = std::any_cast<engine::OrderedMap<std::string, int>>(queue[0]->args.at(0));
  EXPECT_EQ(rewards.at("energy"), 150);
  EXPECT_EQ(std::any_cast<int>(queue[0]->args.at(1)), 1);

  // Both values are set against the first outcome: if the set-up ran again, the workers would
  // return to 3 and the button would follow the withdrawn offer.
  offered = false;
  user().curWorker = 0;
  GameEvent::GAME_START.Broadcast();
  EXPECT_EQ(guideFinished, 2);
  EXPECT_EQ(user().curWorker, 0) << "nothing else runs again";
  EXPECT_TRUE(hud->m_AddWorkerBtn->gameObject()->activeSelf());
  EXPECT_EQ(hud->TimersOf(UIBase::kDefaultTimerTag).size(), 1u);
  EXPECT_EQ(queue.size(), 1u);
}

// Pieces an event kept for the main board become a reward ship there, presented by the reward panel; away from
// the main island they wait.
TEST_F(MainScreen, PiecesAnEventKeptForTheMainBoardComeBackAsAShipOnTheMainIsland) {
  run->app.Step();
  struct KeptLoot final : Rush::Absent {
    std::vector<std::pair<std::string, int>> kept{{"A1", 2}, {"PR_A1", 1}};
    // Hands the pieces over and leaves the list empty in the same step, so they can be taken once.
    // The size left in the list thus tells whether anyone has asked.
    std::vector<std::pair<std::string, int>> TakeEventLooks() override { return std::exchange(kept, {}); }
  };
  auto rush = std::make_unique<KeptLoot>();
  // A plain pointer kept for the checks below; the port owns the fake from the next line on.
  KeptLoot* kept = rush.get();
  ports::Install<Rush>(std::move(rush));
  DataShip::Instance()->Init();
  // The first start happens away from the main island: no ship may appear, and the pieces must not
  // be taken from the event either, or they would be lost.
  GameManager::Instance()->currentLandName = "Event1";
  GameEvent::GAME_START.Broadcast();
  EXPECT_TRUE(DataShip::Instance()->GetShipList().empty());
  EXPECT_EQ(kept->kept.size(), 2u) << "still kept by the event";

  GameManager::Instance()->currentLandName = "Main";
  // This is the second start for the same screen, so bringing the pieces back cannot be part of
  // the one-time set-up.
  GameEvent::GAME_START.Broadcast();
  const std::vector<DataShip::ShipData*> ships = DataShip::Instance()->GetShipList();
  ASSERT_EQ(ships.size(), 1u);
  EXPECT_EQ(ships[0]->loots.at("A1"), 2);
  EXPECT_EQ(ships[0]->loots.at("PR_A1"), 1);
  const CallbackObejct* queued = UIManager::Instance()->GetQueueUI(ModuleEnum::UIShipRewardLogic);
  ASSERT_NE(queued, nullptr);
  EXPECT_EQ(queued->priority, -10);
  EXPECT_FALSE(queued->isHideUI);
  // The panel is told which ship to present by its index, so it has to match the ship just
  // created.
  EXPECT_EQ(std::any_cast<int32_t>(queued->args.at(0)), ships[0]->shipIndex);
}

TEST_F(MainScreen, CountdownLabelsShowTheirTimeLeftAndDestroyedOnesAreDropped) {
  run->app.Step();
  const int now = Utils::GetTimeStamp();
  std::vector<engine::Text*> labels;
  for (int i = 0; i < 5; ++i)
    labels.push_back(engine::GameObject::Create("Label")->AddComponent<engine::Text>());
  // 90000 s is one day and one hour. 3700 s is 1 h 1 min and reads "01:01" as hours and minutes,
  // while 65 s reads "01:05" as minutes and seconds. A time already past reads "00:00".
  const int durations[] = {-10, 90000, 3700, 65, 100};
  for (int i = 0; i < 5; ++i) hud->delayObjects.push_back({now, durations[i], engine::Ref<engine::Text>(labels[i])});
  // Destroyed at once rather than at the end of a frame, because the update is called next with no
  // frame in between.
  engine::Object::DestroyImmediate(labels[4]->gameObject());
  EXPECT_TRUE(hud->UpdateTime(0));
  EXPECT_EQ(labels[0]->text(), "00:00");
  EXPECT_EQ(labels[1]->text(), "1d 01h");
  EXPECT_EQ(labels[2]->text(), "01:01");
  EXPECT_EQ(labels[3]->text(), "01:05");
  // Only the entry whose label was destroyed goes. The one whose time has run out stays in the
  // list and keeps showing zero.
  EXPECT_EQ(hud->delayObjects.size(), 4u);
  EXPECT_TRUE(hud->remove.empty());
}

}  // namespace

// ---- The click table, the task list, the reveals and the level-up flow --------------------------------------

namespace {

// A panel that only records that it was opened, and with what.
class ClickOpened final : public UIViewBase {};

// Each argument as a short text, so a table of cases can say what a panel was given.
std::string ArgsText(const UIArgList& args) {
  std::string text;
  for (const std::any& a : args) {
    if (!text.empty()) text += ",";
    // The pointer form of the cast gives null on another type, so the kinds can be tried in turn.
    // The match is exact: two ints read "4,1", a string gets quotes, and a type not listed here
    // reads "?".
    if (const int* i = std::any_cast<int>(&a)) text += std::to_string(*i);
    else if (const bool* b = std::any_cast<bool>(&a)) text += *b ? "true" : "false";
    else if (const std::string* s = std::any_cast<std::string>(&a)) text += "'" + *s + "'";
    else text += "?";
  }
  return text;
}

// Hands back whatever slots the test has set; a slot left at its default stands for no rush.
struct ClickRushes final : Rush::Absent {
  Slot activity, event;
  Slot ActivitySlot() override { return activity; }
  Slot EventSlot() override { return event; }
};
// Acts as an island whose exchange rules and pieces are set by the test. A rule left unset has no
// needs to report.
struct ClickIsland final : EventIsland::Absent {
  // The needs of rules A and B, and the pieces standing on the island by id.
  std::optional<std::vector<Need>> rules[2];
  std::map<std::string, int> pieces;
  std::optional<std::vector<Need>> ExchangeNeeds(int tab) override {
    // The range check comes first, so a tab outside 0 and 1 never reaches the array and gets the
    // same answer as an unset rule.
    return tab >= 0 && tab < 2 ? rules[tab] : std::nullopt;
  }
  // Asks whether the id is present before indexing, since indexing a map would insert the missing
  // id.
  int PieceNumByObid(const std::string& obid) override { return pieces.count(obid) ? pieces[obid] : 0; }
  // Rule `tab` asks for one piece the island holds.
  void Tradeable(int tab) {
    // Sets the need and the matching piece together: Tradeable(0) asks for one "NPC_T0" and puts
    // one on the island. The other rule keeps what it had.
    rules[tab] = std::vector<Need>{{"NPC_T" + std::to_string(tab), 1}};
    pieces["NPC_T" + std::to_string(tab)] = 1;
  }
  std::string CurrentName() override { return "Event1"; }
};
// Notes the requests in order instead of carrying them out, so a tap that opens no panel can still
// be seen to have done its work.
struct Cloud final : CloudSave::Absent {
  int resume = 0, upload = 0;
  std::vector<std::string> calls;
  int WaitingResumeStorage() override { return resume; }
  int WaitingUploadStorage() override { return upload; }
  void CompareCloudStorage() override { calls.push_back("compare"); }
  void ForceStoreUserData() override { calls.push_back("upload"); }
};
struct ExtraWorker final : Rewards::Absent {
  bool freeUsed = false;
  int startTime = 0;
  bool ExtraWorkerFreeUsed() override { return freeUsed; }
  int ExtraWorkerStartTime() override { return startTime; }
};
// Stands in for the quest system. The tasks shown and the quests that exist are separate lists,
// because the shop rule asks about existence and not about the task list.
struct TaskQuests final : Quests::Absent {
  std::vector<Task> tasks;
  std::vector<std::string> existing;
  std::vector<Task> ShownTasks() override { return tasks; }
  std::optional<Task> ShownTask(std::string_view id) override {
    for (const Task& t : tasks)
      if (t.questId == id) return t;
    return std::nullopt;
  }
  bool QuestIsExist(std::string_view id) override {
    return std::find(existing.begin(), existing.end(), id) != existing.end();
  }
  bool IsQuestFinished(std::string_view) override { return false; }
};

// The main screen with every module bound to a recording panel, and the ports a test may set.
class MainScreenPanels : public MainScreen {
 protected:
  void SetUp() override {
    // The base set-up comes first: binding needs the running framework, and the screen has to
    // exist before it is stepped.
    MainScreen::SetUp();
    for (int v = 2; v < Modules::kCount; ++v) Bind(static_cast<ModuleEnum>(v));
    // The fakes go in before the first frame, so the screen meets them already when it starts.
    rushes = Install<Rush, ClickRushes>();
    island = Install<EventIsland, ClickIsland>();
    cloud = Install<CloudSave, Cloud>();
    worker = Install<Rewards, ExtraWorker>();
    quests = Install<Quests, TaskQuests>();
    GameEvent::GUIDE_TASK_TIP_STEP.AddListener([this](int step) { tipSteps.push_back(step); });
    run->app.Step();  // started
  }
  // Installs a fake and returns a plain pointer to it. The port owns the object, so the pointer is
  // good until another one is installed for the same port.
  template <class Port, class Fake>
  Fake* Install() {
    auto made = std::make_unique<Fake>();
    Fake* out = made.get();
    ports::Install<Port>(std::move(made));
    return out;
  }
  void Bind(ModuleEnum module) {
    PanelClass pc;
    pc.name = "Opened";
    // The module is captured by value because the creator is called long after Bind has returned.
    pc.create = [this, module](const UIArgList& args) -> UIBase* {
      opened.emplace_back(module, ArgsText(args));
      auto* go = engine::GameObject::CreateWith<engine::RectTransform>(
          std::string(Modules::Name(module)), LayerManager::Instance()->GetTransformLayer(CoreUILayer::Popup));
      return go->AddComponent<ClickOpened>();
    };
    // The cast is sound because the creator above makes no other panel type for these modules.
    pc.close = [](UIBase& panel) { static_cast<ClickOpened&>(panel).OnClose(); };
    run->manager->SetModuleClass(module, pc);
  }
  // Shows the control and every container above it, as the features that reveal it would.
  void Reveal(engine::GameObject* control) {
    // Walks up to the screen's root and stops there, so a tap is not lost to a hidden container.
    // Parts that are not above the control keep their state.
    for (engine::Transform* t = control->transform(); t && t != hud->transform(); t = t->parent())
      t->gameObject()->SetActive(true);
  }
  engine::GameObject* Control(const std::string& name) {
    // Searches level by level, so of two parts with the same name the one nearer the root is
    // found.
    engine::Transform* found = hud->transform()->FindBreadthFirst(name);
    EXPECT_NE(found, nullptr) << name;
    return found ? found->gameObject() : nullptr;
  }
  // Taps the named control through the input feed and closes whatever it opened.
  std::vector<std::pair<ModuleEnum, std::string>> TapOpens(const std::string& name) {
    opened.clear();
    engine::GameObject* control = Control(name);
    if (!control) return {};
    Reveal(control);
    run->Tap(control);
    // Copied before the panels are closed, so the result does not depend on anything that happens
    // to the record afterwards.
    auto seen = opened;
    for (const auto& [module, args] : seen) run->manager->CloseUI(module);
    run->app.RunFor(0.7);
    return seen;
  }
  // Lists active children only, because the template and the items resting in the pool may lie
  // under the same parent.
  std::vector<std::string> ItemNames() {
    std::vector<std::string> names;
    for (int i = 0; i < hud->taskContent->childCount(); ++i) {
      engine::Transform* c = hud->taskContent->GetChild(i);
      if (c->gameObject()->activeSelf()) names.push_back(c->gameObject()->name());
    }
    return names;
  }
  // A quest item waiting for its flight is active but fully transparent, so the tests look at its
  // alpha and not at its active flag.
  static float Alpha(engine::GameObject* go) { return go->GetComponent<engine::CanvasGroup>()->alpha(); }

  std::vector<std::pair<ModuleEnum, std::string>> opened;
  std::vector<int> tipSteps;
  ClickRushes* rushes = nullptr;
  ClickIsland* island = nullptr;
  Cloud* cloud = nullptr;
  ExtraWorker* worker = nullptr;
  TaskQuests* quests = nullptr;
};

using M = ModuleEnum;
using Opens = std::vector<std::pair<ModuleEnum, std::string>>;

TEST_F(MainScreenPanels, EveryButtonTappedOpensItsModuleWithItsArguments) {
  // Coins and crystals open nothing while the shop is locked, so it is shown before the table
  // runs.
  hud->ShowShop();
  hud->EventGuideItem = "OB_A1";
  user().freebigEnergyPack = true;
  // Rows run in order and keep what earlier rows arranged. The three energy rows go from the big
  // pack to the scratch pack to none, and once both exchange rules can be met the first one wins.
  // Moving a row can change what the next ones expect.
  const struct {
    const char* button;
    std::function<void()> arrange;
    Opens opens;
  } cases[] = {
      {"OrderBtn", {}, {{M::UIOrderLogic, ""}}},
      {"TravelBtn", {}, {{M::UILandPortalLogic, ""}}},
      {"CollectionBtn", {}, {{M::UICollectionLogic, ""}}},
      {"RemoveBtn", {}, {{M::UIRemoveTileLogic, ""}}},
      {"GMBtn", {}, {{M::UIGMDebugLogic, ""}}},
      {"DailyBtn", {}, {{M::UITaskDailyLogic, ""}}},
      {"ShopBtn", {}, {{M::UIShopLogic, "2"}}},
      {"AddEnergyBtn", {}, {{M::UIShopLogic, "4,1"}}},
      {"AddEnergyBtn", [this] { user().freebigEnergyPack = false; user().freeScratchEnergyPack = true; },
       {{M::UIShopLogic, "4,2"}}},
      {"AddEnergyBtn", [this] { user().freeScratchEnergyPack = false; }, {{M::UIShopLogic, "4,0"}}},
      {"AddEventEnergyBtn", {}, {{M::UIShopLogic, "4"}}},
      {"AddCoinsBtn", {}, {{M::UIShopLogic, "1"}}},
      {"AddCrystalsBtn", {}, {{M::UIGemShopLogic, ""}}},
      {"AddWorkerBtn", {}, {{M::UIExtraWorkerBuyLogic, "-1"}}},
      {"AddWorkerBtn", [this] { worker->freeUsed = true; }, {{M::UIExtraWorkerBuyLogic, "701000"}}},
      {"AddWorkerBtn", [this] { worker->startTime = 100; }, {{M::UIExtraWorkerTimeLogic, ""}}},
      {"SettingBtn", {}, {{M::UISettingLogic, ""}}},
      {"ActivityToKenBtn", [this] { rushes->activity = {"Chest", "Main", 0, Utils::GetTimeStamp() + 60}; },
       {{M::UIRushChestActivityLogic, "false"}}},
      {"ActivityToKenBtn", [this] { rushes->activity = {"Holiday3", "Main", 0, Utils::GetTimeStamp() + 60}; }, {}},
      {"ActivityToKenBtn", [this] { rushes->activity = {"Holiday3", "Main", Utils::GetTimeStamp() + 60, 0}; },
       {{M::UIActivityTokenPrepareLogic, "'Main'"}}},
      {"EventToKenBtn", [this] { rushes->event = {"Halloween", "EventIsland", Utils::GetTimeStamp() + 60, 0}; },
       {{M::UIActivityTokenPrepareLogic, "'EventIsland'"}}},
      {"EventActivityToKenBtn", {}, {{M::UIActivityTokenPrepareLogic, "'EventIsland'"}}},
      {"ActivityBuildingPowerBtn", {}, {{M::UIBuildingPowerLogic, ""}}},
      {"ActivityEnergeticTimeBtn", {}, {{M::UIEnergeticTimeLogic, ""}}},
      {"ActivityEnergyFireflyBtn", {}, {{M::UIEnergyFireflyLogic, ""}}},
      {"ActivityGoldAcceleratorBtn", {}, {{M::UIGoldAcceleratorLogic, ""}}},
      {"ActivityGrowWildlyBtn", {}, {{M::UIGrowWildlyLogic, ""}}},
      {"ActivityLuckyShopperBtn", {}, {{M::UILuckyShopperLogic, ""}}},
      {"ActivityMasterChefBtn", {}, {{M::UIMasterChefLogic, ""}}},
      {"StorageNormalBtn", [this] { cloud->resume = 1; }, {}},
      {"ActivityExchangeBtn", {}, {{M::UIChangePanelLogic, "0"}}},
      {"ActivityExchangeBtn", [this] { island->Tradeable(1); }, {{M::UIChangePanelLogic, "1"}}},
      {"ActivityExchangeBtn", [this] { island->Tradeable(0); }, {{M::UIChangePanelLogic, "0"}}},
      {"ActivityProgressBtn", {}, {{M::UIUnlockProgressPanelLogic, ""}}},
      {"EventGuideBtn", {}, {{M::UIEventGuidePanelLogic, "'OB_A1'"}}},
      {"SpecialBtn", {}, {}},
      {"TaskBtn", {}, {}},
  };
  for (const auto& c : cases) {
    if (c.arrange) c.arrange();
    EXPECT_EQ(TapOpens(c.button), c.opens) << c.button;
  }
  // The storage row opens no panel, so its effect is read here: one comparison and no upload.
  EXPECT_EQ(cloud->calls, std::vector<std::string>{"compare"}) << "the cloud copy is compared";
  EXPECT_FALSE(hud->m_StorageNormalBtn->gameObject()->activeSelf()) << "and the button goes";
  // Step 6 comes from the travel button and step 3 from the shop button. The plus buttons also
  // open the shop panel but add no step of their own.
  EXPECT_EQ(tipSteps, (std::vector<int>{6, 3})) << "the travel and shop buttons step the task tip";
}

TEST_F(MainScreenPanels, ButtonsRefuseWhatTheirRulesRefuse) {
  // The shop is still locked: coins and crystals open nothing, energy only hides its tip.
  hud->HideShop();
  engine::GameObject* tip = hud->m_Energy->transform()->Find("EnergyBubbleTip")->gameObject();
  tip->SetActive(true);
  EXPECT_TRUE(TapOpens("AddCoinsBtn").empty());
  EXPECT_TRUE(TapOpens("AddCrystalsBtn").empty());
  // Tapping a control switches on its containers, so the hidden state is set up again before the
  // energy button is tried.
  hud->HideShop();
  hud->ShowEnergy();  // the energy sign shows by its own rules (a free pack), without the shop
  EXPECT_TRUE(TapOpens("AddEnergyBtn").empty());
  // The tip is gone although no panel opened, which shows that the press did arrive and was turned
  // down by the shop rule.
  EXPECT_FALSE(tip->activeSelf());
  // A panel open or queued: the travel button only steps the tip.
  run->manager->OpenUI(ModuleEnum::UIExplainLogic);
  EXPECT_TRUE(TapOpens("TravelBtn").empty());
  EXPECT_EQ(tipSteps, std::vector<int>{6});
  run->manager->CloseUI(ModuleEnum::UIExplainLogic);
  // No rush in a slot: its token button goes.
  EXPECT_TRUE(TapOpens("ActivityToKenBtn").empty());
  // The tap itself had just revealed this button, so finding it hidden means that the handler
  // removed it.
  EXPECT_FALSE(hud->m_ActivityToKen->gameObject()->activeSelf());
  EXPECT_TRUE(TapOpens("EventToKenBtn").empty());
  EXPECT_FALSE(hud->m_EventToKen->gameObject()->activeSelf());
  // An event island's gate also reports what its board raised.
  GameManager::Instance()->currentLandName = "Event1";
  GameManager::Instance()->bubbleTips = {"workerIdle", "energyFull"};
  EXPECT_EQ(TapOpens("TravelBtn"), (Opens{{M::UILandPortalLogic, ""}}));
  EXPECT_EQ(TapOpens("ShopBtn"), (Opens{{M::UIShopLogic, "4"}})) << "the energy tab away from the main island";
}

// A "+" whose sign is not drawn is not there: a press on its hit area does nothing, even with the shop open.
TEST_F(MainScreenPanels, APlusButtonWhoseSignIsHiddenCannotBePressed) {
  hud->ShowShop();
  hud->ShowEnergy();
  engine::GameObject* tip = hud->m_Energy->transform()->Find("EnergyBubbleTip")->gameObject();
  const struct {
    const char* button;
    engine::Image* sign;
  } cases[] = {{"AddEnergyBtn", hud->m_AddEnergy.get()},
               {"AddEventEnergyBtn", hud->m_AddEventEnergy.get()},
               {"AddCoinsBtn", hud->m_AddCoins.get()},
               {"AddCrystalsBtn", hud->m_AddCrystals.get()},
               {"AddWorkerBtn", hud->m_AddWorker.get()}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.button);
    ASSERT_NE(c.sign, nullptr);
    // A tap reveals the button and what is above it. The sign is neither, so it stays hidden
    // through the tap.
    c.sign->gameObject()->SetActive(false);
    // An accepted energy press hides this tip, as the refusal test shows, so a tip still visible
    // means that the press never reached its handler.
    tip->SetActive(true);
    EXPECT_TRUE(TapOpens(c.button).empty());
    EXPECT_TRUE(tip->activeSelf()) << "nothing was pressed";
    c.sign->gameObject()->SetActive(true);
    EXPECT_FALSE(TapOpens(c.button).empty()) << "its sign drawn again, it opens its panel";
  }
}

TEST_F(MainScreenPanels, APanelNotInTheGameIsAskedForByModuleAndThePanelManagerSaysSo) {
  // Removes the module from the manager's list, so the button asks for a panel that the manager
  // cannot make.
  run->manager->moduleTypeList.erase(ModuleEnum::UIOrderLogic);
  LogCapture log(engine::LogLevel::Warning);
  EXPECT_TRUE(TapOpens("OrderBtn").empty());
  EXPECT_THAT(log.Lines(), ::testing::Contains("module not in the game: UIOrderLogic"));
}

TEST_F(MainScreenPanels, TheTaskListIsRebuiltFromTheQuestsInPlayOnQuestEvents) {
  // The quests are set before the event, because the list is built from the port; the ids in the
  // event only tell which of them are new.
  quests->tasks = {{"2_ClearFog", 1, 0, "", "img_fog", true}, {"R_Merge", 10, 4, "A1", "", false}};
  GameEvent::UPDATE_TASK.Broadcast(std::vector<std::string>{"2_ClearFog", "R_Merge"});
  EXPECT_EQ(ItemNames(), (std::vector<std::string>{"2_ClearFog", "R_Merge"}));
  // The item is already in the list and takes up its place, but stays transparent until the flying
  // copy lands.
  EXPECT_EQ(Alpha(hud->GetQuestObjectByName("2_ClearFog")), 0) << "a new story quest waits for its flight";
  EXPECT_EQ(Alpha(hud->GetQuestObjectByName("R_Merge")), 1) << "a new recurring one shows at once";
  // Looks the item up afresh each time, since a rebuild may give the quest a different pooled
  // object.
  auto num = [this](const char* quest) {
    return hud->GetQuestObjectByName(quest)->transform()->Find("Num")->gameObject()->GetComponent<engine::Text>()->text();
  };
  EXPECT_EQ(num("R_Merge"), "<color=#f44e6a>4</color>/10");
  run->app.RunFor(0.3);
  EXPECT_TRUE(hud->taskIsOpen);
  EXPECT_FLOAT_EQ(Alpha(hud->m_TaskBox->gameObject()), 1);

  quests->tasks = {{"3_KillTree", 3, 0, "", "img_tree", true}};
  GameEvent::UPDATE_TASK.Broadcast(std::vector<std::string>{});
  EXPECT_EQ(ItemNames(), std::vector<std::string>{"3_KillTree"}) << "the old items went back to the pool";
  // The same kind of story quest shows at once here, because the event did not name it as new.
  EXPECT_EQ(Alpha(hud->GetQuestObjectByName("3_KillTree")), 1);
  EXPECT_TRUE(hud->isRemoveWorkers);
  // Without this panel nothing would ever start the flight, so an item that waited for it would
  // stay invisible for good.
  run->manager->moduleTypeList.erase(ModuleEnum::UITaskNewLogic);
  GameEvent::UPDATE_TASK.Broadcast(std::vector<std::string>{"3_KillTree"});
  EXPECT_EQ(Alpha(hud->GetQuestObjectByName("3_KillTree")), 1) << "no new-quest panel, no flight to wait for";

  quests->tasks.clear();
  GameEvent::UPDATE_TASK.Broadcast(std::vector<std::string>{});
  EXPECT_TRUE(ItemNames().empty());
  run->app.RunFor(0.3);
  EXPECT_FALSE(hud->taskIsOpen);
  EXPECT_FLOAT_EQ(Alpha(hud->m_TaskBox->gameObject()), 0) << "no quests: the box fades out";
  EXPECT_FALSE(hud->taskItem->activeSelf()) << "the template stays hidden";
}

TEST(QuestProgressText, TheCountStopsAtTheGoalAndAReachedGoalReadsAsDone) {
  const struct {
    int current, target;
    const char* text;
  } cases[] = {{0, 1, "<color=#f44e6a>0</color>/1"},
               {4, 10, "<color=#f44e6a>4</color>/10"},
               {10, 10, "<color=#3c9a3c>10</color>/10"},
               {89, 36, "<color=#3c9a3c>36</color>/36"}};
  // 89 of 36 is written as 36/36, so the figure never passes the goal. The colour changes as soon
  // as the goal is reached, at 10 of 10 and not one later.
  for (const auto& c : cases) EXPECT_EQ(UIFrameLogic::ProgressText(c.current, c.target), c.text) << c.current;
}

TEST_F(MainScreenPanels, AQuestShowsItsIconByPieceKindAndAnSpecialPieceHidesItsCounter) {
  const struct {
    Quests::Task task;
    const char* icon;
  } icons[] = {{{"q", 1, 0, "", "img_fog"}, "img_fog"},
               {{"q", 1, 0, "NPC_A", "img_fog"}, "NPC_A_Icon"},
               {{"q", 1, 0, "A1", ""}, "A1"}};
  // Without a piece the quest's own picture is used. A piece id wins over that picture, and an id
  // that starts with "NPC_" gets "_Icon" added.
  for (const auto& i : icons) EXPECT_EQ(UIFrameLogic::TaskIcon(i.task), i.icon) << i.task.pieceObid;
  quests->tasks = {{"q_sn", 1, 0, "SN_A1", ""}, {"q_a", 2, 1, "A1", ""}};
  GameEvent::UPDATE_TASK.Broadcast(std::vector<std::string>{});
  engine::Transform* sn = hud->GetQuestObjectByName("q_sn")->transform();
  EXPECT_FALSE(sn->Find("Num")->gameObject()->activeSelf());
  EXPECT_FALSE(sn->Find("Image")->gameObject()->activeSelf());
  EXPECT_TRUE(hud->GetQuestObjectByName("q_a")->transform()->Find("Num")->gameObject()->activeSelf());
  // The second rebuild takes items back from the pool, so the one whose counter was hidden may now
  // serve the other quest.
  GameEvent::UPDATE_TASK.Broadcast(std::vector<std::string>{});
  EXPECT_TRUE(hud->GetQuestObjectByName("q_a")->transform()->Find("Num")->gameObject()->activeSelf())
      << "a pooled item gets its counter back";
}

// The mark appears for progress short of the goal: 3 of 10 shows it, while 10 of 10 and 0 of 10 do
// not.
TEST_F(MainScreenPanels, ProgressRefreshesOneItemAndMarksItForTwoSeconds) {
  quests->tasks = {{"R_Merge", 10, 0, "A1", "", false}};
  GameEvent::UPDATE_TASK.Broadcast(std::vector<std::string>{});
  engine::Transform* item = hud->GetQuestObjectByName("R_Merge")->transform();
  engine::GameObject* mark = item->Find("Progress")->gameObject();
  const struct {
    int value;
    bool marked;
  } steps[] = {{3, true}, {10, false}, {0, false}};
  for (const auto& s : steps) {
    // The event names only the quest, so the new value has to be in the port before it is sent.
    quests->tasks[0].curValue = s.value;
    GameEvent::UPDATE_TASK_STATE.Broadcast(std::string("R_Merge"));
    EXPECT_EQ(item->Find("Num")->gameObject()->GetComponent<engine::Text>()->text(),
              (s.value < 10 ? "<color=#f44e6a>" : "<color=#3c9a3c>") + std::to_string(s.value) + "</color>/10")
        << "a reached goal reads as done";
    EXPECT_EQ(mark->activeSelf(), s.marked) << s.value;
    // Just past the two seconds, so a mark set by this step is gone before the next one is
    // checked.
    run->app.RunFor(2.1);
    EXPECT_FALSE(mark->activeSelf()) << "the mark goes after 2 s";
  }
  GameEvent::UPDATE_TASK_STATE.Broadcast(std::string("NotListed"));  // no item: nothing changes
}

TEST_F(MainScreenPanels, TappingATaskOpensItsDetailAndTheChestQuestStepsTheTip) {
  quests->tasks = {{"21_OpenChest", 1, 0, "", "img_chest", true}, {"R_Merge", 10, 4, "A1", "", false}};
  GameEvent::UPDATE_TASK.Broadcast(std::vector<std::string>{});
  run->app.RunFor(0.3);
  EXPECT_EQ(TapOpens("R_Merge"), (Opens{{M::UITaskMainInfoLogic, "'R_Merge'"}}));
  EXPECT_TRUE(tipSteps.empty());
  EXPECT_EQ(TapOpens("21_OpenChest"), (Opens{{M::UITaskMainInfoLogic, "'21_OpenChest'"}}));
  // Only the chest quest adds a step; the tap on the other quest left the list empty.
  EXPECT_EQ(tipSteps, std::vector<int>{1});
}

TEST_F(MainScreenPanels, ANewQuestFliesIntoItsItemWhichShowsWhenItLands) {
  quests->tasks = {{"2_ClearFog", 1, 0, "", "img_fog", true}};
  GameEvent::UPDATE_TASK.Broadcast(std::vector<std::string>{"2_ClearFog"});
  std::vector<std::string> landed;
  GameEvent::QUEST_NEW_ANIMATE_FINISHED.AddListener([&landed](const std::string& id) { landed.push_back(id); });
  // Fetched before the flight begins, so the same item can be checked both in flight and after
  // landing.
  engine::GameObject* item = hud->GetQuestObjectByName("2_ClearFog");
  GameEvent::NEW_TASK_ANIMATE.Broadcast(std::string("2_ClearFog"), engine::Vector3{0, 0, 0});
  // The flight takes more than one second and at most two, which is why the state is read at both
  // points.
  run->app.RunFor(1.0);
  EXPECT_EQ(Alpha(item), 0) << "still flying";
  EXPECT_TRUE(landed.empty());
  run->app.RunFor(1.0);
  EXPECT_EQ(Alpha(item), 1);
  EXPECT_EQ(landed, std::vector<std::string>{"2_ClearFog"});
  EXPECT_EQ(engine::GameObject::Find("effects_UIicontrail"), nullptr) << "the flying copy is gone";

  GameEvent::NEW_TASK_ANIMATE.Broadcast(std::string("NotListed"), engine::Vector3{0, 0, 0});
  // Longer than a full flight, so a late announcement would have arrived by now.
  run->app.RunFor(2.5);
  EXPECT_EQ(landed.size(), 1u) << "a quest with no item is not announced";
}

// Every control the tutorial hides at the start.
const char* const kGated[] = {"m_UserLevel", "m_Left", "m_Worker", "m_Energy", "m_Mana", "m_Coins", "m_Crystals",
                              "m_Options", "m_Task", "m_Daily", "m_Order", "m_Collection", "m_Shop", "m_Remove",
                              "m_AddEnergy", "m_AddCoins", "m_AddCrystals", "m_UnlockedProgress", "m_EventExchange"};
// Finds a control by its field name, so the tests can loop over kGated and name the part that
// failed. A name added to that list needs a row here as well.
engine::GameObject* Gated(UIFrameLogic& hud, std::string_view field) {
  const std::pair<std::string_view, engine::Component*> controls[] = {
      {"m_UserLevel", hud.m_UserLevel.get()}, {"m_Left", hud.m_Left.get()}, {"m_Worker", hud.m_Worker.get()},
      {"m_Energy", hud.m_Energy.get()}, {"m_Mana", hud.m_Mana.get()}, {"m_Coins", hud.m_Coins.get()},
      {"m_Crystals", hud.m_Crystals.get()}, {"m_Options", hud.m_Options.get()}, {"m_Task", hud.m_Task.get()},
      {"m_Daily", hud.m_Daily.get()}, {"m_Order", hud.m_Order.get()}, {"m_Collection", hud.m_Collection.get()},
      {"m_Shop", hud.m_Shop.get()}, {"m_Remove", hud.m_Remove.get()}, {"m_AddEnergy", hud.m_AddEnergy.get()},
      {"m_AddCoins", hud.m_AddCoins.get()}, {"m_AddCrystals", hud.m_AddCrystals.get()},
      {"m_UnlockedProgress", hud.m_UnlockedProgress.get()}, {"m_EventExchange", hud.m_EventExchange.get()}};
  for (const auto& [name, c] : controls)
    if (name == field) return c->gameObject();
  ADD_FAILURE() << field;
  return nullptr;
}

TEST_F(MainScreenPanels, DuringTheTutorialTheGameStartHidesTheGatedPartsAndShowsWhatTheStepsUnlocked) {
  TestTutorial& tutorial = TestTutorial::Install();
  // The tutorial's state is set before the game start, which reads it to decide what to hide and
  // where to resume.
  tutorial.finished = false;
  tutorial.savedStep = 5;
  tutorial.maxStep = 30;
  // The names come without the "m_" of the fields, so "Coins" stands for m_Coins. The last one
  // matches nothing on purpose and has to end up in the log.
  tutorial.shownModules = {"Coins", "Energy", "NoSuchControl"};
  int finished = 0;
  GameEvent::GUIDE_FINISHED.AddListener([&finished] { ++finished; });
  LogCapture log(engine::LogLevel::Warning);
  GameEvent::GAME_START.Broadcast();
  for (const char* field : kGated) {
    // Showing the energy counter does not bring its plus sign along: m_AddEnergy has a name of its
    // own and stays hidden.
    const bool unlocked = std::string_view(field) == "m_Coins" || std::string_view(field) == "m_Energy";
    EXPECT_EQ(Gated(*hud, field)->activeSelf(), unlocked) << field;
  }
  EXPECT_EQ(finished, 0);
  // The guide resumes at the saved step 5 and not from the beginning.
  EXPECT_THAT(tutorial.calls, ::testing::Contains("StartGuide 5"));
  EXPECT_NE(run->manager->GetOpenedUI(ModuleEnum::UIRecoveryDataLogic), nullptr)
      << "an early step without a social login offers recovery";
  EXPECT_FALSE(log.Lines().empty()) << "a name that matches no control is logged";
}

// The shop shows at a game start once the tutorial has revealed it (a step so far lists it, or the tutorial is
// over), or a chest quest is in play; else it stays hidden, its signs with it.
TEST_F(MainScreenPanels, TheGameStartShowsTheShopOnceTheTutorialHasRevealedIt) {
  const struct {
    const char* what;
    bool finished;
    std::vector<std::string> shown;
    bool chestQuest;
    bool shop;
  } cases[] = {
      {"the tutorial is over", true, {}, false, true},
      {"a step so far revealed it", false, {"Coins", "Shop"}, false, true},
      {"no step has revealed it yet", false, {"Coins"}, false, false},
      {"a chest quest is in play", false, {}, true, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Makes the screen treat the next start as its first, since the shop is decided in the
    // one-time set-up.
    hud->inited = false;
    TestTutorial& tutorial = TestTutorial::Install();
    tutorial.finished = c.finished;
    tutorial.savedStep = 12;
    tutorial.maxStep = 30;
    tutorial.shownModules = c.shown;
    quests->existing = c.chestQuest ? std::vector<std::string>{"21_OpenChest"} : std::vector<std::string>{};
    GameEvent::GAME_START.Broadcast();
    EXPECT_EQ(hud->ShopIsActive(), c.shop);
    // The plus sign on the coins follows the shop in each case, so it cannot lead to a shop that
    // is not there.
    EXPECT_EQ(hud->m_AddCoins->gameObject()->activeSelf(), c.shop);
    run->manager->CloseUI(ModuleEnum::UIRecoveryDataLogic);
  }
}

// "Guide_Finished" comes at every game start after the first; the board keeps one weather, and a new board
// (after a trip) gets its own.
TEST_F(MainScreenPanels, TheBoardKeepsOneWeatherHoweverOftenTheTutorialIsReportedFinished) {
  auto weathers = [](engine::Transform* canvas) {
    int n = 0;
    for (int i = 0; i < canvas->childCount(); ++i) {
      engine::GameObject* child = canvas->GetChild(i)->gameObject();
      // Searching backwards from position 0 matches only at the start of the name, so this is a
      // prefix test. Hidden children do not count as weather.
      n += child->activeSelf() && child->name().rfind("effects_scene_weather", 0) == 0;
    }
    return n;
  };
  auto* control = engine::GameObject::Create("UIControl")->AddComponent<UIControl>();
  engine::Transform* canvas = engine::GameObject::Create("GameCanvas")->transform();
  control->uiGameCanvas = engine::Ref<engine::Transform>(canvas);
  for (int start = 0; start < 3; ++start) GameEvent::GUIDE_FINISHED.Broadcast();
  EXPECT_EQ(weathers(canvas), 1);
  // The old board takes its weather with it. A mere note that weather was once made would leave
  // the new board without any.
  engine::Object::DestroyImmediate(canvas->gameObject());
  engine::Transform* next = engine::GameObject::Create("GameCanvas")->transform();
  control->uiGameCanvas = engine::Ref<engine::Transform>(next);
  GameEvent::GUIDE_FINISHED.Broadcast();
  GameEvent::GUIDE_FINISHED.Broadcast();
  EXPECT_EQ(weathers(next), 1);
}

TEST_F(MainScreenPanels, ATutorialWithEveryStepDoneIsFinishedAtTheStart) {
  TestTutorial& tutorial = TestTutorial::Install();
  tutorial.finished = false;
  // The saved step equals the last one although the tutorial is not marked finished, as when the
  // game stopped just before the end was recorded.
  tutorial.savedStep = tutorial.maxStep = 30;
  int finished = 0;
  GameEvent::GUIDE_FINISHED.AddListener([&finished] { ++finished; });
  GameEvent::GAME_START.Broadcast();
  EXPECT_EQ(finished, 1);
  EXPECT_THAT(tutorial.calls, ::testing::IsSupersetOf({"DoGuideFinish", "DestoryGuideMask"}));
  EXPECT_TRUE(hud->m_UserLevel->gameObject()->activeSelf()) << "nothing hidden";
  EXPECT_EQ(run->manager->GetOpenedUI(ModuleEnum::UIRecoveryDataLogic), nullptr);
}

// An early end must not leave any control the tutorial hid still hidden.
TEST_F(MainScreenPanels, ReachingLevelSixEndsTheTutorialAndBringsBackEveryHiddenControl) {
  TestTutorial& tutorial = TestTutorial::Install();
  tutorial.finished = false;
  tutorial.savedStep = 12;
  tutorial.maxStep = 30;
  // The first start hides the gated controls; the next line checks one of them, so that their
  // return after level 6 means something.
  GameEvent::GAME_START.Broadcast();
  EXPECT_FALSE(hud->m_Task->gameObject()->activeSelf());
  int finished = 0;
  GameEvent::GUIDE_FINISHED.AddListener([&finished] { ++finished; });
  GameEvent::UPDATE_USER_LEVEL_EFFECT.Broadcast(6);
  EXPECT_EQ(finished, 1);
  EXPECT_THAT(tutorial.calls, ::testing::IsSupersetOf({"DoGuideFinish", "DestoryGuideMask", "ForceCloseGuide"}));
  for (const char* field : kGated) {
    // These two belong to event islands, so they are the exceptions that must stay hidden when all
    // the others return.
    const bool islandOnly = std::string_view(field) == "m_UnlockedProgress" || std::string_view(field) == "m_EventExchange";
    EXPECT_EQ(Gated(*hud, field)->activeSelf(), !islandOnly) << field;
  }
  // Level 7 is past the limit too, so without a check for a finished tutorial it would be
  // announced a second time.
  GameEvent::UPDATE_USER_LEVEL_EFFECT.Broadcast(7);
  EXPECT_EQ(finished, 1) << "once finished it stays finished";
}

// Receiving the chest quest opens the shop, while the order and codex buttons wait until the
// reward of their quest is given.
TEST_F(MainScreenPanels, QuestsGivenAndRewardedRevealTheirButtons) {
  hud->HideShop();
  hud->m_Order->gameObject()->SetActive(false);
  hud->m_Collection->gameObject()->SetActive(false);
  GameEvent::QUEST_NEW.Broadcast(std::string("21_OpenChest"));
  EXPECT_TRUE(hud->ShopIsActive());
  EXPECT_TRUE(hud->m_AddCoins->gameObject()->activeSelf());
  GameEvent::QUEST_REWARD.Broadcast(std::string("65_CompleteOrder"));
  EXPECT_TRUE(hud->OrderIsActive());
  GameEvent::QUEST_REWARD.Broadcast(std::string("427_CreatePiece_A3"));
  EXPECT_TRUE(hud->m_Collection->gameObject()->activeSelf());
  EXPECT_TRUE(hud->mIsShowGuideArrow) << "the codex button is pointed at";
  run->app.RunFor(5.2);
  EXPECT_FALSE(hud->mIsShowGuideArrow) << "for 5 s";
}

TEST_F(MainScreenPanels, TheTravelAndOrderButtonsSortOverTheirPanelAndBack) {
  auto canvasOf = [](const engine::Ref<engine::RectTransform>& c) { return c->gameObject()->GetComponent<engine::Canvas>(); };
  hud->UpdateTravelOrder(5);
  // Unlike the counters, these buttons have no canvas at rest: one is added to lift them and
  // removed when the order goes back to 0.
  ASSERT_NE(canvasOf(hud->m_Travel), nullptr);
  EXPECT_TRUE(canvasOf(hud->m_Travel)->overrideSorting());
  EXPECT_EQ(canvasOf(hud->m_Travel)->sortingLayerName(), "UI2");
  EXPECT_EQ(canvasOf(hud->m_Travel)->sortingOrder(), 5);
  hud->UpdateTravelOrder(0);
  // The removal takes effect only once a frame has run, so the canvas is looked for after this
  // step.
  run->app.Step();
  EXPECT_EQ(canvasOf(hud->m_Travel), nullptr);
  hud->OnHighlightShowOrder();
  ASSERT_NE(canvasOf(hud->m_Order), nullptr);
  EXPECT_EQ(canvasOf(hud->m_Order)->sortingLayerName(), "UIMASK");
  hud->OnNormalShowOrder();
  run->app.Step();
  EXPECT_EQ(canvasOf(hud->m_Order), nullptr);
  // Taps must still reach the button after its temporary canvas has come and gone.
  EXPECT_TRUE(TapOpens("OrderBtn").size() == 1) << "the button still takes taps";
}

TEST_F(MainScreenPanels, TurningTheDeviceTakesTheInsetToItsOtherSideWithinASecond) {
  auto* rect = hud->gameObject()->transformAs<engine::RectTransform>();
  // Gives the inset of 84 on the left that the turns below move from side to side.
  hud->ApplySafeArea(2400, 2280);
  run->app.RunFor(0.4);
  using O = engine::DeviceOrientation;
  // The rows build on each other. Lying flat or upright says nothing about the side of the
  // cut-out, so those two keep the inset from the turn before. On the right it is negative, as
  // that edge moves inward to the left.
  const struct {
    O device;
    float left, right;
  } turns[] = {{O::LandscapeRight, 0, -84}, {O::FaceUp, 0, -84}, {O::Portrait, 0, -84}, {O::LandscapeLeft, 84, 0}};
  for (const auto& t : turns) {
    engine::Screen::SetDeviceOrientation(t.device);
    // Long enough for the turn to be noticed and for the slide to finish.
    run->app.RunFor(1.5);
    EXPECT_NEAR(rect->offsetMin().x, t.left, 1e-3f) << static_cast<int>(t.device);
    EXPECT_NEAR(rect->offsetMax().x, t.right, 1e-3f) << static_cast<int>(t.device);
  }
}

// The developer button: only with the developer switch on, and never in a release build, whose boot component sets
// the game's release flag.
TEST_F(MainScreen, TheDeveloperButtonShowsOnlyWithTheSwitchAndNeverInARelease) {
  const struct {
    bool developer, release, shown;
  } cases[] = {{true, false, true}, {true, true, false}, {false, false, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.developer ? "developer" : "player") + (c.release ? ", release" : ""));
    GameManager::SetDeveloper(c.developer);
    GameManager::Instance()->releaseBuild = c.release;
    // The switch takes effect when a screen starts, so each row needs a new one. The old screen
    // goes during the next step, before its successor is created.
    engine::Object::Destroy(hud->gameObject());
    run->app.Step();
    hud = UIFrameLogic::Create();
    ASSERT_NE(hud, nullptr);
    run->app.Step();
    ASSERT_TRUE(hud->m_GMBtn.get());
    EXPECT_EQ(hud->m_GMBtn->gameObject()->activeSelf(), c.shown);
  }
  // The switch and the flag outlive this screen, so both are put back for the tests that follow;
  // an empty value lifts the override instead of forcing it off.
  GameManager::SetDeveloper(std::nullopt);
  GameManager::Instance()->releaseBuild = false;
}

}  // namespace
