#include "engine/sdl/window.h"

#include <SDL.h>

#include <cstdlib>

#include "engine/camera.h"
#include "engine/engine.h"
#include "engine/sdl/scene_painter.h"

namespace phom::engine::sdl {

namespace {

// SDL falls back to its offscreen driver when no display answers, which would run the game in
// a window nobody sees; and probing Wayland without a compositor prints to stderr. So unless
// SDL_VIDEODRIVER names a driver (the tests' dummy), only the displays this session has are
// tried. Returns what to say when none of them opens.
std::string ChooseVideoDrivers() {
#if defined(__linux__) && !defined(__ANDROID__)
  if (std::getenv("SDL_VIDEODRIVER") != nullptr) return {};
  std::string drivers;
  if (std::getenv("WAYLAND_DISPLAY") != nullptr) drivers += "wayland,";
  if (std::getenv("DISPLAY") != nullptr) drivers += "x11,";
  // Noted before KMSDRM is appended, since after that the list is never empty.
  const bool none = drivers.empty();
  drivers += "KMSDRM";
  // SDL tries the list from left to right: with both variables set it is "wayland,x11,KMSDRM".
  SDL_SetHint(SDL_HINT_VIDEODRIVER, drivers.c_str());
  if (none) return "neither DISPLAY nor WAYLAND_DISPLAY is set";
#endif
  return {};
}

}  // namespace

std::unique_ptr<Window> Window::Open(const WindowConfig& config, std::string& error) {
  // The Android back key arrives as SDLK_AC_BACK instead of ending the app.
  SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
  const std::string why = ChooseVideoDrivers();
  std::unique_ptr<Window> self(new Window());
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    error = "no display to open the game window on (" + (why.empty() ? SDL_GetError() : why) + ")";
    return nullptr;
  }
  self->videoStarted_ = true;
  Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (config.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  self->window_ =
      SDL_CreateWindow(config.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                       std::max(config.width, 1), std::max(config.height, 1), flags);
  if (self->window_ == nullptr) {
    error = std::string("cannot open the game window: ") + SDL_GetError();
    return nullptr;
  }
  if (!config.software) {
    self->renderer_ = SDL_CreateRenderer(
        self->window_, -1,
        SDL_RENDERER_ACCELERATED | (config.vsync ? SDL_RENDERER_PRESENTVSYNC : 0));
  }
  if (self->renderer_ == nullptr) {
    // The software renderer paints into the window's surface, which SDL would otherwise keep in
    // a texture of a hidden GL renderer: the same pixels, with a GL context's cost in memory and
    // time. Read when the surface is made, at the renderer's creation.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    self->renderer_ = SDL_CreateRenderer(self->window_, -1, SDL_RENDERER_SOFTWARE);
    self->software_ = true;
  }
  if (self->renderer_ == nullptr) {
    error = std::string("cannot draw into the game window: ") + SDL_GetError();
    return nullptr;
  }
  self->text_ = TtfText::Open(config.fonts, error);
  if (!self->text_) return nullptr;
  self->clearColor_ = config.clearColor;
  self->painter_ = std::make_unique<ScenePainter>(self->renderer_, *self->text_);
  return self;
}

Window::~Window() {
  painter_.reset();  // its textures belong to the renderer
  if (renderer_ != nullptr) SDL_DestroyRenderer(renderer_);
  if (window_ != nullptr) SDL_DestroyWindow(window_);
  if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

int Window::pixelWidth() const {
  int width = 0, height = 0;
  SDL_GetRendererOutputSize(renderer_, &width, &height);
  return width;
}

int Window::pixelHeight() const {
  int width = 0, height = 0;
  SDL_GetRendererOutputSize(renderer_, &width, &height);
  return height;
}

std::string Window::rendererName() const {
  SDL_RendererInfo info{};
  SDL_GetRendererInfo(renderer_, &info);
  return info.name != nullptr ? info.name : "";
}

void Window::FitCamera(Camera& camera) const { camera.SetScreenSize(pixelWidth(), pixelHeight()); }

bool Window::Draw(Engine& engine, bool force) {
  partPainted_.reset();
  if (!painter_->Read(engine) && !force) return false;
  // The software renderer paints into the window's surface, which keeps its pixels from one
  // frame to the next; an accelerated one's back buffer is undefined after each present.
  const SDL_Rect part = painter_->Paint(clearColor_, software_ && !force);
  if (force || !software_) return true;
  if (SDL_RectEmpty(&part)) return false;
  partPainted_ = {part.x, part.y, part.w, part.h};
  return true;
}

void Window::Present() {
  if (partPainted_) {
    // Only that part of the window goes to the screen; the rest shows what it showed.
    const SDL_Rect part{(*partPainted_)[0], (*partPainted_)[1], (*partPainted_)[2],
                        (*partPainted_)[3]};
    SDL_RenderFlush(renderer_);
    SDL_UpdateWindowSurfaceRects(window_, &part, 1);
  } else {
    SDL_RenderPresent(renderer_);
  }
  ++presents_;
}

Image Window::ReadPixels() const {
  Image image(pixelWidth(), pixelHeight());
  // RGBA32 means the bytes lie in the order R, G, B, A on any machine; a row takes width * 4
  // bytes, with no padding.
  if (image.empty() || SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32,
                                            image.pixels.data(), image.width * 4) != 0) {
    return {};
  }
  return image;
}

float Window::pixelsPerPoint() const {
  int pointsWide = 0, pointsHigh = 0;
  SDL_GetWindowSize(window_, &pointsWide, &pointsHigh);
  // 2560 pixels across 1280 points give 2. The lower bound of 1 avoids a division by zero.
  return static_cast<float>(pixelWidth()) / static_cast<float>(std::max(pointsWide, 1));
}

void Window::Resize(int width, int height) { SDL_SetWindowSize(window_, width, height); }

Vector2 Window::ToScreenPoint(float windowX, float windowY) const {
  int pointsWide = 0, pointsHigh = 0;
  SDL_GetWindowSize(window_, &pointsWide, &pointsHigh);
  const float sx = pixelsPerPoint();
  const float sy = static_cast<float>(pixelHeight()) / static_cast<float>(std::max(pointsHigh, 1));
  // Scales first, then flips y: in a window 720 points and 1440 pixels high, windowY 100 becomes
  // 1440 - 200 = 1240, and 0 becomes 1440, the top edge.
  return {windowX * sx, static_cast<float>(pixelHeight()) - windowY * sy};
}

}  // namespace phom::engine::sdl
