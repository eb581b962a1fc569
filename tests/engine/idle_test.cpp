// When an engine next needs a frame (Engine::SecondsToNextFrame), as a loop that sleeps between
// frames asks it: every kind of pending work the engine sees for itself, what components and
// other threads ask for, what the time scale freezes, and that a wait once served is gone.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <thread>
#include <vector>

#include "engine/headless/run_loop.h"
#include "engine_fixture.h"
#include "store_fixture.h"
#include "temp_dir.h"

namespace phom::engine {
namespace {

using testing::Host;
using testing::kFrame;

constexpr double kNever = std::numeric_limits<double>::infinity();

Routine WaitFrames(int frames) {
  for (int i = 0; i < frames; ++i) co_await NextFrame();
}

Routine WaitFor(double seconds) { co_await WaitSeconds{seconds}; }

Routine WaitForFlag(const bool* flag) {
  co_await WaitUntil{[flag] { return *flag; }};
}

// An engine with one object and a component to own routines and delayed calls.
struct Rig {
  void Frames(std::int64_t count) { RunFrames(engine, count, {.step = kFrame}); }

  HeadlessPlatform platform;
  Engine engine{platform};
  GameObject& object = engine.scene().Create("object");
  Host& host = object.AddComponent<Host>();
};

TEST(IdleTest, EachKindOfPendingWorkSaysWhenItsFrameIsDue) {
  struct Row {
    const char* what;
    std::function<void(Rig&)> make;
    double timeScale;
    double due;  // real seconds after the frame that follows `make`
  };
  static bool never = false;
  const Row rows[] = {
      {"nothing", [](Rig&) {}, 1, kNever},
      {"a tween moving",
       [](Rig& t) {
         t.engine.tweens().Move(t.object, {1, 0, 0}, 0.5);
       },
       1, 0},
      {"a routine waiting for the next frame", [](Rig& t) { t.host.StartRoutine(WaitFrames(5)); },
       1, 0},
      {"a routine waiting half a second", [](Rig& t) { t.host.StartRoutine(WaitFor(0.5)); }, 1,
       0.5 - kFrame},
      {"a routine waiting on a condition", [](Rig& t) { t.host.StartRoutine(WaitForFlag(&never)); },
       1, kConditionPollSeconds},
      {"a delayed call", [](Rig& t) { t.host.Invoke("later", 0.75, [] {}); }, 1, 0.75 - kFrame},
      {"a delayed destroy", [](Rig& t) { t.engine.scene().Destroy(t.object, 2); }, 1, 2 - kFrame},
      {"a sound playing",
       [](Rig& t) {
         auto& source = t.object.AddComponent<AudioSource>();
         t.Frames(1);  // started
         source.PlayOneShot({"click", 1000, 1, std::make_shared<std::vector<float>>(300, 0.f)});
       },
       1, 0.3 - kFrame},
      {"a wake asked in real seconds", [](Rig& t) { t.engine.WakeIn(0.2); }, 1, 0.2 - kFrame},
      {"a wake asked in game seconds", [](Rig& t) { t.engine.WakeInGameTime(0.4); }, 1,
       0.4 - kFrame},
      {"game seconds at twice the speed", [](Rig& t) { t.host.StartRoutine(WaitFor(0.5)); }, 2,
       (0.5 - 2 * kFrame) / 2},
      // A time scale of 0 freezes what waits on game time, and only that.
      {"a frozen tween",
       [](Rig& t) {
         t.engine.tweens().Move(t.object, {1, 0, 0}, 0.5);
       },
       0, kNever},
      {"a frozen routine wait", [](Rig& t) { t.host.StartRoutine(WaitFor(0.5)); }, 0, kNever},
      {"a frozen delayed call", [](Rig& t) { t.host.Invoke("later", 0.75, [] {}); }, 0, kNever},
      {"a frozen game-time wake", [](Rig& t) { t.engine.WakeInGameTime(0.4); }, 0, kNever},
      {"a real-time wake while frozen", [](Rig& t) { t.engine.WakeIn(0.2); }, 0, 0.2 - kFrame},
      {"a frame wait while frozen", [](Rig& t) { t.host.StartRoutine(WaitFrames(5)); }, 0, 0},
      {"a condition while frozen", [](Rig& t) { t.host.StartRoutine(WaitForFlag(&never)); }, 0,
       kConditionPollSeconds},
  };
  for (const Row& row : rows) {
    Rig fresh;
    fresh.engine.SetTimeScale(row.timeScale);
    fresh.Frames(1);  // the host started
    row.make(fresh);
    fresh.Frames(1);
    const double due = fresh.engine.SecondsToNextFrame();
    if (std::isinf(row.due)) {
      EXPECT_TRUE(std::isinf(due)) << row.what << ": " << due;
    } else {
      EXPECT_NEAR(due, row.due, 1e-6) << row.what;
    }
  }
}

TEST(IdleTest, InputAndComponentsNotStartedYetWantTheNextFrameAndOneMore) {
  struct Row {
    const char* what;
    std::function<void(Rig&)> make;
  } const rows[] = {
      {"a tap",
       [](Rig& t) {
         t.engine.input().Tap({5, 5});
       }},
      {"a key", [](Rig& t) { t.engine.input().PressKey(Key::kEnter); }},
      {"the back key", [](Rig& t) { t.engine.input().PressBack(); }},
      {"the wheel", [](Rig& t) { t.engine.input().Scroll(1); }},
      {"the pointer moved",
       [](Rig& t) {
         t.engine.input().SetPointer(Vector2{3, 4});
       }},
      {"a press that strays into a drag",
       [](Rig& t) {
         t.engine.input().PointerDown(1, {0, 0});
         t.engine.input().PointerMove(1, {50, 0});
       }},
      {"a component added", [](Rig& t) { t.object.AddComponent<Host>(); }},
  };
  for (const Row& row : rows) {
    Rig fresh;
    fresh.Frames(2);
    ASSERT_TRUE(std::isinf(fresh.engine.SecondsToNextFrame())) << row.what;
    row.make(fresh);
    EXPECT_EQ(fresh.engine.SecondsToNextFrame(), 0) << row.what;
    fresh.Frames(1);
    // The frame that took it is followed by one more, for what reads it a frame late.
    EXPECT_EQ(fresh.engine.SecondsToNextFrame(), 0) << row.what << ", taken";
    fresh.Frames(1);
    EXPECT_TRUE(std::isinf(fresh.engine.SecondsToNextFrame())) << row.what << ", settled";
  }
}

TEST(IdleTest, AWaitOnceServedIsGoneAndAWakeFromAnotherThreadCallsTheWakerOnce) {
  Rig rig;
  Engine& engine = rig.engine;
  rig.host.Invoke("later", 0.1, [] {});
  engine.WakeIn(0.05);
  rig.Frames(3);  // the wake served
  EXPECT_NEAR(engine.SecondsToNextFrame(), 0.1 - 3 * kFrame, 1e-6);
  rig.Frames(4);  // the call too
  EXPECT_TRUE(std::isinf(engine.SecondsToNextFrame()));

  int woken = 0;
  engine.SetWaker([&woken] { ++woken; });
  std::thread([&engine] {
    engine.Wake();
    engine.Wake();  // before the next frame: the loop is woken once
  }).join();
  EXPECT_EQ(woken, 1);
  EXPECT_EQ(engine.SecondsToNextFrame(), 0);
  rig.Frames(1);
  EXPECT_TRUE(std::isinf(engine.SecondsToNextFrame()));
  engine.Wake();
  EXPECT_EQ(woken, 2);
  engine.SetWaker({});
  engine.Wake();  // no waker any more: only the next frame is asked for
  EXPECT_EQ(woken, 2);
}

TEST(IdleStoreTest, AStoreWhoseWritesStartOrStopFailingAsksForTheFrameThatTellsThePlayer) {
  testing::TempDir dir;
  const std::filesystem::path path = dir / "prefs.sqlite";
  HeadlessPlatform platform;
  Engine engine(platform);
  engine.UsePreferences(Preferences::Open(path, engine.log()));
  testing::RawStore(path).Run(
      "CREATE TRIGGER refuse BEFORE INSERT ON prefs "
      "BEGIN SELECT RAISE(ABORT, 'no writes'); END");
  engine.prefs().SetInt("a", 1);
  engine.Step(kFrame);  // the commit is refused
  ASSERT_NE(engine.prefs().writeProblem(), Preferences::WriteProblem::kNone);
  EXPECT_EQ(engine.SecondsToNextFrame(), 0);
  engine.Step(kFrame);  // nothing new to say
  EXPECT_TRUE(std::isinf(engine.SecondsToNextFrame()));
  testing::RawStore(path).Run("DROP TRIGGER refuse");
  engine.prefs().SetInt("a", 2);
  engine.Step(kFrame);  // the commit goes through again
  EXPECT_EQ(engine.prefs().writeProblem(), Preferences::WriteProblem::kNone);
  EXPECT_EQ(engine.SecondsToNextFrame(), 0);
}

}  // namespace
}  // namespace phom::engine
