// Card faces: the rank and a small suit in the top-left corner and, turned half a turn, in the
// bottom-right one; a large suit symbol in the middle (larger still for the ace); the jack,
// queen and king get their figures (court_figures.h). In the suit's ink, two colours or four
// (suits.h), on white card with a rounded grey edge.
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
                            engine::TextRasterizer* text, DeckColours colours = DeckColours::kTwo);

// Where the top-left corner index lies on a face `width` pixels wide: inside the left third, so
// that it shows whenever a card is covered by the next one in a hand or a row.
Box CornerIndexBox(int width);

// The rounded card outline every face and back shares, and its edge colour.
RoundedBox CardOutline(int width, int height);

}  // namespace phom::art
