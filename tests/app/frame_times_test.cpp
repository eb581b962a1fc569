#include "scene/frame_times.h"

#include <gtest/gtest.h>

#include <string>

namespace phom::scene {
namespace {

TEST(FrameTimesTest, TheStartUpIsCountedApartAndTheRestSummedUpByRank) {
  FrameTimes times;
  // A slow first frame and a slow one at the very end of the start-up stay out of the figures.
  times.Add(0, 0.200);
  times.Add(kStartUpSeconds - 0.001, 0.050);
  // Running: 1..100 ms, in an order that is not sorted.
  for (int k = 100; k >= 1; --k) times.Add(kStartUpSeconds + k * 0.01, k * 0.001);
  EXPECT_EQ(times.Summary(),
            "frames 100 after start-up: median 50.00 ms, 99th percentile 99.00 ms, max 100.00 ms "
            "(start-up: 2 frames, max 200.00 ms)");
}

TEST(FrameTimesTest, OneFrameIsItsOwnMedianAndARunThatEndsInItsStartUpSaysSo) {
  FrameTimes one;
  one.Add(kStartUpSeconds, 0.004);
  EXPECT_EQ(one.Summary(),
            "frames 1 after start-up: median 4.00 ms, 99th percentile 4.00 ms, max 4.00 ms "
            "(start-up: 0 frames, max 0.00 ms)");

  FrameTimes none;
  none.Add(0.5, 0.010);
  EXPECT_EQ(none.Summary(), "no frames after start-up (start-up: 1 frames, max 10.00 ms)");
}

}  // namespace
}  // namespace phom::scene
