// HandReorder: a drag that starts on a card of the human's hand slides that card along the hand,
// drawn over the others, and where it is let go the table puts it at that place of the hand (the
// number of the hand's other cards left of it), which the saved deal keeps
// (GameController::MoveInHandForMainPlayer, which also answers a move it refuses). The card keeps
// its height: a raised card stays raised.
//
// Conventions: a drag that starts elsewhere, or on a card the player may not choose now, does
// nothing here. The card is placed in LateUpdate, after the frame's tweens, so a layout still
// under way does not pull it back while it is held. Main thread only.
#pragma once

#include "engine/component.h"
#include "presentation/card_view.h"
#include "table/game_controller.h"

namespace phom::scene {

class HandReorder : public engine::Component {
 public:
  // Draw orders above the hand row's own while a card is held.
  static constexpr int kAboveHand = 30;

  GameController* table = nullptr;

 protected:
  void LateUpdate() override;

 private:
  enum class Drag { kNone, kCard, kElsewhere };
  void Grab(engine::Vector3 start);
  void Drop();
  ListCardView* hand() const;

  Drag drag_ = Drag::kNone;
  CardView* card_ = nullptr;
  float grab_ = 0;  // the card's x less the pointer's, world units
};

}  // namespace phom::scene
