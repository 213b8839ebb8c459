#pragma once
// The one UI canvas of the run: "UIRoot" (screen space through "UICamera", reference 1920 × 1080) with five
// stacked layer canvases. A panel goes on a layer by number and so stacks by layer, whatever order it opened in.
#include <map>

#include "engine/core/Object.h"
#include "game/foundation/Singleton.h"

namespace engine {
class Camera;
class Canvas;
class CanvasScaler;
class GameObject;
class RectTransform;
class Transform;
}  // namespace engine

// The number is the layer's key, its canvas's sorting order and (by member name) its object's name.
enum class CoreUILayer : int32_t {
  Normal = 1000,
  Effect = 2000,
  Popup = 3000,
  Guide = 4000,
  Notice = 5000,
};

class LayerManager : public Singleton<LayerManager> {
 public:
  int designWidth = 1920;
  int designHeight = 1080;
  engine::Ref<engine::Canvas> mainCanvas;
  engine::Ref<engine::CanvasScaler> mainCanvasScaler;
  std::map<int, engine::Ref<engine::GameObject>> dicLayer;

  // Once, at boot, before the first panel: the root, its camera and the five layers.
  void Init();
  void CreateCanvas();
  engine::Camera* CreateUICamera();
  // An existing entry under `layerIndex` is replaced.
  void AddLayer(const char* layerName, int layerIndex, int zIndex);
  // Match height when the screen is relatively wider than the design in whole-number ratios, else width.
  void Adapt();

  engine::RectTransform* GetMainCanvasTransform() const;
  engine::Canvas* GetMainCanvas() const { return mainCanvas.get(); }
  engine::Camera* GetUICamera() const;
  // Only the five layer numbers are valid: any other is a caller's fault and throws std::out_of_range. Null when
  // the layer's object has been destroyed.
  engine::GameObject* GetLayer(int layerIndex) const;
  engine::Transform* GetTransformLayer(int layerIndex) const;
  engine::Transform* GetTransformLayer(CoreUILayer layer) const { return GetTransformLayer(static_cast<int>(layer)); }
  // Only the main screen on Normal and nothing on Popup or Guide (the tutorial waits for this).
  bool OnlyHashFramePanel() const;
};
