#include "engine/render/Display.h"

#include <SDL.h>
#include <SDL_image.h>

#include <span>
#include <vector>

#include "engine/core/App.h"
#include "engine/core/Log.h"
#include "engine/input/feed/InputFeed.h"
#include "engine/io/AtomicFile.h"
#include "engine/render/RenderPipeline.h"
#include "engine/render/Screen.h"
#include "engine/render/SdlRenderer.h"

namespace engine {

struct Display::Impl {
  SDL_Window* window = nullptr;
  SDL_Surface* surface = nullptr;
  SDL_Renderer* sdl = nullptr;
  std::unique_ptr<SdlRenderer> renderer;
  int refW = 1080, refH = 1920;
  SDL_Rect viewport{0, 0, 0, 0};
  bool videoStarted = false;

  ~Impl() {
    renderer.reset();
    if (sdl) SDL_DestroyRenderer(sdl);
    if (surface) SDL_FreeSurface(surface);
    if (window) SDL_DestroyWindow(window);
    if (videoStarted) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
  }

  // The game's screen is the whole output, whatever its shape: a landscape window plays in landscape.
  void Fit() {
    int ow = 0, oh = 0;
    if (SDL_GetRendererOutputSize(sdl, &ow, &oh) != 0 || ow <= 0 || oh <= 0) return;
    viewport = {0, 0, ow, oh};
    renderer->SetViewport(viewport);
    // A resized window has a new surface.
    if (window) renderer->SetTarget(SDL_GetWindowSurface(window));
    Screen::SetResolution(ow, oh);
  }

  // Window coordinates → the game's screen (pixels, bottom-left origin).
  Vector2 ToScreen(float wx, float wy) const {
    int ww = 1, wh = 1, ow = 1, oh = 1;
    SDL_GetWindowSize(window, &ww, &wh);
    SDL_GetRendererOutputSize(sdl, &ow, &oh);
    float sx = ww > 0 ? static_cast<float>(ow) / ww : 1.0f, sy = wh > 0 ? static_cast<float>(oh) / wh : 1.0f;
    float x = wx * sx - static_cast<float>(viewport.x);
    float y = wy * sy - static_cast<float>(viewport.y);
    return {x, static_cast<float>(viewport.h) - y};
  }
};

Display::Display(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
Display::~Display() = default;

std::unique_ptr<Display> Display::OpenWindow(WindowOptions options) {
  auto impl = std::make_unique<Impl>();
  impl->refW = std::max(1, options.referenceWidth);
  impl->refH = std::max(1, options.referenceHeight);
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  // The window's own pixels go straight to the desktop, drawn areas only; through a GPU texture they would be
  // uploaded and drawn whole each frame (on a software GL driver, by a dozen busy threads).
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    Log::Error(std::string("SDL could not start: ") + SDL_GetError());
    return nullptr;
  }
  impl->videoStarted = true;
  // The first size: the reference scaled to 90% of the desktop, never above the reference itself.
  int h = impl->refH / 2, w = impl->refW / 2;
  SDL_DisplayMode mode;
  if (SDL_GetDesktopDisplayMode(0, &mode) == 0 && mode.h > 0 && mode.w > 0) {
    h = std::min(impl->refH, mode.h * 9 / 10);
    w = h * impl->refW / impl->refH;
    if (w > mode.w * 9 / 10) {
      w = mode.w * 9 / 10;
      h = w * impl->refH / impl->refW;
    }
  }
  impl->window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                                  SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!impl->window) {
    Log::Error(std::string("The window could not be created: ") + SDL_GetError());
    return nullptr;
  }
  // Drawn in software into the window's own surface, as the off-screen surface is: the same pixels as a
  // screenshot, and the surface keeps them, so a frame draws and shows only what changed.
  impl->sdl = SDL_CreateRenderer(impl->window, -1, SDL_RENDERER_SOFTWARE);
  if (!impl->sdl) {
    Log::Error(std::string("No renderer for the window: ") + SDL_GetError());
    return nullptr;
  }
  impl->renderer = std::make_unique<SdlRenderer>(impl->sdl);
  impl->Fit();
  SDL_StartTextInput();
  return std::unique_ptr<Display>(new Display(std::move(impl)));
}

std::unique_ptr<Display> Display::CreateOffscreen(int width, int height) {
  auto impl = std::make_unique<Impl>();
  width = std::max(1, width);
  height = std::max(1, height);
  impl->refW = width;
  impl->refH = height;
  impl->surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!impl->surface) {
    Log::Error(std::string("No off-screen surface: ") + SDL_GetError());
    return nullptr;
  }
  impl->sdl = SDL_CreateSoftwareRenderer(impl->surface);
  if (!impl->sdl) {
    Log::Error(std::string("No software renderer: ") + SDL_GetError());
    return nullptr;
  }
  impl->renderer = std::make_unique<SdlRenderer>(impl->sdl);
  impl->renderer->SetTarget(impl->surface);
  impl->viewport = {0, 0, width, height};
  impl->renderer->SetViewport(impl->viewport);
  Screen::SetResolution(width, height);
  return std::unique_ptr<Display>(new Display(std::move(impl)));
}

Renderer& Display::renderer() { return *impl_->renderer; }
bool Display::offscreen() const { return impl_->surface != nullptr; }
int Display::width() const { return impl_->viewport.w; }
int Display::height() const { return impl_->viewport.h; }

void Display::PumpEvents(App& app) {
  if (!impl_->window) return;
  using K = PointerSample::Kind;
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    switch (e.type) {
      case SDL_QUIT:
        app.Close();
        break;
      case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_MINIMIZED) app.EnterBackground();
        if (e.window.event == SDL_WINDOWEVENT_RESTORED && app.paused()) app.ReturnToForeground();
        if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) impl_->Fit();
        // The desktop may have lost what the window showed: the next frame is drawn whole.
        if (e.window.event == SDL_WINDOWEVENT_EXPOSED || e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
            e.window.event == SDL_WINDOWEVENT_RESTORED)
          RenderPipeline::Invalidate();
        break;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP:
        // SDL also reports touches as mouse events; the finger events below already carry them.
        if (e.button.which == SDL_TOUCH_MOUSEID) break;
        if (e.button.button == SDL_BUTTON_LEFT)
          InputFeed::PushPointer(e.type == SDL_MOUSEBUTTONDOWN ? K::Down : K::Up, 0,
                                 impl_->ToScreen(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
        break;
      case SDL_MOUSEMOTION:
        if (e.motion.which == SDL_TOUCH_MOUSEID) break;
        InputFeed::PushPointer(K::Move, 0,
                               impl_->ToScreen(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
        break;
      case SDL_MOUSEWHEEL:
        if (e.wheel.which == SDL_TOUCH_MOUSEID) break;
        InputFeed::PushPointer(K::Scroll, 0, InputFeed::pointerPosition(0),
                               {e.wheel.preciseX, e.wheel.preciseY});
        break;
      case SDL_FINGERDOWN:
      case SDL_FINGERUP:
      case SDL_FINGERMOTION: {
        int ww = 1, wh = 1;
        SDL_GetWindowSize(impl_->window, &ww, &wh);
        Vector2 p = impl_->ToScreen(e.tfinger.x * static_cast<float>(ww), e.tfinger.y * static_cast<float>(wh));
        K kind = e.type == SDL_FINGERDOWN ? K::Down : e.type == SDL_FINGERUP ? K::Up : K::Move;
        InputFeed::PushPointer(kind, 1 + static_cast<int>(e.tfinger.fingerId & 0xffff), p);
        break;
      }
      case SDL_KEYDOWN:
      case SDL_KEYUP:
        // A phone's back key reads as Escape, the game's back action.
        InputFeed::PushKey(e.key.keysym.sym == SDLK_AC_BACK ? static_cast<int>(Key::Escape)
                                                            : static_cast<int>(e.key.keysym.sym),
                           e.type == SDL_KEYDOWN);
        break;
      case SDL_TEXTINPUT:
        InputFeed::PushText(e.text.text);
        break;
      default:
        break;
    }
  }
}

void Display::Present() {
  if (!impl_->window) return;
  const std::vector<SDL_Rect>& areas = impl_->renderer->updated();
  if (areas.empty() || !impl_->renderer->drawsOwnPixels())
    SDL_RenderPresent(impl_->sdl);
  else
    SDL_UpdateWindowSurfaceRects(impl_->window, areas.data(), static_cast<int>(areas.size()));
}

Color Display::ReadPixel(int x, int y) const {
  SDL_Surface* s = impl_->surface;
  if (!s || x < 0 || y < 0 || x >= s->w || y >= s->h) return Color::clear();
  uint32_t v = *reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) + y * s->pitch + x * 4);
  return Color::FromBytes((v >> 16) & 0xff, (v >> 8) & 0xff, v & 0xff, v >> 24);
}

bool Display::SavePng(const std::filesystem::path& file) const {
  if (!impl_->surface) {
    Log::Error("Only an off-screen display can be saved as a picture");
    return false;
  }
  // Encoded in memory and written whole, so a reader never sees half a picture and a failed write keeps the old.
  std::vector<uint8_t> png;
  SDL_RWops* out = SDL_AllocRW();
  if (!out) {
    Log::Error("Screenshot '" + file.string() + "' could not be encoded: " + SDL_GetError());
    return false;
  }
  out->hidden.unknown.data1 = &png;
  out->write = [](SDL_RWops* rw, const void* bytes, size_t size, size_t count) -> size_t {
    auto* sink = static_cast<std::vector<uint8_t>*>(rw->hidden.unknown.data1);
    const auto* p = static_cast<const uint8_t*>(bytes);
    sink->insert(sink->end(), p, p + size * count);
    return count;
  };
  out->close = [](SDL_RWops* rw) {
    SDL_FreeRW(rw);
    return 0;
  };
  if (IMG_SavePNG_RW(impl_->surface, out, 1) != 0) {
    Log::Error("Screenshot '" + file.string() + "' could not be encoded: " + IMG_GetError());
    return false;
  }
  std::string error;
  if (!AtomicFile::Write(file, std::span<const uint8_t>(png), &error)) {
    Log::Error("Screenshot '" + file.string() + "' could not be written: " + error);
    return false;
  }
  return true;
}

}  // namespace engine
