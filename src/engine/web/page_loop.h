// The frame loop of the page, driven by the browser (requestAnimationFrame through Emscripten's
// main loop): the canvas sized to the page, the engine stepped by the real time since its last
// frame, the worker tasks run, the scene painted.
//
//   engine::web::Page page({.canvas = "#canvas"}, error);   // the WebGL context, fonts, input
//   page.FitCamera(engine.camera());                         // before the scene is built
//   page.Run(engine, {.onResize = ...});                     // returns; the browser drives it
//
// Each animation frame: a canvas whose page size or pixel ratio changed gets its new size, the
// camera takes it and onResize runs (the game fits its screen again). A frame is then stepped only
// when the engine has one due (Engine::SecondsToNextFrame: input, a tween, a routine, a worker's
// result posted) or the frame before it changed the picture: a table at rest steps nothing and
// paints nothing. The step is the real time since the last frame (at most kMaxClockStep), after an
// idle wait only as far as the moment that was due, times the speed; then the worker tasks queued
// by the frame run (page_workers.h), the files it changed are written back (page_files.h), and the
// frame is painted unless it shows what the last one showed.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/text_raster.h"
#include "engine/vector.h"

namespace phom::engine {
class Camera;
class Engine;
}  // namespace phom::engine

namespace phom::engine::web {

class CanvasText;
class GlPainter;
class PageInput;
class PagePlatform;

struct PageConfig {
  const char* canvas = "#canvas";
  Color clearColor{0.05f, 0.25f, 0.12f, 1};
};

struct PageLoopOptions {
  // Real time runs this much faster for the game (tests and demonstrations of a whole deal).
  double speed = 1;
  std::function<void(int width, int height)> onResize{};
  // The engine quit (the menu's quit): the loop has stopped, the page stays as it is.
  std::function<void()> onQuit{};
};

// What the page has done, for its tests and measurements.
struct PageStats {
  std::int64_t animationFrames = 0;  // callbacks of the browser
  std::int64_t steps = 0;            // engine frames stepped
  std::int64_t paints = 0;           // frames painted into the canvas
  double lastPaintMs = 0;            // the last stepped frame: step, tasks and paint
  double firstPaintAt = -1;          // when the first frame was painted, in ms from the page's
                                     // start (performance.now); -1 before
};

class Page {
 public:
  // nullptr with a one-line reason, in the words the page shows, when the canvas has no WebGL.
  static std::unique_ptr<Page> Open(const PageConfig& config, std::string& error);
  Page(const Page&) = delete;
  Page& operator=(const Page&) = delete;
  ~Page();

  PagePlatform& platform() { return *platform_; }
  TextRasterizer& text();
  // The camera's screen size becomes the canvas's size in pixels.
  void FitCamera(Camera& camera);
  // Starts the browser's loop and returns: the page, engine and options must live on.
  void Run(Engine& engine, PageLoopOptions options);
  const PageStats& stats() const { return stats_; }
  // The time of every stepped frame since the loop started, in milliseconds, for measuring.
  const std::vector<double>& frameTimes() const { return frameTimes_; }

 private:
  Page() = default;
  static void Frame(void* self);
  void Tick();
  // True when the canvas got another size.
  bool Resize();

  PageConfig config_;
  int context_ = 0;
  int width_ = 0;
  int height_ = 0;
  std::unique_ptr<PagePlatform> platform_;
  std::unique_ptr<CanvasText> text_;
  std::unique_ptr<GlPainter> painter_;
  std::unique_ptr<PageInput> input_;
  Engine* engine_ = nullptr;
  PageLoopOptions options_;
  double lastFrame_ = 0;  // milliseconds, the page's clock
  bool forcePaint_ = true;
  bool changed_ = false;  // the last frame painted a picture unlike the one before
  PageStats stats_;
  std::vector<double> frameTimes_;
};

}  // namespace phom::engine::web
