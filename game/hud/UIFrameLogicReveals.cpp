// The main screen's level-up flow, the parts the tutorial and the quests reveal, and the counters' sorting.
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "game/board/DataMap.h"
#include "game/board/ObstacleManager.h"
#include "game/board/UIControl.h"
#include "game/board/UIMap.h"
#include "game/economy/DataUser.h"
#include "game/economy/LevelManager.h"
#include "game/foundation/EventDefine.h"
#include "game/foundation/scene/FindEx.h"
#include "game/hud/UIFrameLogic.h"
#include "game/panels/EffectPool.h"
#include "game/panels/UIManager.h"
#include "game/ports/Port.h"
#include "game/ports/Quests.h"
#include "game/ports/Rush.h"
#include "game/ports/Tutorial.h"
#include "game/services/analytics/TAEvent.h"
#include "game/startup/GameManager.h"
#include "game/hud/FrameParts.h"

namespace {

constexpr int kFreeBigPackLevel = 5;      // above it the free big energy pack is over
constexpr int kFreeScratchPackLevel = 6;  // above it the free scratch pack is over
constexpr int kGuideEndLevel = 6;         // from it an unfinished tutorial ends
constexpr float kCodexArrowTime = 5.0f;
constexpr const char* kWeatherEffect = "effects_scene_weather";

using frame_parts::Show;

using frame_parts::OnMainIsland;

// Pieces a running event kept for the main board come back, on the main island, as a reward ship presented by
// the reward panel.
void ShipEventLooks() {
  LootTable loots;
  for (const auto& [obid, count] : ports::Use<Rush>().TakeEventLooks()) loots[obid] += count;
  if (loots.empty()) return;
  const int32_t index = DataShip::Instance()->UpdateShip(loots);
  UIManager::Instance()->PushUI(ModuleEnum::UIShipRewardLogic, UIArgs::Value(false, -10, 0.8f), {index});
}

}  // namespace

// Everything `Init` hides, for the tutorial's reveals and for an early end.
#define TUTORIAL_GATED(X)                                                                                       \
  X(m_UserLevel) X(m_Left) X(m_Worker) X(m_Energy) X(m_Mana) X(m_Coins) X(m_Crystals) X(m_Options) X(m_Task)     \
  X(m_Daily) X(m_Order) X(m_Collection) X(m_Shop) X(m_Remove) X(m_AddEnergy) X(m_AddCoins) X(m_AddCrystals)       \
  X(m_UnlockedProgress) X(m_EventExchange)

void UIFrameLogic::Init() {
#define HIDE(control) Show(control, false);
  TUTORIAL_GATED(HIDE)
#undef HIDE
}

void UIFrameLogic::ShowModuleGuide() {
  for (const std::string& name : ports::Use<Tutorial>().ShownModules())
    if (engine::Transform* found = FindEx::FindChild(transform(), name)) found->gameObject()->SetActive(true);
  Quests& quests = ports::Use<Quests>();
  if (quests.IsQuestFinished("1_CreatePiece_PR_C4")) Show(m_Order, true);
  if (quests.IsQuestFinished("427_CreatePiece_A3")) {
    Show(m_Collection, true);
    ObstacleManager::Instance()->ClearWaitTime();
  }
}

void UIFrameLogic::GuideFinished() {
  if (OnMainIsland()) {
    ShipEventLooks();
    ProcessDailyQuestRedPoint();
    ProcessOrderRedPoint();
    Show(m_Remove, true);
  }
  ProcessCollectionRedPoint();
  ProcessShopRedPoint();
  ProcessTravelRedPoint();
  UIManager::Instance()->CloseUI(ModuleEnum::UIRecoveryDataLogic);
  // "Guide_Finished" comes again at every later game start: the board keeps the one weather it has.
  UIControl* control = BoardScene::Get().control.get();
  engine::Transform* canvas = control ? control->uiGameCanvas.get() : nullptr;
  if (canvas && !weatherEffect) weatherEffect = EffectPool::Instance()->PlayLoopEffect(kWeatherEffect, {}, canvas);
}

void UIFrameLogic::NewQuest(const std::string& questId) {
  if (questId == "3_KillTree") {
    if (UIMap* map = BoardScene::Get().map.get()) map->WorkerAnimate();
  } else if (questId == "65_CompleteOrder") {
    Show(m_Order, true);
    if (UIMap* map = BoardScene::Get().map.get()) map->ShowLootsTipsByObid("PR_C4");
  } else if (questId == "21_OpenChest") {
    ShowShop();
  }
}

void UIFrameLogic::RewardQuest(const std::string& questId) {
  if (questId == "5_CreatePieceA5") {
    HideGuideArrow();
  } else if (questId == "65_CompleteOrder") {
    Show(m_Order, true);
  } else if (questId == "427_CreatePiece_A3") {
    Show(m_Collection, true);
    if (engine::RectTransform* codex = m_Collection.get()) ShowGuideArrow({}, codex, 0);
    AddTimer(kCodexArrowTime, [this](int) { HideGuideArrow(); });
    const DataUserSave& user = DataUser::Instance()->GetDataUser();
    TAEvent::SendEvent("collection_first_start",
                       {{"user_level", AnalyticsValue(static_cast<int64_t>(LevelManager::Instance()->GetUserLevel()))},
                        {"user_island", AnalyticsValue(static_cast<int64_t>(DataMap::Instance()->GetClearedAreaCount()))},
                        {"user_energy", AnalyticsValue(static_cast<int64_t>(user.curEnergy))},
                        {"user_coin", AnalyticsValue(static_cast<int64_t>(user.coin))},
                        {"user_ruby", AnalyticsValue(static_cast<int64_t>(user.crystal))}});
  }
}

void UIFrameLogic::UpdateUserLevel(int userLevel) {
  UIManager* manager = UIManager::Instance();
  manager->PushUI(ModuleEnum::UILevelUpLogic, UIArgs::Value(true, -2, 0.1f));
  LevelManager* levels = LevelManager::Instance();
  // The panel manager drops a queued panel that is not in the game yet, with a line in the log.
  if (levels->GetOrderNewUnlock()) manager->PushUI(ModuleEnum::UINewRecipeUnlockedLogic, UIArgs::Value(true, -1, 1.3f));
  if (levels->IsMaxLevelTip()) manager->PushUI(ModuleEnum::UIMaxLevelTipLogic, UIArgs::Value(true, 1, 1.3f));
  if (userLevel > 2) {
    // The starting worker pieces go to the worker counter once the player is past the first levels.
    if (UIMap* map = BoardScene::Get().map.get()) map->WorkerAnimate();
  }
  if (userLevel == 4) GameManager::SendSdkEvent("fa_level_4", "af_level_4");
  DataUser* user = DataUser::Instance();
  if (!user->FreebigEnergyPack() || !user->FreeScratchEnergyPack()) Show(m_AddEnergy, true);
  if (userLevel > kFreeBigPackLevel) {
    user->UpdateFreebigEnergyPack();
    Show(m_AddEnergy, true);
    if (userLevel > kFreeScratchPackLevel) user->UpdateFreeScratchEnergyPack();
  }
  if (userLevel == 6 && user->IsFirstDay()) GameManager::SendSdkEvent("fa_level_6_first_day", "af_level_6_first_day");
  Tutorial& guide = ports::Use<Tutorial>();
  if (userLevel >= kGuideEndLevel && !guide.IsGuideFinished()) {
    guide.DoGuideFinish();
    guide.DestoryGuideMask();
    GameEvent::GUIDE_FINISHED.Broadcast();
    guide.ForceCloseGuide();
    RevealAfterEarlyEnd();
  }
}

// Everything the tutorial hid comes back, so nothing stays hidden for a player who outgrew it. The shovel belongs
// to the main island, and the island progress and exchange to an event island's layout.
void UIFrameLogic::RevealAfterEarlyEnd() {
  const bool main = OnMainIsland();
#define SHOW(control) Show(control, true);
  TUTORIAL_GATED(SHOW)
#undef SHOW
  if (!main) Show(m_Remove, false);
  if (main) {
    Show(m_UnlockedProgress, false);
    Show(m_EventExchange, false);
  }
}

#undef TUTORIAL_GATED

void UIFrameLogic::SetCounterOrder(const engine::Ref<engine::RectTransform>& counter, int order) {
  engine::RectTransform* c = counter.get();
  auto* canvas = c ? c->gameObject()->GetComponent<engine::Canvas>() : nullptr;
  if (!canvas) return;
  canvas->SetSortingLayerName(order == kRaisedOrder ? kRaisedLayer : std::string(kDefaultSortingLayer));
  canvas->SetSortingOrder(order);
}

void UIFrameLogic::UpdateWorkerOrder(int order) { SetCounterOrder(m_Worker, order); }
void UIFrameLogic::UpdateCoinOrder(int order) { SetCounterOrder(m_Coins, order); }
void UIFrameLogic::UpdateEnergyOrder(int order) { SetCounterOrder(m_Energy, order); }
void UIFrameLogic::UpdateEventEnergyOrder(int order) { SetCounterOrder(m_EventEnergy, order); }
void UIFrameLogic::UpdateManaOrder(int order) { SetCounterOrder(m_Mana, order); }
void UIFrameLogic::UpdateCrystalsOrder(int order) { SetCounterOrder(m_Crystals, order); }
void UIFrameLogic::UpdateExpOrder(int) {}

namespace {
// A control's own sorting over its parent's, made when missing; or none again.
void OwnSorting(engine::RectTransform* control, bool own, std::string_view layer, int order) {
  if (!control) return;
  engine::GameObject* go = control->gameObject();
  auto* canvas = go->GetComponent<engine::Canvas>();
  if (!own) {
    if (canvas) engine::Object::DestroyImmediate(canvas);
    return;
  }
  if (!canvas) canvas = go->AddComponent<engine::Canvas>();
  canvas->SetOverrideSorting(true);
  canvas->SetSortingLayerName(std::string(layer));
  canvas->SetSortingOrder(order);
}
}  // namespace

void UIFrameLogic::UpdateTravelOrder(int order) { OwnSorting(m_Travel.get(), order >= 1, kDefaultSortingLayer, order); }
void UIFrameLogic::OnHighlightShowOrder() { OwnSorting(m_Order.get(), true, kHighlightLayer, 0); }
void UIFrameLogic::OnNormalShowOrder() { OwnSorting(m_Order.get(), false, {}, 0); }
