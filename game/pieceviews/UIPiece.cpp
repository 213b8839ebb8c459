/*
 * Drives the view of one board piece: binding it to its model, placing and flying it, greying and
 * unlocking it, and showing drag, merge, worker and arrow feedback. Bind comes first, since the
 * other methods read the template parts, type and id it stores. SetGray and SetPurple both write
 * the model's IsAvailable flag, which ActualUnlockPiece then reads, so their order decides whether
 * a piece counts as unlocked. Tweens and timers outlive the call that starts them, so their
 * callbacks hold engine::Ref handles and test them before touching the object. OnViewDisabled is
 * the teardown that stops what is still running when the view goes away.
 */
#include "game/pieceviews/UIPiece.h"

#include "engine/animation/Animator.h"
#include "engine/assets/Resources.h"
#include "engine/assets/TuningAsset.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/board/MergeObject.h"
#include "game/economy/LevelManager.h"
#include "game/foundation/EventDefine.h"
#include "game/foundation/scene/Extension.h"
#include "game/panels/EffectPool.h"
#include "game/panels/MaterialLooks.h"
#include "game/panels/PiecePool.h"
#include "game/panels/ScreenRatio.h"
#include "game/panels/SpritesManager.h"
#include "game/panels/TuningData.h"
#include "game/ports/Codex.h"
#include "game/ports/Port.h"
#include "game/pieceviews/BoardReads.h"
#include "game/pieceviews/PieceMotion.h"
#include "game/pieceviews/UILootTips.h"
#include "game/pieceviews/UIPieceBase.h"
#include "game/pieceviews/UITouchLongPanelLogic.h"
#include "game/startup/GameManager.h"
#include "game/startup/TimerManager.h"

using engine::GameObject;
using engine::Transform;
using engine::Vector3;

namespace {


Transform* GameCanvas() { return pieceviews::GameCanvas(); }
Transform* EffectLayer() { return pieceviews::EffectLayer(); }
Vector3 FixForPiece(Vector3 p) { return pieceviews::FixGrassPosForPiece(p); }

// Graphics of a part, for colours and looks; null when the part is missing.
engine::Image* ImageOf(const engine::Ref<engine::Image>& ref) { return ref.get(); }

// Takes null for a missing part, so callers can pass the result of ImageOf straight in.
void SetActiveOf(engine::Image* image, bool on) {
  if (image) image->gameObject()->SetActive(on);
}

// Returns a curve without keys when the asset or its record is missing; JumpTo tests for that and
// then leaves the tween's own easing in place.
engine::AnimationCurve JumpCurve() {
  auto asset = engine::Resources::Load<engine::TuningAsset>("AnimationData");
  if (!asset) return {};
  const auto* record = asset->As<AnimationScriptableObject>();
  return record ? record->JumpToTargetAniCurve : engine::AnimationCurve{};
}

}  // namespace

GameObject* UIPiece::TakeTemplate(Transform* parent, Vector3 position, const char* key) {
  // Without a parent the pool's default, the board's piece layer, takes the view: under no canvas it would not
  // be drawn.
  return PiecePool::Instance()->GeneratePiece(key, position, parent, "UI");
}

UIPiece* UIPiece::Create(Transform* parent, MergeObject* data, Vector3 position) {
  return CreateKind<UIPiece>(parent, data, position, kTemplateKey);
}

UIPiece::UIPiece() = default;
UIPiece::~UIPiece() = default;

// The parts are looked up first because UpdateView and ImageParent read them. UpdateView runs
// before obid is filled in, and so relies on its fallback to the model's own id. The event goes
// out last, when listeners can already find pid and obid set. A null model is accepted: the type
// becomes UNKNOW and the event carries null.
void UIPiece::Bind(MergeObject* model, bool updateView, bool announce) {
  uiPieceBase = gameObject()->GetComponent<UIPieceBase>();
  bMover = gameObject()->GetComponent<BMove>();
  data = model;
  dataType = model ? model->GetDataType() : Define::PieceType::UNKNOW;
  if (updateView) UpdateView();
  // The rest position in local space; StopMergeEffect puts the image back here after the merge
  // nudge has moved it.
  if (Transform* parent = ImageParent()) imageDefaultPos = parent->localPosition();
  pid = engine::Use<PieceViewIds>().uuid++;
  if (model) obid = model->obid;
  if (announce) GameEvent::PIECE_CREATED.Broadcast(model);
}

Transform* UIPiece::ImageParent() const { return uiPieceBase ? uiPieceBase->uiImageParent.get() : nullptr; }

// --- queries and placement ---------------------------------------------------------------------------------

std::optional<PieceCell> UIPiece::AttachGrass() const {
  return pieceviews::CellOf(*this);
}

UIGrass* UIPiece::Tile() const { return pieceviews::TileOf(*this); }

// Needs both conditions: a cell with fogStatus 0 that is still purple gives false, as does a view
// without a cell.
bool UIPiece::OnOpenLand() const {
  const std::optional<PieceCell> cell = AttachGrass();
  return cell && cell->fogStatus == 0 && cell->isAvailable;
}

void UIPiece::Save() { pieceviews::SavePiece(*this); }

bool UIPiece::IsBigSize() const { return data && data->size == 4; }

bool UIPiece::IsPlaceable() const { return data && data->isDragable && data->isActive && data->size == 1; }

// Decides by type first, then by id. A view bound without a model has type UNKNOW and so gives
// false, which also keeps FlyToCollection from running for it.
bool UIPiece::IsPieceInCollection() const {
  switch (dataType) {
    case Define::PieceType::UNKNOW:
    case Define::PieceType::OBSTACLE:
    case Define::PieceType::FOOD:
    case Define::PieceType::CASTLE:
    case Define::PieceType::MINE: return false;
    default: return obid != "CH_NPC" && obid != "CH_Free";
  }
}

engine::GameObject* UIPiece::OpenLongTouchPanel() {
  UITouchLongPanelLogic* panel = UITouchLongPanelLogic::Create(this);
  return panel ? panel->gameObject() : nullptr;
}

// Does nothing for kinds outside the collection, below user level 4, or when the codex already has
// this id, so callers need no checks of their own. The flight starts at the cell's position, or at
// the view's own position when it is on no cell.
void UIPiece::FlyToCollection() {
  if (!IsPieceInCollection() || LevelManager::Instance()->GetUserLevel() < 4) return;
  Codex& codex = ports::Use<Codex>();
  if (codex.HasCollection(obid)) return;
  const std::optional<PieceCell> cell = AttachGrass();
  const Vector3 world = cell ? cell->position : transform()->position();
  codex.CollectionAnimate(pieceviews::GameToUiPosition(world), obid);
}

// Also records the world position as originalPos, the point where OnPieceFlyToGrass lands. Call
// this before that flight; SetPositionToFlyer moves the view without changing the landing point.
void UIPiece::SetPosition(Vector3 p) {
  transform()->SetPosition(p);
  originalPos = p;
}

void UIPiece::SetPositionToFlyer(Vector3 p) { transform()->SetPosition(p); }

void UIPiece::MoveTo(Vector3 to, Callback cb) {
  engine::Ref<UIPiece> self(this);
  engine::Tweens::Move(transform(), to, 0.2f).SetTarget(this).OnComplete([self, to, cb] {
    // The callback runs before the final placement, so a position it gives the view is overwritten
    // with the target.
    if (cb) cb();
    if (UIPiece* v = self.get()) v->transform()->SetPosition(to);
  });
}

void UIPiece::JumpTo(Vector3 startCell, Vector3 endCell, Callback cb) {
  Vector3 s = FixForPiece(startCell);
  const Vector3 e = FixForPiece(endCell);
  // Food starts its jump 80 units higher than the corrected start cell; the landing point is not
  // raised.
  if (dataType == Define::PieceType::FOOD) s = s + Vector3::up() * 80;
  transform()->SetPosition(s);
  // Keeps the start's z, so the piece stays at one depth through the jump. From (0, 0, 5) to (100,
  // 40, 9) it lands at (100, 40, 5).
  const Vector3 landing{e.x, e.y, s.z};
  const std::vector<Vector3> points = pieceviews::GetBeizerList(s, pieceviews::JumpControlPoint(s, e), landing, 10);
  const engine::AnimationCurve curve = JumpCurve();
  constexpr float kJumpSeconds = 0.48f;
  // Captures the curve by reference, which holds only because the lambda is used before JumpTo
  // returns; it must not be stored in a callback.
  auto eased = [&curve](engine::Tween t) -> engine::Tween {
    if (!curve.keys().empty()) t.SetEase(curve);
    return t;
  };
  eased(engine::Tweens::Path(transform(), points, kJumpSeconds, engine::PathType::Linear)).SetTarget(this);

  GameObject* trail = nullptr;
  // The trail is decoration: if the effect pool throws, trail stays null and the jump goes on,
  // with a timed call taking over the landing.
  try {
    trail = EffectPool::Instance()->PlayEffect(kTrailKey, s, EffectLayer(), true, 5.0f);
  } catch (const std::exception& ex) {
    engine::Log::Warning(std::string("Piece jump without its trail: ") + ex.what());
  }
  engine::Ref<UIPiece> self(this);
  // The landing step shared by both branches below. If the view is gone by then, it returns
  // without calling cb, so a caller can't count on the callback after the piece has been removed.
  auto land = [self, landing, cb] {
    UIPiece* v = self.get();
    if (!v) return;
    v->transform()->SetPosition(landing);
    // Caught here so that a missing glow can't keep cb from running.
    try {
      EffectPool::Instance()->PlayEffect(kLandingGlowKey, landing, GameCanvas(), true, 6.0f);
    } catch (const std::exception& ex) {
      engine::Log::Warning(std::string("Piece landing without its glow: ") + ex.what());
    }
    if (cb) cb();
  };
  // Exactly one of the two branches schedules the landing, both after 0.48 seconds. The delayed
  // call is targeted at the view, so OnViewDisabled cancels it; the trail's tween is not, and
  // there the check inside land does that work.
  if (trail) {
    trail->transform()->SetPosition(s);
    eased(engine::Tweens::Path(trail->transform(), points, kJumpSeconds, engine::PathType::Linear)).OnComplete(land);
  } else {
    engine::Tweens::DelayedCall(kJumpSeconds, land).SetTarget(this);
  }
}

void UIPiece::OnPieceFlyToGrass() {
  Transform* t = transform();
  Vector3 start = t->localPosition();
  if (dataType == Define::PieceType::FOOD) start = start + Vector3::up() * 80;
  else start.y -= 50;
  // originalPos is in world space while this flight runs in the parent's local space, so it is
  // converted first; without a parent the two are the same.
  const Vector3 end = t->parent() ? t->parent()->InverseTransformPoint(originalPos) : originalPos;
  constexpr int kPoints = 30;
  std::vector<Vector3> points =
      pieceviews::GetBeizerList(start, pieceviews::FlyInAnchor(start, end), end, kPoints);
  // When the template carries a BMove, its points replace the ones computed above, built from the
  // same start, anchor and end. With a count of 30 they run from t = 1/30 to t = 1, so the start
  // itself is not among them.
  if (BMove* mover = bMover.get()) {
    mover->Init(start, pieceviews::FlyInAnchor(start, end), end, kPoints);
    points = mover->points();
  }
  // Fades in from whatever alpha the group has now, not from 0; a group already at 1 shows no
  // change.
  if (auto* group = gameObject()->GetComponent<engine::CanvasGroup>()) {
    engine::Ref<engine::CanvasGroup> g(group);
    engine::Tweens::Float([g](float a) { if (auto* c = g.get()) c->SetAlpha(a); }, group->alpha(), 1, 0.05f)
        .SetTarget(this);
  }
  // Half a second and default easing hold unless the LandData asset supplies its own timer and
  // curve.
  float seconds = 0.5f;
  engine::AnimationCurve curve;
  if (auto asset = engine::Resources::Load<engine::TuningAsset>("LandData"))
    if (const auto* land = asset->As<SpawnManagerScriptableObject>()) {
      seconds = land->Timer;
      curve = land->animCurve;
    }
  engine::Ref<UIPiece> self(this);
  engine::Tween fly = engine::Tweens::LocalPath(t, points, seconds, engine::PathType::CatmullRom,
                                                engine::PathMode::TopDown2D, 10);
  if (!curve.keys().empty()) fly.SetEase(curve);
  fly.SetTarget(this).OnComplete([self, end] {
    if (UIPiece* v = self.get()) v->transform()->SetLocalPosition(end);
  });
  // The piece's own flight has already been started above, so a failure to get the trail costs
  // only the trail.
  try {
    GameObject* trail = EffectPool::Instance()->PlayEffect(kTrailKey, t->position(), EffectLayer(), true, 5.0f);
    engine::Ref<GameObject> trailRef(trail);
    engine::Tween follow = engine::Tweens::Path(trail->transform(), points, seconds, engine::PathType::CatmullRom,
                                                engine::PathMode::TopDown2D, 10);
    if (!curve.keys().empty()) follow.SetEase(curve);
    // With equal durations, the delay makes the trail arrive 0.005 seconds after the piece, and
    // the glow starts from that later moment.
    follow.SetDelay(0.005f).OnComplete([self, end] {
      UIPiece* v = self.get();
      if (!v) return;
      Transform* parent = v->transform()->parent();
      // The end point is local to the parent, and the glow sits under the game canvas, so it is
      // turned back into world space.
      const Vector3 world = parent ? parent->TransformPoint(end) : end;
      EffectPool::Instance()->PlayEffect(kLandingGlowKey, world, GameCanvas(), true, 6.0f);
    });
  } catch (const std::exception& ex) {
    engine::Log::Warning(std::string("Piece fly-in without its trail: ") + ex.what());
  }
}

// --- culling -----------------------------------------------------------------------------------------------

void UIPiece::Cull() {
  // Pieces of size 4, characters and views without a model are left alone here, so their image
  // stays as it is even off screen.
  if (!data || data->size == 4 || dataType == Define::PieceType::CHARACTER) return;
  Transform* parent = ImageParent();
  if (!parent) return;
  engine::Camera* camera = pieceviews::GameCamera();
  if (!camera) return;
  // Visibility is judged from the view's own position, not the image's, with a margin of 100 units
  // scaled by the window rate.
  const Vector3 screen = camera->WorldToScreenPoint(transform()->position());
  const bool visible = pieceviews::IsOnScreen(screen, static_cast<float>(engine::Screen::width()),
                                              static_cast<float>(engine::Screen::height()),
                                              100 * ScreenRatio::windowRate());
  GameObject* image = parent->gameObject();
  // Acts only when the state changes, so ShowIdle runs once per return to the screen and not on
  // every fixed update.
  if (visible && !image->activeSelf()) {
    image->SetActive(true);
    ShowIdle();
  } else if (!visible && image->activeSelf() && !isAnimationPlaying) {
    image->SetActive(false);
  }
}

// --- look states -------------------------------------------------------------------------------------------

void UIPiece::Init() {
  // A cell with fogStatus 1 greys the piece and ends there. A view on no cell is treated like one
  // on clear ground.
  const std::optional<PieceCell> cell = AttachGrass();
  if (cell && cell->fogStatus == 1) {
    SetGray(true);
    return;
  }
  // Must come before the unlock: it sets the model available, and ActualUnlockPiece returns at
  // once for a model that is not.
  SetGray(false);
  if (GameManager::Instance()->CanUnlockCollection) ActualUnlockPiece();
}

// The grey goes at once, but the purple is lifted only when the animation ends, and only if
// actualUnlock is set. Without an animator NewAnimate calls back immediately, so the unlock still
// happens.
void UIPiece::FogUnLock(bool actualUnlock, bool isFly) {
  SetGray(false);
  engine::Ref<UIPiece> self(this);
  NewAnimate(isFly, [self, actualUnlock] {
    if (UIPiece* v = self.get(); v && actualUnlock) v->SetPurple(false);
  });
}

void UIPiece::MergeOperation() {
  Init();
  NewAnimate(false, nullptr);
  // Runs straight after the animation starts, not at its end as in FogUnLock, so the unlock events
  // go out during the upgrade animation.
  SetPurple(false);
}

void UIPiece::UpdateView() {
  if (!uiPieceBase) return;
  // During Bind obid is still empty, so the model's id picks the sprite; later calls use obid.
  SpritesManager::SpritePtr sprite = SpritesManager::Instance()->GetSpriteById(obid.empty() && data ? data->obid : obid);
  if (engine::Image* image = ImageOf(uiPieceBase->uiImage)) image->SetSprite(sprite);
  if (engine::Image* highlight = ImageOf(uiPieceBase->uiHighlight)) highlight->SetSprite(sprite);
}

// Closes the old tips first, so a repeated call replaces them instead of stacking a second set.
// With no loot left it only closes.
void UIPiece::OpenLootsTips() {
  CloseLootsTips();
  if (data && !data->loots.empty()) uiLootTips = UILootTips::Create(this);
}

void UIPiece::CloseLootsTips() {
  if (UILootTips* tips = uiLootTips.get()) tips->Hide();
  uiLootTips = nullptr;
}

// Parts without a Graphic are skipped. The effect component is added on first use, even when the
// call only switches grey off.
void UIPiece::SetGrayMaterial(GameObject* part, bool on) {
  if (!part || !part->GetComponent<engine::Graphic>()) return;
  part->GetOrAddComponent<UIMaterialEffect>()->SetGray(on);
}

void UIPiece::SetGray(bool isGray) {
  // SetPurple writes the same flag, so the last call wins: SetGray(false) followed by
  // SetPurple(true) leaves the model unavailable. It is written even when the template parts are
  // missing.
  if (data) data->IsAvailable = !isGray;
  engine::Image* image = uiPieceBase ? ImageOf(uiPieceBase->uiImage) : nullptr;
  if (image) {
    image->SetColor(isGray ? GRAY_COLOR : WHITE_COLOR);
    SetGrayMaterial(image->gameObject(), isGray);
  }
  if (isGray) {
    // Moves the animator to its Empty state and removes the tips, so a greyed piece neither goes
    // on animating nor offers its loot.
    EmptyAnimate();
    CloseLootsTips();
  } else {
    OpenLootsTips();
  }
}

// Uses the grey material on both bases and the image but, unlike SetGray, leaves the image colour
// and the loot tips alone. IsAvailable is set before the last branch because ActualUnlockPiece
// reads it.
void UIPiece::SetPurple(bool isPurple) {
  if (data) data->IsAvailable = !isPurple;
  if (uiPieceBase) {
    SetGrayMaterial(uiPieceBase->uiDragableBase.get(), isPurple);
    SetGrayMaterial(uiPieceBase->uiNotDragableBase.get(), isPurple);
    if (engine::Image* image = ImageOf(uiPieceBase->uiImage)) SetGrayMaterial(image->gameObject(), isPurple);
  }
  if (isPurple) isActualUnlockPiece = false;
  else ActualUnlockPiece();
}

// Needs the model to be available already, so callers clear grey or purple first. The collection
// flight is tried before the unlock is broadcast.
void UIPiece::ActualUnlockPiece() {
  if (!data || !data->IsAvailable) return;
  FlyToCollection();
  GameEvent::ACTUAL_UNLOCK_PIECE.Broadcast(data);
  // A character enters the codex (and may take orders) as it becomes available; its own view adds its story.
  if (auto* character = dynamic_cast<Character*>(data)) GameEvent::CHARACTER_CREATED.Broadcast(character);
}

// --- drag and merge feedback -------------------------------------------------------------------------------

void UIPiece::ShowHint(int32_t state, engine::Color hintColor, engine::Color imageColor) {
  if (hintShowing == state) return;  // the same look again repaints nothing
  // Stored so that a drag can ask for the same hint repeatedly at no cost; going from 1 to 2
  // repaints. StopHintAnimation sets it back to 0, which lets the same hint be shown again.
  hintShowing = state;
  if (!uiPieceBase) return;
  if (engine::Image* hint = ImageOf(uiPieceBase->uiHint)) {
    SetActiveOf(hint, true);
    hint->SetColor(hintColor);
  }
  if (engine::Image* image = ImageOf(uiPieceBase->uiImage)) image->SetColor(imageColor);
}

void UIPiece::ShowPlacable() { ShowHint(1, PLACABLE_BOTTOM_COLOR_DEFAULT, WHITE_COLOR); }

void UIPiece::ShowUnplacable() { ShowHint(2, UNPLACABLE_HINT_COLOR, UNPLACABLE_BUILDING_COLOR); }

void UIPiece::StopHintAnimation() {
  hintShowing = 0;
  // Stops the merge nudge wherever it is. The image is not moved back here; StopMergeEffect does
  // that.
  mergeTween.Kill();
  if (uiPieceBase) {
    if (engine::Image* hint = ImageOf(uiPieceBase->uiHint)) {
      SetActiveOf(hint, false);
      hint->SetColor(PLACABLE_BOTTOM_COLOR_DEFAULT);
    }
    if (engine::Image* image = ImageOf(uiPieceBase->uiImage)) image->SetColor(WHITE_COLOR);
  }
  StopHighlight();
}

void UIPiece::Highlight() {
  if (!uiPieceBase) return;
  // With the animator off, its clips can't overwrite the parts switched on below. StopHighlight
  // turns it on again, so the two calls belong together.
  if (engine::Animator* animator = uiPieceBase->animate.get()) animator->SetEnabled(false);
  if (engine::Image* highlight = ImageOf(uiPieceBase->uiHighlight)) {
    SetActiveOf(ImageOf(uiPieceBase->uiImage), true);
    SetActiveOf(highlight, true);
  }
}

void UIPiece::StopHighlight() {
  if (!uiPieceBase) return;
  if (engine::Animator* animator = uiPieceBase->animate.get()) animator->SetEnabled(true);
  if (engine::Image* highlight = ImageOf(uiPieceBase->uiHighlight)) {
    SetActiveOf(highlight, false);
    highlight->SetColor(WHITE_COLOR);
  }
}

void UIPiece::ReadyForMerge(Vector3 target) {
  // Repeated calls while a merge is pending neither restart the nudge nor change its direction; a
  // new target counts only after StopMergeEffect has cleared the flag.
  if (mergeReady) return;
  mergeReady = true;
  mergeTween.Kill();
  Transform* parent = ImageParent();
  Highlight();
  ShowPlacable();
  if (!parent) return;
  const Vector3 from = parent->position();
  // Only the direction to the target matters, not its distance. From (0, 0) with a target at (300,
  // 0), d is (1, 0) and the image swings between x = 0 and x = 20, taking 0.3 seconds each way.
  const Vector3 d = (target - from).normalized();
  mergeTween = engine::Tweens::Move(parent, from + d * 20, 0.3f).SetLoops(-1, engine::LoopType::Yoyo).SetTarget(this);
}

void UIPiece::StopMergeEffect() {
  mergeTween.Kill();
  mergeReady = false;
  StopHighlight();
  StopHintAnimation();
  // The killed tween may have left the image up to 20 units off, so the local position saved by
  // Bind is restored.
  if (Transform* parent = ImageParent()) parent->SetLocalPosition(imageDefaultPos);
  if (uiPieceBase)
    if (engine::Image* image = ImageOf(uiPieceBase->uiImage)) image->SetColor(WHITE_COLOR);
}

void UIPiece::MergeAlphaEffect() {
  engine::Image* image = uiPieceBase ? ImageOf(uiPieceBase->uiImage) : nullptr;
  if (!image) return;
  engine::Ref<engine::Image> ref(image);
  // The colour is taken now, before the 0.1 second delay, and the fade runs from it to white at
  // 0.15 alpha. Halfway, a red of 0.56 has become 0.78 and an alpha of 1 has become 0.575.
  const engine::Color from = image->color();
  engine::Tweens::Float(
      [ref, from](float a) {
        if (engine::Image* i = ref.get()) i->SetColor({from.r + (1 - from.r) * a, from.g + (1 - from.g) * a,
                                                       from.b + (1 - from.b) * a, from.a + (0.15f - from.a) * a});
      },
      0, 1, 0.1f)
      .SetDelay(0.1f)
      .SetTarget(image);
}

void UIPiece::ShowEffects() {
  // One trail at a time: a second call would otherwise lose the handle HideEffects needs to return
  // the first.
  if (uiTrail) return;
  uiTrail = EffectPool::Instance()->PlayLoopEffect(kTrailKey, {}, transform());
}

void UIPiece::HideEffects() {
  if (GameObject* trail = uiTrail.get()) EffectPool::Instance()->PushLoopEffect(kTrailKey, trail);
  uiTrail = nullptr;
}

// --- animations --------------------------------------------------------------------------------------------

void UIPiece::PlayState(const char* state, Callback cb) {
  engine::Animator* animator = uiPieceBase ? uiPieceBase->animate.get() : nullptr;
  if (!animator) return;  // without an animator nothing plays and nothing calls back
  lastAnimation_ = state;
  Extension::Play(animator, state, std::move(cb));
}

void UIPiece::NewAnimate(bool isFly, Callback cb) {
  if (!uiPieceBase || !uiPieceBase->animate) {
    if (cb) cb();  // nothing to play: the caller's next step still runs
    return;
  }
  // Keeps Cull from hiding the image until the animation ends.
  isAnimationPlaying = true;
  // Culling may have switched the image off, and then the animation would play unseen.
  if (Transform* parent = ImageParent()) parent->gameObject()->SetActive(true);
  engine::Ref<UIPiece> self(this);
  PlayState(isFly ? "effects_building_appear" : "effects_building_upgrade", [self, cb] {
    if (UIPiece* v = self.get()) v->isAnimationPlaying = false;
    // Runs even when the view is gone, so a callback that uses the view must check its own handle,
    // as the one in FogUnLock does.
    if (cb) cb();
  });
}

void UIPiece::ClickAnimate() { PlayState("effects_building_click1"); }
void UIPiece::LooksClickAnimate() { PlayState("effects_building_click2"); }
void UIPiece::RemoveClickAnimate() { PlayState("effects_building_click3"); }
void UIPiece::FastRemoveClickAnimate() { PlayState("effects_building_click4"); }
void UIPiece::EmptyAnimate() { PlayState("Empty"); }

void UIPiece::ClearAnimate(Callback onComplete) {
  if (!uiPieceBase || !uiPieceBase->animate) {
    if (onComplete) onComplete();
    return;
  }
  PlayState("effects_building_clear");
  engine::Ref<UIPiece> self(this);
  // Completion comes from a fixed 0.4 second timer, not from the end of the clip. Unlike in
  // NewAnimate, onComplete is dropped if the view is gone by then.
  TimerManager::Add(0.4f, [self, onComplete](int) {
    if (self.get() && onComplete) onComplete();
  });
}

void UIPiece::OpenUI() {
  // Pieces holding loot play the second click animation, but CHEST and SK play the ordinary one
  // even when they hold loot.
  const bool holdsLoot = data && !data->loots.empty();
  if (holdsLoot && dataType != Define::PieceType::CHEST && dataType != Define::PieceType::SK) LooksClickAnimate();
  else ClickAnimate();
}

// --- worker, glow, arrow -----------------------------------------------------------------------------------

void UIPiece::ShowWorker(Vector3 startPos, Transform* parent) {
  // One worker at a time. startPos is local to the given parent, or to the view when none is
  // given.
  if (charWorker) return;
  GameObject* figure = EffectPool::Instance()->PlayLoopEffect(kWorkerKey, {}, parent ? parent : transform());
  figure->transform()->SetLocalPosition(startPos);
  figure->transform()->SetLocalScale({0.65f, 0.65f, 0.65f});
  if (auto* animator = figure->GetComponent<engine::Animator>()) animator->Play("char_worker1_in");
  charWorker = figure;
}

void UIPiece::HideWorker() {
  GameObject* figure = charWorker.get();
  if (!figure) return;
  if (auto* animator = figure->GetComponent<engine::Animator>()) animator->Play("char_worker1_out");
  // Cleared at once, so ShowWorker can bring a new figure while this one plays its exit. The timer
  // keeps its own handle to the old figure.
  charWorker = nullptr;
  engine::Ref<GameObject> ref(figure);
  TimerManager::Add(0.3f, [ref](int) {
    GameObject* f = ref.get();
    if (!f) return;
    // The alpha is set to 1 before the figure returns to the pool, so its next user doesn't get a
    // faded one.
    if (Transform* ch = f->transform()->Find("char"))
      if (auto* group = ch->gameObject()->GetComponent<engine::CanvasGroup>()) group->SetAlpha(1);
    EffectPool::Instance()->PushLoopEffect(kWorkerKey, f);
  });
}

void UIPiece::ShowMaxHightEffect() {
  if (maxHightEffect) return;
  maxHightEffect = EffectPool::Instance()->PlayLoopEffect(kMaxLevelGlowKey, {}, transform());
}

// The glow is destroyed, not pushed back to the pool as the trail and worker are, so the next show
// asks EffectPool for another.
void UIPiece::HideMaxHightEffect() {
  if (GameObject* glow = maxHightEffect.get()) engine::Object::Destroy(glow);
  maxHightEffect = nullptr;
}

void UIPiece::ShowArrow(float delay, bool moveCamera) {
  // While an arrow is up, a further call is ignored entirely, including its delay and camera move.
  if (isShowArrow) return;
  GameObject* a = PiecePool::Instance()->GeneratePiece(kArrowKey, {}, GameCanvas(), "UI");
  // The arrow hangs under the game canvas and takes the view's position once; it doesn't follow
  // the piece if that moves later.
  const Vector3 world = transform()->position();
  if (auto* rt = a->transformAs<engine::RectTransform>()) {
    rt->SetAnchoredPosition3D({});
    rt->SetAnchoredPosition({world.x, world.y});
  } else {
    a->transform()->SetLocalPosition({world.x, world.y, 0});
  }
  a->transform()->SetLocalEulerAngles({});
  a->transform()->SetLocalScale({0.5f, 0.5f, 0.5f});
  arrow = a;
  isShowArrow = true;
  if (moveCamera) pieceviews::CameraMoveToPiece(*this);
  // With a delay of 0 or less no timer is set, and the arrow stays until HideArrowDelay is called.
  if (delay > 0) {
    engine::Ref<UIPiece> self(this);
    arrowTimer = TimerManager::Add(delay, [self](int) {
      if (UIPiece* v = self.get()) v->HideArrowDelay();
    });
  }
}

void UIPiece::ForceShowArrowDelay(float delay) { ShowArrow(delay, true); }
void UIPiece::ShowArrowDelay(float delay) { ShowArrow(delay, false); }

// Reached from the arrow's timer, from CloseOperation and from the teardown; the isShowArrow check
// makes the later calls harmless. The timer is removed too, so an old one can't hide an arrow
// shown afterwards.
void UIPiece::HideArrowDelay() {
  if (!isShowArrow) return;
  TimerManager::Delete(arrowTimer);
  arrowTimer = -1;
  if (GameObject* a = arrow.get()) {
    if (disabling_) {
      // The view is being pooled: the pool is inside its own push, so the arrow goes back once that is done.
      a->SetActive(false);
      engine::Ref<GameObject> later(a);
      TimerManager::Add(0, [later](int) {
        if (GameObject* g = later.get()) PiecePool::Instance()->PushPiece(kArrowKey, g);
      });
    } else {
      PiecePool::Instance()->PushPiece(kArrowKey, a);
    }
  }
  arrow = nullptr;
  isShowArrow = false;
}

void UIPiece::OnViewDisabled() {
  // Raised before HideArrowDelay runs, which reads it to choose between pushing the arrow now and
  // on a later timer call.
  disabling_ = true;
  isActualUnlockPiece = false;
  // Tweens are killed by target: the view here, then the image parent, then the image, which is
  // the target MergeAlphaEffect uses. A tween given some other target needs its own kill here.
  engine::Tweens::Kill(this);
  HideMaxHightEffect();
  if (uiPieceBase) {
    if (Transform* parent = ImageParent()) engine::Tweens::Kill(parent);
    SetActiveOf(ImageOf(uiPieceBase->uiHighlight), false);
    SetActiveOf(ImageOf(uiPieceBase->uiHint), false);
    if (engine::Image* image = ImageOf(uiPieceBase->uiImage)) engine::Tweens::Kill(image);
  }
  HideArrowDelay();
  disabling_ = false;
}
