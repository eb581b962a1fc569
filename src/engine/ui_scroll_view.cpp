/*
 * Eases a column of child lines towards a target line and shows those inside the window. Scroll
 * and ScrollTo change only target_; LateUpdate brings position_ after it, and Layout places and
 * fades the lines from position_. Settle skips the glide.
 */
#include "engine/ui_scroll_view.h"

#include <algorithm>
#include <cmath>

#include "engine/engine.h"

namespace phom::engine {

int ScrollView::lineCount() const { return gameObject().childCount(); }

int ScrollView::lastFirstLine() const { return std::max(0, lineCount() - visibleLines_); }

void ScrollView::SetVisibleLines(int lines) {
  visibleLines_ = std::max(lines, 1);
  ScrollTo(target_);
  Layout();
}

void ScrollView::Scroll(int lines) { ScrollTo(target_ + lines); }

void ScrollView::ScrollTo(int firstLine) { target_ = std::clamp(firstLine, 0, lastFirstLine()); }

void ScrollView::Settle() {
  position_ = static_cast<float>(target_);
  Layout();
}

void ScrollView::LateUpdate() {
  const auto goal = static_cast<float>(target_);
  if (position_ != goal) {
    const float step = kCatchUp * static_cast<float>(engine().time().realDeltaTime);
    // Most of the way at once, then a steady finish: quick but not a jump.
    const float distance = goal - position_;
    // At 1/60 s step is about 0.23: 3 lines to go shrink by 0.7, while at 0.2 to go the floor of
    // 0.05 takes over, so the column arrives instead of nearing the goal forever.
    const float move = std::max(std::abs(distance) * std::min(1.0f, step), std::min(step, 0.05f));
    position_ = std::abs(distance) <= move ? goal : position_ + std::copysign(move, distance);
  }
  Layout();
}

void ScrollView::Layout() {
  GameObject& column = gameObject();
  const auto last = static_cast<float>(visibleLines_ - 1);
  for (int i = 0; i < column.childCount(); ++i) {
    GameObject& line = *column.child(i);
    const float v = static_cast<float>(i) - position_;
    const float shown = std::clamp(1 - std::max(-v, v - last), 0.0f, 1.0f);
    line.SetActive(shown > 0);
    if (shown <= 0) continue;
    line.SetLocalPosition({line.localPosition().x, -v * lineHeight_, line.localPosition().z});
    if (auto* label = line.GetComponent<TextLabel>()) {
      Color color = label->color();
      color.a = shown;
      label->SetColor(color);
    }
  }
}

}  // namespace phom::engine
