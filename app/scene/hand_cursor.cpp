/*
 * Keeps a place and a card in step over a hand row that other code changes. Follow matches the
 * pair to the row as it stands, and Shown, which Step and Lift call first, adds the first showing.
 * LateUpdate follows again each frame and moves the ring to the card's picture.
 */
#include "scene/hand_cursor.h"

#include <algorithm>

#include "engine/game_object.h"

namespace phom::scene {

bool HandCursor::Follow() {
  const ListCardView* hand = row();
  if (hand == nullptr || hand->listCardViews.empty()) place_ = -1;
  if (place_ < 0) {
    card_ = nullptr;
    return false;
  }
  const std::vector<CardView*>& cards = hand->listCardViews;
  // The card wins over the index: after a sort moves it from place 2 to 6, the cursor goes to 6.
  if (const auto at = std::find(cards.begin(), cards.end(), card_); at != cards.end()) {
    place_ = static_cast<int>(at - cards.begin());
  } else {
    // With its card gone the index stays, clamped to the row: place 8 with eight cards left
    // becomes 7.
    place_ = std::min(place_, static_cast<int>(cards.size()) - 1);
    card_ = cards[static_cast<std::size_t>(place_)];
  }
  return true;
}

// False also when this call has just placed the cursor, which makes Step and Lift stop there on
// the first press.
bool HandCursor::Shown() {
  if (Follow()) return true;
  const ListCardView* hand = row();
  if (hand == nullptr || hand->listCardViews.empty()) return false;
  const std::vector<CardView*>& cards = hand->listCardViews;
  const auto raised = std::find_if(cards.begin(), cards.end(), [](const CardView* card) {
    return card->positionType == CardView::PositionType::UP && card->canClick;
  });
  place_ = raised != cards.end() ? static_cast<int>(raised - cards.begin()) : 0;
  card_ = cards[static_cast<std::size_t>(place_)];
  return false;
}

void HandCursor::Step(int by) {
  if (!Shown()) return;
  const std::vector<CardView*>& cards = row()->listCardViews;
  place_ = std::clamp(place_ + by, 0, static_cast<int>(cards.size()) - 1);
  card_ = cards[static_cast<std::size_t>(place_)];
}

void HandCursor::Lift(bool up) {
  if (!Shown()) return;
  const bool raised = card_->positionType == CardView::PositionType::UP;
  // Pick is left out when the card is already as asked, so a repeated Up does not act again.
  if (raised != up) card_->Pick();
}

CardView* HandCursor::card() const { return place_ >= 0 ? card_ : nullptr; }

void HandCursor::LateUpdate() {
  if (ring == nullptr) return;
  const bool shown = Follow();
  ring->gameObject().SetActive(shown);
  if (!shown) return;
  const engine::SpriteRenderer* picture = card_->renderer();
  if (picture == nullptr) return;
  engine::GameObject& around = ring->gameObject();
  around.SetPosition(picture->bounds().center);
  around.SetLocalScale(card_->gameObject().lossyScale());
  const auto* base = row()->gameObject().GetComponent<engine::SpriteRenderer>();
  ring->SetSortingOrder((base != nullptr ? base->sortingOrder() : 0) + kAboveHand);
}

}  // namespace phom::scene
