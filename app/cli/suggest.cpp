/*
 * Asks the search what it would do in a described table position and gives the answer as JSON.
 * StateOf rebuilds the position as a deal of the search and checks that such a deal can hold it;
 * Suggest then narrows the deal to the current seat's view, has the search decide and writes the
 * move out. The first problem found ends the work with a message, and `out` is then left as it
 * was.
 */
#include "cli/suggest.h"

#include "cards/card_notation.h"
#include "search/card_rules.h"
#include "search/info_view.h"
#include "search/moves.h"

namespace phom::app {
namespace {

using nlohmann::ordered_json;

// The balance every seat starts with: far from the limits, so no payment is cut short.
constexpr int kChips = 5000;

std::string Code(search::Card card) {
  return CardCode(CardCodeValue{search::NumberOf(card), search::SuitOf(card)});
}

// The mask is read from the lowest card up, so the codes come in card order, and an empty mask
// gives an empty array.
ordered_json Codes(search::CardMask cards) {
  ordered_json codes = ordered_json::array();
  for (search::Card card = 0; card < search::kCards; ++card) {
    if (cards & search::CardBit(card)) codes.push_back(Code(card));
  }
  return codes;
}

// Returns the first problem found, or an empty string. After a message `state` is partly filled
// and must not be searched.
std::string StateOf(const PositionLine& position, search::DealState& state) {
  state = {};
  search::CardMask placed = 0;
  const int current = position.table.currentTurn;
  for (int s = 0; s < kSeatCount; ++s) {
    const Seat& from = position.table.seats[static_cast<std::size_t>(s)];
    search::SeatState& seat = state.seats[static_cast<std::size_t>(s)];
    for (const CardModel* card : from.list_hold) seat.hand.Push(search::CardOf(*card));
    // The length is tested before any discard is pushed, so a longer list never reaches the row.
    if (from.list_out.size() > static_cast<std::size_t>(search::kMaxRow)) {
      return "seat " + std::to_string(s) + " \"out\" holds more than " +
             std::to_string(search::kMaxRow) + " cards";
    }
    for (const CardModel* card : from.list_out) seat.out.Push(search::CardOf(*card));
    seat.eaten = search::MaskOf(from.list_eat);
    seat.eats = static_cast<std::uint8_t>(from.list_eat.size());
    seat.discarded = seat.out.Mask();
    for (const CardList& meld : position.melds[static_cast<std::size_t>(s)]) {
      seat.melds[seat.meld_count++] = search::MaskOf(meld);
    }
    seat.chips = kChips;
    // The search deals the hidden hands again with partners for their eaten cards: a position
    // without such partners has no deal to sample.
    if (seat.eaten != 0 && !search::HoldsEatenInMelds(seat)) {
      return "seat " + std::to_string(s) +
             ": its eaten cards do not each lie in a meld of its hand";
    }
    placed |= seat.hand.Mask() | seat.out.Mask();
    for (int k = 0; k < seat.meld_count; ++k) placed |= seat.melds[k];
  }
  // A card found in no hand, discard row or meld goes to the deck, lowest first: this order is not
  // a shuffle and says nothing about which card comes next.
  for (search::Card card = 0; card < search::kCards; ++card) {
    if (!(placed & search::CardBit(card))) state.deck.Push(card);
  }
  state.current = static_cast<std::uint8_t>(current);
  // Host and first to lay are both set to the current seat; neither is read from the position.
  state.host = state.current;
  state.first_to_lay = state.current;
  const search::SeatState& seat = state.Current();
  switch (position.step) {
    case PositionStep::kTake:
      state.step = search::Step::kTake;
      if (state.deck.empty()) return "step \"take\" needs a card left in the deck";
      break;
    case PositionStep::kDiscard:
      state.step = search::Step::kDiscard;
      if (seat.hand.empty()) return "step \"discard\" needs a card in the current seat's hand";
      break;
    case PositionStep::kLay:
      state.step = search::Step::kLayDown;
      if (seat.out.size() != search::kRowFull || seat.meld_count != 0) {
        return "step \"lay\" needs four discards in the current seat's \"out\" and no meld laid";
      }
      break;
  }
  return "";
}

std::string_view ActionName(search::MoveKind kind) {
  switch (kind) {
    case search::MoveKind::kDraw:
      return "draw";
    case search::MoveKind::kEat:
      return "eat";
    case search::MoveKind::kDiscard:
      return "discard";
    case search::MoveKind::kLay:
      return "lay";
    case search::MoveKind::kSend:
      return "send";
    case search::MoveKind::kEndSend:
      return "end_send";
  }
  return "?";
}

}  // namespace

std::string Suggest(const PositionLine& position, search::Level level, ordered_json& out) {
  search::DealState state;
  if (std::string error = StateOf(position, state); !error.empty()) return error;
  const search::InfoView view = search::ViewOf(state, state.current);
  // One fixed stream: the same position gets the same suggestion.
  search::Rng rng(1);
  const search::Decision decision = search::Decide(view, level, rng);
  const search::Move& move = decision.move;
  ordered_json melds = ordered_json::array();
  // The kind is tested in the loop condition, so `lay` is read for a laying move alone; any other
  // move leaves an empty array.
  for (int k = 0; move.kind == search::MoveKind::kLay && k < move.lay.count; ++k) {
    melds.push_back(Codes(move.lay.melds[k]));
  }
  // A draw, an eat, a lay or the end of sending gives null for the card.
  const bool carded =
      move.kind == search::MoveKind::kDiscard || move.kind == search::MoveKind::kSend;
  out = {{"action", ActionName(move.kind)},
         {"card", carded ? ordered_json(Code(move.card)) : nullptr},
         {"melds", melds},
         {"mean_chips", decision.mean_chips}};
  return "";
}

}  // namespace phom::app
