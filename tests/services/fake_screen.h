// A MoreAppsScreen that records what the panel did to it: each slot's name and icon, the
// caption, and the UI navigation calls in order.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "services/more_apps/more_apps_screen.h"

namespace phom::testing {

inline constexpr std::string_view kPlaceholder = "(scene placeholder)";

struct FakeSlot {
  std::string name{kPlaceholder};
  std::optional<more_apps::AppIcon> icon;
};

class FakeScreen : public more_apps::MoreAppsScreen {
 public:
  FakeScreen(int slots0, int slots1)
      : boxes{std::vector<FakeSlot>(slots0), std::vector<FakeSlot>(slots1)} {}

  int SlotCount(int box) const override { return static_cast<int>(boxes.at(box).size()); }
  void SetSlotName(int box, int slot, std::string_view name) override {
    boxes.at(box).at(slot).name = name;
  }
  void SetSlotIcon(int box, int slot, const more_apps::AppIcon& icon) override {
    boxes.at(box).at(slot).icon = icon;
  }
  void HideCaption() override { captionShown = false; }
  void ShowElement(std::string_view name) override {
    navigation.push_back("show " + std::string(name));
  }
  void HideElement(std::string_view name) override {
    navigation.push_back("hide " + std::string(name));
  }

  // The slot of a box that shows this name; nullptr when none does.
  const FakeSlot* Named(int box, std::string_view name) const {
    for (const FakeSlot& slot : boxes.at(box)) {
      if (slot.name == name) return &slot;
    }
    return nullptr;
  }
  bool Untouched(int box, int slot) const {
    const FakeSlot& s = boxes.at(box).at(slot);
    return s.name == kPlaceholder && !s.icon;
  }

  std::array<std::vector<FakeSlot>, 2> boxes;
  bool captionShown = true;
  std::vector<std::string> navigation;
};

}  // namespace phom::testing
