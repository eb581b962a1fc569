// Paints the program's icon (art/app_icon.h) at the sizes of the desktop's icon theme, at build
// time: make_icons DIR SIZE... writes DIR/SIZE.png for each size.
//
// Conventions: exits 1 with one line on stderr when the fonts cannot be opened or a file cannot
// be written, so the build stops instead of installing a partial set.
#include <charconv>
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>

#include "art/app_icon.h"
#include "engine/sdl/png.h"
#include "engine/sdl/ttf_text.h"

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: make_icons DIR SIZE...\n");
    return 1;
  }
  std::string error;
  const auto text = phom::engine::sdl::TtfText::Open({}, error);
  if (text == nullptr) {
    std::fprintf(stderr, "make_icons: %s\n", error.c_str());
    return 1;
  }
  const std::filesystem::path dir = argv[1];
  std::filesystem::create_directories(dir);
  for (int k = 2; k < argc; ++k) {
    const std::string_view word = argv[k];
    int size = 0;
    const auto [end, status] = std::from_chars(word.data(), word.data() + word.size(), size);
    if (status != std::errc() || end != word.data() + word.size() || size < 16 || size > 1024) {
      std::fprintf(stderr, "make_icons: a size is a number of pixels from 16 to 1024, not '%s'\n",
                   argv[k]);
      return 1;
    }
    const std::filesystem::path file = dir / (std::string(word) + ".png");
    if (std::string problem =
            phom::engine::sdl::SavePng(phom::art::PaintAppIcon(size, text.get()), file);
        !problem.empty()) {
      std::fprintf(stderr, "make_icons: %s\n", problem.c_str());
      return 1;
    }
  }
  return 0;
}
