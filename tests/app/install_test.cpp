// The program as `cmake --install` lays it out under a prefix, checked as a desktop and a
// distribution would check it: the desktop entry and the AppStream metadata pass their
// validators, the icons are there at every size, the man page renders without a warning and
// names every option and command, and the installed program runs and draws a deal under Xvfb
// with the source and build trees hidden from it.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/phom_process.h"
#include "engine/temp_dir.h"
#include "read_picture.h"

namespace phom::testing {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

constexpr int kHangGuardMs = 120000;
const std::string kAppId = PHOM_APP_ID;

std::string ReadText(const fs::path& path) {
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// Every "--option" a text names: two dashes, then lower-case letters and inner dashes.
std::set<std::string> OptionsNamed(const std::string& text) {
  std::set<std::string> options;
  const auto letter = [&](std::size_t at) {
    return at < text.size() && text[at] >= 'a' && text[at] <= 'z';
  };
  for (std::size_t at = text.find("--"); at != std::string::npos; at = text.find("--", at + 2)) {
    std::size_t end = at + 2;
    while (letter(end) || (text[end] == '-' && letter(end + 1) && end > at + 2)) ++end;
    if (end > at + 3) options.insert(text.substr(at, end - at));
  }
  return options;
}

class InstallTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const PhomRun install = RunProgram(
        PHOM_CMAKE, {"--install", PHOM_BUILD_DIR, "--prefix", prefix_.string()}, "", kHangGuardMs);
    ASSERT_EQ(install.exit_code, 0) << install.out << install.err;
  }

  fs::path Installed(const std::string& path) const { return prefix_ / path; }

  const engine::testing::TempDir dir_;
  const fs::path prefix_ = dir_ / "prefix";
};

TEST_F(InstallTest, TheDesktopFindsAnEntryWithItsIconsAndMetadata) {
  EXPECT_EQ(fs::status(Installed("bin/phom")).permissions() & fs::perms::owner_exec,
            fs::perms::owner_exec);

  const fs::path entry = Installed("share/applications/" + kAppId + ".desktop");
  const PhomRun desktop = RunProgram("desktop-file-validate", {entry.string()});
  EXPECT_EQ(desktop.exit_code, 0) << desktop.out << desktop.err;
  EXPECT_EQ(desktop.out + desktop.err, "");
  // Vietnamese and English names, started from a menu, drawn with the installed icon.
  const std::string text = ReadText(entry);
  for (const std::string& line : std::vector<std::string>{
           "Name=Phom", "Name[vi]=Phỏm", "Comment=Play Vietnamese rummy", "Comment[vi]=Đánh phỏm",
           "Exec=phom", "Icon=" + kAppId, "Categories=Game;CardGame;", "StartupWMClass=phom"}) {
    EXPECT_THAT(text, HasSubstr("\n" + line)) << line;
  }

  for (const int size : {48, 64, 128, 256, 512}) {
    const std::string side = std::to_string(size);
    const auto icon = ReadPicture(
        Installed("share/icons/hicolor/" + side + "x" + side + "/apps/" + kAppId + ".png"));
    ASSERT_TRUE(icon.has_value()) << size;
    EXPECT_EQ(icon->width, size);
    EXPECT_EQ(icon->height, size);
  }

  // validate-tree also checks that the metadata's desktop entry and icon are installed with it.
  const PhomRun metadata =
      RunProgram("appstreamcli", {"validate-tree", "--no-net", prefix_.string()}, "", kHangGuardMs);
  EXPECT_EQ(metadata.exit_code, 0) << metadata.out << metadata.err;
  const std::string info = ReadText(Installed("share/metainfo/" + kAppId + ".metainfo.xml"));
  EXPECT_THAT(info, HasSubstr("<release version=\"" PHOM_VERSION_TEXT "\""));
  EXPECT_THAT(info, HasSubstr("<screenshot type=\"default\">"));
  EXPECT_THAT(info, HasSubstr("<content_rating type=\"oars-1.1\">"));
}

TEST_F(InstallTest, TheManPageRendersWithoutWarningsAndNamesEveryOptionAndCommand) {
  const std::string page = Installed("share/man/man6/phom.6").string();
  std::string shown;  // as a plain terminal shows it, the last one
  // A UTF-8 terminal as well as a plain one, where the Vietnamese letters need a fallback.
  for (const char* locale : {"C.UTF-8", "C"}) {
    SCOPED_TRACE(locale);
    setenv("LC_ALL", locale, 1);
    setenv("MANWIDTH", "80", 1);
    const PhomRun man = RunProgram("man", {"--warnings", "-l", page}, "", kHangGuardMs);
    EXPECT_EQ(man.exit_code, 0);
    EXPECT_EQ(man.err, "");
    shown = man.out;
  }
  unsetenv("LC_ALL");
  for (const std::string section : {"SYNOPSIS", "OPTIONS", "COMMANDS", "FILES", "EXIT STATUS"}) {
    EXPECT_NE(shown.find("\n" + section + "\n"), std::string::npos) << section;
  }
  EXPECT_NE(shown.find("$XDG_DATA_HOME/phom/prefs.sqlite"), std::string::npos);
  // Every option the usage texts name, the window's and each command's, and every command.
  std::set<std::string> options = OptionsNamed(RunPhom({"--help"}).out);
  for (const std::string command : {"analyze", "inspect", "replay", "simulate"}) {
    EXPECT_NE(shown.find("phom " + command), std::string::npos) << command;
    options.merge(OptionsNamed(RunPhom({command, "--help"}).out));
  }
  EXPECT_GT(options.size(), 20u);
  // (Not HasSubstr: a failure would print the whole page for each option.)
  for (const std::string& option : options) {
    EXPECT_NE(shown.find(option), std::string::npos) << option << " is not in the man page";
  }
}

// Runs `line` with the source and build trees out of sight: in a mount namespace of its own with
// an empty file system over each, where that can be made (it takes root); otherwise as it is.
// The build tree goes first, as it may lie inside the source tree.
PhomRun RunAway(const std::vector<std::string>& line) {
  std::string hide;
  for (const char* tree : {PHOM_BUILD_DIR, PHOM_SOURCE_DIR}) {
    hide += std::string("mount -t tmpfs none '") + tree + "' && ";
  }
  const PhomRun probe =
      RunProgram("unshare", {"--mount", "--propagation", "private", "sh", "-c", hide + "true"}, "",
                 kHangGuardMs);
  if (probe.exit_code != 0) {
    std::cerr << "the trees stay visible: no mount namespace here (" << probe.err << ")\n";
    return RunProgram(line.front(), {line.begin() + 1, line.end()}, "", kHangGuardMs);
  }
  std::string command = hide + "exec";
  for (const std::string& word : line) command += " '" + word + "'";
  return RunProgram("unshare", {"--mount", "--propagation", "private", "sh", "-c", command}, "",
                    kHangGuardMs);
}

TEST_F(InstallTest, TheInstalledProgramDrawsADealFromItsOwnFilesAlone) {
  const std::string phom = Installed("bin/phom").string();
  const PhomRun version = RunAway({phom, "--version"});
  EXPECT_EQ(version.exit_code, 0) << version.err;
  EXPECT_EQ(version.out, "phom " PHOM_VERSION_TEXT "\n");

  // The game's files go where the man page says: under $XDG_DATA_HOME/phom.
  setenv("XDG_DATA_HOME", (dir_ / "data").c_str(), 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  unsetenv("SDL_VIDEODRIVER");
  // In a sanitizer build: the X11 client library, D-Bus and the GL driver SDL loads leave
  // allocations behind at exit. The program's own leaks are the window suites' to find, on SDL's
  // dummy driver.
  const char* asan = std::getenv("ASAN_OPTIONS");
  setenv("ASAN_OPTIONS", (std::string(asan != nullptr ? asan : "") + ":detect_leaks=0").c_str(), 1);
  const fs::path shot = dir_ / "deal.png";
  // Seed 12 is in play at 6 s (seed 11 deals an instant win, whose result panel covers the table).
  const PhomRun run = RunAway({"xvfb-run", "-a", "-s", "-screen 0 1280x720x24", phom, "--seed",
                               "12", "--window", "640x360", "--start", "--autoplay", "--screenshot",
                               shot.string(), "--quit-after", "6"});
  ASSERT_EQ(run.exit_code, 0) << run.err;
  const auto picture = ReadPicture(shot);
  ASSERT_TRUE(picture.has_value());
  EXPECT_EQ(picture->width, 640);
  EXPECT_EQ(picture->height, 360);
  // The felt and the white of the cards in the hand along the bottom.
  int felt = 0, white = 0;
  for (int y = 0; y < picture->height; ++y) {
    for (int x = 0; x < picture->width; ++x) {
      const engine::Rgba c = picture->At(x, y);
      felt += c.g > c.r + 40 && c.g > c.b + 20 ? 1 : 0;
      white += c.r > 240 && c.g > 240 && c.b > 240 && y > picture->height * 3 / 4 ? 1 : 0;
    }
  }
  EXPECT_GT(felt, picture->width * picture->height / 2);
  EXPECT_GT(white, 2000);
  EXPECT_TRUE(fs::exists(dir_ / "data" / "phom" / "prefs.sqlite"));
}

}  // namespace
}  // namespace phom::testing
