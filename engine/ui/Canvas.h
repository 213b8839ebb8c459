#pragma once
// Canvases hold the UI. A root canvas sizes and places its rectangle every frame: over the screen in pixels
// (overlay), in front of its camera so that it fills the camera's view (screen-space camera; UI units are then
// the camera's world units), or wherever it stands (world space). A nested canvas draws with its parent unless
// it overrides sorting, then with its own sorting layer and order.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"

namespace engine {

enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace };

class Canvas : public Cloneable<Canvas, Behaviour> {
 public:
  Canvas() = default;

  RenderMode renderMode() const { return renderMode_; }
  void SetRenderMode(RenderMode m) { renderMode_ = m; }
  Camera* worldCamera() const { return worldCamera_.get(); }
  void SetWorldCamera(Camera* c) { worldCamera_ = c; }
  float planeDistance() const { return planeDistance_; }
  void SetPlaneDistance(float d) { planeDistance_ = d; }
  const std::string& sortingLayerName() const { return sortingLayerName_; }
  void SetSortingLayerName(std::string name) { sortingLayerName_ = std::move(name); }
  int sortingOrder() const { return sortingOrder_; }
  void SetSortingOrder(int order) { sortingOrder_ = order; }
  bool overrideSorting() const { return overrideSorting_; }
  void SetOverrideSorting(bool v) { overrideSorting_ = v; }
  // Canvas units per screen pixel's inverse: set by the canvas scaler on root canvases.
  float scaleFactor() const { return scaleFactor_; }
  void SetScaleFactor(float f) { scaleFactor_ = f > 0 ? f : 1.0f; }
  float referencePixelsPerUnit() const { return referencePixelsPerUnit_; }
  void SetReferencePixelsPerUnit(float v) { referencePixelsPerUnit_ = v; }

  bool isRootCanvas() const;
  Canvas* rootCanvas() const;
  RectTransform* rectTransform() const;
  // The camera that turns screen points into this canvas's space: null for overlay canvases (and for
  // screen-space camera canvases without a camera, which then behave as overlay ones).
  Camera* eventCamera() const;
  // Whether this canvas draws like an overlay (no camera).
  bool drawsAsOverlay() const;
  // The sorting this canvas draws with: its own when it is a root or overrides sorting, else its parent's.
  int sortingLayerValue() const;
  int effectiveSortingOrder() const;

  // Sizes and places a root canvas for the current screen (done in the layout pass each frame).
  void UpdatePlacement();
  // Scalers, placement and layout of every canvas, now.
  static void ForceUpdateCanvases();
  // Enabled root canvases of active objects, in the order they were enabled.
  static std::vector<Canvas*> rootCanvases();

  void OnEnable() override;
  void OnDisable() override;

 private:
  RenderMode renderMode_ = RenderMode::ScreenSpaceOverlay;
  Ref<Camera> worldCamera_;
  float planeDistance_ = 100.0f;
  std::string sortingLayerName_ = "Default";
  int sortingOrder_ = 0;
  bool overrideSorting_ = false;
  float scaleFactor_ = 1.0f;
  float referencePixelsPerUnit_ = 100.0f;
};

// Sets its root canvas's scale factor from the screen size.
class CanvasScaler : public Cloneable<CanvasScaler, Behaviour> {
 public:
  enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };
  enum class ScreenMatchMode { MatchWidthOrHeight, Expand, Shrink };

  CanvasScaler() = default;
  ScaleMode uiScaleMode() const { return mode_; }
  void SetUiScaleMode(ScaleMode m) { mode_ = m; }
  Vector2 referenceResolution() const { return reference_; }
  void SetReferenceResolution(Vector2 r) { reference_ = r; }
  ScreenMatchMode screenMatchMode() const { return match_; }
  void SetScreenMatchMode(ScreenMatchMode m) { match_ = m; }
  // 0 matches width, 1 height, in between a blend on a log scale.
  float matchWidthOrHeight() const { return matchWidthOrHeight_; }
  void SetMatchWidthOrHeight(float v) { matchWidthOrHeight_ = Mathf::Clamp01(v); }
  float scaleFactor() const { return constantScale_; }
  void SetScaleFactor(float f) { constantScale_ = f; }
  float referencePixelsPerUnit() const { return referencePixelsPerUnit_; }
  void SetReferencePixelsPerUnit(float v) { referencePixelsPerUnit_ = v; }

  // The factor for a screen of this size.
  float ComputeScaleFactor(Vector2 screen) const;
  void Apply();

 private:
  ScaleMode mode_ = ScaleMode::ConstantPixelSize;
  Vector2 reference_{800, 600};
  ScreenMatchMode match_ = ScreenMatchMode::MatchWidthOrHeight;
  float matchWidthOrHeight_ = 0;
  float constantScale_ = 1;
  float referencePixelsPerUnit_ = 100;
};

// Fades and switches off a subtree: alpha multiplies down the tree; not interactable disables the controls
// beneath; not blocking raycasts hides the subtree from pointer hits. ignoreParentGroups starts afresh here.
class CanvasGroup : public Cloneable<CanvasGroup, Behaviour> {
 public:
  CanvasGroup() = default;
  float alpha() const { return alpha_; }
  void SetAlpha(float a) { alpha_ = Mathf::Clamp01(a); }
  bool interactable() const { return interactable_; }
  void SetInteractable(bool v) { interactable_ = v; }
  bool blocksRaycasts() const { return blocksRaycasts_; }
  void SetBlocksRaycasts(bool v) { blocksRaycasts_ = v; }
  bool ignoreParentGroups() const { return ignoreParentGroups_; }
  void SetIgnoreParentGroups(bool v) { ignoreParentGroups_ = v; }

  // The product of the enabled groups from `object` up (stopping after one that ignores its parents).
  static float EffectiveAlpha(const GameObject* object);
  static bool EffectiveInteractable(const GameObject* object);
  static bool EffectiveBlocksRaycasts(const GameObject* object);

 private:
  float alpha_ = 1;
  bool interactable_ = true;
  bool blocksRaycasts_ = true;
  bool ignoreParentGroups_ = false;
};

// Lets pointer hits reach the graphics whose nearest canvas is this one. A canvas without one (a nested canvas
// added at run time, say) has dead controls.
class GraphicRaycaster : public Cloneable<GraphicRaycaster, Behaviour> {
 public:
  GraphicRaycaster() = default;
  // Graphics seen from behind are not hit.
  bool ignoreReversedGraphics() const { return ignoreReversed_; }
  void SetIgnoreReversedGraphics(bool v) { ignoreReversed_ = v; }

 private:
  bool ignoreReversed_ = true;
};

}  // namespace engine
