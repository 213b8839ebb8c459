/*
 * Registers the two board roots in BoardScene, converts points between the board and interface
 * cameras, builds art names, and moves the board camera. A conversion passes through screen space,
 * the one space both cameras share. The glide methods lead to UIMap, which does the moving, so
 * without a registered map they do nothing. CameraForPanel is pure arithmetic and can be checked
 * without a scene.
 */
#include "game/board/UIControl.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Contain.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/text/Format.h"
#include "game/board/BoardPiece.h"
#include "game/board/PieceId.h"
#include "game/board/UIGrass.h"
#include "game/board/UIMap.h"
#include "game/foundation/EnumNames.h"
#include "game/foundation/Utils.h"
#include "engine/ui/RectTransform.h"
#include "game/panels/EffectPool.h"
#include "game/panels/LayerManager.h"
#include "game/ports/Port.h"
#include "game/ports/Tutorial.h"

void UIControl::Awake() {
  BoardScene::Get().control = engine::Ref<UIControl>(this);
  noLog = true;
  // The predicate holds a Ref, not a raw pointer, so it reads as false once this root is gone.
  engine::Ref<UIControl> self(this);
  Utils::SetDebugLogMute([self] { return self && self->noLog; });
}

void UIControl::OnDestroy() {
  Utils::SetDebugLogMute(nullptr);
  BoardScene& scene = BoardScene::Get();
  // Cleared only while it still names this object, so a root registered later keeps its place when
  // an older one is destroyed.
  if (scene.control.get() == this) scene.control = {};
}

namespace {
// Callers divide by this, so a missing main canvas or a zero scale yields 1.
float CanvasScale() {
  LayerManager* layers = LayerManager::Instance();
  engine::RectTransform* main = layers ? layers->GetMainCanvasTransform() : nullptr;
  const float k = main ? main->localScale().x : 1.0f;
  return k == 0 ? 1.0f : k;
}
}  // namespace

engine::Vector3 UIControl::GameToUiPosition(engine::Vector3 pos) const {
  if (!gameCamera || !uiCamera) return pos;
  // Board world to screen, then screen to interface world. Dividing by the canvas scale gives
  // canvas units: with scale 0.5, a world x of 100 becomes 200.
  const engine::Vector3 w = uiCamera->ScreenToWorldPoint(gameCamera->WorldToScreenPoint(pos));
  const float k = CanvasScale();
  return {w.x / k, w.y / k, w.z / k};
}

engine::Vector3 UIControl::GameToUiPosition(engine::Vector3 pos, float z) const {
  engine::Vector3 r = GameToUiPosition(pos);
  r.z = z / CanvasScale();
  return r;
}

// Takes a world point of the interface camera. It applies no canvas scale, so a result of
// GameToUiPosition has to be multiplied by that scale before it is passed here.
engine::Vector3 UIControl::UiToGamePosition(engine::Vector3 pos) const {
  if (!gameCamera || !uiCamera) return pos;
  return gameCamera->ScreenToWorldPoint(uiCamera->WorldToScreenPoint(pos));
}

engine::Vector3 UIControl::UiToGamePosition(engine::Vector3 pos, float z) const {
  engine::Vector3 r = UiToGamePosition(pos);
  r.z = z;
  return r;
}

std::string UIControl::GetRealObid(std::string_view obid) {
  using K = Define::PieceType;
  const K kind = board::GetPieceTypeByKey(obid);
  if (kind == K::OBSTACLE) {
    // Part 1 of the key names the type and part 0 the level; a part that cannot be read falls back
    // to type A or level 0.
    const auto p = board::SplitPieceKey(obid, board::PATTERN_OBSTACLE);
    return GetObstacleObid(board::PartEnum(p, 1, Define::BuildingType::A), board::PartInt(p, 0, 0));
  }
  if (kind == K::RESOURCE) {
    const auto p = board::SplitPieceKey(obid, board::PATTERN_RESOURCE);
    return GetResourceObid(board::PartEnum(p, 1, Define::BuildingType::A), board::PartInt(p, 0, 0));
  }
  return std::string(obid);
}

std::string UIControl::GetObstacleObid(Define::BuildingType objType, int lv) {
  if (objType == Define::BuildingType::TT) return engine::Format("OB_{0}{1}", "A", lv);
  // Levels share art in bands: up to 3 gives 1, 4 to 6 gives 2, 7 and 8 give 3, and 9 upward gives
  // 4. TT above skips the bands and puts the raw level after the letter A.
  const int tier = lv < 4 ? 1 : lv <= 6 ? 2 : lv <= 8 ? 3 : 4;
  return engine::Format("OB_{0}{1}", EnumNames::Name(objType), tier);
}

std::string UIControl::GetResourceObid(Define::BuildingType objType, int lv) {
  // Odd levels keep their number, so level 3 of type A gives HL3_A. Even levels borrow obstacle
  // art: 4 gives OB_A3, 6 gives OB_A4, and any other even level gives OB_A2.
  if (lv % 2 != 0) return engine::Format("HL{0}_{1}", lv, EnumNames::Name(objType));
  return engine::Format("OB_{0}{1}", EnumNames::Name(objType), lv == 6 ? 4 : lv == 4 ? 3 : 2);
}

void UIGame::Awake() {
  BoardScene::Get().game = engine::Ref<UIGame>(this);
  GameCameraMoving = false;
}

engine::Vector3 UIGame::FixGrassPosForPiece(engine::Vector3 grassPos) const {
  if (!uiPiecesParent) return {grassPos.x, grassPos.y - 45, 0};
  // The 45 units are taken off in the parent's local space, so the drop scales with the pieces
  // layer. Without that parent they are plain world units.
  engine::Vector3 local = uiPiecesParent->InverseTransformPoint(grassPos);
  local.y -= 45;
  local.z = 0;
  return uiPiecesParent->TransformPoint(local);
}

// ---- Camera glides -----------------------------------------------------------------------------------------------

void UIGame::CameraMoveToPos(engine::Vector3 pos) {
  UIMap* map = BoardScene::Get().map.get();
  if (!map) return;
  GameCameraMoving = true;
  engine::Ref<UIGame> self(this);
  // The flag is lowered by the glide's end callback, which goes through a Ref because this object
  // may be destroyed before the glide ends.
  map->PlayCameraMoving(pos, kGlideSeconds, [self] {
    if (UIGame* game = self.get()) game->GameCameraMoving = false;
  });
  const UIControl* control = BoardScene::Get().control.get();
  EffectPool* effects = EffectPool::Instance();
  // A pooled trail is preferred and a new one is played only when the pool gives none. The glide
  // is already running, so having no trail costs only the decoration.
  engine::GameObject* trail = effects->PopEffect("effects_building_undertrail", "Effects", EffectPool::kDefaultDuration);
  if (!trail)
    trail = engine::ContainedOr<engine::GameObject*>(nullptr, "the glide's trail effect", [&] {
      return effects->PlayEffect("effects_building_undertrail", pos, control ? control->uiEffect.get() : nullptr, true);
    });
  if (!trail) return;
  if (control && control->uiEffect) trail->transform()->SetParent(control->uiEffect.get(), false);
  trail->transform()->SetPosition(pos);
  trail->SetActive(true);
}

engine::Vector2 UIGame::CameraForPanel(engine::Vector2 uiSize, engine::Vector2 uiPos, engine::Vector2 camera,
                                       float orthoSize, float aspect) {
  // The view's half width as for a 16:9 screen, or the screen's own when it is narrower (a phone held upright):
  // the 16:9 figure would leave a panel near a side cut off there.
  const float halfWidth = orthoSize * std::min(16.0f / 9.0f, aspect);
  float horizontal = 0;
  if (uiPos.x < camera.x) {
    // The left margin is part of the overflow test. With orthoSize 540 on a 16:9 view the half
    // width is 960; a 400 wide panel 800 left of the camera needs 800 + 200 + 150 = 1150, so the
    // camera moves 190 left.
    const float dx = camera.x - uiPos.x + uiSize.x / 2 + kPanelLeftMargin;
    if (dx > halfWidth) horizontal = dx - halfWidth;
  } else {
    const float dx = uiPos.x - camera.x + uiSize.x / 2;
    if (dx > halfWidth) horizontal = -(dx - halfWidth);
  }
  float vertical = 0;
  const float dy = std::fabs(camera.y - uiPos.y) + uiSize.y / 2;
  // Here the margin is added only once the panel overflows. With orthoSize 540, a panel 300 high
  // centred 500 above the camera reaches 650, so the camera rises 110 + 100 = 210.
  if (dy > orthoSize) vertical = (uiPos.y < camera.y ? -1.0f : 1.0f) * (dy - orthoSize + kPanelVerticalMargin);
  return {camera.x - horizontal, camera.y + vertical};
}

void UIGame::CalCameraPosWithUI(engine::Vector2 uiSize, engine::Vector2 uiPos) {
  const UIControl* control = BoardScene::Get().control.get();
  engine::Camera* camera = control ? control->gameCamera.get() : nullptr;
  UIMap* map = BoardScene::Get().map.get();
  if (!camera || !map) return;
  const engine::Vector3 at = camera->transform()->position();
  const engine::Vector2 to = CameraForPanel(uiSize, uiPos, {at.x, at.y}, camera->orthographicSize(), camera->aspect());
  // An exact comparison is enough, because CameraForPanel leaves a coordinate unchanged when its
  // shift is zero.
  if (to.x == at.x && to.y == at.y) return;
  map->PlayCameraGlideTo({to.x, to.y, at.z}, kPanelGlideSeconds);
}

void UIGame::CameraMoveToGrass(UIGrass* grass) {
  if (!grass || ports::Use<Tutorial>().IsEarly()) return;
  CameraMoveToPos(grass->transform()->position());
}

void UIGame::CameraMoveToPiece(BoardPiece* piece) {
  UIMap* map = BoardScene::Get().map.get();
  if (!piece || !map || ports::Use<Tutorial>().IsEarly()) return;
  CameraMoveToPos(map->PieceWorldPosition(piece));
}
