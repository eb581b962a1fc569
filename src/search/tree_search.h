// The `expert` opponent's search, information-set Monte Carlo tree search over the seat's own
// decisions, with inference. Each determinization of the seat's view is played through every root
// move still in the running; below each root move a tree of the seat's later decisions grows by
// UCB, one node per playout, and the playout policy plays the rest of the deal.
//   - A node stands for the seat's decisions so far, whatever the others and the deck did between
//     them: the seat's information set coarsened to its own moves, so every determinization
//     shares the same tree. The other seats play the policy inside each determinization.
//   - A move that only some deals allow (the discard of a card drawn in one of them) is judged
//     against the times it was available, not against its parent's visits.
//   - At the root the moves are compared on the same deals, as the `hard` search compares them,
//     and halved between phases (successive halving): the budget goes to the moves that may be
//     best, and the ones left at the end have played the very same deals.
//
// Conventions: pure; the generator is the caller's, so the same view, budget and seed give the
// same decision; no threads; the tree lives in one vector that the search owns. `iterations`
// counts playouts.
#pragma once

#include "search/decision.h"
#include "search/determinize.h"
#include "search/info_view.h"
#include "search/playout.h"
#include "search/rng.h"

namespace phom::search {

struct TreeBudget {
  int iterations = 10000;
  // UCB's exploration constant, over chip results divided by `chip_scale`.
  double exploration = 0.8;
  double chip_scale = 20;
  // Below the root a node holds 1 + widening * sqrt(visits) of its moves; 0 grows no tree and
  // plays the policy after the root move.
  double widening = 0.5;
  Inference inference = Inference::kWeighted;
  // The policy of the playouts and of the other seats in the tree.
  Policy policy = Policy::kPlain;
};

// The seat's decision at the state's current step, which must be the seat's own.
Decision TreeDecision(const InfoView& view, Rng& rng, const TreeBudget& budget);

}  // namespace phom::search
