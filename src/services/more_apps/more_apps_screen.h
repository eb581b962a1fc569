// MoreAppsScreen: what the more-apps logic asks of the screen. The UI implements it over its
// widgets and hands it to MoreAppsController; tests implement it with a record of the calls.
//
// Conventions: box 0 is the first box of app slots (boxMoreApps), box 1 the second
// (boxMoreApps2); a slot is a child of its box, numbered by its sibling index. A slot is a
// button with an image on itself and a text as its child 0. Main thread only.
#pragma once

#include <string_view>

#include "engine/image.h"
#include "services/more_apps/icon_header.h"

namespace phom::more_apps {

// A downloaded icon, checked and decoded.
struct AppIcon {
  IconType type;
  engine::Image image;  // the whole picture
};

class MoreAppsScreen {
 public:
  virtual ~MoreAppsScreen() = default;

  // The number of slots (children) of box 0 or 1.
  virtual int SlotCount(int box) const = 0;
  // Sets the text of the slot's child 0.
  virtual void SetSlotName(int box, int slot, std::string_view name) = 0;
  // Activates the slot's image object and gives it a sprite made from the whole picture, with
  // its pivot at the centre (0.5, 0.5).
  virtual void SetSlotIcon(int box, int slot, const AppIcon& icon) = 0;
  // Deactivates the scene object named "txtGameKhac", the other-games caption.
  virtual void HideCaption() = 0;
  // The UI navigation: show an element by name (category "Uncategorized"), or hide one with
  // its animation.
  virtual void ShowElement(std::string_view name) = 0;
  virtual void HideElement(std::string_view name) = 0;
};

}  // namespace phom::more_apps
