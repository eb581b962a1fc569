/*
 * Keeps waiting calls in one vector and marks an entry spent by emptying its function, whether it
 * ran or was cancelled. Tick walks the vector by index, and Compact leaves it alone until the walk
 * is over, so a call may add or cancel others while it runs.
 */
#include "engine/delayed_calls.h"

#include <algorithm>
#include <limits>
#include <utility>

namespace phom::engine {

void DelayedCalls::Add(Component* owner, std::string name, double seconds,
                       std::function<void()> call) {
  if (!call) return;
  entries_.push_back(
      Entry{owner, std::move(name), time_.gameTime + seconds, time_.frameCount, std::move(call)});
}

void DelayedCalls::Cancel(const Component* owner) {
  for (Entry& entry : entries_) {
    if (entry.owner == owner) Spend(entry);
  }
  Compact();
}

void DelayedCalls::Cancel(const Component* owner, std::string_view name) {
  for (Entry& entry : entries_) {
    if (entry.owner == owner && entry.name == name) Spend(entry);
  }
  Compact();
}

bool DelayedCalls::Pending(const Component* owner, std::string_view name) const {
  return std::any_of(entries_.begin(), entries_.end(),
                     [&](const Entry& e) { return e.call && e.owner == owner && e.name == name; });
}

int DelayedCalls::Count() const {
  return static_cast<int>(
      std::count_if(entries_.begin(), entries_.end(), [](const Entry& e) { return e.call; }));
}

double DelayedCalls::SecondsToNextCall() const {
  double next = std::numeric_limits<double>::infinity();
  for (const Entry& entry : entries_) {
    // Negative when the call is already overdue.
    if (entry.call) next = std::min(next, entry.wakeAt - time_.gameTime);
  }
  return next;
}

bool DelayedCalls::Tick() {
  ticking_ = true;
  bool ran = false;
  // Entries added by a call during this walk land past count and are not visited until a later
  // Tick.
  const std::size_t count = entries_.size();
  for (std::size_t i = 0; i < count; ++i) {
    Entry& entry = entries_[i];
    // A call added in frame 7 with 0 seconds is skipped while frameCount is 7 and can run from
    // frame 8.
    if (!entry.call || entry.addedAtFrame >= time_.frameCount ||
        time_.gameTime + kTimeEpsilon < entry.wakeAt) {
      continue;
    }
    // Taken out before the call: the call may add entries (moving the vector) or cancel itself.
    std::function<void()> call = std::exchange(entry.call, nullptr);
    spent_ = true;
    ran = true;
    try {
      call();
    } catch (...) {
      // Cleared first, or Compact would return at once; the due calls not yet reached stay for the
      // next Tick.
      ticking_ = false;
      Compact();
      throw;
    }
  }
  ticking_ = false;
  Compact();
  return ran;
}

void DelayedCalls::Spend(Entry& entry) {
  if (!entry.call) return;
  entry.call = nullptr;
  spent_ = true;
}

void DelayedCalls::Compact() {
  if (ticking_ || !spent_) return;
  spent_ = false;
  std::erase_if(entries_, [](const Entry& e) { return !e.call; });
}

}  // namespace phom::engine
