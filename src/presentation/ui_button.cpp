#include "presentation/ui_button.h"

#include "engine/game_object.h"

namespace phom {

void SetShown(engine::GameObject* control, bool shown) {
  if (control != nullptr) control->SetActive(shown);
}

bool IsShown(const engine::GameObject* control) {
  return control != nullptr && control->activeInHierarchy();
}

}  // namespace phom
