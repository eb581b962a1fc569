/*
 * Scores the seat's legal moves by playing each one out on copies of the same sampled deals, then
 * returns the highest mean chip change.
 */
#include "search/sampled_search.h"

#include <algorithm>
#include <vector>

#include "search/apply.h"
#include "search/playout.h"

namespace phom::search {

Decision SampledDecision(const InfoView& view, Rng& rng, const SampledBudget& budget) {
  assert(view.known.current == view.seat && !view.known.over());
  MoveList moves;
  LegalMoves(AnyFilling(view), moves);
  // A forced move returns before any sampling, so rng does not advance.
  if (moves.size() == 1) return {moves.front()};
  const Determinizer determinizer(view, budget.inference);
  // With 3000 playouts, 10 moves get 300 deals each; 200 moves would get 15, so the floor of 24
  // applies and 4800 playouts run.
  const int samples =
      std::max(budget.min_samples, budget.playouts / static_cast<int>(moves.size()));
  std::vector<double> total(moves.size(), 0.0);
  for (int s = 0; s < samples; ++s) {
    const DealState deal = determinizer.Sample(rng);
    const int before = deal.seats[view.seat].chips;
    for (std::size_t m = 0; m < moves.size(); ++m) {
      DealState branch = deal;
      Apply(branch, moves[m]);
      Playout(branch, nullptr, budget.policy);
      total[m] += branch.seats[view.seat].chips - before;
    }
  }
  // The first of the best, so that equal moves keep the order of the legal moves.
  const std::size_t best =
      static_cast<std::size_t>(std::max_element(total.begin(), total.end()) - total.begin());
  return {moves[best], total[best] / samples, samples};
}

}  // namespace phom::search
