/*
 * Counts a task's remaining seconds down on a board bubble and reports the end to the owner
 * through one callback. Create fills delay and cb once the object exists, and the coroutine begun
 * in OnStart then lowers delay. The countdown, a tap on the free button and the short path of
 * UpdateDelay each end in CallBack, where calledBack_ lets just the first through. Closing or
 * destroying the bubble stops the coroutine.
 */
#include "game/pieceviews/UIBuildingTimeLogic.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "game/board/UIControl.h"
#include "game/board/UIMap.h"
#include "game/economy/ConstantsManager.h"
#include "game/foundation/EventDefine.h"
#include "game/foundation/Utils.h"
#include "game/foundation/scene/Extension.h"
#include "game/panels/UIManager.h"
#include "game/pieceviews/BoardReads.h"
#include "game/pieceviews/logic/WorkerTask.h"

namespace {
// Everything the bubble shows sits under this child, so hiding it leaves the countdown running.
constexpr const char* kTimeContent = "Content";
}  // namespace

UIBuildingTimeLogic* UIBuildingTimeLogic::Create(engine::Vector3 pos, int32_t delay, std::function<void()> cb,
                                                 engine::Vector3 scale) {
  UIBuildingTimeLogic* ui = CreateUI<UIBuildingTimeLogic>(kTemplate, pieceviews::GameCanvas());
  if (!ui) return nullptr;
  ui->UpdatePosition(pos);
  const bool noScale = scale.x == 0 && scale.y == 0 && scale.z == 0;
  ui->transform()->SetLocalScale(noScale ? engine::Vector3{1, 1, 1} : scale);
  ui->delay = delay;
  ui->cb = std::move(cb);
  return ui;
}

void UIBuildingTimeLogic::OnStart() {
  // No open animation: the countdown starts with the bubble.
  countdown_ = StartCoroutine(Countdown(), {.name = "UIBuildingTimeLogic.Countdown"});
}

// A delay of 2 shows 2, then 1, and calls back two seconds after the start. At 0 with a panel open
// the loop makes one more one-second pass; below 0 it skips the wait and checks again each frame,
// so delay keeps falling and is no longer a time.
engine::Routine UIBuildingTimeLogic::Countdown() {
  while (true) {
    if (delay >= 0) {
      if (engine::Text* text = m_Time.get()) text->SetText(Utils::GetTimeText(delay));
      ShowFreeBtn();
      engine::WaitForSeconds second{1};
      co_await second;
    }
    --delay;
    if (delay > 0) continue;
    // The owner's finish waits until the panels over the board are gone (the speed-up panel above all).
    if (UIManager::Instance()->GetUICount() != 0) {
      engine::NextFrame frame;
      co_await frame;
      continue;
    }
    CallBack();
    co_return;
  }
}

void UIBuildingTimeLogic::CallBack() {
  if (calledBack_ || !cb) return;
  calledBack_ = true;
  // The copy keeps the function alive while it runs, even if the owner clears or replaces cb from
  // inside it.
  std::function<void()> call = cb;
  call();
}

void UIBuildingTimeLogic::ShowFreeBtn() {
  // A count from 3600 sends this once, at 3599. A bubble made at 3599 sends it twice, from
  // OnCreate and from the first countdown pass.
  if (delay == kRedWorkerTipAt)
    if (UIMap* map = BoardScene::Get().map.get()) GameEvent::RED_WORKER_FINISHED_TIP.Broadcast(map->GetAllBoostWR5Pieces());
  const bool free =
      delay <= worker_task::kFreeButtonUpTo || ConstantsManager::Instance()->CalBaseHourKillCdNeedDiamond(delay) <= 0;
  if (engine::Button* button = m_FreeBtn.get()) SetActive(button->gameObject(), free);
}

void UIBuildingTimeLogic::UpdateDelay(int32_t newDelay) {
  const int32_t old = delay;
  delay = newDelay;
  if (newDelay < kShortPathBelow) {
    if (engine::Text* text = m_Time.get()) Extension::RollTimeText(text, static_cast<float>(old), 0, 1);
    if (engine::Button* button = m_FreeBtn.get())
      if (auto* group = button->gameObject()->GetComponent<engine::CanvasGroup>()) group->SetAlpha(0);
    // Left running, the countdown would write over the rolling text.
    StopCoroutine(countdown_);
    // The bubble may be gone before the second is over; the Ref then gives null and nothing is
    // called.
    engine::Ref<UIBuildingTimeLogic> self(this);
    AddTimer(1, [self](int) {
      if (UIBuildingTimeLogic* t = self.get()) {
        t->CallBack();
        t->cb = nullptr;
      }
    });
    return;
  }
  // The countdown is not restarted: its current wait runs out and takes one off, so a new time of
  // 50 next shows 49.
  if (engine::Text* text = m_Time.get())
    Extension::RollTimeText(text, static_cast<float>(old), static_cast<float>(newDelay), 1);
}

void UIBuildingTimeLogic::Hide() {
  if (engine::Transform* content = transform()->Find(kTimeContent)) content->gameObject()->SetActive(false);
}

void UIBuildingTimeLogic::Show() {
  if (engine::Transform* content = transform()->Find(kTimeContent)) content->gameObject()->SetActive(true);
}

void UIBuildingTimeLogic::UpdatePosition(engine::Vector3 pos) { transform()->SetPosition(pos); }

void UIBuildingTimeLogic::OnClick(const std::string& name) {
  if (name == "FreeBtn") CallBack();
}

void UIBuildingTimeLogic::OnClose() {
  if (UIIsClose()) return;
  AfterClose();
  StopCoroutine(countdown_);
}

void UIBuildingTimeLogic::RemoveFromScene(float) { engine::Object::Destroy(gameObject()); }

void UIBuildingTimeLogic::OnDestroy() {
  // Going with its owner: nothing more is counted or called back.
  StopCoroutine(countdown_);
  calledBack_ = true;
  UIBuildingTime::OnDestroy();
}
