// ShapeWatch: lays a part of the UI out again whenever the screen takes the other shape of
// table (game_layout.h), so that a window resized from upright to wide, or back, shows what a
// fresh start at that size shows.
//
// Conventions: it sits on an object of its own, always active, since the panels it lays out are
// inactive while hidden; the builder calls Check once at once, and it checks again at every
// LateUpdate. Main thread only.
#pragma once

#include <functional>
#include <optional>
#include <utility>

#include "engine/component.h"
#include "scene/game_layout.h"

namespace phom::scene {

class ShapeWatch : public engine::Component {
 public:
  explicit ShapeWatch(std::function<void(TableShape)> layOut) : layOut_(std::move(layOut)) {}

  // Lays out for the screen's shape now, unless that is the shape laid out last.
  void Check();

 protected:
  void LateUpdate() override { Check(); }

 private:
  std::function<void(TableShape)> layOut_;
  std::optional<TableShape> shape_;
};

}  // namespace phom::scene
