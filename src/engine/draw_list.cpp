/*
 * Filters the scene's drawables down to those with something to show, copies each one's sort keys
 * beside it, sorts, and returns the bare items. Items point at live components, so a list is good
 * only while those exist.
 */
#include "engine/draw_list.h"

#include <algorithm>
#include <cstdint>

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
    std::uint64_t object;
    std::size_t added;
  };
  std::vector<Keyed> keyed;
  const std::vector<DrawItem>& drawables = scene.drawables();
  for (std::size_t i = 0; i < drawables.size(); ++i) {
    const DrawItem& item = drawables[i];
    // The cast gives both arms a common type, Component.
    const Component& component =
        item.sprite != nullptr ? static_cast<const Component&>(*item.sprite) : *item.label;
    if (!component.enabled()) continue;
    const GameObject& object = component.gameObject();
    if (!object.activeInHierarchy()) continue;
    int order = 0;
    if (item.sprite != nullptr) {
      if (!item.sprite->sprite()) continue;
      order = item.sprite->sortingOrder();
    } else {
      if (item.label->text().empty()) continue;
      order = item.label->sortingOrder();
    }
    keyed.push_back({item, order, object.position().z, object.creationIndex(), i});
  }
  // The components are listed in the order they were added, which within one object is its
  // component order.
  std::sort(keyed.begin(), keyed.end(), [](const Keyed& a, const Keyed& b) {
    if (a.order != b.order) return a.order < b.order;
    // With equal order, an item at z 3 is painted before one at z 1, which then covers it.
    if (a.z != b.z) return a.z > b.z;
    if (a.object != b.object) return a.object < b.object;
    // std::sort is not stable, so the index in the scene's list settles ties within one object.
    return a.added < b.added;
  });
  std::vector<DrawItem> items;
  items.reserve(keyed.size());
  for (const Keyed& k : keyed) items.push_back(k.item);
  return items;
}

}  // namespace phom::engine
