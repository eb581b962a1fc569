// Delayed calls: a named call that runs once after some game seconds, unless cancelled first.
// They belong to a component (cancelled when it is destroyed) and are independent of its
// timed routines: StopAllRoutines leaves them alone.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/time.h"

namespace phom::engine {

class Component;

class DelayedCalls {
 public:
  explicit DelayedCalls(const Time& time) : time_(time) {}

  // Runs at the first frame after this one at which `seconds` of game time have passed.
  void Add(Component* owner, std::string name, double seconds, std::function<void()> call);
  void Cancel(const Component* owner);
  void Cancel(const Component* owner, std::string_view name);
  bool Pending(const Component* owner, std::string_view name) const;
  int Count() const;
  // Game seconds until the nearest call is due (infinity when none waits).
  double SecondsToNextCall() const;

  // Runs the calls that are due; says whether any ran.
  bool Tick();

 private:
  struct Entry {
    Component* owner;
    std::string name;
    double wakeAt;
    std::int64_t addedAtFrame;
    std::function<void()> call;  // empty once run or cancelled
  };
  void Spend(Entry& entry);
  void Compact();

  const Time& time_;
  std::vector<Entry> entries_;
  bool ticking_ = false;
  // Some entry has run or been cancelled since the list was last compacted.
  bool spent_ = false;
};

}  // namespace phom::engine
