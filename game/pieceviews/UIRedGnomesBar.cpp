/*
 * Fills the two time bars of a red worker from the work time its owner still has banked, and plays
 * the closing of the time-out panel. Both bars are made by one helper as children of the owner and
 * read it when they are created; a bar without an owner is not made. The panel closes in two
 * steps, first the animations and then, after a delay, the actual close.
 */
#include "game/pieceviews/UIRedGnomesBar.h"

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/foundation/Utils.h"
#include "game/panels/LayerManager.h"
#include "game/pieceviews/UIBoostWR.h"

namespace {

// The owner is stored after the view is made. Until then the bars' own methods find no owner and
// return without touching the controls.
template <class T>
T* MakeBar(UIBoostWR* owner, const char* path, engine::Vector3 at, float scale) {
  if (!owner) return nullptr;
  T* bar = UIBase::CreateUI<T>(path, owner->transform());
  if (!bar) return nullptr;
  bar->transform()->SetLocalPosition(at);
  bar->transform()->SetLocalScale({scale, scale, scale});
  bar->uIBoostWR = owner;
  return bar;
}

}  // namespace

UIRedGnomesBarLogic* UIRedGnomesBarLogic::Create(UIBoostWR* owner) {
  return MakeBar<UIRedGnomesBarLogic>(owner, kTemplate, {0, 142, 0}, 1);
}

void UIRedGnomesBarLogic::OnCreate() {
  const UIBoostWR* owner = uIBoostWR.get();
  if (!owner) return;
  if (engine::Text* text = m_Time.get()) text->SetText(Utils::GetTimeText(owner->Bank()));
  if (engine::Image* bar = m_RedBar.get()) bar->SetFillAmount(owner->BankShare());
}

UIRedGnomesMiniBarLogic* UIRedGnomesMiniBarLogic::Create(UIBoostWR* owner) {
  return MakeBar<UIRedGnomesMiniBarLogic>(owner, kTemplate, {0, 85, 0}, 0.6f);
}

void UIRedGnomesMiniBarLogic::UpdateBar() {
  engine::Image* bar = m_RedBar.get();
  const UIBoostWR* owner = uIBoostWR.get();
  if (!bar || !owner) return;
  // The image is off while its share changes and ends up on, whatever state it had before.
  bar->gameObject()->SetActive(false);
  bar->SetFillAmount(owner->BankShare());
  bar->gameObject()->SetActive(true);
}

UITimeOutPopUpLogic* UITimeOutPopUpLogic::Create() {
  return CreateUI<UITimeOutPopUpLogic>(kTemplate, static_cast<int>(CoreUILayer::Normal));
}

void UITimeOutPopUpLogic::CloseAnimator(int m) {
  if (auto* animator = gameObject()->GetComponent<engine::Animator>()) animator->Play("out");
  if (engine::Transform* figure = transform()->Find("effects_UIcharacter"))
    if (auto* animator = figure->gameObject()->GetComponent<engine::Animator>()) animator->Play("effects_UIcharacter_out");
  // The panel may be gone when the delay ends, so the callback keeps a Ref and resolves it only
  // then.
  engine::Ref<UIBase> self(this);
  // Not a panel timer: those are cleared as the close begins.
  Utils::WaitFor(kCloseSeconds, [self, m] { FinishClose(self.get(), m); });
}
