#include "engine/task.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>

namespace phom::engine {
namespace {

// Counts the live copies of itself and says where it was when called.
struct Probe {
  static inline int alive = 0;
  explicit Probe(const void** where) : seenAt(where) { ++alive; }
  Probe(Probe&& other) noexcept : seenAt(other.seenAt), padding(other.padding) { ++alive; }
  ~Probe() { --alive; }
  void operator()() { *seenAt = this; }
  const void** seenAt;
  std::array<std::uint8_t, 16> padding{};
};

// The same, too large to be kept inside.
struct LargeProbe : Probe {
  using Probe::Probe;
  std::array<std::uint8_t, Task::kInline> more{};
};

bool Inside(const void* where, const Task& task) {
  const auto* begin = reinterpret_cast<const std::uint8_t*>(&task);
  const auto* at = static_cast<const std::uint8_t*>(where);
  return at >= begin && at < begin + sizeof(Task);
}

TEST(TaskTest, ASmallClosureLivesInsideTheTaskAndALargeOneOutsideEachDestroyedOnce) {
  const void* seenAt = nullptr;
  {
    Task small{Probe(&seenAt)};
    Task large{LargeProbe(&seenAt)};
    EXPECT_EQ(Probe::alive, 2);
    small();
    EXPECT_TRUE(Inside(seenAt, small));
    large();
    EXPECT_FALSE(Inside(seenAt, large));

    // Moving carries the closure along and leaves the source empty.
    Task moved = std::move(small);
    EXPECT_FALSE(small);  // what a move leaves is part of the type
    moved();
    EXPECT_TRUE(Inside(seenAt, moved));
    Task other{LargeProbe(&seenAt)};
    other = std::move(large);  // the closure other held goes
    EXPECT_EQ(Probe::alive, 2);
    other();
    EXPECT_FALSE(Inside(seenAt, other));
  }
  EXPECT_EQ(Probe::alive, 0);
}

TEST(TaskTest, NothingCallableIsAnEmptyTaskAndAMoveOnlyClosureFits) {
  EXPECT_FALSE(Task());
  EXPECT_FALSE(Task(nullptr));
  EXPECT_FALSE(Task(std::function<void()>()));
  void (*none)() = nullptr;
  EXPECT_FALSE(Task(none));

  int calls = 0;
  Task wrapped(std::function<void()>([&calls] { ++calls; }));
  ASSERT_TRUE(wrapped);
  wrapped();
  auto owned = std::make_unique<int>(41);
  Task task([&calls, owned = std::move(owned)]() mutable { calls += ++*owned; });
  task();
  EXPECT_EQ(calls, 43);
}

// What the poster reaches through target<F>() is the very closure that runs, inside or outside.
TEST(TaskTest, TheClosureIsReachedAsItsOwnTypeOnlyAndChangesWhatRuns) {
  const void* seenAt = nullptr;
  Task small{Probe(&seenAt)};
  Task large{LargeProbe(&seenAt)};
  ASSERT_NE(small.target<Probe>(), nullptr);
  EXPECT_EQ(small.target<LargeProbe>(), nullptr);
  EXPECT_EQ(large.target<Probe>(), nullptr);
  ASSERT_NE(large.target<LargeProbe>(), nullptr);
  EXPECT_EQ(Task().target<Probe>(), nullptr);

  const void* redirected = nullptr;
  small.target<Probe>()->seenAt = &redirected;
  small();
  EXPECT_EQ(redirected, small.target<Probe>());
  large.target<LargeProbe>()->seenAt = &redirected;
  large();
  EXPECT_EQ(redirected, large.target<LargeProbe>());
  EXPECT_EQ(seenAt, nullptr);
}

}  // namespace
}  // namespace phom::engine
