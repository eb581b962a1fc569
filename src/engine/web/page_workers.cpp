#include "engine/web/page_workers.h"

#include <deque>
#include <functional>
#include <utility>

#include "engine/workers.h"

namespace phom::engine {

namespace {

std::deque<std::function<void()>>& Queue() {
  static std::deque<std::function<void()>> queue;
  return queue;
}

}  // namespace

Workers::~Workers() { WaitIdle(); }

void Workers::Run(std::function<void()> task) {
  ++running_;
  Queue().push_back([this, task = std::move(task)]() mutable {
    task();
    // The captures go before the task counts as done, as on the desktop's threads.
    task = nullptr;
    --running_;
  });
}

void Workers::WaitIdle() { web::RunWorkerTasks(); }

int Workers::running() const { return running_; }

namespace web {

void RunWorkerTasks() {
  std::deque<std::function<void()>>& queue = Queue();
  while (!queue.empty()) {
    std::function<void()> task = std::move(queue.front());
    queue.pop_front();
    task();
  }
}

int QueuedWorkerTasks() { return static_cast<int>(Queue().size()); }

}  // namespace web

}  // namespace phom::engine
