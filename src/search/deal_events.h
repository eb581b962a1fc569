// The deal's record (cards/deal_record.h) in the search's terms: cards as the record writes them,
// the deal event of a setup, and a record's deal event read back into a setup, so that a deal the
// table played can be played again here from its start.
//
// Conventions: a record read back is outside input: every fact the setup needs is checked, and
// what is wrong comes back as one sentence naming it.
#pragma once

#include <optional>
#include <string>

#include "cards/deal_record.h"
#include "search/deal_start.h"
#include "search/deal_state.h"

namespace phom::search {

CardCodeValue CodeOf(Card card);
// Ascending: the order the table keeps a meld in.
RecordCards CodesOf(CardMask cards);
template <int N>
RecordCards CodesOf(const CardRow<N>& row) {
  RecordCards codes;
  codes.reserve(row.size());
  for (Card card : row) codes.push_back(CodeOf(card));
  return codes;
}
// The card a code names; none for a number outside 1..13 or a suit outside 0..3.
std::optional<Card> CardOfCode(CardCodeValue code);

// The first event of the deal's record: the host, the dealt hands, the deck (top first) and the
// balances before the deal.
DealEvent DealEventOf(const DealSetup& setup);
// The setup a record's deal event describes, into `out`; empty when it is one (a deal event, a
// host 0..3, ten cards for the host and nine for each other seat, fifteen in the deck, the 52
// cards each once, balances within range), else the sentence saying what is wrong.
std::string ReadDealEvent(const DealEvent& event, bool send_cards, DealSetup& out);

}  // namespace phom::search
