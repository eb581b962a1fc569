// A line of text placed in the world: the 3D text label of the scene (deck counter, score
// board, chip changes).
//
// Conventions: fontSize is the font's em size in world units at scale 1 (a line of text is
// about 1.2 em high); the pivot is the point of the text's box that sits on the object's
// position, (0.5, 0.5) the centre, (0, 0.5) left-aligned. Text is UTF-8. A higher sortingOrder
// draws in front, in one order with the sprites (see draw_list.h). The window backend rasterises
// the text; the headless backend keeps it only to be read.
#pragma once

#include <string>
#include <string_view>

#include "engine/component.h"
#include "engine/vector.h"

namespace phom::engine {

class TextLabel : public Component {
 public:
  TextLabel() = default;
  TextLabel(std::string text, float fontSize) : text_(std::move(text)), fontSize_(fontSize) {}

  const std::string& text() const { return text_; }
  void SetText(std::string_view text) { text_ = text; }
  float fontSize() const { return fontSize_; }
  void SetFontSize(float size) { fontSize_ = size; }
  bool bold() const { return bold_; }
  void SetBold(bool bold) { bold_ = bold; }
  Color color() const { return color_; }
  void SetColor(Color color) { color_ = color; }
  Vector2 pivot() const { return pivot_; }
  void SetPivot(Vector2 pivot) { pivot_ = pivot; }
  int sortingOrder() const { return sortingOrder_; }
  void SetSortingOrder(int order) { sortingOrder_ = order; }

 private:
  std::string text_;
  float fontSize_ = 0.5f;
  bool bold_ = false;
  Color color_ = kWhite;
  Vector2 pivot_{0.5f, 0.5f};
  int sortingOrder_ = 0;
};

}  // namespace phom::engine
