// A computer seat's discard choice, worked out over a table that nobody changes meanwhile: the
// snapshot the seat takes on the main thread before it hands the choice to a worker, or a position
// read from the command line.
#pragma once

#include "cards/seat.h"
#include "opponents/bot_basic_controller.h"

namespace phom {

struct DiscardChoice {
  // The hand without the cards of its best arrangement. Since that arrangement holds every eaten
  // card, an eaten card is never a candidate; with no arrangement the whole hand is.
  CardList list_hop_le;
  CardModel* card = nullptr;  // the strategy's answer, nullptr for none
};

// The cards the seat may choose to discard (hợp lệ: allowed): the hand without its best
// arrangement's cards.
CardList ListHopLe(const Seat& seat);

// The seat whose turn it is in `table` decides; `bot` may be nullptr, which answers none.
DiscardChoice ChooseDiscard(const TableState& table, BotBasicController* bot);

}  // namespace phom
