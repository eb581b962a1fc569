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
  ++running_;
  // A thread that is waiting takes the task; with none free, the pool grows while it may.
  if (waiting_ == 0 && static_cast<int>(threads_.size()) < kMaxThreads) {
    threads_.emplace_back([this] { Loop(); });
    return;
  }
  lock.unlock();
  work_.notify_one();
}

void Workers::Loop() {
  std::unique_lock lock(mutex_);
  for (;;) {
    ++waiting_;
    work_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
    --waiting_;
    if (queue_.empty()) return;  // stopping, and nothing left to do
    std::function<void()> task = std::move(queue_.front());
    queue_.pop_front();
    lock.unlock();
    task();
    // The task's captures go before the task counts as done: they may hold what WaitIdle's
    // caller is about to free.
    task = nullptr;
    lock.lock();
    if (--running_ == 0) idle_.notify_all();
  }
}

void Workers::WaitIdle() {
  std::unique_lock lock(mutex_);
  idle_.wait(lock, [this] { return running_ == 0; });
}

int Workers::running() const {
  std::lock_guard lock(mutex_);
  return running_;
}

}  // namespace phom::engine
