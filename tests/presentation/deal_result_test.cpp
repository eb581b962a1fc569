// The result panel's reading of a finished deal: each seat's badge as the table shows it, its
// cards and points, and chip lines that add up to its change.
#include "presentation/deal_result.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <numeric>
#include <string>
#include <vector>

namespace phom {
namespace {

using ::testing::ElementsAre;

// Sets just the values a chip line is made from; the fields that belong to other kinds of event
// keep their defaults.
DealEvent Pay(int from, int to, int amount, PaymentReason reason) {
  return {.kind = DealEventKind::kPay, .from = from, .to = to, .amount = amount, .reason = reason};
}

TEST(DealResultTest, TheDecksEndRanksTheSeatsAndEachSeatListsThePaymentsThatMadeItsChange) {
  // Máy 1 ate twice (once the last card of Bạn's row), Máy 2 laid nothing (móm).
  const DealRecord record = {
      {.kind = DealEventKind::kDeal, .host = 0, .chips = {5000, 5000, 5000, 5000}},
      {.kind = DealEventKind::kEat, .seat = 1, .card = {7, 3}, .from = 0},
      Pay(0, 1, 2, PaymentReason::kEat),
      {.kind = DealEventKind::kEat, .seat = 1, .card = {9, 3}, .from = 0},
      Pay(0, 1, 8, PaymentReason::kEatLast),
      Pay(3, 1, 2, PaymentReason::kPlace),
      Pay(0, 1, 4, PaymentReason::kPlace),
      Pay(2, 1, 8, PaymentReason::kNoMeld),
      {.kind = DealEventKind::kEnd,
       .chips = {4986, 5020, 4992, 4998},
       .end = LoaiU::NONE,
       .points = {17, 0, 52, 6}},
  };
  // One hand per seat, in seat order, each card given as number then suit. The numbers add up to
  // the points in the end event: 8 + 9 = 17 for seat 0, nothing for seat 1, 52 over nine cards for
  // seat 2, and 2 + 4 = 6 for seat 3.
  const std::array<RecordCards, kSeatCount> hands = {
      RecordCards{{8, 0}, {9, 1}}, RecordCards{},
      RecordCards{{1, 0}, {3, 1}, {4, 2}, {5, 3}, {6, 0}, {8, 1}, {10, 2}, {12, 3}, {3, 0}},
      RecordCards{{2, 0}, {4, 1}}};
  // The second argument lists the seats from first place to last; it is not a place for each seat.
  // So 1, 3, 0, 2 makes seat 3 second and seat 0 third. Read the other way round, seat 0 would
  // come out second and the badges below would not match.
  const std::optional<DealResult> result = ReadDealResult(record, {1, 3, 0, 2}, hands);
  // An assertion that stops the test, because the lines below dereference the optional.
  ASSERT_TRUE(result.has_value());
  EXPECT_EQ(result->headline, "Hết nọc, tính điểm: Bạn 17, Máy 1 0, Máy 2 52, Máy 3 6");
  EXPECT_FALSE(result->fromResume);

  struct Row {
    ResultBadge badge;
    std::string text;
    int change;
    int chips;
    int points;
    std::vector<std::string> lines;
  };
  // Rows go by seat. A payment is listed under both its payer and its receiver with opposite
  // signs, in the order of the record, and a seat's change is the sum of its lines: −2 − 8 − 4 =
  // −14 for seat 0, and 2 + 8 + 2 + 4 + 8 = 24 for seat 1.
  const std::array<Row, kSeatCount> rows = {
      Row{ResultBadge::kThird,
          "Ba",
          -14,
          4986,
          17,
          {"Máy 1 ăn của Bạn: −2", "Máy 1 ăn chốt của Bạn: −8", "Bạn trả Máy 1 theo thứ hạng: −4"}},
      Row{ResultBadge::kFirst,
          "Nhất",
          24,
          5020,
          0,
          {"Máy 1 ăn của Bạn: +2", "Máy 1 ăn chốt của Bạn: +8", "Máy 3 trả Máy 1 theo thứ hạng: +2",
           "Bạn trả Máy 1 theo thứ hạng: +4", "Máy 2 móm, trả Máy 1: +8"}},
      // Nine cards at the deck's end: móm, whatever its place.
      Row{ResultBadge::kNoMeld, "Móm", -8, 4992, 52, {"Máy 2 móm, trả Máy 1: −8"}},
      Row{ResultBadge::kSecond, "Nhì", -2, 4998, 6, {"Máy 3 trả Máy 1 theo thứ hạng: −2"}},
  };
  // The four changes must cancel: −14 + 24 − 8 − 2 = 0. A payment counted for just one of its two
  // seats would leave a remainder here.
  int total = 0;
  for (int seat = 0; seat < kSeatCount; ++seat) {
    SCOPED_TRACE(seat);
    const SeatResult& got = result->seats[static_cast<std::size_t>(seat)];
    const Row& want = rows[static_cast<std::size_t>(seat)];
    EXPECT_EQ(got.badge, want.badge);
    EXPECT_EQ(got.badgeText, want.text);
    EXPECT_EQ(got.change, want.change);
    EXPECT_EQ(got.chips, want.chips);
    EXPECT_EQ(got.points, want.points);
    EXPECT_EQ(got.cards, hands[static_cast<std::size_t>(seat)]);
    EXPECT_EQ(got.lines, want.lines);
    total += got.change;
  }
  EXPECT_EQ(total, 0) << "chips only move between the seats";
}

TEST(DealResultTest, AfterAWinOnlyTheWinnerAndTheSeatPayingForTheTableGetABadge) {
  struct Case {
    LoaiU kind;
    std::vector<Payment> payments;
    // Expected texts by seat, empty for no badge. A seat that pays its own share of a win (kWin)
    // stays empty, while one that pays for the table (kTable) is marked.
    std::array<std::string, kSeatCount> badges;
  };
  const std::vector<Case> cases = {
      {LoaiU::UTRON,
       {{0, 2, 20, PaymentReason::kWin},
        {1, 2, 20, PaymentReason::kWin},
        {3, 2, 20, PaymentReason::kWin}},
       {"", "", "Ù tròn", ""}},
      {LoaiU::UTHUONG, {{1, 2, 36, PaymentReason::kTable}}, {"", "Đền làng", "Ù", ""}},
      {LoaiU::UKHAN,
       {{0, 2, 10, PaymentReason::kWin},
        {1, 2, 10, PaymentReason::kWin},
        {3, 2, 10, PaymentReason::kWin}},
       {"", "", "Ù khan", ""}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.kind));
    DealRecord record = {{.kind = DealEventKind::kDeal, .host = 1}};
    for (const Payment& p : c.payments) record.push_back(Pay(p.from, p.to, p.amount, p.reason));
    // No chips or points are given, so the badges checked here have to come from the kind of win,
    // the winner and the payments.
    record.push_back({.kind = DealEventKind::kEnd, .end = c.kind, .winner = 2});
    // The standings are not the deck's end's: they must not give anyone a place.
    const std::optional<DealResult> result = ReadDealResult(record, {0, 1, 2, 3}, {});
    ASSERT_TRUE(result.has_value());
    std::array<std::string, kSeatCount> badges;
    for (int seat = 0; seat < kSeatCount; ++seat) {
      badges[static_cast<std::size_t>(seat)] =
          result->seats[static_cast<std::size_t>(seat)].badgeText;
    }
    EXPECT_EQ(badges, c.badges);
    // In these cases the payments all go to seat 2, so its change is their sum: 3 × 20 = 60, then
    // 36, then 3 × 10 = 30.
    const int paid = std::accumulate(c.payments.begin(), c.payments.end(), 0,
                                     [](int sum, const Payment& p) { return sum + p.amount; });
    EXPECT_EQ(result->seats[2].change, paid);
  }
}

TEST(DealResultTest, ADealWithoutItsEndHasNoResultAndOneResumedSaysSo) {
  // Neither an empty record nor one that stops after a draw holds an end event, so there is no
  // value at all rather than a half-filled result.
  EXPECT_FALSE(DealEnded({}));
  EXPECT_FALSE(ReadDealResult({}, {0, 1, 2, 3}, {}).has_value());
  EXPECT_FALSE(ReadDealResult({{.kind = DealEventKind::kDeal, .host = 0},
                               {.kind = DealEventKind::kDraw, .seat = 0, .card = {3, 1}}},
                              {0, 1, 2, 3}, {})
                   .has_value());
  // Resumed after a restart: the record starts with the first move after the resume.
  const std::optional<DealResult> resumed =
      ReadDealResult({{.kind = DealEventKind::kDiscard, .seat = 3, .card = {5, 2}},
                      Pay(3, 0, 4, PaymentReason::kWin),
                      {.kind = DealEventKind::kEnd, .end = LoaiU::UTHUONG, .winner = 0}},
                     {0, 1, 2, 3}, {});
  ASSERT_TRUE(resumed.has_value());
  // The end event by itself is enough; no deal, payment or winner has to come with it.
  EXPECT_TRUE(DealEnded({{.kind = DealEventKind::kEnd}}));
  EXPECT_TRUE(resumed->fromResume);
  EXPECT_EQ(resumed->headline, "Bạn ù!");
  // One payment gives the same words under both seats and only the sign turns. The minus in the
  // expected text is the character U+2212, so an ASCII hyphen would fail the comparison.
  EXPECT_THAT(resumed->seats[0].lines, ElementsAre("Máy 3 trả Bạn ù: +4"));
  EXPECT_THAT(resumed->seats[3].lines, ElementsAre("Máy 3 trả Bạn ù: −4"));
}

}  // namespace
}  // namespace phom
