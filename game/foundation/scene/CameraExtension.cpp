/*
 * Takes a picture of what one camera draws. Every other camera is silenced, the pipeline renders
 * into an off-screen surface as large as the screen, the silenced cameras get their settings back,
 * and the wanted rectangle is copied pixel by pixel into a new texture. The surface is made before
 * any camera is touched, so a failure there leaves the scene unchanged.
 */
#include "game/foundation/scene/CameraExtension.h"

#include <vector>

#include "engine/render/Camera.h"
#include "engine/render/Display.h"
#include "engine/render/RenderPipeline.h"
#include "engine/render/Screen.h"
#include "engine/render/Texture.h"

std::shared_ptr<engine::Texture> CameraExtension::CaptureCamera(engine::Camera* camera, engine::Rect rect) {
  const int screenW = engine::Screen::width(), screenH = engine::Screen::height();
  auto surface = engine::Display::CreateOffscreen(screenW, screenH);
  if (!surface) return nullptr;

  // One camera's picture: the others are masked for this render and put back after it.
  struct Saved {
    engine::Camera* camera;
    int mask;
    engine::CameraClearFlags clear;
  };
  std::vector<Saved> saved;
  for (engine::Camera* c : engine::Camera::allCameras()) {
    if (c == camera) continue;
    saved.push_back({c, c->cullingMask(), c->clearFlags()});
    c->SetCullingMask(0);
    c->SetClearFlags(engine::CameraClearFlags::Nothing);
  }
  engine::RenderPipeline::RenderTo(surface->renderer());
  for (const Saved& s : saved) {
    s.camera->SetCullingMask(s.mask);
    s.camera->SetClearFlags(s.clear);
  }

  // Sizes are truncated but never drop below one pixel: 32.9 gives 32, while 0.4 or a negative
  // size gives 1.
  const int w = std::max(1, static_cast<int>(rect.width)), h = std::max(1, static_cast<int>(rect.height));
  const int left = static_cast<int>(rect.x), bottom = static_cast<int>(rect.y);
  auto texture = engine::Texture::Create(w, h, "CameraCapture");
  for (int y = 0; y < h; ++y) {
    // Texture rows run from the top; the rectangle is measured from the screen's bottom.
    const int deviceY = screenH - 1 - (bottom + (h - 1 - y));
    // On a screen 48 high, with bottom 8 and h 10, row 0 reads device row 30 and row 9 reads
    // device row 39.
    for (int x = 0; x < w; ++x) {
      const int deviceX = left + x;
      // The rectangle may reach past the screen; the surface is read only inside its bounds and
      // the rest becomes black.
      engine::Color c = deviceX >= 0 && deviceX < screenW && deviceY >= 0 && deviceY < screenH
                            ? surface->ReadPixel(deviceX, deviceY)
                            : engine::Color::black();
      c.a = 1;
      texture->SetPixel(x, y, c);
    }
  }
  texture->Apply();
  return texture;
}
