/*
 * Checks that closures posted from the main thread or from workers run on the engine's main
 * thread, in posting order, at the frame, late-frame or fixed-step moment they were posted for.
 * Posts go either through the static calls, which reach whichever queue is the current instance
 * and drop the post when there is none, or straight to the queue of one scene. The tests then tick
 * a headless engine by hand and compare what ran, and in which frame, with exact lists. Worker
 * tests wait for the worker before ticking, so the expected frame numbers do not depend on thread
 * timing.
 */
#include "table/main_thread_queue.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/engine.h"
#include "engine/headless/headless_platform.h"
#include "engine/headless/run_loop.h"

namespace phom {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

// Owns one headless engine per test, with no queue in it: each test creates its own, so the cases
// where a post finds no queue can be set up too.
class MainThreadQueueTest : public ::testing::Test {
 protected:
  // Ticks in steps of 1/60 s, so a wait of 0.5 s spans 30 frames and frame numbers can be worked
  // out by hand.
  void Frames(std::int64_t count) { engine::RunFrames(engine, count, {.step = 1.0 / 60}); }
  std::int64_t frame() const { return engine.time().frameCount; }

  // Must stay declared before the engine, which is built on it and has to be destroyed first.
  engine::HeadlessPlatform platform;
  engine::Engine engine{platform};
  // Taken while the fixture is built, on the thread that later ticks the engine; actions compare
  // their own thread with it.
  const std::thread::id mainThread = std::this_thread::get_id();
};

TEST_F(MainThreadQueueTest, ActionsFromAWorkerRunOnTheMainThreadInPostingOrderInOneFrame) {
  MainThreadQueue::initMainThreadQueue(false);
  // Moves the count to frame 1, so the posts below are expected in frame 2.
  Frames(1);
  std::vector<std::pair<std::string, std::int64_t>> ran;
  std::atomic<bool> onMain{true};
  engine.workers().Run([&] {
    for (const char* name : {"discard", "sound"}) {
      // The name is captured by value because the loop variable is gone when the action runs; what
      // is captured by reference outlives the frame below.
      MainThreadQueue::executeInFrame([&, name] {
        if (std::this_thread::get_id() != mainThread) onMain = false;
        ran.emplace_back(name, frame());
      });
    }
  });
  // Both posts must be in the queue before the frame starts, or they could land in different
  // frames.
  engine.workers().WaitIdle();
  Frames(1);
  EXPECT_THAT(ran, ElementsAre(std::pair<std::string, std::int64_t>{"discard", 2},
                               std::pair<std::string, std::int64_t>{"sound", 2}));
  EXPECT_TRUE(onMain.load());
}

TEST_F(MainThreadQueueTest, APostFromAnyThreadWakesAnEngineThatHasNothingElseToDo) {
  MainThreadQueue& queue = MainThreadQueue::Of(engine.scene());
  Frames(3);
  // Infinity means no frame is due. Without this starting point, the 0 expected after the post
  // would prove nothing.
  ASSERT_TRUE(std::isinf(engine.SecondsToNextFrame()));
  std::atomic<int> woken{0};
  engine.SetWaker([&woken] { ++woken; });
  bool ran = false;
  engine.workers().Run([&] { queue.PostInFrame([&] { ran = true; }); });
  engine.workers().WaitIdle();
  EXPECT_EQ(woken.load(), 1);
  EXPECT_EQ(engine.SecondsToNextFrame(), 0);
  Frames(1);
  EXPECT_TRUE(ran);
  // A post from the main thread, as an action that hands its follow-up to the next frame.
  queue.PostInLateFrame([] {});
  EXPECT_EQ(woken.load(), 2);
  EXPECT_EQ(engine.SecondsToNextFrame(), 0);
  // The waker refers to a local of this test, while the engine is a fixture member that outlives
  // it, so the waker is taken out before the local goes.
  engine.SetWaker({});
}

// The waker is called once for a burst of the main thread's posts, and whatever the burst, the
// engine has the next frame due while a post waits: also a fixed-step post that waited through
// frames without a fixed step, when another joins it.
TEST_F(MainThreadQueueTest, ABurstOfPostsWakesOnceAndLeavesTheNextFrameDue) {
  MainThreadQueue& queue = MainThreadQueue::Of(engine.scene());
  Frames(3);
  int woken = 0;
  engine.SetWaker([&woken] { ++woken; });
  std::vector<std::string> ran;
  // The first action posts two more while its lane is being run. They wait for the following
  // frame, and the two together add one wake: the count goes from 1 to 2, not to 3.
  queue.PostInFrame([&] {
    ran.push_back("first");
    queue.PostInFrame([&] { ran.push_back("second"); });
    queue.PostInFrame([&] { ran.push_back("third"); });
  });
  EXPECT_EQ(woken, 1);
  Frames(1);
  EXPECT_EQ(woken, 2) << "the follow-ups woke the engine once";
  EXPECT_EQ(engine.SecondsToNextFrame(), 0);
  Frames(1);
  EXPECT_THAT(ran, ElementsAre("first", "second", "third"));
  EXPECT_TRUE(std::isinf(engine.SecondsToNextFrame()));

  engine.SetTimeScale(0);  // fixed steps wait
  queue.PostInFixedStep([&] { ran.push_back("fixed 1"); });
  Frames(1);
  // The fixed-step post is still waiting here, yet no frame is due, since a frame without a fixed
  // step could not run it.
  ASSERT_TRUE(std::isinf(engine.SecondsToNextFrame()));
  queue.PostInFixedStep([&] { ran.push_back("fixed 2"); });
  // The fourth wake: one for the first post, one for its two follow-ups, and one for each
  // fixed-step post. The last one counts although its lane was not empty.
  EXPECT_EQ(woken, 4);
  EXPECT_EQ(engine.SecondsToNextFrame(), 0);
  engine.SetTimeScale(1);
  // At normal time scale 0.02 s is enough for a fixed step, which runs both waiting posts in
  // order.
  engine.Step(0.02);
  EXPECT_THAT(ran, ElementsAre("first", "second", "third", "fixed 1", "fixed 2"));
  engine.SetWaker({});
}

TEST_F(MainThreadQueueTest, AnActionBoundToATicketRunsOnlyWhileItsOwnerLives) {
  MainThreadQueue& queue = MainThreadQueue::Of(engine.scene());
  auto deal = std::make_shared<const int>(0);
  std::vector<std::string> ran;
  queue.PostInFrame([&] { ran.push_back("kept"); }, deal);
  // The only owner is a temporary that dies at the end of this statement, so the ticket has
  // expired before the frame begins. The queue must not keep the owner alive itself.
  queue.PostInFrame([&] { ran.push_back("dropped"); }, std::make_shared<const int>(1));
  queue.PostInFrame([&] { deal.reset(); });  // the owner goes before the next one's turn
  // The owner is still alive when this is posted and when the frame starts; the action before it
  // releases the owner. Dropping this one shows that the ticket is checked just before each
  // action's turn, not once for the whole frame.
  queue.PostInFrame([&] { ran.push_back("dropped later"); }, deal);
  queue.PostInFrame([&] { ran.push_back("unbound"); });
  Frames(1);
  EXPECT_THAT(ran, ElementsAre("kept", "unbound"));
}

// A post reached through LastInFrame is added to as if the addition were posted then: only the
// main thread's latest post of that ticket's owner, before it runs and before anything else is
// posted to the lane from any thread.
struct Note {
  // A named type rather than a lambda, because target<Note>() finds the stored closure only by its
  // exact type. The text is a member so that a test can change it while the post waits.
  std::vector<std::string>* ran;
  std::string text;
  void operator()() const { ran->push_back(text); }
};

TEST_F(MainThreadQueueTest, OnlyTheLatestPostOfTheOwnerIsReachedUntilItRunsOrAnotherComes) {
  MainThreadQueue& queue = MainThreadQueue::Of(engine.scene());
  auto deal = std::make_shared<const int>(0);
  auto other = std::make_shared<const int>(1);
  std::vector<std::string> ran;
  auto note = [&](const char* text) { return Note{&ran, text}; };
  EXPECT_EQ(queue.LastInFrame(deal), nullptr) << "nothing posted";

  queue.PostInFrame(note("a"), deal);
  MainThreadQueue::Action* last = queue.LastInFrame(deal);
  ASSERT_NE(last, nullptr);
  ASSERT_NE(last->target<Note>(), nullptr);
  // Changes the closure inside the queue, not a copy: it later logs "a+" instead of "a".
  last->target<Note>()->text += "+";
  EXPECT_EQ(queue.LastInFrame(other), nullptr) << "another owner's";

  queue.PostInFrame(note("b"));
  EXPECT_EQ(queue.LastInFrame(deal), nullptr) << "an unbound post came after";
  queue.PostInFrame(note("c"), deal);
  queue.PostInLateFrame(note("late"));
  EXPECT_NE(queue.LastInFrame(deal), nullptr) << "another lane's post is not in the way";
  engine.workers().Run([&] {
    queue.PostInFrame(note("worker"));
    // Asked from a worker, the queue must answer null even for a live owner. A wrong answer would
    // show up as an extra entry in the final list.
    if (queue.LastInFrame(deal) != nullptr) ran.push_back("reached from a worker");
  });
  engine.workers().WaitIdle();
  EXPECT_EQ(queue.LastInFrame(deal), nullptr) << "another thread's post came after";

  queue.PostInFrame(note("d"), deal);
  Frames(1);
  EXPECT_EQ(queue.LastInFrame(deal), nullptr) << "it has run";
  // "late" was posted before "worker" and "d" but comes last, because its lane runs later in the
  // frame.
  EXPECT_THAT(ran, ElementsAre("a+", "b", "c", "worker", "d", "late"));
}

TEST_F(MainThreadQueueTest, AnActionPostedByAnActionRunsAtTheNextTick) {
  MainThreadQueue::initMainThreadQueue(false);
  std::vector<std::int64_t> frames;
  MainThreadQueue::executeInFrame([&] {
    frames.push_back(frame());
    MainThreadQueue::executeInFrame([&] { frames.push_back(frame()); });
  });
  Frames(3);
  // The follow-up runs in frame 2, not again within frame 1, so an action that keeps reposting
  // itself cannot hold up a frame. The third frame shows that neither runs twice.
  EXPECT_THAT(frames, ElementsAre(1, 2));
}

TEST_F(MainThreadQueueTest, PostsWithoutAQueueAreDroppedNotKeptForTheNextOne) {
  std::vector<std::int64_t> frames;
  MainThreadQueue::executeInFrame([&] { frames.push_back(frame()); });
  MainThreadQueue::initMainThreadQueue(false);
  Frames(2);
  EXPECT_TRUE(frames.empty());
  MainThreadQueue::executeInFrame([&] { frames.push_back(frame()); });
  Frames(1);
  // Two frames have passed, so the post made with a queue in place runs in frame 3. The earlier
  // one would have added an entry of its own.
  EXPECT_THAT(frames, ElementsAre(3));
}

// Two engines in one process, each with its table's queue: what is posted to one runs in its
// own engine's frames only, and what is still pending when an engine goes goes with it.
TEST_F(MainThreadQueueTest, EachEnginesQueueRunsItsOwnPostsAndTheyDieWithIt) {
  MainThreadQueue& first = MainThreadQueue::Of(engine.scene());
  std::vector<std::string> ran;
  auto witness = std::make_shared<int>(0);
  {
    engine::HeadlessPlatform other_platform;
    engine::Engine other(other_platform);
    MainThreadQueue& second = MainThreadQueue::Of(other.scene());
    ASSERT_NE(&first, &second);
    EXPECT_EQ(&MainThreadQueue::Of(other.scene()), &second) << "one queue an engine";
    first.PostInFrame([&] { ran.push_back("first"); });
    second.PostInFrame([&] { ran.push_back("second"); });
    engine::RunFrames(other, 1, {.step = 1.0 / 60});
    EXPECT_THAT(ran, ElementsAre("second"));
    Frames(1);
    EXPECT_THAT(ran, ElementsAre("second", "first"));
    // The closure holds a copy of the witness, which makes the use count 2 while the post waits.
    // When the inner engine goes, the count must fall back to 1, which proves the closure was
    // destroyed and not just left unrun.
    second.PostInFrame([&ran, witness] { ran.push_back("never"); });
    EXPECT_EQ(witness.use_count(), 2);
  }
  EXPECT_EQ(witness.use_count(), 1) << "a pending post outlived its engine";
  Frames(2);
  EXPECT_THAT(ran, ElementsAre("second", "first"));
}

TEST_F(MainThreadQueueTest, InitCreatesOneHiddenExecuterThatSurvivesSceneLoads) {
  engine.LoadFirstScene([](engine::Scene& scene) { scene.Create("Table"); });
  MainThreadQueue::initMainThreadQueue(false);
  MainThreadQueue* queue = MainThreadQueue::instance.load();
  ASSERT_NE(queue, nullptr);
  MainThreadQueue::initMainThreadQueue(false);
  MainThreadQueue::initMainThreadQueue(true);
  EXPECT_EQ(MainThreadQueue::instance.load(), queue);
  // The table and one executer: the repeated calls added nothing, even the one asking for a
  // visible object, and the first call's hidden state stays.
  EXPECT_EQ(engine.scene().objectCount(), 2);
  EXPECT_EQ(queue->gameObject().name(), "MainThreadExecuter");
  EXPECT_TRUE(queue->gameObject().hidden());
  EXPECT_EQ(engine.scene().Find("MainThreadExecuter"), nullptr);
  EXPECT_EQ(engine.scene().RootObjects().size(), 1u);  // only the table is listed

  engine.ReloadFirstScene();
  Frames(1);
  EXPECT_EQ(MainThreadQueue::instance.load(), queue);
  EXPECT_FALSE(queue->gameObject().destroyed());
  bool ran = false;
  MainThreadQueue::executeInFrame([&] { ran = true; });
  Frames(1);
  EXPECT_TRUE(ran);
}

TEST_F(MainThreadQueueTest, AVisibleExecuterIsListed) {
  MainThreadQueue::initMainThreadQueue(true);
  EXPECT_NE(engine.scene().Find("MainThreadExecuter"), nullptr);
}

TEST_F(MainThreadQueueTest, AnEmptyActionIsRejectedNamingTheParameter) {
  MainThreadQueue::initMainThreadQueue(false);
  MainThreadQueue& queue = *MainThreadQueue::instance.load();
  auto owner = std::make_shared<const int>(0);
  // Each post is wrapped in a closure so that it throws inside the try block below and not while
  // this list is being built.
  const std::vector<std::function<void()>> posts = {
      [] { MainThreadQueue::executeInFrame(MainThreadQueue::Action{}); },
      [] { MainThreadQueue::executeInLateFrame(MainThreadQueue::Action{}); },
      [] { MainThreadQueue::executeInFixedStep(MainThreadQueue::Action{}); },
      // Bound to an owner, from the main thread: the closure is built in its place in the lane.
      [&] { queue.PostInFrame(std::function<void()>(), owner); },
      [&] { queue.PostInFrame(MainThreadQueue::Action{}, owner); },
  };
  for (const std::function<void()>& post : posts) {
    try {
      post();
      ADD_FAILURE() << "an empty action was accepted";
    } catch (const std::invalid_argument& error) {
      EXPECT_THAT(error.what(), HasSubstr("action"));
    }
  }
  // A failed post to an owner must leave no entry behind that LastInFrame could hand out.
  EXPECT_EQ(queue.LastInFrame(owner), nullptr) << "an empty action was listed";
  EXPECT_NO_THROW(Frames(3));  // nothing was queued, so nothing runs
}

TEST_F(MainThreadQueueTest, EachLaneRunsAtItsOwnTickMoment) {
  MainThreadQueue::initMainThreadQueue(false);
  struct Probe : engine::Component {
    void Update() override { log->push_back("probe update"); }
    void LateUpdate() override { log->push_back("probe late update"); }
    std::vector<std::string>* log;
  };
  std::vector<std::string> log;
  // The log pointer has no default, so it is set here, before the first frame calls the probe.
  engine.scene().Create("probe").AddComponent<Probe>().log = &log;
  // Posted ahead of the frame lane on purpose: the expected order then comes from the tick moments
  // and not from the order of posting.
  MainThreadQueue::executeInLateFrame([&] { log.push_back("late lane"); });
  MainThreadQueue::executeInFrame([&] { log.push_back("frame lane"); });
  engine.SetTimeScale(0);  // no fixed steps while paused
  MainThreadQueue::executeInFixedStep([&] { log.push_back("fixed lane"); });
  Frames(1);
  EXPECT_THAT(log, ElementsAre("frame lane", "probe update", "late lane", "probe late update"));
  log.clear();
  engine.SetTimeScale(1);
  engine.Step(0.02);
  EXPECT_THAT(log, ElementsAre("fixed lane", "probe update", "probe late update"));
}

TEST_F(MainThreadQueueTest, ARoutineRequestStartsOnTheQueueAtTheNextFrame) {
  std::vector<std::int64_t> steps;
  // The lambda captures nothing and takes references to objects that outlive the routine. Captures
  // would live in the lambda object, not in the suspended routine.
  auto routine = [](std::vector<std::int64_t>& out, const engine::Time& time) -> engine::Routine {
    out.push_back(time.frameCount);
    co_await engine::WaitSeconds(0.5);
    out.push_back(time.frameCount);
  };
  MainThreadQueue::executeRoutine(routine(steps, engine.time()));  // no queue: dropped
  MainThreadQueue::initMainThreadQueue(false);
  Frames(40);
  EXPECT_TRUE(steps.empty());

  engine.workers().Run([&] { MainThreadQueue::executeRoutine(routine(steps, engine.time())); });
  engine.workers().WaitIdle();
  Frames(40);
  // Forty frames have passed, so the routine starts in frame 41, and 0.5 s at 1/60 s a frame
  // resumes it 30 frames later, in frame 71.
  EXPECT_THAT(steps, ElementsAre(41, 71));
}

TEST_F(MainThreadQueueTest, ADisabledQueueIsNoLongerTheInstanceAndPostsMeanwhileAreDropped) {
  MainThreadQueue::initMainThreadQueue(false);
  MainThreadQueue* first = MainThreadQueue::instance.load();
  first->SetEnabled(false);
  EXPECT_EQ(MainThreadQueue::instance.load(), nullptr);
  bool dropped_ran = false;
  MainThreadQueue::executeInFrame([&] { dropped_ran = true; });
  Frames(2);
  MainThreadQueue::initMainThreadQueue(false);
  // The disabled queue is not taken up again: a new one becomes the instance, and the post made in
  // between is not handed to it.
  EXPECT_NE(MainThreadQueue::instance.load(), first);
  bool ran = false;
  MainThreadQueue::executeInFrame([&] { ran = true; });
  Frames(1);
  EXPECT_TRUE(ran);
  EXPECT_FALSE(dropped_ran);
}

// Does without the fixture, whose engine would already be playing. Both cases are covered: no
// engine at all, and an engine that has quit.
TEST(MainThreadQueueWithoutEngineTest, InitDoesNothingWhenNothingIsPlaying) {
  MainThreadQueue::initMainThreadQueue(false);
  EXPECT_EQ(MainThreadQueue::instance.load(), nullptr);
  engine::HeadlessPlatform platform;
  engine::Engine engine(platform);
  engine.Quit();
  MainThreadQueue::initMainThreadQueue(false);
  EXPECT_EQ(MainThreadQueue::instance.load(), nullptr);
  EXPECT_EQ(engine.scene().objectCount(), 0);
}

// Several threads post while the main thread keeps ticking: every action runs once, on the
// main thread, and each thread's actions run in the order it posted them.
TEST_F(MainThreadQueueTest, MainThreadAndOtherThreadsPostsRunInTheOrderTheyWerePosted) {
  MainThreadQueue::initMainThreadQueue(false);
  Frames(1);
  std::vector<std::string> ran;
  auto post = [&](std::string name) {
    MainThreadQueue::executeInFrame([&ran, name] { ran.push_back(name); });
  };
  // Each thread's post happens before the main thread's next one (the join): one order.
  for (const char* name : {"main 1", "thread 1", "main 2", "main 3", "thread 2", "thread 3"}) {
    if (std::string(name).starts_with("main")) {
      post(name);
    } else {
      std::thread([&, name] { post(name); }).join();
    }
  }
  EXPECT_TRUE(ran.empty());
  Frames(1);
  EXPECT_THAT(ran, ElementsAre("main 1", "thread 1", "main 2", "main 3", "thread 2", "thread 3"));
  ran.clear();
  // A post from the main thread alone must still run after a frame that mixed posts from several
  // threads.
  post("main alone");
  Frames(1);
  EXPECT_THAT(ran, ElementsAre("main alone"));
}

TEST_F(MainThreadQueueTest, PostsFromManyThreadsKeepEachThreadsOrder) {
  MainThreadQueue::initMainThreadQueue(false);
  constexpr int kThreads = 6;
  constexpr int kPosts = 2000;
  // The next index expected from each thread. These counters are plain ints because the actions
  // that touch them are expected on the main thread only.
  std::vector<int> next(kThreads, 0);
  int outOfOrder = 0, offMain = 0, total = 0;
  std::atomic<int> finished{0};
  std::vector<std::thread> posters;
  for (int t = 0; t < kThreads; ++t) {
    posters.emplace_back([&, t] {
      for (int i = 0; i < kPosts; ++i) {
        MainThreadQueue::executeInFrame([&, t, i] {
          if (std::this_thread::get_id() != mainThread) ++offMain;
          if (next[static_cast<std::size_t>(t)] != i) ++outOfOrder;
          // Set from the index that arrived, not counted up, so one gap is one error: if 7 comes
          // where 5 was due, 8 is expected next and matches.
          next[static_cast<std::size_t>(t)] = i + 1;
          ++total;
        });
        if (i % 100 == 0) std::this_thread::yield();
      }
      finished.fetch_add(1);
    });
  }
  // Keeps ticking while the threads post, so that posting and running overlap; joining first would
  // leave only one big batch to run.
  engine::RunUntil(engine, [&] { return finished.load() == kThreads; }, {.step = 1.0 / 60});
  for (std::thread& poster : posters) poster.join();
  // Posts made after the last tick above are still waiting; this frame runs them before the total
  // of 6 * 2000 = 12000 is checked.
  Frames(1);
  EXPECT_EQ(total, kThreads * kPosts);
  EXPECT_EQ(outOfOrder, 0);
  EXPECT_EQ(offMain, 0);
}

}  // namespace
}  // namespace phom
