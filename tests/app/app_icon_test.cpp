// The program's icon: a card fan on a round table that fills the square and stays inside it, at
// the smallest and the largest size the desktop asks for.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "art/app_icon.h"
#include "art_fixture.h"

namespace phom::art::testing {
namespace {

TEST(AppIconTest, AFanOfRedAndBlackCardsOnARoundTableWithinTheSquare) {
  for (const int size : {48, 512}) {
    SCOPED_TRACE(size);
    RecordingText text;
    const engine::Image icon = PaintAppIcon(size, &text);
    ASSERT_EQ(icon.width, size);
    ASSERT_EQ(icon.height, size);
    // Nothing outside the round table, so the icon is a disc on any panel; the table itself is
    // solid.
    const float half = static_cast<float>(size) / 2;
    int outside = 0, holes = 0;
    for (int y = 0; y < size; ++y) {
      for (int x = 0; x < size; ++x) {
        const float r =
            std::hypot(static_cast<float>(x) + 0.5f - half, static_cast<float>(y) + 0.5f - half);
        if (r > half && icon.At(x, y).a > 0) ++outside;
        if (r < 0.45f * static_cast<float>(size) && icon.At(x, y).a != 255) ++holes;
      }
    }
    EXPECT_EQ(outside, 0);
    EXPECT_EQ(holes, 0);
    // Hearts and diamonds, spades and clubs: at least a few pixels of each ink even when small.
    EXPECT_GT(CountPixels(icon, IsRedInk), size * size / 200);
    EXPECT_GT(CountPixels(icon, IsBlackInk), size * size / 400);
    // The five cards' ranks, in the fan's order from the left (a face writes "10" as its two
    // digits, so the ranks are read as one text).
    std::string ranks;
    std::string last;
    for (const std::string& asked : text.texts()) {
      if (asked != last) ranks += asked;
      last = asked;
    }
    EXPECT_EQ(ranks, "AKQJ10");
  }
}

}  // namespace
}  // namespace phom::art::testing
