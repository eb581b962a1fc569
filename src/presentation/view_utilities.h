// Helpers of the table views: the card shown by a sprite, a pulsing sprite, and emptying an
// object of its children.
//
// Utilities is a namespace so that other subsystems can add their own helpers to it (the saved
// game's card encodings) without touching the views.
#pragma once

#include "cards/board_model.h"
#include "engine/game_object.h"
#include "engine/routine.h"

namespace phom {

class CardView;

namespace Utilities {

// The board's card whose face the view shows now, or nullptr when it shows a back or any sprite
// that is not a face of the current GameSetting.
CardModel* GetCardModelByCardView(const CardView& view, const BoardModel& board);

// Pulses the alpha of the object's sprite between about 1.0 and 0.2, 0.03 a frame, until the
// object is destroyed or the routine is stopped. Start it on the component that owns the effect:
//   owner.StartRoutine(Utilities::Blink(badge.ref()));
engine::Routine Blink(engine::ObjectRef object);

// Gives every child no parent, from the last to the first; each keeps its world position.
void UnChild(engine::GameObject& object);
// Destroys every child, from the last to the first.
void DeleteChild(engine::GameObject& object);

}  // namespace Utilities
}  // namespace phom
