/*
 * Cuts lit holes into the tutorial's dark cover and moves them on step by step. SwtichMask is the
 * centre: it takes the step's plan from guide_mask::PlanFor and applies it in a fixed order, cover
 * first, then arrow, holes and the single-step extras. Hole indexes are resolved by Hole() and the
 * work ends in GuideHole, which is open while its soft masks are enabled; its images merely
 * outline it. Create sets the holes over their cells, so the board's map has to exist by then.
 */
#include "game/tutorial/GuideMaskControl.h"

#include <cmath>
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/HoleMask.h"
#include "game/board/BoardPiece.h"
#include "game/board/MapManager.h"
#include "game/board/UIControl.h"
#include "game/board/UIGrass.h"
#include "game/board/UIMap.h"
#include "game/board/MergeObject.h"
#include "game/panels/LayerManager.h"
#include "game/panels/UIManager.h"
#include "game/pieceviews/UIBoostCR.h"
#include "game/startup/TimerManager.h"
#include "game/tutorial/GuideMaskPlan.h"

// ---- a hole -----------------------------------------------------------------------------------------------------

// A hole's parts are its own soft masks and images, in the order of its children.
void GuideHole::Awake() {
  if (!softMasks.empty()) return;
  for (engine::Transform* child : transform()->children()) {
    // The two lists fill independently, yet FadeIn pairs them by index: a child with just a mask
    // or just an image would shift the pairs after it.
    if (auto* m = child->gameObject()->GetComponent<engine::MaskHole>()) softMasks.emplace_back(m);
    if (auto* i = child->gameObject()->GetComponent<engine::Image>()) images.emplace_back(i);
  }
}

void GuideHole::Init() {
  for (size_t i = 0; i < softMasks.size(); ++i) FadeOutItem(static_cast<int>(i));
}

// The masks open at once either way; playAni decides whether the outline images jump to white or
// fade up to it.
void GuideHole::FadeIn(bool playAni, float) {
  for (auto& m : softMasks)
    if (m) m->SetEnabled(true);
  if (!playAni) {
    for (size_t i = 0; i < softMasks.size() && i < images.size(); ++i)
      if (images[i]) images[i]->SetColor(white);
    return;
  }
  // The tween runs on after this call, so it holds a Ref and checks it on each tick in case the
  // hole is gone. Alpha is white.a * a: with white.a at 0.5, halfway through gives 0.25.
  engine::Ref<GuideHole> self(this);
  engine::Tweens::Float([self](float a) {
        if (!self) return;
        for (size_t i = 0; i < self->softMasks.size() && i < self->images.size(); ++i)
          if (self->images[i]) self->images[i]->SetColor({self->white.r, self->white.g, self->white.b, self->white.a * a});
      }, 0, 1, time)
      .SetTarget(this);
}

void GuideHole::FadeOut(bool, float) { Init(); }

// Mask and image are checked apart, so an index past one list still reaches the other, and one
// past both does nothing.
void GuideHole::FadeOutItem(int index) {
  if (index < 0) return;
  if (static_cast<size_t>(index) < softMasks.size() && softMasks[index]) softMasks[index]->SetEnabled(false);
  if (static_cast<size_t>(index) < images.size() && images[index]) images[index]->SetColor(alpha);
}

// One enabled mask is enough: a hole that lost some items to FadeOutItem still counts as on.
bool GuideHole::IsOn() const {
  for (const auto& m : softMasks)
    if (m && m->enabled()) return true;
  return false;
}

// ---- the mask ---------------------------------------------------------------------------------------------------

GuideMaskControl* GuideMaskControl::Create(engine::Transform* boardCanvas) {
  if (!boardCanvas) return nullptr;
  GuideMaskControl* mask = CreateUI<GuideMaskControl>(kTemplate, boardCanvas);
  if (!mask) return nullptr;
  auto* canvas = mask->gameObject()->GetOrAddComponent<engine::Canvas>();
  canvas->SetOverrideSorting(true);
  canvas->SetSortingOrder(kCoverOrder);
  mask->PlaceHoles();
  return mask;
}

void GuideMaskControl::PlaceHoles() {
  MapManager* mapManager = MapManager::Instance();
  UIMap* map = BoardScene::Get().map.get();
  if (!mapManager || !map) return;
  for (auto& hole : guideHoles) {
    if (!hole) continue;
    for (size_t i = 0; i < hole->cells.size() && i < hole->softMasks.size(); ++i) {
      const GuideHole::Cell& c = hole->cells[i];
      MapTile* a = mapManager->GetTileByXY(c.x, c.y, true);
      MapTile* b = mapManager->GetTileByXY(c.x2, c.y2, true);
      UIGrass* from = a ? map->GetGrassByTile(a) : nullptr;
      UIGrass* to = b ? map->GetGrassByTile(b) : nullptr;
      engine::MaskHole* item = hole->softMasks[i].get();
      if (!from || !to || !item) continue;
      const engine::Vector3 p = from->transform()->position(), q = to->transform()->position();
      // The item is centred between its corner cells and spans them plus kHoleSize. Corners at x
      // 100 and 400 on one row give centre 250, width 300 + 150 = 450 and height 150; for a single
      // cell p equals q, giving 150 by 150.
      item->transform()->SetPosition((p + q) * 0.5f);
      if (engine::RectTransform* rt = item->rectTransform())
        rt->SetSizeDelta({std::fabs(q.x - p.x) + kHoleSize, std::fabs(q.y - p.y) + kHoleSize});
      // The outline image is the item's own graphic, so it follows.
    }
  }
}

void GuideMaskControl::Awake() {
  UIBase::Awake();
  // References that are already set are kept. NewGuideTra and OtherGuideTra are resolved first
  // because the later lookups search beneath them.
  if (!NewGuideTra)
    if (engine::Transform* t = transform()->Find("NewGuide")) NewGuideTra = t->gameObject();
  if (!OtherGuideTra)
    if (engine::Transform* t = transform()->Find("OtherGuide")) OtherGuideTra = t->gameObject();
  if (!guideBkg && NewGuideTra)
    if (engine::Transform* t = NewGuideTra->transform()->Find("Bkg")) guideBkg = t->gameObject();
  if (!HoleImage && OtherGuideTra)
    if (engine::Transform* t = OtherGuideTra->transform()->Find("HoleImage")) HoleImage = t->gameObject()->GetComponent<engine::Image>();
  // The order of the children under "Holes" becomes the hole index that the plans use.
  if (guideHoles.empty() && NewGuideTra)
    if (engine::Transform* holes = NewGuideTra->transform()->Find("Holes"))
      for (engine::Transform* child : holes->children())
        if (auto* h = child->gameObject()->GetComponent<GuideHole>()) guideHoles.emplace_back(h);
}

GuideHole* GuideMaskControl::Hole(int index) const {
  return index >= 0 && static_cast<size_t>(index) < guideHoles.size() ? guideHoles[index].get() : nullptr;
}

void GuideMaskControl::InitGuide() {
  if (NewGuideTra) NewGuideTra->SetActive(true);
  for (auto& h : guideHoles)
    if (h) h->Init();
}

void GuideMaskControl::MaskFadeIn(int _index, bool playAni) {
  if (GuideHole* h = Hole(_index)) h->FadeIn(playAni);
}

void GuideMaskControl::MaskFade(int _index, bool playAni) {
  if (GuideHole* h = Hole(_index)) h->FadeOut(playAni);
}

void GuideMaskControl::RestarGuide() {
  for (auto& h : guideHoles)
    if (h) h->Init();
}

void GuideMaskControl::SwtichMask(int _index) {
  const guide_mask::MaskPlan plan = guide_mask::PlanFor(_index);
  inFront_ = plan.front;
  if (plan.front)
    transform()->SetAsLastSibling();
  else
    transform()->SetAsFirstSibling();
  if (guideBkg) guideBkg->SetActive(plan.front);
  // Comes before the timer is started below, so that step 3 drops an older pending arrow and not
  // its own.
  if (plan.cancelArrow) {
    TimerManager::Delete(timer);
    timer = -1;
    HideGuideArrow();
  }
  if (plan.restart) RestarGuide();
  for (const guide_mask::HoleStep& step : plan.holes) {
    switch (step.action) {
      case guide_mask::HoleAction::On: MaskFadeIn(step.hole, false); break;
      case guide_mask::HoleAction::FadeIn: MaskFadeIn(step.hole, true); break;
      case guide_mask::HoleAction::Off: MaskFade(step.hole, false); break;
    }
  }
  if (plan.startArrowTimer) {
    engine::Ref<GuideMaskControl> self(this);
    // The mask may be destroyed during the delay, hence the Ref. Setting timer to -1 marks that no
    // arrow is pending any more.
    timer = AddTimer(kArrowDelay, [self](int) {
      if (!self) return;
      self->timer = -1;
      self->ShowArrowOverCharacter();
    });
  }
  // Has to follow the loop above: the On actions of step 28 enable every item of holes 10 and 11,
  // and this switches some off again.
  if (plan.boostCRPosition) ShowBoostCRPosition();
  if (plan.finish) {
    FinishGuide();
    UIManager::Instance()->Open<UIMagicBallPopUpLogic>();
  }
}

void GuideMaskControl::ShowArrowOverCharacter() {
  UIMap* map = BoardScene::Get().map.get();
  UIControl* control = BoardScene::Get().control.get();
  if (!map || !control) return;
  // Returns in the first pass, so one character gets the arrow; without characters nothing shows.
  for (BoardPiece* piece : map->GetAllCharacter()) {
    const engine::Vector3 at = control->GameToUiPosition(piece->transform()->position()) + kArrowOffset;
    ShowGuideArrow(at, GetLayer(static_cast<int>(CoreUILayer::Guide)), 0);
    return;
  }
}

void GuideMaskControl::ShowBoostCRPosition() {
  MapManager* mapManager = MapManager::Instance();
  UIMap* map = BoardScene::Get().map.get();
  MapTile* tile = mapManager ? mapManager->GetTileByXY(kBoostX, kBoostY, true) : nullptr;
  // A missing manager, map or tile leaves grass null and counts as an empty cell. With a piece on
  // (20, 11) hole 10 closes whole and hole 11 stays open; otherwise items 0 and 2 of hole 10 and
  // item 0 of hole 11 close.
  UIGrass* grass = map && tile ? map->GetGrassByTile(tile) : nullptr;
  if (grass && map->GetPieceByGrass(grass)) {
    MaskFade(10, false);
    return;
  }
  if (GuideHole* h = Hole(10)) {
    h->FadeOutItem(0);
    h->FadeOutItem(2);
  }
  if (GuideHole* h = Hole(11)) h->FadeOutItem(0);
}

void GuideMaskControl::FinishGuide() {
  if (NewGuideTra) NewGuideTra->SetActive(false);
}

void GuideMaskControl::ShowTravelGuide() {
  if (NewGuideTra) NewGuideTra->SetActive(true);
}

void GuideMaskControl::CloseGuideMask() { gameObject()->SetActive(false); }

void GuideMaskControl::creGameMask(engine::Sprite* _sprite, engine::Vector3 pos) {
  if (OtherGuideTra) OtherGuideTra->SetActive(true);
  if (engine::Image* image = HoleImage.get()) {
    // The image gets its own copy of the sprite object, so the caller's need not outlive the call;
    // null clears the picture.
    image->SetSprite(_sprite ? std::make_shared<engine::Sprite>(*_sprite) : nullptr);
    image->transform()->SetPosition(pos);
  }
}

void GuideMaskControl::closeGameMask() {
  if (OtherGuideTra) OtherGuideTra->SetActive(false);
  if (engine::Image* image = HoleImage.get()) image->SetSprite(nullptr);
}
