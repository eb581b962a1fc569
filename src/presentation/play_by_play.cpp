/*
 * Builds Vietnamese sentences from a deal's events and payments. PlayByPlay walks the record once
 * by index, switches on the kind of event and hands payments to PaymentSentence, the deal's end to
 * EndSentence and laid melds to MeldsText. PaymentLine reuses the same payment phrase but closes
 * it with a signed amount from ChipChange instead of a plain chip count. Nothing is kept between
 * calls, so the text depends on the arguments alone.
 */
#include "presentation/play_by_play.h"

#include <string_view>

namespace phom {

namespace {

// U+2212, three bytes in UTF-8, so it does not compare equal to the ASCII hyphen that
// std::to_string writes for negative numbers.
constexpr std::string_view kMinus = "−";

std::string Chips(int amount) { return std::to_string(amount) + " chip"; }

// What a payment was for, as the phrase between the payer and the payee.
std::string PaymentSentence(const Payment& payment) {
  // The two eat phrases put the payee first, because the eater is the one who is paid; the other
  // phrases start with the payer.
  const std::string from = SeatName(payment.from);
  const std::string to = SeatName(payment.to);
  switch (payment.reason) {
    case PaymentReason::kEat:
      return to + " ăn của " + from;
    case PaymentReason::kEatLast:
      return to + " ăn chốt của " + from;
    case PaymentReason::kWin:
      return from + " trả " + to + " ù";
    case PaymentReason::kTable:
      return from + " đền làng cho " + to;
    case PaymentReason::kPlace:
      return from + " trả " + to + " theo thứ hạng";
    case PaymentReason::kNoMeld:
      return from + " móm, trả " + to;
  }
  // Reached only by a reason that has no case above, so such a payment still names both seats.
  return from + " trả " + to;
}

// The three winning ends return from inside the switch and read only the winner; NONE breaks out
// to the list of points, which reads no winner.
std::string EndSentence(const DealEvent& end) {
  switch (end.end) {
    case LoaiU::UTRON:
      return SeatName(end.winner) + " ù tròn!";
    case LoaiU::UTHUONG:
      return SeatName(end.winner) + " ù!";
    case LoaiU::UKHAN:
      return SeatName(end.winner) + " ù khan!";
    case LoaiU::NONE:
      break;
  }
  std::string line = "Hết nọc, tính điểm:";
  for (int seat = 0; seat < kSeatCount; ++seat) {
    // Seat 0 follows the colon with a space and later seats follow a comma: "Hết nọc, tính điểm:
    // Bạn 5, Máy 1 12, ...".
    line += (seat == 0 ? " " : ", ") + SeatName(seat) + " " +
            std::to_string(end.points[static_cast<std::size_t>(seat)]);
  }
  return line;
}

std::string MeldsText(const std::vector<RecordCards>& melds) {
  std::string text;
  for (const RecordCards& meld : melds) {
    if (!text.empty()) text += " | ";
    text += CardsText(meld);
  }
  return text;
}

}  // namespace

std::string SeatName(int seat) { return seat == 0 ? "Bạn" : "Máy " + std::to_string(seat); }

std::string CardsText(const RecordCards& cards) {
  std::string text;
  for (const CardCodeValue& card : cards) {
    if (!text.empty()) text += ' ';
    text += CardFace(card);
  }
  return text;
}

std::vector<std::string> PlayByPlay(const DealRecord& record, Viewer viewer) {
  std::vector<std::string> lines;
  for (std::size_t i = 0; i < record.size(); ++i) {
    const DealEvent& event = record[i];
    const std::string seat = SeatName(event.seat);
    switch (event.kind) {
      case DealEventKind::kDeal:
        lines.push_back("Ván mới: " + SeatName(event.host) + " cầm cái, đánh trước");
        break;
      case DealEventKind::kDraw:
        // For Viewer::kPlayer only seat 0's own draw names its card.
        lines.push_back(viewer == Viewer::kEveryone || event.seat == 0
                            ? seat + " bốc " + CardFace(event.card)
                            : seat + " bốc một lá");
        break;
      case DealEventKind::kEat: {
        std::string line = seat + " ăn " + CardFace(event.card) + " của " + SeatName(event.from);
        // Only a payment directly after the eat is folded in. The ++i consumes it, so it gets no
        // line of its own: with the eat at 4 and the payment at 5, the loop goes on at 6.
        if (i + 1 < record.size() && record[i + 1].kind == DealEventKind::kPay) {
          const DealEvent& pay = record[++i];
          line += pay.reason == PaymentReason::kEatLast ? " (ăn chốt, " : " (";
          line += SeatName(pay.from) + " trả " + Chips(pay.amount) + ")";
        }
        lines.push_back(line);
        break;
      }
      case DealEventKind::kDiscard:
        lines.push_back(seat + " đánh " + CardFace(event.card));
        break;
      case DealEventKind::kMove:
        lines.push_back(CardFace(event.card) + " chuyển từ " + SeatName(event.from) + " sang " +
                        SeatName(event.to));
        break;
      case DealEventKind::kLay:
        lines.push_back(event.melds.empty() ? seat + " không có phỏm để hạ"
                                            : seat + " hạ " + MeldsText(event.melds));
        break;
      case DealEventKind::kSend:
        // front() is reached only when melds is not empty, and only that first meld is shown.
        lines.push_back(seat + " gửi " + CardFace(event.card) + " vào phỏm của " +
                        SeatName(event.to) +
                        (event.melds.empty() ? "" : " (" + CardsText(event.melds.front()) + ")"));
        break;
      case DealEventKind::kPay:
        lines.push_back(PaymentSentence({event.from, event.to, event.amount, event.reason}) + ": " +
                        Chips(event.amount));
        break;
      case DealEventKind::kEnd:
        lines.push_back(EndSentence(event));
        break;
    }
  }
  return lines;
}

std::string PaymentLine(const Payment& payment, int seat) {
  // Every seat but the payee gets the minus sign, so the caller passes one of the payment's two
  // parties.
  return PaymentSentence(payment) + ": " +
         ChipChange(payment.to == seat ? payment.amount : -payment.amount);
}

std::string ChipChange(int amount) {
  if (amount == 0) return "0";
  // Negated as unsigned, so the lowest int still reads as its digits.
  const unsigned magnitude =
      amount < 0 ? 0u - static_cast<unsigned>(amount) : static_cast<unsigned>(amount);
  // For -8 the unsigned negation gives 8, which reads "−8" behind kMinus; zero has already
  // returned without a sign.
  return (amount > 0 ? "+" : std::string(kMinus)) + std::to_string(magnitude);
}

}  // namespace phom
