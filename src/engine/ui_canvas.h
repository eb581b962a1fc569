// The UI widget layer: panels, buttons, images and texts over the table, in the same world as
// the cards and drawn in the same draw order (see draw_list.h).
//
//   ui_canvas.h       a panel's root: the panel shows while its canvas is enabled
//   ui_navigation.h   shows and hides named panels with a short animation
//   ui_button.h       a tappable image with a label, click handlers and a pressed, hover and
//                     greyed look
//   ui_widgets.h      makers of images, texts and buttons; looking up a component in the scene
//   ui_anchor.h       keeps an object at a point of the screen (the screen-space layer)
//   ui_scroll_view.h  a column of lines scrolled inside a window
//   ui_sound.h        the UI's own sound player and its master volume
//
// Conventions: positions and sizes are world units like everything else; panels sit in front of
// the table through their draw orders, and what a panel draws is the subtree of its root. Panel
// animations run on real time, so they still play while the game is paused (time scale 0).
// Main thread only.
#pragma once

#include <string>

#include "engine/component.h"

namespace phom::engine {

class GameObject;

// Marks a panel root. "Showing" means exactly: this component is enabled and its object active.
// The navigation enables it when the panel is shown and disables it the moment the panel is
// asked to hide (the panel then animates out), and buttons under a disabled canvas ignore taps.
class UICanvas : public Component {
 public:
  explicit UICanvas(std::string category = "Uncategorized") : category_(std::move(category)) {}

  const std::string& category() const { return category_; }
  bool showing() const { return isActiveAndEnabled(); }

 private:
  std::string category_;
};

// False when the object, or any object above it, carries a canvas that is not showing.
bool UnderShowingCanvases(const GameObject& object);

// Whether the panel root shows; false for nullptr or an object without a canvas.
bool IsShowing(const GameObject* panel);

}  // namespace phom::engine
