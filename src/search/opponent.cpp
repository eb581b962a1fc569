#include "search/opponent.h"

#include "search/card_rules.h"
#include "search/playout.h"

namespace phom::search {
namespace {

// How often the easy opponent throws a random loose card instead of its highest one.
constexpr double kEasyNoise = 0.5;

}  // namespace

std::string_view LevelName(Level level) {
  switch (level) {
    case Level::kEasy:
      return "easy";
    case Level::kHard:
      return "hard";
    case Level::kExpert:
      return "expert";
  }
  return "?";
}

std::optional<Level> LevelNamed(std::string_view name) {
  for (Level level : {Level::kEasy, Level::kHard, Level::kExpert}) {
    if (LevelName(level) == name) return level;
  }
  return std::nullopt;
}

// Measured with `phom tournament` on one core (see the README): hard decides in about 25 ms,
// at worst under 0.1 s; expert in about 0.1 s, at worst about 0.3 s.
SampledBudget HardBudget() { return {.playouts = 4000}; }
TreeBudget ExpertBudget() { return {.iterations = 12000}; }

Move EasyMove(const InfoView& view, Rng& rng) {
  // The policy reads only the current seat's hand and what lies on the table, so any filling of
  // the hidden places gives the move the view gives.
  const DealState state = AnyFilling(view);
  if (state.step == Step::kDiscard && rng.Unit() < kEasyNoise) {
    MoveList moves;
    LegalMoves(state, moves);
    // A loose card, never one of its melds: a gentle player still looks like one.
    const CardMask loose = LooseCards(state.Current());
    std::erase_if(moves, [&](const Move& move) { return !(loose & CardBit(move.card)); });
    if (!moves.empty()) return moves[rng.Below(static_cast<int>(moves.size()))];
  }
  return PlayoutMove(state);
}

Decision Decide(const InfoView& view, Level level, Rng& rng) {
  switch (level) {
    case Level::kEasy:
      return {EasyMove(view, rng)};
    case Level::kHard:
      return SampledDecision(view, rng, HardBudget());
    case Level::kExpert:
      return TreeDecision(view, rng, ExpertBudget());
  }
  return {EasyMove(view, rng)};
}

}  // namespace phom::search
