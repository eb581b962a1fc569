#include "presentation/ui_button.h"

#include "engine/game_object.h"
#include "engine/sprite.h"

namespace phom {

namespace {

constexpr float kUnusableShade = 0.45f;

}  // namespace

void SetShown(engine::GameObject* control, bool shown) {
  if (control != nullptr) control->SetActive(shown);
}

bool IsShown(const engine::GameObject* control) {
  return control != nullptr && control->activeInHierarchy();
}

void SetUsable(engine::GameObject* control, bool usable) {
  auto* image = control != nullptr ? control->GetComponent<engine::SpriteRenderer>() : nullptr;
  if (image == nullptr) return;
  // The controls' images are drawn untinted; the alpha is the control's fade, left alone.
  const float shade = usable ? 1.0f : kUnusableShade;
  image->SetColor({shade, shade, shade, image->color().a});
}

}  // namespace phom
