// The UI's colours and text styles, shared by the table's dressing and the panels.
#pragma once

#include "engine/ui_widgets.h"
#include "engine/vector.h"

namespace phom::scene {

inline constexpr engine::Color kInkLight{0.97f, 0.94f, 0.85f, 1};
inline constexpr engine::Color kInkDark{0.2f, 0.11f, 0.0f, 1};
inline constexpr engine::Color kGold{1.0f, 0.86f, 0.45f, 1};
inline constexpr engine::Color kMuted{0.75f, 0.82f, 0.76f, 1};

inline engine::TextStyle ButtonText(float size, engine::Color color = kInkLight) {
  return {size, color, true, {0.5f, 0.5f}};
}

inline engine::TextStyle BodyText(float size, engine::Color color = kInkLight,
                                  engine::Vector2 pivot = {0.5f, 0.5f}) {
  return {size, color, false, pivot};
}

}  // namespace phom::scene
