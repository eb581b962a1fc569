#include "engine/headless/run_loop.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>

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
    const std::int64_t start = engine.time().frameCount;
    const RunResult result = RunUntil(
        engine, [&] { return engine.time().frameCount - start >= row.conditionFrame; },
        row.options);
    EXPECT_EQ(result.end, row.end) << row.conditionFrame;
    EXPECT_EQ(result.frames, row.frames) << row.conditionFrame;
  }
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

}  // namespace
}  // namespace phom::engine
