// The record of a deal: what happened, in the order it happened, as plain values that outlive the
// board. The on-screen play-by-play, the result panel's ledger lines and the game record file are
// all read from it, so they always agree.
//
// Conventions: seats are 0..3, 0 the human. Cards are values (number 1..13, suit 0..3 as
// CardModel), never pointers, so a record read back from a file is the same record. One struct
// serves every kind of event; each kind fills the fields its comment names and leaves the others
// at their defaults, so two records compare with ==.
#pragma once

#include <array>
#include <string_view>
#include <vector>

#include "cards/card_notation.h"
#include "cards/payments.h"
#include "cards/seat.h"
#include "cards/u_check.h"

namespace phom {

using RecordCards = std::vector<CardCodeValue>;

enum class DealEventKind { kDeal, kDraw, kEat, kDiscard, kMove, kLay, kSend, kPay, kEnd };

struct DealEvent {
  DealEventKind kind = DealEventKind::kDeal;
  // draw, eat, discard, lay, send: the seat that acts.
  int seat = -1;
  // draw, eat, discard, move, send: the card.
  CardCodeValue card{0, 0};
  // eat: the seat eaten from; move: the row the discard left; pay: the payer.
  int from = -1;
  // move: the row the discard joined; send: the seat whose meld took the card; pay: the payee.
  int to = -1;
  // lay: the melds laid; send: the one meld the card joined, as it is after the send.
  std::vector<RecordCards> melds{};
  // pay: the chips that moved and why.
  int amount = 0;
  PaymentReason reason = PaymentReason::kEat;
  // deal: the host, the dealt hands by seat, the deck left (top first).
  int host = -1;
  std::array<RecordCards, kSeatCount> hands{};
  RecordCards deck{};
  // deal: the balances before the deal; end: after it.
  std::array<int, kSeatCount> chips{};
  // end: how it ended (NONE: the deck ran out), the winner (-1 for none), and the points left in
  // each hand.
  LoaiU end = LoaiU::NONE;
  int winner = -1;
  std::array<int, kSeatCount> points{};

  bool operator==(const DealEvent&) const = default;
};

using DealRecord = std::vector<DealEvent>;

// The card as a value.
CardCodeValue RecordCard(const CardModel& card);
RecordCards RecordCardsOf(const CardList& cards);

// How a deal ended, as the game record names it: "UTRON", "UTHUONG", "UKHAN", or "DECK" for
// NONE (the deck ran out).
std::string_view EndKindName(LoaiU kind);

// The chip movements of a record, in order.
std::vector<Payment> LedgerOf(const DealRecord& record);

}  // namespace phom
