// The main screen made from its template over the panel framework, with the shipped level table: the top bar's
// counts and texts frame by frame, the level computed and announced when it starts, the counter sorting, the
// bars other features hide, the safe-area inset, the level-up flow and the game start.
#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/assets/testing/TempFolder.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/render/SortingLayer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/board/DataMap.h"
#include "game/board/UIMap.h"
#include "game/economy/DataUser.h"
#include "game/economy/LevelManager.h"
#include "game/economy/testing/EconomyRun.h"
#include "game/foundation/EventDefine.h"
#include "game/foundation/Utils.h"
#include "game/hud/UIAccount.h"
#include "game/hud/UIFrameLogic.h"
#include "game/hud/UIMainLoadingLogic.h"
#include "game/panels/UIManager.h"
#include "game/panels/testing/PanelRun.h"
#include "game/ports/Codex.h"
#include "game/ports/EventIsland.h"
#include "game/ports/Hud.h"
#include "game/ports/Port.h"
#include "game/ports/Rewards.h"
#include "game/ports/Rush.h"

namespace {

class MainScreen : public ::testing::Test {
 protected:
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
      run->app.Step();
      seen.push_back(text->text());
    }
    return seen;
  }
  // Total experience that puts the player `inLevel` into `level`.
  static int ExpAt(int level, int inLevel) {
    int sum = 0;
    for (int l = 1; l < level; ++l) sum += LevelManager::Instance()->levelConfig()[l - 1].exp;
    return sum + inLevel;
  }
  static int Need(int level) { return LevelManager::Instance()->levelConfig()[level - 1].exp; }
  // The first level at least `width` experience wide.
  static int WideLevel(int width) {
    for (int l = 1; l < LevelManager::kMaxLevel; ++l)
      if (Need(l) >= width) return l;
    ADD_FAILURE() << "no level is " << width << " wide";
    return 1;
  }

  engine::testing::TempFolder folder;
  std::optional<PanelRun> run;
  UIFrameLogic* hud = nullptr;
  UIAccount* account = nullptr;
  std::vector<int> announced;
  DataUserSave& user() const { return DataUser::Instance()->GetDataUser(); }
};

// What a count writes frame by frame: 30 steps of a 30th of the distance, then the end figure.
std::vector<std::string> Counting(int start, int end, const std::string& tail = {}) {
  std::vector<std::string> texts;
  const int step = (end - start) / UIAccount::kCountFrames;
  for (int k = 0; k < UIAccount::kCountFrames; ++k) texts.push_back(std::to_string(start + k * step) + tail);
  texts.push_back(std::to_string(end) + tail);
  return texts;
}

TEST(UIAccountFormat, ExperienceFiguresTurnIntoThousandsFrom10000AndTheBarIsNeverEmpty) {
  const struct {
    int num;
    const char* text;
  } figures[] = {{0, "0"}, {-250, "-250"}, {9999, "9999"}, {10000, "10.0K"}, {12345, "12.3K"},
                 {12350, "12.4K"}, {250000, "250.0K"}};
  for (const auto& f : figures) EXPECT_EQ(UIAccount::FormatNum(f.num), f.text) << f.num;
  const struct {
    int exp, need;
    float fill;
  } bars[] = {{0, 100, 0.05f}, {50, 100, 0.05f + 4.0f / 9.0f}, {100, 100, 0.05f + 8.0f / 9.0f}, {5, 0, 0.05f}};
  for (const auto& b : bars) EXPECT_NEAR(UIAccount::ExpFill(b.exp, b.need), b.fill, 1e-6f) << b.exp << "/" << b.need;
}

TEST_F(MainScreen, EveryControlIsBoundAndTheFlightsFindTheirParts) {
  for (const auto* control : {&hud->m_CoinIcon, &hud->m_ManaIcon, &hud->m_EnergyIcon, &hud->m_EventEnergyIcon,
                              &hud->m_DiamondIcon, &hud->m_WorkerIcon, &hud->m_AddEnergy})
    EXPECT_TRUE(control->get());
  for (const auto* control : {&hud->m_Coins, &hud->m_Mana, &hud->m_Energy, &hud->m_EventEnergy, &hud->m_Crystals,
                              &hud->m_Worker}) {
    ASSERT_TRUE(control->get());
    EXPECT_NE(control->get()->gameObject()->GetComponent<engine::Canvas>(), nullptr) << "a counter sorts on its own";
  }
  for (const auto* control : {&hud->m_UserLevel, &hud->m_Order, &hud->m_Collection, &hud->m_ActivityToKen,
                              &hud->m_EventActivityToKen, &hud->m_Bottom, &hud->m_Center})
    EXPECT_TRUE(control->get());
  for (const auto* button : {&hud->m_OrderBtn, &hud->m_CollectionBtn, &hud->m_ActivityToKenBtn,
                             &hud->m_EventActivityToKenBtn, &hud->m_AddWorkerBtn, &hud->m_RemoveBtn})
    EXPECT_TRUE(button->get());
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
  user().exp = ExpAt(5, 7);
  run->app.Step();
  for (int i = 0; i < 5; ++i) run->app.Step();
  EXPECT_EQ(LevelManager::Instance()->GetUserLevel(), 5);
  EXPECT_EQ(announced, std::vector<int>{5});
  EXPECT_EQ(account->uiLevelText->text(), "5");
  EXPECT_EQ(account->uiExpPrecent->text(), "7/" + UIAccount::FormatNum(Need(5)));
}

TEST_F(MainScreen, ACurrencyCountRunsOver30FramesUnlessTheChangeIsSmall) {
  run->app.Step();  // started
  const struct {
    const char* name;
    TypedEvent<int> event;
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
    text->SetText(c.shown);
    c.event.Broadcast(c.end);
    EXPECT_EQ(text->text(), c.shown) << c.name << ": the count waits a frame";
    EXPECT_EQ(Frames(text, 31), c.frames) << c.name;
  }
}

TEST_F(MainScreen, EnergyBelowTwoIsWrittenAtOnceAndAGainCountsToTheRecordsFigure) {
  run->app.Step();
  user().energy = 78;
  engine::Text* text = account->uiEnergyText.get();
  for (int low : {1, 0}) {
    user().curEnergy = low;
    GameEvent::ENERGY_UPDATED.Broadcast(low);
    EXPECT_EQ(text->text(), std::to_string(low) + "/78") << "at once";
  }
  text->SetText("5/78");
  user().curEnergy = 40;
  GameEvent::ENERGY_UPDATED.Broadcast(40);
  run->app.RunFor(0.15);
  const std::string middle = text->text();
  const int shown = std::stoi(middle.substr(0, middle.find('/')));
  EXPECT_GT(shown, 5);
  EXPECT_LT(shown, 40);
  EXPECT_EQ(middle.substr(middle.find('/')), "/78");
  user().energy = 80;  // the end is written from the records
  run->app.RunFor(0.3);
  EXPECT_EQ(text->text(), "40/80");
}

TEST_F(MainScreen, TheExperienceCountIsSkippedForSmallChangesAndForAGainThatCrossedALevel) {
  run->app.Step();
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
    GameEvent::EXP_UPDATED.Broadcast(c.change);
    EXPECT_EQ(LevelManager::Instance()->GetUserLevel(), level) << c.name;
    EXPECT_EQ(Frames(account->uiExpPrecent, 31), c.frames) << c.name;
    EXPECT_EQ(account->uiLevelText->text(), std::to_string(level)) << c.name;
  }
}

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
    account->uiEnergyTimeText->SetText("kept");
    GameEvent::ENERGY_TIME_UPDATE.Broadcast();
    EXPECT_EQ(group->activeSelf(), c.shown) << c.cur << "/" << c.cap;
    EXPECT_EQ(account->uiEnergyTimeText->text(), "00:00") << "the seconds are written either way";
  }
  struct Island final : EventIsland::Absent {
    explicit Island(const int& time) : time(time) {}
    int EventEnergy() override { return 3; }
    int EventEnergyCapacity() override { return 10; }
    int EventEnergyTime() override { return time; }
    const int& time;
  };
  int time = 125;
  ports::Install<EventIsland>(std::make_unique<Island>(time));
  GameEvent::EVENT_ENERGY_TIME_UPDATE.Broadcast();
  EXPECT_TRUE(account->eventEnergyTimeGo->activeSelf());
  EXPECT_EQ(account->uiEventEnergyTimeText->text(), "02:05");
  time = -1;  // none due: the text stays
  GameEvent::EVENT_ENERGY_TIME_UPDATE.Broadcast();
  EXPECT_EQ(account->uiEventEnergyTimeText->text(), "02:05");
}

TEST_F(MainScreen, ACounterIsLiftedAbovePanelsWith301AndPutBackWithAnyOtherOrder) {
  using Update = void (*)(UIFrameLogic&, int);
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
    for (auto [order, layer] : {std::pair{301, "EF3"}, {0, "UI2"}, {5, "UI2"}, {301, "EF3"}}) {
      c.update(*hud, order);
      EXPECT_EQ(canvas->sortingLayerName(), layer) << (hud->*c.counter)->name() << " " << order;
      EXPECT_EQ(canvas->sortingOrder(), order);
    }
    for (const auto& other : counters) {  // only its own counter is lifted
      if (other.counter == c.counter) continue;
      EXPECT_EQ(canvasOf(other.counter)->sortingLayerName(), "UI2");
    }
    c.update(*hud, 0);
  }
  hud->UpdateExpOrder(301);
  EXPECT_EQ(hud->m_UserLevel->gameObject()->GetComponent<engine::Canvas>(), nullptr);
  EXPECT_GT(engine::SortingLayer::GetLayerValueFromName("EF3"), engine::SortingLayer::GetLayerValueFromName("UI2"));
}

TEST_F(MainScreen, ThePanelManagersBarsHideTheBottomAndCentreBarsButNotTheTopBar) {
  hud::InstallPorts();
  run->app.Step();
  ASSERT_EQ(UIFrameLogic::instance(), hud);
  auto show = [](bool on) { ports::Use<Hud>().ShowMainBars(on); };
  show(false);
  EXPECT_FALSE(hud->m_Bottom->gameObject()->activeSelf());
  EXPECT_FALSE(hud->m_Center->gameObject()->activeSelf());
  EXPECT_TRUE(hud->m_UserLevel->gameObject()->activeInHierarchy()) << "the top bar stays";
  show(true);
  EXPECT_TRUE(hud->m_Bottom->gameObject()->activeSelf());
  EXPECT_TRUE(hud->m_Center->gameObject()->activeSelf());
  hud->HideOrShowAll(false);
  EXPECT_FALSE(hud->gameObject()->activeSelf());
}

TEST_F(MainScreen, ACutOutMovesTheLeftEdgeInBy70PercentOfItsWidth) {
  run->app.Step();
  auto* rect = hud->gameObject()->transformAs<engine::RectTransform>();
  hud->ApplySafeArea(1080, 1080);
  EXPECT_EQ(hud->safeAreaX, 0);
  run->app.RunFor(0.4);
  EXPECT_EQ(rect->offsetMin().x, 0);
  hud->ApplySafeArea(2400, 2280);
  EXPECT_FLOAT_EQ(hud->safeAreaX, 84);
  run->app.RunFor(0.1);
  EXPECT_GT(rect->offsetMin().x, 0);
  EXPECT_LT(rect->offsetMin().x, 84);
  run->app.RunFor(0.3);
  EXPECT_FLOAT_EQ(rect->offsetMin().x, 84);
  EXPECT_FLOAT_EQ(rect->offsetMax().x, 0);
}

TEST_F(MainScreen, ANewLevelQueuesTheLevelUpPanelAndEndsTheFreePacksFromLevelsSixAndSeven) {
  run->app.Step();
  UIManager* manager = UIManager::Instance();
  const struct {
    int level;
    bool bigPack, scratchPack, plusShown;
  } cases[] = {{3, true, true, false}, {6, false, true, true}, {7, false, false, true}};
  for (const auto& c : cases) {
    manager->executeQueue.clear();
    user().freebigEnergyPack = user().freeScratchEnergyPack = true;
    hud->m_AddEnergy->gameObject()->SetActive(false);
    GameEvent::UPDATE_USER_LEVEL_EFFECT.Broadcast(c.level);
    ASSERT_EQ(manager->executeQueue.size(), 1u) << "no recipe or cap panels in the game";
    const CallbackObejct& queued = *manager->executeQueue[0];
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
  const int& collected = codex->collected;
  ports::Install<Codex>(std::move(codex));
  GameEvent::UPDATE_USER_LEVEL_EFFECT.Broadcast(2);
  EXPECT_EQ(collected, 0);
  GameEvent::UPDATE_USER_LEVEL_EFFECT.Broadcast(3);
  EXPECT_EQ(collected, 1);
}

TEST_F(MainScreen, TheFirstGameStartSetsTheScreenUpAndALaterOneOnlyReportsTheGuideFinished) {
  run->app.Step();
  int guideFinished = 0;
  GameEvent::GUIDE_FINISHED.AddListener([&guideFinished] { ++guideFinished; });
  user().worker = 3;
  user().curWorker = 1;
  user().crashVideoRewards = {1, 1, 1};
  struct ExtraWorkerOffer final : Rewards::Absent {
    explicit ExtraWorkerOffer(const bool& offered) : offered(offered) {}
    bool AddWorkerBtnActive() override { return offered; }
    const bool& offered;
  };
  bool offered = true;
  ports::Install<Rewards>(std::make_unique<ExtraWorkerOffer>(offered));
  hud->m_ActivityToKen->gameObject()->SetActive(true);

  GameEvent::GAME_START.Broadcast();
  EXPECT_TRUE(hud->inited);
  EXPECT_EQ(guideFinished, 1);
  EXPECT_EQ(user().curWorker, 3) << "workers lost mid-job come back";
  EXPECT_FALSE(hud->m_ActivityToKen->gameObject()->activeSelf());
  EXPECT_FALSE(hud->m_Shop->gameObject()->activeSelf());
  EXPECT_TRUE(hud->m_AddWorkerBtn->gameObject()->activeSelf());
  EXPECT_EQ(hud->TimersOf(UIBase::kDefaultTimerTag).size(), 1u);
  const auto& queue = UIManager::Instance()->executeQueue;
  ASSERT_EQ(queue.size(), 1u);
  EXPECT_EQ(queue[0]->moduleName, ModuleEnum::UISurveySuccessLogic);
  EXPECT_FALSE(queue[0]->isHideUI);
  EXPECT_EQ(queue[0]->priority, 1);
  const auto rewards = std::any_cast<engine::OrderedMap<std::string, int>>(queue[0]->args.at(0));
  EXPECT_EQ(rewards.at("energy"), 150);
  EXPECT_EQ(std::any_cast<int>(queue[0]->args.at(1)), 1);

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
    std::vector<std::pair<std::string, int>> TakeEventLooks() override { return std::exchange(kept, {}); }
  };
  auto rush = std::make_unique<KeptLoot>();
  KeptLoot* kept = rush.get();
  ports::Install<Rush>(std::move(rush));
  DataShip::Instance()->Init();
  GameManager::Instance()->currentLandName = "Event1";
  GameEvent::GAME_START.Broadcast();
  EXPECT_TRUE(DataShip::Instance()->GetShipList().empty());
  EXPECT_EQ(kept->kept.size(), 2u) << "still kept by the event";

  GameManager::Instance()->currentLandName = "Main";
  GameEvent::GAME_START.Broadcast();
  const std::vector<DataShip::ShipData*> ships = DataShip::Instance()->GetShipList();
  ASSERT_EQ(ships.size(), 1u);
  EXPECT_EQ(ships[0]->loots.at("A1"), 2);
  EXPECT_EQ(ships[0]->loots.at("PR_A1"), 1);
  const CallbackObejct* queued = UIManager::Instance()->GetQueueUI(ModuleEnum::UIShipRewardLogic);
  ASSERT_NE(queued, nullptr);
  EXPECT_EQ(queued->priority, -10);
  EXPECT_FALSE(queued->isHideUI);
  EXPECT_EQ(std::any_cast<int32_t>(queued->args.at(0)), ships[0]->shipIndex);
}

TEST_F(MainScreen, CountdownLabelsShowTheirTimeLeftAndDestroyedOnesAreDropped) {
  run->app.Step();
  const int now = Utils::GetTimeStamp();
  std::vector<engine::Text*> labels;
  for (int i = 0; i < 5; ++i)
    labels.push_back(engine::GameObject::Create("Label")->AddComponent<engine::Text>());
  const int durations[] = {-10, 90000, 3700, 65, 100};
  for (int i = 0; i < 5; ++i) hud->delayObjects.push_back({now, durations[i], engine::Ref<engine::Text>(labels[i])});
  engine::Object::DestroyImmediate(labels[4]->gameObject());
  EXPECT_TRUE(hud->UpdateTime(0));
  EXPECT_EQ(labels[0]->text(), "00:00");
  EXPECT_EQ(labels[1]->text(), "1d 01h");
  EXPECT_EQ(labels[2]->text(), "01:01");
  EXPECT_EQ(labels[3]->text(), "01:05");
  EXPECT_EQ(hud->delayObjects.size(), 4u);
  EXPECT_TRUE(hud->remove.empty());
}

}  // namespace
