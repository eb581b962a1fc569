// The discard choice toolkit: filters and preferences over a computer seat's own candidates.
//
// Conventions: card lists hold the board's card objects, compared by identity; "ascending" is the
// card order (number with the ace low, then suit BICH < CHUON < RO < CO) and "largest" the last
// card in it. Every function returns a new list or a card of its input and never changes a seat's
// lists; the ones taking a non-const CardList& reorder that argument in place, as noted, and
// callers pass lists of their own. The discard pile is every seat's discard row, seat 0 first.
// An absent card is nullptr; callers treat it like an empty list: the step found nothing.
#pragma once

#include <vector>

#include "cards/seat.h"

namespace phom {

// The cards of the four discard rows, seat 0 first, each row in table order.
CardList DiscardPile(const TableState& table);

// The candidates of one tier: 0 the loose cards; 1 the loose cards, then the partial-run cards,
// then the pair cards; 2 as 1, then the run cards, then the same-number meld cards; 3 the legal
// list unchanged. Any other level answers as 0. A card that fits a same-number meld and a run goes
// to the same-number meld, one that fits a pair and a partial run to the pair. The tiers depend on
// the candidates only; the seat names whom the tiers are built for.
CardList ListOut(const Seat& player_model, int level, const CardList& list_hop_le);

// The largest card of `list` when its number is at least `min`, else none. Sorts `list` ascending.
CardModel* UuTienDanhQuanLonNhat(CardList& list, int min);

// A king of `list` when the list holds no pair and no partial run, else none. Sorts `list`
// descending.
CardModel* UuTienDanhQuanK(CardList& list);

// The hand cards, in hand order, that the seat may legally discard.
CardList ListCanOut(const Seat& player);

// The cards grouped by equal number, groups in descending number, cards in descending suit. A list
// of fewer than two cards gives one empty group. Sorts `list` descending.
std::vector<CardList> ListCa3(CardList& list);

// For every card, highest first, the same-suit chain going down from it in steps of 1 or 2, when it
// has two or more cards, each chain ascending. Chains overlap: a three-card chain also yields its
// lower two cards. Sorts `list` descending.
std::vector<CardList> ListCaSanh(CardList& list);

// Whether the first two cards are a pair (same number) rather than a partial run.
bool GetTypeCa(const CardList& list);

// The suits, in index order, that neither of the first two cards has.
std::vector<CardModel::CardType> GetTypeNotExists(const CardList& list);

// Whether the partial meld can still be completed: no completing card of its two lowest cards lies
// in the discard pile. Sorts `list` ascending.
bool KiemTraConCaDeTaoPhom(const TableState& table, CardList& list);

// The cards of the candidates' partial melds that can no longer be completed, pair groups first,
// then partial-run chains (overlapping chains repeat their cards).
CardList DanhQuanKhongConPhomTrongTay(const TableState& table, const CardList& list_card);

// The first card of list_hold outside the partial meld that relates to it: for a pair, a card one
// away in number in a suit the pair lacks; for a partial run, a card of any suit with a number that
// would complete it. None when there is no such card. Sorts `list` ascending.
CardModel* GetCardToCauFromCa(CardList& list, const CardList& list_hold);

// One related card (as GetCardToCauFromCa, searched in the candidates' own order) per partial meld
// of the candidates, pair groups first; a card may come more than once.
CardList CauBai(const CardList& list_card);

}  // namespace phom
