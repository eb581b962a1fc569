// The rules of src/cards asked about a deal state: eating, the discard rule, the win check, whether
// a sent card extends a meld, the standings and the arrangements a hand can lay. Each answer comes
// from the very function the table calls, so the two cannot drift apart.
//
// Conventions: those functions read card lists of a board's card objects. Here one immutable
// board, shared by every thread, stands for the cards, and the lists are filled from the state in
// scratch kept per thread, in the state's order: after a thread's first questions, asking
// allocates nothing beyond what the rules allocate themselves.
#pragma once

#include <array>
#include <vector>

#include "cards/card_list.h"
#include "search/deal_state.h"

namespace phom::search {

// The shared board's object for a card, and back.
CardModel* BoardCard(Card card);
Card CardOf(const CardModel& card);
CardMask MaskOf(const CardList& cards);

// Whether the current seat may eat the previous seat's last discard (CanEatCard); false when
// that row is empty.
bool MayEat(const DealState& state);
// Whether that seat could eat the card were it discarded to it now (CanEatCard).
bool MayEatCard(const SeatState& seat, Card card);
// Whether the current seat may discard that card of its hand (CheckDanhQuanHopLe).
bool MayDiscard(const DealState& state, Card card);

// The win check (KiemTraU) of a seat: `just_took` right after its draw or eat, `first_turn` on
// the dealt hands, neither after a lay-down or a send.
struct WinCheck {
  LoaiU kind = LoaiU::NONE;  // NONE: no win
  bool lays = false;         // the winner lays `lay` to show it
  Arrangement lay{};
};
WinCheck CheckWin(const DealState& state, int seat, bool just_took, bool first_turn);
// Whether some arrangement of the seat's hand holds each of its eaten cards in a meld of its own
// (CheckCanEat): true of every seat of a real deal, and what a filled-in hidden hand must keep.
bool HoldsEatenInMelds(const SeatState& seat);
// Whether the seat's dealt hand wins without partners (KiemTraUKhan).
bool WinsWithoutPartners(const DealState& state, int seat);

// Whether the meld with that card added is still a meld (CheckPhom): a group of four, or a longer
// unbroken run.
bool ExtendsMeld(CardMask meld, Card card);

// The seats best first at the deck's end (ListScore).
std::array<int, kSeatCount> Standings(const DealState& state);

// The first arrangement with the most points that holds each eaten card in a meld of its own
// (TimPhomToiUu): what a computer seat lays. count 0 when there is none.
Arrangement BestArrangement(const SeatState& seat);
// The hand minus the cards of its best arrangement: the cards a computer seat chooses its discard
// among (ListHopLe). As a set.
CardMask LooseCards(const SeatState& seat);
// Every candidate arrangement of the meld search (TimTatCaListPhom) that holds each eaten card in
// a meld of its own, once each, in the search's order; `out` is cleared first.
void Arrangements(const SeatState& seat, std::vector<Arrangement>& out);

}  // namespace phom::search
