#include "game/panels/TweenPathItem.h"

#include "engine/core/App.h"
#include "engine/core/Contain.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"

void TweenPathItem::Start() {
  if (!fixed_) FixPath();
}

void TweenPathItem::FixPath() {
  fixed_ = true;
  auto& items = engine::Use<TweenPathItems>();
  const float s = items.gameCanvasScale ? engine::ContainedOr(1.0f, "game canvas scale", items.gameCanvasScale) : 1.0f;
  const engine::Vector3 p = transform()->position();
  // An unauthored path is the component's own point, so a move still has its two ends.
  paths_ = waypoints.empty() ? std::vector<engine::Vector3>{{0, 0, 0}} : waypoints;
  const engine::Vector3 w0 = paths_.front();
  for (auto& w : paths_) w = p - w0 * s + w * s;
  items.Instance = this;
}

void TweenPathItem::SetMove(engine::Transform* trans, engine::Vector3 startPos, engine::Vector3 endPos,
                            std::function<void()> complete) {
  if (!fixed_) FixPath();
  paths_.front() = startPos;
  paths_.back() = endPos;
  if (!trans) {
    if (complete) engine::Contained("TweenPathItem completion", complete);
    return;
  }
  engine::Tween move =
      engine::Tweens::Path(trans, paths_, tweenTimer, engine::PathType::CatmullRom, engine::PathMode::Full3D, 10);
  // A curve without keys would hold the move at its start: it means no ease was authored.
  if (curve.length() > 0) move.SetEase(curve);
  move.OnComplete([complete = std::move(complete)] {
    if (complete) complete();
  });
}
