// Button: a control of the UI layer. Its object's image is the object's SpriteRenderer, its
// label a TextLabel on a child, its area the object's TouchArea; a tap there presses it.
//
// Conventions: a press runs `onClick`, then every listener in the order added (the click sound
// of the scene is one such listener). A button answers only while it runs (its object active in
// the hierarchy), is interactable, and no panel canvas above it is hidden or hiding. Pressing
// darkens the image for kPressedSeconds of real time: the pressed look. A button that is not
// interactable shows greyed (disabledTint) and does nothing at all, not even a sound. Both
// looks multiply the image's colour and leave its alpha alone (a control may be fading in); a
// colour someone else sets meanwhile is theirs to keep. A button that answers shows lighter
// while it is what the pointer hovers (Input::hovered): the hover look, the image's highlight.
// Code may press a button with Click, exactly as a tap would (the autoplayer and the tests do).
// Main thread only.
#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "engine/component.h"
#include "engine/vector.h"

namespace phom::engine {

class SpriteRenderer;

class Button : public Component {
 public:
  static constexpr double kPressedSeconds = 0.12;
  // The image's highlight under the pointer: slightly lighter.
  static constexpr float kHoverHighlight = 0.2f;

  std::function<void()> onClick;
  // Multiplies the image's colour while pressed, and while not interactable.
  Color pressedTint{0.72f, 0.72f, 0.72f, 1};
  Color disabledTint{0.42f, 0.42f, 0.42f, 1};

  void AddListener(std::function<void()> listener) { listeners_.push_back(std::move(listener)); }
  // Runs the handlers when the button answers; says whether any ran.
  bool Click();
  bool pressed() const { return pressed_; }
  bool hovered() const { return hovered_; }
  void SetInteractable(bool interactable);
  bool interactable() const { return interactable_; }

 protected:
  void OnTap() override { Click(); }
  void Update() override;
  void OnDisable() override;

 private:
  bool Answers() const;
  SpriteRenderer* Image() const;
  void Press();
  void Release();
  void Tint(Color tint);
  void Untint();
  void SetHovered(bool hovered);

  std::vector<std::function<void()>> listeners_;
  bool interactable_ = true;
  bool pressed_ = false;
  bool hovered_ = false;
  double releaseAt_ = 0;
  // The colour under the tint shown now, and the tinted colour as it was set.
  Color restore_;
  std::optional<Color> tinted_;
};

}  // namespace phom::engine
