/*
 * Cuts the rules into pages and turns arrows, wheel, drag and keys into moves of the view's target
 * line. Update takes the drag first, then the wheel, then the keys, and ends with Refresh, so the
 * arrows and the page label match the line reached in that frame. Page numbers are worked out from
 * the target line, never stored.
 */
#include "scene/rules_scroll.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/engine.h"
#include "engine/input.h"
#include "engine/ui_canvas.h"

namespace phom::scene {

namespace {

bool MayEndPageAfter(const RulesLine& line) {
  return line.kind == RulesLine::Kind::kGap ||
         (line.kind == RulesLine::Kind::kText && line.endsSentence);
}

}  // namespace

std::vector<std::vector<RulesLine>> RulesPages(const std::vector<RulesLine>& lines, int pageLines) {
  std::vector<std::vector<RulesLine>> pages;
  // At least one line per page, so the loop advances even when pageLines is 0 or negative.
  const std::size_t room = static_cast<std::size_t>(std::max(1, pageLines));
  std::size_t at = 0;
  while (at < lines.size()) {
    if (lines[at].kind == RulesLine::Kind::kGap) {
      ++at;
      continue;
    }
    const std::size_t limit = std::min(lines.size(), at + room);
    std::size_t end = limit;
    if (limit < lines.size()) {
      end = at;
      for (std::size_t i = limit; i > at && end == at; --i) {
        if (MayEndPageAfter(lines[i - 1])) end = i;
      }
      if (end == at) end = limit;
    }
    std::vector<RulesLine> page(lines.begin() + static_cast<std::ptrdiff_t>(at),
                                lines.begin() + static_cast<std::ptrdiff_t>(end));
    while (page.back().kind == RulesLine::Kind::kGap) page.pop_back();
    pages.push_back(std::move(page));
    at = end;
  }
  return pages;
}

int RulesScroll::pageCount() const {
  if (view == nullptr) return 1;
  // Rounds up: 11 lines on pages of 5 give (11 + 4) / 5 = 3. page must be above 0.
  return std::max(1, (view->lineCount() + page - 1) / page);
}

int RulesScroll::currentPage() const {
  if (view == nullptr) return 0;
  return std::min(pageCount() - 1, (view->targetLine() + page / 2) / page);
}

void RulesScroll::NextPage() {
  if (view != nullptr) view->ScrollTo((view->targetLine() / page + 1) * page);
}

void RulesScroll::PreviousPage() {
  if (view != nullptr) view->ScrollTo(((view->targetLine() + page - 1) / page - 1) * page);
}

void RulesScroll::Refresh() {
  if (view == nullptr) return;
  if (up != nullptr) up->SetInteractable(view->targetLine() > 0);
  if (down != nullptr) down->SetInteractable(view->targetLine() < view->lastFirstLine());
  if (indicator != nullptr) {
    indicator->SetText("Trang " + std::to_string(currentPage() + 1) + "/" +
                       std::to_string(pageCount()));
  }
}

void RulesScroll::OnDisable() {
  drag_ = Drag::kNone;
  wheelLines_ = 0;
  if (view == nullptr) return;
  view->ScrollTo(0);
  view->Settle();
  Refresh();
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
    // Decided once, where the drag began, and kept until it ends, even if the pointer crosses a
    // button.
    const bool onText = engine::FrontmostAt(scene(), {start.x, start.y}) == &gameObject();
    drag_ = onText ? Drag::kScrolling : Drag::kElsewhere;
    dragFrom_ = view->targetLine();
  }
  if (drag_ == Drag::kScrolling) {
    // Up the screen brings the lines below into view, as a finger pushing a page up.
    const float units = (drag->position.y - drag->start.y) / engine().camera().pixelsPerUnit();
    // Measured from the drag's start, not from the last frame, so rounding to whole lines does not
    // add up.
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
  // Only whole lines scroll: half a notch gives -1.5, moves by -1 and keeps -0.5.
  const float whole = std::trunc(wheelLines_);
  view->Scroll(static_cast<int>(whole));
  wheelLines_ -= whole;
  for (const engine::KeyPress& press : input.keyPresses()) {
    switch (press.key) {
      case engine::Key::kPageUp:
        PreviousPage();
        break;
      case engine::Key::kPageDown:
        NextPage();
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
  Refresh();
}

}  // namespace phom::scene
