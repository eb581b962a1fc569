// Card faces: the rank and a small suit in the top-left corner and, turned half a turn, in the
// bottom-right one; a large suit symbol in the middle (larger still for the ace); the jack,
// queen and king get a framed panel with their letter over the symbol. Hearts and diamonds
// red, spades and clubs black, on white card with a rounded grey edge.
//
// Conventions: sizes are pixels of the picture; text comes from the rasteriser (a null one
// leaves the ranks out, e.g. in a build without fonts).
#pragma once

#include <string>

#include "art/suits.h"
#include "engine/image.h"
#include "engine/text_raster.h"

namespace phom::art {

// "A", "2" to "10", "J", "Q", "K".
std::string RankText(int number);

engine::Image PaintCardFace(int number, Suit suit, int width, int height,
                            engine::TextRasterizer* text);

// The rounded card outline every face and back shares, and its edge colour.
RoundedBox CardOutline(int width, int height);

}  // namespace phom::art
