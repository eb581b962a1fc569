#include "scene/game_window.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <cstdio>
#include <random>
#include <string>

#include "engine/engine.h"
#include "engine/sdl/audio_out.h"
#include "engine/sdl/png.h"
#include "engine/sdl/sdl_platform.h"
#include "engine/sdl/window.h"
#include "engine/sdl/window_loop.h"
#include "scene/frame_times.h"
#include "scene/game_session.h"
#include "services/more_apps/feed_address.h"

namespace phom::scene {

namespace {

constexpr double kFixedStep = 1.0 / 60;
// glibc's own starting threshold.
[[maybe_unused]] constexpr int kBigBlockBytes = 128 * 1024;

std::uint64_t FreshSeed() {
  std::random_device device;
  return (static_cast<std::uint64_t>(device()) << 32) ^ device();
}

// The art is painted at start-up on canvases of up to a whole screen, each freed once its picture
// is made. glibc would raise its threshold for mapping a block of its own past each freed one,
// so that the next canvases come from the heap and its holes stay resident for the rest of the
// run (about 9 MB at 1280x720); a fixed threshold gives each big block back when it is freed.
void ReturnBigBlocksWhenFreed() {
#if defined(__GLIBC__)
  mallopt(M_MMAP_THRESHOLD, kBigBlockBytes);
#endif
}

}  // namespace

int RunGame(const GameOptions& options) {
  ReturnBigBlocksWhenFreed();
  std::string error;
  auto window = engine::sdl::Window::Open({.title = "Phỏm",
                                           .width = options.width,
                                           .height = options.height,
                                           .fullscreen = options.fullscreen,
                                           .software = options.software},
                                          error);
  if (!window) {
    std::fprintf(stderr, "phom: %s\n", error.c_str());
    return 1;
  }
  std::string audioError;
  std::unique_ptr<engine::sdl::AudioOut> audio = engine::sdl::AudioOut::Open(audioError);
  engine::sdl::SdlPlatform platform(audio.get());
  engine::Engine engine(platform, options.seed.value_or(FreshSeed()));
  if (!audio) engine.log().Write("no sound: " + audioError);
  const std::filesystem::path prefs =
      options.prefs.empty() ? engine::Preferences::DefaultPath() : options.prefs;
  engine.UsePreferences(engine::Preferences::Open(prefs, engine.log()));

  window->FitCamera(engine.camera());
  GameSession session(engine, &window->text(),
                      {.start = options.start,
                       .autoplay = options.autoplay,
                       .feedUrl = more_apps::FeedUrl(options.feedUrl)});
  session.Load();

  engine::sdl::LoopOptions loop;
  loop.onResize = [&](int, int) { session.OnResize(); };
  int status = 0;
  if (options.screenshot || options.quitAfter) {
    loop.fixedStep = kFixedStep;
    const double at = options.quitAfter.value_or(0);
    loop.afterDraw = [&, at](engine::sdl::Window& drawn) {
      if (engine.time().gameTime + engine::kTimeEpsilon < at) return;
      if (options.screenshot) {
        const std::string saved = engine::sdl::SavePng(drawn.ReadPixels(), *options.screenshot);
        if (!saved.empty()) {
          std::fprintf(stderr, "phom: %s\n", saved.c_str());
          status = 1;
        }
      }
      engine.Quit();
    };
  }
  FrameTimes frameTimes;
  if (options.frameTimes) {
    loop.onFrame = [&frameTimes](double at, double seconds) { frameTimes.Add(at, seconds); };
  }
  engine::sdl::RunWindow(*window, engine, loop);
  session.Close();
  if (options.frameTimes) std::fprintf(stderr, "phom: %s\n", frameTimes.Summary().c_str());
  return status;
}

}  // namespace phom::scene
