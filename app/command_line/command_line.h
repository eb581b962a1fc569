// Every command line of phom (the window's options and each command's) is declared on a CLI11
// app and read by ReadCommandLine, which answers in the project's words rather than CLI11's.
//
//   CLI::App app;
//   PrepareCommandLine(app, OptionRepeats::kRefused);
//   AddFlag(app, "--json", json);                       // option_values.h
//   const CommandLineRead read = ReadCommandLine(app, args);
//
// Conventions: a refusal is one line naming the option: "option --x needs a value", "option --x
// given twice", "option --x takes no value", "unknown option '--x'", "unexpected argument 'x'", or
// the sentence of the value's own check (option_values.h). -h and --help ask for the command's
// own usage text, which the command prints; CLI11's generated help is not used.
#pragma once

#include <CLI/CLI.hpp>
#include <span>
#include <string>
#include <string_view>

namespace phom::app {

// Whether an option may be given again, the last one counting (the window's options and
// simulate's, as scripts have always passed them), or a second one is refused (analyze and
// inspect, whose options each name one thing to look at).
enum class OptionRepeats { kLastCounts, kRefused };

// Sets up `app` before its options are added: the help flag, the repeat policy, and words that
// are no option kept for ReadCommandLine to name.
void PrepareCommandLine(CLI::App& app, OptionRepeats repeats);

struct CommandLineRead {
  bool help = false;    // -h or --help was given: print the usage, nothing else
  std::string problem;  // what is wrong with the arguments; empty when they are good
};

// Reads `args` (the words after the command's name) into the options declared on `app`.
CommandLineRead ReadCommandLine(CLI::App& app, std::span<const std::string_view> args);

}  // namespace phom::app
