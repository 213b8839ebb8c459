// The board's fingers: what a finger going down picks, the long press, the drag start, taps on pieces and on fog,
// and the steps that close every release.
#include <utility>

#include "engine/core/Contain.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Gestures.h"
#include "engine/physics2d/Physics2D.h"
#include "engine/render/Camera.h"
#include "engine/text/Format.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"
#include "game/board/BoardCamera.h"
#include "game/board/BoardPiece.h"
#include "game/board/MapManager.h"
#include "game/board/MapTile.h"
#include "game/board/MergeObject.h"
#include "game/board/UIControl.h"
#include "game/board/UIDragPiece.h"
#include "game/board/UIFog.h"
#include "game/board/UIFogUnlock.h"
#include "game/board/UIGrass.h"
#include "game/board/UIMap.h"
#include "game/economy/DataUser.h"
#include "game/economy/LevelManager.h"
#include "game/foundation/EventDefine.h"
#include "game/panels/ModuleEnum.h"
#include "game/panels/UIManager.h"
#include "game/ports/Port.h"
#include "game/ports/Tutorial.h"
#include "game/startup/GameManager.h"

namespace {


int FingersOnScreen() { return static_cast<int>(engine::Gestures::GetFingers(false, true).size()); }

}  // namespace

// Empty when the guide is finished, when there is no current step, and when the current step does
// not lock the map. A value therefore means that touches are restricted.
std::optional<Tutorial::Step> UIMap::LockingGuideStep() const {
  Tutorial& tutorial = ports::Use<Tutorial>();
  if (tutorial.IsGuideFinished()) return std::nullopt;
  std::optional<Tutorial::Step> step = tutorial.CurrentStep();
  if (step && !step->isLockMap) step.reset();
  return step;
}

float UIMap::GetVector2Distance(engine::Vector2 one, engine::Vector2 two) { return engine::Vector2::Distance(one, two); }

// ---- Wiring and hit test -------------------------------------------------------------------------------------

void UIMap::InitTouch() {
  // Touches that start on panels and buttons never reach the board.
  engine::Gestures::OnFingerDown([this](engine::Finger& f) { if (!f.startedOverGui) FingerDown(f); }, this);
  // The filter looks at where the finger started, as on the way down. A touch that began on the
  // board is released here even if it ends over a panel.
  engine::Gestures::OnFingerUp([this](engine::Finger& f) { if (!f.startedOverGui) FingerUp(f); }, this);
  if (UIDragCamera* pan = dragCamera.get()) {
    // The camera keeps this callback, so it holds a ref to the map; once the map is gone the
    // answer is no.
    engine::Ref<UIMap> self(this);
    pan->canMove = [self] { return self && self->IsCanMove(); };
  }
}

// Decides between panning and dragging. With a piece under the finger the camera moves only if
// that piece cannot be dragged, either by its own model or because its tile is unavailable.
bool UIMap::IsCanMove() const {
  BoardPiece* piece = currentPiece.get();
  if (!piece) return IsTouchDown;
  const MergeObject* data = BoardPiece::DataOf(piece);
  const UIGrass* on = GetGrassByPiece(piece);
  return IsTouchDown && !(data && data->isDragable && on && on->IsAvailable());
}

UIGrass* UIMap::GetGrassByPoint(engine::Vector3 point, bool isCharacter) const {
  const engine::Vector2 at{point.x, point.y};
  // Pieces are tested before the ground, so a piece reaching over a neighbouring tile wins. A hit
  // on that layer is final, even if it leads to no tile.
  if (isCharacter)
    if (engine::RaycastHit2D hit = engine::Physics2D::PointCast(at, engine::LayerMask::GetMask({"Piece"})))
      return GetGrassByHit(hit.gameObject());
  engine::RaycastHit2D hit = engine::Physics2D::PointCast(at, engine::LayerMask::GetMask({"Default"}));
  return hit ? GetGrassByHit(hit.gameObject()) : nullptr;
}

UIGrass* UIMap::GetGrassByHit(engine::GameObject* hit) const {
  if (!hit) return nullptr;
  // A ground collider sits directly below its tile object. Anything else is taken for part of a
  // piece, which then names its own tile.
  if (engine::Transform* parent = hit->transform()->parent())
    if (auto* grass = parent->gameObject()->GetComponent<UIGrass>()) return grass;
  BoardPiece* character = hit->GetComponentInParent<BoardPiece>();
  return character ? character->CharacterGrass() : nullptr;
}

// Null without a camera, without a tile at that point, or when the tile holds no piece.
BoardPiece* UIMap::PieceUnder(engine::Vector2 screen) const {
  engine::Camera* cam = gameCamera.get();
  if (!cam) return nullptr;
  UIGrass* t = GetGrassByPoint(cam->ScreenToWorldPoint({screen.x, screen.y, 0}), true);
  return t ? GetPieceByGrass(t) : nullptr;
}

// ---- Finger down, per frame, release -------------------------------------------------------------------------

void UIMap::FingerDown(engine::Finger& finger) {
  IsTouchDown = true;
  // A second finger cancels whatever the first one had begun.
  if (FingersOnScreen() >= 2) {
    ResetPieceAndCamera();
    return;
  }
  // Zero counts as a tap until Update measures a real movement.
  moveDistance = 0;
  startScreenPosition = finger.startScreenPosition;
  engine::Camera* cam = gameCamera.get();
  UIGrass* t = cam ? GetGrassByPoint(cam->ScreenToWorldPoint({startScreenPosition.x, startScreenPosition.y, 0}), true)
                   : nullptr;
  if (!t || t->Locked()) {
    currentPiece.reset();
  } else {
    bool allowed = true;
    if (const auto step = LockingGuideStep()) {
      const Tutorial::Tile at{t->originx, t->originy};
      // A default tile as handStart means the step does not restrict where the hand may begin.
      // Otherwise only the piece on that very tile can be picked.
      allowed = step->handStart == Tutorial::Tile{} || step->handStart == at;
    }
    // Fogged ground is remembered in currentGrass for FogTap and its piece is not picked. The
    // guide's restriction is not applied here.
    if (t->data && t->data->fogStatus() != 0) {
      currentPiece.reset();
      currentGrass = t;
    } else {
      currentPiece = allowed ? GetPieceByGrass(t) : nullptr;
    }
  }
  ports::Use<Tutorial>().ClearWaitTime();
}

void UIMap::Update() {
  Tutorial& tutorial = ports::Use<Tutorial>();
  const int down = FingersOnScreen();
  // The long-press clock runs only while a finger rests without dragging and no panel is open;
  // FingerUp sets it back to zero.
  if (IsTouchDown && !IsDraging && !uiTouchLongPanelLogic) {
    delta += engine::Time::deltaTime();
    BoardPiece* piece = currentPiece.get();
    if (down == 1 && delta > totalDuration && moveDistance <= kTapDistance && piece && piece->IsPieceInCollection()) {
      uiTouchLongPanelLogic = piece->OpenLongTouchPanel();
      delta = 0;
    }
  }
  const engine::Vector2 moved = engine::Gestures::GetScreenDelta(Use.GetFingers());
  // Measures the straight line from the start point, not the path: moving 30 out and 30 back ends
  // near 0. A frame without movement keeps the last value.
  if ((moved.x != 0 || moved.y != 0) && down == 1)
    moveDistance = GetVector2Distance(startScreenPosition, engine::Gestures::pointerPosition());

  BoardPiece* piece = currentPiece.get();
  if (!piece || moveDistance <= kTapDistance) return;
  MergeObject* data = BoardPiece::DataOf(piece);
  UIGrass* on = GetGrassByPiece(piece);
  engine::GameObject* go = piece->gameObject();
  // The drag component marks a drag already under way; without that check the drag would begin
  // again every frame.
  if (!data || !data->isDragable || !on || !on->IsAvailable() || go->GetComponent<UIDragPiece>()) return;
  piece->BeginDrag();
  // Stops the long-press clock above, so no bubble can open during a drag.
  IsDraging = true;
  ClosePrePiece();
  tutorial.ShowOrHideHand(false);
  if (data->GetDataType() == Define::PieceType::BOOST_WR) piece->ShowUseRedWorkerTip();
  if (data->obid == "Boost_CR") tutorial.ShowMergeTips();
  // FingerUp tells a drop from a tap by the presence of this component.
  auto* drag = go->AddComponent<UIDragPiece>();
  drag->uIPiece = piece;
  CloseLongTouchPanel();
}

void UIMap::FingerUp(engine::Finger& finger) {
  Tutorial& tutorial = ports::Use<Tutorial>();
  tutorial.StartUpdateTimer();
  delta = 0;
  IsTouchDown = false;
  // A release with several fingers listed ends a multi-finger gesture: nothing is tapped or
  // dropped, and the closing steps are skipped.
  if (static_cast<int>(engine::Gestures::fingers().size()) >= 2) {
    ResetPieceAndCamera();
    return;
  }
  if (currentPiece) {
    tutorial.ClearLightList();
    if (!currentPiece->gameObject()->GetComponent<UIDragPiece>()) {
      // A tap must be both short and nearly still; a longer press on a piece does nothing more on
      // release.
      if (finger.age <= engine::Gestures::tapThreshold() && moveDistance <= kTapDistance) FingerTap();
      moveDistance = 0;
    } else if (!DropPiece(finger)) {
      // When DropPiece answers false, the closing steps below do not run, and the current piece
      // and its tiles stay set.
      return;
    }
  }
  UIGrass* fogged = currentGrass.get();
  // Unlike a tap on a piece, this checks the distance only, not how long the finger was down.
  if (fogged && moveDistance <= kTapDistance) FogTap(fogged);

  if (moveDistance <= kTapDistance) {
    // Has to run before currentPiece is reset. After a tap lastPiece is the same piece, and only
    // that comparison keeps its bubble open.
    if (!fogged) ClosePrePiece();
  } else if (engine::Camera* cam = gameCamera.get()) {
    // Saved only when the finger really moved.
    DataUser::Instance()->SetGameCameraPos(cam->transform()->position());
  }
  currentPiece.reset();
  currentGrass = {};
  grassForPlace = {};
  targetGrassForPlace = {};
  moveDistance = 0;
  tutorial.StartUpdateTimer();
  CloseLongTouchPanel();
  IsDraging = false;
}

// ---- Taps and bubbles ----------------------------------------------------------------------------------------

void UIMap::FingerTap() {
  // Must come before lastPiece is overwritten, or the earlier piece's bubble would never be
  // closed.
  ClosePrePiece();
  if (BoardPiece* piece = currentPiece.get()) {
    piece->OpenOperation();
    ProcessPieceClickEvent(piece);
  }
  lastPiece = currentPiece;
}

void UIMap::ClosePrePiece() {
  BoardPiece* last = lastPiece.get();
  // Tapping the same piece again leaves its bubble alone.
  if (!last || last == currentPiece.get()) return;
  last->CloseOperation();
  lastPiece.reset();
}

void UIMap::ProcessPieceClickEvent(BoardPiece* piece) {
  UIGrass* t = GetGrassByPiece(piece);
  if (!t || t->Locked()) return;
  if (!t->IsAvailable() && t->data) {
    const Area* area = MapManager::Instance()->GetAreaById(t->data->areaId);
    if (area && !area->price.empty()) {
      // Only the first entry of the price is looked at. With cash or crystals the purchase panel
      // replaces the piece's own; other currencies fall through to the checks below.
      const Define::Currency c = area->price.begin()->first;
      if (c == Define::Currency::CASH || c == Define::Currency::CRYSTAL) {
        UIManager::Instance()->OpenUI(ModuleEnum::UIPurchaseIslandLogic, {area->areaId});
        return;
      }
    }
  }
  MergeObject* data = BoardPiece::DataOf(piece);
  if (data && data->IsAvailable) {
    piece->OpenUI();
    if (data->GetDataType() == Define::PieceType::FOOD) GameEvent::CLICK_MAP_PIECE.Broadcast(data);
  } else {
    GameManager::ShowTip(8);
  }
}

// Unlike ClosePrePiece this makes no exception for the current piece, and it forgets both pieces.
void UIMap::CloseOperation() {
  if (BoardPiece* p = currentPiece.get()) p->CloseOperation();
  if (BoardPiece* p = lastPiece.get()) p->CloseOperation();
  currentPiece.reset();
  lastPiece.reset();
}

void UIMap::CloseLongTouchPanel() {
  engine::GameObject* panel = uiTouchLongPanelLogic.get();
  // The ref is dropped before the panel closes, so a call that comes back here meanwhile finds
  // nothing left to close.
  uiTouchLongPanelLogic = {};
  if (!panel) return;
  if (auto* bubble = panel->GetComponent<LongTouchPanel>())
    bubble->DoClose();
  else
    engine::Object::Destroy(panel);
}

// ---- Fog taps ------------------------------------------------------------------------------------------------

void UIMap::FogTap(UIGrass* grass) {
  if (!grass || !grass->data) return;
  const std::string& areaId = grass->data->areaId;
  switch (grass->data->fogStatus()) {
    case 1: {
      // 2: a bubble of the area with no clear-fog panel open; 1: one with the panel open; 3: only the mist's.
      int c = 0;
      // An open panel settles the matter and ends the search; a bubble without one lets it go on,
      // as a later bubble may have its panel open.
      for (UIFogUnlock* bubble : FogBubbles::Get().Bubbles()) {
        if (bubble->areaId != areaId) continue;
        if (bubble->uIClearFogLogic) {
          c = 1;
          break;
        }
        c = 2;
      }
      // The mist is checked last and overrides the bubbles: if it belongs to this area and has no
      // panel open, a 2 becomes a 3.
      if (UIFogUnlockSingle* mist = FogBubbles::Get().Mist(); mist && mist->uid == areaId)
        c = mist->uIClearFogLogic ? 1 : 3;
      // Only 2 leads to GoToMana; 1, 3 and an area with no bubble at all lead to GoToSun.
      if (c == 2) {
        GoToMana();
        GameEvent::CLICK_LOCK_MAP.Broadcast();
      } else {
        GoToSun();
      }
      break;
    }
    case 2: {
      const Area* area = MapManager::Instance()->GetAreaById(areaId);
      // Without a bubble for the area there is neither a pulse nor a tip.
      if (!area || !FogBubbles::Get().FindBubble(areaId)) return;
      // The whole area's fog pulses, not just the tapped tile.
      for (UIGrass* g : GetAllGrassByAreaId(areaId)) {
        if (!g->fog) continue;
        engine::Transform* fog = g->fog->transform();
        engine::Ref<engine::Transform> held(fog);
        // The end handler sets the scale to exactly 1, whatever overlapping punches from quick
        // taps left behind. It holds a ref because the fog may be gone within the 0.3 s.
        engine::Tweens::PunchScale(fog, {0.2f, 0.2f, 0.2f}, 0.3f, 1, 1).OnComplete([held] {
          if (engine::Transform* t = held.get()) t->SetLocalScale({1, 1, 1});
        });
      }
      const LevelManager* levels = LevelManager::Instance();
      // The level is explained first. With unlockLevel 5, a player at level 4 sees the level tip,
      // and one at level 5 sees which character is needed.
      if (levels && levels->GetUserLevel() < area->unlockLevel)
        GameManager::ShowTip(engine::Format(GameManager::GetTranslation("tips.fog.need.level"), area->unlockLevel));
      else
        GameManager::ShowTip(engine::Format(GameManager::GetTranslation("tips.fog.need.character"),
                                            "<sprite name=" + Character::GetObid(area->unlockCharacter) + ">"));
      break;
    }
    default: break;
  }
}
