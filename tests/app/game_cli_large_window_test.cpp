// The largest window phom opens, from the outside: it starts and shows its first frame, its
// pictures painted below the window's density and drawn scaled up. Labelled long: painting a
// window of 8192 x 8192 takes most of a minute under the sanitizers and repeats code paths the
// other window tests cover at smaller sizes.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <utility>

#include "app/phom_process.h"
#include "engine/temp_dir.h"
#include "read_picture.h"

namespace phom::testing {
namespace {

TEST(GameCliTest, TheLargestWindowStartsAndSavesItsFirstFrame) {
  engine::testing::TempDir dir;
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  const std::filesystem::path shot = dir / "first.png";
  // A hang guard only: the window starts in seconds, and its art once took many minutes.
  constexpr int kGuardMs = 600'000;
  const PhomRun run = RunPhom(
      {"--prefs", (dir / "prefs.sqlite").string(), "--seed", "18446744073709551615", "--window",
       "8192x8192", "--software", "--start", "--screenshot", shot.string(), "--quit-after", "0"},
      "", kGuardMs);
  ASSERT_FALSE(run.timed_out);
  ASSERT_EQ(run.exit_code, 0) << run.err;
  const std::optional<engine::Image> image = ReadPicture(shot);
  ASSERT_TRUE(image.has_value());
  ASSERT_EQ(image->width, 8192);
  ASSERT_EQ(image->height, 8192);
  // The pictures are painted smaller than this window and drawn scaled up: the ground still
  // reaches every corner alike, and is lighter towards the middle.
  const auto near = [](engine::Rgba a, engine::Rgba b) {
    return std::abs(a.r - b.r) <= 3 && std::abs(a.g - b.g) <= 3 && std::abs(a.b - b.b) <= 3;
  };
  const engine::Rgba corner = image->At(100, 100);
  for (const auto& [x, y] : {std::pair{8091, 100}, {100, 8091}, {8091, 8091}}) {
    EXPECT_TRUE(near(image->At(x, y), corner)) << x << "," << y;
  }
  EXPECT_GT(corner.g, corner.r);
  EXPECT_GT(image->At(4096, 3600).g, corner.g + 10);
}

}  // namespace
}  // namespace phom::testing
