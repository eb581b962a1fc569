// Worker threads: the one way the game runs work off the main thread.
//
// Run hands the task to a worker thread and returns at once; Run may be called from any thread,
// workers included. WaitIdle blocks until no task is queued or running (also the ones started by
// other tasks meanwhile), which lets tests and the simulator step the game deterministically:
// wait, then run the next frame, which picks up what the workers posted. A task must not throw;
// an escaping exception ends the program, as it would on any thread.
//
// The threads are a small pool, started as tasks need them and kept until the Workers object
// goes: a game starts a few short tasks per turn, and starting a thread for each would cost more
// than the task. A task never runs on the thread that calls Run. A task waits only while every
// one of the kMaxThreads threads is busy, for the first one to come free, so a task must not
// wait for another task to start.
//
// Held tasks: a caller that steps the game and waits for the workers before every frame anyway
// (the simulator) may hold the tasks instead. Run then only queues a task, and WaitIdle runs the
// queued ones on its own thread, in the order they came, the tasks they start included. Each task
// still runs after the frame that handed it over and before the next, as it does on a thread
// when every frame waits for it, without two thread switches per task on a machine with one core
// to spare.
#pragma once

#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace phom::engine {

class Workers {
 public:
  static constexpr int kMaxThreads = 4;

  Workers() = default;
  Workers(const Workers&) = delete;
  Workers& operator=(const Workers&) = delete;
  // Waits for the tasks, then ends the threads.
  ~Workers();

  void Run(std::function<void()> task);
  // Not from a worker: it would wait for itself.
  void WaitIdle();
  // From now on Run holds its tasks for WaitIdle (true) or hands them to threads (false).
  void HoldTasks(bool hold);
  // Tasks queued or running.
  int running() const;

 private:
  void Loop();
  // Runs the task at the front of the queue with the lock released, then counts it done; the
  // lock is held again on return.
  void RunFront(std::unique_lock<std::mutex>& lock);

  std::mutex mutex_;
  std::condition_variable work_;
  std::condition_variable idle_;
  std::deque<std::function<void()>> queue_;
  // Queued plus running. Changed under the lock only; read without it by a WaitIdle that finds
  // nothing to wait for (most frames of a stepped game), which the release of each decrease
  // orders after everything the finished tasks did.
  std::atomic<int> running_{0};
  int free_ = 0;  // threads not running a task
  bool stopping_ = false;
  bool hold_ = false;
  std::vector<std::thread> threads_;
};

}  // namespace phom::engine
