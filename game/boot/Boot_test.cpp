// The boot from the first scene on the packed content of this build, with a manual clock and a clock server on
// 127.0.0.1 that never answers (so the clock falls back to the device's time after 3.0 s of run time).
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/assets/Resources.h"
#include "engine/assets/testing/TempFolder.h"
#include "engine/core/App.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/net/UdpSocket.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/quests/DataQuest.h"
#include "engine/render/Camera.h"
#include "engine/render/testing/OffscreenShots.h"
#include "engine/services/LocalNotifications.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "game/boot/Init.h"
#include "game/boot/LoadingSteps.h"
#include "game/boot/testing/BootRun.h"
#include "game/economy/DataUser.h"
#include "game/economy/LevelManager.h"
#include "game/foundation/EventDefine.h"
#include "game/hud/UIAccount.h"
#include "game/hud/UIFrameLogic.h"
#include "game/hud/UIMainLoadingLogic.h"
#include "game/panels/LayerManager.h"
#include "game/panels/UIManager.h"
#include "game/ports/Analytics.h"
#include "game/ports/Board.h"
#include "game/ports/CrossPromotion.h"
#include "game/ports/Panels.h"
#include "game/ports/PlayerRecord.h"
#include "game/ports/Port.h"
#include "game/ports/Reminders.h"
#include "game/ports/Tutorial.h"
#include "game/rewards/AnimateManager.h"
#include "game/rewards/FlightTargets.h"
#include "game/ports/Board.h"
#include "game/ports/Hud.h"
#include "game/ports/PlayerRecord.h"
#include "game/ports/Port.h"
#include "game/ports/Rewards.h"
#include "game/ports/Rush.h"
#include "game/ports/Shop.h"
#include "game/startup/BuildSettings.h"
#include "game/startup/GameManager.h"
#include "game/startup/PlatformHooks.h"
#include "game/startup/ResourceManager.h"
#include "game/startup/TimeManager.h"
#include "game/startup/TimerManager.h"

namespace {

using ::testing::ElementsAreArray;
using ::testing::HasSubstr;

// The calls that exist, in the order the sequence makes them, with the waits between the steps.
TEST_F(BootTest, LoadingStepsRunInOrderWithTheirWaits) {
  RunBoot();
  ASSERT_TRUE(record().finished) << record().error;
  EXPECT_THAT(record().calls,
              ElementsAreArray({"RandomUtils.Init", "PieceTypesManager.Init", "TimerManager.Init", "GameManager.Init",
                                "ResourceManager.Init", "PieceManager.LoadData", "LevelManager.LoadLevelData",
                                "ShopManager.LoadData", "GameOrderManager.LoadData", "ConstantsManager.LoadData", "AnimateManager.Init", "FireflyManager.Init",
                                "CollectionManager.LoadData", "PiecesMakingManager.Init", "MineManager.Init",
                                "ChestsManager.Init", "PiecesReproductionManager.Init", "QuestManager.LoadData",
                                "StoryManager.LoadData", "UIManager.Init", "TipsManager.LoadData", "MarketManager.LoadData", "IconsManager.Init", "SeasonManager.Init",
                                "ObstacleManager.Init", "NotificationManager.Init", "FestivalLimitManager.Init", "ADManager.Init", "GreetingManager.Init", "OfferManager.Init", "StorageManager.Init", "FacebookManager.Init", "MapManager.Init", "islands::Init", "GamingData.Init", "SpecialOfferManager.Init",
                                "wait 0.1 s", "DataCollection.Init", "DataMap.Init", "DataGuide.Init", "DataQuest.Init", "DataQuestDaily.Init", "DataGameOrder.Init",
                                "DataShop.Init", "DataShip.Init", "DataMapFull.Init", "DataOrder.Init", "DataSetting.Init", "StoryManager.Init", "QuestDailyManager.Init",
                                "AudioManager.Init", "DataRush.Init", "RushManager.Init", "DataSeason.Init", "DataFestivalLimit.Init", "DataVideo.Init", "DataFirefly.Init", "DataGreeting.Init", "DataOffer.Init", "DataSpecialOffer.Init", "DataExtraWorker.Init", "DataStorage.Init", "DataCompensation.Init", "DataEventLandMapFull.Init", "DataEventLand.Init", "DataUser.Init", "wait 0.1 s", "SpritesManager.Init", "wait 0.1 s",
                                "wait 0.1 s", "UIManager.OpenUI(UIFrameLogic)", "wait 0.1 s", "game_data_ready", "MapManager.CreateMainLand",
                                "wait frame", "IAPManager.Init"}));
  // What the managers hold afterwards.
  EXPECT_TRUE(TimerManager::inited());
  EXPECT_EQ(GameManager::Instance()->GetCurrentActivityModel().Name, "Main");
  EXPECT_FALSE(UIManager::Instance()->moduleTypeList.empty());
  EXPECT_GE(dataReadyAt, 3.0 + 0.6 - 1e-3);  // the clock's fallback, then a first wait and five waits of 0.1 s
  ASSERT_TRUE(UIMainLoadingLogic::Current());
  EXPECT_FALSE(GameManager::Instance()->CanUnlockCollection);  // the cover stays until the board is ready
  EXPECT_THAT(logged, ::testing::Contains(HasSubstr("server time > ")));
}

// The economy reads its tables from the packed content: a level table that is not there stops the sequence at its
// load, with the table's name in the error.
TEST_F(BootTest, AMissingLevelTableStopsLoadingAtItsLoad) {
  record().steps = [] {
    std::vector<LoadingStep> steps = LoadingSteps();
    for (LoadingCall& call : steps[0].calls) {
      if (call.name != "LevelManager.LoadLevelData") continue;
      call.call = [] { LevelManager::Instance()->LoadFrom(ResourceManager::LoadXxteaJson("NoLevelTableHere")); };
    }
    return steps;
  };
  RunBoot();
  EXPECT_FALSE(record().finished);
  EXPECT_EQ(record().calls.back(), "LevelManager.LoadLevelData");
  EXPECT_THAT(record().error, HasSubstr("step 1 stopped at LevelManager.LoadLevelData: "));
  EXPECT_THAT(record().error, HasSubstr("NoLevelTableHere"));
}

// Once the game is entered, a pause keeps the player's figures and the play time since the record loaded, once,
// in the player record.
TEST_F(BootTest, APauseAfterTheBootKeepsTheSnapshotAndThePlayTimeInThePlayerRecord) {
  RunBoot();
  ASSERT_TRUE(record().finished) << record().error;
  DataUser* user = DataUser::Instance();
  ASSERT_TRUE(user);
  user->UpdateCoin(25, true);
  const float hoursBefore = user->GetLoginHours();
  const double loadedBy = engine::Time::realtimeSinceStartup();
  PubSub::Broadcast(EventDefine::GAME_START);
  app.RunFor(2.0);
  app.EnterBackground();
  const double played = engine::Time::realtimeSinceStartup() - loadedBy;
  EXPECT_GE(user->GetLoginHours() - hoursBefore, played - 1e-3);
  EXPECT_LE(user->GetLoginHours() - hoursBefore, played + 1.0) << "play time counted once";
  const UserDataRecord& snapshot = user->GetUserDataRecord();
  EXPECT_EQ(snapshot.user_coin, user->GetDataUser().coin);
  EXPECT_EQ(snapshot.cur_energy, user->GetDataUser().curEnergy);
  EXPECT_EQ(snapshot.user_level, user->GetCurLevel());
  EXPECT_GT(snapshot.record_time, 0);
  std::vector<int> reminders;
  for (const auto& n : engine::LocalNotifications::Pending()) reminders.push_back(n.id);
  EXPECT_THAT(reminders, ::testing::Contains(10001)) << "the ad start-up started the reminders; the pause scheduled";
  app.ReturnToForeground();
}

TEST_F(BootTest, TheClockFallbackStartsTheAssetManagerAfterThreeSeconds) {
  app.RunFor(2.9);
  EXPECT_FALSE(Logged("server time > "));
  EXPECT_FALSE(engine::FindObjectOfType<UILoadingScene>());
  for (int i = 0; i < 20 && !engine::FindObjectOfType<UILoadingScene>(); ++i) app.Step(0.05f);
  EXPECT_TRUE(Logged("server time > "));
  EXPECT_TRUE(engine::FindObjectOfType<UILoadingScene>()) << "the bundles were mounted and loading began";
  EXPECT_LE(engine::Time::realtimeSinceStartup(), 3.0 + 0.25);
}

// A step that throws ends the sequence at that call; the loading screen shows why, in words a player reads.
TEST_F(BootTest, AFailingCallStopsTheSequenceWithTheErrorShown) {
  record().steps = [] {
    std::vector<LoadingStep> steps = LoadingSteps();
    for (LoadingCall& call : steps[0].calls)
      if (call.name == "UIManager.Init") call.call = [] { throw std::runtime_error("table damaged"); };
    return steps;
  };
  RunBoot();
  EXPECT_FALSE(record().finished);
  EXPECT_EQ(record().calls.back(), "UIManager.Init");
  EXPECT_THAT(record().calls, ::testing::Not(::testing::Contains("TipsManager.LoadData")));
  EXPECT_THAT(record().error, HasSubstr("step 1 stopped at UIManager.Init: table damaged"));
  EXPECT_TRUE(Logged("table damaged"));
  app.RunFor(1.0);
  EXPECT_LT(dataReadyAt, 0) << "no later step ran";
  UIMainLoadingLogic* screen = UIMainLoadingLogic::Current();
  ASSERT_TRUE(screen);
  EXPECT_THAT(screen->text(), HasSubstr("Loading failed. Please check your connection and restart the game."));
  EXPECT_THAT(screen->text(), HasSubstr("table damaged"));
}

// Without bundles the boot stops before any manager: the screen says so.
TEST_F(BootTest, ABundleStartThatFailsStopsBeforeAnyManager) {
  engine::Application::SetStreamingAssetsPath(data_.path() / "no-such-folder");
  RunBoot();
  EXPECT_THAT(record().calls, ::testing::IsEmpty());
  EXPECT_FALSE(record().error.empty());
  ASSERT_TRUE(UIMainLoadingLogic::Current());
  EXPECT_THAT(UIMainLoadingLogic::Current()->text(), HasSubstr("Loading failed."));
}

// ---- The main screen over the booted game ----

// The boot, then frames until the board is built and the game entered, at most `seconds` more.
void RunToBoard(engine::App& app, double seconds = 6) {
  for (double t = 0; t < seconds && !GameManager::Instance()->enterGame; t += 0.05) app.Step(0.05f);
}

TEST_F(BootTest, TheMainScreenOpensInStepFiveAndANewPlayerStartsAtLevelOne) {
  std::vector<int> announced;
  GameEvent::LEVEL_DATA_INIT.AddListener([&announced](int level) { announced.push_back(level); });
  RunBoot();
  ASSERT_TRUE(record().finished) << record().error;
  RunToBoard(app);
  ASSERT_TRUE(GameManager::Instance()->enterGame);
  app.RunFor(1.0);
  UIFrameLogic* hud = UIFrameLogic::instance();
  ASSERT_NE(hud, nullptr);
  EXPECT_EQ(UIManager::Instance()->GetOpenedUI(ModuleEnum::UIFrameLogic), hud);
  EXPECT_TRUE(hud->inited);
  EXPECT_EQ(LevelManager::Instance()->GetUserLevel(), 1);
  EXPECT_EQ(announced, std::vector<int>{1}) << "announced once, with the computed level";
  ASSERT_NE(hud->account(), nullptr);
  EXPECT_EQ(hud->account()->uiLevelText->text(), "1");
  EXPECT_EQ(hud->account()->uiCoinText->text(), std::to_string(DataUser::Instance()->GetDataUser().coin));
  EXPECT_FALSE(Logged("Template 'Prefabs/UI/UIFrame'")) << "the template builds cleanly";
}

TEST_F(BootTest, ExperienceThatCompletesALevelOpensTheLevelUpPanelThroughTheQueue) {
  // A player past the first dialogue, which would hold the queue while it is read.
  engine::PlayerPrefs::SetString(DataQuest::SaveName, R"({"questList": [{"questId": "2_ClearFog", "targetValue": 1}]})");
  RunBoot();
  RunToBoard(app);
  ASSERT_TRUE(GameManager::Instance()->enterGame);
  app.RunFor(2.5);  // the loading cover is gone
  UIManager* manager = UIManager::Instance();
  ASSERT_EQ(manager->GetOpenedUI(ModuleEnum::UILevelUpLogic), nullptr);
  std::vector<int> effects;
  GameEvent::UPDATE_USER_LEVEL_EFFECT.AddListener([&effects](int level) { effects.push_back(level); });
  const int need = LevelManager::Instance()->levelConfig()[0].exp;
  DataUser::Instance()->UpdateExp(need + 5, false);
  EXPECT_EQ(effects, std::vector<int>{2}) << "the bar computed the new level from the wallet";
  EXPECT_EQ(LevelManager::Instance()->GetUserLevel(), 2);
  EXPECT_TRUE(manager->IsExistUI(ModuleEnum::UILevelUpLogic)) << "queued";
  EXPECT_EQ(manager->GetOpenedUI(ModuleEnum::UILevelUpLogic), nullptr) << "after its delay";
  app.RunFor(0.3);
  EXPECT_NE(manager->GetOpenedUI(ModuleEnum::UILevelUpLogic), nullptr);
  EXPECT_FALSE(UIFrameLogic::instance()->m_Bottom->gameObject()->activeSelf()) << "the panel hides the bottom bar";
}

TEST_F(BootTest, ACoinRewardFliesToTheMainScreensCoinCounterAndLiftsItWhileItFlies) {
  RunBoot();
  RunToBoard(app);
  ASSERT_TRUE(GameManager::Instance()->enterGame);
  app.RunFor(2.5);
  UIFrameLogic* hud = UIFrameLogic::instance();
  ASSERT_NE(hud, nullptr);
  // The flights aim at the counter's icon: its point, back in the world, lies inside the icon.
  std::optional<engine::Vector3> target = flight_targets::Point(FlightTarget::Coin);
  ASSERT_TRUE(target);
  engine::Vector3 corners[4];
  hud->m_CoinIcon->rectTransform()->GetWorldCorners(corners);
  const engine::Vector3 world = AnimateManager::FlightLayer()->TransformPoint(*target);
  EXPECT_GT(world.x, corners[0].x);
  EXPECT_LT(world.x, corners[2].x);
  EXPECT_GT(world.y, corners[0].y);
  EXPECT_LT(world.y, corners[2].y);
  EXPECT_EQ(flight_targets::Control(FlightTarget::Exp)->name(), "Star");
  EXPECT_EQ(flight_targets::LandingEffect(FlightTarget::Coin)->name(), "effects_UIgetcoins");

  auto* canvas = hud->m_Coins->gameObject()->GetComponent<engine::Canvas>();
  const int before = DataUser::Instance()->GetDataUser().coin;
  GameManager::PlayCurrencyAnimate(Define::Currency::COIN, 40, {0, 0, 0}, Define::CurrencyChangeType::UNKNOW, {});
  app.Step();
  app.Step();
  EXPECT_EQ(canvas->sortingLayerName(), "EF3");
  EXPECT_EQ(hud->account()->uiCoinText->text(), std::to_string(before)) << "the figure waits for the icons";
  app.RunFor(3.0);
  EXPECT_EQ(canvas->sortingLayerName(), "UI2");
  EXPECT_EQ(canvas->sortingOrder(), 0);
  EXPECT_EQ(hud->account()->uiCoinText->text(), std::to_string(before + 40));
}

// The main screen drawn over the board on a phone held upright and on a 1280 x 720 landscape screen: the top bar
// and the bottom buttons cover the edges and leave the board's middle as it is. The pictures are kept as
// screenshots/MainScreen-<width>x<height>.png (and -hidden, the board alone).
class MainScreenShot : public BootTest, public ::testing::WithParamInterface<std::pair<int, int>> {};

TEST_P(MainScreenShot, TheMainScreenIsDrawnOverTheBoardAndLeavesItsMiddleFree) {
  const auto [kWidth, kHeight] = GetParam();
  const std::string size = std::to_string(kWidth) + "x" + std::to_string(kHeight);
  engine::testing::OffscreenShots shots(kWidth, kHeight);
  ASSERT_TRUE(shots.ready());
  RunBoot();
  RunToBoard(app);
  ASSERT_TRUE(GameManager::Instance()->enterGame);
  app.RunFor(3.0);  // the loading cover has gone and the bar's count is over
  UIFrameLogic* hud = UIFrameLogic::instance();
  ASSERT_NE(hud, nullptr);
  auto with = shots.Take("MainScreen-" + size + ".png");
  hud->HideOrShowAll(false);
  app.Step();
  auto without = shots.Take("MainScreen-" + size + "-hidden.png");
  ASSERT_TRUE(with && without);
  auto differs = [&](int x, int y) {
    const engine::Color a = with->GetPixel(x, y), b = without->GetPixel(x, y);
    return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) > 0.1f;
  };
  // Each counter of the top bar is drawn over the board where the camera puts it.
  engine::Camera* camera = LayerManager::Instance()->GetUICamera();
  for (const auto* counter : {&hud->m_Coins, &hud->m_Crystals, &hud->m_Energy, &hud->m_Mana, &hud->m_Worker,
                              &hud->m_UserLevel}) {
    engine::Vector3 corners[4];
    (*counter)->GetWorldCorners(corners);
    const engine::Vector3 low = camera->WorldToScreenPoint(corners[0]), high = camera->WorldToScreenPoint(corners[2]);
    ASSERT_TRUE(low.x >= 0 && high.x <= kWidth && low.y >= 0 && high.y <= kHeight) << (*counter)->name();
    int n = 0, changed = 0;
    for (int y = kHeight - static_cast<int>(high.y) + 1; y < kHeight - static_cast<int>(low.y) - 1; ++y)
      for (int x = static_cast<int>(low.x) + 1; x < static_cast<int>(high.x) - 1; ++x, ++n) changed += differs(x, y);
    EXPECT_GT(n, 100) << (*counter)->name() << " is readable";
    EXPECT_GT(changed, n / 2) << (*counter)->name();
  }
  // The board's middle (a band across the screen's centre) shows the board alone.
  int covered = 0;
  for (int y = kHeight * 3 / 10; y < kHeight * 7 / 10; y += 4)
    for (int x = kWidth / 5; x < kWidth * 4 / 5; x += 4) covered += differs(x, y);
  EXPECT_EQ(covered, 0);
}

INSTANTIATE_TEST_SUITE_P(Screens, MainScreenShot, ::testing::Values(std::pair{540, 960}, std::pair{1280, 720}),
                         [](const auto& info) {
                           return std::to_string(info.param.first) + "x" + std::to_string(info.param.second);
                         });

}  // namespace
