/*
 * Fills in, runs and closes the data reset's notice. Create hands over the text, the kind and the
 * callback as fields, which OnCreate then reads to lay the notice out, so they must be set before
 * it runs. A click goes through OnClick, which ends in OnClose, and there the hold on the panel
 * queue is given back.
 */
#include "game/cloudsave/UIResetDataTip.h"

#include <utility>

#include "game/cloudsave/DataReset.h"
#include "game/panels/LayerManager.h"
#include "game/panels/UIManager.h"
#include "game/startup/GameManager.h"

UIResetDataTipLogic* UIResetDataTipLogic::Create(std::string content, MessageType messageType,
                                                 std::function<void()> ok) {
  auto* ui = CreateUI<UIResetDataTipLogic>(kTemplate, static_cast<int>(CoreUILayer::Notice));
  if (ui) {
    ui->content = std::move(content);
    ui->messageType = messageType;
    ui->ok = std::move(ok);
  }
  return ui;
}

void UIResetDataTipLogic::OnCreate() {
  // Nothing opens behind a notice: a story panel under it would wait for a tap the notice covers.
  UIManager* panels = UIManager::Instance();
  // The hold is taken when nobody else has it, so closing this notice cannot release another
  // holder's.
  holdsQueue_ = panels && !panels->QueueHeld();
  if (holdsQueue_) panels->HoldQueue(true);
  const bool reward = messageType == MessageType::Reward;
  if (engine::RectTransform* group = m_TaskReward.get()) group->gameObject()->SetActive(reward);
  if (engine::Text* text = m_Content.get()) {
    engine::Vector3 at = text->transform()->localPosition();
    at.y = reward ? kRewardTextY : kResetTextY;
    text->transform()->SetLocalPosition(at);
    if (!content.empty()) text->SetText(content);
  }
  SetText("Panel/Title", GameManager::GetTranslation("window.savedataclear.title"));
  SetText("Panel/OKBtn/Text", GameManager::GetTranslation("window.savedataclear.ok"));
  if (engine::Text* num = m_DiamondNum.get()) num->SetText("x" + std::to_string(cloudsave::kResetGiftCrystals));
  if (engine::Text* num = m_ExpNum.get()) num->SetText("x" + std::to_string(cloudsave::kResetGiftEnergy));
}

void UIResetDataTipLogic::OnClose() {
  if (holdsQueue_) {
    // Cleared first, so a second OnClose leaves the queue alone.
    holdsQueue_ = false;
    UIManager::Instance()->HoldQueue(false);
  }
  UIResetDataTip::OnClose();
}

void UIResetDataTipLogic::OnClick(const std::string& name) {
  if (name == "OKBtn" && ok) {
    // The member is emptied before the call, so a second click finds no callback to run.
    auto run = std::move(ok);
    ok = {};
    run();
  }
  OnClose();
}
