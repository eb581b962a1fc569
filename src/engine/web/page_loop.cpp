#include "engine/web/page_loop.h"

#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>

#include "engine/engine.h"
#include "engine/web/canvas_text.h"
#include "engine/web/gl_painter.h"
#include "engine/web/page_files.h"
#include "engine/web/page_input.h"
#include "engine/web/page_platform.h"
#include "engine/web/page_workers.h"

namespace phom::engine::web {

namespace {

// The frame times kept for measuring: the latest ones, a few minutes of play.
constexpr std::size_t kKeptFrameTimes = 8192;

}  // namespace

std::unique_ptr<Page> Page::Open(const PageConfig& config, std::string& error) {
  EmscriptenWebGLContextAttributes attributes;
  emscripten_webgl_init_context_attributes(&attributes);
  // An opaque canvas: the page behind it never shows through the table.
  attributes.alpha = EM_FALSE;
  attributes.depth = EM_FALSE;
  attributes.stencil = EM_FALSE;
  attributes.antialias = EM_FALSE;
  attributes.premultipliedAlpha = EM_FALSE;
  const EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context =
      emscripten_webgl_create_context(config.canvas, &attributes);
  if (context <= 0) {
    error = "trình duyệt này không cho trang dùng WebGL";
    return nullptr;
  }
  emscripten_webgl_make_context_current(context);
  std::unique_ptr<Page> page(new Page());
  page->config_ = config;
  page->context_ = static_cast<int>(context);
  page->platform_ = std::make_unique<PagePlatform>();
  page->text_ = std::make_unique<CanvasText>();
  page->painter_ = std::make_unique<GlPainter>(*page->text_);
  page->Resize();
  return page;
}

Page::~Page() {
  emscripten_cancel_main_loop();
  input_.reset();
  painter_.reset();
  emscripten_webgl_destroy_context(context_);
}

TextRasterizer& Page::text() { return *text_; }

bool Page::Resize() {
  double cssWidth = 0, cssHeight = 0;
  emscripten_get_element_css_size(config_.canvas, &cssWidth, &cssHeight);
  const double ratio = emscripten_get_device_pixel_ratio();
  const int width = std::max(1, static_cast<int>(std::lround(cssWidth * ratio)));
  const int height = std::max(1, static_cast<int>(std::lround(cssHeight * ratio)));
  if (input_) {
    input_->SetPixelsPerCssPixel(static_cast<float>(ratio));
    input_->SetCanvasHeight(height);
  }
  if (width == width_ && height == height_) return false;
  width_ = width;
  height_ = height;
  emscripten_set_canvas_element_size(config_.canvas, width, height);
  return true;
}

void Page::FitCamera(Camera& camera) { camera.SetScreenSize(width_, height_); }

void Page::Run(Engine& engine, PageLoopOptions options) {
  engine_ = &engine;
  options_ = std::move(options);
  input_ = std::make_unique<PageInput>(engine.input(), config_.canvas);
  input_->SetPixelsPerCssPixel(static_cast<float>(emscripten_get_device_pixel_ratio()));
  input_->SetCanvasHeight(height_);
  engine.input().SetPixelsPerPoint(static_cast<float>(emscripten_get_device_pixel_ratio()));
  FitCamera(engine.camera());
  lastFrame_ = emscripten_get_now();
  emscripten_set_main_loop_arg(&Page::Frame, this, 0, EM_FALSE);
}

void Page::Frame(void* self) { static_cast<Page*>(self)->Tick(); }

void Page::Tick() {
  Engine& engine = *engine_;
  ++stats_.animationFrames;
  if (Resize()) {
    FitCamera(engine.camera());
    engine.input().SetPixelsPerPoint(static_cast<float>(emscripten_get_device_pixel_ratio()));
    if (options_.onResize) options_.onResize(width_, height_);
    forcePaint_ = true;
  }
  const double now = emscripten_get_now();
  const double elapsed = (now - lastFrame_) / 1000;
  const double due = engine.SecondsToNextFrame();
  // A frame that changed the picture is followed by another, as in the window's loop: what moves
  // by real time in an Update (a panel sliding in) asks the engine for no frame of its own.
  if (elapsed < due && !forcePaint_ && !changed_) return;
  // After an idle wait the game steps only as far as the moment that was due, or one frame's
  // time when nothing was: game time never leaps over what waited.
  const double frame = 1.0 / std::max(engine.targetFrameRate(), 1);
  double step = std::min(elapsed, kMaxClockStep);
  step = std::min(step, std::isinf(due) ? frame : std::max(due, frame));
  engine.Step(step * options_.speed);
  RunWorkerTasks();
  changed_ = painter_->Paint(engine, config_.clearColor, forcePaint_);
  if (changed_ && stats_.paints++ == 0) stats_.firstPaintAt = emscripten_get_now();
  forcePaint_ = false;
  ++stats_.steps;
  lastFrame_ = emscripten_get_now();
  stats_.lastPaintMs = lastFrame_ - now;
  if (frameTimes_.size() >= kKeptFrameTimes) {
    frameTimes_.erase(frameTimes_.begin(), frameTimes_.begin() + kKeptFrameTimes / 2);
  }
  frameTimes_.push_back(stats_.lastPaintMs);
  if (engine.quitRequested()) {
    emscripten_cancel_main_loop();
    if (options_.onQuit) options_.onQuit();
  }
  StorePageFilesIfChanged();
}

}  // namespace phom::engine::web
