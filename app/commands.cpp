#include "commands.h"

#include <array>

namespace phom::app {

std::span<const Command> Commands() {
  static constexpr std::array<Command, 0> kCommands{};
  return kCommands;
}

}  // namespace phom::app
