// Shake: a short horizontal shake of a card or a control whose press was refused, a few points
// each way for about 0.3 s of real time, that leaves the object exactly where it would have been.
//
// Conventions: the rest of the game goes on moving the object meanwhile (a row laying its cards
// out again, a screen anchor, a tween), so the shake never owns its place: each frame it adds its
// offset to the local x last, in its LateUpdate (it is added to the object after the object's own
// components, so it runs after them), and takes it back first in the next frame, unless the
// object was placed anew in between, whose new place then stands. Real time, so a paused deal's
// controls still answer. Main thread only.
#pragma once

#include "engine/component.h"
#include "engine/game_object.h"

namespace phom {

class Shake : public engine::Component {
 public:
  static constexpr double kSeconds = 0.3;
  // Local units: five points of the 1280 x 720 design view on a row or control of scale 1.
  static constexpr float kAmplitude = 0.1f;
  static constexpr int kSwings = 3;

  // Starts again from the beginning (a second refusal within the first's shake).
  void Restart();
  bool shaking() const { return startedAt_ >= 0; }

 protected:
  void Start() override;
  void Update() override;
  void LateUpdate() override;
  void OnDisable() override { TakeBack(); }

 private:
  void TakeBack();

  bool restart_ = true;
  double startedAt_ = -1;
  float applied_ = 0;
  float leftAt_ = 0;
};

// Shakes the object, with the Shake it has or a new one.
void ShakeObject(engine::GameObject& object);

}  // namespace phom
