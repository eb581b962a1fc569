// Makers of the UI's widgets, each a scene object placed at a local position under its parent:
// an image (a sprite renderer), a text (a text label), and a button (an image with a touch area,
// a Button and its label as child "Label", drawn one step in front of the image and fading
// with it). And the
// lookup of a component anywhere in the scene, for the parts of the UI that find each other by
// type (the UI's sound player).
//
// Conventions: draw orders are absolute; a label is bold unless said otherwise. Main thread only.
#pragma once

#include <functional>
#include <string>

#include "engine/game_object.h"
#include "engine/scene.h"
#include "engine/sprite.h"
#include "engine/text_label.h"
#include "engine/ui_button.h"
#include "engine/vector.h"

namespace phom::engine {

struct TextStyle {
  float fontSize = 0.45f;
  Color color = kWhite;
  bool bold = true;
  Vector2 pivot{0.5f, 0.5f};
};

SpriteRenderer& MakeImage(Scene& scene, GameObject* parent, std::string name, Sprite sprite,
                          Vector3 local, int order);
TextLabel& MakeText(Scene& scene, GameObject* parent, std::string name, std::string text,
                    const TextStyle& style, Vector3 local, int order);
// The button's label is its object's child 0.
Button& MakeButton(Scene& scene, GameObject* parent, std::string name, Sprite image,
                   std::string label, const TextStyle& style, Vector3 local, int order,
                   std::function<void()> onClick);

// The button's label, or nullptr.
TextLabel* ButtonLabel(const Button& button);

// Keeps the alpha of its object's text label equal to the alpha of its parent's sprite, so a
// button's label fades in and out with its image.
class AlphaFollower : public Component {
 protected:
  void Start() override { LateUpdate(); }
  void LateUpdate() override;
};

// The first running component of this type in the scene, in creation order; nullptr if none.
template <class T>
T* FindComponentInScene(const Scene& scene) {
  for (GameObject* object : scene.Objects()) {
    if (!object->activeInHierarchy()) continue;
    if (T* found = object->GetComponent<T>()) return found;
  }
  return nullptr;
}

}  // namespace phom::engine
