// The game window of the SDL backend: a resizable window with an SDL renderer (the accelerated
// one, else the software one), the fonts, and the painter of the scene (scene_painter.h).
//
//   std::string error;
//   auto window = Window::Open({.width = 1280, .height = 720}, error);
//   if (!window) { std::fprintf(stderr, "phom: %s\n", error.c_str()); return 1; }
//   window->FitCamera(engine.camera());   // before the scene is built and art is painted
//   RunWindow(*window, engine);           // window_loop.h
//
// Conventions: sizes are the renderer's output pixels, which on a high-density display are
// more than the window's size in points; the camera's screen size is kept equal to them.
// Main thread only (SDL's video calls must stay on the thread that opened the window).
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "engine/image.h"
#include "engine/sdl/ttf_text.h"
#include "engine/text_raster.h"
#include "engine/vector.h"

struct SDL_Window;
struct SDL_Renderer;

namespace phom::engine {
class Camera;
class Engine;
}  // namespace phom::engine

namespace phom::engine::sdl {

class ScenePainter;

struct WindowConfig {
  std::string title = "Phom";
  int width = 1280;
  int height = 720;
  bool fullscreen = false;
  // Skip the accelerated renderer (tests, measurements, machines whose driver misbehaves). The
  // window's own pixels are then not backed by a GL texture either, so no GL runs at all.
  bool software = false;
  bool vsync = true;
  // What shows where no sprite covers the screen.
  Color clearColor{0.05f, 0.25f, 0.12f, 1};
  FontFiles fonts{};
};

class Window {
 public:
  // nullptr and a one-line reason (no display, no renderer, no font) when no window can be had.
  static std::unique_ptr<Window> Open(const WindowConfig& config, std::string& error);
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;
  ~Window();

  int pixelWidth() const;
  int pixelHeight() const;
  bool software() const { return software_; }
  std::string rendererName() const;
  // The fonts, also for painting text into the art.
  TextRasterizer& text() { return *text_; }

  // The camera's screen size becomes the output size.
  void FitCamera(Camera& camera) const;
  // Clears and paints the scene into the back buffer; Present shows it. Unless `force` is set,
  // a frame that shows exactly what the frame painted last showed is not painted, and on the
  // software renderer only the part that differs is painted and then shown. Says whether
  // anything was painted.
  bool Draw(Engine& engine, bool force = true);
  void Present();
  // The frames shown since the window opened.
  std::int64_t presentCount() const { return presents_; }
  // The part (x, y, width, height, y down) the last Draw painted, when it painted only a part.
  const std::optional<std::array<int, 4>>& partPainted() const { return partPainted_; }
  // The back buffer as painted by the last Draw (read it before Present).
  Image ReadPixels() const;

  // A point in window coordinates (SDL's points, y down) as a screen point of the camera
  // (pixels, y up).
  Vector2 ToScreenPoint(float windowX, float windowY) const;
  // Output pixels per window point across (1 but on a high-density display).
  float pixelsPerPoint() const;
  // A new size in points, as if the player had dragged the window's edge: the loop sees it as
  // the window's own resize.
  void Resize(int width, int height);

 private:
  Window() = default;

  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  bool software_ = false;
  Color clearColor_;
  std::unique_ptr<TtfText> text_;
  std::unique_ptr<ScenePainter> painter_;
  // The part the last Draw painted, when it painted only part of the frame.
  std::optional<std::array<int, 4>> partPainted_;
  std::int64_t presents_ = 0;
  bool videoStarted_ = false;
};

}  // namespace phom::engine::sdl
