// `phom` with no command, from the outside: bad options are usage errors, no display is one
// line and exit 1, and a screenshot of a deal comes out as a PNG of the window's size.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "app/phom_process.h"
#include "engine/sdl/png.h"
#include "engine/temp_dir.h"

namespace phom::testing {
namespace {

TEST(GameCliTest, BadOptionsPrintTheUsageAndExitTwo) {
  struct Row {
    std::vector<std::string> args;
    std::string message;
  };
  const std::vector<Row> rows = {
      {{"--bogus"}, "unknown option '--bogus'"},
      {{"--start", "--frob"}, "unknown option '--frob'"},
      {{"--window", "0x0"}, "--window takes WxH"},
      {{"--window", "1280"}, "--window takes WxH"},
      {{"--window", "99999x720"}, "--window takes WxH"},
      {{"--seed", "-3"}, "--seed takes a whole number"},
      {{"--seed", "12abc"}, "--seed takes a whole number"},
      {{"--quit-after", "soon"}, "--quit-after takes seconds"},
      {{"--quit-after", "-1"}, "--quit-after takes seconds"},
      {{"--quit-after", "nan"}, "--quit-after takes seconds"},
      {{"--prefs"}, "--prefs needs a value"},
      {{"--screenshot", ""}, "--screenshot needs a file path"},
      {{"--feed-url", "ftp://example.com/z/1"}, "--feed-url"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.args.front() + (row.args.size() > 1 ? " " + row.args[1] : ""));
    const PhomRun run = RunPhom(row.args);
    EXPECT_EQ(run.exit_code, 2);
    EXPECT_TRUE(run.out.empty());
    EXPECT_NE(run.err.find(row.message), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("usage: phom [options]"), std::string::npos) << run.err;
  }
}

TEST(GameCliTest, TheHelpListsTheWindowOptionsAndTheCommands) {
  const PhomRun run = RunPhom({"--help"});
  EXPECT_EQ(run.exit_code, 0);
  for (const char* option :
       {"--prefs PATH", "--seed S", "--window WxH", "--fullscreen", "--autoplay", "--start",
        "--screenshot FILE", "--quit-after SECONDS", "analyze", "inspect"}) {
    EXPECT_NE(run.out.find(option), std::string::npos) << option;
  }
}

TEST(GameCliTest, WithoutADisplayItSaysSoInOneLineAndExitsOne) {
  unsetenv("DISPLAY");
  unsetenv("WAYLAND_DISPLAY");
  unsetenv("SDL_VIDEODRIVER");
  const PhomRun run = RunPhom({"--start"});
  EXPECT_EQ(run.exit_code, 1);
  EXPECT_TRUE(run.out.empty());
  EXPECT_EQ(run.err.rfind("phom: ", 0), 0u) << run.err;
  EXPECT_NE(run.err.find("display"), std::string::npos) << run.err;
  EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << "one line: " << run.err;
}

TEST(GameCliTest, AScreenshotOfADealIsAPngOfTheWindowsSize) {
  engine::testing::TempDir dir;
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  const std::filesystem::path shot = dir / "deal.png";
  const PhomRun run = RunPhom({"--prefs", (dir / "prefs.sqlite").string(), "--seed", "11",
                               "--window", "640x360", "--software", "--start", "--autoplay",
                               "--screenshot", shot.string(), "--quit-after", "6"});
  ASSERT_EQ(run.exit_code, 0) << run.err;
  std::ifstream file(shot, std::ios::binary);
  const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(file)),
                                        std::istreambuf_iterator<char>());
  const std::optional<engine::Image> image = engine::sdl::DecodeImage(bytes);
  ASSERT_TRUE(image.has_value());
  EXPECT_EQ(image->width, 640);
  EXPECT_EQ(image->height, 360);
  // The store the run used holds the deal it played.
  const PhomRun inspect = RunPhom({"inspect", "--prefs", (dir / "prefs.sqlite").string()});
  EXPECT_EQ(inspect.exit_code, 0);
  EXPECT_NE(inspect.out.find("\"gameState\":"), std::string::npos) << inspect.out;
  EXPECT_EQ(inspect.out.find("\"gameState\":null"), std::string::npos) << inspect.out;
}

}  // namespace
}  // namespace phom::testing
