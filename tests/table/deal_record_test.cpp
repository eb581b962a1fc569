// The deal's record against the table it records: seeded deals are played through the table
// controller, and the record alone, applied move by move from its deal event, must rebuild every
// hand, discard row, laid meld, the deck and the balances the table ends with. A move the table
// makes without recording it, or records differently, leaves a card in the wrong place.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <vector>

#include "cards/deal_record.h"
#include "table_fixture.h"

namespace phom {
namespace {

constexpr double kRecordStep = 0.25;
constexpr int kRecordDeals = 3;
constexpr int kRuns = 8;

bool SameCards(RecordCards a, RecordCards b) {
  const auto order = [](CardCodeValue x, CardCodeValue y) {
    return x.number != y.number ? x.number < y.number : x.suit < y.suit;
  };
  std::sort(a.begin(), a.end(), order);
  std::sort(b.begin(), b.end(), order);
  return a == b;
}

bool Take(RecordCards& from, CardCodeValue card) {
  const auto at = std::find(from.begin(), from.end(), card);
  if (at == from.end()) return false;
  from.erase(at);
  return true;
}

// The table as the record says it is.
struct Rebuilt {
  std::array<RecordCards, kSeatCount> hands;
  std::array<RecordCards, kSeatCount> out;
  std::array<std::vector<RecordCards>, kSeatCount> melds;
  RecordCards deck;  // top first
  std::array<int, kSeatCount> chips{};
  int ends = 0;

  // Applies one event, failing the test where the record contradicts itself.
  void Apply(const DealEvent& event) {
    const auto seat = static_cast<std::size_t>(std::max(event.seat, 0));
    switch (event.kind) {
      case DealEventKind::kDeal:
        hands = event.hands;
        deck = event.deck;
        chips = event.chips;
        break;
      case DealEventKind::kDraw:
        ASSERT_FALSE(deck.empty());
        EXPECT_EQ(deck.front(), event.card) << "a draw takes the deck's top";
        deck.erase(deck.begin());
        hands[seat].push_back(event.card);
        break;
      case DealEventKind::kEat: {
        RecordCards& row = out[static_cast<std::size_t>(event.from)];
        ASSERT_FALSE(row.empty());
        EXPECT_EQ(row.back(), event.card) << "an eat takes the last discard";
        row.pop_back();
        hands[seat].push_back(event.card);
        break;
      }
      case DealEventKind::kDiscard:
        EXPECT_TRUE(Take(hands[seat], event.card)) << "a discard comes from the hand";
        out[seat].push_back(event.card);
        break;
      case DealEventKind::kMove: {
        RecordCards& row = out[static_cast<std::size_t>(event.from)];
        ASSERT_FALSE(row.empty());
        EXPECT_EQ(row.back(), event.card) << "a moved discard is the row's last";
        row.pop_back();
        out[static_cast<std::size_t>(event.to)].push_back(event.card);
        break;
      }
      case DealEventKind::kLay:
        for (const RecordCards& meld : event.melds) {
          for (CardCodeValue card : meld) EXPECT_TRUE(Take(hands[seat], card));
          melds[seat].push_back(meld);
        }
        break;
      case DealEventKind::kSend: {
        EXPECT_TRUE(Take(hands[seat], event.card)) << "a sent card comes from the hand";
        ASSERT_EQ(event.melds.size(), 1u);
        bool joined = false;
        for (RecordCards& meld : melds[static_cast<std::size_t>(event.to)]) {
          RecordCards extended = meld;
          extended.push_back(event.card);
          if (!joined && SameCards(extended, event.melds.front())) {
            meld = extended;
            joined = true;
          }
        }
        EXPECT_TRUE(joined) << "the card joins a meld of the seat it is sent to";
        break;
      }
      case DealEventKind::kPay:
        chips[static_cast<std::size_t>(event.from)] -= event.amount;
        chips[static_cast<std::size_t>(event.to)] += event.amount;
        break;
      case DealEventKind::kEnd:
        ++ends;
        EXPECT_EQ(chips, event.chips) << "the end's balances are the payments' sum";
        break;
    }
  }
};

class DealRecordTest : public testing::TableTest {
 protected:
  // Compares the rebuilt table with the model, once the deal is over.
  void Compare(const Rebuilt& rebuilt) {
    const GameModel& game = model();
    for (const auto& seat : game.listPlayer) {
      SCOPED_TRACE(::testing::Message() << "seat " << seat->index);
      const auto i = static_cast<std::size_t>(seat->index);
      EXPECT_TRUE(SameCards(rebuilt.hands[i], RecordCardsOf(seat->list_hold)));
      EXPECT_EQ(rebuilt.out[i], RecordCardsOf(seat->list_out));
      ASSERT_EQ(rebuilt.melds[i].size(), seat->phom.list_phom.size());
      for (std::size_t k = 0; k < rebuilt.melds[i].size(); ++k) {
        EXPECT_TRUE(SameCards(rebuilt.melds[i][k], RecordCardsOf(*seat->phom.list_phom[k])));
      }
      EXPECT_EQ(rebuilt.chips[i], seat->score);
    }
    RecordCards deck = RecordCardsOf(game.listCardOnTable);
    std::reverse(deck.begin(), deck.end());
    EXPECT_EQ(rebuilt.deck, deck);
  }

  // The order the record promises: an eat's payment right after it, then the discard it moved;
  // the deal first; its end last, right after the end's payments.
  static void CheckOrder(const DealRecord& record) {
    ASSERT_GE(record.size(), 2u);
    EXPECT_EQ(record.front().kind, DealEventKind::kDeal);
    EXPECT_EQ(record.back().kind, DealEventKind::kEnd);
    for (std::size_t i = 0; i + 1 < record.size(); ++i) {
      if (record[i].kind != DealEventKind::kEat) continue;
      const DealEvent& pay = record[i + 1];
      EXPECT_EQ(pay.kind, DealEventKind::kPay);
      EXPECT_TRUE(pay.reason == PaymentReason::kEat || pay.reason == PaymentReason::kEatLast);
      EXPECT_EQ(pay.to, record[i].seat);
      EXPECT_EQ(pay.from, record[i].from);
    }
    for (std::size_t i = 0; i + 1 < record.size(); ++i) {
      const DealEvent& event = record[i];
      const bool end_payment =
          event.reason != PaymentReason::kEat && event.reason != PaymentReason::kEatLast;
      if (event.kind == DealEventKind::kPay && end_payment) {
        EXPECT_TRUE(record[i + 1].kind == DealEventKind::kPay ||
                    record[i + 1].kind == DealEventKind::kEnd)
            << "the end's payments come together, just before the end";
      }
    }
  }
};

TEST_F(DealRecordTest, TheRecordAloneRebuildsTheTableItRecords) {
  for (std::uint64_t seed : testing::SeedsToPlay(kRuns)) {
    SCOPED_TRACE(::testing::Message() << "PHOM_TEST_SEED=" << seed);
    int checked = -1;
    PlaySeededDeals(seed, kRecordDeals, kRecordStep, [&](int deal) {
      const DealRecord& record = model().record;
      if (deal == checked || record.empty() || record.back().kind != DealEventKind::kEnd) return;
      checked = deal;
      CheckOrder(record);
      Rebuilt rebuilt;
      for (const DealEvent& event : record) rebuilt.Apply(event);
      EXPECT_EQ(rebuilt.ends, 1);
      Compare(rebuilt);
    });
    EXPECT_EQ(checked, kRecordDeals - 1) << "every deal was checked";
  }
}

}  // namespace
}  // namespace phom
