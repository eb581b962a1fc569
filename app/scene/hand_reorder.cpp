/*
 * Turns the engine's drag into a move within the human's hand, as a small state machine run from
 * LateUpdate. Grab decides once, from the point where the drag began, whether a hand card is held.
 * While it is, the card's x follows the pointer, and Drop turns its final x into an index for the
 * table controller.
 */
#include "scene/hand_reorder.h"

#include <algorithm>

#include "engine/engine.h"
#include "engine/input.h"
#include "presentation/list_card_view.h"
#include "presentation/player_view.h"

namespace phom::scene {

ListCardView* HandReorder::hand() const {
  const PlayerView* seat = table != nullptr ? table->playerViews[0] : nullptr;
  return seat != nullptr ? seat->listHold : nullptr;
}

void HandReorder::Grab(engine::Vector3 start) {
  // Set before the checks, so a refused start stays refused: LateUpdate calls Grab only from kNone
  // and would otherwise try again on every frame of the same drag.
  drag_ = Drag::kElsewhere;
  const ListCardView* row = hand();
  engine::GameObject* under = engine::FrontmostAt(scene(), {start.x, start.y});
  CardView* card = under != nullptr ? under->GetComponent<CardView>() : nullptr;
  if (row == nullptr || card == nullptr || !card->canClick ||
      std::find(row->listCardViews.begin(), row->listCardViews.end(), card) ==
          row->listCardViews.end()) {
    return;
  }
  drag_ = Drag::kCard;
  card_ = card;
  // Keeps the card from jumping to the pointer: a card at x 2.0 seized at 2.3 gives -0.3, so a
  // pointer at 3.0 puts it at 2.7.
  grab_ = card->gameObject().position().x - start.x;
  const auto* base = row->gameObject().GetComponent<engine::SpriteRenderer>();
  if (engine::SpriteRenderer* picture = card->renderer()) {
    picture->SetSortingOrder((base != nullptr ? base->sortingOrder() : 0) + kAboveHand);
  }
}

void HandReorder::Drop() {
  drag_ = Drag::kNone;
  const ListCardView* row = hand();
  if (row == nullptr || card_ == nullptr) return;
  const float x = card_->gameObject().position().x;
  // The held card is left out of the count. With cards at 0, 1, 2 and 3, the first one dropped at
  // 2.5 has two others to its left and goes to index 2.
  const auto left = std::count_if(row->listCardViews.begin(), row->listCardViews.end(),
                                  [&](const CardView* other) {
                                    return other != card_ && other->gameObject().position().x < x;
                                  });
  table->MoveInHandForMainPlayer(*card_, static_cast<int>(left));
  card_ = nullptr;
}

void HandReorder::LateUpdate() {
  const std::optional<engine::Input::Drag>& drag = engine().input().drag();
  if (!drag) {
    // A drag always ends with a frame marked so; one cut short still puts the card back.
    if (drag_ == Drag::kCard) Drop();
    drag_ = Drag::kNone;
    return;
  }
  const engine::Camera& camera = engine().camera();
  if (drag_ == Drag::kNone) Grab(camera.ScreenToWorld({drag->start.x, drag->start.y, 0}));
  if (drag_ == Drag::kCard) {
    const engine::Vector3 at = camera.ScreenToWorld({drag->position.x, drag->position.y, 0});
    engine::Vector3 place = card_->gameObject().position();
    place.x = at.x + grab_;
    card_->gameObject().SetPosition(place);
    if (drag->ended) Drop();
  }
  // Drop has already reset a held card's state; this clears kElsewhere, so the next drag is
  // examined afresh.
  if (drag->ended) drag_ = Drag::kNone;
}

}  // namespace phom::scene
