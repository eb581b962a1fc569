// The `hard` opponent's search, perfect-information Monte Carlo: for each legal move of the seat,
// the same determinizations of its view are played out to the deal's end by the playout policy
// (every seat, this one included, playing the policy after the move), and the move with the best
// mean chip result is chosen. Sharing the samples between the moves means their difference comes
// from the move, not from the luck of the deal.
//
// Conventions: pure; the generator is the caller's, so the same view, budget and seed give the
// same decision; no threads (a caller may run several searches on workers at once).
#pragma once

#include "search/decision.h"
#include "search/determinize.h"
#include "search/info_view.h"
#include "search/playout.h"
#include "search/rng.h"

namespace phom::search {

struct SampledBudget {
  // Playouts per decision, shared out among the legal moves, each move getting at least
  // min_samples determinizations.
  int playouts = 3000;
  int min_samples = 24;
  Inference inference = Inference::kNone;
  // The policy every seat plays after the move.
  Policy policy = Policy::kPlain;
};

// The seat's decision at the state's current step, which must be the seat's own (view.seat is
// the current seat and the deal is not over).
Decision SampledDecision(const InfoView& view, Rng& rng, const SampledBudget& budget);

}  // namespace phom::search
