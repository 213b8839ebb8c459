#pragma once
// Where frames go: a desktop window, first of the reference's shape scaled to fit the desktop and then of any
// shape the player gives it (the game's screen is the whole window), or an off-screen software surface that needs no display (headless runs, screenshots, benchmarks).
// Either sets Screen to the size of the game's picture and feeds window input to InputFeed.
#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "engine/render/Renderer.h"

namespace engine {

class App;

class Display {
 public:
  struct WindowOptions {
    std::string title = "Merge Islands";
    int referenceWidth = 1080;  // the first shape; the window is scaled down to fit the desktop
    int referenceHeight = 1920;
  };
  // Null (and an error in the log) when no window can be opened.
  static std::unique_ptr<Display> OpenWindow(WindowOptions options);
  static std::unique_ptr<Display> OpenWindow() { return OpenWindow(WindowOptions{}); }
  static std::unique_ptr<Display> CreateOffscreen(int width, int height);

  ~Display();
  Display(const Display&) = delete;
  Display& operator=(const Display&) = delete;

  Renderer& renderer();
  bool offscreen() const;
  int width() const;
  int height() const;

  // Window: handles the desktop's events (close → app.Quit, minimise → background, resize) and turns mouse,
  // touch, keys and text into InputFeed samples. Off-screen: nothing.
  void PumpEvents(App& app);
  // Window: shows the frame just drawn (of a frame drawn in part, only the areas drawn).
  void Present();
  // Off-screen: one pixel of the last frame, x from the left, y from the top.
  Color ReadPixel(int x, int y) const;
  // Off-screen: the last frame as a PNG. False (and an error in the log) when it cannot be written.
  bool SavePng(const std::filesystem::path& file) const;

 private:
  struct Impl;
  explicit Display(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
