// DealerController: the deck pile on the table. While `can_boc` is set (the human's draw-or-eat
// step, armed by the table controller) a tap on the pile draws for the human; otherwise a tap
// does nothing. The draw goes to the table's own UI controller, given when the pile is built.
// Main thread only.
#pragma once

#include "engine/component.h"

namespace phom {

class UIController;

class DealerController : public engine::Component {
 public:
  // Whether a tap on the pile draws for the human (bốc: draw).
  bool can_boc = false;
  UIController* ui = nullptr;

 protected:
  void Start() override { can_boc = false; }
  void OnTap() override;
};

}  // namespace phom
