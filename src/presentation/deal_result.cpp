/*
 * Builds the result panel's data from a deal's record in one pass that depends on its order.
 * Hands, points and balances are copied from the arguments and the end event first, then the
 * ledger is split into lines and changes per seat. Badges follow, by standing or by win, and their
 * wording comes last because it is derived from the badge and the kind of win.
 */
#include "presentation/deal_result.h"

#include <algorithm>

#include "cards/payments.h"
#include "presentation/play_by_play.h"

namespace phom {

namespace {

bool IsSeat(int seat) { return seat >= 0 && seat < kSeatCount; }

// The badges SetRank puts on the table at the deck's end: the place, or móm for a seat that
// still holds the nine cards of a hand that laid no meld.
void PlaceBadges(DealResult& result, const std::array<int, kSeatCount>& standings) {
  constexpr std::array<ResultBadge, kSeatCount> kPlaces{ResultBadge::kFirst, ResultBadge::kSecond,
                                                        ResultBadge::kThird, ResultBadge::kLast};
  // With standings {2, 0, 3, 1} seat 2 gets kFirst and seat 1 kLast, but the card count overrides
  // the place. It is read from row.cards, so the hands must already be in the result. An entry
  // that is no seat is skipped and its place goes unshown.
  for (int place = 0; place < kSeatCount; ++place) {
    const int seat = standings[static_cast<std::size_t>(place)];
    if (!IsSeat(seat)) continue;
    SeatResult& row = result.seats[static_cast<std::size_t>(seat)];
    row.badge = static_cast<int>(row.cards.size()) >= kCardsWithoutMeld
                    ? ResultBadge::kNoMeld
                    : kPlaces[static_cast<std::size_t>(place)];
  }
}

// After a win only the winner and a seat that paid for the table get a badge.
void WinBadges(DealResult& result, const DealEvent& end, const std::vector<Payment>& ledger) {
  if (IsSeat(end.winner))
    result.seats[static_cast<std::size_t>(end.winner)].badge = ResultBadge::kWin;
  // A seat with several table payments is simply marked again; seats matched by neither test keep
  // kNone.
  for (const Payment& payment : ledger) {
    if (payment.reason == PaymentReason::kTable && IsSeat(payment.from)) {
      result.seats[static_cast<std::size_t>(payment.from)].badge = ResultBadge::kTable;
    }
  }
}

std::string BadgeText(ResultBadge badge, LoaiU win) {
  switch (badge) {
    case ResultBadge::kNone:
      return "";
    case ResultBadge::kFirst:
      return "Nhất";
    case ResultBadge::kSecond:
      return "Nhì";
    case ResultBadge::kThird:
      return "Ba";
    case ResultBadge::kLast:
      return "Bét";
    case ResultBadge::kNoMeld:
      return "Móm";
    case ResultBadge::kTable:
      return "Đền làng";
    case ResultBadge::kWin:
      // A win leaves the switch because its text depends on the kind of win, chosen below.
      break;
  }
  switch (win) {
    case LoaiU::UTRON:
      return "Ù tròn";
    case LoaiU::UKHAN:
      return "Ù khan";
    case LoaiU::UTHUONG:
    case LoaiU::NONE:
      break;
  }
  return "Ù";
}

}  // namespace

bool DealEnded(const DealRecord& record) {
  return std::any_of(record.rbegin(), record.rend(),
                     [](const DealEvent& event) { return event.kind == DealEventKind::kEnd; });
}

std::optional<DealResult> ReadDealResult(const DealRecord& record,
                                         const std::array<int, kSeatCount>& standings,
                                         const std::array<RecordCards, kSeatCount>& hands) {
  const auto end = std::find_if(record.begin(), record.end(), [](const DealEvent& event) {
    return event.kind == DealEventKind::kEnd;
  });
  // Past this check the record has at least one event, which record.front() below relies on.
  if (end == record.end()) return std::nullopt;

  DealResult result;
  result.headline = PlayByPlay({*end}, Viewer::kPlayer).front();
  result.fromResume = record.front().kind != DealEventKind::kDeal;
  for (int seat = 0; seat < kSeatCount; ++seat) {
    const auto i = static_cast<std::size_t>(seat);
    SeatResult& row = result.seats[i];
    row.cards = hands[i];
    row.points = end->points[i];
    // The balance is taken from the end event, not worked out from `change`, which may cover only
    // part of a resumed deal.
    row.chips = end->chips[i];
  }
  const std::vector<Payment> ledger = LedgerOf(record);
  for (const Payment& payment : ledger) {
    // Each payment is booked once per side: 5 chips from seat 1 to seat 3 give seat 1 a change of
    // -5 and seat 3 one of +5, each with a line worded for that seat. A side that is no seat is
    // skipped without losing the other.
    for (const int seat : {payment.from, payment.to}) {
      if (!IsSeat(seat)) continue;
      SeatResult& row = result.seats[static_cast<std::size_t>(seat)];
      row.lines.push_back(PaymentLine(payment, seat));
      row.change += seat == payment.to ? payment.amount : -payment.amount;
    }
  }
  if (end->end == LoaiU::NONE) {
    PlaceBadges(result, standings);
  } else {
    WinBadges(result, *end, ledger);
  }
  for (SeatResult& row : result.seats) row.badgeText = BadgeText(row.badge, end->end);
  return result;
}

}  // namespace phom
