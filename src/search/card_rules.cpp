/*
 * Turns the masks and card rows of a deal state into the card lists the rule functions read, asks
 * one of them, and turns its answer back into masks, indexes or a bool. Each question first
 * refills the lists it needs in the calling thread's scratch, then makes its call. Since questions
 * on one thread share that scratch, a question must be done with its lists before another one
 * starts. LooseCards keeps to this by working from the arrangement BestArrangement returns by
 * value.
 */
#include "search/card_rules.h"

#include <bit>

#include "cards/board_model.h"
#include "cards/eating_rules.h"
#include "cards/meld_rules.h"
#include "cards/meld_search.h"
#include "cards/u_check.h"

namespace phom::search {
namespace {

// Made before main and never changed: reading it needs no guard, on any thread.
const BoardModel kBoard;

// The lists a question is asked over. Their capacity stays with the thread, so refilling them
// allocates nothing once they have grown to a hand's size.
struct Scratch {
  Seat seat;
  UCheck check;
  TableState table;
  CardList cards;
};

// The reference stays valid for the thread's life, but its contents last only until the next
// question that fills the same member.
Scratch& ScratchOfThisThread() {
  thread_local Scratch scratch;
  return scratch;
}

void Fill(CardList& list, const Hand& hand) {
  list.clear();
  for (Card card : hand) list.push_back(BoardCard(card));
}

// Clearing the lowest set bit each round lists the cards ascending, whatever order they had in the
// hand.
void Fill(CardList& list, CardMask cards) {
  list.clear();
  for (; cards != 0; cards &= cards - 1) {
    list.push_back(BoardCard(static_cast<Card>(std::countr_zero(cards))));
  }
}

// Only these two lists are replaced; other fields of the reused seat keep what they held.
void Fill(Seat& rules_seat, const SeatState& seat) {
  Fill(rules_seat.list_hold, seat.hand);
  Fill(rules_seat.list_eat, seat.eaten);
}

Arrangement ArrangementOf(const PhomModel& phom) {
  Arrangement arrangement;
  for (const CardListPtr& meld : phom.list_phom) {
    assert(arrangement.count < arrangement.melds.size() && "an arrangement has three melds");
    arrangement.melds[arrangement.count++] = MaskOf(*meld);
  }
  return arrangement;
}

}  // namespace

// The pointer leads into the board all threads share, so callers must only read through it.
// kNoCard is out of range here and has to be ruled out first.
CardModel* BoardCard(Card card) {
  assert(card < kCards);
  return kBoard.listCard[card];
}

Card CardOf(const CardModel& card) { return CardAt(card.number, card.Suit()); }

CardMask MaskOf(const CardList& cards) {
  CardMask mask = 0;
  for (const CardModel* card : cards) mask |= CardBit(CardOf(*card));
  return mask;
}

bool MayEat(const DealState& state) {
  const DiscardRow& row = state.seats[DealState::Previous(state.current)].out;
  // back() on an empty row would index before its first card.
  if (row.empty()) return false;
  Scratch& scratch = ScratchOfThisThread();
  Fill(scratch.seat, state.Current());
  return CanEatCard(scratch.seat, BoardCard(row.back()));
}

bool MayEatCard(const SeatState& seat, Card card) {
  Scratch& scratch = ScratchOfThisThread();
  Fill(scratch.seat, seat);
  return CanEatCard(scratch.seat, BoardCard(card));
}

bool MayDiscard(const DealState& state, Card card) {
  Scratch& scratch = ScratchOfThisThread();
  Fill(scratch.seat, state.Current());
  return CheckDanhQuanHopLe(scratch.seat, BoardCard(card));
}

WinCheck CheckWin(const DealState& state, int seat, bool just_took, bool first_turn) {
  const SeatState& checked = state.seats[seat];
  UCheck& check = ScratchOfThisThread().check;
  Fill(check.seat, checked);
  check.laid_cards = checked.LaidCards();
  // The check object is reused, so the card must be reset to null when nothing was just taken, or
  // an earlier question's card would remain.
  check.cardVuaLay = just_took && state.taken != kNoCard ? BoardCard(state.taken) : nullptr;
  check.just_took = just_took;
  check.first_turn = first_turn;
  const UOutcome outcome = KiemTraU(check);
  WinCheck win{outcome.kind};
  if (outcome.lay) {
    win.lays = true;
    win.lay = ArrangementOf(*outcome.lay);
  }
  return win;
}

bool HoldsEatenInMelds(const SeatState& seat) {
  // With nothing eaten there is no card to place, so the search is skipped.
  if (seat.eaten == 0) return true;
  Scratch& scratch = ScratchOfThisThread();
  Fill(scratch.seat, seat);
  return CheckCanEat(scratch.seat.list_hold, scratch.seat.list_eat);
}

bool WinsWithoutPartners(const DealState& state, int seat) {
  CardList& hand = ScratchOfThisThread().cards;
  Fill(hand, state.seats[seat].hand);
  return KiemTraUKhan(hand);
}

// The meld must not be empty, as its lowest bit names the first card. For the run 16, 20, 24 (5,
// 6, 7 of suit 0), card 29 (8 of suit 1) shares neither number nor suit and fails at once, while
// card 28 (8 of suit 0) goes on to CheckPhom.
bool ExtendsMeld(CardMask meld, Card card) {
  // A group takes only its number and a run only its suit: a card that shares neither with the
  // meld's first card extends nothing, and most cards of a hand are such cards.
  const Card first = static_cast<Card>(std::countr_zero(meld));
  if (NumberOf(first) != NumberOf(card) && SuitOf(first) != SuitOf(card)) return false;
  CardList& extended = ScratchOfThisThread().cards;
  Fill(extended, meld);
  extended.push_back(BoardCard(card));
  return CheckPhom(extended);
}

std::array<int, kSeatCount> Standings(const DealState& state) {
  TableState& table = ScratchOfThisThread().table;
  for (int i = 0; i < kSeatCount; ++i) {
    table.seats[i].index = i;
    Fill(table.seats[i], state.seats[i]);
  }
  table.currentTurn = state.current;
  table.index_player_ha_dau = state.first_to_lay;
  return ListScore(table);
}

Arrangement BestArrangement(const SeatState& seat) {
  Scratch& scratch = ScratchOfThisThread();
  Fill(scratch.seat, seat);
  const std::optional<PhomModel> best = TimPhomToiUu(scratch.seat.list_hold, scratch.seat.list_eat);
  return best ? ArrangementOf(*best) : Arrangement{};
}

CardMask LooseCards(const SeatState& seat) {
  // Without an arrangement Cards() is 0, so the whole hand comes back.
  return seat.hand.Mask() & ~BestArrangement(seat).Cards();
}

void Arrangements(const SeatState& seat, std::vector<Arrangement>& out) {
  out.clear();
  Scratch& scratch = ScratchOfThisThread();
  Fill(scratch.seat, seat);
  CandidateList candidates = TimTatCaListPhom(scratch.seat.list_hold);
  LocPhomHopLeTuListEat(candidates, scratch.seat.list_eat);
  for (const PhomModel& candidate : candidates) {
    const Arrangement arrangement = ArrangementOf(candidate);
    bool listed = false;
    // Candidates listing the same melds in another order count as one, and the first found is
    // kept.
    for (const Arrangement& earlier : out) listed = listed || SameMelds(earlier, arrangement);
    if (!listed) out.push_back(arrangement);
  }
}

}  // namespace phom::search
