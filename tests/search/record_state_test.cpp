// A deal's record played again into the state it leads to: at every point of seeded deals played
// by random legal moves, the record so far, told whether a send step is still on, must give back
// the very state (what each seat showed along the way included), and a damaged record must be
// named where it goes wrong.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <random>

#include "position_fixture.h"
#include "search/apply.h"
#include "search/deal_start.h"
#include "search/record_state.h"

namespace phom::search {
namespace {

using ::testing::HasSubstr;

TEST(RecordStateTest, EveryPointOfARecordGivesBackTheStateOfThatPoint) {
  MoveList moves;
  for (std::uint64_t seed = 1; seed <= 40; ++seed) {
    SCOPED_TRACE(::testing::Message() << "seed " << seed);
    std::mt19937_64 rng(seed);
    const bool send_cards = seed % 3 != 0;
    DealRecord record;
    DealState state = StartDeal(
        ShuffledDeal(rng, static_cast<int>(seed % 4), {5000, 5000, 5000, 5000}, send_cards),
        &record);
    for (;;) {
      DealState replayed;
      ASSERT_EQ(StateOfRecord(record, send_cards, state.step == Step::kSend, replayed), "");
      ASSERT_EQ(replayed, state) << "after " << record.size() << " events " << int(replayed.current)
                                 << int(replayed.step) << int(replayed.taken) << " vs "
                                 << int(state.current) << int(state.step) << int(state.taken)
                                 << " last " << testing::EventText(record.back());
      if (state.over()) break;
      LegalMoves(state, moves);
      Apply(state, moves[rng() % moves.size()], &record);
    }
  }
}

TEST(RecordStateTest, ADamagedRecordIsNamedWhereItGoesWrong) {
  std::mt19937_64 rng(7);
  DealRecord played;
  DealState state = StartDeal(ShuffledDeal(rng, 0, {5000, 5000, 5000, 5000}, true), &played);
  MoveList moves;
  while (!state.over()) {
    LegalMoves(state, moves);
    Apply(state, moves.back(), &played);
  }
  const auto first_of = [&](DealEventKind kind) {
    for (std::size_t i = 0; i < played.size(); ++i) {
      if (played[i].kind == kind) return i;
    }
    ADD_FAILURE() << "no such event in the fixture";
    return std::size_t{0};
  };
  struct Case {
    const char* name;
    std::function<void(DealRecord&)> damage;
    std::string message;
  };
  const std::vector<Case> cases = {
      {"empty", [](DealRecord& r) { r.clear(); }, "the record is empty"},
      {"no deal first", [](DealRecord& r) { r.erase(r.begin()); }, "does not start with a deal"},
      {"a discard of a card the seat does not hold",
       [&](DealRecord& r) {
         // The host's opening discard, of a card dealt to the next seat.
         r[first_of(DealEventKind::kDiscard)].card = r.front().hands[1].front();
       },
       "event " + std::to_string(first_of(DealEventKind::kDiscard) + 1)},
      {"a payment of another amount",
       [&](DealRecord& r) { r[first_of(DealEventKind::kPay)].amount += 2; },
       "event " + std::to_string(first_of(DealEventKind::kPay) + 1) +
           " of the record is not what the rules make"},
      {"a move after the end",
       [](DealRecord& r) { r.push_back({.kind = DealEventKind::kDraw, .seat = 0}); },
       "comes after the deal's end"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DealRecord damaged = played;
    c.damage(damaged);
    DealState out;
    EXPECT_THAT(StateOfRecord(damaged, true, false, out), HasSubstr(c.message));
  }
}

}  // namespace
}  // namespace phom::search
