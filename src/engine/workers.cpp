#include "engine/workers.h"

namespace phom::engine {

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
  running_.fetch_add(1, std::memory_order_relaxed);
  if (hold_) return;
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
    // Blocking, not spinning: a game hands its tasks over frames apart, and a thread that spun
    // between them burnt a core for nothing (on two cores, most of the other one).
    work_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
    --free_;
    if (queue_.empty()) return;  // stopping, and nothing left to do
    RunFront(lock);
  }
}

void Workers::RunFront(std::unique_lock<std::mutex>& lock) {
  std::function<void()> task = std::move(queue_.front());
  queue_.pop_front();
  lock.unlock();
  task();
  // The task's captures go before the task counts as done: they may hold what WaitIdle's caller
  // is about to free.
  task = nullptr;
  lock.lock();
  if (running_.fetch_sub(1, std::memory_order_release) == 1) idle_.notify_all();
}

void Workers::WaitIdle() {
  // Nothing queued or running: the acquire reads the last decrease, which comes after everything
  // the tasks did, as the lock below would order it.
  if (running_.load(std::memory_order_acquire) == 0) return;
  std::unique_lock lock(mutex_);
  while (hold_ && !queue_.empty()) RunFront(lock);
  idle_.wait(lock, [this] { return running_.load(std::memory_order_relaxed) == 0; });
}

void Workers::HoldTasks(bool hold) {
  {
    std::lock_guard lock(mutex_);
    hold_ = hold;
  }
  // Tasks held until now go to the threads.
  if (!hold) {
    std::unique_lock lock(mutex_);
    while (static_cast<int>(queue_.size()) > free_ &&
           static_cast<int>(threads_.size()) < kMaxThreads) {
      threads_.emplace_back([this] { Loop(); });
    }
    lock.unlock();
    work_.notify_all();
  }
}

int Workers::running() const { return running_.load(std::memory_order_acquire); }

}  // namespace phom::engine
