#pragma once
// The main island's scene root (UIControl) and its board utility (UIGame): the cameras, the canvases, the
// parents of pieces and fog, and the conversions between the board camera and the interface camera. Both are
// reached through the per-run module BoardScene while the main scene is loaded.
#include <string>
#include <string_view>

#include "engine/core/App.h"
#include "engine/core/Math.h"
#include "engine/core/Module.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Object.h"
#include "game/foundation/Define.h"

namespace engine {
class Camera;
class Transform;
}  // namespace engine
class UIGame;
class UIGrass;
class UIMap;
class BoardPiece;

class UIControl : public engine::Cloneable<UIControl, engine::MonoBehaviour> {
 public:
  // Board position to the interface canvas's local units (divided by the main canvas's scale).
  engine::Vector3 GameToUiPosition(engine::Vector3 pos) const;
  engine::Vector3 GameToUiPosition(engine::Vector3 pos, float z) const;
  engine::Vector3 UiToGamePosition(engine::Vector3 pos) const;
  engine::Vector3 UiToGamePosition(engine::Vector3 pos, float z) const;

  // The art name of an obstacle or resource id; any other id unchanged.
  static std::string GetRealObid(std::string_view obid);
  static std::string GetObstacleObid(Define::BuildingType objType, int lv);
  static std::string GetResourceObid(Define::BuildingType objType, int lv);

  engine::Ref<UIMap> uiMap;
  engine::Ref<UIGame> uiGame;
  engine::Ref<engine::Transform> uiEffect;
  engine::Ref<engine::Camera> gameCamera;
  engine::Ref<engine::Camera> uiCamera;
  engine::Ref<engine::Transform> uiGameCanvas;
  engine::Ref<engine::Transform> uiCanvas;
  float speed = 560;
  // While the scene root exists with this set, the framework's debug log lines are not written.
  bool noLog = true;

 protected:
  void Awake() override;
  void OnDestroy() override;
};

class UIGame : public engine::Cloneable<UIGame, engine::MonoBehaviour> {
 public:
  // Where a piece stands on a tile at `grassPos`: 45 units lower in the pieces layer, at z 0.
  engine::Vector3 FixGrassPosForPiece(engine::Vector3 grassPos) const;

  // Camera glides of 0.4 s (GameCameraMoving holds while one runs). To a piece or a tile they wait until the
  // tutorial is past its first steps; to a world point they always run.
  void CameraMoveToPiece(BoardPiece* piece);
  void CameraMoveToGrass(UIGrass* grass);
  void CameraMoveToPos(engine::Vector3 pos);
  static constexpr float kGlideSeconds = 0.4f;

  // Makes room for a tip panel of `uiSize` at world point `uiPos`: the camera moves in 0.5 s just far enough that
  // the panel shows, with 150 units more room on its left and 100 above or below; a panel in view moves nothing.
  void CalCameraPosWithUI(engine::Vector2 uiSize, engine::Vector2 uiPos);
  // The camera's new x and y for that panel, with the camera at `camera`, its orthographic size and aspect.
  static engine::Vector2 CameraForPanel(engine::Vector2 uiSize, engine::Vector2 uiPos, engine::Vector2 camera,
                                        float orthoSize, float aspect);
  static constexpr float kPanelLeftMargin = 150, kPanelVerticalMargin = 100, kPanelGlideSeconds = 0.5f;

  engine::Ref<engine::Transform> uiPiecesParent;
  engine::Ref<engine::Transform> uiFogParent;
  engine::Ref<engine::Transform> uiFogUnlockParent;
  bool GameCameraMoving = false;
  int chestCount = 0;

 protected:
  void Awake() override;
};

// The main scene's roots for this run (null while the scene is not loaded).
struct BoardScene final : engine::Module {
  static BoardScene& Get() { return engine::Use<BoardScene>(); }
  engine::Ref<UIControl> control;
  engine::Ref<UIGame> game;
  engine::Ref<UIMap> map;
};
