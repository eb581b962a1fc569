// The chips a deal moves and its end, applied to the state as the table applies them: the
// payments are the ledger entries of cards/payments.h, in their order; each is recorded with what
// actually moved, and the deal's end is recorded after its payments.
//
// Conventions: a balance stays within -kBalanceLimit..kBalanceLimit, as the player's records keep
// it (a payer held at the lower limit pays only what it can; a payee held at the upper limit
// receives only what fits). A win's payments reach the winner together, after the last one.
#pragma once

#include "cards/deal_record.h"
#include "search/deal_state.h"

namespace phom::search {

inline constexpr int kBalanceLimit = 500'000'000;

// The balance after adding `change` (either sign), held within the balance range.
int AddChips(int balance, int change);

// The payer pays what the payment asks, or what it can; records a pay event with what was paid
// and answers it. The payee is not credited: the caller does that, as the rule says when.
int Charge(DealState& state, const Payment& payment, DealRecord* record);

// The deal ends with `winner` winning by `kind`: its payments, then the end.
void SettleWin(DealState& state, int winner, LoaiU kind, DealRecord* record);
// The deal ends with the deck run out: the seats are ranked, pay by place, then the end.
void SettleDeckEnd(DealState& state, DealRecord* record);

}  // namespace phom::search
