// Seeded random playouts of the search's deal: every legal move is as likely as any other, so
// the runs reach positions no strategy would, and after every move the deal must still hold
// together: each card in one place, no hand above ten cards, eaten cards in their hand, every chip
// kept, and the playout policy's move legal there and able to play the deal to its end. Each deal
// ends once, its record opening with the deal and closing with the end.
//
// Replay one deal: PHOM_TEST_SEED=<seed> build/tests/search/search_tests --gtest_filter='Playout*'
#include <gtest/gtest.h>

#include <random>

#include "position_fixture.h"
#include "search/apply.h"
#include "search/deal_start.h"
#include "search/playout.h"

namespace phom::search {
namespace {

// The quick suite plays a few hundred deals; the long one (built with a larger count) many more.
#ifndef PHOM_SEARCH_PLAYOUT_DEALS
#define PHOM_SEARCH_PLAYOUT_DEALS 300
#endif
// A deal takes about fifty moves; a run far longer than any deal is a loop.
constexpr int kMoveLimit = 400;

int Chips(const DealState& state) {
  int total = 0;
  for (const SeatState& seat : state.seats) total += seat.chips;
  return total;
}

void CheckState(const DealState& state, int chips) {
  CardMask seen = state.deck.Mask();
  int places = state.deck.size();
  for (int i = 0; i < kSeatCount; ++i) {
    SCOPED_TRACE(::testing::Message() << "seat " << i);
    const SeatState& seat = state.seats[i];
    EXPECT_LE(seat.hand.size(), kMaxHand);
    EXPECT_EQ(seat.eaten & ~seat.hand.Mask(), 0u) << "an eaten card left the hand unlaid";
    EXPECT_LE(CountOf(seat.eaten), seat.eats);
    seen |= seat.hand.Mask() | seat.out.Mask();
    places += seat.hand.size() + seat.out.size();
    for (int k = 0; k < seat.meld_count; ++k) {
      seen |= seat.melds[k];
      places += CountOf(seat.melds[k]);
    }
  }
  EXPECT_EQ(CountOf(seen), kCards);
  EXPECT_EQ(places, kCards) << "a card lies in two places";
  EXPECT_EQ(Chips(state), chips);
  if (state.over()) {
    EXPECT_EQ(state.winner < 0, state.win == LoaiU::NONE);
  } else {
    EXPECT_EQ(state.winner, -1);
  }
}

void CheckRecord(const DealRecord& record) {
  ASSERT_GE(record.size(), 2u);
  EXPECT_EQ(record.front().kind, DealEventKind::kDeal);
  EXPECT_EQ(record.back().kind, DealEventKind::kEnd);
  int ends = 0;
  for (const DealEvent& event : record) ends += event.kind == DealEventKind::kEnd;
  EXPECT_EQ(ends, 1);
  std::array<int, kSeatCount> chips = record.front().chips;
  for (const Payment& payment : LedgerOf(record)) {
    chips[payment.from] -= payment.amount;
    chips[payment.to] += payment.amount;
  }
  EXPECT_EQ(chips, record.back().chips) << "the balances move by the payments";
}

// A random deal played by random legal moves, checked after each; at each step the policy's
// move must be legal, and from every tenth state the policy must play the deal to its end.
void PlayRandomDeal(std::uint64_t seed) {
  std::mt19937_64 rng(seed);
  const int host = static_cast<int>(seed % kSeatCount);
  const DealSetup setup = ShuffledDeal(rng, host, {5000, 5000, 5000, 5000}, seed % 2 == 0);
  DealRecord record;
  DealState state = StartDeal(setup, &record);
  const int chips = Chips(state);
  MoveList moves;
  for (int played = 0; !state.over(); ++played) {
    ASSERT_LT(played, kMoveLimit) << "the deal does not end";
    LegalMoves(state, moves);
    ASSERT_FALSE(moves.empty()) << "a step with no move";
    for (Policy policy : {Policy::kPlain, Policy::kWary}) {
      SCOPED_TRACE(policy == Policy::kPlain ? "plain" : "wary");
      const Move move = PlayoutMove(state, policy);
      ASSERT_TRUE(IsLegal(state, move)) << testing::MoveText(move);
      if (played % 10 == 0) {
        DealState branch = state;
        DealRecord branch_record = record;
        Playout(branch, &branch_record, policy);
        CheckState(branch, chips);
        CheckRecord(branch_record);
      }
    }
    Apply(state, moves[rng() % moves.size()], &record);
    CheckState(state, chips);
    if (::testing::Test::HasFailure()) return;
  }
  CheckRecord(record);
}

TEST(PlayoutTest, RandomDealsKeepEveryInvariantAfterEveryMove) {
  for (std::uint64_t seed : testing::SeedsToPlay(PHOM_SEARCH_PLAYOUT_DEALS)) {
    SCOPED_TRACE(::testing::Message() << "PHOM_TEST_SEED=" << seed);
    PlayRandomDeal(seed);
    if (HasFailure()) return;
  }
}

// Seat 0 keeps 3S 4S 5S and throws one of its loose cards; the wary policy passes over those the
// next seat could eat, highest first, and falls back on the highest when it could eat them all.
TEST(PlayoutTest, WaryDiscardKeepsFromFeedingTheNextSeat) {
  struct Case {
    const char* next_hand;
    Policy policy;
    const char* discard;
  };
  const Case cases[] = {
      {"KS KD 2C 6H", Policy::kPlain, "discard KH"},
      {"KS KD 2C 6H", Policy::kWary, "discard 9C"},
      {"KS KD 8C 10C", Policy::kWary, "discard 7D"},
      {"KS KD 8C 10C 6D 8D", Policy::kWary, "discard KH"},
      // The seat after the next one could eat 9C and 7D: no concern of this discard.
      {"2C 6H JS QS", Policy::kWary, "discard KH"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.next_hand << (c.policy == Policy::kWary ? " wary" : ""));
    testing::PositionText text;
    text.seats[0].hand = "3S 4S 5S 7D 9C KH";
    text.seats[1].hand = c.next_hand;
    text.seats[2].hand = "KC 9S 9H 7C 7H";
    text.seats[3].hand = "AS 2S";
    text.deck = "AH AD";
    text.step = Step::kDiscard;
    const DealState state = testing::Position(text);
    EXPECT_EQ(testing::MoveText(PlayoutMove(state, c.policy)), c.discard);
  }
}

// The rules keep per-thread scratch lists: deals played in alternation must not see each
// other's cards in them.
TEST(PlayoutTest, DealsPlayedInAlternationEndAsEachPlayedAlone) {
  const auto deal = [](std::uint64_t seed) {
    std::mt19937_64 rng(seed);
    return StartDeal(ShuffledDeal(rng, 0, {5000, 5000, 5000, 5000}, true));
  };
  DealState alone_a = deal(1);
  DealState alone_b = deal(2);
  Playout(alone_a);
  Playout(alone_b);
  DealState a = deal(1);
  DealState b = deal(2);
  while (!a.over() || !b.over()) {
    if (!a.over()) Apply(a, PlayoutMove(a));
    if (!b.over()) Apply(b, PlayoutMove(b));
  }
  EXPECT_EQ(a, alone_a);
  EXPECT_EQ(b, alone_b);
}

}  // namespace
}  // namespace phom::search
