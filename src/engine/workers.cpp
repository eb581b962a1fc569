#include "engine/workers.h"

#include <algorithm>

namespace phom::engine {

void Workers::Run(std::function<void()> task) {
  std::unique_lock lock(mutex_);
  Reap(lock);
  ++running_;
  threads_.emplace_back([this, task = std::move(task)] {
    task();
    std::lock_guard done(mutex_);
    --running_;
    finished_.push_back(std::this_thread::get_id());
    idle_.notify_all();
  });
}

void Workers::WaitIdle() {
  std::unique_lock lock(mutex_);
  idle_.wait(lock, [this] { return running_ == 0; });
  Reap(lock);
}

int Workers::running() const {
  std::lock_guard lock(mutex_);
  return running_;
}

// Joins the threads whose task has ended; they are past their last lock and about to exit.
void Workers::Reap(std::unique_lock<std::mutex>& lock) {
  if (finished_.empty()) return;
  std::vector<std::thread> done;
  std::erase_if(threads_, [&](std::thread& thread) {
    if (std::find(finished_.begin(), finished_.end(), thread.get_id()) == finished_.end()) {
      return false;
    }
    done.push_back(std::move(thread));
    return true;
  });
  finished_.clear();
  lock.unlock();
  for (std::thread& thread : done) thread.join();
  lock.lock();
}

}  // namespace phom::engine
