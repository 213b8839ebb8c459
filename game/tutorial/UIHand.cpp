/*
 * Shows a hand that drags a copy of a piece from one board cell to another, over and over. Create
 * puts the hand on the game canvas and the ghost under the pieces' parent, so hiding or destroying
 * one doesn't take the other along. The motion is one endless sequence that PlayAnimate builds and
 * StopAnimate kills, and Show and Hide tie it to the object's active state. The hand moves between
 * the cells' own positions, the ghost between adjusted ones stored at creation.
 */
#include "game/tutorial/UIHand.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/ui/UITweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "game/board/UIControl.h"
#include "engine/animation/Animator.h"
#include "game/board/BoardPiece.h"
#include "game/board/MergeObject.h"
#include "game/board/UIGrass.h"
#include "game/board/UIMap.h"
#include "game/panels/SpritesManager.h"
#include "game/panels/UIBase.h"
#include "game/pieceviews/UIPieceBase.h"
#include "game/tutorial/GuideMaskControl.h"

// ---- the ghost piece --------------------------------------------------------------------------------------------

UIGuidePiece* UIGuidePiece::Create(engine::Transform* parent, const std::string& obid, engine::Vector3 pos) {
  if (!parent) return nullptr;
  engine::GameObject* go = UIBase::CopyTemplate("Prefabs/UI/UIPiece", parent);
  go->transform()->SetLocalPosition(pos);
  go->transform()->SetLocalScale({1, 1, 1});
  auto* ghost = go->AddComponent<UIGuidePiece>();
  ghost->obid = obid;
  auto* canvas = go->GetOrAddComponent<engine::Canvas>();
  canvas->SetOverrideSorting(true);
  canvas->SetSortingLayerName("UI1");
  canvas->SetSortingOrder(GuideMaskControl::kGhostOrder);
  ghost->canvasGroup = go->GetOrAddComponent<engine::CanvasGroup>();
  // Without this the copy could catch the taps and drags meant for the board under it.
  ghost->canvasGroup->SetBlocksRaycasts(false);
  ghost->UpdateView();
  go->transform()->SetAsLastSibling();
  return ghost;
}

void UIGuidePiece::UpdateView() {
  UIPieceBase* base = gameObject()->GetComponent<UIPieceBase>();
  if (!base) return;
  auto sprite = SpritesManager::Instance()->GetSpriteById(obid);
  if (base->uiImage) base->uiImage->SetSprite(sprite);
  if (base->uiHighlight) {
    base->uiHighlight->SetSprite(sprite);
    base->uiHighlight->gameObject()->SetActive(true);
  }
  // The copy comes from the ordinary piece template, so its animator and hint are switched off to
  // leave a still picture.
  if (base->animate) base->animate->SetEnabled(false);
  if (base->uiHint) base->uiHint->gameObject()->SetActive(false);
}

void UIGuidePiece::Show() {
  if (canvasGroup) engine::UITweens::Fade(canvasGroup.get(), 1, kFade);
}

void UIGuidePiece::Hide() {
  if (canvasGroup) engine::UITweens::Fade(canvasGroup.get(), 0, kFade);
}

void UIGuidePiece::Destory() {
  // The fades target the canvas group and the move targets the transform, so both are killed
  // before their targets go away.
  if (canvasGroup) engine::Tweens::Kill(canvasGroup.get());
  engine::Tweens::Kill(transform());
  engine::Object::Destroy(gameObject());
}

// ---- the hand ---------------------------------------------------------------------------------------------------

void UIHand::Awake() {
  if (!uiHand)
    if (engine::Transform* t = transform()->Find("Hand")) uiHand = t->gameObject();
  if (!uiHandPress)
    if (engine::Transform* t = transform()->Find("HandPress")) uiHandPress = t->gameObject();
  if (!uiCanvasGroup) uiCanvasGroup = gameObject()->GetOrAddComponent<engine::CanvasGroup>();
}

UIHand* UIHand::Create(UIGrass* startGrass, UIGrass* targetGrass) {
  BoardScene& scene = BoardScene::Get();
  UIControl* control = scene.control.get();
  UIGame* game = scene.game.get();
  if (!control || !game || !startGrass || !targetGrass || !control->uiGameCanvas) return nullptr;
  engine::GameObject* go = UIBase::CopyTemplate(kTemplate, control->uiGameCanvas.get());
  auto* hand = go->GetOrAddComponent<UIHand>();
  auto* canvas = go->GetOrAddComponent<engine::Canvas>();
  canvas->SetOverrideSorting(true);
  canvas->SetSortingLayerName("UI1");
  canvas->SetSortingOrder(GuideMaskControl::kHandOrder);
  // uiCanvasGroup is filled in by Awake, which must have run by this point.
  hand->uiCanvasGroup->SetBlocksRaycasts(false);
  hand->startGrass = startGrass;
  hand->targetGrass = targetGrass;
  hand->startPos = game->FixGrassPosForPiece(startGrass->transform()->position());
  hand->endPos = game->FixGrassPosForPiece(targetGrass->transform()->position());
  go->transform()->SetPosition(startGrass->transform()->position());
  engine::Transform* pieces = game->uiPiecesParent.get();
  // A start cell without a piece gives no obid, and the hand then works without a ghost.
  std::string obid;
  if (UIMap* map = scene.map.get())
    if (const MergeObject* data = BoardPiece::DataOf(map->GetPieceByGrass(startGrass))) obid = data->obid;
  if (pieces && !obid.empty()) {
    // startPos is a world position while the ghost's Create takes a local one, hence the
    // conversion.
    UIGuidePiece* ghost = UIGuidePiece::Create(pieces, obid, pieces->InverseTransformPoint(hand->startPos));
    if (ghost) {
      ghost->canvasGroup->SetAlpha(0);
      hand->uiGuidePiece = ghost;
    }
  }
  return hand;
}

void UIHand::Press(bool pressed) {
  if (uiHand) uiHand->SetActive(!pressed);
  if (uiHandPress) uiHandPress->SetActive(pressed);
}

void UIHand::PlayAnimate() {
  // Ends an earlier loop first, as two would fight over the same position and alpha.
  StopAnimate();
  // The callbacks hold a Ref and test it, since the hand may be destroyed while the sequence still
  // exists.
  engine::Ref<UIHand> self(this);
  UIGrass* start = startGrass.get();
  UIGrass* target = targetGrass.get();
  if (!start || !target || !uiCanvasGroup) return;
  const engine::Vector3 from = start->transform()->position(), to = target->transform()->position();
  Press(false);
  uiCanvasGroup->SetAlpha(0);
  // One round lasts 4.3: visible by 0.5, pressed at 0.65, moving from 1.15 to 2.35, fading from
  // 3.0 to 3.5, then a pause of 0.8 before the next.
  engine::Sequence s = engine::Tweens::NewSequence();
  s.Append(engine::UITweens::Fade(uiCanvasGroup.get(), 1, 0.5f))
      .AppendInterval(0.15f)
      .AppendCallback([self] { if (self) self->Press(true); })
      .AppendInterval(0.5f)
      .AppendCallback([self] {
        UIHand* h = self.get();
        if (!h || !h->uiGuidePiece) return;
        h->uiGuidePiece->Show();
        // A separate tween with the same 1.2 length as the hand's, so they travel together though
        // the ghost ends at its own adjusted point.
        engine::Tweens::Move(h->uiGuidePiece->transform(), h->endPos, 1.2f);
      })
      .Append(engine::Tweens::Move(transform(), to, 1.2f))
      .AppendInterval(0.15f)
      .AppendCallback([self] { if (self) self->Press(true); })
      .AppendInterval(0.5f)
      .Append(engine::UITweens::Fade(uiCanvasGroup.get(), 0.1f, 0.5f))
      .AppendCallback([self, from] {
        UIHand* h = self.get();
        if (!h) return;
        h->transform()->SetPosition(from);
        h->uiCanvasGroup->SetAlpha(0);
        h->Press(false);
        if (UIGuidePiece* ghost = h->uiGuidePiece.get()) {
          engine::Tweens::Kill(ghost->transform());
          ghost->transform()->SetPosition(h->startPos);
          ghost->Hide();
        }
      })
      .AppendInterval(0.8f)
      .SetLoops(-1)
      .SetTarget(this);
  sequence = s;
}

void UIHand::StopAnimate() {
  if (sequence) sequence->Kill();
  sequence.reset();
}

void UIHand::Show() {
  // A hand already showing keeps its loop, so calling this again doesn't restart the round.
  if (gameObject()->activeSelf()) return;
  if (UIGuidePiece* ghost = uiGuidePiece.get()) {
    ghost->transform()->SetPosition(startPos);
    ghost->Show();
  }
  if (UIGrass* start = startGrass.get()) transform()->SetPosition(start->transform()->position());
  gameObject()->SetActive(true);
  PlayAnimate();
}

void UIHand::Hide() {
  // The ghost isn't a child of the hand, so switching the hand off wouldn't hide it.
  if (UIGuidePiece* ghost = uiGuidePiece.get()) ghost->Hide();
  StopAnimate();
  gameObject()->SetActive(false);
}

void UIHand::Destory() {
  StopAnimate();
  if (UIGuidePiece* ghost = uiGuidePiece.get()) ghost->Destory();
  engine::Object::Destroy(gameObject());
}
