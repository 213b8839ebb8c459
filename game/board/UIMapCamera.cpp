// The board camera's scripted moves: glides to a point, the tutorial's zoom-out, the developer panel's zoom
// tuning, the loot tips' glides, and the set-up of the pan and pinch movers with the island's first framing.
#include <algorithm>
#include <cmath>
#include <optional>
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
#include "game/board/DataMap.h"
#include "game/board/MapManager.h"
#include "game/board/UIControl.h"
#include "game/board/UIGrass.h"
#include "game/board/UIMap.h"
#include "game/economy/DataUser.h"
#include "game/economy/DataUserSave.h"
#include "game/foundation/Define.h"


engine::RoutineHandle UIMap::PlayCameraMoving(engine::Vector3 pos, float duration, std::function<void()> callback) {
  if (!gameCamera) {
    if (callback) engine::Contained("the camera glide's end action", callback);
    return {};
  }
  // The camera's end: the point well inside what the bars leave of the screen, with the open ground around it.
  const engine::Vector3 end = FramedOn({pos.x, pos.y}, gameCamera->orthographicSize());
  return board_camera::Glide(*gameCamera, end, duration, std::move(callback), this, "UIMap.PlayCameraMoving");
}

engine::RoutineHandle UIMap::PlayCameraGlideTo(engine::Vector3 pos, float duration) {
  if (!gameCamera) return {};
  return board_camera::Glide(*gameCamera, pos, duration, nullptr, this, "UIMap.PlayCameraGlideTo");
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
// clear yet), with that area's bubble as the goal that must stay in view; the whole island while nothing is
// open.
struct Sight {
  engine::Vector2 lo, hi, focus;
};

std::optional<Sight> FirstSight(const UIMap& map) {
  const Area* next = nullptr;
  if (MapManager* mm = MapManager::Instance())
    for (const auto& area : mm->areas()) {
      const bool open = std::all_of(area->grassList.begin(), area->grassList.end(), [](const MapTile* t) {
        return !t || !t->grass || t->grass->fogStatus() == 0;
      });
      if (!open) {
        next = area.get();
        break;
      }
    }
  auto seen = [next](const UIGrass& g) {
    return UIMap::IsOpenGround(g) || (g.data && next && g.data->areaId == next->areaId);
  };
  Sight s;
  if (!TileBounds(map.grassList, seen, s.lo, s.hi) &&
      !TileBounds(map.grassList, [](const UIGrass&) { return true; }, s.lo, s.hi))
    return std::nullopt;
  s.focus = (s.lo + s.hi) * 0.5f;
  UIGrass* bubble = next ? map.GetGrassByTile(next->centerTile) : nullptr;
  if (!bubble && next && !next->grassList.empty()) bubble = map.GetGrassByTile(next->grassList.front());
  if (bubble) s.focus = {bubble->transform()->position().x, bubble->transform()->position().y};
  return s;
}

}  // namespace

bool UIMap::IsOpenGround(const UIGrass& g) {
  if (!g.data || g.data->fogStatus() != 0 || !g.IsAvailable()) return false;
  if (!g.data->areaId.empty()) return DataMap::Instance()->FogAreaState(g.data->areaId) == 0;
  // A cell the areas table lists but whose area did not claim it (the season island's, while the season is
  // away) is not ground the player opened.
  MapManager* mm = MapManager::Instance();
  if (!mm || !g.tile) return true;
  for (const auto& area : mm->areas())
    if (std::find(area->grassList.begin(), area->grassList.end(), g.tile) != area->grassList.end())
      return DataMap::Instance()->FogAreaState(area->areaId) == 0;
  return true;
}

namespace {

// The zoom at which the sight fits in the playable area with `centre` in its middle, with a little sea around it.
float SizeAround(const engine::Camera& camera, const Sight& s, engine::Vector2 centre) {
  const engine::Rect area = board_camera::PlayableArea();
  const float perSize = camera.PixelsPerUnit() * camera.orthographicSize();  // pixels per unit, times the size
  const float w = std::max(s.hi.x - centre.x, centre.x - s.lo.x) * 1.04f;
  const float h = std::max(s.hi.y - centre.y, centre.y - s.lo.y) * 1.04f;
  return std::max(w * perSize / (area.width / 2), h * perSize / (area.height / 2));
}

// How far inside the playable area's edges the next goal stands, in tiles.
constexpr float kGoalMargin = 1.5f;

// The world point for the playable area's middle at zoom `size`: the sight's middle, moved toward the goal just
// enough to keep the goal a tile and a half inside the area when the sight is larger than the screen.
engine::Vector2 FrameCentre(const engine::Camera& camera, const Sight& s, float size) {
  engine::Vector2 c = (s.lo + s.hi) * 0.5f;
  const engine::Rect area = board_camera::PlayableArea();
  const float perUnit = camera.PixelsPerUnit() * camera.orthographicSize() / size;
  const float margin = kGoalMargin * Define::MAP_TILE_SIZE;
  const float reachX = std::max(0.0f, area.width / 2 / perUnit - margin);
  const float reachY = std::max(0.0f, area.height / 2 / perUnit - margin);
  c.x = std::clamp(c.x, s.focus.x - reachX, s.focus.x + reachX);
  c.y = std::clamp(c.y, s.focus.y - reachY, s.focus.y + reachY);
  return c;
}

}  // namespace

float UIMap::IslandFrameSize() const {
  const float least = pinchZoom ? pinchZoom->ClampMin : board_camera::kRestMin;
  const float most = pinchZoom ? pinchZoom->ClampMax : board_camera::kRestMax;
  const std::optional<Sight> s = FirstSight(*this);
  if (!gameCamera || !s || gameCamera->orthographicSize() <= 0) return least;
  return std::clamp(SizeAround(*gameCamera, *s, (s->lo + s->hi) * 0.5f), least, most);
}

engine::Vector3 UIMap::IslandFramePosition(float size) const {
  const std::optional<Sight> s = FirstSight(*this);
  if (!gameCamera || !s || gameCamera->orthographicSize() <= 0)
    return gameCamera ? gameCamera->transform()->position() : engine::Vector3{};
  return FramedOn(s->focus, size > 0 ? size : IslandFrameSize());
}

engine::Vector3 UIMap::FramedOn(engine::Vector2 goal, float size) const {
  if (!gameCamera || gameCamera->orthographicSize() <= 0 || size <= 0) return {goal.x, goal.y, board_camera::kZ};
  std::optional<Sight> s = FirstSight(*this);
  if (!s) return board_camera::Centring(*gameCamera, goal, size);
  s->focus = goal;
  return board_camera::Centring(*gameCamera, FrameCentre(*gameCamera, *s, size), size);
}

engine::Rect UIMap::IslandGround() const {
  engine::Vector2 lo, hi;
  if (!TileBounds(grassList, [](const UIGrass& g) { return g.data != nullptr; }, lo, hi)) return {};
  return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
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
  drag->island = IslandGround();
  // A camera the player never moved starts on the open ground and the next fog area.
  DataUser* user = DataUser::Instance();
  const engine::Vector3 saved = user->GetGameCameraPos(), fresh = DataUserSave{}.gameCameraPos;
  if ((saved - fresh).magnitude() < 0.01f) {
    if (!user->GetScaledScene()) {
      const engine::Vector3 framed = IslandFramePosition();
      gameCamera->SetOrthographicSize(IslandFrameSize());
      gameCamera->transform()->SetPosition(framed);
    } else {
      gameCamera->transform()->SetPosition(IslandFramePosition(gameCamera->orthographicSize()));
    }
  }
}
