/*
 * Starts the phom program. A first argument equal to the name of an entry in Commands() hands the
 * rest of the line to that command, whose return value becomes the exit code. Otherwise the whole
 * line is read as options of the game window. A request for help is answered before a reading
 * problem is reported, and a problem before the version, so the game starts only when none of the
 * three applies.
 */
#include <CLI/CLI.hpp>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "command_line/command_line.h"
#include "command_line/option_values.h"
#include "commands.h"
#include "scene/game_options.h"
#include "scene/game_window.h"

namespace {

constexpr std::string_view kVersion = PHOM_VERSION;

// The caller picks the stream, so that asked-for help goes to stdout and the reminder after a bad
// line to stderr. The texts are string views, printed with an explicit length because a view need
// not end in a null character.
void PrintUsage(std::FILE* out) {
  std::fprintf(out,
               "Phom (tá lả), the Vietnamese rummy card game.\n\n"
               "usage: phom [options]                 play in a window\n"
               "       phom [--help] [--version] <command> [args]\n\noptions:\n%.*s\ncommands:\n",
               static_cast<int>(phom::scene::GameOptionsUsage().size()),
               phom::scene::GameOptionsUsage().data());
  for (const phom::app::Command& command : phom::app::Commands()) {
    std::fprintf(out, "  %-10.*s %.*s\n", static_cast<int>(command.name.size()),
                 command.name.data(), static_cast<int>(command.summary.size()),
                 command.summary.data());
  }
  std::fprintf(out, "\nRun 'phom <command> --help' for the options of a command.\n");
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string_view> args(argv + 1, argv + argc);
  if (!args.empty()) {
    for (const phom::app::Command& command : phom::app::Commands()) {
      if (args[0] == command.name) return command.run(phom::app::Args(args).subspan(1));
    }
  }
  CLI::App cli;
  phom::app::PrepareCommandLine(cli, phom::app::OptionRepeats::kLastCounts);
  phom::scene::GameOptions options;
  phom::scene::AddGameOptions(cli, options);
  bool version = false;
  phom::app::AddFlag(cli, "--version", version);
  const phom::app::CommandLineRead read = phom::app::ReadCommandLine(cli, args);
  if (read.help) {
    PrintUsage(stdout);
    return 0;
  }
  if (!read.problem.empty()) {
    // A first word that is no option names a command there is none of.
    const bool command = !args.empty() && !args[0].starts_with("-");
    // The temporary string lives until the whole fprintf call ends, so its c_str() is still valid
    // while it is printed.
    std::fprintf(stderr, "phom: %s\n\n",
                 command ? ("unknown command '" + std::string(args[0]) + "'").c_str()
                         : read.problem.c_str());
    PrintUsage(stderr);
    return 2;
  }
  if (version) {
    std::printf("phom %.*s\n", static_cast<int>(kVersion.size()), kVersion.data());
    return 0;
  }
  return phom::scene::RunGame(options);
}
