// Result badges of the end of a deal: a rounded ribbon in the colour of the result with its
// Vietnamese label in white, outlined for contrast on the felt.
#pragma once

#include <string>
#include <vector>

#include "engine/image.h"
#include "engine/text_raster.h"
#include "engine/vector.h"

namespace phom::art {

struct BadgeStyle {
  std::string label;
  engine::Color top;     // the ribbon's colour at its top edge
  engine::Color bottom;  // and at its bottom edge
};

// Wins by kind, in the order of the win kinds: complete, ordinary, dealt without partners.
std::vector<BadgeStyle> WinBadges();
// Places one to four.
std::vector<BadgeStyle> RankBadges();
BadgeStyle MomBadge();
BadgeStyle DenLangBadge();

// A null rasteriser paints the ribbon without its label.
engine::Image PaintBadge(const BadgeStyle& style, int width, int height,
                         engine::TextRasterizer* text);

}  // namespace phom::art
