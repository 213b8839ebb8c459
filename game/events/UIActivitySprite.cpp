/*
 * Builds a crown on the board canvas that can be tapped or dragged, and keeps its saved place in
 * step with it. Create assembles the object and joins its button to OnTap, which collects at most
 * once and then destroys the sprite. The drag handlers share isMove_ with OnTap, so the release of
 * a drag is not taken for a tap. The hint arrow is a separate pooled piece with its own timer.
 */
#include "game/events/UIActivitySprite.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "game/events/DataRush.h"
#include "game/events/SeasonRecord.h"
#include "game/events/SpriteDrag.h"
#include "game/panels/EffectPool.h"
#include "game/panels/PiecePool.h"
#include "game/pieceviews/BoardReads.h"
#include "game/startup/TimerManager.h"

UIActivitySprite* UIActivitySprite::Create(const std::string& obid, int spriteIndex, engine::Vector3 pos,
                                           Collect collect, const std::string& effect) {
  engine::Transform* canvas = pieceviews::GameCanvas();
  if (!canvas) {
    engine::Log::Warning("token sprite " + std::to_string(spriteIndex) + ": no board to stand on");
    return nullptr;
  }
  engine::GameObject* go = engine::GameObject::CreateWith<engine::RectTransform>(kName, canvas);
  auto* rt = go->transformAs<engine::RectTransform>();
  rt->SetSizeDelta({kSide, kSide});
  rt->SetLocalScale({1, 1, 1});
  rt->SetPosition(pos);
  // Its own raycaster, as the reward ship's: a press over the board reaches the sprite before the board's drag.
  go->AddComponent<engine::Canvas>();
  go->AddComponent<engine::GraphicRaycaster>();
  // A clear plate takes the press; the crown is drawn over it.
  auto* plate = go->AddComponent<engine::Image>();
  plate->SetColor({1, 1, 1, 0});
  auto* button = go->AddComponent<engine::Button>();
  auto* sprite = go->AddComponent<UIActivitySprite>();
  sprite->obid_ = obid;
  sprite->spriteIndex_ = spriteIndex;
  sprite->collect_ = std::move(collect);
  // Kept for two later uses: it is the pool key when the crown is given back, and it decides which
  // record a drag is saved to.
  sprite->effectPrefab_ = effect;
  sprite->isMove_ = false;
  // The handler holds a Ref and checks it, so a click that comes after the sprite is gone does
  // nothing.
  engine::Ref<UIActivitySprite> self(sprite);
  button->onClick().RemoveAllListeners();
  button->onClick().AddListener([self] {
    if (UIActivitySprite* s = self.get()) s->OnTap();
  }, sprite);
  // A crown that fails to load costs only the picture: the clear plate and the button already
  // exist, so the tokens can still be collected.
  try {
    if (engine::GameObject* crown = EffectPool::Instance()->PlayLoopEffect(effect, {}, rt)) {
      if (auto* crt = crown->transformAs<engine::RectTransform>()) crt->SetAnchoredPosition3D({0, 0, 0});
      sprite->crown_ = engine::Ref<engine::GameObject>(crown);
    }
  } catch (const std::exception& ex) {
    engine::Log::Warning("token sprite " + std::to_string(spriteIndex) + " without its crown: " + ex.what());
  }
  return sprite;
}

void UIActivitySprite::OnTap() {
  // The release that ends a drag arrives as a tap before the drag's end.
  if (isMove_ || collected_) return;
  // Set before the effects and the callback, so another tap in the meantime cannot pay twice.
  collected_ = true;
  const engine::Vector3 at = transform()->position();
  // The crown goes back for the next sprite; the burst plays where it stood.
  if (engine::GameObject* crown = crown_.get()) EffectPool::Instance()->PushLoopEffect(effectPrefab_, crown);
  crown_ = nullptr;
  try {
    EffectPool::Instance()->PlayEffect(kCollectEffect, at, pieceviews::GameCanvas(), true);
  } catch (const std::exception& ex) {
    engine::Log::Warning(std::string("token sprite burst: ") + ex.what());
  }
  Collect collect = std::move(collect_);
  engine::Object::Destroy(gameObject());
  if (collect) collect(obid_, spriteIndex_, at);
}

void UIActivitySprite::OnBeginDrag(engine::PointerEventData&) { isMove_ = true; }

void UIActivitySprite::OnDrag(engine::PointerEventData& e) {
  isMove_ = true;
  // Without a point in the parent's rectangle the sprite stays put and nothing is saved.
  const std::optional<engine::Vector2> at = events::DragPointInParent(transform(), e);
  if (!at) return;
  const engine::Vector2 local = *at;
  if (auto* rt = dynamic_cast<engine::RectTransform*>(transform())) rt->SetAnchoredPosition3D({local.x, local.y, 0});
  else transform()->SetLocalPosition({local.x, local.y, 0});
  SavePosition();
}

void UIActivitySprite::OnEndDrag(engine::PointerEventData&) { isMove_ = false; }

// Only the season crown's effect name leads to the season record; any other name goes to the rush
// record. If the chosen record does not exist, the place is not saved.
void UIActivitySprite::SavePosition() const {
  // The record keeps the point the sprite is made at again.
  const engine::Vector3 at = transform()->position();
  if (effectPrefab_ == kSeasonCrown) {
    if (DataSeason* season = DataSeason::Existing()) season->UpdateActivitySpritePos(spriteIndex_, at.x, at.y, at.z);
    return;
  }
  if (DataRush* record = DataRush::Existing()) record->UpdateActivitySpritePos(spriteIndex_, at.x, at.y, at.z);
}

void UIActivitySprite::ShowArrow(float delay) {
  if (isShowArrow_) return;
  engine::GameObject* a = PiecePool::Instance()->GeneratePiece(kArrowKey, {}, pieceviews::GameCanvas(), "UI");
  if (!a) return;
  // The arrow is placed once, from where the sprite stands now; a later drag does not move it.
  const engine::Vector3 at = transform()->localPosition();
  if (auto* rt = a->transformAs<engine::RectTransform>()) {
    rt->SetAnchoredPosition3D({});
    rt->SetAnchoredPosition({at.x, at.y});
  } else {
    a->transform()->SetLocalPosition({at.x, at.y, 0});
  }
  a->transform()->SetLocalEulerAngles({});
  a->transform()->SetLocalScale({0.5f, 0.5f, 0.5f});
  arrow_ = engine::Ref<engine::GameObject>(a);
  isShowArrow_ = true;
  // With 0 or less no timer is made, and the arrow stays until HideArrow is called or the sprite
  // is destroyed.
  if (delay > 0) {
    engine::Ref<UIActivitySprite> self(this);
    arrowTimer_ = TimerManager::Add(delay, [self](int) {
      if (UIActivitySprite* s = self.get()) s->HideArrow();
    });
  }
}

void UIActivitySprite::HideArrow() {
  if (!isShowArrow_) return;
  // The timer goes with the arrow. Left running after an early hide, it could take away an arrow
  // shown later.
  TimerManager::Delete(arrowTimer_);
  arrowTimer_ = -1;
  // The arrow template has no "out" clip, so it goes back to the pool at once.
  if (engine::GameObject* a = arrow_.get()) PiecePool::Instance()->PushPiece(kArrowKey, a);
  arrow_ = nullptr;
  isShowArrow_ = false;
}

// The arrow hangs on the game canvas and not under the sprite, so it would stay behind unless it
// is given back here.
void UIActivitySprite::OnDestroy() { HideArrow(); }
