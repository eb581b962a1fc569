/*
 * Plays each dealt deal four times with the players moved round the seats, and sums up chips,
 * wins, eats and decision times per player. PlayTournament shares the deal numbers out over
 * threads, each with a Job of its own. A Job derives its random streams from the seed and the deal
 * number, not from the thread. Threads write to separate outcome slots and keep their own times,
 * which are merged once all have finished.
 */
#include "cli/tournament_run.h"

#include <algorithm>
#include <cassert>
#include <chrono>
#include <cmath>
#include <ctime>
#include <memory>
#include <thread>

#include "cli/tournament_players.h"
#include "search/apply.h"
#include "search/card_rules.h"
#include "search/deal_start.h"
#include "search/moves.h"
#include "search/rng.h"

namespace phom::app {
namespace {

using search::DealState;
using search::Rng;

constexpr int kStartChips = 5000;
constexpr int kPlays = kSeatCount;  // each dealt deal, once with the players at each seat
constexpr double kZ95 = 1.959964;

// These are the columns of the wins arrays; the reports in tournament.cpp read them by number, so
// the order must stay.
enum WinColumn { kUTron, kUThuong, kUKhan, kDeck };

// One dealt deal's outcome per player, summed over its plays.
struct DealOutcome {
  // All three arrays are indexed by player, not by seat.
  std::array<int, kSeatCount> chips{};
  std::array<std::array<int, 4>, kSeatCount> wins{};
  std::array<int, kSeatCount> eats{};
};

// The time this thread has run: a decision is timed on its core, whatever else shares the
// machine.
double ThreadMilliseconds() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

// What one thread needs to play its deals. The players, times and move list change during play, so
// a Job must not be shared between threads; the options are held by reference and must outlive it.
class Job {
 public:
  explicit Job(const TournamentOptions& options) : options_(options) {
    for (int i = 0; i < kSeatCount; ++i) players_[i] = MakeTournamentPlayer(options.seats[i]);
  }

  // Each deal owns two streams, an even one for the cards and an odd one for the players: deal 3
  // uses 6 and 7. All four plays start from the same setup.
  DealOutcome PlayDealt(int deal) {
    Rng dealing = Rng::Derived(options_.seed, 2 * static_cast<std::uint64_t>(deal));
    const search::DealSetup setup = search::ShuffledDeal(
        dealing, deal % kSeatCount, {kStartChips, kStartChips, kStartChips, kStartChips}, true);
    const std::uint64_t streams =
        Rng::Derived(options_.seed, 2 * static_cast<std::uint64_t>(deal) + 1)();
    DealOutcome outcome;
    for (int play = 0; play < kPlays; ++play) Play(setup, play, streams, outcome);
    return outcome;
  }

  std::array<std::vector<double>, kSeatCount>& times() { return times_; }

 private:
  void Play(const search::DealSetup& setup, int play, std::uint64_t streams, DealOutcome& outcome) {
    // Player i sits at seat (i + play) % 4.
    std::array<int, kSeatCount> player_at{};
    std::array<Rng, kSeatCount> rngs{};
    for (int seat = 0; seat < kSeatCount; ++seat) {
      // Adding kSeatCount keeps the remainder from going negative: in play 1, seat 0 gets player
      // (0 - 1 + 4) % 4 = 3.
      player_at[seat] = (seat - play + kSeatCount) % kSeatCount;
      // The stream numbers run from 0 to 15 without a repeat: play 2, seat 1 takes 9.
      rngs[seat] = Rng::Derived(streams, static_cast<std::uint64_t>(kSeatCount * play + seat));
      players_[player_at[seat]]->NewDeal(rngs[seat]);
    }
    DealState state = search::StartDeal(setup);
    while (!state.over()) {
      search::LegalMoves(state, moves_);
      // A lone legal move is applied without asking the player, so it adds no decision time and
      // draws nothing from the player's generator.
      if (moves_.size() == 1) {
        search::Apply(state, moves_.front());
        continue;
      }
      const int player = player_at[state.current];
      const double start = ThreadMilliseconds();
      const search::Move move = players_[player]->Choose(state, rngs[state.current]);
      times_[player].push_back(ThreadMilliseconds() - start);
      assert(search::IsLegal(state, move) && "a player answers a legal move");
      search::Apply(state, move);
    }
    // A deal that ends without one of the three special wins is credited to the seat ranked first
    // here.
    const std::array<int, kSeatCount> standings = search::Standings(state);
    for (int seat = 0; seat < kSeatCount; ++seat) {
      const int player = player_at[seat];
      outcome.chips[player] += state.seats[seat].chips - kStartChips;
      outcome.eats[player] += state.seats[seat].eats;
    }
    switch (state.win) {
      case LoaiU::UTRON:
        ++outcome.wins[player_at[state.winner]][kUTron];
        break;
      case LoaiU::UTHUONG:
        ++outcome.wins[player_at[state.winner]][kUThuong];
        break;
      case LoaiU::UKHAN:
        ++outcome.wins[player_at[state.winner]][kUKhan];
        break;
      case LoaiU::NONE:
        ++outcome.wins[player_at[standings[0]]][kDeck];
        break;
    }
  }

  const TournamentOptions& options_;
  std::array<std::unique_ptr<TournamentPlayer>, kSeatCount> players_{};
  std::array<std::vector<double>, kSeatCount> times_{};
  search::MoveList moves_;
};

// Adds to the counters in `seat`, which must start at zero, and sorts `times` in place. The four
// plays of a deal share their cards, so their mean counts as one sample.
void Summarize(const std::vector<DealOutcome>& outcomes, std::vector<double>& times, int player,
               TournamentSeat& seat) {
  const double n = static_cast<double>(outcomes.size());
  double sum = 0;
  for (const DealOutcome& outcome : outcomes) {
    sum += outcome.chips[player] / static_cast<double>(kPlays);
    for (int column = 0; column < 4; ++column) seat.wins[column] += outcome.wins[player][column];
    seat.eats += outcome.eats[player];
  }
  seat.chips_per_deal = sum / n;
  // Two deals averaging 10 and -2 have mean 4 and squares 36 + 36 = 72; 72 / 1 / 2 = 36, whose
  // root is 6, so the interval reaches about 11.76 to each side.
  double squares = 0;
  for (const DealOutcome& outcome : outcomes) {
    const double apart = outcome.chips[player] / static_cast<double>(kPlays) - seat.chips_per_deal;
    squares += apart * apart;
  }
  // With one deal there is no spread to measure: the interval is the mean itself.
  const double half = outcomes.size() > 1 ? kZ95 * std::sqrt(squares / (n - 1) / n) : 0;
  seat.ci_low = seat.chips_per_deal - half;
  seat.ci_high = seat.chips_per_deal + half;
  seat.decisions = static_cast<int>(times.size());
  if (times.empty()) return;
  std::sort(times.begin(), times.end());
  double total = 0;
  for (double t : times) total += t;
  seat.ms_mean = total / static_cast<double>(times.size());
  const std::size_t middle = times.size() / 2;
  // An even count takes the mean of the two middle times: 1, 2, 3 and 10 give 2.5.
  seat.ms_median = times.size() % 2 == 1 ? times[middle] : (times[middle - 1] + times[middle]) / 2;
  seat.ms_max = times.back();
}

}  // namespace

TournamentResult PlayTournament(const TournamentOptions& options) {
  const auto started = std::chrono::steady_clock::now();
  std::vector<DealOutcome> outcomes(static_cast<std::size_t>(options.deals));
  // No more jobs than deals, since a further one would have nothing to play.
  const int jobs = std::min(options.jobs, options.deals);
  std::vector<std::unique_ptr<Job>> workers;
  for (int j = 0; j < jobs; ++j) workers.push_back(std::make_unique<Job>(options));
  {
    // A jthread joins when destroyed, so the end of this block waits for all the threads; the
    // outcomes and times must not be read before it.
    std::vector<std::jthread> threads;
    for (int j = 0; j < jobs; ++j) {
      threads.emplace_back([&, j] {
        // Job j takes every jobs-th deal from j on: with 3 jobs, job 1 plays 1, 4, 7 and so on,
        // and no two jobs write the same slot.
        for (int deal = j; deal < options.deals; deal += jobs) {
          outcomes[static_cast<std::size_t>(deal)] = workers[j]->PlayDealt(deal);
        }
      });
    }
  }
  TournamentResult result;
  for (int player = 0; player < kSeatCount; ++player) {
    std::vector<double> times;
    for (const std::unique_ptr<Job>& job : workers) {
      const std::vector<double>& mine = job->times()[player];
      times.insert(times.end(), mine.begin(), mine.end());
    }
    result.seats[player].name = options.seats[player];
    Summarize(outcomes, times, player, result.seats[player]);
  }
  result.seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  return result;
}

}  // namespace phom::app
