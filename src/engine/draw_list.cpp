/*
 * Walks the scene's objects, picks out the enabled sprites and labels that have something to show,
 * sorts them with their keys attached, then strips the keys. The result holds raw pointers into
 * the scene, so it must be used before those components are freed.
 */
#include "engine/draw_list.h"

#include <algorithm>

#include "engine/game_object.h"
#include "engine/scene.h"
#include "engine/sprite.h"
#include "engine/text_label.h"

namespace phom::engine {

std::vector<DrawItem> CollectDrawList(const Scene& scene) {
  struct Keyed {
    DrawItem item;
    int order;
    float z;
  };
  std::vector<Keyed> keyed;
  for (GameObject* object : scene.Objects()) {
    if (!object->activeInHierarchy()) continue;
    const float z = object->position().z;
    for (const auto& component : object->components()) {
      if (!component->enabled()) continue;
      if (const auto* sprite = dynamic_cast<const SpriteRenderer*>(component.get())) {
        if (sprite->sprite()) keyed.push_back({{sprite, nullptr}, sprite->sortingOrder(), z});
      } else if (const auto* label = dynamic_cast<const TextLabel*>(component.get())) {
        if (!label->text().empty()) keyed.push_back({{nullptr, label}, label->sortingOrder(), z});
      }
    }
  }
  // Objects come in creation order, so a stable sort keeps ties in that order.
  std::stable_sort(keyed.begin(), keyed.end(), [](const Keyed& a, const Keyed& b) {
    // Order 1 at z 9 paints before order 2 at z 50; at equal order, z 9 paints before z 5.
    return a.order != b.order ? a.order < b.order : a.z > b.z;
  });
  std::vector<DrawItem> items;
  items.reserve(keyed.size());
  for (const Keyed& k : keyed) items.push_back(k.item);
  return items;
}

}  // namespace phom::engine
