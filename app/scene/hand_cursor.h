// HandCursor: the keyboard's place in the human's hand, shown as a gold ring around one card. Left
// and Right move it from card to card, Up raises the card under it and Down lowers it, each as a
// tap on that card would (so the discard step keeps one card raised, the lay-down step any
// number).
//
// Conventions: hidden until an arrow key is pressed, and that first press only shows it, on the
// raised card or else the hand's first card, so a player sees where it is before it acts. It
// follows its card when the hand is laid out again (a draw, a sort, a drag), keeps its place in
// the hand when its card leaves it, and hides when the hand is empty, so each deal starts
// without it. It stops at either end of the hand. Main thread only.
#pragma once

#include "engine/component.h"
#include "engine/sprite.h"
#include "presentation/card_view.h"
#include "presentation/list_card_view.h"
#include "presentation/ui_controller.h"

namespace phom::scene {

class HandCursor : public engine::Component {
 public:
  // Draw orders above the hand row's own, over every card of the hand.
  static constexpr int kAboveHand = 20;

  // The UI, whose hand row is the human's; and the ring, an object of its own that the cursor
  // shows and places.
  const UIController* ui = nullptr;
  engine::SpriteRenderer* ring = nullptr;

  // Left (-1) or Right (+1).
  void Step(int by);
  // Up (true) or Down (false).
  void Lift(bool up);
  // The card under the cursor, or nullptr while it is hidden.
  CardView* card() const;

 protected:
  void LateUpdate() override;

 private:
  const ListCardView* row() const { return ui != nullptr ? ui->listHoldMainPlayer : nullptr; }
  // Brings the place up to date with the hand as it is now; false when hidden.
  bool Follow();
  // Shows the cursor if it is hidden; true when it was already shown.
  bool Shown();

  int place_ = -1;  // in the hand row; below 0 hidden
  CardView* card_ = nullptr;
};

}  // namespace phom::scene
