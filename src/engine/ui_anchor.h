// ScreenAnchor: the screen-space layer of the UI. It keeps its object at a point of the screen
// however the window is shaped: a fraction of the camera's view (0, 0 the bottom-left corner,
// 1, 1 the top-right) plus an offset in world units. With `fill` it also stretches the object's
// sprite over the whole view (the backdrop behind dialogs).
//
// Conventions: the object's world z is kept; the anchor is applied when the component starts
// and again in every LateUpdate, after everything else of the frame has moved, so a resized
// window is followed in the same frame. Main thread only.
#pragma once

#include "engine/component.h"
#include "engine/vector.h"

namespace phom::engine {

class ScreenAnchor : public Component {
 public:
  explicit ScreenAnchor(Vector2 fraction, Vector2 offset = {}, bool fill = false)
      : fraction_(fraction), offset_(offset), fill_(fill) {}

  Vector2 fraction() const { return fraction_; }
  Vector2 offset() const { return offset_; }
  // A new point of the screen (the layout changed with the screen's shape), taken at once.
  void Set(Vector2 fraction, Vector2 offset) {
    fraction_ = fraction;
    offset_ = offset;
    Place();
  }
  void Place();

 protected:
  void Start() override { Place(); }
  void LateUpdate() override { Place(); }

 private:
  Vector2 fraction_;
  Vector2 offset_;
  bool fill_;
};

}  // namespace phom::engine
