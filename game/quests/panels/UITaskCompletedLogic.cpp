/*
 * Shows a completed quest's reward and pays it when the player continues. OnStart fills the
 * rewards map and its rows, OnCreate arms the controls after a delay, and OnClick goes through the
 * ad request to Pay and then Leave. Pay reads the same map that OnStart displayed, so the credited
 * amounts match the screen. Leave runs whatever Pay returned, so the opener's callback still fires
 * when the quest was already claimed elsewhere.
 */
#include "game/quests/panels/UITaskCompletedLogic.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "engine/localization/LocalizationManager.h"
#include "engine/ui/Layout.h"
#include "game/board/DataMap.h"
#include "game/economy/DataUser.h"
#include "game/economy/LevelManager.h"
#include "game/foundation/EventDefine.h"
#include "game/panels/IconsManager.h"
#include "game/panels/LayerManager.h"
#include "game/panels/PiecePool.h"
#include "game/panels/UIManager.h"
#include "game/pieceviews/panels/UITipPanels.h"
#include "game/quests/DataQuest.h"
#include "game/ports/Port.h"
#include "game/ports/Season.h"
#include "game/quests/QuestManager.h"
#include "game/quests/panels/QuestPanelParts.h"
#include "game/services/ads/ADManager.h"
#include "game/services/analytics/TAEvent.h"
#include "game/startup/GameManager.h"
#include "game/startup/TimerManager.h"

namespace {
using Money = Define::Currency;
constexpr const char* kOpenChestQuest = "21_OpenChest";

using quest_panels::ShowLine;
}  // namespace

// The id and callback are stored after CreateUI returns, so OnStart, which looks the quest up by
// that id, has to run later than this. When no panel could be created the result is null and the
// callback is dropped.
UITaskCompletedLogic* UITaskCompletedLogic::Create(std::string questId, std::function<void()> callback) {
  UITaskCompletedLogic* ui = CreateUI<UITaskCompletedLogic>(kTemplate, static_cast<int>(CoreUILayer::Guide));
  if (!ui) return nullptr;
  ui->questId = std::move(questId);
  ui->finishedCallback = std::move(callback);
  return ui;
}

void UITaskCompletedLogic::OnStart() {
  const Quest* quest = QuestManager::Instance()->GetQuest(questId);
  // Without a quest row there is no icon or reward to fill in, so the panel closes before touching
  // its labels.
  if (!quest) {
    OnClose();
    return;
  }
  quest_panels::TranslateLabel(this, "Panel/Title/Text", "window.task.completed.title");
  quest_panels::TranslateLabel(this, "Panel/RewardText", "window.task.reward");
  quest_panels::TranslateLabel(this, "Panel/ContinueBtn/Text", "common.button.continue");
  // A season quest takes its reward from the season's steps, its row's while the season has none to give.
  if (questId.find("CreatePiece_SN") != std::string::npos)
    for (const auto& [currency, amount] : ports::Use<Season>().TakeQuestReward()) rewards[currency] += amount;
  // The row's reward is a fallback for an empty map; it is not added on top of a season reward.
  if (rewards.empty() && quest->reward) rewards = *quest->reward;
  if (const std::string icon = quest_panels::QuestIcon(*quest); m_prize && !icon.empty())
    SetImageIcon(m_prize.get(), icon);
  // All four rows start hidden, so a currency absent from the reward leaves no row behind.
  for (const auto* group : {&m_CoinGo, &m_ExpGo, &m_DiamondGo, &m_EneryGo}) quest_panels::Activate(group->get(), false);
  for (const auto& [currency, amount] : rewards) {
    if (currency == Money::COIN) ShowLine(m_CoinGo, m_CoinNum, amount);
    if (currency == Money::EXP) ShowLine(m_ExpGo, m_ExpNum, amount);
    if (currency == Money::ENERGY) ShowLine(m_EneryGo, m_EnergyNum, amount);
    if (currency == Money::CRYSTAL) ShowLine(m_DiamondGo, m_DiamondNum, amount);
  }
  // Done after the rows are switched, so the box is laid out for the visible ones.
  if (m_Box) engine::LayoutRebuilder::ForceRebuildLayoutImmediate(m_Box.get());
}

void UITaskCompletedLogic::OnCreate() {
  if (UIIsClose()) return;
  isClick = false;
  // The timer holds a Ref rather than a bare pointer because the panel can be gone before the
  // delay ends. The requested_ test keeps a late timer from arming a panel whose tap was already
  // taken.
  TimerManager::Add(kArmDelay, [self = engine::Ref<UITaskCompletedLogic>(this)](int) {
    UITaskCompletedLogic* panel = self.get();
    if (!panel || panel->requested_) return;
    panel->isClick = true;
    PiecePool::Instance()->ResetCacheNow();
  });
}

void UITaskCompletedLogic::OnClick(const std::string& name) {
  // A tap at 0.5 s falls before the 0.8 s delay and is dropped; one at 0.9 s goes through. Since
  // requested_ is not reset, one panel makes at most one ad request.
  if ((name != "ContinueBtn" && name != "Mask") || !isClick || requested_) return;
  // Taken at the tap: the ad policy answers a second request at once, so a second tap must not reach it.
  requested_ = true;
  isClick = false;
  engine::Ref<UITaskCompletedLogic> self(this);
  ADManager::Instance()->ShowInsertAD(kPlacement, [self] {
    UITaskCompletedLogic* panel = self.get();
    if (!panel || panel->UIIsClose()) return;
    panel->Pay();
    panel->Leave();
  });
}

bool UITaskCompletedLogic::Pay() {
  const Quest* quest = QuestManager::Instance()->GetQuest(questId);
  DataQuest* record = DataQuest::Instance();
  // Checked and claimed in one step: whatever else opened this quest's panel finds it claimed.
  if (!quest || paid_ || record->CheckQuestState(questId) != DataQuest::kCompleted) return false;
  // The claim is written before the broadcasts and flights, so a listener that checks the quest's
  // state already finds it rewarded.
  paid_ = true;
  record->SetQuestState(questId, DataQuest::kRewarded);
  GameEvent::UPDATE_TASK.Broadcast(std::vector<std::string>{});
  GameEvent::QUEST_REWARD.Broadcast(questId);
  const engine::Vector3 centre{0, 0, 0};
  for (const auto& [currency, amount] : rewards) {
    if (currency == Money::COIN || currency == Money::ENERGY || currency == Money::CRYSTAL)
      GameManager::PlayCurrencyAnimate(currency, amount, centre, Define::CurrencyChangeType::QUEST);
    else if (currency == Money::EXP)
      GameManager::PlayExpAnimate(centre, amount, true);
  }
  const char* type = nullptr;
  if (quest->questType == Define::QuestType::STORY) {
    type = "main";
  } else if (quest->questType == Define::QuestType::RECURRING) {
    // Only the record is removed, which frees the recurring quest's slot; quest comes from
    // QuestManager and is still read below.
    record->RemoveQuestByQuestId(questId);
    type = "repeat";
  }
  // Story and recurring quests are reported; for other types the pointer stays null and no event
  // is sent. The name is taken in English so it does not vary with the player's language.
  if (type)
    TAEvent::SendEvent("quest",
                       {{"quest_id", AnalyticsValue(questId)},
                        {"quest_type", AnalyticsValue(type)},
                        {"quest_name", AnalyticsValue(engine::LocalizationManager::GetTranslation(quest->descMessage, "English"))},
                        {"quest_status", AnalyticsValue(1)},
                        {"user_level", AnalyticsValue(LevelManager::Instance()->GetUserLevel())},
                        {"user_island", AnalyticsValue(DataMap::Instance()->GetClearedAreaCount())}});
  return true;
}

void UITaskCompletedLogic::Leave() {
  quest_panels::PlayState(quest_panels::ChildOf(this, "UIBgDecoration"), "UIbgDecoration_out");
  engine::Ref<UITaskCompletedLogic> self(this);
  quest_panels::PlayState(quest_panels::ChildOf(this, "effects_UITaskCompleted"), "effects_TaskCompleted_out", [self] {
    UITaskCompletedLogic* panel = self.get();
    if (!panel || panel->UIIsClose()) return;
    // Emptied before the call, so the callback cannot run a second time from this panel.
    std::function<void()> then = std::exchange(panel->finishedCallback, nullptr);
    if (then) then();
    // The callback may itself close or destroy the panel, hence the fresh look through self
    // instead of reusing the pointer.
    if (UITaskCompletedLogic* still = self.get(); still && !still->UIIsClose()) still->OnClose();
  });
}

void UITaskCompletedLogic::OnClose() {
  if (UIIsClose()) return;
  AfterClose();
  if (DataUser::Instance()->GetScaledScene()) return;
  if (DataQuest::Instance()->CheckQuestFinished(kOpenChestQuest) && LevelManager::Instance()->GetUserLevel() == 4)
    TimerManager::Add(kZoomTipDelay, [](int) {
      if (UIManager* manager = UIManager::Existing()) manager->Push<UIScaleTipsLogic>();
    });
}
