// Grouping a hand into melds, partial melds (Ca) and loose cards (Rac), and the order the
// player's sort command shows: the best arrangement's melds, then same-number groups, then partial
// runs, then the rest ascending.
#pragma once

#include "cards/partner_rules.h"
#include "cards/seat.h"

namespace phom {

// Appends to list_sorted every card of that number from the list that it does not hold yet.
void PushToHeadByNumber(const CardList& list_card_model, int number, CardList& list_sorted);

// Each sorts its argument descending in place and returns a new list.
CardList SortPhom3(CardList& list_card_model);     // same-number groups of three or more
CardList SortCa3(CardList& list_card_model);       // same-number groups of two or more
CardList SortPhomSanh(CardList& list_card_model);  // runs of three or more
CardList SortCaSanh(CardList& list_card_model);    // partial runs: gaps of at most one card

// Chains down from card_model through a list sorted descending, skipping list_sorted's cards.
// The run (sảnh) going down from card_model in steps of one within its suit.
CardList CountSanhByCard(const CardList& list_card_model, const CardModel* card_model,
                         const CardList& list_sorted);
// The partial run (cạ sảnh) going down from card_model, with gaps of at most one card.
CardList CountCaSanhByCard(const CardList& list_card_model, const CardModel* card_model,
                           const CardList& list_sorted);

// Reorders the seat's list_hold into the order of the sort command.
void SortPhomOfPlayer(Seat& player);

// The partner rules CheckCardCoCa and ListCardKhongCoCa live in partner_rules.h.

}  // namespace phom
