#include "engine/workers.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "engine/log.h"

namespace phom::engine {
namespace {

TEST(WorkersTest, WaitIdleWaitsForTasksAndTheTasksTheyStart) {
  Workers workers;
  std::atomic<int> done{0};
  const std::thread::id main = std::this_thread::get_id();
  std::atomic<bool> offMain{true};
  for (int i = 0; i < 8; ++i) {
    workers.Run([&] {
      if (std::this_thread::get_id() == main) offMain = false;
      // A worker starting the next step, as the win check after a draw does.
      workers.Run([&] { done.fetch_add(1); });
      done.fetch_add(1);
    });
  }
  workers.WaitIdle();
  EXPECT_EQ(done.load(), 16);
  EXPECT_EQ(workers.running(), 0);
  EXPECT_TRUE(offMain.load());
}

TEST(WorkersTest, RunReturnsBeforeTheTaskEnds) {
  Workers workers;
  std::atomic<bool> release{false};
  std::atomic<bool> finished{false};
  workers.Run([&] {
    while (!release.load()) std::this_thread::yield();
    finished = true;
  });
  EXPECT_EQ(workers.running(), 1);
  EXPECT_FALSE(finished.load());
  release = true;
  workers.WaitIdle();
  EXPECT_TRUE(finished.load());
}

TEST(LogTest, EntriesFromManyThreadsStayWholeLines) {
  Log log;
  LogCapture capture(log);
  Workers workers;
  for (int t = 0; t < 4; ++t) {
    workers.Run([&log, t] {
      for (int i = 0; i < 100; ++i)
        log.Write("worker " + std::to_string(t) + "\nline " + std::to_string(i));
    });
  }
  workers.WaitIdle();
  const std::vector<std::string> lines = capture.lines();
  EXPECT_EQ(lines.size(), 400u);
  EXPECT_EQ(capture.Count("worker 2 line 99"), 1);
  for (const std::string& line : lines) EXPECT_EQ(line.find('\n'), std::string::npos);
}

TEST(LogTest, ACaptureRestoresThePreviousSink) {
  Log log;
  std::vector<std::string> outer;
  log.SetSink([&](std::string_view line) { outer.emplace_back(line); });
  {
    LogCapture capture(log);
    log.Write("inside");
    EXPECT_THAT(capture.lines(), ::testing::ElementsAre("inside"));
  }
  log.Write("after");
  EXPECT_THAT(outer, ::testing::ElementsAre("after"));
}

}  // namespace
}  // namespace phom::engine
