// One position for `phom analyze --position` and `--position-batch`: a JSON object
//   {"current": 1, "strategy": "Bot7Controller",
//    "seats": [{"hand": [...], "eaten": [...], "out": [...]}, ... four seats, seat 0 first]}
// with card codes as elsewhere ("hand" includes the eaten cards; a missing or null list is empty).
//
// Conventions: reading never throws; any problem (malformed JSON, a wrong type, an unknown key,
// card or strategy, a card in two places, a hand above ten cards) comes back as a message that
// names it, quoting at most a short piece of the input.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "cards/board_model.h"
#include "cards/seat.h"
#include "opponents/bot_basic_controller.h"

namespace phom::app {

struct PositionLine {
  TableState table;
  std::unique_ptr<BotBasicController> bot;
};

// Reads the text into `position`; answers what is wrong with it, or nothing when the position can
// be answered.
std::string ParsePositionLine(std::string_view text, const BoardModel& board,
                              PositionLine& position);

}  // namespace phom::app
