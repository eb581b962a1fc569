#include "engine/workers.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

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

// What a task wrote to plain memory is the caller's to read once WaitIdle returns, also when the
// task was over before the wait began and the wait has nothing left to wait for (under
// ThreadSanitizer a read that the return does not order after the write is reported).
TEST(WorkersTest, WhatATaskWroteIsSeenAfterWaitIdleAlsoWhenItEndedBeforeTheWait) {
  Workers workers;
  for (int round = 0; round < 20; ++round) {
    std::vector<int> written;
    std::atomic<bool> returned{false};
    workers.Run([&written, &returned, round] {
      written.assign(64, round);
      returned.store(true, std::memory_order_relaxed);
    });
    while (!returned.load(std::memory_order_relaxed)) std::this_thread::yield();
    // Time for the worker to count the task done, so that most rounds wait for nothing.
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
    workers.WaitIdle();
    EXPECT_EQ(written, std::vector<int>(64, round));
  }
}

// Long tasks handed over together (icon downloads, say) each get a thread while the pool may
// grow, even when one thread is free and has not yet taken the first of them.
TEST(WorkersTest, TasksHandedOverTogetherEachGetAThreadUpToThePoolsSize) {
  Workers workers;
  workers.Run([] {});
  workers.WaitIdle();  // one thread, free
  std::mutex mutex;
  std::condition_variable change;
  int started = 0;
  bool release = false;
  for (int i = 0; i < Workers::kMaxThreads; ++i) {
    workers.Run([&] {
      std::unique_lock lock(mutex);
      ++started;
      change.notify_all();
      change.wait(lock, [&] { return release; });
    });
  }
  {
    // A guard against a hang only: a task stuck behind another never starts.
    std::unique_lock lock(mutex);
    EXPECT_TRUE(change.wait_for(lock, std::chrono::seconds(10),
                                [&] { return started == Workers::kMaxThreads; }))
        << started << " of " << Workers::kMaxThreads << " started";
    release = true;
  }
  change.notify_all();
  workers.WaitIdle();
}

// Held, a task waits for WaitIdle, which runs it and the ones it starts on its own thread in the
// order they came; let go, the tasks go to the threads again.
TEST(WorkersTest, HeldTasksRunInWaitIdleOnItsThreadInOrder) {
  Workers workers;
  workers.HoldTasks(true);
  const std::thread::id main = std::this_thread::get_id();
  std::vector<int> order;
  std::atomic<bool> onMain{true};
  for (int i = 0; i < 3; ++i) {
    workers.Run([&, i] {
      if (std::this_thread::get_id() != main) onMain = false;
      order.push_back(i);
      workers.Run([&, i] { order.push_back(10 + i); });
    });
  }
  EXPECT_TRUE(order.empty()) << "a held task ran before WaitIdle";
  EXPECT_EQ(workers.running(), 3);
  workers.WaitIdle();
  EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 10, 11, 12}));
  EXPECT_TRUE(onMain.load());
  EXPECT_EQ(workers.running(), 0);

  workers.HoldTasks(false);
  std::atomic<bool> offMain{false};
  workers.Run([&] { offMain = std::this_thread::get_id() != main; });
  workers.WaitIdle();
  EXPECT_TRUE(offMain.load());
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
