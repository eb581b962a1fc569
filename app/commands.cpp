/*
 * Holds the table of subcommands, pairing each name and summary with the function that runs it,
 * and lends it out as a read-only span.
 */
#include "commands.h"

#include <array>

#include "cli/analyze.h"
#include "cli/inspect.h"
#include "cli/replay.h"
#include "cli/simulate.h"
#include "cli/tournament.h"

namespace phom::app {

std::span<const Command> Commands() {
  // Static storage keeps the returned span valid after the call. The size is written out: a sixth
  // entry needs the 5 raised.
  static constexpr std::array<Command, 5> kCommands{{
      {"analyze", "what a hand lays, may eat and may discard (JSON)", RunAnalyze},
      {"inspect", "the saved deal of a preferences store and its problems (JSON)", RunInspect},
      {"replay", "a game record as a readable play-by-play, each deal checked", RunReplay},
      {"simulate", "plays whole deals headless and checks the table", RunSimulate},
      {"tournament", "duplicate deals between strategies and search levels", RunTournament},
  }};
  return kCommands;
}

}  // namespace phom::app
