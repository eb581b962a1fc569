// All the pictures of the table, painted at start-up into the engine's image library under the
// names of the look's sprites, so the scene built from the look shows them without change.
//
//   TableScene table = BuildTableScene(engine.scene(), {PlaceholderLook(), ...});
//   FitTableToScreen(table, engine.camera());
//   PaintTableArt(PlaceholderLook(), DefaultFireworkLook(), engine.camera(), &window.text(),
//                 engine.images());
//
// Conventions: a sprite's picture is its world size times the camera's pixels per unit, so at
// rest every card is copied texel for texel; paint after the screen fitting has set the
// camera's size. The background is painted at the camera's screen size, which is what screen
// fitting stretches it over.
#pragma once

#include <vector>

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

// The pixel size of a sprite's picture at a density.
int PicturePixels(float worldSize, float pixelsPerUnit);

void PaintTableArt(const TableLook& look, const FireworkLook& fireworks,
                   const engine::Camera& camera, engine::TextRasterizer* text,
                   engine::Images& images);

}  // namespace phom::art
