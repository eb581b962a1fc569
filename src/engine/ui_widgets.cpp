/*
 * Builds widgets by creating a scene object under a parent, placing it and adding the component
 * that draws it. MakeButton combines the other two makers: the image's object also carries the
 * touch area and the Button, and the label is a child text. AlphaFollower on that child copies the
 * image's alpha, so code that fades a button needs to change only the image.
 */
#include "engine/ui_widgets.h"

#include "engine/input.h"

namespace phom::engine {

namespace {

GameObject& Place(Scene& scene, GameObject* parent, std::string name, Vector3 local) {
  GameObject& object = scene.Create(std::move(name), parent);
  object.SetLocalPosition(local);
  return object;
}

}  // namespace

SpriteRenderer& MakeImage(Scene& scene, GameObject* parent, std::string name, Sprite sprite,
                          Vector3 local, int order) {
  auto& image =
      Place(scene, parent, std::move(name), local).AddComponent<SpriteRenderer>(std::move(sprite));
  image.SetSortingOrder(order);
  return image;
}

TextLabel& MakeText(Scene& scene, GameObject* parent, std::string name, std::string text,
                    const TextStyle& style, Vector3 local, int order) {
  auto& label = Place(scene, parent, std::move(name), local)
                    .AddComponent<TextLabel>(std::move(text), style.fontSize);
  label.SetColor(style.color);
  label.SetBold(style.bold);
  label.SetPivot(style.pivot);
  label.SetSortingOrder(order);
  return label;
}

Button& MakeButton(Scene& scene, GameObject* parent, std::string name, Sprite image,
                   std::string label, const TextStyle& style, Vector3 local, int order,
                   std::function<void()> onClick) {
  SpriteRenderer& picture =
      MakeImage(scene, parent, std::move(name), std::move(image), local, order);
  GameObject& object = picture.gameObject();
  object.AddComponent<TouchArea>();
  Button& button = object.AddComponent<Button>();
  button.onClick = std::move(onClick);
  // The label sits at the image's own position and one draw order above it, or it could be hidden
  // behind the picture. It must be the first child added, because ButtonLabel looks only at child
  // 0.
  MakeText(scene, &object, "Label", std::move(label), style, {}, order + 1)
      .gameObject()
      .AddComponent<AlphaFollower>();
  return button;
}

TextLabel* ButtonLabel(const Button& button) {
  const GameObject& object = button.gameObject();
  // Gives nullptr both for a button without children and for a first child that has no text label.
  return object.childCount() > 0 ? object.child(0)->GetComponent<TextLabel>() : nullptr;
}

void AlphaFollower::LateUpdate() {
  const GameObject* parent = gameObject().parent();
  auto* label = gameObject().GetComponent<TextLabel>();
  const auto* image = parent != nullptr ? parent->GetComponent<SpriteRenderer>() : nullptr;
  if (label == nullptr || image == nullptr) return;
  Color color = label->color();
  // Only the alpha is taken over, so the label keeps its own colour; an alpha set through
  // TextStyle is replaced by the image's.
  color.a = image->color().a;
  label->SetColor(color);
}

}  // namespace phom::engine
