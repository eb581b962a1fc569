#include "presentation/list_card_view.h"

#include <cstddef>

#include "engine/sprite.h"
#include "presentation/card_view.h"
#include "presentation/view_utilities.h"

namespace phom {

void ListCardView::Start() { Measure(); }

void ListCardView::Measure() {
  scale = gameObject().localScale().x;
  if (const auto* renderer = gameObject().GetComponent<engine::SpriteRenderer>()) {
    const engine::Bounds bounds = renderer->bounds();
    width = bounds.size.x;
    height = bounds.size.y;
  }
}

void ListCardView::AddCardView(CardView& view) {
  listCardViews.push_back(&view);
  if (view.gameObject().parent() == &gameObject()) {
    // Released by this row and listed again: it has not moved.
    view.parent = this;
    return;
  }
  view.SetParent(*this);
}

// The centring term: (i - n / 2) in integer steps, plus half a step when n is even, puts the
// cards symmetric about the row: one card exactly on it, two at -/+ half a step.
float ListCardView::X(Align align, float x, int i, float d) const {
  const int n = static_cast<int>(listCardViews.size());
  switch (align) {
    case Align::kCenter: {
      const int e = (n + 1) % 2;
      return x + static_cast<float>(i - n / 2) * width * d +
             static_cast<float>(e) * d * width * 0.5f;
    }
    case Align::kLeft:
      return x + static_cast<float>(i) * width * d;
    case Align::kRight:
      return x + static_cast<float>(i - n + 1) * width * d;
  }
  return x;
}

int ListCardView::order() const {
  const auto* renderer = gameObject().GetComponent<engine::SpriteRenderer>();
  return renderer != nullptr ? renderer->sortingOrder() : 0;
}

void ListCardView::SortRow(Align align, float d, int order_band, bool keep_raised) {
  const engine::Vector3 row = gameObject().position();
  const int base = order();
  for (int i = 0; i < static_cast<int>(listCardViews.size()); ++i) {
    CardView& card = *listCardViews[static_cast<std::size_t>(i)];
    card.SetSize(1);
    card.setZIndex(i + order_band, gameObject(), base);
    const float x = X(align, row.x, i, d);
    float y = row.y;
    if (keep_raised && card.positionType == CardView::PositionType::UP && card.canClick) {
      y = card.gameObject().position().y;
      if (engine::GameObject* arrow = imgArrowGuide.get()) {
        arrow->SetPosition({x, arrow->position().y, 0});
      }
    }
    card.SetPosition(x, y, static_cast<float>(-i));
  }
}

void ListCardView::SortCenter(float d) { SortRow(Align::kCenter, d, 0, true); }
void ListCardView::SortLeft(float d) { SortRow(Align::kLeft, d, 0, false); }
void ListCardView::SortRight(float d) { SortRow(Align::kRight, d, 0, false); }
void ListCardView::SortCenterPhom(float d, int index_phom) {
  // Ten orders per band keep melds of up to ten cards apart: band 1 starts at 10, band 2 at 20.
  SortRow(Align::kCenter, d, 10 * index_phom, false);
}
void ListCardView::SortLeftPhom(float d, int index_phom) {
  SortRow(Align::kLeft, d, 10 * index_phom, false);
}
void ListCardView::SortRightPhom(float d, int index_phom) {
  SortRow(Align::kRight, d, 10 * index_phom, false);
}

void ListCardView::SortCenterVertical(float d) {
  const engine::Vector3 row = gameObject().position();
  const int n = static_cast<int>(listCardViews.size());
  const int e = (n + 1) % 2;
  const int base = order();
  for (int i = 0; i < n; ++i) {
    CardView& card = *listCardViews[static_cast<std::size_t>(i)];
    card.SetSize(1);
    // The bottom card is the first and draws in front of the ones above it.
    card.setZIndex(10 - i, gameObject(), base);
    const float y = row.y + static_cast<float>(i - n / 2) * height * d +
                    static_cast<float>(e) * d * height * 0.5f;
    card.SetPosition(row.x, y, static_cast<float>(-i));
  }
}

void ListCardView::MoveToParent() {
  const engine::Vector3 row = gameObject().position();
  for (CardView* card : listCardViews) {
    card->SetSize(1);
    card->SetPosition(row.x, row.y, 0);
  }
}

void ListCardView::Clear() {
  // The list holds plain pointers, so clearing it destroys no view.
  listCardViews.clear();
  Utilities::UnChild(gameObject());
}

void ListCardView::Release() {
  engine::GameObject& row = gameObject();
  // From the last child to the first, as Clear lets them go. The children mostly stand in the
  // order of the list, so each is looked for first just before where the one after it was found.
  const std::size_t n = listCardViews.size();
  std::size_t next = n;  // where the child after this one was found
  for (int i = row.childCount() - 1; i >= 0; --i) {
    engine::GameObject* child = row.child(i);
    std::size_t at = next;
    bool listed = false;
    for (std::size_t step = 0; step < n && !listed; ++step) {
      at = (at == 0 ? n : at) - 1;
      listed = &listCardViews[at]->gameObject() == child;
    }
    if (listed) {
      next = at;
    } else {
      child->SetParent(nullptr, true);
    }
  }
  listCardViews.clear();
}

}  // namespace phom
