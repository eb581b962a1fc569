// Shows all of the table's art in a window, or saves a screenshot of it:
//   art_gallery [--software] [--four-colours] [--size WxH] [--screenshot FILE [--at SECONDS]]
// Without a display it says so and exits 1.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "art/gallery.h"
#include "art/table_art.h"
#include "engine/engine.h"
#include "engine/headless/headless_platform.h"
#include "engine/sdl/png.h"
#include "engine/sdl/window.h"
#include "engine/sdl/window_loop.h"
#include "presentation/table_look.h"

// Reads the options, opens a window, builds the gallery scene, paints its pictures and hands
// control to the window loop until the engine quits. The camera is fitted to the window before
// painting, because picture sizes follow its pixels per unit. The result is 2 for bad arguments
// and 1 when the window cannot open or the screenshot cannot be saved.
int main(int argc, char** argv) {
  using namespace phom;
  engine::sdl::WindowConfig config;
  config.title = "Phom art";
  std::string screenshot;
  double at = 0.5;
  art::DeckColours colours = art::DeckColours::kTwo;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--software") {
      config.software = true;
    } else if (arg == "--four-colours") {
      colours = art::DeckColours::kFour;
    } else if (arg == "--size" && i + 1 < argc) {
      // Both numbers must be read: "1280" alone converts one field and is refused.
      if (std::sscanf(argv[++i], "%dx%d", &config.width, &config.height) != 2) {
        std::fprintf(stderr, "art_gallery: --size takes WxH, e.g. 1280x720\n");
        return 2;
      }
    } else if (arg == "--screenshot" && i + 1 < argc) {
      screenshot = argv[++i];
    } else if (arg == "--at" && i + 1 < argc) {
      at = std::atof(argv[++i]);
    } else {
      // An option that lacks its value also ends here, since its branch requires a following
      // argument.
      std::fprintf(stderr,
                   "usage: art_gallery [--software] [--four-colours] [--size WxH] [--screenshot "
                   "FILE [--at S]]\n");
      return 2;
    }
  }
  std::string error;
  auto window = engine::sdl::Window::Open(config, error);
  if (!window) {
    std::fprintf(stderr, "art_gallery: %s\n", error.c_str());
    return 1;
  }
  engine::HeadlessPlatform platform;
  engine::Engine engine(platform);
  window->FitCamera(engine.camera());
  const TableLook look = PlaceholderLook();
  const art::FireworkLook fireworks = art::DefaultFireworkLook();
  engine.LoadFirstScene(
      [&](engine::Scene& scene) { art::BuildArtGallery(scene, look, fireworks); });
  art::PaintTableArt(look, fireworks, engine.camera(), &window->text(), engine.images(), colours);

  engine::sdl::LoopOptions options;
  options.onResize = [&](int, int) {
    // A new window size changes the density, so the pictures are painted again into the same image
    // store.
    art::PaintTableArt(look, fireworks, engine.camera(), &window->text(), engine.images(), colours);
  };
  int status = 0;
  if (!screenshot.empty()) {
    // Fixed steps tie game time to the frame count, not the machine's speed: 0.5 seconds is about
    // 30 frames.
    options.fixedStep = 1.0 / 60;
    options.afterDraw = [&](engine::sdl::Window& w) {
      // The small margin absorbs rounding in the summed steps, which could otherwise delay the
      // picture by one frame.
      if (engine.time().gameTime + 1e-9 < at) return;
      const std::string saved = engine::sdl::SavePng(w.ReadPixels(), screenshot);
      if (!saved.empty()) {
        std::fprintf(stderr, "art_gallery: %s\n", saved.c_str());
        status = 1;
      }
      // Quits after a failed save too, so the loop ends and status carries the 1 out.
      engine.Quit();
    };
  }
  engine::sdl::RunWindow(*window, engine, options);
  return status;
}
