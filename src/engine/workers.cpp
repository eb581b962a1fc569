#include "engine/workers.h"

#include <chrono>

namespace phom::engine {

namespace {

// A game hands its tasks over a few frames apart and they take microseconds, so a thread about
// to sleep (a worker out of tasks, or the caller of WaitIdle) looks again for this long first,
// giving the processor up between looks: sleeping and being woken costs several times more.
constexpr std::chrono::microseconds kLookAgain{200};

template <class Ready>
void LookAgainFor(Ready ready) {
  const auto until = std::chrono::steady_clock::now() + kLookAgain;
  while (!ready() && std::chrono::steady_clock::now() < until) std::this_thread::yield();
}

}  // namespace

Workers::~Workers() {
  WaitIdle();
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  work_.notify_all();
  for (std::thread& thread : threads_) thread.join();
}

void Workers::Run(std::function<void()> task) {
  std::unique_lock lock(mutex_);
  queue_.push_back(std::move(task));
  queued_.store(static_cast<int>(queue_.size()), std::memory_order_relaxed);
  ++running_;
  runningNow_.store(running_, std::memory_order_relaxed);
  // A free thread takes the task; with more tasks waiting than free threads, the pool grows
  // while it may. Counting the waiting tasks matters when several are handed over at once:
  // the one free thread has not taken the first yet, and one long task would hold the rest.
  if (static_cast<int>(queue_.size()) > free_ && static_cast<int>(threads_.size()) < kMaxThreads) {
    threads_.emplace_back([this] { Loop(); });
    return;
  }
  lock.unlock();
  work_.notify_one();
}

void Workers::Loop() {
  std::unique_lock lock(mutex_);
  for (;;) {
    ++free_;
    if (queue_.empty() && !stopping_) {
      lock.unlock();
      LookAgainFor([this] { return queued_.load(std::memory_order_relaxed) > 0; });
      lock.lock();
    }
    work_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
    --free_;
    if (queue_.empty()) return;  // stopping, and nothing left to do
    std::function<void()> task = std::move(queue_.front());
    queue_.pop_front();
    queued_.store(static_cast<int>(queue_.size()), std::memory_order_relaxed);
    lock.unlock();
    task();
    // The task's captures go before the task counts as done: they may hold what WaitIdle's
    // caller is about to free.
    task = nullptr;
    lock.lock();
    runningNow_.store(--running_, std::memory_order_relaxed);
    if (running_ == 0) idle_.notify_all();
  }
}

void Workers::WaitIdle() {
  LookAgainFor([this] { return runningNow_.load(std::memory_order_relaxed) == 0; });
  // The lock orders everything the tasks did before the return, however the wait ended.
  std::unique_lock lock(mutex_);
  idle_.wait(lock, [this] { return running_ == 0; });
}

int Workers::running() const {
  std::lock_guard lock(mutex_);
  return running_;
}

}  // namespace phom::engine
