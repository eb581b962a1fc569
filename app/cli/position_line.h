// One position for `phom analyze --position` and `--position-batch`: a JSON object
//   {"current": 1, "strategy": "Bot7Controller", "step": "discard",
//    "seats": [{"hand": [...], "eaten": [...], "out": [...], "melds": [[...], ...]}, ... four
//    seats, seat 0 first]}
// with card codes as elsewhere ("hand" includes the eaten cards; a missing or null list is empty).
// "step" is the current seat's step, "take" (draw or eat), "discard" (the default) or "lay";
// "melds" are the seat's laid melds. The strategy's discard reads neither; a suggestion of the
// searching levels reads both (cli/suggest.h).
//
// Conventions: reading never throws; any problem (malformed JSON, a wrong type, an unknown key,
// card or strategy, a card in two places, a hand above ten cards) comes back as a message that
// names it, quoting at most a short piece of the input.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "cards/board_model.h"
#include "cards/seat.h"
#include "opponents/bot_basic_controller.h"

namespace phom::app {

enum class PositionStep { kTake, kDiscard, kLay };

struct PositionLine {
  TableState table;
  std::unique_ptr<BotBasicController> bot;
  PositionStep step = PositionStep::kDiscard;
  std::array<std::vector<CardList>, kSeatCount> melds{};
};

// Reads the text into `position`; answers what is wrong with it, or nothing when the position can
// be answered.
std::string ParsePositionLine(std::string_view text, const BoardModel& board,
                              PositionLine& position);

}  // namespace phom::app
