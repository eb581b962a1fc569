// Worker threads: the one way the game runs work off the main thread.
//
// Run starts the task on a fresh thread and returns at once; Run may be called from any thread,
// workers included. WaitIdle blocks until no task is running (also the ones started by other
// tasks meanwhile), which lets tests and the simulator step the game deterministically: wait,
// then run the next frame, which picks up what the workers posted. A task must not throw; an
// escaping exception ends the program, as it would on any thread.
#pragma once

#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace phom::engine {

class Workers {
 public:
  Workers() = default;
  Workers(const Workers&) = delete;
  Workers& operator=(const Workers&) = delete;
  ~Workers() { WaitIdle(); }

  void Run(std::function<void()> task);
  // Not from a worker: it would wait for itself.
  void WaitIdle();
  int running() const;

 private:
  void Reap(std::unique_lock<std::mutex>& lock);

  mutable std::mutex mutex_;
  std::condition_variable idle_;
  int running_ = 0;
  std::vector<std::thread> threads_;
  std::vector<std::thread::id> finished_;
};

}  // namespace phom::engine
