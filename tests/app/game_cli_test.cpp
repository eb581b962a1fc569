// `phom` with no command, from the outside: bad options are usage errors of one line each, no
// display is one line and exit 1, a screenshot of a deal comes out as a PNG of the window's
// size.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "app/phom_process.h"
#include "engine/sdl/png.h"
#include "engine/temp_dir.h"
#include "read_picture.h"

namespace phom::testing {
namespace {

// Each row runs phom afresh and checks four things: exit code 2, an empty stdout, the exact first
// line of stderr, and the usage text somewhere in stderr.
TEST(GameCliTest, BadOptionsPrintTheUsageAndExitTwo) {
  struct Row {
    std::vector<std::string> args;
    std::string message;  // the whole first line after "phom: "
  };
  // These three openings end in a comma and a space so that a row can add "not '...'" with the
  // argument exactly as it was typed, out-of-range digits and leading blanks included.
  const std::string window = "--window takes WxH with each side from 320 to 8192, e.g. 1280x720, ";
  const std::string seed = "--seed takes a whole number from 0 to 18446744073709551615, ";
  const std::string seconds = "--quit-after takes seconds from 0 to 3600, ";
  // Several values are chosen to slip past a careless parser. 4294967616 cut to 32 bits and
  // 18446744073709551936 (2^64 + 320) cut to 64 bits both become 320, the smallest side allowed.
  // "nan" compares false with both bounds, and 1e400 is beyond a double's range. An empty value,
  // as in "--prefs=", has a different message from a value left out. "--start --frob" shows that a
  // good flag in front does not hide a bad one.
  const std::vector<Row> rows = {
      {{"--bogus"}, "unknown option '--bogus'"},
      {{"--bogus=3"}, "unknown option '--bogus'"},
      {{"-x"}, "unknown option '-x'"},
      {{"bogus"}, "unknown command 'bogus'"},
      {{"--start=yes"}, "option --start takes no value"},
      {{"--start", "--frob"}, "unknown option '--frob'"},
      {{"--start", "5"}, "unexpected argument '5'"},
      {{"--window", "0x0"}, window + "not '0x0'"},
      {{"--window", "1280"}, window + "not '1280'"},
      {{"--window", "99999x720"}, window + "not '99999x720'"},
      {{"--window", "1280x8193"}, window + "not '1280x8193'"},
      {{"--window", "16384x16384"}, window + "not '16384x16384'"},
      {{"--window", "4294967616x720"}, window + "not '4294967616x720'"},  // 2^32 + 320
      {{"--window", "18446744073709551936x720"}, window + "not '18446744073709551936x720'"},
      {{"--seed", "-3"}, seed + "not '-3'"},
      {{"--seed", "12abc"}, seed + "not '12abc'"},
      {{"--seed", "18446744073709551616"}, seed + "not '18446744073709551616'"},  // 2^64
      // What a general number conversion would take: a base prefix, a sign, a blank.
      {{"--seed", "0x10"}, seed + "not '0x10'"},
      {{"--seed", "+5"}, seed + "not '+5'"},
      {{"--window", " 640x360"}, window + "not ' 640x360'"},
      {{"--window", "640x"}, window + "not '640x'"},
      {{"--quit-after", "soon"}, seconds + "not 'soon'"},
      {{"--quit-after", "-1"}, seconds + "not '-1'"},
      {{"--quit-after", "nan"}, seconds + "not 'nan'"},
      {{"--quit-after", "inf"}, seconds + "not 'inf'"},
      {{"--quit-after", "3600.5"}, seconds + "not '3600.5'"},
      {{"--quit-after", "1e400"}, seconds + "not '1e400'"},
      {{"--quit-after"}, "option --quit-after needs a value"},
      {{"--prefs"}, "option --prefs needs a value"},
      {{"--prefs", ""}, "--prefs needs a file path"},
      {{"--prefs="}, "--prefs needs a file path"},
      {{"--screenshot", ""}, "--screenshot needs a file path"},
      {{"--feed-url", "ftp://example.com/z/1"},
       "--feed-url: expected an http:// or https:// address (or \"\" for no feed)"},
  };
  for (const Row& row : rows) {
    // Every row has at least one argument, so front() is valid; the second is added only where
    // there is one, as in "--window 0x0".
    SCOPED_TRACE(row.args.front() + (row.args.size() > 1 ? " " + row.args[1] : ""));
    const PhomRun run = RunPhom(row.args);
    EXPECT_EQ(run.exit_code, 2);
    EXPECT_TRUE(run.out.empty());
    // With no newline in stderr, find gives npos and substr keeps the whole text, so the
    // comparison still holds for a single unterminated line.
    EXPECT_EQ(run.err.substr(0, run.err.find('\n')), "phom: " + row.message);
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
  // The driver variable has to go as well as the display ones: the screenshot test sets it to
  // "dummy" in this same process, and with that SDL needs no display.
  unsetenv("SDL_VIDEODRIVER");
  const PhomRun run = RunPhom({"--start"});
  EXPECT_EQ(run.exit_code, 1);
  EXPECT_TRUE(run.out.empty());
  // rfind from position 0 can match only at the very start, so this is a prefix test.
  EXPECT_EQ(run.err.rfind("phom: ", 0), 0u) << run.err;
  EXPECT_NE(run.err.find("display"), std::string::npos) << run.err;
  // The first newline must be the last character. Empty output would pass this line alone, as
  // size() - 1 wraps round to npos, but the prefix check above rules it out.
  EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << "one line: " << run.err;
}

TEST(GameCliTest, AScreenshotOfADealIsAPngOfTheWindowsSize) {
  engine::testing::TempDir dir;
  // SDL's dummy drivers let the window and the sound open on a machine with neither screen nor
  // audio device.
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  const std::filesystem::path shot = dir / "deal.png";
  // The preferences path lies in the temporary directory and is given again to inspect below, so
  // both runs use the same store.
  const PhomRun run = RunPhom({"--prefs", (dir / "prefs.sqlite").string(), "--seed", "11",
                               "--window", "640x360", "--software", "--start", "--autoplay",
                               "--screenshot", shot.string(), "--quit-after", "6"});
  ASSERT_EQ(run.exit_code, 0) << run.err;
  const std::optional<engine::Image> image = ReadPicture(shot);
  // A fatal check, because the lines after it dereference the optional.
  ASSERT_TRUE(image.has_value());
  EXPECT_EQ(image->width, 640);
  EXPECT_EQ(image->height, 360);
  // The store the run used holds the deal it played.
  const PhomRun inspect = RunPhom({"inspect", "--prefs", (dir / "prefs.sqlite").string()});
  EXPECT_EQ(inspect.exit_code, 0);
  // Both checks are needed: this one demands the key, and the next rejects a null value but would
  // pass if the key were absent.
  EXPECT_NE(inspect.out.find("\"gameState\":"), std::string::npos) << inspect.out;
  EXPECT_EQ(inspect.out.find("\"gameState\":null"), std::string::npos) << inspect.out;
}

}  // namespace
}  // namespace phom::testing
