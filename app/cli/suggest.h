// `phom analyze --position JSON --suggest LEVEL`: what a searching level (easy, hard, expert)
// would do in the position, added to the answer as
//   "suggest": {"action", "card", "melds", "mean_chips"}
// "action" is "draw", "eat", "discard" or "lay"; "card" the card discarded (else null); "melds"
// the melds laid, as card codes (else empty); "mean_chips" what the search expects the move to
// bring the current seat by the deal's end (0 for the easy level, which does not search).
//
// Conventions: the position becomes a deal of the search as the current seat sees it: its own
// hand, every seat's discards, eaten cards and melds, and the other hands and the deck as unseen
// cards (the position's other hands are not read beyond their sizes). A position that such a deal
// cannot hold comes back as a message.
#pragma once

#include <nlohmann/json.hpp>
#include <string>

#include "cli/position_line.h"
#include "search/opponent.h"

namespace phom::app {

// The suggestion into `out`; empty, or what is wrong with the position for a search.
std::string Suggest(const PositionLine& position, search::Level level, nlohmann::ordered_json& out);

}  // namespace phom::app
