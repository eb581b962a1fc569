/*
 * Runs the layout callback on the first check, and afterwards only when the screen's table shape
 * changes.
 */
#include "scene/shape_watch.h"

#include "engine/engine.h"

namespace phom::scene {

void ShapeWatch::Check() {
  const engine::Camera& camera = engine().camera();
  const TableShape shape = ShapeFor(camera.screenWidth(), camera.screenHeight());
  if (shape == shape_) return;
  shape_ = shape;
  if (layOut_) layOut_(shape);
}

}  // namespace phom::scene
