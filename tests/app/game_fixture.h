// The whole game in a software-rendered window (1280 x 720 unless said otherwise) on SDL's dummy
// video driver, run frame by frame (1/60 s of game time each) and read back pixel by pixel. Sounds
// go to the headless platform, which records each clip with its volume. The preferences store is a
// file of the test's own, so a second session on it is a restart.
//
// Set PHOM_TEST_FRAMES to a folder to keep the frames a test saves with Save("name").
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "engine/engine.h"
#include "engine/headless/headless_platform.h"
#include "engine/sdl/png.h"
#include "engine/sdl/window.h"
#include "engine/sdl/window_loop.h"
#include "scene/game_session.h"

namespace phom::scene::testing {

// Frames enough for the window to come to rest after a step.
constexpr int kSettle = 40;

inline bool IsFelt(engine::Rgba c) { return c.g > c.r + 20 && c.g > c.b + 10 && c.g < 170; }
inline bool IsCardPaper(engine::Rgba c) { return c.r > 215 && c.g > 215 && c.b > 200; }
inline bool IsGoldish(engine::Rgba c) {
  return c.r > 180 && c.g > 120 && c.b < 120 && c.r > c.b + 90;
}

// One run of the game: an engine on a store file, a window and a session.
class GameRun {
 public:
  static constexpr int kWidth = 1280;
  static constexpr int kHeight = 720;
  static constexpr double kFrame = 1.0 / 60;

  GameRun(const std::filesystem::path& prefs, GameSessionOptions options, std::uint64_t seed = 7,
          int width = kWidth, int height = kHeight)
      : engine_(platform_, seed), height_(height) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    std::string error;
    window_ =
        engine::sdl::Window::Open({.width = width, .height = height, .software = true}, error);
    if (!window_) {
      ADD_FAILURE() << error;
      return;
    }
    engine_.UsePreferences(engine::Preferences::Open(prefs, engine_.log()));
    engine_.log().SetSink({});
    window_->FitCamera(engine_.camera());
    session_ = std::make_unique<GameSession>(engine_, &window_->text(), std::move(options));
    session_->Load();
  }
  // As the window does when it closes.
  ~GameRun() {
    if (session_) session_->Close();
  }
  GameRun(const GameRun&) = delete;
  GameRun& operator=(const GameRun&) = delete;

  bool ok() const { return window_ != nullptr; }
  engine::Engine& engine() { return engine_; }
  engine::HeadlessPlatform& platform() { return platform_; }
  const GameScene& scene() const { return session_->scene(); }
  UIController& ui() const { return *scene().ui; }
  GameController& table() const { return *scene().table.controller; }
  GameSceneContent& content() { return session_->content(); }
  GameSession& session() { return *session_; }
  // The window, whose fonts measure text as it is drawn.
  engine::sdl::Window& window() { return *window_; }

  // Steps, paints and reads back one frame; a resize of the window is taken first, as the
  // game's own loop takes it.
  const engine::Image& Frame() {
    engine::sdl::RunWindow(
        *window_, engine_,
        {.fixedStep = kFrame,
         .maxFrames = 1,
         .afterDraw = [this](engine::sdl::Window& w) { frame_ = w.ReadPixels(); },
         .onResize = [this](int, int) { session_->OnResize(); }});
    return frame_;
  }
  // The window dragged to a new size; the next frame sees it.
  void Resize(int width, int height) {
    window_->Resize(width, height);
    height_ = height;
  }
  // The window's fonts, which measure text as it is drawn.
  engine::TextRasterizer& text() { return window_->text(); }
  void Frames(int count) {
    for (int i = 0; i < count; ++i) Frame();
  }
  // Frames until the condition holds; false if it did not within `limit` frames.
  bool FramesUntil(const std::function<bool()>& done, int limit) {
    for (int i = 0; i < limit; ++i) {
      if (done()) return true;
      Frame();
    }
    return done();
  }
  const engine::Image& frame() const { return frame_; }

  // The pixel (x right, y down) that shows this world point.
  std::pair<int, int> PixelOf(engine::Vector3 world) const {
    const engine::Vector3 s = const_cast<GameRun*>(this)->engine_.camera().WorldToScreen(world);
    return {static_cast<int>(s.x), height_ - 1 - static_cast<int>(s.y)};
  }
  engine::Rgba At(engine::Vector3 world) const {
    const auto [x, y] = PixelOf(world);
    return frame_.At(x, y);
  }
  // A tap at a world point, as a click of the mouse there; it lands at the next frame.
  void TapAt(engine::Vector3 world) {
    const engine::Vector3 s = engine_.camera().WorldToScreen(world);
    engine_.input().Tap({s.x, s.y});
  }
  void Tap(const engine::GameObject& object) { TapAt(object.position()); }
  void Back() { engine_.input().PressBack(); }

  // Keeps the last frame as $PHOM_TEST_FRAMES/<name>.png when that is set.
  void Save(const std::string& name) const {
    const char* folder = std::getenv("PHOM_TEST_FRAMES");
    if (folder == nullptr) return;
    engine::sdl::SavePng(frame_, std::filesystem::path(folder) / (name + ".png"));
  }

 private:
  engine::HeadlessPlatform platform_;
  engine::Engine engine_;
  int height_;
  std::unique_ptr<engine::sdl::Window> window_;
  std::unique_ptr<GameSession> session_;
  engine::Image frame_;
};

}  // namespace phom::scene::testing
