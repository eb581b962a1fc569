#include "scene/rules_scroll.h"

#include <cmath>

#include "engine/engine.h"
#include "engine/input.h"
#include "engine/ui_canvas.h"

namespace phom::scene {

void RulesScroll::UpdateArrows() {
  if (view == nullptr) return;
  if (up != nullptr) up->SetInteractable(view->targetLine() > 0);
  if (down != nullptr) down->SetInteractable(view->targetLine() < view->lastFirstLine());
}

void RulesScroll::FollowDrag() {
  const engine::Input& input = engine().input();
  const std::optional<engine::Input::Drag>& drag = input.drag();
  if (!drag) {
    drag_ = Drag::kNone;
    return;
  }
  if (drag_ == Drag::kNone) {
    const engine::Vector3 start =
        engine().camera().ScreenToWorld({drag->start.x, drag->start.y, 0});
    const bool onText = engine::FrontmostAt(scene(), {start.x, start.y}) == &gameObject();
    drag_ = onText ? Drag::kScrolling : Drag::kElsewhere;
    dragFrom_ = view->targetLine();
  }
  if (drag_ == Drag::kScrolling) {
    // Up the screen brings the lines below into view, as a finger pushing a page up.
    const float units = (drag->position.y - drag->start.y) / engine().camera().pixelsPerUnit();
    view->ScrollTo(dragFrom_ + static_cast<int>(std::lround(units / view->lineHeight())));
  }
  if (drag->ended) drag_ = Drag::kNone;
}

void RulesScroll::Update() {
  if (view == nullptr || !engine::IsShowing(&gameObject())) {
    drag_ = Drag::kNone;
    return;
  }
  const engine::Input& input = engine().input();
  FollowDrag();
  // Away from the user goes back towards the top.
  wheelLines_ -= input.wheel() * kWheelLines;
  const float whole = std::trunc(wheelLines_);
  view->Scroll(static_cast<int>(whole));
  wheelLines_ -= whole;
  for (const engine::KeyPress& press : input.keyPresses()) {
    switch (press.key) {
      case engine::Key::kPageUp:
        view->Scroll(-page);
        break;
      case engine::Key::kPageDown:
        view->Scroll(page);
        break;
      case engine::Key::kUp:
        view->Scroll(-1);
        break;
      case engine::Key::kDown:
        view->Scroll(1);
        break;
      case engine::Key::kHome:
        view->ScrollTo(0);
        break;
      case engine::Key::kEnd:
        view->ScrollTo(view->lastFirstLine());
        break;
      default:
        break;
    }
  }
  UpdateArrows();
}

}  // namespace phom::scene
