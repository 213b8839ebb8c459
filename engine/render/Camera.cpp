/*
 * Converts points between world, viewport and screen, builds picking rays and keeps the list of
 * enabled cameras. World points pass through the camera's local space to the viewport and then to
 * pixels, and the way back undoes the same steps. Sizes are read from Screen on each call, so
 * results follow a resize at once.
 */
#include "engine/render/Camera.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/render/Screen.h"
#include "engine/core/App.h"

namespace engine {
namespace {
// Holds plain pointers in the order of enabling; OnEnable and OnDisable keep it current.
struct Cameras final : Module {
  std::vector<Camera*> list;
};
std::vector<Camera*>& Registry() { return Use<Cameras>().list; }
}  // namespace

// `hit` is left untouched on false. From z = -10 with direction.z = 0.5, the plane z = 0 is met at
// t = 20.
bool Ray::IntersectPlaneZ(float planeZ, Vector3& hit) const {
  if (std::fabs(direction.z) < 1e-8f) return false;
  float t = (planeZ - origin.z) / direction.z;
  if (t < 0) return false;
  hit = GetPoint(t);
  // Overwrites the rounding error of GetPoint, so the hit lies exactly on the plane.
  hit.z = planeZ;
  return true;
}

Rect Camera::pixelRect() const {
  float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
  return {rect_.x * w, rect_.y * h, rect_.width * w, rect_.height * h};
}

float Camera::aspect() const {
  Rect r = pixelRect();
  return r.height > 0 ? r.width / r.height : 1.0f;
}

// Undoes the position first and the rotation second, the reverse of ToWorld. The transform's scale
// plays no part.
Vector3 Camera::ToLocal(Vector3 world) const {
  Transform* t = transform();
  if (!t) return world;
  return t->rotation().Inverse() * (world - t->position());
}

Vector3 Camera::ToWorld(Vector3 local) const {
  Transform* t = transform();
  if (!t) return local;
  return t->position() + t->rotation() * local;
}

// With size 5, reference 2 and aspect 0.5 the half height becomes 5 * 2 / 0.5 = 20, so the half
// width is 10, the same as at aspect 2.
float Camera::orthographicHalfHeight() const {
  const float a = aspect();
  if (referenceAspect_ <= 0 || a >= referenceAspect_ || a <= 0) return orthographicSize_;
  return orthographicSize_ * referenceAspect_ / a;
}

float Camera::PixelsPerUnit(float distance) const {
  float h = pixelRect().height;
  if (orthographic_) {
    const float half = orthographicHalfHeight();
    return half > 0 ? h / (2.0f * half) : 1.0f;
  }
  // The lower bound keeps a zero or negative distance from dividing by zero or flipping the sign.
  float half = std::tan(fieldOfView_ * 0.5f * Mathf::Deg2Rad) * std::max(distance, 1e-6f);
  return h / (2.0f * half);
}

Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
  Vector3 l = ToLocal(world);
  float halfH = orthographic_ ? orthographicHalfHeight() : std::tan(fieldOfView_ * 0.5f * Mathf::Deg2Rad) * l.z;
  // A point level with a perspective camera has no projection; it is reported at the centre
  // instead of dividing by nearly zero.
  if (std::fabs(halfH) < 1e-12f) return {0.5f, 0.5f, l.z};
  float halfW = halfH * aspect();
  return {l.x / (2 * halfW) + 0.5f, l.y / (2 * halfH) + 0.5f, l.z};
}

// `v.z` is the depth in front of the camera. In perspective, depth 0 puts every viewport point at
// the camera's position.
Vector3 Camera::ViewportToWorldPoint(Vector3 v) const {
  float halfH = orthographic_ ? orthographicHalfHeight() : std::tan(fieldOfView_ * 0.5f * Mathf::Deg2Rad) * v.z;
  float halfW = halfH * aspect();
  return ToWorld({(v.x - 0.5f) * 2 * halfW, (v.y - 0.5f) * 2 * halfH, v.z});
}

Vector3 Camera::ScreenToViewportPoint(Vector3 s) const {
  Rect r = pixelRect();
  return {r.width > 0 ? (s.x - r.x) / r.width : 0, r.height > 0 ? (s.y - r.y) / r.height : 0, s.z};
}

Vector3 Camera::ViewportToScreenPoint(Vector3 v) const {
  Rect r = pixelRect();
  return {r.x + v.x * r.width, r.y + v.y * r.height, v.z};
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const { return ViewportToScreenPoint(WorldToViewportPoint(world)); }

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const { return ViewportToWorldPoint(ScreenToViewportPoint(screen)); }

// Orthographic rays are parallel and start on the near plane; perspective rays all start at the
// camera and pass through the pixel's point at depth 1, so their distances count from the camera.
Ray Camera::ScreenPointToRay(Vector3 screen) const {
  Transform* t = transform();
  Quaternion rot = t ? t->rotation() : Quaternion::identity();
  if (orthographic_) {
    Vector3 origin = ScreenToWorldPoint({screen.x, screen.y, near_});
    return {origin, rot * Vector3::forward()};
  }
  Vector3 origin = t ? t->position() : Vector3::zero();
  Vector3 far = ScreenToWorldPoint({screen.x, screen.y, 1.0f});
  return {origin, (far - origin).normalized()};
}

Camera* Camera::main() {
  Camera* named = nullptr;
  for (Camera* c : Registry()) {
    if (c->main_) return c;
    // The loop goes on after a name match, because a camera marked main later in the list still
    // wins.
    if (!named && c->gameObject() && c->gameObject()->name() == "Main Camera") named = c;
  }
  return named;
}

std::vector<Camera*> Camera::allCameras() {
  // Sorts a copy: the registry must keep its enabling order, which decides ties here and the first
  // match in main().
  std::vector<Camera*> out = Registry();
  std::stable_sort(out.begin(), out.end(), [](const Camera* a, const Camera* b) { return a->depth_ < b->depth_; });
  return out;
}

void Camera::OnEnable() { Registry().push_back(this); }
void Camera::OnDisable() { std::erase(Registry(), this); }

}  // namespace engine
