// The phom subcommands. Each takes its own arguments (after the subcommand name), writes its
// answer to stdout and its diagnostics to stderr, and returns the process exit code:
// 0 success, 1 a failure of the run itself, 2 bad usage or bad input.
#pragma once

#include <span>
#include <string_view>

namespace phom::app {

using Args = std::span<const std::string_view>;

struct Command {
  std::string_view name;
  std::string_view summary;
  int (*run)(Args args);
};

std::span<const Command> Commands();

}  // namespace phom::app
