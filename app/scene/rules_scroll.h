// RulesScroll: the ways the rules panel scrolls besides its arrow buttons, while it shows: the
// mouse wheel (kWheelLines a notch), dragging the text (the lines follow the pointer), Page Up
// and Page Down (a page, as the arrows go), Up and Down (a line), Home and End (to the ends).
// An arrow that would lead nowhere is not interactable: the up arrow at the top of the text,
// the down arrow at its last page, each greyed and silent.
//
// Conventions: it sits on the panel's frame, whose touch area takes the taps that miss the
// panel's buttons; a drag scrolls only when it starts there (not on an arrow or the close
// button). The scroll position it moves is the view's target line. Main thread only.
#pragma once

#include "engine/component.h"
#include "engine/ui_button.h"
#include "engine/ui_scroll_view.h"

namespace phom::scene {

class RulesScroll : public engine::Component {
 public:
  static constexpr float kWheelLines = 3;

  engine::ScrollView* view = nullptr;
  engine::Button* up = nullptr;
  engine::Button* down = nullptr;
  // Lines a page key or an arrow moves.
  int page = 1;

  // Greys the arrow of an end the text is at, and brings back the other.
  void UpdateArrows();

 protected:
  void Start() override { UpdateArrows(); }
  void Update() override;

 private:
  enum class Drag { kNone, kScrolling, kElsewhere };
  void FollowDrag();

  float wheelLines_ = 0;  // a touchpad's part of a line, kept for its next move
  Drag drag_ = Drag::kNone;
  int dragFrom_ = 0;  // the target line when the drag started
};

}  // namespace phom::scene
