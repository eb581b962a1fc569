// `phom tournament --seats A,B,C,D [--deals N] [--seed S] [--jobs J] [--json]`.
//
// Conventions: the options are read through CLI11 (command_line/), as the other commands' are, a
// repeated option's last value counting; bad usage prints one line "phom tournament: <problem>"
// naming the option on stderr and exits 2. Both outputs carry the seed, so a run is replayed with
// --seed; the same seed gives the same output for any --jobs, apart from the decision times and the
// run's time.
#include "cli/tournament.h"

#include <cstdio>
#include <iostream>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <random>
#include <string>

#include "cli/tournament_players.h"
#include "cli/tournament_run.h"
#include "command_line/command_line.h"
#include "command_line/option_values.h"

namespace phom::app {
namespace {

constexpr int kExitOk = 0;
constexpr int kExitBadInput = 2;
// PlayTournament sets aside one DealOutcome per dealt deal before it starts, so this limit also
// bounds that memory: 24 ints each, about 960 MB at the limit with four-byte ints.
constexpr int kMaxDeals = 10'000'000;
constexpr int kMaxJobs = 256;

// Printed as it stands for help. The limits and defaults in it are typed by hand, so a change to
// kMaxJobs or to a default has to be made here too.
constexpr std::string_view kUsage =
    R"(usage: phom tournament --seats A,B,C,D [--deals N] [--seed S] [--jobs J] [--json]

Plays duplicate deals between four players over the plain deal model of the search (not through
the window's engine): each dealt deal is played four times with the players moved on one seat
each time, so every player plays every hand from every seat.

  --seats A,B,C,D  the four players, seat 1 first, each one of
                     Bot1Controller ... Bot11Controller  one of the table's strategies
                     easy     the gentle level: the playout policy, with random discards
                     medium   the table's computer seats: a strategy drawn from the ten
                     hard     Monte Carlo sampling of the hidden cards
                     expert   information-set Monte Carlo tree search, with inference
                     auto     the human's autoplayer
  --deals N        dealt deals (default 100), each played four times
  --seed S         the seed of the run (default: a random one, printed)
  --jobs J         split the deals over J threads (1 to 256, default 1); the same result
  --json           one JSON object: deals, seed, and per seat name, chips_per_deal, ci95,
                   wins (UTRON, UTHUONG, UKHAN, DECK), eats, decision_ms (mean, max)

Per seat: the mean chips per deal played with its 95 % confidence interval (over the dealt
deals), the wins by kind (DECK: first at the deck's end), the cards eaten, and the time of its
decisions (steps that offered more than one move), in the processor time of the deciding thread.
)";

// Returns the exit code as well as printing, so a caller can report and leave in one statement.
int Fail(const std::string& problem) {
  std::cerr << "phom tournament: " << problem << '\n';
  return kExitBadInput;
}

// Returns an empty string when the list is good, else the problem. Seats are stored as their names
// pass, so a list that fails at its third name has already overwritten the first two.
std::string ParseSeats(std::string_view text, TournamentOptions& options) {
  std::vector<std::string> names;
  // For "easy,hard,auto,medium" the commas lie at 4, 9 and 14, so the names start at 0, 5, 10 and
  // 15, and the last one runs to the end of the text. Two commas in a row, or one at the end, give
  // an empty name that still counts as one of the four.
  for (std::size_t start = 0;;) {
    const std::size_t comma = text.find(',', start);
    names.emplace_back(text.substr(start, comma == text.npos ? text.npos : comma - start));
    if (comma == text.npos) break;
    start = comma + 1;
  }
  if (names.size() != kSeatCount) {
    return "--seats needs four players separated by commas, got " + std::to_string(names.size());
  }
  for (std::size_t i = 0; i < names.size(); ++i) {
    // A player is built just to test the name and dropped at once. Each job later builds its
    // players from the same names, and does not test them for null.
    if (!MakeTournamentPlayer(names[i])) {
      // A name is quoted short: the line stays one line whatever was typed.
      std::string shown = names[i].substr(0, 40);
      // The cast matters where char is signed: bytes from 0x80 up would be negative there and be
      // taken for control characters, spoiling names with accented letters.
      for (char& c : shown) c = static_cast<unsigned char>(c) < 0x20 ? '?' : c;
      return "--seats: unknown player '" + shown + "' (" + TournamentPlayerNames() + ")";
    }
    options.seats[i] = names[i];
  }
  return "";
}

// Declares the options of tournament on `cli`, read into `options`.
void AddOptions(CLI::App& cli, TournamentOptions& options, bool& json) {
  // The first callback tries the list on a scratch TournamentOptions, so a bad list does not touch
  // the real one; the second parses it again into `options`; the third parses it for the wording
  // of the problem.
  AddValue<std::string>(
      cli, "--seats",
      [](std::string_view text) -> std::optional<std::string> {
        TournamentOptions parsed;
        if (!ParseSeats(text, parsed).empty()) return std::nullopt;
        return std::string(text);
      },
      [&options](std::string text) { ParseSeats(text, options); },
      [](const std::string& text) {
        TournamentOptions parsed;
        return ParseSeats(text, parsed);
      });
  // At least one deal is needed: the summary divides by the number of deals.
  AddWholeNumber(cli, "--deals", options.deals, 1, kMaxDeals, kNeeds);
  // The whole 64-bit range is open, 0 included, so no value can stand for a missing seed;
  // RunTournament asks the parser whether the option was given.
  AddWholeNumber(cli, "--seed", options.seed, std::uint64_t{0},
                 std::numeric_limits<std::uint64_t>::max(), kNeeds);
  AddWholeNumber(cli, "--jobs", options.jobs, 1, kMaxJobs, kNeeds);
  AddFlag(cli, "--json", json);
}

// The job count and the run's time are left out, so for one seed the object differs between runs
// in decision_ms alone. The four wins are read by position and must keep the order of WinColumn in
// tournament_run.cpp.
nlohmann::ordered_json ToJson(const TournamentOptions& options, const TournamentResult& result) {
  nlohmann::ordered_json seats = nlohmann::ordered_json::array();
  for (const TournamentSeat& seat : result.seats) {
    // In these braces a list made up of name and value pairs becomes an object and any other list
    // an array, so ci95 comes out as [low, high].
    seats.push_back({
        {"name", seat.name},
        {"chips_per_deal", seat.chips_per_deal},
        {"ci95", {seat.ci_low, seat.ci_high}},
        {"wins",
         {{"UTRON", seat.wins[0]},
          {"UTHUONG", seat.wins[1]},
          {"UKHAN", seat.wins[2]},
          {"DECK", seat.wins[3]}}},
        {"eats", seat.eats},
        {"decision_ms", {{"mean", seat.ms_mean}, {"max", seat.ms_max}}},
    });
  }
  return {{"deals", options.deals}, {"seed", options.seed}, {"seats", seats}};
}

void PrintTable(const TournamentOptions& options, const TournamentResult& result) {
  std::printf("deals %d, each played 4 times with the seats rotated (seed %llu)\n", options.deals,
              static_cast<unsigned long long>(options.seed));
  std::printf("%-4s %-16s %10s %21s %6s %7s %5s %5s %6s %9s %9s %9s %9s\n", "seat", "player",
              "chips/deal", "95% CI", "UTRON", "UTHUONG", "UKHAN", "DECK", "eats", "decisions",
              "ms mean", "ms median", "ms max");
  // The seat shown is the player's place in --seats, counted from 1; the players change seats
  // during the run, so a row belongs to a player and not to a chair.
  for (int i = 0; i < kSeatCount; ++i) {
    const TournamentSeat& seat = result.seats[i];
    std::printf("%-4d %-16s %+10.3f   [%+8.3f, %+8.3f] %6d %7d %5d %5d %6d %9d %9.3f %9.3f %9.3f\n",
                i + 1, seat.name.c_str(), seat.chips_per_deal, seat.ci_low, seat.ci_high,
                seat.wins[0], seat.wins[1], seat.wins[2], seat.wins[3], seat.eats, seat.decisions,
                seat.ms_mean, seat.ms_median, seat.ms_max);
  }
  std::printf("time %.1f s on %d job%s\n", result.seconds, options.jobs,
              options.jobs == 1 ? "" : "s");
}

}  // namespace

int RunTournament(Args args) {
  TournamentOptions options;
  bool json = false;
  CLI::App cli;
  PrepareCommandLine(cli, OptionRepeats::kLastCounts);
  AddOptions(cli, options, json);
  const CommandLineRead read = ReadCommandLine(cli, args);
  // Help is answered before any problem is reported and before --seats is demanded, so it works
  // without the required option.
  if (read.help) {
    std::cout << kUsage;
    return kExitOk;
  }
  if (!read.problem.empty()) return Fail(read.problem);
  if (cli.count("--seats") == 0) return Fail("--seats A,B,C,D is required: the four players");
  // The drawn seed is stored in the options, where both outputs read it.
  if (cli.count("--seed") == 0) options.seed = std::random_device{}();
  const TournamentResult result = PlayTournament(options);
  if (json) {
    std::cout << ToJson(options, result).dump() << '\n';
  } else {
    PrintTable(options, result);
  }
  return kExitOk;
}

}  // namespace phom::app
