// The game record's line format: one deal event as one JSON object, `"deal"` (1-based) and
// `"event"` first, cards in the command line's notation ("10H").
//
//   deal     host, hands (by seat), deck (top first), chips (by seat, before the deal)
//   draw     seat, card               eat   seat, card, from
//   discard  seat, card               move  card, from, to (a discard moved between rows)
//   lay      seat, melds              send  seat, card, to, meld (as it is after the send)
//   pay      from, to, amount, reason
//   end      kind (UTRON, UTHUONG, UKHAN, DECK), winner (a seat or null), points, chips (after)
//
// Reading is strict and never throws: a line from a file may be anything, so every field is
// checked for its kind and range, and nothing nested deeper than a record's own shape is built.
#pragma once

#include <string>
#include <string_view>

#include "cards/deal_record.h"

namespace phom {

// The longest line read; a record's longest line, the deal, is under 1 KiB.
inline constexpr std::size_t kMaxRecordLineBytes = 64 * 1024;

// The event as one line, without its newline.
std::string DealEventLine(int deal, const DealEvent& event);

struct DealEventRead {
  int deal = 0;
  DealEvent event;
  std::string error;  // empty when the line was read
};

DealEventRead ReadDealEventLine(std::string_view line);

// "deal", "draw", ... "end".
std::string_view DealEventName(DealEventKind kind);

}  // namespace phom
