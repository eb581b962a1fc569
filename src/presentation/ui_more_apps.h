// The screen side of the more-apps list: the two boxes of app slots of the UI controller, the
// other-games caption and the UI navigation, as the more-apps logic asks for them
// (services/more_apps/more_apps_screen.h).
//
// Conventions: a slot is a child of its box; its own image shows the app's icon and its child 0
// is the text with the app's name. A slot stays inactive (unseen) until its icon arrives. An
// icon becomes a picture of the engine's library named "more_apps_icon_<box>_<slot>", drawn at
// the size the slot's sprite already has. Main thread only.
#pragma once

#include <string_view>

#include "engine/game_object.h"
#include "services/more_apps/more_apps_screen.h"

namespace phom {

class UIController;

class MoreAppsWidgets final : public more_apps::MoreAppsScreen {
 public:
  explicit MoreAppsWidgets(UIController& ui) : ui_(ui) {}

  int SlotCount(int box) const override;
  void SetSlotName(int box, int slot, std::string_view name) override;
  void SetSlotIcon(int box, int slot, const more_apps::AppIcon& icon) override;
  void HideCaption() override;
  void ShowElement(std::string_view name) override;
  void HideElement(std::string_view name) override;

 private:
  engine::GameObject* Slot(int box, int slot) const;

  UIController& ui_;
};

}  // namespace phom
