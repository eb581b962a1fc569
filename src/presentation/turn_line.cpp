/*
 * Turns the table's state into short captions for the screen, with no state of its own: the phase
 * decides first, and only a deal in play looks at the seat and the ask.
 */
#include "presentation/turn_line.h"

#include "presentation/play_by_play.h"

namespace phom {

namespace {

// The colon belongs to the suffix, so kNone leaves a plain "Lượt bạn".
std::string AskText(TurnAsk ask) {
  switch (ask) {
    case TurnAsk::kNone:
      return "";
    case TurnAsk::kDrawOrEat:
      return ": bốc hoặc ăn";
    case TurnAsk::kDraw:
      return ": bốc một lá";
    case TurnAsk::kDiscard:
      return ": đánh một lá";
    case TurnAsk::kLay:
      return ": hạ phỏm";
    case TurnAsk::kSend:
      return ": gửi bài hoặc bỏ qua";
  }
  // Reached only with a value outside the enum.
  return "";
}

}  // namespace

std::string TurnLine(TablePhase phase, int seat, TurnAsk ask) {
  switch (phase) {
    case TablePhase::kNone:
      return "";
    case TablePhase::kDealing:
      return "Đang chia bài";
    case TablePhase::kOver:
      return "Ván đã xong";
    case TablePhase::kPlaying:
      break;
  }
  // The ask is used for seat 0 alone; an opponent's line names just the seat.
  return seat == 0 ? "Lượt bạn" + AskText(ask) : "Lượt " + SeatName(seat);
}

std::string PlateCaption(int seat, TablePhase phase, int cards) {
  if (seat == 0 || phase == TablePhase::kNone) return SeatName(seat);
  return SeatName(seat) + " · " + std::to_string(cards) + " lá";
}

}  // namespace phom
