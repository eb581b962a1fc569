#include "commands.h"

#include <array>

#include "cli/analyze.h"

namespace phom::app {

std::span<const Command> Commands() {
  static constexpr std::array<Command, 1> kCommands{{
      {"analyze", "what a hand lays, may eat and may discard (JSON)", RunAnalyze},
  }};
  return kCommands;
}

}  // namespace phom::app
