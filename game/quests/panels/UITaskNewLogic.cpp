/*
 * Shows the first two quests of a list as cards and, on Continue, hands the whole list on before
 * it closes by timer. Create reports the quests to analytics and stores the list and callback,
 * which must be in place when OnStart fills the cards. A timer set in OnCreate arms the click
 * flag. Continue disarms it and moves list and callback out of the panel, so a second click finds
 * nothing to do.
 */
#include "game/quests/panels/UITaskNewLogic.h"

#include <algorithm>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/localization/LocalizationManager.h"
#include "game/board/DataMap.h"
#include "game/economy/LevelManager.h"
#include "game/foundation/EventDefine.h"
#include "game/hud/UIFrameLogic.h"
#include "game/panels/IconsManager.h"
#include "game/panels/LayerManager.h"
#include "game/panels/UIManager.h"
#include "game/quests/DataQuest.h"
#include "game/quests/QuestManager.h"
#include "game/quests/panels/UIGuideTipsLogic.h"
#include "game/quests/panels/QuestPanelParts.h"
#include "game/services/analytics/TAEvent.h"
#include "game/startup/TimerManager.h"

namespace {

bool Contains(const std::vector<std::string>& list, std::string_view id) {
  return std::find(list.begin(), list.end(), id) != list.end();
}

// The centre of a card in the local space of `space`.
engine::Vector3 CentreIn(engine::RectTransform* card, engine::Transform* space) {
  // Corners 0 and 2 lie opposite each other, so their mean is the centre wherever the pivot is.
  // With no space given the result stays in world coordinates.
  engine::Vector3 corners[4];
  card->GetWorldCorners(corners);
  const engine::Vector3 centre = (corners[0] + corners[2]) * 0.5f;
  return space ? space->InverseTransformPoint(centre) : centre;
}

}  // namespace

UITaskNewLogic* UITaskNewLogic::Create(std::vector<std::string> newList, std::function<void()> cb) {
  UITaskNewLogic* ui = CreateUI<UITaskNewLogic>(kTemplate, static_cast<int>(CoreUILayer::Guide));
  if (!ui) return nullptr;
  // Runs before the move below empties newList. A quest missing from the table is still reported,
  // with type 0 and an empty name.
  for (const std::string& id : newList) {
    const Quest* quest = QuestManager::Instance()->GetQuest(id);
    TAEvent::SendEvent(
        "quest",
        {{"quest_id", AnalyticsValue(id)},
         {"quest_type", AnalyticsValue(quest ? static_cast<int>(quest->questType) : 0)},
         {"quest_name",
          AnalyticsValue(quest ? engine::LocalizationManager::GetTranslation(quest->descMessage, "English") : std::string())},
         {"quest_status", AnalyticsValue(0)},
         {"user_level", AnalyticsValue(LevelManager::Instance()->GetUserLevel())},
         {"user_island", AnalyticsValue(DataMap::Instance()->GetClearedAreaCount())}});
  }
  ui->newList = std::move(newList);
  ui->cb = std::move(cb);
  return ui;
}

void UITaskNewLogic::OnStart() {
  quest_panels::TranslateLabel(this, "Content/Title/Text", "window.task.new.title");
  quest_panels::TranslateLabel(this, "Content/ContinueBtn/Text", "common.button.continue");
  if (Contains(newList, kOpenChestQuest))
    if (UIFrameLogic* hud = UIFrameLogic::instance()) hud->ShowOrHideTaskList(true);
  quest_panels::Activate(m_1.get(), true);
  // A lone card is moved to x 0 and its text widened to 550 at the same height, as the second card
  // is hidden.
  if (newList.size() == 1) {
    quest_panels::Activate(m_2.get(), false);
    if (engine::RectTransform* card = m_1.get()) {
      card->SetLocalPosition({0, -1.9f, 0});
      if (auto* desc = dynamic_cast<engine::RectTransform*>(card->Find("Desc")))
        desc->SetSizeDelta({550, desc->sizeDelta().y});
    }
    Fill(m_1.get(), newList[0]);
  } else if (newList.size() >= 2) {
    quest_panels::Activate(m_2.get(), true);
    Fill(m_1.get(), newList[0]);
    Fill(m_2.get(), newList[1]);
  }
}

void UITaskNewLogic::Fill(engine::RectTransform* card, const std::string& questId) {
  const Quest* quest = QuestManager::Instance()->GetQuest(questId);
  const QuestData* record = DataQuest::Instance()->GetByQuestId(questId);
  if (!card || !quest) return;
  // The player's record has the first say on the target; the table's value serves a quest without
  // a record.
  const int target = record ? record->targetValue : quest->targetValue;
  const std::string sprite = quest_panels::QuestIcon(*quest);
  if (engine::Transform* icon = sprite.empty() ? nullptr : card->Find("kuang/wupin"))
    if (auto* image = icon->gameObject()->GetComponent<engine::Image>()) SetImageIcon(image, sprite);
  quest_panels::SetChildText(card, "num_bg/Num", engine::Format("<color=red>{0}</color>/{1}", 0, target));
  std::string desc = GameManager::GetTranslation(quest->descMessage);
  // Only a text with a placeholder is formatted. An id containing CreatePiece_SN puts the piece's
  // name there and hides the count; the rest put the target number there.
  if (desc.find('{') != std::string::npos) {
    if (questId.find("CreatePiece_SN") != std::string::npos) {
      desc = engine::Format(desc, GameManager::GetTranslation("piece.name." + quest->pieceObid));
      quest_panels::ShowChild(card, "num_bg", false);
    } else {
      desc = engine::Format(desc, target);
    }
  }
  quest_panels::SetChildText(card, "Desc", desc);
}

void UITaskNewLogic::OnCreate() {
  isClick = false;
  TimerManager::Add(kArmDelay, [self = engine::Ref<UITaskNewLogic>(this)](int) {
    // The panel may be gone when the timer fires, so the Ref is tested. An empty list, which is
    // also what Continue leaves behind, keeps the panel disarmed.
    if (UITaskNewLogic* panel = self.get(); panel && !panel->newList.empty()) panel->isClick = true;
  });
}

void UITaskNewLogic::OnClick(const std::string& name) {
  if ((name == "ContinueBtn" || name == "Mask") && isClick) Continue();
}

void UITaskNewLogic::Continue() {
  isClick = false;
  // Held in a local from here on, because the steps below still need the ids after the member is
  // emptied.
  const std::vector<std::string> quests = std::exchange(newList, {});
  DataQuest::Instance()->SetUnannounced(quests, false);
  UIManager* manager = UIManager::Instance();
  manager->CloseUI(ModuleEnum::UITaskCompletedLogic);
  // Cleared before it is called, so it can run only once even if it leads back here. The story
  // panel is closed here only when no callback takes over.
  if (std::function<void()> then = std::exchange(cb, nullptr))
    then();
  else
    manager->CloseUI(ModuleEnum::UIStoryLogic);
  GameEvent::UPDATE_TASK.Broadcast(quests);
  quest_panels::ShowChild(this, "ContinueBtn", false);
  quest_panels::PlayState(quest_panels::ChildOf(this, "effects_UITaskNew"), "effects_UINewTask_out");
  quest_panels::PlayState(quest_panels::ChildOf(this, "UIBgDecoration"), "UIbgDecoration_out");
  if (UIFrameLogic* hud = UIFrameLogic::instance()) hud->HideOrShowCeneter(true);
  engine::Transform* guide = GetLayer(static_cast<int>(CoreUILayer::Guide));
  // Only two quests have a card to fly from: of three, the third is in the UPDATE_TASK list but
  // gets no flight.
  for (size_t i = 0; i < quests.size() && i < 2; ++i) {
    engine::RectTransform* card = i == 0 ? m_1.get() : m_2.get();
    // Measured before the card is hidden on the next line.
    const engine::Vector3 from = card ? CentreIn(card, guide) : engine::Vector3{};
    quest_panels::Activate(card, false);
    GameEvent::NEW_TASK_ANIMATE.Broadcast(quests[i], from);
    GameEvent::QUEST_NEW.Broadcast(quests[i]);
  }
  engine::Ref<UITaskNewLogic> self(this);
  if (Contains(quests, kOpenChestQuest)) {
    AddTimer(kTipDelay, [self](int) {
      UITaskNewLogic* panel = self.get();
      if (!panel) return;
      // The tip takes the place just below the panel; for a panel at index 0 this is -1, which the
      // max further down turns back into 0.
      const int below = panel->transform()->GetSiblingIndex() - 1;
      panel->gameObject()->SetActive(false);
      // The hidden panel stays open until the tip calls back. If no tip opens, the branch below
      // closes it, so it is not left inactive but open.
      UIBase* tip = UIManager::Instance()->Open<UIGuideTaskTipLogic>(kOpenChestQuest, [self] {
        if (UITaskNewLogic* p = self.get(); p && !p->UIIsClose()) p->OnClose();
      });
      if (tip) {
        tip->transform()->SetSiblingIndex(std::max(below, 0));
      } else if (!panel->UIIsClose()) {
        panel->OnClose();
      }
    });
  } else {
    AddTimer(kLeaveDelay, [self](int) {
      if (UITaskNewLogic* panel = self.get(); panel && !panel->UIIsClose()) panel->OnClose();
    });
  }
}

void UITaskNewLogic::OnClose() {
  // Makes a repeated close do nothing.
  if (!UIIsClose()) AfterClose();
}

// Drops the requested time and passes 0, since Continue's timer has already waited before the
// close.
void UITaskNewLogic::RemoveFromScene(float) { UITaskNew::RemoveFromScene(0); }
