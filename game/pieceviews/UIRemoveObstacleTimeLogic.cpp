/*
 * Runs a countdown from its creation to one single end report. Create sets the remaining seconds
 * and the piece index, OnCreate starts a one-second loop, and TimeUpdate lowers delay, redraws the
 * text and the free button and ends at zero. The tick and the free button meet in End, where
 * ended_ lets just the first of them close the bubble and broadcast.
 */
#include "game/pieceviews/UIRemoveObstacleTimeLogic.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/foundation/EventDefine.h"
#include "game/foundation/Utils.h"
#include "game/pieceviews/BoardReads.h"
#include "game/pieceviews/logic/WorkerTask.h"

namespace {
// Everything the bubble shows sits under this child, so hiding it leaves the countdown running.
constexpr const char* kClearContent = "Content";
}  // namespace

UIRemoveObstacleTimeLogic* UIRemoveObstacleTimeLogic::Create(engine::Vector3 pos, int32_t delay, int32_t objectIndex) {
  auto* ui = CreateUI<UIRemoveObstacleTimeLogic>(kTemplate, pieceviews::GameCanvas());
  if (!ui) return nullptr;
  ui->UpdatePosition(pos);
  ui->transform()->SetLocalScale({1, 1, 1});
  ui->delay = delay;
  ui->objectIndex = objectIndex;
  return ui;
}

void UIRemoveObstacleTimeLogic::OnStart() {
  // No open animation: the bubble shows its time at once.
  if (engine::Text* text = m_Time.get()) text->SetText(Utils::GetTimeText(delay));
  ShowFreeBtn();
}

void UIRemoveObstacleTimeLogic::OnCreate() {
  // The loop holds a Ref, not a bare pointer, so a tick after the view is gone stops quietly.
  // Returning false ends the loop, also on the very tick that finishes the countdown.
  engine::Ref<UIRemoveObstacleTimeLogic> self(this);
  AddLoopTimer(1, 1, [self](int) {
    UIRemoveObstacleTimeLogic* t = self.get();
    if (!t || t->ended_) return false;
    t->TimeUpdate();
    return !t->ended_;
  });
}

void UIRemoveObstacleTimeLogic::TimeUpdate() {
  --delay;
  // SyncSystemTime can push delay below zero: 3 with 5 taken off is -2, this tick makes it -3, and
  // the text still reads as 0.
  if (engine::Text* text = m_Time.get()) text->SetText(Utils::GetTimeText(delay < 0 ? 0 : delay));
  ShowFreeBtn();
  if (delay <= 0) End();
}

void UIRemoveObstacleTimeLogic::ShowFreeBtn() {
  if (engine::Button* button = m_FreeBtn.get()) SetActive(button->gameObject(), delay < worker_task::kFreeFinishBelow);
}

void UIRemoveObstacleTimeLogic::End() {
  if (ended_) return;
  ended_ = true;
  // Copied before OnClose, so the broadcast needs nothing from a view that is being closed.
  const int32_t index = objectIndex;
  OnClose();
  GameEvent::LAST_REMOVE_OBSTACLE_TIME.Broadcast(index);
}

void UIRemoveObstacleTimeLogic::OnClick(const std::string& name) {
  if (name == "FreeBtn" && delay <= worker_task::kFreeButtonUpTo) End();
}

void UIRemoveObstacleTimeLogic::Hide() {
  if (engine::Transform* content = transform()->Find(kClearContent)) content->gameObject()->SetActive(false);
}

void UIRemoveObstacleTimeLogic::Show() {
  if (engine::Transform* content = transform()->Find(kClearContent)) content->gameObject()->SetActive(true);
}

void UIRemoveObstacleTimeLogic::UpdatePosition(engine::Vector3 pos) { transform()->SetPosition(pos); }

void UIRemoveObstacleTimeLogic::RemoveFromScene(float) { engine::Object::Destroy(gameObject()); }
