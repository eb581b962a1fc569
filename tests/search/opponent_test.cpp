// The searching opponents decide from their seat's view alone, everything a player decides, and
// replay from their seed: the same seed gives the same decision, and a decision does not change
// when the cards hidden from the seat are dealt differently among the places it cannot see.
// The searches run on small budgets here: what they decide is judged by the tournament.
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <set>

#include "midway_fixture.h"
#include "position_fixture.h"
#include "search/info_view.h"
#include "search/opponent.h"

namespace phom::search {
namespace {

using testing::Midway;

struct Searcher {
  const char* name;
  std::function<Decision(const InfoView&, Rng&)> decide;
};

const std::vector<Searcher>& Searchers() {
  static const std::vector<Searcher> searchers = {
      {"easy", [](const InfoView& view, Rng& rng) { return Decision{EasyMove(view, rng)}; }},
      {"hard",
       [](const InfoView& view, Rng& rng) {
         return SampledDecision(view, rng, {.playouts = 60, .min_samples = 4});
       }},
      {"hard weighted",
       [](const InfoView& view, Rng& rng) {
         return SampledDecision(
             view, rng, {.playouts = 60, .min_samples = 4, .inference = Inference::kWeighted});
       }},
      {"hard wary",
       [](const InfoView& view, Rng& rng) {
         return SampledDecision(view, rng,
                                {.playouts = 60, .min_samples = 4, .policy = Policy::kWary});
       }},
      {"expert",
       [](const InfoView& view, Rng& rng) { return TreeDecision(view, rng, {.iterations = 150}); }},
      {"expert without a tree",
       [](const InfoView& view, Rng& rng) {
         return TreeDecision(view, rng, {.iterations = 150, .widening = 0});
       }},
      {"expert wary",
       [](const InfoView& view, Rng& rng) {
         return TreeDecision(view, rng, {.iterations = 150, .policy = Policy::kWary});
       }},
  };
  return searchers;
}

// The deal with every card the current seat cannot see dealt again at random among the places
// it cannot see: another hand's hidden cards and order, and the deck's order.
DealState Reshuffled(const DealState& state, Rng& rng) {
  const int seat = state.current;
  std::array<Card, kCards> hidden{};
  int count = 0;
  for (int i = 0; i < kSeatCount; ++i) {
    if (i == seat) continue;
    for (Card card : state.seats[i].hand) {
      if (!(state.seats[i].eaten & CardBit(card))) hidden[count++] = card;
    }
  }
  for (Card card : state.deck) hidden[count++] = card;
  for (int top = count - 1; top >= 1; --top) std::swap(hidden[top], hidden[rng.Below(top + 1)]);
  DealState shuffled = state;
  int next = 0;
  for (int i = 0; i < kSeatCount; ++i) {
    if (i == seat) continue;
    const SeatState& before = state.seats[i];
    Hand hand;
    for (int k = 0; k < before.hand.size() - CountOf(before.eaten); ++k) hand.Push(hidden[next++]);
    // The eaten cards move to the end: where they lie among the hidden ones is hidden too.
    for (Card card : before.hand) {
      if (before.eaten & CardBit(card)) hand.Push(card);
    }
    shuffled.seats[i].hand = hand;
  }
  Deck deck;
  for (int k = 0; k < state.deck.size(); ++k) deck.Push(hidden[next++]);
  shuffled.deck = deck;
  return shuffled;
}

// States at a decision of more than one move, from seeded deals stopped along the way.
std::vector<DealState> Decisions() {
  std::vector<DealState> states;
  MoveList moves;
  for (std::uint64_t seed = 1; seed <= 24; ++seed) {
    const DealState state = Midway(seed, static_cast<int>(seed * 7 % 44));
    if (state.over()) continue;
    LegalMoves(state, moves);
    if (moves.size() > 1) states.push_back(state);
  }
  return states;
}

TEST(OpponentTest, ADecisionDoesNotChangeWhenTheHiddenCardsAreDealtDifferently) {
  const std::vector<DealState> states = Decisions();
  ASSERT_GE(states.size(), 10u);
  Rng shuffler(3);
  for (std::size_t i = 0; i < states.size(); ++i) {
    const DealState& state = states[i];
    const DealState other = Reshuffled(state, shuffler);
    ASSERT_NE(other, state);
    for (const Searcher& searcher : Searchers()) {
      SCOPED_TRACE(::testing::Message() << searcher.name << ", state " << i);
      Rng first(i);
      Rng second(i);
      const Decision a = searcher.decide(ViewOf(state, state.current), first);
      const Decision b = searcher.decide(ViewOf(other, other.current), second);
      EXPECT_EQ(a.move, b.move);
      EXPECT_EQ(a.mean_chips, b.mean_chips);
      EXPECT_EQ(first, second) << "the searches drew differently";
    }
  }
}

// Whole deals in which every seat is a searcher: each decision must be legal, every step that
// offers a choice must have been decided by one, and the same seeds must play the same deal
// again.
TEST(OpponentTest, SearchersDecideEveryStepLegallyAndReplayFromTheirSeeds) {
  const auto play = [](std::uint64_t seed, std::set<Step>& steps) {
    Rng dealing(seed);
    DealRecord record;
    DealState state = StartDeal(
        ShuffledDeal(dealing, static_cast<int>(seed % 4), {5000, 5000, 5000, 5000}, true), &record);
    std::array<Rng, kSeatCount> rngs{Rng(seed + 1), Rng(seed + 2), Rng(seed + 3), Rng(seed + 4)};
    MoveList moves;
    while (!state.over()) {
      LegalMoves(state, moves);
      const Searcher& searcher = Searchers()[state.current];
      const Move move = searcher.decide(ViewOf(state, state.current), rngs[state.current]).move;
      EXPECT_TRUE(IsLegal(state, move)) << searcher.name << ": " << testing::MoveText(move);
      if (moves.size() > 1) steps.insert(state.step);
      Apply(state, move, &record);
    }
    return record;
  };
  std::set<Step> steps;
  for (std::uint64_t seed = 1; seed <= 12 && !HasFailure(); ++seed) {
    SCOPED_TRACE(::testing::Message() << "seed " << seed);
    std::set<Step> again;
    EXPECT_EQ(play(seed, steps), play(seed, again));
  }
  // Eat or draw, the discard, which melds to lay, and what to send: each was some seat's choice.
  EXPECT_EQ(steps, (std::set<Step>{Step::kTake, Step::kDiscard, Step::kLayDown, Step::kSend}));
}

TEST(OpponentTest, LevelsAreNamedBothWays) {
  for (Level level : {Level::kEasy, Level::kHard, Level::kExpert}) {
    EXPECT_EQ(LevelNamed(LevelName(level)), level);
  }
  EXPECT_EQ(LevelNamed("medium"), std::nullopt);
  EXPECT_EQ(LevelNamed("Hard"), std::nullopt);
}

}  // namespace
}  // namespace phom::search
