/*
 * Copies live cards into plain values, names how a deal ended, and filters a record down to its
 * payments, keeping their order.
 */
#include "cards/deal_record.h"

#include "cards/card_model.h"

namespace phom {

CardCodeValue RecordCard(const CardModel& card) { return {card.number, card.Suit()}; }

RecordCards RecordCardsOf(const CardList& cards) {
  RecordCards values;
  values.reserve(cards.size());
  for (const CardModel* card : cards) values.push_back(RecordCard(*card));
  return values;
}

std::string_view EndKindName(LoaiU kind) {
  switch (kind) {
    case LoaiU::UTRON:
      return "UTRON";
    case LoaiU::UTHUONG:
      return "UTHUONG";
    case LoaiU::UKHAN:
      return "UKHAN";
    case LoaiU::NONE:
      // NONE leaves the switch to reach the shared "DECK" return, which also covers a value
      // outside the enumerators.
      break;
  }
  return "DECK";
}

std::vector<Payment> LedgerOf(const DealRecord& record) {
  std::vector<Payment> ledger;
  for (const DealEvent& event : record) {
    if (event.kind == DealEventKind::kPay) {
      ledger.push_back({event.from, event.to, event.amount, event.reason});
    }
  }
  return ledger;
}

}  // namespace phom
