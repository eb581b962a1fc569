/*
 * Turns a box number and a slot index into scene objects held by the UI controller, then writes an
 * app's name or icon into them. The name and icon setters both resolve their target through Slot,
 * so a missing box, index or component leaves the screen unchanged. Panel requests go on to the UI
 * navigation by name, and are dropped while there is none.
 */
#include "presentation/ui_more_apps.h"

#include <string>

#include "engine/engine.h"
#include "presentation/ui_controller.h"

namespace phom {

namespace {

// Only boxes 0 and 1 exist; another number gives nullptr, which SlotCount reports as 0 slots.
engine::GameObject* Box(const UIController& ui, int box) {
  return box == 0 ? ui.boxMoreApps : box == 1 ? ui.boxMoreApps2 : nullptr;
}

}  // namespace

engine::GameObject* MoreAppsWidgets::Slot(int box, int slot) const {
  engine::GameObject* parent = Box(ui_, box);
  if (parent == nullptr || slot < 0 || slot >= parent->childCount()) return nullptr;
  return parent->child(slot);
}

int MoreAppsWidgets::SlotCount(int box) const {
  const engine::GameObject* parent = Box(ui_, box);
  return parent != nullptr ? parent->childCount() : 0;
}

void MoreAppsWidgets::SetSlotName(int box, int slot, std::string_view name) {
  engine::GameObject* object = Slot(box, slot);
  if (object == nullptr || object->childCount() == 0) return;
  if (auto* text = object->child(0)->GetComponent<engine::TextLabel>()) text->SetText(name);
}

void MoreAppsWidgets::SetSlotIcon(int box, int slot, const more_apps::AppIcon& icon) {
  engine::GameObject* object = Slot(box, slot);
  if (object == nullptr) return;
  auto* image = object->GetComponent<engine::SpriteRenderer>();
  if (image == nullptr) return;
  const std::string name = "more_apps_icon_" + std::to_string(box) + "_" + std::to_string(slot);
  ui_.engine().images().Add(name, icon.image);
  // Read before SetSprite replaces the old sprite, so the icon keeps the slot's size; a slot
  // without a sprite gets 1 by 1.
  const engine::Vector2 size = image->sprite() ? image->sprite()->size : engine::Vector2{1, 1};
  image->SetSprite(engine::Sprite{name, size, {0.5f, 0.5f}});
  object->SetActive(true);
}

void MoreAppsWidgets::HideCaption() {
  if (engine::GameObject* caption = ui_.scene().Find("txtGameKhac")) caption->SetActive(false);
}

void MoreAppsWidgets::ShowElement(std::string_view name) {
  if (ui_.navigation != nullptr) ui_.navigation->Show(name);
}

void MoreAppsWidgets::HideElement(std::string_view name) {
  if (ui_.navigation != nullptr) ui_.navigation->Hide(name);
}

}  // namespace phom
