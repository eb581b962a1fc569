// A scene that shows every picture of the art at once on the felt: the 52 faces suit by suit,
// the backs, the badges, the guide arrow, the lay-down effect, a firework and a text label. For
// looking at the art (a screenshot, a window opened by hand); the table scene uses none of it.
#pragma once

#include "art/table_art.h"
#include "engine/scene.h"
#include "presentation/table_look.h"

namespace phom::art {

// Sets the camera's size and builds the scene; the pictures come from PaintTableArt.
void BuildArtGallery(engine::Scene& scene, const TableLook& look, const FireworkLook& fireworks);

}  // namespace phom::art
