/*
 * Rebuilds a deal's state by replaying its record. The first event sets up the deal; after that
 * DecisionOf reads the next event as a move, IsLegal checks it, and Apply plays it and appends the
 * resulting events to a second record, which is compared with the given one after each move.
 */
#include "search/record_state.h"

#include <optional>

#include "search/apply.h"
#include "search/deal_events.h"
#include "search/deal_start.h"
#include "search/moves.h"

namespace phom::search {
namespace {

// One unreadable code voids the whole set; a repeated code adds nothing.
std::optional<CardMask> MaskOfCodes(const RecordCards& codes) {
  CardMask mask = 0;
  for (CardCodeValue code : codes) {
    const std::optional<Card> card = CardOfCode(code);
    if (!card) return std::nullopt;
    mask |= CardBit(*card);
  }
  return mask;
}

// The event shows the meld as it stands after the send, so the index is found by adding the card
// to each of the owner's melds: 0b0111 with card 3 matches 0b1111.
std::optional<Move> SendOf(const DealState& state, const DealEvent& event) {
  const std::optional<Card> card = CardOfCode(event.card);
  if (!card || event.to < 0 || event.to >= kSeatCount || event.melds.size() != 1) {
    return std::nullopt;
  }
  const std::optional<CardMask> after = MaskOfCodes(event.melds.front());
  const SeatState& owner = state.seats[event.to];
  for (int k = 0; after && k < owner.meld_count; ++k) {
    if ((owner.melds[k] | CardBit(*card)) == *after) return Move::Send(*card, event.to, k);
  }
  return std::nullopt;
}

}  // namespace

std::optional<Move> DecisionOf(const DealState& state, const DealEvent& event) {
  // Settled before the seat check below, because another seat's event is itself a sign that
  // sending has ended.
  if (state.step == Step::kSend) {
    // Anything but another send of this seat ends its send step.
    if (event.kind != DealEventKind::kSend || event.seat != state.current) return Move::EndSend();
    return SendOf(state, event);
  }
  if (event.seat != state.current) return std::nullopt;
  const std::optional<Card> card = CardOfCode(event.card);
  switch (state.step) {
    case Step::kTake:
      if (event.kind == DealEventKind::kDraw) return Move::Draw();
      if (event.kind == DealEventKind::kEat) return Move::Eat();
      return std::nullopt;
    case Step::kDiscard:
      if (event.kind != DealEventKind::kDiscard || !card) return std::nullopt;
      return Move::Discard(*card);
    case Step::kLayDown: {
      // The cap bounds the writes through count++ below. An event with no melds becomes a lay of
      // nothing.
      if (event.kind != DealEventKind::kLay || event.melds.size() > 3) return std::nullopt;
      Arrangement lay;
      for (const RecordCards& meld : event.melds) {
        const std::optional<CardMask> mask = MaskOfCodes(meld);
        if (!mask) return std::nullopt;
        lay.melds[lay.count++] = *mask;
      }
      return Move::Lay(lay);
    }
    case Step::kSend:
    case Step::kOver:
      break;
  }
  return std::nullopt;
}

std::string StateOfRecord(const DealRecord& record, bool send_cards, bool sending, DealState& out) {
  if (record.empty()) return "the record is empty";
  DealSetup setup;
  if (std::string error = ReadDealEvent(record.front(), send_cards, setup); !error.empty()) {
    return error;
  }
  DealRecord mine;
  DealState state = StartDeal(setup, &mine);
  // Compares only the events both records have, so a replay that runs past a record cut off
  // between consequences still passes.
  const auto parted = [&]() -> std::string {
    for (std::size_t i = 0; i < mine.size() && i < record.size(); ++i) {
      if (!(mine[i] == record[i])) {
        return "event " + std::to_string(i + 1) +
               " of the record is not what the rules make of "
               "the deal there";
      }
    }
    return "";
  };
  if (std::string error = parted(); !error.empty()) return error;
  while (mine.size() < record.size()) {
    // The replay's length is the index of the next event to explain: a move that appends three
    // events advances it by three. Ending a send step may append none, and the same event is then
    // read again at the new step.
    const std::size_t at = mine.size();
    const std::string where = "event " + std::to_string(at + 1) + " of the record";
    if (state.over()) return where + " comes after the deal's end";
    const std::optional<Move> move = DecisionOf(state, record[at]);
    if (!move) return where + " is no decision of the seat whose turn it is";
    if (!IsLegal(state, *move)) return where + " is a move the rules do not allow there";
    Apply(state, *move, &mine);
    if (std::string error = parted(); !error.empty()) return error;
  }
  if (state.step == Step::kSend && !sending) {
    Apply(state, Move::EndSend(), &mine);
    // Whatever the end of the step leads to (a win, the deck's end) would have been recorded.
    if (mine.size() != record.size()) return "the record stops before the end its sends led to";
  }
  // Written only on success, so a refused record leaves the caller's state untouched.
  out = state;
  return "";
}

}  // namespace phom::search
