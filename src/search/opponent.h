// The computer opponents that decide from a seat's information view, one call per decision: what
// the table, the tournament and the hint ask of them. Each decides everything a player decides
// (eat or draw, the discard, the melds to lay, what to send and when to stop sending) and knows
// only what the view shows.
//   kEasy    a gentle opponent: the playout policy with noise, throwing a random loose card
//            rather than its highest one half of the time (never a card of its melds), and
//            eating, laying and sending as the policy does.
//   kHard    perfect-information Monte Carlo over plain determinizations (search/sampled_search.h)
//   kExpert  information-set Monte Carlo tree search with inference (search/tree_search.h)
// (The `medium` level is the table's strategies, which stay where they are.)
//
// Conventions: pure; a decision replays exactly from the view and the generator's seed; no
// threads of its own, so the caller runs it where it likes (the table's workers, the
// tournament's jobs) on a copy of the view.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "search/decision.h"
#include "search/info_view.h"
#include "search/rng.h"
#include "search/sampled_search.h"
#include "search/tree_search.h"

namespace phom::search {

enum class Level : std::uint8_t { kEasy, kHard, kExpert };

// "easy", "hard", "expert", and back; none for another name.
std::string_view LevelName(Level level);
std::optional<Level> LevelNamed(std::string_view name);

// The budgets the levels play with (measured to decide within their time: see the README).
SampledBudget HardBudget();
TreeBudget ExpertBudget();

// The decision of view.seat, whose turn it must be, in a deal that is not over.
Decision Decide(const InfoView& view, Level level, Rng& rng);

// The easy opponent's move.
Move EasyMove(const InfoView& view, Rng& rng);

}  // namespace phom::search
