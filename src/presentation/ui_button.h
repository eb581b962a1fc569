// UIButton: a control of the UI layer. Its object's active flag is its visibility: a hidden
// control cannot be pressed. A press is a tap on its touch area or a call of Click (the
// simulator's autoplayer and the tests press controls that way). Main thread only.
#pragma once

#include <functional>

#include "engine/component.h"

namespace phom {

class UIButton : public engine::Component {
 public:
  std::function<void()> onClick;

  // Runs onClick when the control is shown; answers whether it ran.
  bool Click();

 protected:
  void OnTap() override { Click(); }
};

// Shows or hides a control of the scene; nothing when the scene has none.
void SetShown(engine::GameObject* control, bool shown);
bool IsShown(const engine::GameObject* control);

}  // namespace phom
