// The picture of a court card: the jack in a feathered cap, the queen crowned and veiled with a
// flower, the king with a tall crown and a beard, each drawn head and shoulders in a frame and
// repeated turned half a turn below a thin dividing line, as court cards are, so the card reads
// the same either way up.
//
// Conventions: the figure is designed on a card 100 units wide (its height in proportion) and
// scaled to the picture; bold shapes with a dark line round them, because a card is drawn 45 to
// 110 pixels wide at the table. The suit's ink colours the robe and the jewels, its symbol stands
// beside the head; each suit's court has hair of its own. The frame leaves out the corner
// indices' boxes, so the indices stay on plain card.
#pragma once

#include "art/canvas.h"
#include "art/suits.h"

namespace phom::art {

// Paints the framed figure of a jack (11), queen (12) or king (13) onto a card-sized canvas;
// `index` is the top-left corner index's box, which the frame leaves clear (and its half-turned
// twin at the bottom right).
void PaintCourtPicture(Canvas& card, int number, Suit suit, Color ink, const Box& index);

}  // namespace phom::art
