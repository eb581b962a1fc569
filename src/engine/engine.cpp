/*
 * Drives the game one frame at a time: Step advances the clocks, then passes control through the
 * scene, input, delayed calls, routines and tweens in a fixed order. The timers hold a reference
 * to the engine's own Time, so the clocks must move before they tick. Preferences are committed at
 * the end of a frame, and also on quitting, switching stores and destruction.
 */
#include "engine/engine.h"

#include <atomic>

namespace phom::engine {

namespace {
std::atomic<Engine*> current{nullptr};
}  // namespace

Engine::Engine(Platform& platform, std::uint64_t seed)
    : platform_(platform), random_(seed), prefs_(Preferences::InMemory()) {
  current.store(this);
}

Engine::~Engine() {
  // Workers finish before the objects go, and the commit comes last so that values written in
  // OnDisable or OnDestroy are kept.
  workers_.WaitIdle();
  scene_.DestroyRoots(false);
  prefs_.Commit();
  Engine* self = this;
  // Clears the handle only if it still names this engine; a newer engine's handle stays.
  current.compare_exchange_strong(self, nullptr);
}

Engine* Engine::Instance() { return current.load(); }

void Engine::SetTimeScale(double scale) { time_.timeScale = scale < 0 ? 0 : scale; }

void Engine::SetFixedDeltaTime(double seconds) {
  if (seconds > 0) time_.fixedDeltaTime = seconds;
}

void Engine::UsePreferences(Preferences prefs) {
  prefs_.Commit();
  prefs_ = std::move(prefs);
}

void Engine::LoadFirstScene(SceneBuilder builder) {
  firstScene_ = std::move(builder);
  if (firstScene_) firstScene_(scene_);
}

void Engine::Quit() {
  quitRequested_ = true;
  prefs_.Commit();
}

void Engine::SetTargetFrameRate(int framesPerSecond) {
  targetFrameRate_ = framesPerSecond > 0 ? framesPerSecond : 60;
}

void Engine::Step(double realSeconds) {
  if (realSeconds < 0) realSeconds = 0;
  time_.realDeltaTime = realSeconds;
  time_.realTime += realSeconds;
  time_.deltaTime = realSeconds * time_.timeScale;
  time_.gameTime += time_.deltaTime;
  ++time_.frameCount;
  const std::vector<Vector2> taps = input_.BeginFrame();

  scene_.RunStarts();
  // At 0.02 per step, a frame of 0.05 game seconds runs two steps and carries 0.01 into the next
  // frame.
  fixedDue_ += time_.deltaTime;
  for (int steps = 0; fixedDue_ + kTimeEpsilon >= time_.fixedDeltaTime; ++steps) {
    if (steps == kMaxFixedStepsPerFrame) {
      // The rest is dropped: running it would make this frame longer still, and far enough
      // out subtracting a step no longer changes the sum at all.
      fixedDue_ = 0;
      break;
    }
    fixedDue_ -= time_.fixedDeltaTime;
    scene_.RunFixedUpdates();
  }
  for (Vector2 tap : taps) {
    const Vector3 world = camera_.ScreenToWorld({tap.x, tap.y, 0});
    if (GameObject* target = FrontmostAt(scene_, {world.x, world.y})) scene_.DeliverTap(*target);
  }
  // Looked up after the taps, since a tap may have moved or removed what lay under the pointer.
  GameObject* hovered = nullptr;
  if (const std::optional<Vector2>& pointer = input_.pointer()) {
    const Vector3 world = camera_.ScreenToWorld({pointer->x, pointer->y, 0});
    hovered = FrontmostAt(scene_, {world.x, world.y});
  }
  input_.SetHovered(hovered);
  scene_.RunUpdates();
  delayedCalls_.Tick();
  routines_.Tick();
  tweens_.Tick();
  scene_.RunLateUpdates();
  scene_.EndFrame(time_.gameTime);
  if (reloadRequested_) {
    reloadRequested_ = false;
    scene_.DestroyRoots(true);
    if (firstScene_) firstScene_(scene_);
  }
  prefs_.Commit();
}

}  // namespace phom::engine
