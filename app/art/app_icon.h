// The program's icon: a fan of five cards (A♠, K♥, Q♦, J♣, 10♥, as over the start menu's title)
// on a round felt table, painted at any square size for the desktop's icon theme.
//
// Conventions: the faces are the table's own (card_faces.h), painted at the size they take in
// the icon and turned into the fan, so a small icon still shows crisp card edges; the corners
// outside the table stay transparent. Text comes from the rasteriser (a null one leaves the
// ranks out).
#pragma once

#include "engine/image.h"
#include "engine/text_raster.h"

namespace phom::art {

engine::Image PaintAppIcon(int size, engine::TextRasterizer* text);

}  // namespace phom::art
