// The game's executable: a window by default, or headless (--headless) for tests and scripted runs.
#include <SDL.h>

#include <charconv>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>

#include "engine/core/App.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"

namespace {

struct Flags {
  bool headless = false;
  int frames = -1;  // run until closed
  std::string dataDir;
};

void Usage() {
  std::fprintf(stderr,
               "usage: game [--headless] [--frames N] [--data DIR]\n"
               "  --headless   run without a display\n"
               "  --frames N   stop after N frames\n"
               "  --data DIR   folder for the player's data (default: the user's data folder)\n");
}

bool ParseFlags(int argc, char** argv, Flags& flags) {
  for (int i = 1; i < argc; ++i) {
    std::string_view a = argv[i];
    auto next = [&]() -> const char* { return i + 1 < argc ? argv[++i] : nullptr; };
    if (a == "--headless") {
      flags.headless = true;
    } else if (a == "--frames") {
      const char* v = next();
      if (!v) return false;
      auto [p, ec] = std::from_chars(v, v + std::strlen(v), flags.frames);
      if (ec != std::errc() || *p != '\0' || flags.frames < 0) return false;
    } else if (a == "--data") {
      const char* v = next();
      if (!v) return false;
      flags.dataDir = v;
    } else if (a == "--help" || a == "-h") {
      return false;
    } else {
      std::fprintf(stderr, "unknown option: %s\n", argv[i]);
      return false;
    }
  }
  return true;
}

// Headless: frames at the fixed 1/60 s step as fast as they run.
int RunHeadless(engine::App& app, const Flags& flags) {
  for (int frame = 0; flags.frames < 0 || frame < flags.frames; ++frame) {
    app.Step(1.0f / 60.0f);
    if (app.quitRequested()) break;
  }
  return 0;
}

int RunWindowed(engine::App& app, const Flags& flags) {
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    engine::Log::Error(std::string("SDL could not start: ") + SDL_GetError());
    return 1;
  }
  // Portrait like a phone, scaled to fit the desktop.
  int w = 540, h = 960;
  SDL_DisplayMode mode;
  if (SDL_GetDesktopDisplayMode(0, &mode) == 0 && mode.h > 0) {
    h = std::min(960, mode.h * 9 / 10);
    w = h * 9 / 16;
  }
  SDL_Window* window = SDL_CreateWindow("Merge Islands", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                                        SDL_WINDOW_RESIZABLE);
  if (!window) {
    engine::Log::Error(std::string("The window could not be created: ") + SDL_GetError());
    SDL_Quit();
    return 1;
  }
  SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  if (!renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  int frame = 0;
  while (!app.quitRequested() && (flags.frames < 0 || frame < flags.frames)) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
      if (e.type == SDL_QUIT) app.Quit();
      if (e.type == SDL_WINDOWEVENT) {
        if (e.window.event == SDL_WINDOWEVENT_MINIMIZED) app.EnterBackground();
        if (e.window.event == SDL_WINDOWEVENT_RESTORED && app.paused()) app.ReturnToForeground();
      }
    }
    app.Tick();
    if (renderer) {
      SDL_SetRenderDrawColor(renderer, 0x2a, 0x6f, 0x97, 0xff);
      SDL_RenderClear(renderer);
      SDL_RenderPresent(renderer);
    }
    ++frame;
    double wait = app.TimeUntilNextFrame();
    if (wait > 0) SDL_Delay(static_cast<Uint32>(wait * 1000.0));
  }
  if (renderer) SDL_DestroyRenderer(renderer);
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  Flags flags;
  if (!ParseFlags(argc, argv, flags)) {
    Usage();
    return 2;
  }
  if (!flags.dataDir.empty()) engine::Application::SetPersistentDataPath(flags.dataDir);
  engine::Application::SetHeadless(flags.headless);
  int rc = 0;
  {
    engine::App app(engine::App::Options{.realClock = !flags.headless, .targetFrameRate = 60});
    rc = flags.headless ? RunHeadless(app, flags) : RunWindowed(app, flags);
  }
  return rc;
}
