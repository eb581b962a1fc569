// Text through the browser's own canvas text, in the font the page loads before the module
// starts (DejaVu Sans, regular and bold, which covers Vietnamese): the fonts of the browser
// backend, also for painting text into the art.
//
// Conventions: one line is as high as the font's ascent plus descent at the em size, and as wide
// as the text's advance, rounded up; the pixels are white with the glyph coverage as alpha, as
// TextRasterizer asks.
#pragma once

#include "engine/text_raster.h"

namespace phom::engine::web {

// The family name the page gives the shipped font.
inline constexpr const char* kFontFamily = "DejaVu Sans";

class CanvasText : public TextRasterizer {
 public:
  Image Render(std::string_view utf8, int emPixels, bool bold) override;
};

}  // namespace phom::engine::web
