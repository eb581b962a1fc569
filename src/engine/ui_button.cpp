#include "engine/ui_button.h"

#include "engine/engine.h"
#include "engine/sprite.h"
#include "engine/ui_canvas.h"

namespace phom::engine {

namespace {

bool SameShade(Color a, Color b) { return a.r == b.r && a.g == b.g && a.b == b.b; }

}  // namespace

bool Button::Click() {
  if (!isActiveAndEnabled() || !UnderShowingCanvases(gameObject())) return false;
  if (!onClick && listeners_.empty()) return false;
  // Copies: a handler may add listeners or reload the scene around this button.
  const std::function<void()> main = onClick;
  const std::vector<std::function<void()>> more = listeners_;
  if (main) main();
  for (const auto& listener : more) {
    if (listener) listener();
  }
  // After the handlers, which may recolour this very image (a chosen card-back sample).
  Press();
  return true;
}

void Button::Press() {
  auto* image = gameObject().GetComponent<SpriteRenderer>();
  if (image == nullptr) return;
  const Color now = image->color();
  if (!pressed_ || !SameShade(now, tinted_)) restore_ = now;
  pressed_ = true;
  releaseAt_ = engine().time().realTime + kPressedSeconds;
  tinted_ = {restore_.r * pressedTint.r, restore_.g * pressedTint.g, restore_.b * pressedTint.b,
             now.a};
  image->SetColor(tinted_);
}

// A colour someone else set while pressed is theirs to keep.
void Button::Release() {
  if (!pressed_) return;
  pressed_ = false;
  auto* image = gameObject().GetComponent<SpriteRenderer>();
  if (image == nullptr || !SameShade(image->color(), tinted_)) return;
  image->SetColor({restore_.r, restore_.g, restore_.b, image->color().a});
}

void Button::Update() {
  if (pressed_ && engine().time().realTime + kTimeEpsilon >= releaseAt_) Release();
}

}  // namespace phom::engine
