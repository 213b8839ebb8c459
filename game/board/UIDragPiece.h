#pragma once
// Carries a dragged piece with its finger, and scrolls the board camera while the finger holds the piece near a
// screen edge. It sits on the piece view's object from the drag start to the drop or a cancel; its presence is
// what marks the piece as dragged. It moves the piece after all per-frame work, with this frame's fingers.
#include "engine/core/Math.h"
#include "engine/core/Module.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Object.h"
#include "engine/input/FingerFilter.h"
#include "game/board/BoardCamera.h"
#include "game/board/BoardPiece.h"

namespace engine {
class Camera;
}

// The player's drag-offset switch, which lifts a dragged piece above the finger; per run, kept in step by the
// settings record (game/cloudsave/DataSetting.h) at its load and at every flip; off in a run without one.
struct DragOffsetSetting final : engine::Module {
  bool on = false;
};

class UIDragPiece : public engine::Cloneable<UIDragPiece, engine::MonoBehaviour> {
 public:
  // The screen-edge zone and scroll speed (board_camera::EdgeScroll).
  static constexpr float kEdgeSide = board_camera::kEdgeSide, kEdgeBottom = board_camera::kEdgeBottom,
                         kEdgeTop = board_camera::kEdgeTop;
  static constexpr float kEdgeSpeed = board_camera::kEdgeSpeed;
  static constexpr int kEdgeRampFrames = board_camera::kEdgeRampFrames;

  engine::FingerFilter Use{true};
  engine::Ref<engine::Camera> Camera_;
  engine::Ref<BoardPiece> uIPiece;
  float Dampening = -1;
  float Inertia = 0;
  engine::Vector3 remainingTranslation;
  int waitForFrame = 0;

  // True while q lies in the edge zone (the camera then scrolls toward that side and the piece follows).
  bool CheckEdgeScreen(engine::Vector2 screenPoint);
  void TranslateUI(engine::Vector2 screenDelta);
  void ScreenEdgeMoveCamera(engine::Vector3 posDiff);
  void AddFinger(const engine::Finger* finger) { Use.AddFinger(finger); }
  void RemoveFinger(const engine::Finger* finger) { Use.RemoveFinger(finger); }
  void RemoveAllFingers() { Use.RemoveAllFingers(); }

 protected:
  void Awake() override;
  void Start() override;
  void LateUpdate() override;
  void OnDestroy() override;

 private:
  engine::Vector3 ScreenToWorld(engine::Vector2 screen) const;
  void FollowPointer(engine::Vector2 screen);
};
