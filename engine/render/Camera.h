#pragma once
#include <algorithm>
// Cameras look down their local +z. Screen points are pixels from the bottom left of the screen, z the distance
// in front of the camera; viewport points are 0..1 over the camera's own rectangle.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

struct Ray {
  Vector3 origin;
  Vector3 direction;
  Vector3 GetPoint(float distance) const { return origin + direction * distance; }
  // Where the ray meets the plane z = planeZ; false when it runs parallel or points away.
  bool IntersectPlaneZ(float planeZ, Vector3& hit) const;
};

enum class CameraClearFlags { Skybox, SolidColor, Depth, Nothing };

class Camera : public Cloneable<Camera, Behaviour> {
 public:
  Camera() = default;

  bool orthographic() const { return orthographic_; }
  void SetOrthographic(bool v) { orthographic_ = v; }
  float orthographicSize() const { return orthographicSize_; }
  void SetOrthographicSize(float v) { orthographicSize_ = v; }
  // The shape an orthographic size was tuned for (width over height; 0: none). The size is half the height of a
  // view of that shape fitted inside the camera's rectangle: on a screen as wide or wider it is half the height
  // as usual, and on a narrower one (a portrait phone for a camera tuned on a landscape screen) the view keeps
  // the tuned width, so the same size shows the same width of the world on either.
  float orthographicReferenceAspect() const { return referenceAspect_; }
  void SetOrthographicReferenceAspect(float widthOverHeight) { referenceAspect_ = std::max(0.0f, widthOverHeight); }
  // Half the height of the orthographic view in world units.
  float orthographicHalfHeight() const;
  float fieldOfView() const { return fieldOfView_; }
  void SetFieldOfView(float degrees) { fieldOfView_ = Mathf::Clamp(degrees, 0.1f, 179.9f); }
  float nearClipPlane() const { return near_; }
  void SetNearClipPlane(float v) { near_ = v; }
  float farClipPlane() const { return far_; }
  void SetFarClipPlane(float v) { far_ = v; }
  float depth() const { return depth_; }
  void SetDepth(float v) { depth_ = v; }
  int cullingMask() const { return cullingMask_; }
  void SetCullingMask(int mask) { cullingMask_ = mask; }
  CameraClearFlags clearFlags() const { return clearFlags_; }
  void SetClearFlags(CameraClearFlags f) { clearFlags_ = f; }
  Color backgroundColor() const { return background_; }
  void SetBackgroundColor(Color c) { background_ = c; }
  // Normalised viewport rectangle on the screen.
  Rect rect() const { return rect_; }
  void SetRect(Rect r) { rect_ = r; }
  Rect pixelRect() const;
  int pixelWidth() const { return static_cast<int>(pixelRect().width); }
  int pixelHeight() const { return static_cast<int>(pixelRect().height); }
  float aspect() const;
  bool isMain() const { return main_; }
  void SetMain(bool main) { main_ = main; }
  // True when the camera draws objects on `layer`.
  bool SeesLayer(int layer) const { return (cullingMask_ >> layer) & 1; }

  Vector3 WorldToScreenPoint(Vector3 world) const;
  Vector3 ScreenToWorldPoint(Vector3 screen) const;
  Vector3 WorldToViewportPoint(Vector3 world) const;
  Vector3 ViewportToWorldPoint(Vector3 viewport) const;
  Vector3 ScreenToViewportPoint(Vector3 screen) const;
  Vector3 ViewportToScreenPoint(Vector3 viewport) const;
  Ray ScreenPointToRay(Vector3 screen) const;
  // Screen pixels per world unit at `distance` (the same everywhere for an orthographic camera).
  float PixelsPerUnit(float distance = 1.0f) const;

  // The enabled camera marked main, else the first enabled one named "Main Camera"; null when none.
  static Camera* main();
  // Enabled cameras of active objects, by depth (ties in the order they were enabled).
  static std::vector<Camera*> allCameras();

  void OnEnable() override;
  void OnDisable() override;

 private:
  Vector3 ToLocal(Vector3 world) const;
  Vector3 ToWorld(Vector3 local) const;

  bool orthographic_ = true;
  float orthographicSize_ = 5.0f;
  float referenceAspect_ = 0.0f;
  float fieldOfView_ = 60.0f;
  float near_ = 0.3f;
  float far_ = 1000.0f;
  float depth_ = 0.0f;
  int cullingMask_ = -1;
  CameraClearFlags clearFlags_ = CameraClearFlags::SolidColor;
  Color background_ = Color::FromBytes(49, 77, 121);
  Rect rect_{0, 0, 1, 1};
  bool main_ = false;
};

}  // namespace engine
