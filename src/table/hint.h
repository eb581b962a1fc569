// The hint (gợi ý) for the human's turn: what the hard level would do at the step the human is
// at, and one short line of why, in the player's words, when there is a plain reason to give
// ("giữ 8♥ 9♥ chờ phỏm").
//
// Conventions: pure, over a copy of the deal's record, so it runs on a worker. The decision is
// the hard level's on the human seat's information view (table/searching_seat.h), so it reads no
// card hidden from the human; its generator is derived from the record, so the same moment gives
// the same hint.
#pragma once

#include <optional>
#include <string>

#include "cards/deal_record.h"
#include "search/decision.h"
#include "search/info_view.h"

namespace phom {

struct Hint {
  search::Decision decision;
  std::string why;  // empty when there is nothing short to say
};

// The hint for seat 0 after the record; none when it is not seat 0's decision. `sending`:
// whether seat 0 is at its send step.
std::optional<Hint> HintFor(const DealRecord& record, bool send_cards, bool sending);

// The line of why for `move` in `view` (the deciding seat's own).
std::string HintWhy(const search::InfoView& view, const search::Move& move);

}  // namespace phom
