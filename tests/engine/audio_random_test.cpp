/*
 * These tests cover one-shot sounds, the calls passed on to the platform, and the random source.
 * The sound tests step a headless engine frame by frame and then read what its platform recorded,
 * so nothing has to be heard. The random tests use fixed seeds, which makes even the statistical
 * checks give the same result on each run.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>

#include "engine/audio.h"
#include "engine/random.h"
#include "engine_fixture.h"

namespace phom::engine {
namespace {

using ::testing::ElementsAre;
using testing::EngineTest;

// The samples are all zero because only the length matters here: at a rate of 1000, 0.5 seconds
// becomes 500 samples.
AudioClip Clip(std::string name, double seconds) {
  const int rate = 1000;
  return {std::move(name), rate, 1,
          std::make_shared<const std::vector<float>>(static_cast<std::size_t>(seconds * rate))};
}

class AudioTest : public EngineTest {};

// At 60 frames a second, 15 + 14 frames are about 0.483 s, just short of the first clip's 0.5 s,
// and one more frame reaches it. The second clip starts at 0.25 s and is over by 0.35 s, so it
// cannot be what keeps the source playing.
TEST_F(AudioTest, OneShotsPlayOverEachOtherAndCountRealTime) {
  AudioSource& audio = engine.scene().Create("sound").AddComponent<AudioSource>();
  EXPECT_FALSE(audio.isPlaying());
  audio.PlayOneShot(Clip("draw", 0.5));
  Frames(15);
  audio.SetVolume(0);
  audio.PlayOneShot(Clip("discard", 0.1));  // silenced, but it still plays out
  engine.SetTimeScale(0);                   // a pause does not stop a sound
  Frames(14);
  EXPECT_TRUE(audio.isPlaying());
  Frames(1);  // 0.5 s since the first shot, which outlasts the second
  EXPECT_FALSE(audio.isPlaying());
  audio.SetVolume(1);
  audio.PlayOneShot(Clip("win", 1.0), 0.5f);
  // The recorded volume combines the source's volume with the shot's own scale, taken when the
  // shot starts: raising the volume later leaves "discard" at 0.
  EXPECT_THAT(platform.sounds(), ElementsAre(PlayedSound{"draw", 1}, PlayedSound{"discard", 0},
                                             PlayedSound{"win", 0.5f}));
}

TEST_F(AudioTest, AddressesAndQuitAreRecorded) {
  engine.OpenUrl("market://details?id=example");
  EXPECT_THAT(platform.urls(), ElementsAre("market://details?id=example"));
  EXPECT_TRUE(engine.isPlaying());
  engine.Quit();
  EXPECT_TRUE(engine.quitRequested());
  // Ten frames are asked for, but the earlier quit request decides how the run ends.
  EXPECT_EQ(RunFrames(engine, 10).end, RunEnd::kQuit);
}

TEST(RandomTest, TheSameSeedGivesTheSameSequence) {
  Random a(42), b(42), c(43);
  std::vector<int> fromA, fromB, fromC;
  for (int i = 0; i < 50; ++i) {
    fromA.push_back(a.Range(0, 52));
    fromB.push_back(b.Range(0, 52));
    fromC.push_back(c.Range(0, 52));
  }
  EXPECT_EQ(fromA, fromB);
  EXPECT_NE(fromA, fromC);
  // Seeding again restarts the sequence from its first number, whatever was drawn before.
  a.Seed(42);
  EXPECT_EQ(a.Range(0, 52), fromA[0]);
}

TEST(RandomTest, IntegersCoverTheHalfOpenRangeEvenly) {
  const std::uint64_t seed = 7;
  Random random(seed);
  std::map<int, int> counts;
  const int draws = 70000;
  // The upper end is excluded, so Range(-3, 4) can give seven values, -3 to 3.
  for (int i = 0; i < draws; ++i) ++counts[random.Range(-3, 4)];
  ASSERT_EQ(counts.size(), 7u) << "seed " << seed;
  EXPECT_EQ(counts.begin()->first, -3);
  EXPECT_EQ(counts.rbegin()->first, 3);
  for (const auto& [value, count] : counts) {
    // Each value is expected 70000 / 7 = 10000 times. The allowance of 500 is over five standard
    // deviations (about 93), so an even source passes easily while a clear bias does not.
    EXPECT_NEAR(count, draws / 7, 500) << "value " << value << ", seed " << seed;
  }
  EXPECT_EQ(random.Range(5, 5), 5);  // an empty range gives its lower end
  EXPECT_EQ(random.Range(5, 2), 5);
}

TEST(RandomTest, FloatsStayInsideTheClosedRange) {
  const std::uint64_t seed = 11;
  Random random(seed);
  float low = 100, high = -100;
  for (int i = 0; i < 20000; ++i) {
    const float x = random.Range(-8.0f, 8.0f);
    ASSERT_GE(x, -8.0f) << "seed " << seed;
    ASSERT_LE(x, 8.0f) << "seed " << seed;
    low = std::min(low, x);
    high = std::max(high, x);
  }
  // The last 0.1 at either end is 1/160 of the range, about 125 of the 20000 draws, so an even
  // spread reaches both.
  EXPECT_LT(low, -7.9f);
  EXPECT_GT(high, 7.9f);
}

TEST_F(AudioTest, TheEngineSeedDrivesItsRandomSource) {
  Random reference(99);
  engine.random().Seed(99);
  EXPECT_EQ(engine.random().Range(0, 1000), reference.Range(0, 1000));
  EXPECT_EQ(engine.random().seed(), 99u);
}

}  // namespace
}  // namespace phom::engine
