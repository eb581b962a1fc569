#include "engine/engine.h"

#include <algorithm>
#include <atomic>

namespace phom::engine {

namespace {
std::atomic<Engine*> current{nullptr};

// What the last frame was given that the next start of a frame would take back: the back key, a
// drag (one held still reports a zero move each frame), the wheel, keys. Taps and the pointer
// are left to HasPending.
bool GivenAnything(const Input& input) {
  return input.backKeyDown() || input.drag() || input.wheel() != 0 || !input.keyPresses().empty();
}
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

double Engine::SecondsToNextFrame() const {
  if (busy_ || wakeRequested_.load() || input_.HasPending() || scene_.HasStartsDue() ||
      routines_.WaitingForFrame()) {
    return 0;
  }
  double next = wakeAt_ - time_.realTime;
  if (routines_.WaitingOnCondition()) next = std::min(next, kConditionPollSeconds);
  if (time_.timeScale > 0) {
    if (tweens_.count() > 0) return 0;
    const double game =
        std::min({gameWakeAt_ - time_.gameTime, routines_.SecondsToNextWake(),
                  delayedCalls_.SecondsToNextCall(), scene_.SecondsToNextDestroy()});
    next = std::min(next, game / time_.timeScale);
  }
  return next <= kTimeEpsilon ? 0 : next;
}

void Engine::WakeIn(double realSeconds) {
  wakeAt_ = std::min(wakeAt_, time_.realTime + std::max(realSeconds, 0.0));
}

void Engine::WakeInGameTime(double gameSeconds) {
  gameWakeAt_ = std::min(gameWakeAt_, time_.gameTime + std::max(gameSeconds, 0.0));
}

void Engine::Wake() {
  // One call of the waker until the next frame begins: posts come in bursts, and most find the
  // frame asked for already, which a load tells more cheaply than the exchange. Both are
  // sequentially consistent: a post that reads "asked" before the frame's clearing is seen by
  // that frame.
  if (wakeRequested_.load() || wakeRequested_.exchange(true)) return;
  // A waker set after this read sees the request when its loop next asks whether a frame is due.
  if (!hasWaker_.load()) return;
  std::lock_guard lock(wakerMutex_);
  if (waker_) waker_();
}

void Engine::SetWaker(std::function<void()> waker) {
  std::lock_guard lock(wakerMutex_);
  waker_ = std::move(waker);
  hasWaker_.store(static_cast<bool>(waker_));
}

void Engine::Step(double realSeconds) {
  if (realSeconds < 0) realSeconds = 0;
  wakeRequested_.store(false);
  time_.realDeltaTime = realSeconds;
  time_.realTime += realSeconds;
  time_.deltaTime = realSeconds * time_.timeScale;
  time_.gameTime += time_.deltaTime;
  ++time_.frameCount;
  if (wakeAt_ <= time_.realTime + kTimeEpsilon) wakeAt_ = std::numeric_limits<double>::infinity();
  if (gameWakeAt_ <= time_.gameTime + kTimeEpsilon) {
    gameWakeAt_ = std::numeric_limits<double>::infinity();
  }
  const bool inputNew = input_.HasPending();
  // A frame after one given nothing, with nothing new, would be given nothing again.
  std::vector<Vector2> taps;
  if (inputNew || GivenAnything(input_)) taps = input_.BeginFrame();
  // What this frame does may be taken up by another component only in the next frame: a
  // routine's flag read in an Update, a tween's end.
  busy_ = inputNew;

  busy_ = scene_.RunStarts() || busy_;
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
  GameObject* hovered = nullptr;
  if (const std::optional<Vector2>& pointer = input_.pointer()) {
    const Vector3 world = camera_.ScreenToWorld({pointer->x, pointer->y, 0});
    hovered = FrontmostAt(scene_, {world.x, world.y});
  }
  input_.SetHovered(hovered);
  scene_.RunUpdates();
  busy_ = delayedCalls_.Tick() || busy_;
  busy_ = routines_.Tick() || busy_;
  busy_ = tweens_.Tick() || busy_;
  scene_.RunLateUpdates();
  busy_ = scene_.EndFrame(time_.gameTime) || busy_;
  if (reloadRequested_) {
    busy_ = true;
    reloadRequested_ = false;
    scene_.DestroyRoots(true);
    if (firstScene_) firstScene_(scene_);
  }
  const Preferences::WriteProblem trouble = prefs_.writeProblem();
  prefs_.Commit();
  // What the player is told about saving follows the store: the next frame shows it.
  if (prefs_.writeProblem() != trouble) WakeIn(0);
}

}  // namespace phom::engine
