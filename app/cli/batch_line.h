// One input line of `phom analyze --batch`: a JSON object
//   {"hand": ["4C", ...], "eaten": [...], "offer": "8H", "candidates": true}
// in which only "hand" is required; null stands for an absent optional key.
//
// Conventions: reading never throws; any problem (malformed JSON, a wrong type, an unknown key or
// card, a hand above ten cards, an inconsistent hand) comes back as a message that names it,
// quoting at most a short piece of the input.
#pragma once

#include <string>
#include <string_view>

#include "cards/board_model.h"
#include "cli/hand_request.h"

namespace phom::app {

// Reads the line into `request`; answers what is wrong with it, or nothing when the request can be
// answered.
std::string ParseBatchLine(std::string_view line, const BoardModel& board, HandRequest& request);

}  // namespace phom::app
