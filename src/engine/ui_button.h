// Button: a control of the UI layer. Its object's image is the object's SpriteRenderer, its
// label a TextLabel on a child, its area the object's TouchArea; a tap there presses it.
//
// Conventions: a press runs `onClick`, then every listener in the order added (the click sound
// of the scene is one such listener). A button answers only while it runs (its object active in
// the hierarchy) and no panel canvas above it is hidden or hiding. Pressing darkens the image
// for kPressedSeconds of real time: the pressed look, which leaves the alpha alone (a control
// may be fading in). Code may press a button with Click, exactly as a tap would (the
// autoplayer and the tests do). Main thread only.
#pragma once

#include <functional>
#include <vector>

#include "engine/component.h"
#include "engine/vector.h"

namespace phom::engine {

class Button : public Component {
 public:
  static constexpr double kPressedSeconds = 0.12;

  std::function<void()> onClick;
  // Multiplies the image's colour while pressed.
  Color pressedTint{0.72f, 0.72f, 0.72f, 1};

  void AddListener(std::function<void()> listener) { listeners_.push_back(std::move(listener)); }
  // Runs the handlers when the button answers; says whether any ran.
  bool Click();
  bool pressed() const { return pressed_; }

 protected:
  void OnTap() override { Click(); }
  void Update() override;
  void OnDisable() override { Release(); }

 private:
  void Press();
  void Release();

  std::vector<std::function<void()>> listeners_;
  bool pressed_ = false;
  double releaseAt_ = 0;
  Color restore_;
  Color tinted_;
};

}  // namespace phom::engine
