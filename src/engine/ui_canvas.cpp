/*
 * Visibility checks on canvases: one walks from an object up its parents and fails at the first
 * canvas not showing, passing when there is none; the other reads the panel's own canvas.
 */
#include "engine/ui_canvas.h"

#include "engine/game_object.h"

namespace phom::engine {

bool UnderShowingCanvases(const GameObject& object) {
  for (const GameObject* o = &object; o != nullptr; o = o->parent()) {
    const auto* canvas = o->GetComponent<UICanvas>();
    if (canvas != nullptr && !canvas->showing()) return false;
  }
  return true;
}

bool IsShowing(const GameObject* panel) {
  if (panel == nullptr) return false;
  const auto* canvas = panel->GetComponent<UICanvas>();
  return canvas != nullptr && canvas->showing();
}

}  // namespace phom::engine
