#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "commands.h"
#include "scene/game_options.h"
#include "scene/game_window.h"

namespace {

constexpr std::string_view kVersion = PHOM_VERSION;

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
  std::vector<std::string_view> args(argv + 1, argv + argc);
  if (args.empty() ||
      (args[0].starts_with("--") && args[0] != "--help" && args[0] != "--version")) {
    phom::scene::GameOptions options;
    if (const std::string error = phom::scene::ParseGameOptions(args, options); !error.empty()) {
      std::fprintf(stderr, "phom: %s\n\n", error.c_str());
      PrintUsage(stderr);
      return 2;
    }
    return phom::scene::RunGame(options);
  }
  if (args[0] == "--help" || args[0] == "-h") {
    PrintUsage(stdout);
    return 0;
  }
  if (args[0] == "--version") {
    std::printf("phom %.*s\n", static_cast<int>(kVersion.size()), kVersion.data());
    return 0;
  }
  for (const phom::app::Command& command : phom::app::Commands()) {
    if (args[0] == command.name) {
      return command.run(phom::app::Args(args).subspan(1));
    }
  }
  std::fprintf(stderr, "phom: unknown %s '%s'\n\n", args[0].starts_with("-") ? "option" : "command",
               std::string(args[0]).c_str());
  PrintUsage(stderr);
  return 2;
}
