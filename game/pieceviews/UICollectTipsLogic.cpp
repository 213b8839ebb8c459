/*
 * Runs a one-second countdown over a plant and hands its end to a callback from the caller. Create
 * builds the view and then fills its fields; OnStart reads them, so it has to run after those
 * assignments. OnStart starts the loop timer and Tick lowers delay until it finishes, while
 * OnClick passes the remaining delay and cb to the speed-up panel instead. Both endings go through
 * OnClose, which stops the timer.
 */
#include "game/pieceviews/UICollectTipsLogic.h"

#include <any>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "game/board/MergeObject.h"
#include "game/board/UIGreenBar.h"
#include "game/foundation/Utils.h"
#include "game/panels/UIManager.h"
#include "game/pieceviews/BoardReads.h"
#include "game/pieceviews/UIPiece.h"
#include "game/startup/GameManager.h"
#include "game/startup/TimerManager.h"

UICollectTipsLogic* UICollectTipsLogic::Create(int32_t delay, engine::Vector3 position, int32_t curLimit,
                                               int32_t maxLimit, std::function<void()> cb, UIPiece* uIPiece) {
  auto* ui = CreateUI<UICollectTipsLogic>(kTemplate, pieceviews::GameCanvas());
  if (!ui) return nullptr;
  ui->transform()->SetPosition(position);
  ui->transform()->SetLocalScale({1, 1, 1});
  ui->delay = delay;
  ui->curLimit = curLimit;
  ui->maxLimit = maxLimit;
  ui->cb = std::move(cb);
  ui->uIPiece = uIPiece;
  return ui;
}

UIGreenBar* UICollectTipsLogic::uIGreenBar() {
  engine::Transform* bar = transform()->Find(kBar);
  return bar ? bar->gameObject()->GetOrAddComponent<UIGreenBar>() : nullptr;
}

void UICollectTipsLogic::OnStart() {
  // No open animation: the bubble shows its time at once.
  engine::Ref<UICollectTipsLogic> self(this);
  // The timer holds a Ref, not a bare this, so a tick after the bubble is gone finds null and ends
  // the loop by returning false.
  countdown_ = AddLoopTimer(1, 1, [self](int) {
    UICollectTipsLogic* t = self.get();
    if (!t || t->called_) return false;
    t->Tick();
    return !t->called_;
  });
  if (engine::Text* time = m_Time.get()) time->SetText(Utils::GetTimeText(delay));
  if (UIGreenBar* bar = uIGreenBar()) {
    bar->maxValue = maxLimit;
    bar->curValue = curLimit;
    bar->ForceUpdate();
  }
}

void UICollectTipsLogic::OnCreate() {
  pieceviews::MakeRoomForPanel(*transform());
  const auto* plant = uIPiece ? dynamic_cast<const Plant*>(uIPiece->data) : nullptr;
  if (!plant) return;
  const std::string name = GameManager::GetTranslation("piece.name." + Plant::GetObid(plant->objType, 5));
  if (engine::Text* title = m_Title.get()) title->SetText(name + ":");
}

void UICollectTipsLogic::Tick() {
  --delay;
  // SyncSystemTime can take off several seconds at once, so delay may skip 0 and the test is < 1.
  // Started at 3, the text shows 3, 2, 1 and the third tick finishes.
  if (delay < 1) {
    called_ = true;
    // A local copy of cb is called after OnClose, so the call does not depend on this view's
    // fields once it has closed.
    std::function<void()> done = cb;
    OnClose();
    if (done) done();
    return;
  }
  if (engine::Text* time = m_Time.get()) time->SetText(Utils::GetTimeText(delay));
}

void UICollectTipsLogic::OnClick(const std::string& name) {
  if (name != "CollectBtn" && name != "Border") return;
  UIManager* panels = UIManager::Instance();
  if (!panels->OpenUI(ModuleEnum::UICompleteNowLogic,
                      {std::any(static_cast<int>(delay)), std::any(cb), std::any(false), std::any(uIPiece.get())}) &&
      !panels->IsExistAndOpenedUI(ModuleEnum::UICompleteNowLogic))
    engine::Log::Warning("UICollectTips: no speed-up panel for " + std::to_string(delay) +
                         " s left module = UICompleteNowLogic");
  OnClose();
}

void UICollectTipsLogic::OnClose() {
  if (UIIsClose()) return;
  // A press closes the bubble without setting called_, so deleting the timer here is what keeps
  // Tick from calling cb as well.
  if (countdown_ > 0) TimerManager::Delete(countdown_);
  countdown_ = -1;
  AfterClose();
}
