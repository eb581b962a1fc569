// The game itself at 1280 x 720 on the software renderer: the time from start to the first
// frame on screen (window, fonts, store, the sounds synthesised, the scene built, all of the
// art painted, one frame drawn), and the frames of a deal in progress played by the autoplayer,
// each frame being the window loop's whole work (events, engine step, painting, present). The
// frame benchmark reports the median, the 99th percentile and the worst of 600 frames, taken
// after the deal is dealt, also with the deal paused under its dialog.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/headless/headless_platform.h"
#include "engine/sdl/window.h"
#include "engine/sdl/window_loop.h"
#include "presentation/ui_controller.h"
#include "scene/game_session.h"

namespace {

using namespace phom;
using Clock = std::chrono::steady_clock;

constexpr double kFrame = 1.0 / 60;

std::filesystem::path StorePath() {
  return std::filesystem::temp_directory_path() /
         ("phom-game-frame-bench-" + std::to_string(getpid()) + ".sqlite");
}

struct Game {
  engine::HeadlessPlatform platform;
  engine::Engine engine{platform, 17};
  std::unique_ptr<engine::sdl::Window> window;
  std::unique_ptr<scene::GameSession> session;

  bool Open(std::string& error) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    window = engine::sdl::Window::Open({.width = 1280, .height = 720, .software = true}, error);
    if (!window) return false;
    engine.UsePreferences(engine::Preferences::Open(StorePath(), engine.log()));
    engine.log().SetSink({});
    window->FitCamera(engine.camera());
    session = std::make_unique<scene::GameSession>(
        engine, &window->text(), scene::GameSessionOptions{.start = true, .autoplay = true});
    session->Load();
    return true;
  }
  void Frame() { engine::sdl::RunWindow(*window, engine, {.fixedStep = kFrame, .maxFrames = 1}); }
};

void BM_StartToFirstFrame(benchmark::State& state) {
  for (auto _ : state) {
    std::filesystem::remove(StorePath());
    const auto start = Clock::now();
    auto game = std::make_unique<Game>();
    std::string error;
    if (!game->Open(error)) return state.SkipWithError(error.c_str());
    game->Frame();
    state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
    state.PauseTiming();
    game.reset();
    state.ResumeTiming();
  }
  std::filesystem::remove(StorePath());
}
BENCHMARK(BM_StartToFirstFrame)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

// With range(0) 1 the deal is paused: the pause dialog over the dimmed table.
void BM_DealInProgressFrame(benchmark::State& state) {
  std::filesystem::remove(StorePath());
  Game game;
  std::string error;
  if (!game.Open(error)) return state.SkipWithError(error.c_str());
  // Dealt, and a few turns in: cards on every row, the autoplayer playing the human's seat.
  for (int f = 0; f < 900; ++f) game.Frame();
  if (state.range(0) != 0) {
    game.session->scene().ui->onClickPause();
    for (int f = 0; f < 30; ++f) game.Frame();
  }
  std::vector<double> frames;
  for (auto _ : state) {
    frames.clear();
    for (int f = 0; f < 600; ++f) {
      const auto start = Clock::now();
      game.Frame();
      frames.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    }
  }
  std::sort(frames.begin(), frames.end());
  state.counters["median_ms"] = frames[frames.size() / 2];
  state.counters["p99_ms"] = frames[frames.size() * 99 / 100];
  state.counters["max_ms"] = frames.back();
  std::filesystem::remove(StorePath());
}
BENCHMARK(BM_DealInProgressFrame)
    ->Arg(0)
    ->Arg(1)
    ->ArgNames({"paused"})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
