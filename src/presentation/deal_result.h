// The result of a finished deal as the result panel shows it: per seat its badge, the cards left
// in its hand with their points, its chip change and the ledger lines that make that change, read
// from the deal's record (play_by_play.h words the lines), so the panel, the table's log and the
// record's ledger always agree.
//
// Conventions: seats 0..3, 0 the human. A seat's change is the sum of the payments to and from it
// that the record holds: a deal resumed after a restart keeps no record of what came before the
// resume (`fromResume`), and its panel sums only what came after.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "cards/deal_record.h"

namespace phom {

// What a seat's badge says, as the badges on the table do.
enum class ResultBadge { kNone, kFirst, kSecond, kThird, kLast, kNoMeld, kWin, kTable };

struct SeatResult {
  ResultBadge badge = ResultBadge::kNone;
  // "Nhất", "Nhì", "Ba", "Bét", "Móm", "Ù tròn", "Ù", "Ù khan", "Đền làng"; empty for none.
  std::string badgeText;
  RecordCards cards;
  int points = 0;
  int change = 0;
  // The balance after the deal.
  int chips = 0;
  // PaymentLine of each payment to or from the seat, in the order they were made.
  std::vector<std::string> lines;
};

struct DealResult {
  // How the deal ended, as the play-by-play's last line says it.
  std::string headline;
  bool fromResume = false;
  std::array<SeatResult, kSeatCount> seats;
};

// Whether the record holds the deal's end.
bool DealEnded(const DealRecord& record);

// Nothing while the record holds no end. `standings` ranks the seats best first, as the deck's
// end did (unused after a win); `hands` are the cards each seat holds at the end.
std::optional<DealResult> ReadDealResult(const DealRecord& record,
                                         const std::array<int, kSeatCount>& standings,
                                         const std::array<RecordCards, kSeatCount>& hands);

}  // namespace phom
