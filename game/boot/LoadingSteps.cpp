/*
 * Builds the startup sequence as data: an ordered table of seven groups, each a list of named
 * callbacks paired with a kind of wait. Building the table initialises nothing, because each
 * singleton is looked up inside its lambda and so is first touched by this table when that
 * callback is called. Control is meant to pass from managers and their tables to the saved records
 * that rely on them, then to sprites, the main screen, the data-ready broadcast with the main
 * island, and finally purchases. The callbacks capture nothing and pass no results on, so one step
 * reaches another only through the shared singletons and events.
 */
#include "game/boot/LoadingSteps.h"

#include "game/board/ChestsManager.h"
#include "game/board/DataMap.h"
#include "game/board/MapManager.h"
#include "game/board/MineManager.h"
#include "game/board/ObstacleManager.h"
#include "game/board/PieceManager.h"
#include "game/board/PiecesMakingManager.h"
#include "game/board/PiecesReproductionManager.h"
#include "game/catalogue/PieceTypesManager.h"
#include "game/cloudsave/CloudSavePorts.h"
#include "game/cloudsave/DataCompensation.h"
#include "game/cloudsave/DataSetting.h"
#include "game/cloudsave/DataStorage.h"
#include "game/economy/ConstantsManager.h"
#include "game/rewards/AnimateManager.h"
#include "game/rewards/DataExtraWorker.h"
#include "game/economy/DataUser.h"
#include "game/economy/LevelManager.h"
#include "game/events/DataFirefly.h"
#include "game/events/DataRush.h"
#include "game/events/FireflyManager.h"
#include "game/events/FestivalLimit.h"
#include "game/events/RushManager.h"
#include "game/events/SeasonManager.h"
#include "game/events/SeasonRecord.h"
#include "game/foundation/EventDefine.h"
#include "game/foundation/RandomUtils.h"
#include "game/hud/UIFrameLogic.h"
#include "game/islands/Islands.h"
#include "game/islands/land/DataEventLand.h"
#include "game/orders/CollectionManager.h"
#include "game/orders/DataCollection.h"
#include "game/orders/DataGameOrder.h"
#include "game/orders/GameOrderManager.h"
#include "game/quests/DataQuest.h"
#include "game/quests/DataQuestDaily.h"
#include "game/quests/GreetingManager.h"
#include "game/quests/QuestManager.h"
#include "game/quests/StoryManager.h"
#include "game/panels/IconsManager.h"
#include "game/panels/SpritesManager.h"
#include "game/panels/TipsManager.h"
#include "game/panels/UIManager.h"
#include "game/services/ads/ADManager.h"
#include "game/services/ads/DataVideo.h"
#include "game/services/notifications/NotificationManager.h"
#include "game/shop/DataOffer.h"
#include "game/shop/DataOrder.h"
#include "game/shop/DataShop.h"
#include "game/shop/DataCards.h"
#include "game/shop/MarketManager.h"
#include "game/shop/OfferManager.h"
#include "game/shop/ShopManager.h"
#include "game/shop/CardManager.h"
#include "game/shop/IAPManager.h"
#include "game/startup/AudioManager.h"
#include "game/startup/GameManager.h"
#include "game/startup/GamingData.h"
#include "game/startup/ResourceManager.h"
#include "game/startup/TimerManager.h"
#include "game/tutorial/DataGuide.h"

// Later managers read what earlier ones loaded, and several listen to events that later steps send: keep the
// order. A manager not built yet stands as a comment at its place.
std::vector<LoadingStep> LoadingSteps() {
  using Wait = LoadingStep::Wait;
  // In each entry the inner braces hold the callbacks and the value after them is that group's
  // wait; group 4 has an empty list but still takes its place and its wait. The strings are labels
  // that can differ from the call: "FacebookManager.Init" runs cloudsave::Init. A manager may
  // appear in two phases, as StoryManager does: LoadData in group 1, Init in group 2 after
  // DataQuest.Init. In group 6 the broadcast comes before CreateMainLand, so its handlers cannot
  // count on the main land, and a handler first registered in group 7 misses that broadcast.
  return {
      // 1: the tables, and most event listeners.
      {{
           {"RandomUtils.Init", [] { RandomUtils::Init(); }},
           {"PieceTypesManager.Init", [] { PieceTypesManager::Instance()->Init(); }},
           {"TimerManager.Init", [] { TimerManager::Init(); }},
           {"GameManager.Init", [] { GameManager::Instance()->Init(); }},
           {"ResourceManager.Init", [] { ResourceManager::Instance()->Init(); }},
           {"PieceManager.LoadData", [] { PieceManager::Instance()->LoadData(); }},
           {"LevelManager.LoadLevelData", [] { LevelManager::Instance()->LoadLevelData(); }},
           {"ShopManager.LoadData", [] { ShopManager::Instance()->LoadData(); }},
           {"GameOrderManager.LoadData", [] { GameOrderManager::Instance()->LoadData(); }},
           {"ConstantsManager.LoadData", [] { ConstantsManager::Instance()->LoadData(); }},
           {"AnimateManager.Init", [] { AnimateManager::Instance()->Init(); }},
           {"FireflyManager.Init", [] { FireflyManager::Instance()->Init(); }},
           {"CollectionManager.LoadData", [] { CollectionManager::Instance()->LoadData(); }},
           {"PiecesMakingManager.Init", [] { PiecesMakingManager::Instance()->Init(); }},
           {"MineManager.Init", [] { MineManager::Instance()->Init(); }},
           {"ChestsManager.Init", [] { ChestsManager::Instance()->Init(); }},
           {"PiecesReproductionManager.Init", [] { PiecesReproductionManager::Instance()->Init(); }},
           {"QuestManager.LoadData", [] { QuestManager::Instance()->LoadData(); }},
           {"StoryManager.LoadData", [] { StoryManager::Instance()->LoadData(); }},
           {"UIManager.Init", [] { UIManager::Instance()->Init(); }},
           {"TipsManager.LoadData", [] { TipsManager::Instance()->LoadData(); }},
           {"MarketManager.LoadData", [] { MarketManager::Instance()->LoadData(); }},
           {"IconsManager.Init", [] { IconsManager::Instance()->Init(); }},
           {"SeasonManager.Init", [] { SeasonManager::Instance()->Init(); }},
           {"ObstacleManager.Init", [] { ObstacleManager::Instance()->Init(); }},
           {"NotificationManager.Init", [] { NotificationManager::Instance()->Init(); }},
           {"FestivalLimitManager.Init", [] { FestivalLimitManager::Instance()->Init(); }},
           {"ADManager.Init", [] { ADManager::Instance()->Init(); }},
           {"GreetingManager.Init", [] { GreetingManager::Instance()->Init(); }},
           {"OfferManager.Init", [] { OfferManager::Instance()->Init(); }},
           {"StorageManager.Init", [] { cloudsave::InitStorage(); }},
           {"FacebookManager.Init", [] { cloudsave::Init(); }},
           {"MapManager.Init", [] { MapManager::Instance()->Init(); }},
           {"islands::Init", [] { islands::Init(); }},  // the event tables and each event island's map
           // LandManager.Init — islands
           {"GamingData.Init", [] { GamingData::Instance()->Init(); }},
           {"SpecialOfferManager.Init", [] { SpecialOfferManager::Instance()->Init(); }},
       },
       Wait::Seconds},
      // 2: every saved record, the player record last.
      {{
           {"DataCollection.Init", [] { DataCollection::Instance()->Init(); }},
           {"DataMap.Init", [] { DataMap::Instance()->Init(); }},
           {"DataGuide.Init", [] { DataGuide::Instance()->Init(); }},
           {"DataQuest.Init", [] { DataQuest::Instance()->Init(); }},
           {"DataQuestDaily.Init", [] { DataQuestDaily::Instance()->Init(); }},
           {"DataGameOrder.Init", [] { DataGameOrder::Instance()->Init(); }},
           {"DataShop.Init", [] { DataShop::Instance()->Init(); }},
           {"DataShip.Init", [] { DataShip::Instance()->Init(); }},
           {"DataMapFull.Init", [] { DataMapFull::Instance()->Init(); }},
           {"DataOrder.Init", [] { DataOrder::Instance()->Init(); }},
           {"DataSetting.Init", [] { DataSetting::Instance()->Init(); }},
           {"StoryManager.Init", [] { StoryManager::Instance()->Init(); }},
           {"QuestDailyManager.Init", [] { QuestDailyManager::Instance()->Init(); }},
           {"AudioManager.Init", [] { AudioManager::Instance()->Init(); }},
           {"DataRush.Init", [] { DataRush::Instance()->Init(); }},
           {"RushManager.Init", [] { RushManager::Instance()->Init(); }},
           {"DataSeason.Init", [] { DataSeason::Instance()->Init(); }},
           {"DataFestivalLimit.Init", [] { DataFestivalLimit::Instance()->Init(); }},
           {"DataVideo.Init", [] { DataVideo::Instance()->Init(); }},
           {"DataFirefly.Init", [] { DataFirefly::Instance()->Init(); }},
           {"DataGreeting.Init", [] { DataGreeting::Instance()->Init(); }},
           {"DataOffer.Init", [] { DataOffer::Instance()->Init(); }},
           {"DataSpecialOffer.Init", [] { DataSpecialOffer::Instance()->Init(); }},
           {"DataExtraWorker.Init", [] { DataExtraWorker::Instance()->Init(); }},
           {"DataStorage.Init", [] { DataStorage::Instance()->Init(); }},
           {"DataCompensation.Init", [] { DataCompensation::Instance()->Init(); }},
           {"DataEventLandMapFull.Init", [] { DataEventLandMapFull::Instance()->Init(); }},
           {"DataEventLand.Init", [] { DataEventLand::Instance()->Init(); }},
           {"DataUser.Init", [] { DataUser::Instance()->Init(); }},
       },
       Wait::Seconds},
      // 3: sprites.
      {{
           {"SpritesManager.Init", [] { SpritesManager::Instance()->Init(); }},
       },
       Wait::Seconds},
      // 4: the event-island exchange rules.
      {{
           // EventChangeManager.Init — islands
       },
       Wait::Seconds},
      // 5: the main screen.
      {{
           {"UIManager.OpenUI(UIFrameLogic)", [] { UIManager::Instance()->Open<UIFrameLogic>(); }},
       },
       Wait::Seconds},
      // 6: the main island.
      {{
           {"game_data_ready", [] { GameEvent::GAME_DATA_READY.Broadcast(); }},
           {"MapManager.CreateMainLand", [] { MapManager::Instance()->CreateMainLand(); }},
       },
       Wait::Frame},
      // 7: purchases.
      {{
           {"IAPManager.Init", [] { IAPManager::Instance()->Init(); }},
       },
       Wait::None},
  };
}
