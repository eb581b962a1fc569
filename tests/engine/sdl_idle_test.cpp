// The window loop on the real clock, idling: a window with nothing to do presents nothing and
// steps nothing until an event, a wake or the engine's next moment comes; pending work keeps
// frames coming until it is done; game time does not leap over a wait; the hover look, a
// resize and an uncovered window paint again. Most cases run the loop on a clock of the test's
// own (LoopOptions::clock and sleep), where happenings come at set moments; one runs on the wall
// clock, woken from another thread.
#include <SDL.h>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <functional>
#include <map>
#include <thread>
#include <vector>

#include "engine/ui_button.h"
#include "sdl_fixture.h"

namespace phom::engine::testing {
namespace {

// A clock that moves only when the loop sleeps, and the happenings planned on it: a sleep that
// reaches the next one ends there and makes it happen.
class PlannedClock {
 public:
  double now() const { return now_; }
  int sleeps() const { return sleeps_; }
  void At(double at, std::function<void()> happen) { plan_.emplace(at, std::move(happen)); }
  void Sleep(double seconds) {
    ++sleeps_;
    const double until = now_ + seconds;
    if (plan_.empty() || plan_.begin()->first > until) {
      ASSERT_FALSE(std::isinf(until)) << "the loop would sleep for ever";
      now_ = until;
      return;
    }
    auto next = plan_.extract(plan_.begin());
    now_ = std::max(now_, next.key());
    next.mapped()();
  }
  sdl::LoopOptions Options() {
    return {.clock = [this] { return now_; }, .sleep = [this](double s) { Sleep(s); }};
  }

 private:
  double now_ = 100;  // any start: the loop counts from its first reading
  int sleeps_ = 0;
  std::multimap<double, std::function<void()>> plan_;
};

void Push(SDL_Event event) { ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError(); }

SDL_Event OfType(Uint32 type) {
  SDL_Event event{};
  event.type = type;
  return event;
}

SDL_Event WindowEvent(Uint8 what) {
  SDL_Event event = OfType(SDL_WINDOWEVENT);
  event.window.event = what;
  return event;
}

// Each frame's clock reading and game time, and the frames that saw a key.
class Frames : public Component {
 public:
  explicit Frames(const PlannedClock& clock) : clock_(clock) {}
  struct Seen {
    double clock;
    double gameTime;
    double deltaTime;
    bool key;
  };
  std::vector<Seen> seen;

 protected:
  void Update() override {
    const Time& time = engine().time();
    seen.push_back(
        {clock_.now(), time.gameTime, time.deltaTime, !engine().input().keyPresses().empty()});
  }

 private:
  const PlannedClock& clock_;
};

// A window and its engine, run once on a planned clock until a quit (which quits the engine).
struct Rig {
  static constexpr int kWidth = 400;
  static constexpr int kHeight = 300;

  Rig() {
    UseDummyDrivers();
    std::string error;
    window = sdl::Window::Open({.width = kWidth, .height = kHeight, .software = true}, error);
    if (window == nullptr) {
      ADD_FAILURE() << error;
      return;
    }
    window->FitCamera(engine.camera());
    engine.camera().SetOrthographicSize(kHeight / 40.0f / 2);  // 40 pixels a unit
    engine.images().Add("red", Solid(40, 40, kRed));
    engine.images().Add("white", Solid(40, 40, kWhitePixel));
  }

  SpriteRenderer& Square(const std::string& picture, Vector3 at) {
    GameObject& object = engine.scene().Create(picture);
    object.SetPosition(at);
    return object.AddComponent<SpriteRenderer>(Sprite{picture, {1, 1}});
  }

  // Runs the loop until a quit planned `seconds` after the clock's present moment.
  void RunFor(double seconds) {
    if (window == nullptr) return;
    clock.At(clock.now() + seconds, [] { Push(OfType(SDL_QUIT)); });
    sdl::LoopOptions options = clock.Options();
    options.afterDraw = [this](sdl::Window&) { painted.push_back(clock.now()); };
    EXPECT_EQ(sdl::RunWindow(*window, engine, options).end, sdl::LoopEnd::kClosed);
  }
  std::int64_t presents() const { return window != nullptr ? window->presentCount() : 0; }

  HeadlessPlatform platform;
  Engine engine{platform};
  std::unique_ptr<sdl::Window> window;
  PlannedClock clock;
  std::vector<double> painted;  // the clock at each frame painted and presented
};

TEST(SdlIdleTest, AnIdleWindowPresentsNoFrameForASecondAndStepsNone) {
  Rig rig;
  rig.Square("red", {0, 0, 0});
  auto& frames = rig.engine.scene().Create("watch").AddComponent<Frames>(rig.clock);
  const double start = rig.clock.now();
  rig.RunFor(1.5);
  EXPECT_EQ(rig.presents(), 1);       // the first frame only
  EXPECT_LE(frames.seen.size(), 2u);  // and the one that found nothing had changed
  EXPECT_LE(rig.clock.sleeps(), 3) << "the loop slept until the quit, not frame by frame";
  EXPECT_DOUBLE_EQ(rig.clock.now(), start + 1.5);
}

// Moves its object once `go` is set.
struct Mover : Component {
  void Update() override {
    if (go && !moved) {
      gameObject().SetPosition({2, 0, 0});
      moved = true;
    }
  }
  bool go = false;
  bool moved = false;
};

Routine StepEachFrame(GameObject* moved) {
  for (int i = 1; i <= 20; ++i) {
    moved->SetPosition({0.1f * static_cast<float>(i), 0, 0});
    co_await NextFrame();
  }
}

Routine GoAfter(Mover* mover, double seconds) {
  co_await WaitSeconds{seconds};
  mover->go = true;
}

TEST(SdlIdleTest, PendingWorkKeepsFramesComingUntilItIsDoneAndThenTheWindowIdles) {
  struct Row {
    const char* what;
    std::function<void(Rig&, GameObject&, Mover&)> start;
    double doneBy;  // seconds after the start by which the picture has stopped changing
    std::size_t leastPainted;
  };
  const Row rows[] = {
      {"a tween",
       [](Rig& rig, GameObject& o, Mover&) {
         rig.engine.tweens().Move(o, {2, 0, 0}, 0.5);
       },
       0.5, 25},
      {"a routine stepping each frame",
       [](Rig&, GameObject& o, Mover& m) { m.StartRoutine(StepEachFrame(&o)); }, 0.4, 18},
      {"a routine waiting half a second",
       [](Rig&, GameObject&, Mover& m) { m.StartRoutine(GoAfter(&m, 0.5)); }, 0.55, 2},
      {"a delayed call",
       [](Rig&, GameObject&, Mover& m) { m.Invoke("go", 0.5, [&m] { m.go = true; }); }, 0.55, 2},
      {"work posted from elsewhere, which wakes the engine",
       [](Rig& rig, GameObject&, Mover& m) {
         rig.clock.At(rig.clock.now() + 0.5, [&rig, &m] {
           m.go = true;
           rig.engine.Wake();
         });
       },
       0.55, 2},
  };
  for (const Row& row : rows) {
    Rig rig;
    SpriteRenderer& sprite = rig.Square("red", {0, 0, 0});
    auto& mover = sprite.gameObject().AddComponent<Mover>();
    const double start = rig.clock.now() + 0.25;  // after the first frames have settled
    rig.clock.At(start, [&] { row.start(rig, sprite.gameObject(), mover); });
    rig.RunFor(2);
    EXPECT_GE(rig.painted.size(), row.leastPainted) << row.what;
    EXPECT_EQ(rig.presents(), static_cast<std::int64_t>(rig.painted.size())) << row.what;
    ASSERT_FALSE(rig.painted.empty()) << row.what;
    EXPECT_LE(rig.painted.back(), start + row.doneBy + 3.0 / 60) << row.what << ": painted on";
    EXPECT_NEAR(sprite.gameObject().position().x, 2, 1e-5) << row.what;
  }
}

struct Waiter : Component {
  Routine Wait(double seconds) {
    startedAt = engine().time().gameTime;
    co_await WaitSeconds{seconds};
    resumedAt = engine().time().gameTime;
  }
  double startedAt = -1;
  double resumedAt = -1;
};

TEST(SdlIdleTest, GameTimeDoesNotLeapOverAnIdleWait) {
  SDL_Event key = OfType(SDL_KEYDOWN);
  key.key.keysym.sym = SDLK_RETURN;
  {
    // Nothing waits on the clock: ten seconds asleep are one frame's time to the game.
    Rig rig;
    auto& frames = rig.engine.scene().Create("watch").AddComponent<Frames>(rig.clock);
    rig.clock.At(rig.clock.now() + 10, [key] { Push(key); });
    rig.RunFor(10.5);
    const auto keyed = std::find_if(frames.seen.begin(), frames.seen.end(),
                                    [](const Frames::Seen& s) { return s.key; });
    ASSERT_NE(keyed, frames.seen.end());
    EXPECT_DOUBLE_EQ(keyed->deltaTime, 1.0 / 60);
    EXPECT_LT(rig.engine.time().gameTime, 0.1);
  }
  // A routine waiting a second resumes after one second of game time, at the clock's second,
  // whether or not a key wakes the window meanwhile.
  for (const bool keyMeanwhile : {false, true}) {
    Rig rig;
    auto& frames = rig.engine.scene().Create("watch").AddComponent<Frames>(rig.clock);
    auto& waiter = rig.engine.scene().Create("waiter").AddComponent<Waiter>();
    waiter.StartRoutine(waiter.Wait(1));  // its second counts from the loop's first frame
    const double began = rig.clock.now();
    if (keyMeanwhile) rig.clock.At(began + 0.4, [key] { Push(key); });
    rig.RunFor(2);
    ASSERT_GE(waiter.resumedAt, 0) << "key meanwhile " << keyMeanwhile;
    EXPECT_NEAR(waiter.resumedAt - waiter.startedAt, 1, 1e-9) << "key meanwhile " << keyMeanwhile;
    const auto resumed =
        std::find_if(frames.seen.begin(), frames.seen.end(),
                     [&](const Frames::Seen& s) { return s.gameTime >= waiter.resumedAt; });
    ASSERT_NE(resumed, frames.seen.end());
    EXPECT_NEAR(resumed->clock - began, 1, 0.002) << "key meanwhile " << keyMeanwhile;
    EXPECT_LE(frames.seen.size(), keyMeanwhile ? 6u : 4u) << "frames stepped while waiting";
  }
}

TEST(SdlIdleTest, TheHoverLookAResizeAndAnUncoveredWindowPaintAgain) {
  Rig rig;
  SpriteRenderer& image = rig.Square("white", {0, 0, 0});
  image.gameObject().AddComponent<TouchArea>();
  image.gameObject().AddComponent<Button>();
  SDL_Event over = OfType(SDL_MOUSEMOTION);
  over.motion.x = Rig::kWidth / 2;
  over.motion.y = Rig::kHeight / 2;
  SDL_Event away = over;
  away.motion.x = 5;
  SDL_Event key = OfType(SDL_KEYDOWN);
  key.key.keysym.sym = SDLK_a;
  struct Row {
    const char* what;
    SDL_Event event;
    std::int64_t painted;
  } const rows[] = {
      {"the pointer onto the button", over, 1},
      {"the pointer off it again", away, 1},
      {"a key nothing answers", key, 0},
      {"a resize", WindowEvent(SDL_WINDOWEVENT_SIZE_CHANGED), 1},
      {"the window uncovered", WindowEvent(SDL_WINDOWEVENT_EXPOSED), 1},
  };
  // One event a second, after the first frames have settled; the presents counted between.
  std::vector<std::int64_t> counts;
  const double start = rig.clock.now();
  for (std::size_t i = 0; i < std::size(rows); ++i) {
    const double at = start + 1 + static_cast<double>(i);
    rig.clock.At(at - 0.5, [&] { counts.push_back(rig.presents()); });
    rig.clock.At(at, [event = rows[i].event] { Push(event); });
  }
  rig.clock.At(start + 1 + static_cast<double>(std::size(rows)) - 0.5,
               [&] { counts.push_back(rig.presents()); });
  rig.RunFor(1.0 + static_cast<double>(std::size(rows)));
  ASSERT_EQ(counts.size(), std::size(rows) + 1);
  for (std::size_t i = 0; i < std::size(rows); ++i) {
    EXPECT_EQ(counts[i + 1] - counts[i], rows[i].painted) << rows[i].what;
  }
}

TEST(SdlIdleWallClockTest, AnIdleWindowSleepsUntilAnotherThreadWakesIt) {
  UseDummyDrivers();
  std::string error;
  auto window = sdl::Window::Open({.width = 200, .height = 150, .software = true}, error);
  ASSERT_NE(window, nullptr) << error;
  HeadlessPlatform platform;
  Engine engine(platform);
  window->FitCamera(engine.camera());
  engine.images().Add("red", Solid(20, 20, kRed));
  struct Posted : Component {
    void Update() override {
      ++frames;
      if (done.load() && !shown) {
        gameObject().SetPosition({1, 0, 0});
        shown = true;
      }
    }
    std::atomic<bool> done{false};
    bool shown = false;
    int frames = 0;
  };
  GameObject& object = engine.scene().Create("work");
  object.AddComponent<SpriteRenderer>(Sprite{"red", {1, 1}});
  auto& posted = object.AddComponent<Posted>();
  // Work finishing on another thread a moment in, as a worker's result is posted; the window
  // closed later. Neither comes through the loop's own clock.
  std::thread worker([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    posted.done.store(true);
    engine.Wake();
    std::this_thread::sleep_for(std::chrono::milliseconds(1000));
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
  });
  const sdl::LoopResult result = sdl::RunWindow(*window, engine);
  worker.join();
  EXPECT_EQ(result.end, sdl::LoopEnd::kClosed);
  EXPECT_TRUE(posted.shown);
  EXPECT_EQ(window->presentCount(), 2);  // the first frame and the one showing the work
  EXPECT_LE(posted.frames, 5) << "frames stepped in 1.3 s of idling";
}

}  // namespace
}  // namespace phom::engine::testing
