// Fuzz target: any bytes as one line of `phom analyze --batch` and of `--position-batch`.
//
// Besides crashes and sanitizer findings it checks what the answers rely on: a line either reads
// as a request the answer code may take as it is (at most ten cards in a hand, no card twice,
// eaten cards in the hand, the offer outside it; in a position a strategy, a seat number 0 to 3
// and each card in one place) or comes back with a message that is short, valid UTF-8 and free of
// control bytes. The JSON reader agrees with the library's own on every line it accepts and on
// every line the library rejects, and builds nothing deeper than its limit. Accepted lines are
// also answered.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "cli/batch_line.h"
#include "cli/hand_report.h"
#include "cli/input_quote.h"
#include "cli/json_line.h"
#include "cli/position_line.h"
#include "match/discard_choice.h"

namespace {

using namespace phom;
using namespace phom::app;
using nlohmann::json;

// The longest message a line can get: the fixed words of the longest message and a few quoted
// pieces of input, each at most kQuotedBytes bytes shown as \xNN.
constexpr std::size_t kMessageBytes = 400;

void Check(bool holds) {
  if (!holds) __builtin_trap();
}

void CheckMessage(const std::string& message) {
  Check(!message.empty() && message.size() <= kMessageBytes);
  for (char c : message) Check(static_cast<unsigned char>(c) >= 0x20 && c != 0x7F);
  // The strict dump throws on invalid UTF-8.
  try {
    (void)json(message).dump();
  } catch (const json::exception&) {
    Check(false);
  }
}

std::size_t Depth(const json& value) {
  std::size_t deepest = 0;
  if (value.is_structured()) {
    for (const json& element : value) deepest = std::max(deepest, Depth(element));
    ++deepest;
  }
  return deepest;
}

void CheckJsonReader(std::string_view text) {
  json value;
  const std::string error = ReadJsonLine(text, value);
  const std::string quoted = QuoteInput(text);
  Check(quoted.size() <= 2 + 4 * kQuotedBytes + std::string_view("…").size());
  CheckMessage(quoted);
  if (!error.empty()) {
    CheckMessage(error);
    Check(value.is_null());
    if (text.find('\0') != std::string_view::npos || error.starts_with("JSON nested")) return;
    Check(json::parse(text, nullptr, false).is_discarded());
    return;
  }
  Check(Depth(value) <= kMaxJsonDepth);
  Check(text.find('\0') == std::string_view::npos);
  Check(json::parse(text, nullptr, false) == value);
}

void CheckHandRequestShape(const HandRequest& request, const BoardModel& board) {
  Check(request.hand.size() <= kMaxHandCards);
  const std::set<const CardModel*> distinct(request.hand.begin(), request.hand.end());
  Check(distinct.size() == request.hand.size());
  for (const CardModel* card : request.hand) Check(board.GetIndexOfCardInBoard(card) >= 0);
  for (const CardModel* card : request.eaten) Check(distinct.contains(card));
  Check(request.offer == nullptr || !distinct.contains(request.offer));
}

void CheckPositionShape(const PositionLine& position, const BoardModel& board) {
  Check(position.bot != nullptr);
  Check(position.table.currentTurn >= 0 && position.table.currentTurn < kSeatCount);
  std::set<const CardModel*> placed;
  for (const Seat& seat : position.table.seats) {
    Check(seat.list_hold.size() <= kMaxHandCards);
    for (const CardList* cards : {&seat.list_hold, &seat.list_out}) {
      for (const CardModel* card : *cards) {
        Check(board.GetIndexOfCardInBoard(card) >= 0);
        Check(placed.insert(card).second);
      }
    }
    for (const CardModel* card : seat.list_eat) Check(Contains(seat.list_hold, card));
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const BoardModel board;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  CheckJsonReader(text);

  HandRequest request;
  if (const std::string error = ParseBatchLine(text, board, request); error.empty()) {
    CheckHandRequestShape(request, board);
    (void)AnalyzeHand(request).dump();
  } else {
    CheckMessage(error);
  }

  PositionLine position;
  const std::string error = ParsePositionLine(text, board, position);
  if (error.empty()) {
    CheckPositionShape(position, board);
    const DiscardChoice choice = ChooseDiscard(position.table, position.bot.get());
    Check(choice.card == nullptr || Contains(choice.list_hop_le, choice.card));
  } else {
    CheckMessage(error);
  }
  return 0;
}
