/*
 * Turns a tap or a Click call into handler runs and keeps the button's looks in step with its
 * state. Click, Update and SetInteractable share pressed_ and the tint pair restore_ and tinted_,
 * which let a look be taken off without undoing a colour set by others. Update ends a press by the
 * clock and refreshes the hover look.
 */
#include "engine/ui_button.h"

#include <utility>

#include "engine/engine.h"
#include "engine/sprite.h"
#include "engine/ui_canvas.h"

namespace phom::engine {

namespace {

bool SameShade(Color a, Color b) { return a.r == b.r && a.g == b.g && a.b == b.b; }

}  // namespace

bool Button::Answers() const {
  return interactable_ && isActiveAndEnabled() && UnderShowingCanvases(gameObject());
}

SpriteRenderer* Button::Image() const { return gameObject().GetComponent<SpriteRenderer>(); }

bool Button::Click() {
  if (!Answers()) return false;
  if (!onClick && listeners_.empty()) return false;
  // Copies: a handler may add listeners or reload the scene around this button.
  const std::function<void()> main = onClick;
  const std::vector<std::function<void()>> more = listeners_;
  if (main) main();
  for (const auto& listener : more) {
    if (listener) listener();
  }
  // After the handlers, which may recolour this very image (a chosen card-back sample) or make
  // the button not interactable (an arrow that reached its end).
  if (interactable_) Press();
  return true;
}

void Button::SetInteractable(bool interactable) {
  if (interactable == interactable_) return;
  interactable_ = interactable;
  if (interactable) {
    Untint();
    return;
  }
  // Release comes before the grey tint: with pressed_ cleared, the timer in Update cannot later
  // strip the grey.
  Release();
  SetHovered(false);
  Tint(disabledTint);
}

void Button::Press() {
  pressed_ = true;
  releaseAt_ = engine().time().realTime + kPressedSeconds;
  engine().WakeIn(kPressedSeconds);
  Tint(pressedTint);
}

void Button::Release() {
  if (!std::exchange(pressed_, false)) return;
  Untint();
}

void Button::Tint(Color tint) {
  SpriteRenderer* image = Image();
  if (image == nullptr) return;
  const Color now = image->color();
  // A shade other than the last tint means the image was recoloured since, so that colour becomes
  // the one to restore. A second press during the first finds its own tint and keeps restore_: a
  // white image stays at 0.72 rather than sinking to about 0.52.
  if (!tinted_ || !SameShade(now, *tinted_)) restore_ = now;
  tinted_ = Color{restore_.r * tint.r, restore_.g * tint.g, restore_.b * tint.b, now.a};
  image->SetColor(*tinted_);
}

void Button::Untint() {
  if (!tinted_) return;
  const Color shown = *std::exchange(tinted_, std::nullopt);
  SpriteRenderer* image = Image();
  if (image == nullptr || !SameShade(image->color(), shown)) return;
  image->SetColor({restore_.r, restore_.g, restore_.b, image->color().a});
}

void Button::SetHovered(bool hovered) {
  if (hovered == hovered_) return;
  hovered_ = hovered;
  if (SpriteRenderer* image = Image()) image->SetHighlight(hovered ? kHoverHighlight : 0);
}

void Button::Update() {
  if (pressed_ && engine().time().realTime + kTimeEpsilon >= releaseAt_) Release();
  SetHovered(engine().input().hovered() == &gameObject() && Answers());
}

void Button::OnDisable() {
  // A greyed button has pressed_ false already, so Release leaves its grey in place.
  Release();
  SetHovered(false);
}

}  // namespace phom::engine
