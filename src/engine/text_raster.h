// What turns text into pixels: the window backend's fonts, handed to whoever paints text into
// pictures (the art of the table) without that code knowing the font library.
#pragma once

#include <string_view>

#include "engine/image.h"

namespace phom::engine {

class TextRasterizer {
 public:
  virtual ~TextRasterizer() = default;
  // One line of UTF-8 text at an em size of `emPixels`: white pixels whose alpha is the glyph
  // coverage, as wide as the text and one line high. Empty text gives an empty image.
  virtual Image Render(std::string_view utf8, int emPixels, bool bold) = 0;
};

}  // namespace phom::engine
