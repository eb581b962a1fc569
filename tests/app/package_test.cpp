// The Debian package: cpack makes it from the build, named and versioned from the project and
// depending on Debian's runtime packages; apt-get installs it on this machine, and the program
// it installs runs. The package is removed again at the end. Installing takes root, and a phom
// package already on the machine is left alone.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/phom_process.h"
#include "engine/temp_dir.h"

namespace phom::testing {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

constexpr int kHangGuardMs = 300000;

// Removes the package when the test ends, however it ends.
struct Removal {
  ~Removal() { RunProgram("apt-get", {"remove", "-y", "phom"}, "", kHangGuardMs); }
};

TEST(PackageTest, TheDebInstallsWithAptAndItsProgramRuns) {
  const engine::testing::TempDir dir;
  const PhomRun cpack = RunProgram(
      PHOM_CPACK,
      {"--config", PHOM_BUILD_DIR "/CPackConfig.cmake", "-G", "DEB", "-B", dir.path().string()}, "",
      kHangGuardMs);
  ASSERT_EQ(cpack.exit_code, 0) << cpack.out << cpack.err;
  fs::path deb;
  for (const fs::directory_entry& entry : fs::directory_iterator(dir.path())) {
    if (entry.path().extension() == ".deb") deb = entry.path();
  }
  ASSERT_FALSE(deb.empty()) << cpack.out;
  EXPECT_THAT(deb.filename().string(), ::testing::StartsWith("phom_" PHOM_VERSION_TEXT "_"));

  const PhomRun fields =
      RunProgram("dpkg-deb", {"--field", deb.string(), "Package", "Version", "Depends"});
  ASSERT_EQ(fields.exit_code, 0) << fields.err;
  EXPECT_THAT(fields.out, HasSubstr("Package: phom\n"));
  EXPECT_THAT(fields.out, HasSubstr("Version: " PHOM_VERSION_TEXT "\n"));
  for (const char* runtime : {"libsdl2-2.0-0", "libsdl2-ttf-2.0-0", "libsdl2-image-2.0-0",
                              "libsqlite3-0", "libcurl4", "fonts-dejavu-core"}) {
    EXPECT_THAT(fields.out, HasSubstr(runtime));
  }

  if (geteuid() != 0) GTEST_SKIP() << "installing a package takes root";
  const PhomRun installed = RunProgram("dpkg-query", {"-W", "-f=${Status}", "phom"});
  if (installed.out.find("ok installed") != std::string::npos) {
    GTEST_SKIP() << "a phom package is installed on this machine already; left alone";
  }
  setenv("DEBIAN_FRONTEND", "noninteractive", 1);
  const Removal removal;
  // apt-get takes a file for a package when its name holds a slash.
  const PhomRun install = RunProgram("apt-get", {"install", "-y", deb.string()}, "", kHangGuardMs);
  ASSERT_EQ(install.exit_code, 0) << install.out << install.err;
  const PhomRun version = RunProgram("/usr/bin/phom", {"--version"});
  EXPECT_EQ(version.exit_code, 0) << version.err;
  EXPECT_EQ(version.out, "phom " PHOM_VERSION_TEXT "\n");
  EXPECT_TRUE(fs::exists("/usr/share/applications/" PHOM_APP_ID ".desktop"));
  EXPECT_TRUE(fs::exists("/usr/share/man/man6/phom.6"));
  EXPECT_TRUE(fs::exists("/usr/share/icons/hicolor/512x512/apps/" PHOM_APP_ID ".png"));
}

}  // namespace
}  // namespace phom::testing
