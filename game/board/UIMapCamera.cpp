// The board camera's scripted moves: glides to a point, the tutorial's zoom-out, the developer panel's zoom
// tuning, the loot tips' glides, and the set-up of the pan and pinch movers with the island's first framing.
#include <algorithm>
#include <cmath>
#include <vector>
#include <utility>

#include "engine/core/Contain.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/routines/Routine.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "game/board/BoardCamera.h"
#include "game/board/BoardPiece.h"
#include "game/board/MapManager.h"
#include "game/board/UIControl.h"
#include "game/board/UIGrass.h"
#include "game/board/UIMap.h"
#include "game/economy/DataUser.h"
#include "game/economy/DataUserSave.h"

namespace {

engine::Routine Glide(engine::Ref<engine::Camera> cam, engine::Vector3 pos, float duration,
                      std::function<void()> callback) {
  co_await engine::NextFrame{};
  if (!cam) co_return;
  const engine::Vector3 start = cam->transform()->position();
  const engine::Vector3 end{pos.x, pos.y, start.z};
  const float endTime = engine::Time::time() + duration;
  float now = engine::Time::time();
  while (now < endTime) {
    now = engine::Time::time();
    const float t = duration > 0 ? std::clamp(1 - (endTime - now) / duration, 0.0f, 1.0f) : 1.0f;
    cam->transform()->SetPosition(start + (end - start) * t);
    co_await engine::NextFrame{};
    if (!cam) co_return;
  }
  cam->transform()->SetPosition(end);
  DataUser::Instance()->SetGameCameraPos(end);
  if (callback) engine::Contained("the camera glide's end action", callback);
}

}  // namespace

engine::RoutineHandle UIMap::PlayCameraMoving(engine::Vector3 pos, float duration, std::function<void()> callback) {
  if (!gameCamera) {
    if (callback) engine::Contained("the camera glide's end action", callback);
    return {};
  }
  return engine::Routines::StartOwned(Glide(gameCamera, pos, duration, std::move(callback)), this,
                                      {.name = "UIMap.PlayCameraMoving", .tie = engine::Ref<engine::GameObject>(
                                                                              gameCamera->gameObject())});
}

void UIMap::StartGuideScale() {
  if (!gameCamera) return;
  engine::Ref<engine::Camera> cam = gameCamera;
  engine::Tweens::To<float>([cam] { return cam ? cam->orthographicSize() : 0.0f; },
                            [cam](float v) {
                              if (cam) cam->SetOrthographicSize(v);
                            },
                            600.0f, 1.0f)
      .SetEase(engine::Ease::OutQuad);
}

void UIMap::SetZoomSpeed(float speed) {
  if (pinchZoom) pinchZoom->orthoZoomSpeed = speed;
}
void UIMap::SetZoomSpeed1(float speed) {
  if (pinchZoom) pinchZoom->orthoZoomSpeed1 = speed;
}
void UIMap::SetZoomSpeed2(float speed) {
  if (pinchZoom) pinchZoom->orthoZoomSpeed2 = speed;
}
void UIMap::SetZoomSpeed3(float speed) {
  if (pinchZoom) pinchZoom->ClampMinDistance = speed;
}

void UIMap::ShowLootsTipsByObid(const std::string& obid) {
  UIGame* game = BoardScene::Get().game.get();
  for (BoardPiece* piece : GetAllPiecesByObid(obid)) {
    engine::Contained("the piece's loot tips", [&] { piece->OpenLootsTips(); });
    if (game) game->CameraMoveToPiece(piece);
  }
}

// ---- Set-up and framing ------------------------------------------------------------------------------------------

namespace {

// The world rectangle the chosen tiles cover; false without one.
template <class Take>
bool TileBounds(const std::vector<engine::Ref<UIGrass>>& tiles, const Take& chosen, engine::Vector2& lo,
                engine::Vector2& hi) {
  bool any = false;
  auto take = [&](engine::Vector3 p) {
    if (!any) {
      lo = hi = {p.x, p.y};
      any = true;
      return;
    }
    lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
    hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
  };
  for (const auto& g : tiles) {
    if (!g || !chosen(*g)) continue;
    if (auto* rt = dynamic_cast<engine::RectTransform*>(g->transform())) {
      engine::Vector3 corners[4];
      rt->GetWorldCorners(corners);
      for (const engine::Vector3& c : corners) take(c);
    } else {
      take(g->transform()->position());
    }
  }
  return any;
}

// What a new player first sees: the open ground and the next fog area (the first, in unlock order, that is not
// clear yet); the whole island while nothing is open.
bool FirstSight(const std::vector<engine::Ref<UIGrass>>& tiles, engine::Vector2& lo, engine::Vector2& hi) {
  std::string next;
  if (MapManager* mm = MapManager::Instance())
    for (const auto& area : mm->areas()) {
      const bool open = std::all_of(area->grassList.begin(), area->grassList.end(), [](const MapTile* t) {
        return !t || !t->grass || t->grass->fogStatus() == 0;
      });
      if (!open) {
        next = area->areaId;
        break;
      }
    }
  auto seen = [&next](const UIGrass& g) {
    return g.data && (g.data->fogStatus() == 0 || (!next.empty() && g.data->areaId == next));
  };
  if (TileBounds(tiles, seen, lo, hi)) return true;
  return TileBounds(tiles, [](const UIGrass&) { return true; }, lo, hi);
}

}  // namespace

engine::Vector3 UIMap::IslandFramePosition() const {
  engine::Vector2 lo, hi;
  if (!FirstSight(grassList, lo, hi)) return gameCamera ? gameCamera->transform()->position() : engine::Vector3{};
  using namespace board_camera;
  return {std::clamp((lo.x + hi.x) * 0.5f, MIN_X, MAX_X), std::clamp((lo.y + hi.y) * 0.5f, MIN_Y, MAX_Y), kZ};
}

float UIMap::IslandFrameSize() const {
  const float least = pinchZoom ? pinchZoom->ClampMin : board_camera::kRestMin;
  const float most = pinchZoom ? pinchZoom->ClampMax : board_camera::kRestMax;
  engine::Vector2 lo, hi;
  if (!gameCamera || !FirstSight(grassList, lo, hi) || gameCamera->orthographicSize() <= 0) return least;
  // The camera's half height per unit of size on this screen, and its shape.
  const float perSize = gameCamera->orthographicHalfHeight() / gameCamera->orthographicSize();
  const float aspect = gameCamera->aspect();
  // A little sea around what it frames.
  const float w = (hi.x - lo.x) * 1.08f, h = (hi.y - lo.y) * 1.08f;
  return std::clamp(std::max(h * 0.5f / perSize, w * 0.5f / (perSize * aspect)), least, most);
}

void UIMap::InitCamera() {
  if (!gameCamera) return;
  engine::GameObject* go = gameCamera->gameObject();
  auto* drag = go->GetComponent<UIDragCamera>();
  if (!drag) drag = go->AddComponent<UIDragCamera>();
  dragCamera = engine::Ref<UIDragCamera>(drag);
  auto* pinch = go->GetComponent<PinchZoom>();
  if (!pinch) pinch = go->AddComponent<PinchZoom>();
  pinchZoom = engine::Ref<PinchZoom>(pinch);
  pinch->camera = gameCamera;
  // A camera the player never moved starts on the open ground and the next fog area.
  DataUser* user = DataUser::Instance();
  const engine::Vector3 saved = user->GetGameCameraPos(), fresh = DataUserSave{}.gameCameraPos;
  if ((saved - fresh).magnitude() < 0.01f) {
    gameCamera->transform()->SetPosition(IslandFramePosition());
    if (!user->GetScaledScene()) gameCamera->SetOrthographicSize(IslandFrameSize());
  }
}
