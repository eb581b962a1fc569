// Why a press of the human's controls does not apply at this moment of the deal: the deal is not
// in play, it is another seat's turn, or the human's turn is at another step. The rules' own
// refusals (what may be eaten, discarded, laid or sent) are in cards/move_refusals.h; these come
// first, since a move out of its step is refused whatever the cards.
#pragma once

#include "cards/move_refusals.h"
#include "match/game_model.h"
#include "table/human_step.h"

namespace phom {

// A press of the control of step `wanted` while the deal is in `state`, the turn is or is not
// the human's, and the table waits for `awaited`.
Refusal StepRefusal(GameModel::GameState state, bool humans_turn, HumanStep awaited,
                    HumanStep wanted);

// The sort control: any moment of a deal in play but while the human's own move is carried out,
// when the hand may change within the move (see GameController::SortListForMainPlayer).
Refusal SortRefusal(GameModel::GameState state, bool humans_turn, HumanStep awaited);

// The hint control: at any step of the human's turn that waits for a press.
Refusal HintRefusal(GameModel::GameState state, bool humans_turn, HumanStep awaited);

}  // namespace phom
