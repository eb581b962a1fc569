// Timed routines: C++20 coroutines that the main thread resumes once per frame.
//
//   Routine Blink(SpriteRenderer& sprite) {
//     for (;;) { ...; co_await NextFrame(); }
//   }
//   component.StartRoutine(Blink(renderer));
//
// A routine runs at once, on the caller's stack, up to its first co_await; after that the
// engine resumes it in the routine phase of a later frame. Waits:
//   co_await WaitSeconds(s)    s seconds of game time, and at least one frame (s = 0: next frame)
//   co_await NextFrame()       the next frame
//   co_await WaitUntil(pred)   the first frame at which pred() holds (no wait if it holds now)
//                              g++ 12 destroys a temporary in a co_await expression twice, so a
//                              predicate must capture only pointers, references or `this`; a
//                              by-value capture with a destructor (a shared_ptr) is freed twice.
// A routine belongs to the component that started it: StopAllRoutines and the component's
// destruction end it at its current co_await, and its frame (with its locals) is destroyed.
// Write routines as functions or member functions taking arguments by value; a coroutine
// lambda's captures die with the lambda object, before the routine resumes.
#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <vector>

#include "engine/time.h"

namespace phom::engine {

class Component;
class Routines;

class Routine {
 public:
  struct promise_type {
    enum class Wait { kFrame, kSeconds, kUntil };
    Routines* scheduler = nullptr;
    Wait wait = Wait::kFrame;
    std::int64_t suspendedAtFrame = 0;
    double wakeAt = 0;  // game time, for kSeconds
    std::function<bool()> until;
    std::exception_ptr error;

    Routine get_return_object() {
      return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
    }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine(Routine&& other) noexcept : handle_(other.handle_) { other.handle_ = nullptr; }
  Routine& operator=(Routine&& other) noexcept;
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine();

  // Hands the coroutine over to a scheduler; the Routine is empty afterwards.
  Handle Release();

 private:
  explicit Routine(Handle handle) : handle_(handle) {}
  Handle handle_;
};

struct WaitSeconds {
  double seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle handle) const;
  void await_resume() const noexcept {}
};

struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle handle) const;
  void await_resume() const noexcept {}
};

struct WaitUntil {
  std::function<bool()> condition;
  bool await_ready() const { return condition(); }
  void await_suspend(Routine::Handle handle);
  void await_resume() const noexcept {}
};

// The engine's list of running routines, resumed in the order they were started.
class Routines {
 public:
  explicit Routines(const Time& time) : time_(time) {}
  Routines(const Routines&) = delete;
  Routines& operator=(const Routines&) = delete;
  ~Routines();

  void Start(Component* owner, Routine routine);
  void StopAll(const Component* owner);
  int Count(const Component* owner) const;
  int Count() const;

  // Resumes every routine whose wait is over; a routine started during this call first waits
  // for the next tick. An exception escaping a routine ends that routine and is rethrown here.
  // Says whether any was resumed.
  bool Tick();

  // For a loop that sleeps between frames: whether a routine waits for the next frame, whether
  // one waits until a condition holds, and the game seconds until the nearest WaitSeconds ends
  // (infinity when none waits).
  bool WaitingForFrame() const;
  bool WaitingOnCondition() const;
  double SecondsToNextWake() const;

  const Time& time() const { return time_; }

 private:
  struct Entry {
    Component* owner;
    Routine::Handle handle;  // null once the routine has ended
    bool running = false;
    bool stopRequested = false;
  };
  bool Due(const Routine::promise_type& promise) const;
  bool AnyWaits(Routine::promise_type::Wait wait) const;
  void Resume(std::size_t index);
  void Compact();

  const Time& time_;
  std::vector<Entry> entries_;
  bool ticking_ = false;
  int depth_ = 0;  // routines on the stack; entries move only when none is
  // Some routine has ended since the list was last compacted.
  bool ended_ = false;
};

}  // namespace phom::engine
