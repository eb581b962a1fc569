// The key that presses a control, shown on the control: its name ("Space", "E", "F1") in a small
// dark keycap in the control's top-right corner, inside the control's picture; a label that
// would reach under it moves left until it is clear. The keycap shows, hides and fades with the
// control.
#pragma once

#include <string>

#include "engine/game_object.h"
#include "engine/scene.h"
#include "engine/text_label.h"
#include "scene/ui_art.h"

namespace phom::scene {

// The keycap's size for a key name, in world units at the control's scale.
engine::Vector2 KeyCapSize(const std::string& key);

// Adds the keycap to a control that has a picture; nothing for a missing control.
void AddKeyHint(engine::Scene& scene, UiArt& art, engine::GameObject* control,
                const std::string& key);

// Keeps a keycap's picture and name as faded as the control they sit on: the replay control
// fades in, and its keycap with it.
class KeyCap : public engine::Component {
 public:
  static constexpr float kAlpha = 0.5f;  // the keycap's own darkness over the control

  engine::TextLabel* name = nullptr;

 protected:
  void Start() override { LateUpdate(); }
  void LateUpdate() override;
};

}  // namespace phom::scene
