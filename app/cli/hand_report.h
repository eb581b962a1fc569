// The answer of `phom analyze` for one hand, as the JSON object the command prints.
//
// Conventions: cards are written as card codes ("10H"), melds as arrays of codes in their stored
// order, arrangements as arrays of melds; an absent arrangement is null and counts 0 points and
// 0 cards. Keys keep the order in which they are documented.
#pragma once

#include <nlohmann/json.hpp>

#include "cli/hand_request.h"

namespace phom::app {

// Expects a request that CheckHandRequest accepted.
nlohmann::ordered_json AnalyzeHand(const HandRequest& request);

}  // namespace phom::app
