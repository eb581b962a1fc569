// Start-up and frame costs of the window backend at 1280 x 720 (50 pixels a unit, the table's
// camera): painting all of the art (and the faces a change of the deck's colours repaints, also at
// 4K), synthesising the seven clips, and one frame of the software renderer drawing the felt and 52
// card sprites, still and in motion. A frame is the engine step, the painting of the scene and the
// present, as the window loop runs it; the frame benchmarks report the median and the 99th
// percentile over 600 frames.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "art/sounds.h"
#include "art/table_art.h"
#include "engine/engine.h"
#include "engine/headless/headless_platform.h"
#include "engine/sdl/ttf_text.h"
#include "engine/sdl/window.h"
#include "presentation/table_look.h"

namespace {

using namespace phom;

engine::Camera TableCamera() {
  engine::Camera camera;
  camera.SetScreenSize(1280, 720);
  camera.SetOrthographicSize(7.2f);
  return camera;
}

void BM_PaintTableArt(benchmark::State& state) {
  std::string error;
  auto text = engine::sdl::TtfText::Open({}, error);
  if (!text) return state.SkipWithError(error.c_str());
  const TableLook look = PlaceholderLook();
  const art::FireworkLook fireworks = art::DefaultFireworkLook();
  const engine::Camera camera = TableCamera();
  for (auto _ : state) {
    engine::Images images;
    art::PaintTableArt(look, fireworks, camera, text.get(), images);
    benchmark::DoNotOptimize(images.size());
  }
}
BENCHMARK(BM_PaintTableArt)->Unit(benchmark::kMillisecond);

// What turning the four-colour deck on costs: the faces of clubs and diamonds painted again, on
// a 720-line screen and on a 4K one.
void BM_RepaintRecolouredFaces(benchmark::State& state) {
  std::string error;
  auto text = engine::sdl::TtfText::Open({}, error);
  if (!text) return state.SkipWithError(error.c_str());
  const TableLook look = PlaceholderLook();
  engine::Camera camera;
  const int lines = static_cast<int>(state.range(0));
  camera.SetScreenSize(lines * 16 / 9, lines);
  camera.SetOrthographicSize(7.2f);
  for (auto _ : state) {
    engine::Images images;
    art::RepaintRecolouredFaces(look, camera, text.get(), art::DeckColours::kFour, images);
    benchmark::DoNotOptimize(images.size());
  }
}
BENCHMARK(BM_RepaintRecolouredFaces)->Arg(720)->Arg(2160)->Unit(benchmark::kMillisecond);

void BM_SynthesizeSounds(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(art::SynthesizeSounds(44100));
}
BENCHMARK(BM_SynthesizeSounds)->Unit(benchmark::kMillisecond);

// Cards spread as in a deal: four rows of thirteen, overlapping like fans, under the felt's
// camera; with motion, every card drifts each frame and four of them spin, as dealt cards do.
void BM_SoftwareFrame(benchmark::State& state) {
  const bool moving = state.range(0) != 0;
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  std::string error;
  auto window = engine::sdl::Window::Open({.width = 1280, .height = 720, .software = true}, error);
  if (!window) return state.SkipWithError(error.c_str());
  engine::HeadlessPlatform platform;
  engine::Engine engine(platform);
  window->FitCamera(engine.camera());
  engine.camera().SetOrthographicSize(7.2f);
  const TableLook look = PlaceholderLook();
  art::PaintTableArt(look, art::DefaultFireworkLook(), engine.camera(), &window->text(),
                     engine.images());
  engine::GameObject& felt = engine.scene().Create("felt");
  felt.SetLocalScale({25.6f / look.background.size.x, 14.4f / look.background.size.y, 1});
  felt.AddComponent<engine::SpriteRenderer>(look.background).SetSortingOrder(-100);
  std::vector<engine::GameObject*> cards;
  for (int k = 0; k < 52; ++k) {
    engine::GameObject& card = engine.scene().Create("card");
    card.SetPosition(
        {-9.6f + 0.8f * static_cast<float>(k % 13), 4.5f - 3 * static_cast<float>(k / 13), 0});
    card.AddComponent<engine::SpriteRenderer>(look.faces[static_cast<std::size_t>(k)])
        .SetSortingOrder(k);
    cards.push_back(&card);
  }

  std::vector<double> frames;
  for (auto _ : state) {
    frames.clear();
    for (int f = 0; f < 600; ++f) {
      const auto start = std::chrono::steady_clock::now();
      if (moving) {
        for (std::size_t i = 0; i < cards.size(); ++i) {
          engine::Vector3 p = cards[i]->localPosition();
          p.x += (f % 120 < 60 ? 1 : -1) * 0.013f;
          cards[i]->SetLocalPosition(p);
          if (i % 13 == 0) cards[i]->SetLocalEulerAngles({0, 0, static_cast<float>(f * 6 % 360)});
        }
      }
      engine.Step(1.0 / 60);
      window->Draw(engine);
      window->Present();
      frames.push_back(
          std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
              .count());
    }
  }
  std::sort(frames.begin(), frames.end());
  state.counters["median_ms"] = frames[frames.size() / 2];
  state.counters["p99_ms"] = frames[frames.size() * 99 / 100];
  state.counters["max_ms"] = frames.back();
}
BENCHMARK(BM_SoftwareFrame)
    ->Arg(0)
    ->Arg(1)
    ->ArgNames({"moving"})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
