// The state a deal's record leads to: the record of a deal in progress (the table's
// GameModel::record, or a game record file) played again in the model from its deal event,
// decision by decision, so a searching seat can be handed the table's deal as the model sees it,
// with what every seat has shown along the way (search/deal_state.h's discards and passes).
//
// Conventions: a record is outside input. Every decision it shows must be a legal move of the
// model where it stands, and every consequence the model draws must be the record's next event;
// the first place where they part is answered as one sentence naming the event.
#pragma once

#include <optional>
#include <string>

#include "cards/deal_record.h"
#include "search/deal_state.h"
#include "search/moves.h"

namespace phom::search {

// The decision the record's event shows at the state's step, or none when the event is no
// decision that step can take. At a send step anything but another send of the current seat
// shows the end of sending.
std::optional<Move> DecisionOf(const DealState& state, const DealEvent& event);

// The state after the record's last event, into `out`; empty when the record plays, else what is
// wrong with it. A record may stop anywhere, at a decision or between the consequences of one
// (the state is then the one after the decision and all its consequences). Ending a send step
// leaves no event of its own, so the caller says whether the seat that sent last is still at its
// send step (`sending`); if not, that step is ended.
std::string StateOfRecord(const DealRecord& record, bool send_cards, bool sending, DealState& out);

}  // namespace phom::search
