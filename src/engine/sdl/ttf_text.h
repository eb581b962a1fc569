// Text through SDL_ttf: the fonts of the window backend, also usable without any window (the
// art is painted before or without one).
//
// Conventions: one regular and one bold font file; each em size is opened once and kept. The
// default is DejaVu Sans (Debian's fonts-dejavu-core), which covers Vietnamese.
#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <utility>

#include "engine/text_raster.h"

typedef struct _TTF_Font TTF_Font;

namespace phom::engine::sdl {

struct FontFiles {
  std::filesystem::path regular = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
  std::filesystem::path bold = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
};

class TtfText : public TextRasterizer {
 public:
  // nullptr with a one-line reason when SDL_ttf cannot start or a font file cannot be read.
  static std::unique_ptr<TtfText> Open(const FontFiles& files, std::string& error);
  TtfText(const TtfText&) = delete;
  TtfText& operator=(const TtfText&) = delete;
  ~TtfText() override;

  Image Render(std::string_view utf8, int emPixels, bool bold) override;

 private:
  explicit TtfText(FontFiles files) : files_(std::move(files)) {}
  TTF_Font* Font(int emPixels, bool bold);

  FontFiles files_;
  std::map<std::pair<int, bool>, TTF_Font*> fonts_;
};

}  // namespace phom::engine::sdl
