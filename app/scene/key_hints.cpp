#include "scene/key_hints.h"

#include "engine/sprite.h"
#include "engine/ui_widgets.h"
#include "scene/ui_style.h"

namespace phom::scene {

namespace {

constexpr float kFontSize = 0.22f;
// A bold letter or digit of the UI's font is at most about this many ems wide: what the keycap
// leaves room for, and what a label is taken to need.
constexpr float kCharEms = 0.72f;
constexpr float kHeight = 0.32f;
constexpr float kPadding = 0.06f;
// From the keycap to the control's top and right edges (clear of a rounded corner), and to its
// label.
constexpr float kInset = 0.08f;
constexpr float kSideInset = 0.11f;
constexpr float kGap = 0.06f;

int CodePoints(const std::string& text) {
  int count = 0;
  for (const char c : text) count += (static_cast<unsigned char>(c) & 0xc0) != 0x80 ? 1 : 0;
  return count;
}

float TextWidth(const std::string& text, float fontSize) {
  return kCharEms * fontSize * static_cast<float>(CodePoints(text));
}

engine::TextLabel* LabelOf(engine::GameObject& control) {
  for (int i = 0; i < control.childCount(); ++i) {
    if (control.child(i)->name() == "Label")
      return control.child(i)->GetComponent<engine::TextLabel>();
  }
  return nullptr;
}

}  // namespace

engine::Vector2 KeyCapSize(const std::string& key) {
  return {2 * kPadding + TextWidth(key, kFontSize), kHeight};
}

void AddKeyHint(engine::Scene& scene, UiArt& art, engine::GameObject* control,
                const std::string& key) {
  auto* picture = control != nullptr ? control->GetComponent<engine::SpriteRenderer>() : nullptr;
  if (picture == nullptr || !picture->sprite()) return;
  const engine::Vector2 button = picture->sprite()->size;
  const engine::Vector2 size = KeyCapSize(key);
  const engine::Vector3 corner{button.x / 2 - kSideInset - size.x / 2,
                               button.y / 2 - kInset - size.y / 2, 0};
  // A label that would reach under the keycap moves left, as little as it has to: the keycap
  // is read after the label, as a shortcut beside a menu entry.
  if (engine::TextLabel* label = LabelOf(*control)) {
    engine::GameObject& text = label->gameObject();
    const float right = text.localPosition().x + TextWidth(label->text(), label->fontSize()) / 2;
    const float clear = corner.x - size.x / 2 - kGap;
    if (right > clear) {
      text.SetLocalPosition(text.localPosition() - engine::Vector3{right - clear, 0, 0});
    }
  }
  const int order = picture->sortingOrder();
  engine::SpriteRenderer& cap = engine::MakeImage(
      scene, control, "KeyHint", art.Box(size, {0, 0, 0, 1}, kHeight * 0.3f, {1, 1, 1, 1}), corner,
      order + 2);
  KeyCap& fade = cap.gameObject().AddComponent<KeyCap>();
  fade.name =
      &engine::MakeText(scene, control, "KeyName", key, ButtonText(kFontSize), corner, order + 3);
}

void KeyCap::LateUpdate() {
  const engine::GameObject* control = gameObject().parent();
  const auto* picture =
      control != nullptr ? control->GetComponent<engine::SpriteRenderer>() : nullptr;
  const float alpha = picture != nullptr ? picture->color().a : 1;
  if (auto* cap = gameObject().GetComponent<engine::SpriteRenderer>()) {
    engine::Color color = cap->color();
    color.a = kAlpha * alpha;
    cap->SetColor(color);
  }
  if (name != nullptr) {
    engine::Color color = name->color();
    color.a = alpha;
    name->SetColor(color);
  }
}

}  // namespace phom::scene
