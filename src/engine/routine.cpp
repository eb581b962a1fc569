/*
 * Runs coroutines in steps on the caller's stack and destroys their frames when they end or are
 * stopped. A co_await records in the promise what the routine waits for and in which frame it was
 * suspended; Tick checks that against the clock through Due and passes routines that are due to
 * Resume. An ended routine leaves an entry with a null handle, which Compact removes once no tick
 * and no routine is under way, so indexes held further up the stack stay valid.
 */
#include "engine/routine.h"

#include <algorithm>
#include <limits>
#include <utility>

namespace phom::engine {

Routine& Routine::operator=(Routine&& other) noexcept {
  // Without this check a self-move would destroy the frame and then keep the handle to it.
  if (this != &other) {
    if (handle_) handle_.destroy();
    handle_ = std::exchange(other.handle_, nullptr);
  }
  return *this;
}

Routine::~Routine() {
  if (handle_) handle_.destroy();
}

Routine::Handle Routine::Release() { return std::exchange(handle_, nullptr); }

void WaitSeconds::await_suspend(Routine::Handle handle) const {
  auto& promise = handle.promise();
  const Time& time = promise.scheduler->time();
  promise.wait = Routine::promise_type::Wait::kSeconds;
  promise.suspendedAtFrame = time.frameCount;
  // An absolute time: at game time 10.0 a wait of 1.5 seconds gives 11.5.
  promise.wakeAt = time.gameTime + seconds;
}

void NextFrame::await_suspend(Routine::Handle handle) const {
  auto& promise = handle.promise();
  promise.wait = Routine::promise_type::Wait::kFrame;
  promise.suspendedAtFrame = promise.scheduler->time().frameCount;
}

void WaitUntil::await_suspend(Routine::Handle handle) {
  auto& promise = handle.promise();
  promise.wait = Routine::promise_type::Wait::kUntil;
  promise.suspendedAtFrame = promise.scheduler->time().frameCount;
  // Moved into the promise, where Due calls it on later ticks.
  promise.until = std::move(condition);
}

Routines::~Routines() {
  for (Entry& entry : entries_) {
    if (entry.handle) entry.handle.destroy();
  }
}

void Routines::Start(Component* owner, Routine routine) {
  Routine::Handle handle = routine.Release();
  if (!handle) return;
  // Set before the first resume, because await_suspend reads the clock through it.
  handle.promise().scheduler = this;
  entries_.push_back(Entry{owner, handle});
  Resume(entries_.size() - 1);
  Compact();
}

void Routines::StopAll(const Component* owner) {
  for (Entry& entry : entries_) {
    if (entry.owner != owner || !entry.handle) continue;
    if (entry.running) {
      // The routine is on the stack (it stopped itself, or something it called did): its frame
      // can only be destroyed once it has reached its next co_await.
      entry.stopRequested = true;
    } else {
      entry.handle.destroy();
      entry.handle = nullptr;
      ended_ = true;
    }
  }
  // Inside a tick or a running routine this does nothing, and the null entries wait for a later
  // call.
  Compact();
}

int Routines::Count(const Component* owner) const {
  return static_cast<int>(std::count_if(entries_.begin(), entries_.end(), [owner](const Entry& e) {
    return e.handle && !e.stopRequested && e.owner == owner;
  }));
}

int Routines::Count() const {
  return static_cast<int>(std::count_if(entries_.begin(), entries_.end(), [](const Entry& e) {
    return e.handle && !e.stopRequested;
  }));
}

bool Routines::Due(const Routine::promise_type& promise) const {
  // A routine suspended in frame 7 is looked at again from frame 8 on, even when its wait was zero
  // seconds.
  if (time_.frameCount <= promise.suspendedAtFrame) return false;
  switch (promise.wait) {
    case Routine::promise_type::Wait::kFrame:
      return true;
    case Routine::promise_type::Wait::kSeconds:
      return time_.gameTime + kTimeEpsilon >= promise.wakeAt;
    case Routine::promise_type::Wait::kUntil:
      return promise.until();
  }
  return false;
}

bool Routines::AnyWaits(Routine::promise_type::Wait wait) const {
  return std::any_of(entries_.begin(), entries_.end(), [wait](const Entry& e) {
    return e.handle && !e.stopRequested && e.handle.promise().wait == wait;
  });
}

bool Routines::WaitingForFrame() const { return AnyWaits(Routine::promise_type::Wait::kFrame); }

bool Routines::WaitingOnCondition() const { return AnyWaits(Routine::promise_type::Wait::kUntil); }

double Routines::SecondsToNextWake() const {
  double next = std::numeric_limits<double>::infinity();
  for (const Entry& entry : entries_) {
    if (!entry.handle || entry.stopRequested) continue;
    const Routine::promise_type& promise = entry.handle.promise();
    if (promise.wait == Routine::promise_type::Wait::kSeconds) {
      next = std::min(next, promise.wakeAt - time_.gameTime);
    }
  }
  return next;
}

bool Routines::Tick() {
  ticking_ = true;
  bool resumed = false;
  std::exception_ptr error;
  // Routines started during the loop are appended beyond this count, and nothing is removed while
  // ticking_ is set.
  const std::size_t count = entries_.size();
  for (std::size_t i = 0; i < count && !error; ++i) {
    Entry& entry = entries_[i];
    // A coroutine already on the stack must not be resumed again, as a nested Tick would otherwise
    // do.
    if (!entry.handle || entry.running || !Due(entry.handle.promise())) continue;
    resumed = true;
    try {
      Resume(i);
    } catch (...) {
      // Held back until ticking_ is cleared and the list compacted; the due routines after this
      // one wait for the next tick.
      error = std::current_exception();
    }
  }
  ticking_ = false;
  Compact();
  if (error) std::rethrow_exception(error);
  return resumed;
}

void Routines::Resume(std::size_t index) {
  Routine::Handle handle = entries_[index].handle;
  entries_[index].running = true;
  ++depth_;
  handle.resume();
  --depth_;
  // The routine may have started others, so the vector may have moved: index again.
  Entry& entry = entries_[index];
  entry.running = false;
  if (!entry.stopRequested && !handle.done()) return;
  // Copied out first, since the promise is destroyed with the frame.
  std::exception_ptr error = handle.promise().error;
  handle.destroy();
  entry.handle = nullptr;
  ended_ = true;
  if (error) std::rethrow_exception(error);
}

void Routines::Compact() {
  if (ticking_ || depth_ > 0 || !ended_) return;
  ended_ = false;
  std::erase_if(entries_, [](const Entry& e) { return !e.handle; });
}

}  // namespace phom::engine
