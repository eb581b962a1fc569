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
//   - A rise slides the element up into its place from kRiseBy below it (and back down when it
//     hides); a fade takes the alpha of the element's own sprite from 0 to its own alpha.
//     Neither scales anything, so pictures keep their size and text its size in pixels while
//     they move, which keeps the software renderer on its fast copies. Animations run on real
//     time.
//   - A panel that rises plays `showClip` through the scene's UISoundPlayer, if both exist.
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
  static constexpr float kRiseBy = 0.45f;  // world units

  enum class Animation { kRise, kFade };

  std::optional<AudioClip> showClip;
  UISoundPlayer* sound = nullptr;

  // Makes the object a named element (adding its canvas when it has none) and hides it.
  void Register(GameObject& element, Animation animation = Animation::kRise);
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
    Vector3 place;    // the element's own local position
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
