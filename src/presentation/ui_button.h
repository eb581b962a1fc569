// UIButton: a control of the table's UI, the widget layer's button (engine/ui_button.h), which
// looks lighter under the mouse. Its object's active flag is its visibility: a hidden control
// cannot be pressed. A press is a tap
// on its touch area or a call of Click (the simulator's autoplayer and the tests press controls
// that way). Main thread only.
#pragma once

#include "engine/ui_button.h"

namespace phom {

using UIButton = engine::Button;

// Shows or hides a control of the scene; nothing when the scene has none.
void SetShown(engine::GameObject* control, bool shown);
bool IsShown(const engine::GameObject* control);
// Draws a control dimmed while it has nothing to do, or in its own colours; either way it is
// pressed as before.
void SetUsable(engine::GameObject* control, bool usable);

}  // namespace phom
