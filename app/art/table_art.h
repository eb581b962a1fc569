// All the pictures of the table, painted at start-up into the engine's image library under the
// names of the look's sprites, so the scene built from the look shows them without change.
//
//   TableScene table = BuildTableScene(engine.scene(), {PlaceholderLook(), ...});
//   FitTableToScreen(table, engine.camera());
//   PaintTableArt(PlaceholderLook(), DefaultFireworkLook(), engine.camera(), &window.text(),
//                 engine.images());
//
// Conventions: a sprite's picture is its world size times the art's density (ArtPixelsPerUnit),
// which is the camera's pixels per unit on any screen up to a 4K one, so at rest every card is
// copied texel for texel; paint after the screen fitting has set the camera's size. The
// background is painted at the camera's screen size, or at that size scaled down with the
// density, and screen fitting stretches it over the screen.
#pragma once

#include <vector>

#include "art/suits.h"
#include "engine/camera.h"
#include "engine/image.h"
#include "engine/sprite.h"
#include "engine/text_raster.h"
#include "presentation/table_look.h"

namespace phom::art {

struct FireworkLook {
  std::vector<engine::Sprite> sparks;  // one per colour
};

// Six colours of spark, a third of a unit across.
FireworkLook DefaultFireworkLook();

// The densest the art is painted: a little above a 4K screen's 216. Beyond it the pictures are
// drawn scaled up; at a huge window's own density the art alone would take gigabytes and
// minutes to paint.
inline constexpr float kMaxArtPixelsPerUnit = 256;

// The density to paint the art at for this camera: its pixels per unit, at most
// kMaxArtPixelsPerUnit.
float ArtPixelsPerUnit(const engine::Camera& camera);

// The pixel size of a sprite's picture at a density.
int PicturePixels(float worldSize, float pixelsPerUnit);

void PaintTableArt(const TableLook& look, const FireworkLook& fireworks,
                   const engine::Camera& camera, engine::TextRasterizer* text,
                   engine::Images& images, DeckColours colours = DeckColours::kTwo);

// The 52 faces alone, in two colours or four: the images change under their names, so every
// card shows the new faces at its next frame, whatever its sprite.
void PaintCardFaces(const TableLook& look, const engine::Camera& camera,
                    engine::TextRasterizer* text, DeckColours colours, engine::Images& images);
// Only the faces whose ink differs between two and four colours (clubs and diamonds): what a
// change of the deck's colours needs painted again, in half the time of all of them.
void RepaintRecolouredFaces(const TableLook& look, const engine::Camera& camera,
                            engine::TextRasterizer* text, DeckColours colours,
                            engine::Images& images);

}  // namespace phom::art
