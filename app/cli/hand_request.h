// One question to `phom analyze`: a hand, the cards of it that were eaten, and optionally a card
// offered by the previous seat.
//
// Conventions: every card is the board's own object, so duplicates and containment compare
// identity. The hand keeps the order it was given in; the answers that list hand cards use it.
#pragma once

#include <cstddef>
#include <string>

#include "cards/card_list.h"

namespace phom::app {

// The host's dealt hand; no seat ever holds more, and the meld search takes no more.
inline constexpr std::size_t kMaxHandCards = 10;

struct HandRequest {
  CardList hand;
  CardList eaten;              // a subset of hand
  CardModel* offer = nullptr;  // absent: no eating question
  bool candidates = false;     // also list every candidate arrangement
};

// Names a hand of more than kMaxHandCards cards ("the hand holds 11 cards; ..."), or empty.
std::string HandSizeProblem(std::size_t cards, const std::string& hand);

// The first problem of the request as a message for the user, or empty when it can be answered.
std::string CheckHandRequest(const HandRequest& request);

}  // namespace phom::app
