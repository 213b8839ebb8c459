#pragma once
// Tests: frames drawn headless into an off-screen surface of a phone's size, kept as screenshots/<name> in the
// test's working folder and read back for pixel checks. The renderer goes back to none when the run ends.
//
//   engine::testing::OffscreenShots shots(540, 960);
//   ASSERT_TRUE(shots.ready());
//   app.RunFrames(2);
//   auto picture = shots.Take("Board.png");
#include <filesystem>
#include <memory>
#include <string>

#include "engine/render/Display.h"
#include "engine/render/RenderPipeline.h"
#include "engine/render/Screen.h"
#include "engine/render/Texture.h"

namespace engine::testing {

class OffscreenShots {
 public:
  OffscreenShots(int width, int height) : display_(Display::CreateOffscreen(width, height)) {
    Screen::SetResolution(width, height);
    if (display_) RenderPipeline::SetRenderer(&display_->renderer());
  }
  ~OffscreenShots() { RenderPipeline::SetRenderer(nullptr); }
  OffscreenShots(const OffscreenShots&) = delete;
  OffscreenShots& operator=(const OffscreenShots&) = delete;

  bool ready() const { return display_ != nullptr; }

  // The last drawn frame, saved and read back; null when it could not be saved or read.
  std::shared_ptr<Texture> Take(const std::string& name) const {
    if (!display_) return nullptr;
    const std::filesystem::path folder = std::filesystem::current_path() / "screenshots";
    std::filesystem::create_directories(folder);
    if (!display_->SavePng(folder / name)) return nullptr;
    return Texture::Load(folder / name);
  }

 private:
  std::unique_ptr<Display> display_;
};

}  // namespace engine::testing
