// The play-by-play of a deal in plain Vietnamese, read from its record: the lines of the table's
// log, of `phom replay`, and of the result panel's chip reasons. One place words them, so the
// screen and the replay always say the same thing.
#pragma once

#include <string>
#include <vector>

#include "cards/deal_record.h"

namespace phom {

// Who reads the lines: the table's player sees only what a seat at the table sees (the cards the
// others draw stay hidden); everyone sees every card (a replay).
enum class Viewer { kPlayer, kEveryone };

// "Bạn" for seat 0, "Máy 1" to "Máy 3".
std::string SeatName(int seat);
// The cards separated by spaces.
std::string CardsText(const RecordCards& cards);

// One line per happening, in order. An eat and the payment it causes read as one line.
std::vector<std::string> PlayByPlay(const DealRecord& record, Viewer viewer);

// A payment as the result panel lists it under `seat`, with the chips it made that seat gain
// (+) or lose (−): "Máy 2 ăn chốt của Bạn: −8".
std::string PaymentLine(const Payment& payment, int seat);
// A seat's chip change for the deal, signed as the payment lines are: "+12", "−8", "0".
std::string ChipChange(int amount);

}  // namespace phom
