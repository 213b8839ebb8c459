#pragma once
// A transform with a rectangle: anchors (normalised points of the parent's rectangle), a pivot (normalised point
// of its own), the anchored position (pivot relative to the anchor point) and the size delta (size beyond what
// the anchors span). The local position follows from these and the parent's rectangle, and is kept in step
// whenever either changes; moving the transform directly (a tween on its position) moves the anchored position.
#include "engine/core/Transform.h"

namespace engine {

class Camera;

class RectTransform : public Transform {
 public:
  enum class Axis { Horizontal = 0, Vertical = 1 };
  enum class Edge { Left, Right, Top, Bottom };

  RectTransform() = default;
  std::unique_ptr<Component> Clone() const override;

  Vector2 anchorMin() const { return anchorMin_; }
  void SetAnchorMin(Vector2 v);
  Vector2 anchorMax() const { return anchorMax_; }
  void SetAnchorMax(Vector2 v);
  void SetAnchors(Vector2 min, Vector2 max);
  Vector2 pivot() const { return pivot_; }
  void SetPivot(Vector2 v);
  Vector2 sizeDelta() const { return sizeDelta_; }
  void SetSizeDelta(Vector2 v);
  Vector2 anchoredPosition() const;
  void SetAnchoredPosition(Vector2 v);
  Vector3 anchoredPosition3D() const;
  void SetAnchoredPosition3D(Vector3 v);
  // Lower-left and upper-right corners relative to the anchors.
  Vector2 offsetMin() const;
  void SetOffsetMin(Vector2 v);
  Vector2 offsetMax() const;
  void SetOffsetMax(Vector2 v);

  // In local space: the pivot is at (0, 0).
  Rect rect() const;
  Vector2 size() const { return rect().size(); }
  void SetSizeWithCurrentAnchors(Axis axis, float size);
  void SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size);
  // Anchors 0..1, offsets zero: covers the parent exactly.
  void Stretch();

  // Bottom left, top left, top right, bottom right.
  void GetLocalCorners(Vector3 (&corners)[4]) const;
  void GetWorldCorners(Vector3 (&corners)[4]) const;

  // Brings the local position in step with the parent's rectangle now (the layout pass does this each frame).
  void Refresh();

 protected:
  RectTransform(const RectTransform& other);
  void Changed() override;
  void ParentChanged() override;

 private:
  Rect ParentRect() const;
  Vector2 AnchorReference(const Rect& parentRect) const;
  void Apply();
  void RefreshChildren();
  void EnsureInStep() const;

  Vector2 anchorMin_{0.5f, 0.5f};
  Vector2 anchorMax_{0.5f, 0.5f};
  Vector2 pivot_{0.5f, 0.5f};
  Vector2 sizeDelta_{100, 100};
  Vector2 anchoredPosition_;
  Vector2 size_{100, 100};          // last computed rectangle size
  const Transform* inStepWith_ = reinterpret_cast<const Transform*>(1);  // parent the cache was computed under
  bool applying_ = false;
};

// Screen ↔ rectangle conversions. `camera` is the canvas's event camera (null for overlay canvases).
namespace RectTransformUtility {
bool ScreenPointToWorldPointInRectangle(const RectTransform* rect, Vector2 screenPoint, const Camera* camera,
                                        Vector3& worldPoint);
bool ScreenPointToLocalPointInRectangle(const RectTransform* rect, Vector2 screenPoint, const Camera* camera,
                                        Vector2& localPoint);
bool RectangleContainsScreenPoint(const RectTransform* rect, Vector2 screenPoint, const Camera* camera);
Vector2 WorldToScreenPoint(const Camera* camera, Vector3 worldPoint);
// Bounds of `child` and everything under it (active objects) in `root`'s local space.
Rect CalculateRelativeRectTransformBounds(const Transform* root, const Transform* child);
}  // namespace RectTransformUtility

}  // namespace engine
