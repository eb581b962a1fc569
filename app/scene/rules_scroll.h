// The rules panel's pages and the ways it scrolls besides its arrow buttons.
//
// Pages: the wrapped text is cut into pages of at most a window's lines, each cut after a line
// that ends a sentence (or at a gap between sections), so that no heading is left at the bottom
// of a page and no sentence runs on to the next; the column the panel scrolls holds every page
// padded to a whole window, so page k starts at line k × window. The arrows and Page Up / Page
// Down go from page to page; the mouse wheel (kWheelLines a notch), dragging the text (the lines
// follow the pointer) and Up / Down (a line) scroll by lines, the gap below a short page showing
// where it ends; Home and End go to the first and the last page. A line "Trang 2/5" says which
// page is in sight. The panel opens at its top whenever it is shown again.
// An arrow that would lead nowhere is not interactable: the up arrow at the top of the text,
// the down arrow at its last page, each greyed and silent.
//
// Conventions: RulesScroll sits on the panel's frame, whose touch area takes the taps that miss
// the panel's buttons; a drag scrolls only when it starts there (not on an arrow or the close
// button). The scroll position it moves is the view's target line. Main thread only.
#pragma once

#include <vector>

#include "engine/component.h"
#include "engine/text_label.h"
#include "engine/ui_button.h"
#include "engine/ui_scroll_view.h"
#include "scene/rules_text.h"

namespace phom::scene {

// The lines laid out on pages of at most `pageLines` lines: a page ends after a gap or after a
// line that ends a sentence, as late as fits, and starts with no gap. A sentence longer than a
// whole page is the one thing cut where the page ends.
std::vector<std::vector<RulesLine>> RulesPages(const std::vector<RulesLine>& lines, int pageLines);

class RulesScroll : public engine::Component {
 public:
  static constexpr float kWheelLines = 3;

  engine::ScrollView* view = nullptr;
  engine::Button* up = nullptr;
  engine::Button* down = nullptr;
  engine::TextLabel* indicator = nullptr;
  // Lines of a page: the window's, every page padded to it.
  int page = 1;

  int pageCount() const;
  // The page that fills most of the window, from 0.
  int currentPage() const;
  // To the start of the next page, or of the page whose lines are at the top of the window (the
  // one before when the window starts a page).
  void NextPage();
  void PreviousPage();

  // Greys the arrow of an end the text is at, brings back the other, and names the page.
  void Refresh();

 protected:
  void Start() override { Refresh(); }
  void Update() override;
  // Hidden: the next opening starts at the top.
  void OnDisable() override;

 private:
  enum class Drag { kNone, kScrolling, kElsewhere };
  void FollowDrag();

  float wheelLines_ = 0;  // a touchpad's part of a line, kept for its next move
  Drag drag_ = Drag::kNone;
  int dragFrom_ = 0;  // the target line when the drag started
};

}  // namespace phom::scene
