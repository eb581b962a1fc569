/*
 * Picks a move for seat 0 by running the hard-level search on a view built from the deal's record,
 * then words a reason for it. The reason is worked out afterwards from the same view and the
 * chosen move; it does not come from the search and cannot change the decision. Each kind of move
 * has its own wording, and an empty string means that no simple reason fits.
 */
#include "table/hint.h"

#include "cards/card_notation.h"
#include "search/card_rules.h"
#include "search/opponent.h"
#include "table/searching_seat.h"

namespace phom {
namespace {

std::string Face(search::Card card) {
  return CardFace({search::NumberOf(card), search::SuitOf(card)});
}

// The cards as the player reads them, ascending.
std::string Faces(search::CardMask cards) {
  std::string text;
  for (search::Card card = 0; card < search::kCards; ++card) {
    if (!(cards & search::CardBit(card))) continue;
    if (!text.empty()) text += ' ';
    text += Face(card);
  }
  return text;
}

// Two loose cards that a third would make a meld of: a pair, or two of a suit one or two apart.
// The first such pair in the card order; 0 when there is none.
search::CardMask WaitingPair(search::CardMask loose) {
  for (search::Card a = 0; a < search::kCards; ++a) {
    if (!(loose & search::CardBit(a))) continue;
    for (search::Card b = a + 1; b < search::kCards; ++b) {
      if (!(loose & search::CardBit(b))) continue;
      const int gap = search::NumberOf(b) - search::NumberOf(a);
      const bool pair = gap == 0;
      // A gap of 2 counts too: 8♥ and 10♥ wait for the 9♥ between them.
      const bool run = search::SuitOf(a) == search::SuitOf(b) && (gap == 1 || gap == 2);
      if (pair || run) return search::CardBit(a) | search::CardBit(b);
    }
  }
  return 0;
}

// The pair is sought in a copy of the seat without the card, so the line can't claim to keep the
// card being thrown. A waiting pair is named before weight is considered: with 8♥ 9♥ K♠ loose,
// throwing K♠ gives the pair 8♥ 9♥ as the reason.
std::string DiscardWhy(const search::SeatState& seat, search::Card card) {
  search::SeatState after = seat;
  after.hand.Remove(card);
  if (const search::CardMask pair = WaitingPair(search::LooseCards(after)); pair != 0) {
    return "giữ " + Faces(pair) + " chờ phỏm";
  }
  const search::CardMask loose = search::LooseCards(seat);
  if (loose & search::CardBit(card)) {
    for (search::Card other = 0; other < search::kCards; ++other) {
      // Strictly greater, so a card tied for the highest number still counts as heaviest.
      if ((loose & search::CardBit(other)) && search::NumberOf(other) > search::NumberOf(card)) {
        return "";
      }
    }
    return "bỏ lá lẻ nặng điểm nhất";
  }
  return "";
}

// The view is from before the eat, so the card is added to a copy of the seat and marked as eaten
// before the melds are arranged. Only the meld that holds it is named.
std::string EatWhy(const search::DealState& state, const search::SeatState& seat) {
  const search::SeatState& previous = state.seats[(state.current + 3) % kSeatCount];
  if (previous.out.empty()) return "";
  const search::Card card = previous.out.back();
  search::SeatState after = seat;
  after.hand.Push(card);
  after.eaten |= search::CardBit(card);
  const search::Arrangement best = search::BestArrangement(after);
  for (int k = 0; k < best.count; ++k) {
    if (best.melds[k] & search::CardBit(card))
      return "ăn " + Face(card) + " thành phỏm " + Faces(best.melds[k]);
  }
  return "";
}

}  // namespace

std::string HintWhy(const search::InfoView& view, const search::Move& move) {
  const search::DealState& state = view.known;
  const search::SeatState& seat = state.seats[view.seat];
  switch (move.kind) {
    case search::MoveKind::kDiscard:
      return DiscardWhy(seat, move.card);
    case search::MoveKind::kEat:
      return EatWhy(state, seat);
    case search::MoveKind::kDraw: {
      const search::SeatState& previous = state.seats[(state.current + 3) % kSeatCount];
      // Drawing needs a reason only when the last discard could have been eaten instead.
      if (previous.out.empty() || !search::MayEat(search::AnyFilling(view))) return "";
      return "không ăn " + Face(previous.out.back()) + ", bốc bài";
    }
    case search::MoveKind::kLay: {
      // An empty lay gets no reason here; HintWhat already says there is no meld.
      if (move.lay.count == 0) return "";
      std::string text = "hạ";
      for (int k = 0; k < move.lay.count; ++k) {
        text += (k == 0 ? " " : ", ") + Faces(move.lay.melds[k]);
      }
      return text;
    }
    case search::MoveKind::kSend:
      return "gửi " + Face(move.card) + " vào phỏm " + Faces(state.seats[move.to].melds[move.meld]);
    case search::MoveKind::kEndSend:
      return "bỏ qua, không gửi";
  }
  return "";
}

std::optional<Hint> HintFor(const DealRecord& record, bool send_cards, bool sending) {
  search::InfoView view;
  // A non-empty result from SeatView means there is no view to decide on, so it must be checked
  // before the view is used.
  if (!SeatView(record, send_cards, sending, 0, view).empty()) return std::nullopt;
  search::Rng rng = DecisionRng(view);
  Hint hint{search::Decide(view, search::Level::kHard, rng), ""};
  hint.why = HintWhy(view, hint.decision.move);
  return hint;
}

}  // namespace phom
