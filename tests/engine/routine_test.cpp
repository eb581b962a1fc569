/*
 * Starts coroutine routines and delayed calls on a hand-stepped engine and checks in which frame
 * each resumes and what ends it. StartRoutine runs the body at once up to its first co_await;
 * after that a phase inside each step resumes it when its wait is over. The bodies log frame
 * numbers or raise counters owned by the test, so expected values come from counting frames.
 * WaitSeconds and Invoke count game time, which stands still at time scale zero, while NextFrame
 * counts frames regardless.
 */
#include "engine/routine.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine_fixture.h"

namespace phom::engine {
namespace {

using ::testing::ElementsAre;
using testing::EngineTest;
using testing::Host;
using testing::kFrame;

// The deal routine's shape: a step, a short wait and a frame, then a long wait.
Routine Paced(std::vector<std::string>& out, const Time& time) {
  // The time is read anew through the reference after each wait, so an entry carries the frame in
  // which the routine resumed.
  out.push_back("begin@" + std::to_string(time.frameCount));
  co_await WaitSeconds(0.05);
  out.push_back("after 0.05@" + std::to_string(time.frameCount));
  co_await NextFrame();
  out.push_back("next frame@" + std::to_string(time.frameCount));
  co_await WaitSeconds(1.0);
  out.push_back("after 1.0@" + std::to_string(time.frameCount));
}

// Has no end of its own, so something outside must stop it. The first increment happens inside
// StartRoutine, which makes the counter one more than the frames stepped since.
Routine Count(int& counter) {
  for (;;) {
    ++counter;
    co_await NextFrame();
  }
}

Routine WaitOneSecond(bool& finished) {
  co_await WaitSeconds(1.0);
  finished = true;
}

class RoutineTest : public EngineTest {
 protected:
  Host& host = engine.scene().Create("host").AddComponent<Host>();
  std::vector<std::string> out;
};

TEST_F(RoutineTest, RunsToItsFirstWaitAtOnceThenOnFrameBoundaries) {
  engine.Step(kFrame);  // frame 1
  host.StartRoutine(Paced(out, engine.time()));
  EXPECT_THAT(out, ElementsAre("begin@1"));
  Frames(100);
  // 0.05 s at 60 frames per second is 3 frames; a whole second is 60.
  EXPECT_THAT(out, ElementsAre("begin@1", "after 0.05@4", "next frame@5", "after 1.0@65"));
  EXPECT_EQ(host.routineCount(), 0);
}

TEST_F(RoutineTest, ARoutineStartedInUpdateWaitsForTheNextFrameNotThisOne) {
  std::vector<std::int64_t> frames;
  // Everything the body needs is a parameter: a coroutine frame keeps its parameters, but not the
  // captures of the lambda that made it.
  auto stepper = [](std::vector<std::int64_t>& into, const Time& time) -> Routine {
    into.push_back(time.frameCount);
    co_await NextFrame();
    into.push_back(time.frameCount);
    co_await WaitSeconds(0);
    into.push_back(time.frameCount);
  };
  auto& starter = engine.scene().Create("starter").AddComponent<testing::Recorder>(calls, "s");
  starter.onUpdate = [&] {
    // Without this, each of the five frames would start another routine and add to the list.
    starter.onUpdate = nullptr;
    starter.StartRoutine(stepper(frames, engine.time()));
  };
  Frames(5);
  // Started in frame 1 before the routine phase of that frame, which must not resume it.
  EXPECT_THAT(frames, ElementsAre(1, 2, 3));
}

TEST_F(RoutineTest, AZeroWaitStillWaitsForTheNextFrame) {
  bool resumed = false;
  auto routine = [](bool& flag) -> Routine {
    co_await WaitSeconds(0);
    flag = true;
  };
  host.StartRoutine(routine(resumed));
  EXPECT_FALSE(resumed);
  Frames(1);
  EXPECT_TRUE(resumed);
}

// One second is 60 frames: 30 before the pause and 30 after it. The check after 29 shows that the
// pause neither used up the wait nor restarted it.
TEST_F(RoutineTest, TimeScaleZeroFreezesWaitsUntilResumed) {
  bool finished = false;
  host.StartRoutine(WaitOneSecond(finished));
  Frames(30);
  engine.SetTimeScale(0);
  Frames(6000);  // a long pause: no game time passes
  EXPECT_FALSE(finished);
  EXPECT_NEAR(engine.time().gameTime, 0.5, 1e-9);
  engine.SetTimeScale(1);
  Frames(29);
  EXPECT_FALSE(finished);
  Frames(1);
  EXPECT_TRUE(finished);
}

// The count is 6 because the start itself gives one and the five frames one each.
TEST_F(RoutineTest, FramesStillPassAtTimeScaleZero) {
  int frames = 0;
  engine.SetTimeScale(0);
  host.StartRoutine(Count(frames));
  Frames(5);
  EXPECT_EQ(frames, 6);
}

// The gate opens between frames 10 and 11, so the condition is first true when frame 11 checks it.
TEST_F(RoutineTest, WaitUntilResumesAtTheFirstFrameTheConditionHolds) {
  bool open = false;
  int resumedAt = 0;
  auto routine = [](bool& gate, int& at, const Time& time) -> Routine {
    co_await WaitUntil{[&gate] { return gate; }};
    at = static_cast<int>(time.frameCount);
  };
  host.StartRoutine(routine(open, resumedAt, engine.time()));
  Frames(10);
  EXPECT_EQ(resumedAt, 0);
  open = true;
  Frames(1);
  EXPECT_EQ(resumedAt, 11);
}

// Counting the start, mine is 1 + 3 and stops there, while theirs goes on to 1 + 3 + 120. The 120
// frames are twice what the one-second wait needs, so an unstopped one would have finished.
TEST_F(RoutineTest, StopAllEndsEveryRoutineOfThatComponentOnly) {
  Host& other = engine.scene().Create("other").AddComponent<Host>();
  int mine = 0, theirs = 0;
  bool finished = false;
  host.StartRoutine(Count(mine));
  host.StartRoutine(WaitOneSecond(finished));
  other.StartRoutine(Count(theirs));
  Frames(3);
  host.StopAllRoutines();
  Frames(120);
  EXPECT_EQ(mine, 4);
  EXPECT_FALSE(finished);
  EXPECT_EQ(theirs, 124);
  EXPECT_EQ(host.routineCount(), 0);
  EXPECT_EQ(other.routineCount(), 1);
}

TEST_F(RoutineTest, DestroyingTheOwnerEndsItsRoutinesAndReleasesTheirLocals) {
  auto alive = std::make_shared<int>(0);
  std::weak_ptr<int> watch = alive;
  auto holder = [](std::shared_ptr<int> keep) -> Routine {
    for (;;) {
      ++*keep;
      co_await NextFrame();
    }
  };
  // Moved, not copied, so the coroutine frame holds the only owner and watch expires exactly when
  // that frame is released.
  host.StartRoutine(holder(std::move(alive)));
  Frames(2);
  EXPECT_FALSE(watch.expired());
  engine.scene().Destroy(host.gameObject());
  EXPECT_TRUE(watch.expired());  // the coroutine frame is gone with its captured state
  int never = 0;
  host.StartRoutine(Count(never));  // a destroyed owner starts nothing
  EXPECT_EQ(never, 0);
  EXPECT_EQ(engine.routines().Count(), 0);
}

// Stopping does not cut the running body short: it goes on to its next co_await and is not resumed
// from there.
TEST_F(RoutineTest, ARoutineThatStopsItselfEndsAtItsNextWait) {
  std::vector<std::string> steps;
  auto routine = [](Component& owner, std::vector<std::string>& log) -> Routine {
    log.push_back("before");
    owner.StopAllRoutines();
    log.push_back("still running until the next wait");
    co_await NextFrame();
    log.push_back("never");
  };
  Frames(1);
  host.StartRoutine(routine(host, steps));
  Frames(3);
  EXPECT_THAT(steps, ElementsAre("before", "still running until the next wait"));
}

// Outer resumes in frame 1 and starts Inner, which logs 1 at once. If the same routine phase also
// resumed the newcomer, the list would read 1, 1.
TEST_F(RoutineTest, ARoutineStartedByARoutineWaitsForTheNextFrame) {
  std::vector<int> frames;
  struct Chain {
    static Routine Inner(std::vector<int>& log, const Time& time) {
      log.push_back(static_cast<int>(time.frameCount));
      co_await NextFrame();
      log.push_back(static_cast<int>(time.frameCount));
    }
    static Routine Outer(Component& owner, std::vector<int>& log, const Time& time) {
      co_await NextFrame();
      owner.StartRoutine(Inner(log, time));
    }
  };
  host.StartRoutine(Chain::Outer(host, frames, engine.time()));
  Frames(3);
  EXPECT_THAT(frames, ElementsAre(1, 2));
}

// The throw passes through Step to the caller. The routine must be off the list by then, or later
// frames would meet it again.
TEST_F(RoutineTest, AnEscapingExceptionReachesTheStepAndEndsTheRoutine) {
  auto failing = []() -> Routine {
    co_await NextFrame();
    throw std::runtime_error("broken step");
  };
  host.StartRoutine(failing());
  EXPECT_THROW(engine.Step(kFrame), std::runtime_error);
  EXPECT_EQ(host.routineCount(), 0);
  EXPECT_NO_THROW(Frames(2));
}

class DelayedCallTest : public RoutineTest {};

// Two game seconds are 120 frames, 60 before the pause and 60 after. The last 200 frames show that
// the call does not repeat.
TEST_F(DelayedCallTest, RunsOnceAfterItsGameSeconds) {
  int shown = 0;
  host.Invoke("Show", 2.0, [&] { ++shown; });
  EXPECT_TRUE(host.IsInvoking("Show"));
  Frames(60);
  engine.SetTimeScale(0);
  Frames(300);
  engine.SetTimeScale(1);
  Frames(59);
  EXPECT_EQ(shown, 0);
  Frames(1);
  EXPECT_EQ(shown, 1);
  EXPECT_FALSE(host.IsInvoking("Show"));
  Frames(200);
  EXPECT_EQ(shown, 1);
}

// Covers three ways to drop a call: by name on one component, all of one component's, and by
// destroying the owner. The 60 frames at the end are past the 30 that a half-second delay takes.
TEST_F(DelayedCallTest, CancelByNameOrAllAndDestroyStopThem) {
  Host& other = engine.scene().Create("other").AddComponent<Host>();
  std::vector<std::string> ran;
  host.Invoke("a", 0.5, [&] { ran.push_back("host a"); });
  host.Invoke("b", 0.5, [&] { ran.push_back("host b"); });
  other.Invoke("a", 0.5, [&] { ran.push_back("other a"); });
  other.Invoke("c", 0.5, [&] { ran.push_back("other c"); });
  host.CancelInvoke("a");
  Frames(10);
  other.CancelInvoke();
  host.Invoke("late", 0.5, [&] { ran.push_back("host late"); });
  engine.scene().Destroy(host.gameObject());
  Frames(60);
  EXPECT_THAT(ran, ElementsAre());
}

TEST_F(DelayedCallTest, StopAllRoutinesLeavesDelayedCallsAlone) {
  int shown = 0;
  host.Invoke("Show", 0.1, [&] { ++shown; });
  host.StopAllRoutines();
  Frames(10);
  EXPECT_EQ(shown, 1);
}

}  // namespace
}  // namespace phom::engine
