// Phom's platform layer: a small scene engine that the game talks to instead of any real
// platform. One Engine runs one game; the code that owns it (a test, the simulator, a window
// backend) pushes time and input in and calls Step once per frame. Nothing reads a clock.
//
//   HeadlessPlatform platform;              // engine/headless: records sounds and addresses
//   Engine engine(platform, seed);
//   GameObject& table = engine.scene().Create("Table");
//   table.AddComponent<TableController>();  // a Component: Awake, Start, Update, OnTap, ...
//   RunUntil(engine, [&] { return done; }); // engine/headless/run_loop.h
//
// What it offers, each in its own header:
//   scene.h, game_object.h   objects with a name, active flag, parent and children, transform;
//                            Create, Instantiate from a Template, Destroy (now or later), Find,
//                            DontDestroyOnLoad; Engine::ReloadFirstScene
//   component.h              the moments a component is called at; timed routines and named
//                            delayed calls that belong to the component
//   routine.h                timed routines as C++20 coroutines: WaitSeconds, NextFrame, WaitUntil
//   tween.h                  move, local move on one axis, rotate, scale, fade, over game time
//   sprite.h, camera.h       sprites, sprite renderers with colour and draw order, bounds; the
//                            orthographic camera and the screen
//   image.h                  RGBA pictures and the library that gives each sprite name its
//                            picture (Engine::images)
//   text_label.h             lines of text placed in the world, drawn in order with sprites
//   draw_list.h              the back-to-front order a window backend paints in
//   text_raster.h            the interface of a backend's fonts, for painting text into images
//   input.h                  taps that reach the front-most touch area, drags, the pointer
//                            and what it hovers, the wheel, keys (keys.h), the back key
//   affine.h                 the world transform's matrix
//   audio.h                  clips and an audio source playing one-shots over each other
//   random.h                 the one seeded random source of the game
//   workers.h                worker threads, and waiting until none runs
//   log.h                    the debug log, one line per entry
//   preferences.h            the persistent key-value store, one transaction per frame
//
// One frame (Step):
//   1. time advances: real time by the step, game time by the step times the time scale; the
//      input reported since the frame before becomes this frame's (input.h)
//   2. Start of components that have not run yet
//   3. FixedUpdate, once per fixed step of game time that has come due, at most
//      kMaxFixedStepsPerFrame times; the due time beyond those is dropped
//   4. taps reported since the previous frame go to their objects (OnTap); then the object
//      under the pointer is found (Input::hovered)
//   5. Update
//   6. delayed calls that are due, then timed routines whose wait is over
//   7. tweens step
//   8. LateUpdate
//   9. delayed destroys that are due; destroyed objects are freed; a requested scene reload
//  10. the preferences written during the frame are committed in one transaction
//
// Idling: a loop that sleeps between frames (the window's) asks SecondsToNextFrame when the next
// frame is due. What the engine sees by itself counts: input reported, a component not started
// yet, a tween moving, a routine waiting for the next frame or some game seconds (one waiting
// until a condition holds is looked at every kConditionPollSeconds), a delayed call, a delayed
// destroy, a store whose write trouble changed; and a frame that ran any of that work, started a
// component or took input is followed by one more, for what reads its results a frame later.
// Game-time moments do not come while the time scale is 0. What it cannot see is asked for: WakeIn
// by a component that watches a clock in its Update (a sound's end, a note shown for two seconds),
// Wake from any thread (work posted to the main thread). Fixed steps are no reason to wake.
//
// Threads: everything here belongs to the main thread except Workers, Log, Wake, SetWaker and
// Engine::Instance(), which any thread may use.
//
// Global state: Engine::Instance() alone, the engine created last while it lives, for the one
// window of a run. Everything else (the random source, the store, the log, the workers) is owned
// by an engine and reached through it, so several engines may run in one process (tests run two
// tables side by side), each stepped by its own caller.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <limits>
#include <mutex>
#include <string>
#include <string_view>

#include "engine/audio.h"
#include "engine/camera.h"
#include "engine/component.h"
#include "engine/delayed_calls.h"
#include "engine/draw_list.h"
#include "engine/game_object.h"
#include "engine/image.h"
#include "engine/input.h"
#include "engine/log.h"
#include "engine/platform.h"
#include "engine/preferences.h"
#include "engine/random.h"
#include "engine/routine.h"
#include "engine/scene.h"
#include "engine/sprite.h"
#include "engine/text_label.h"
#include "engine/time.h"
#include "engine/tween.h"
#include "engine/vector.h"
#include "engine/workers.h"

namespace phom::engine {

// The most fixed steps one frame runs. A frame that spans more (a slow machine, a long step)
// drops the rest of the due time, so the game slows down instead of spending ever longer
// frames catching up. A quarter second of default fixed steps (12.5) still fits.
inline constexpr int kMaxFixedStepsPerFrame = 16;
// The most real time one frame of a loop that follows a clock steps: a frame that took longer
// (a window being dragged, a machine too slow for the game) slows the game down instead of
// fast-forwarding it.
inline constexpr double kMaxClockStep = 0.25;
// How often a routine waiting until a condition holds is looked at while nothing else runs: the
// condition may turn on a value the engine does not see change.
inline constexpr double kConditionPollSeconds = 0.1;

class Engine {
 public:
  using SceneBuilder = std::function<void(Scene&)>;

  // Starts with an empty scene and an in-memory preferences store (see UsePreferences).
  explicit Engine(Platform& platform, std::uint64_t seed = 1);
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;
  // Waits for the workers, destroys every object (OnDisable, OnDestroy) and commits the store.
  ~Engine();

  // The engine created last, while it lives, or nullptr: the one class-level handle, for code
  // that has no component to ask (the window's platform, the queue's initialisation).
  static Engine* Instance();

  void Step(double realSeconds);

  const Time& time() const { return time_; }
  void SetTimeScale(double scale);
  // Game seconds between fixed steps (0.02 by default). Each frame runs one FixedUpdate pass per
  // step that has come due (at most kMaxFixedStepsPerFrame), so a run that takes large steps of
  // game time sets a long one.
  void SetFixedDeltaTime(double seconds);
  Scene& scene() { return scene_; }
  Routines& routines() { return routines_; }
  DelayedCalls& delayedCalls() { return delayedCalls_; }
  Tweens& tweens() { return tweens_; }
  Input& input() { return input_; }
  Camera& camera() { return camera_; }
  Random& random() { return random_; }
  Workers& workers() { return workers_; }
  Log& log() { return log_; }
  Platform& platform() { return platform_; }
  Preferences& prefs() { return prefs_; }
  Images& images() { return images_; }
  const Images& images() const { return images_; }
  // Commits the current store and switches to this one (the file store chosen at start-up).
  void UsePreferences(Preferences prefs);

  // Builds the first scene now and remembers it for ReloadFirstScene.
  void LoadFirstScene(SceneBuilder builder);
  // At the end of this frame: destroys every object not kept on load and builds the first scene
  // again.
  void ReloadFirstScene() { reloadRequested_ = true; }

  void OpenUrl(std::string_view url) { platform_.OpenUrl(url); }
  // Commits the store at once; whoever runs the loop stops when quitRequested() turns true.
  void Quit();
  bool quitRequested() const { return quitRequested_; }
  // True from construction until Quit: the game is running, not being edited or shut down.
  bool isPlaying() const { return !quitRequested_; }
  void SetTargetFrameRate(int framesPerSecond);
  int targetFrameRate() const { return targetFrameRate_; }

  // Real seconds from the end of the last frame until the next frame is due: 0 when one should
  // run at once, infinity when only input or Wake can change anything (see Idling above).
  double SecondsToNextFrame() const;
  // A frame is wanted within this many seconds of real time (0: the next frame), or of game
  // time (which stands still while the time scale is 0).
  void WakeIn(double realSeconds);
  void WakeInGameTime(double gameSeconds);
  // Any thread: a frame is wanted at once, and a loop asleep is woken through the waker.
  void Wake();
  // Any thread: what Wake calls to wake the loop (the window's pushes an event), or nothing.
  void SetWaker(std::function<void()> waker);

 private:
  Platform& platform_;
  Log log_;
  Time time_;
  Random random_;
  Camera camera_;
  Images images_;
  Input input_;
  Preferences prefs_;
  Workers workers_;
  Routines routines_{time_};
  DelayedCalls delayedCalls_{time_};
  Tweens tweens_{time_};
  Scene scene_{*this};
  SceneBuilder firstScene_;
  double fixedDue_ = 0;
  // The last frame ran timed work or took input: the next one is due at once.
  bool busy_ = false;
  // Real time and game time by which a frame was asked for (infinity: none).
  double wakeAt_ = std::numeric_limits<double>::infinity();
  double gameWakeAt_ = std::numeric_limits<double>::infinity();
  std::atomic<bool> wakeRequested_{false};
  std::mutex wakerMutex_;
  std::function<void()> waker_;
  // Whether there is a waker, for a Wake to skip the lock when there is none (a stepped loop).
  std::atomic<bool> hasWaker_{false};
  int targetFrameRate_ = 60;
  bool reloadRequested_ = false;
  bool quitRequested_ = false;
};

}  // namespace phom::engine
