/*
 * Drives each registered element through a small state machine, hidden, in, shown, out, with one
 * progress value from 0 to 1. Show and Hide change the state and the canvas at once, and Update
 * then moves progress by real time and lets Apply turn it into a position or an alpha. Since
 * progress is kept when the direction changes, a reversal starts from the current pose.
 */
#include "engine/ui_navigation.h"

#include <algorithm>

#include "engine/engine.h"
#include "engine/sprite.h"
#include "engine/tween.h"
#include "engine/ui_sound.h"

namespace phom::engine {

void UINavigation::Register(GameObject& element, Animation animation) {
  if (element.GetComponent<UICanvas>() == nullptr) element.AddComponent<UICanvas>();
  // The place and alpha are read here once and serve as the end pose of every later animation, so
  // a rising element moved elsewhere afterwards is pulled back by the next Apply.
  Element entry{element.ref(), element.name(), animation, element.localPosition()};
  if (const auto* sprite = element.GetComponent<SpriteRenderer>()) entry.alpha = sprite->color().a;
  element.GetComponent<UICanvas>()->SetEnabled(false);
  element.SetActive(false);
  elements_.push_back(std::move(entry));
}

UINavigation::Element* UINavigation::Find(std::string_view name, std::string_view category) {
  for (Element& element : elements_) {
    GameObject* object = element.object.get();
    // Entries whose object is gone are skipped, so callers may use the object and canvas of a
    // result without a check. Among duplicates the first registered wins.
    if (object == nullptr || element.name != name) continue;
    const auto* canvas = object->GetComponent<UICanvas>();
    if (canvas != nullptr && canvas->category() == category) return &element;
  }
  return nullptr;
}

const UINavigation::Element* UINavigation::Find(std::string_view name,
                                                std::string_view category) const {
  return const_cast<UINavigation*>(this)->Find(name, category);
}

void UINavigation::Show(std::string_view name, std::string_view category) {
  Element* element = Find(name, category);
  if (element == nullptr || element->state == State::kIn || element->state == State::kShown) {
    return;
  }
  GameObject& object = *element->object.get();
  // Only a start from fully hidden counts as fresh: turning back a panel that is still on its way
  // out does not play the clip again.
  const bool fresh = element->state == State::kHidden;
  element->state = State::kIn;
  object.SetActive(true);
  object.GetComponent<UICanvas>()->SetEnabled(true);
  // Sets the pose for the current progress at once, so a newly activated element does not appear
  // in its final place first.
  Apply(*element, object);
  if (fresh && element->animation == Animation::kRise && sound != nullptr && showClip) {
    sound->Play(*showClip);
  }
}

void UINavigation::Hide(std::string_view name, std::string_view category) {
  Element* element = Find(name, category);
  if (element == nullptr || element->state == State::kOut || element->state == State::kHidden) {
    return;
  }
  element->state = State::kOut;
  element->object.get()->GetComponent<UICanvas>()->SetEnabled(false);
}

bool UINavigation::IsShowing(std::string_view name, std::string_view category) const {
  const Element* element = Find(name, category);
  return element != nullptr && engine::IsShowing(element->object.get());
}

bool UINavigation::animating() const {
  return std::any_of(elements_.begin(), elements_.end(), [](const Element& element) {
    // Update skips an element whose object is gone, so its state would stay kIn or kOut and this
    // would report true forever without the object test.
    return element.object && (element.state == State::kIn || element.state == State::kOut);
  });
}

void UINavigation::Apply(Element& element, GameObject& object) {
  const float eased = Ease(element.progress);
  if (element.animation == Animation::kRise) {
    const Vector3 place = element.place;
    // At eased 0 the element is 0.45 below its place, at 0.5 it is 0.225 below, and at 1 it is
    // exactly there.
    object.SetLocalPosition({place.x, place.y - kRiseBy * (1 - eased), place.z});
    return;
  }
  if (auto* sprite = object.GetComponent<SpriteRenderer>()) {
    Color color = sprite->color();
    color.a = element.alpha * eased;
    sprite->SetColor(color);
  }
}

void UINavigation::Update() {
  const auto step = static_cast<float>(engine().time().realDeltaTime);
  for (Element& element : elements_) {
    GameObject* object = element.object.get();
    if (object == nullptr) continue;
    if (element.state == State::kIn) {
      // A step of 0.09 s adds 0.5, since a full show takes 0.18 s; the cap keeps a long frame from
      // overshooting.
      element.progress = std::min(1.0f, element.progress + step / static_cast<float>(kShowSeconds));
      if (element.progress >= 1) element.state = State::kShown;
      Apply(element, *object);
    } else if (element.state == State::kOut) {
      element.progress = std::max(0.0f, element.progress - step / static_cast<float>(kHideSeconds));
      Apply(element, *object);
      if (element.progress <= 0) {
        element.state = State::kHidden;
        object->SetActive(false);
      }
    }
  }
}

}  // namespace phom::engine
