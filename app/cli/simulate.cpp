// `phom simulate [--deals N] [--seed S] [--send-cards on|off] [--prefs PATH [--resume]]
//                [--speed X] [--pause-at T] [--worker-threads] [--json]`.
//
// Conventions: the options are read through CLI11 (command_line/), the last of a repeated one
// counting; bad usage prints "phom simulate: <problem>" on stderr and exits 2; a run that
// counted any violation exits 1, and one whose store did not keep its writes exits 3. The output is
// one JSON object with --json, a short table otherwise; both carry the seed, so a run is replayed
// with --seed, and the same seed gives the same output apart from "seconds" and "deals_per_second".
#include "cli/simulate.h"

#include <CLI/CLI.hpp>
#include <cstdint>
#include <cstdio>
#include <iostream>
#include <limits>
#include <nlohmann/json.hpp>
#include <random>
#include <string>

#include "cli/simulate_run.h"
#include "command_line/command_line.h"
#include "command_line/option_values.h"

namespace phom::app {
namespace {

constexpr int kExitOk = 0;
constexpr int kExitViolations = 1;
constexpr int kExitBadInput = 2;
constexpr int kExitNotSaved = 3;
constexpr int kMaxDeals = 100000000;
// A day of game time: later than any deal of a test run reaches.
constexpr double kMaxPauseAt = 86400;
// The paces --speed takes. Below real time a long deal would outlast the frames a deal may take
// before it counts as stuck; long before the maximum every wait of the game lasts one frame, so
// a faster pace changes nothing but the size of the numbers.
constexpr int kMinSpeed = 1;
constexpr int kMaxSpeed = 10000;

constexpr std::string_view kUsage =
    R"(usage: phom simulate [--deals N] [--seed S] [--send-cards on|off] [--prefs PATH [--resume]]
                     [--speed X] [--pause-at T] [--record FILE] [--worker-threads] [--json]

Plays whole deals headless through the table controller: the computer seats think between
frames, the human's seat is played through its own controls by a simple autoplayer, and game
time runs as fast as the work allows. After every frame the table is checked: each of the 52
cards in exactly one place, eaten cards in their hand, the chip total unchanged; and every deal
ends exactly once, opened by the host with ten cards.

  --deals N            deals to play (default 100)
  --seed S             the seed of the run (default: a random one, printed)
  --send-cards on|off  sending cards onto laid melds (default: as stored, "IsGuiBai", on)
  --prefs PATH         play in this preferences store (default: a store in memory)
  --resume             the first deal is the one saved in the --prefs store, resumed where it
                       stopped; a fresh one when the store holds none that can be resumed
  --speed X            game time runs at X (1 to 10000) times real time, in paced frames
                       (default: as fast as the work allows)
  --pause-at T         the first deal is paused through the pause control at T seconds of game
                       time and goes on half a second of frames later (a paused store, for tests)
  --record FILE        writes every deal's record to FILE, one JSON event per line (see
                       'phom replay --help'), each deal as it ends
  --worker-threads     the computer seats think on worker threads, as in the window (default:
                       on the main thread between frames, which plays the same deals faster)
  --json               one JSON object: deals, seed, wins by seat, ends by kind, eats,
                       chips_start, chips_end, violations, seconds, deals_per_second, resumed

Exit code 0, 1 when any violation was counted, 2 for bad usage or a store that cannot be used,
3 when the --prefs store did not keep what the run wrote (a read-only file, a full disk) or
the --record file could not be written to the end.
)";

int Fail(const std::string& problem) {
  std::cerr << "phom simulate: " << problem << "\nRun 'phom simulate --help' for the options.\n";
  return kExitBadInput;
}

// Declares the options of simulate on `cli`, read into `options`.
void AddOptions(CLI::App& cli, SimulationOptions& options, bool& json) {
  AddWholeNumber(cli, "--deals", options.deals, 1, kMaxDeals, kNeeds);
  AddWholeNumber(cli, "--seed", options.seed, std::uint64_t{0},
                 std::numeric_limits<std::uint64_t>::max(), kNeeds);
  AddNumber(cli, "--speed", options.speed, kMinSpeed, kMaxSpeed, "a number", kNeeds);
  AddNumber(cli, "--pause-at", options.pauseAt, 0, kMaxPauseAt, "a number of seconds", kNeeds);
  AddValue<bool>(
      cli, "--send-cards",
      [](std::string_view text) -> std::optional<bool> {
        if (text != "on" && text != "off") return std::nullopt;
        return text == "on";
      },
      [&options](bool on) { options.sendCards = on; },
      [](const std::string& text) { return "--send-cards is on or off, got '" + text + "'"; });
  AddPath(cli, "--prefs", options.prefs, "--prefs needs a path");
  AddPath(cli, "--record", options.record, "--record needs a path");
  AddFlag(cli, "--resume", options.resume);
  AddFlag(cli, "--worker-threads", options.workerThreads);
  AddFlag(cli, "--json", json);
}

nlohmann::ordered_json ToJson(const SimulationResult& result, std::uint64_t seed) {
  return {
      {"deals", result.deals},
      {"seed", seed},
      {"wins", result.wins},
      {"ends",
       {{"UTRON", result.uTron},
        {"UTHUONG", result.uThuong},
        {"UKHAN", result.uKhan},
        {"DECK", result.deck}}},
      {"eats", result.eats},
      {"chips_start", result.chipsStart},
      {"chips_end", result.chipsEnd},
      {"violations", result.violations},
      {"seconds", result.seconds},
      {"deals_per_second", result.seconds > 0 ? result.deals / result.seconds : 0.0},
      {"resumed", result.resumed},
  };
}

void PrintTable(const SimulationResult& result, std::uint64_t seed) {
  std::printf("deals       %d (seed %llu)\n", result.deals, static_cast<unsigned long long>(seed));
  std::printf("seat        %8s %8s %8s %8s\n", "0 (you)", "1", "2", "3");
  auto row = [](const char* label, const std::array<int, 4>& values) {
    std::printf("%-11s %8d %8d %8d %8d\n", label, values[0], values[1], values[2], values[3]);
  };
  row("wins", result.wins);
  row("chips start", result.chipsStart);
  row("chips end", result.chipsEnd);
  std::printf("ends        UTRON %d, UTHUONG %d, UKHAN %d, DECK %d\n", result.uTron, result.uThuong,
              result.uKhan, result.deck);
  std::printf("eats        %d\n", result.eats);
  std::printf("violations  %d\n", result.violations);
  std::printf("time        %.3f s, %.1f deals/s\n", result.seconds,
              result.seconds > 0 ? result.deals / result.seconds : 0.0);
}

}  // namespace

int RunSimulate(Args args) {
  SimulationOptions options;
  bool json = false;
  CLI::App cli;
  PrepareCommandLine(cli, OptionRepeats::kLastCounts);
  AddOptions(cli, options, json);
  const CommandLineRead read = ReadCommandLine(cli, args);
  if (read.help) {
    std::cout << kUsage;
    return kExitOk;
  }
  if (!read.problem.empty()) return Fail(read.problem);
  if (options.resume && !options.prefs) {
    return Fail("--resume needs --prefs PATH, the store to resume");
  }
  if (cli.count("--seed") == 0) options.seed = std::random_device{}();
  std::string error;
  const SimulationResult result = RunSimulation(options, error);
  if (!error.empty()) return Fail(error);
  for (const std::string& problem : result.problems) {
    std::cerr << "phom simulate: violation: " << problem << '\n';
  }
  if (json) {
    std::cout << ToJson(result, options.seed).dump() << '\n';
  } else {
    PrintTable(result, options.seed);
  }
  if (!result.notSaved.empty()) std::cerr << "phom simulate: " << result.notSaved << '\n';
  if (!result.notRecorded.empty()) std::cerr << "phom simulate: " << result.notRecorded << '\n';
  if (result.violations > 0) return kExitViolations;
  return result.notSaved.empty() && result.notRecorded.empty() ? kExitOk : kExitNotSaved;
}

}  // namespace phom::app
