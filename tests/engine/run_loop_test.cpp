/*
 * Checks when a run of the headless loop ends, how many frames it took and how long its steps
 * were. The loop tests the caller's condition before each step, so a run can end with zero frames.
 * Simulated runs use a fixed step, while real clock runs measure elapsed time and cap it.
 */
#include "engine/headless/run_loop.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "engine_fixture.h"

namespace phom::engine {
namespace {

using testing::EngineTest;

class RunLoopTest : public EngineTest {};

TEST_F(RunLoopTest, StopsAtTheConditionOrTheFirstLimitReached) {
  struct Row {
    RunOptions options;
    std::int64_t conditionFrame;
    RunEnd end;
    std::int64_t frames;
  };
  const Row rows[] = {
      {{.step = 0.1}, 7, RunEnd::kCondition, 7},
      {{.step = 0.1, .maxFrames = 5}, 7, RunEnd::kFrameLimit, 5},
      {{.step = 0.1, .maxSeconds = 0.3}, 7, RunEnd::kTimeLimit, 3},
      {{.step = 0.1, .maxFrames = 50}, 0, RunEnd::kCondition, 0},
  };
  for (const Row& row : rows) {
    // The rows share one engine whose frame count keeps growing, so each condition counts from its
    // own start.
    const std::int64_t start = engine.time().frameCount;
    const RunResult result = RunUntil(
        engine, [&] { return engine.time().frameCount - start >= row.conditionFrame; },
        row.options);
    EXPECT_EQ(result.end, row.end) << row.conditionFrame;
    EXPECT_EQ(result.frames, row.frames) << row.conditionFrame;
  }
}

TEST_F(RunLoopTest, ATimeLimitCountsTheRunsOwnStepsOnAnEngineThatHasRunForLong) {
  // A quarter of a second's worth of 0.05 s steps no longer changes a real time of 1e15 s.
  engine.Step(1e15);
  // Doubles near 1e15 lie 0.125 apart, so adding 0.05 rounds back to the same value. A limit read
  // from the engine's real time would never be reached, and maxFrames would end the run with
  // kFrameLimit instead.
  const RunResult result = RunFor(engine, 1.0, {.step = 0.05, .maxFrames = 1000});
  EXPECT_EQ(result.end, RunEnd::kTimeLimit);
  EXPECT_EQ(result.frames, 20);
}

TEST_F(RunLoopTest, TheDefaultStepFollowsTheTargetFrameRate) {
  engine.SetTargetFrameRate(30);
  RunFor(engine, 1.0);
  EXPECT_EQ(engine.time().frameCount, 30);
  EXPECT_NEAR(engine.time().gameTime, 1.0, 1e-9);
}

TEST_F(RunLoopTest, WorkerResultsArePickedUpByTheNextFrame) {
  // Without the wait for workers the frame that sees the result would depend on thread timing.
  std::atomic<bool> posted{false};
  engine.workers().Run([&] { posted = true; });
  std::int64_t seenAt = 0;
  RunUntil(engine, [&] {
    // The condition runs between frames, so the next frame is the first that can use the result. A
    // value of 1 means the worker was done before the first step.
    if (posted && seenAt == 0) seenAt = engine.time().frameCount + 1;
    return seenAt != 0;
  });
  EXPECT_EQ(seenAt, 1);
}

TEST_F(RunLoopTest, TheRealClockStepsByElapsedTime) {
  const auto before = std::chrono::steady_clock::now();
  const RunResult result = RunFrames(engine, 3, {.realClock = true});
  const double wall =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - before).count();
  EXPECT_EQ(result.frames, 3);
  EXPECT_GT(engine.time().realTime, 0);
  EXPECT_LE(engine.time().realTime, wall);
}

// The sleep falls between frames 1 and 2, so frame 2 would step by at least twice the cap if
// elapsed time were used as measured.
TEST_F(RunLoopTest, AStalledFrameOfTheRealClockStepsAtMostTheLongestClockStep) {
  bool stalled = false;
  const RunResult result =
      RunUntil(engine,
               [&] {
                 if (engine.time().frameCount == 1 && !stalled) {
                   stalled = true;
                   std::this_thread::sleep_for(std::chrono::duration<double>(2 * kMaxClockStep));
                 }
                 return engine.time().frameCount == 2;
               },
               {.realClock = true});
  EXPECT_EQ(result.frames, 2);
  EXPECT_LE(engine.time().realDeltaTime, kMaxClockStep);
  EXPECT_LE(engine.time().realTime, 2 * kMaxClockStep);
}

}  // namespace
}  // namespace phom::engine
