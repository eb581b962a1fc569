// Partners: the cards that could one day share a meld with a given card. A dealt hand in which
// eight or more cards have no partner wins outright (u khan).
//
// Conventions: the ace counts as 1 only, so an ace and a king are never partners; cards are
// compared by identity, so a card is never its own partner.
#pragma once

#include "cards/card_list.h"

namespace phom {

// Whether `list` holds a partner of card_check (có cạ): another card of the same number, or of
// the same suit at most two away (ace low).
bool CheckCardCoCa(const CardModel* card_check, const CardList& list);
// The cards of `list` without a partner in `list`, in list order.
CardList ListCardKhongCoCa(const CardList& list);

}  // namespace phom
