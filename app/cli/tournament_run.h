// Playing a tournament: duplicate deals over the search's plain deal model, split over threads.
//
// Conventions: each dealt deal is played four times, the players moved on one seat each time, so
// every player plays every hand from every seat. Everything random comes from the seed, through
// one stream per dealt deal and one per seat of each of its plays, so a deal plays the same
// whichever thread plays it, and the result is the same for any number of jobs (but for the
// decision times, which are measured).
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "cards/seat.h"

namespace phom::app {

struct TournamentOptions {
  std::array<std::string, kSeatCount> seats{};  // player names, seat 1 first
  int deals = 100;
  std::uint64_t seed = 0;
  int jobs = 1;
};

struct TournamentSeat {
  std::string name;
  // Chips per deal played, and the 95 % confidence interval of that mean, taken over the dealt
  // deals (each one's four plays averaged first: they share their cards, so they are no four
  // independent samples).
  double chips_per_deal = 0;
  double ci_low = 0;
  double ci_high = 0;
  // Deals won by ù tròn, ù thường, ù khan, and first places at the deck's end.
  std::array<int, 4> wins{};
  int eats = 0;
  // The seat's decisions (steps that offered it more than one move), each timed in the processor
  // time of the thread that made it, in milliseconds.
  int decisions = 0;
  double ms_mean = 0;
  double ms_median = 0;
  double ms_max = 0;
};

struct TournamentResult {
  std::array<TournamentSeat, kSeatCount> seats{};
  double seconds = 0;  // wall time of the whole run
};

// The players must all be names MakeTournamentPlayer knows.
TournamentResult PlayTournament(const TournamentOptions& options);

}  // namespace phom::app
