/*
 * Checks a hand question before it is answered and returns the first problem as a message. Size
 * and repeats come first, then how the eaten cards and the offer relate to the hand.
 */
#include "cli/hand_request.h"

#include "cards/card_notation.h"
#include "cards/hand_melds.h"

namespace phom::app {

// Ties this limit to the one of the meld search: changing either alone stops the build.
static_assert(static_cast<int>(kMaxHandCards) == meld_search::kMaxCards);

namespace {

std::string FirstRepeat(const CardList& cards, const std::string& where) {
  for (size_t i = 0; i < cards.size(); ++i) {
    // Each card is compared only with those before it, so it never meets itself, and an empty list
    // passes.
    for (size_t j = 0; j < i; ++j) {
      if (cards[i] == cards[j]) return "card " + CardCode(cards[i]) + " appears twice in " + where;
    }
  }
  return "";
}

}  // namespace

std::string HandSizeProblem(std::size_t cards, const std::string& hand) {
  if (cards <= kMaxHandCards) return "";
  return hand + " holds " + std::to_string(cards) + " cards; a hand holds at most " +
         std::to_string(kMaxHandCards);
}

std::string CheckHandRequest(const HandRequest& request) {
  if (std::string error = HandSizeProblem(request.hand.size(), "the hand"); !error.empty()) {
    return error;
  }
  if (std::string error = FirstRepeat(request.hand, "the hand"); !error.empty()) return error;
  if (std::string error = FirstRepeat(request.eaten, "the eaten cards"); !error.empty()) {
    return error;
  }
  // With repeats already refused, this makes the eaten cards a true subset of the hand.
  for (const CardModel* card : request.eaten) {
    if (!Contains(request.hand, card))
      return "eaten card " + CardCode(card) + " is not in the hand";
  }
  if (request.offer != nullptr && Contains(request.hand, request.offer)) {
    return "offered card " + CardCode(request.offer) + " is already in the hand";
  }
  return "";
}

}  // namespace phom::app
