// ScrollView: a column of lines (the children of its object, each a TextLabel) seen through a
// window `visibleLines` high. Scrolling moves the column smoothly to a new first line; a line
// partly out of the window fades, and lines wholly out of it are deactivated so they cost
// nothing to draw.
//
// Conventions: the object's position is the middle of the window's top line; line i sits
// `lineHeight` world units below line i - 1. The scroll position is a line number (0: the
// first line at the top), kept between 0 and the last page. It moves on real time. Main thread
// only.
#pragma once

#include "engine/component.h"

namespace phom::engine {

class ScrollView : public Component {
 public:
  // Lines per second at which the column catches up with a scroll, at the most.
  static constexpr float kCatchUp = 14;

  ScrollView(float lineHeight, int visibleLines)
      : lineHeight_(lineHeight), visibleLines_(visibleLines) {}

  int lineCount() const;
  int visibleLines() const { return visibleLines_; }
  // A window of another height (the panel was laid out again); the target stays within it.
  void SetVisibleLines(int lines);
  float lineHeight() const { return lineHeight_; }
  // The highest first line: the last page starts there.
  int lastFirstLine() const;
  // Moves the target by `lines` (negative: up), kept within the column.
  void Scroll(int lines);
  void ScrollTo(int firstLine);
  // Where the column is going, and where it is now.
  int targetLine() const { return target_; }
  float position() const { return position_; }
  // The column placed at its target at once.
  void Settle();
  void Layout();

 protected:
  void Start() override { Layout(); }
  void LateUpdate() override;

 private:
  float lineHeight_;
  int visibleLines_;
  int target_ = 0;
  float position_ = 0;
};

}  // namespace phom::engine
