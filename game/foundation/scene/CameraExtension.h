#pragma once
#include <memory>

#include "engine/core/Math.h"

namespace engine {
class Camera;
class Texture;
}  // namespace engine

class CameraExtension {
 public:
  CameraExtension() = delete;

  // A new texture (opaque) of the pixel rectangle (from the screen's bottom left, sizes cut to whole pixels)
  // of what the camera renders on an off-screen surface of the screen's size. The other cameras draw nothing
  // for it; overlay canvases still do. The caller owns the texture; null when no surface can be made.
  static std::shared_ptr<engine::Texture> CaptureCamera(engine::Camera* camera, engine::Rect rect);
};
