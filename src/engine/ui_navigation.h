// UINavigation: shows and hides the named elements of the UI (panels and the backdrop behind
// dialogs), each with a short animation.
//
// Conventions:
//   - An element is a registered object with a UICanvas; it is found by its name and the
//     canvas's category ("Uncategorized" unless said otherwise). It starts hidden (inactive).
//   - Show activates the object and enables the canvas at once, then animates it in; Hide
//     disables the canvas at once (the element stops "showing" and its buttons go dead) and
//     animates it out, after which the object is deactivated. Showing a shown element, or
//     hiding a hidden one, does nothing; either call during the other's animation turns it
//     back from where it is.
//   - A pop grows the element from 90% to its size (and shrinks it back); a fade takes the
//     alpha of the element's own sprite from 0 to its own alpha. Animations run on real time.
//   - A panel that pops plays `showClip` through the scene's UISoundPlayer, if both exist.
// Main thread only.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio.h"
#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/ui_canvas.h"
#include "engine/vector.h"

namespace phom::engine {

class UISoundPlayer;

class UINavigation : public Component {
 public:
  static constexpr std::string_view kCategory = "Uncategorized";
  static constexpr double kShowSeconds = 0.18;
  static constexpr double kHideSeconds = 0.14;
  static constexpr float kPopFrom = 0.9f;

  enum class Animation { kPop, kFade };

  std::optional<AudioClip> showClip;
  UISoundPlayer* sound = nullptr;

  // Makes the object a named element (adding its canvas when it has none) and hides it.
  void Register(GameObject& element, Animation animation = Animation::kPop);
  void Show(std::string_view name, std::string_view category = kCategory);
  void Hide(std::string_view name, std::string_view category = kCategory);
  bool IsShowing(std::string_view name, std::string_view category = kCategory) const;
  // True while any element is on its way in or out.
  bool animating() const;

 protected:
  void Update() override;

 private:
  enum class State { kHidden, kIn, kShown, kOut };
  struct Element {
    ObjectRef object;
    std::string name;
    Animation animation;
    Vector3 scale;    // the element's own size
    float alpha = 1;  // and its sprite's own alpha
    State state = State::kHidden;
    float progress = 0;  // 0 hidden .. 1 shown
  };

  Element* Find(std::string_view name, std::string_view category);
  const Element* Find(std::string_view name, std::string_view category) const;
  static void Apply(Element& element, GameObject& object);

  std::vector<Element> elements_;
};

}  // namespace phom::engine
