// What every phom command line shares, whichever command reads it: -h and --help print the
// command's own usage on stdout, and an unknown option or a flag given a value is named on
// stderr in one line with exit 2.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/phom_process.h"

namespace phom::testing {
namespace {

using ::testing::StartsWith;

// Each command with a flag it takes.
struct Command {
  std::string name;
  std::string flag;  // empty: the command has none
};
const std::vector<Command> kCommands = {
    {"analyze", "--batch"}, {"inspect", ""}, {"replay", ""}, {"simulate", "--json"}};

TEST(CommandsCliTest, HelpPrintsTheCommandsOwnUsage) {
  for (const Command& command : kCommands) {
    for (const std::string help : {"--help", "-h"}) {
      SCOPED_TRACE(command.name + " " + help);
      const PhomRun run = RunPhom({command.name, help});
      EXPECT_EQ(run.exit_code, 0);
      EXPECT_EQ(run.err, "");
      EXPECT_THAT(run.out, StartsWith("usage: phom " + command.name));
    }
  }
}

TEST(CommandsCliTest, UnknownOptionsAndFlagsGivenAValueAreNamed) {
  for (const Command& command : kCommands) {
    std::vector<std::pair<std::vector<std::string>, std::string>> rows = {
        {{"--frob"}, "unknown option '--frob'"},
        {{"--frob=2"}, "unknown option '--frob'"},
        {{"-q"}, "unknown option '-q'"},
    };
    if (!command.flag.empty()) {
      rows.push_back({{command.flag + "=1"}, "option " + command.flag + " takes no value"});
    }
    for (const auto& [args, message] : rows) {
      SCOPED_TRACE(command.name + " " + args.front());
      std::vector<std::string> line = {command.name};
      line.insert(line.end(), args.begin(), args.end());
      const PhomRun run = RunPhom(line);
      EXPECT_EQ(run.exit_code, 2);
      EXPECT_EQ(run.out, "");
      EXPECT_EQ(run.err.substr(0, run.err.find('\n')), "phom " + command.name + ": " + message);
    }
  }
}

}  // namespace
}  // namespace phom::testing
