// Discard filters that look beyond the seat's own hand: at the discard pile (does a candidate make
// a meld or a partial meld with cards already thrown?) and at the next seat (could it eat the
// candidate?), plus the two fixed switches the strategies consult.
//
// Conventions as in discard_toolkit.h. Each filter keeps the order of the candidates it is given
// and works on copies of any hand or pile it needs changed. The next seat of a seat is the one
// whose index is one higher, seat 3 being followed by seat 0.
#pragma once

#include "cards/seat.h"

namespace phom {

// The candidates that complete a meld with two or more discard-pile cards.
CardList DanhQuanTaoPhomVoiBaiDaDanh(const TableState& table, const CardList& list_card);

// The cards of `list_card` (with card_model added when absent) of card_model's number, when there
// are three or more, else an empty list.
CardList ListPhom3FromCard(const CardList& list_card, CardModel* card_model);

// Three cards of a run through card_model within `list_card` (card_model added when absent),
// ascending: the two above it when it is the lowest of the run, its two neighbours when it is
// inside, the two below when it is the highest; an empty list when the run would be shorter than
// three. A card of list_eat other than card_model counts as the next card of the run whatever its
// number.
CardList ListPhomSanhFromCard(const CardList& list_card, CardModel* card_model,
                              const CardList& list_eat);

// The candidates that make a partial meld with the discard pile: a discarded card of the same
// number, or a same-suit chain of the pile (steps of 1 or 2) that takes the candidate in.
CardList DanhQuanTaoCaVoiBaiDaDanh(const TableState& table, const CardList& list_card);

// The candidates (list_hold is the candidate list, not a hand) that nextPlayer could not eat with
// its present hand and the cards it ate before. `player` takes no part in the test.
CardList DanhQuanKhongAnDuoc(const Seat& player, const CardList& list_hold, const Seat& nextPlayer);

// The candidates that the seat after `player` could eat; the complement of DanhQuanKhongAnDuoc.
CardList DanhChoDoiPhuongAn(const TableState& table, const CardList& list_hold, const Seat& player);

// Whether to eat when the rules allow it: always.
bool KiemTraCoNenAn();

// Whether to feed the next seat on purpose: never, so the strategies' steps that hang on it never
// run.
bool CoNenChoDoiPhuongAn(const Seat& player_model);

}  // namespace phom
