// The play-by-play's sentences: what the table's player may read of each happening (never a card
// another seat drew), an eat told with what it cost, and the result panel's chip reasons signed
// from the seat they are listed under.
#include "presentation/play_by_play.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

namespace phom {
namespace {

TEST(PlayByPlayTest, EachHappeningReadsAsOneLine) {
  // A card is number then suit, with suits 0 to 3 shown as ♠ ♣ ♦ ♥ and numbers 1, 11, 12 and 13 as
  // A, J, Q and K: {1, 2} reads as A♦.
  const DealRecord record = {
      {.kind = DealEventKind::kDeal, .host = 2},
      {.kind = DealEventKind::kDraw, .seat = 2, .card = {7, 3}},
      {.kind = DealEventKind::kDraw, .seat = 0, .card = {10, 0}},
      {.kind = DealEventKind::kDiscard, .seat = 0, .card = {1, 2}},
      {.kind = DealEventKind::kEat, .seat = 1, .card = {1, 2}, .from = 0},
      {.kind = DealEventKind::kPay,
       .from = 0,
       .to = 1,
       .amount = 8,
       .reason = PaymentReason::kEatLast},
      {.kind = DealEventKind::kMove, .card = {9, 1}, .from = 2, .to = 0},
      {.kind = DealEventKind::kLay, .seat = 3},
      {.kind = DealEventKind::kLay,
       .seat = 1,
       .melds = {{{1, 2}, {1, 0}, {1, 3}}, {{11, 1}, {12, 1}, {13, 1}}}},
      {.kind = DealEventKind::kSend,
       .seat = 3,
       .card = {1, 1},
       .to = 1,
       .melds = {{{1, 0}, {1, 1}, {1, 2}, {1, 3}}}},
      {.kind = DealEventKind::kPay,
       .from = 3,
       .to = 1,
       .amount = 8,
       .reason = PaymentReason::kNoMeld},
      {.kind = DealEventKind::kEnd, .end = LoaiU::NONE, .points = {12, 0, 45, 3}},
  };
  // Twelve events give eleven lines, because the payment that follows an eat is folded into the
  // eat's line, while the móm payment gets a line of its own. The player sees the card seat 0
  // drew, but for seat 2 just that one card was drawn.
  const std::vector<std::string> player = {
      "Ván mới: Máy 2 cầm cái, đánh trước",
      "Máy 2 bốc một lá",
      "Bạn bốc 10♠",
      "Bạn đánh A♦",
      "Máy 1 ăn A♦ của Bạn (ăn chốt, Bạn trả 8 chip)",
      "9♣ chuyển từ Máy 2 sang Bạn",
      "Máy 3 không có phỏm để hạ",
      "Máy 1 hạ A♦ A♠ A♥ | J♣ Q♣ K♣",
      "Máy 3 gửi A♣ vào phỏm của Máy 1 (A♠ A♣ A♦ A♥)",
      "Máy 3 móm, trả Máy 1: 8 chip",
      "Hết nọc, tính điểm: Bạn 12, Máy 1 0, Máy 2 45, Máy 3 3",
  };
  EXPECT_EQ(PlayByPlay(record, Viewer::kPlayer), player);
  std::vector<std::string> everyone = player;
  // The single difference between the two viewers is the draw by seat 2, where {7, 3} is now told
  // as 7♥.
  everyone[1] = "Máy 2 bốc 7♥";
  EXPECT_EQ(PlayByPlay(record, Viewer::kEveryone), everyone);
}

TEST(PlayByPlayTest, TheWinnerIsNamedWithTheKindOfWin) {
  struct Row {
    LoaiU kind;
    std::string line;
  };
  // UTHUONG is the plain win and gets no further word. The end event stands alone in the record,
  // so the sentence depends on nothing that came before it.
  for (const Row& row : {Row{LoaiU::UTRON, "Máy 3 ù tròn!"}, Row{LoaiU::UTHUONG, "Máy 3 ù!"},
                         Row{LoaiU::UKHAN, "Máy 3 ù khan!"}}) {
    EXPECT_EQ(
        PlayByPlay({{.kind = DealEventKind::kEnd, .end = row.kind, .winner = 3}}, Viewer::kPlayer),
        std::vector<std::string>{row.line});
  }
}

TEST(PlayByPlayTest, APaymentLineIsSignedFromTheSeatItIsListedUnder) {
  struct Row {
    Payment payment;
    // In each row this is the payer, which gives a minus, or the receiver, which gives a plus. The
    // words before the colon do not depend on it, as the first two rows show.
    int seat;
    std::string line;
  };
  // Who comes first in the sentence depends on the reason: an eat opens with the receiver, who
  // took the card, and the other reasons open with the payer.
  const std::vector<Row> rows = {
      {{0, 2, 8, PaymentReason::kEatLast}, 0, "Máy 2 ăn chốt của Bạn: −8"},
      {{0, 2, 8, PaymentReason::kEatLast}, 2, "Máy 2 ăn chốt của Bạn: +8"},
      {{1, 3, 4, PaymentReason::kEat}, 1, "Máy 3 ăn của Máy 1: −4"},
      {{2, 0, 20, PaymentReason::kWin}, 0, "Máy 2 trả Bạn ù: +20"},
      {{3, 0, 36, PaymentReason::kTable}, 3, "Máy 3 đền làng cho Bạn: −36"},
      {{1, 2, 4, PaymentReason::kPlace}, 1, "Máy 1 trả Máy 2 theo thứ hạng: −4"},
      {{0, 1, 8, PaymentReason::kNoMeld}, 0, "Bạn móm, trả Máy 1: −8"},
      // A payer held at its lower limit pays nothing: neither a gain nor a loss.
      {{2, 1, 0, PaymentReason::kWin}, 2, "Máy 2 trả Máy 1 ù: 0"},
  };
  for (const Row& row : rows) EXPECT_EQ(PaymentLine(row.payment, row.seat), row.line);
}

TEST(PlayByPlayTest, AChipChangeIsSignedLikeItsPaymentLines) {
  struct Row {
    int amount;
    std::string text;
  };
  // The lowest int is the edge case: its magnitude, 2147483648, does not fit in an int, so
  // negating the amount in that type to print the digits after the sign would overflow. Zero takes
  // no sign.
  for (const Row& row : {Row{12, "+12"}, Row{-8, "−8"}, Row{0, "0"},
                         Row{std::numeric_limits<int>::min(), "−2147483648"}}) {
    EXPECT_EQ(ChipChange(row.amount), row.text);
  }
}

}  // namespace
}  // namespace phom
