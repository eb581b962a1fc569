#include "engine/sdl/window_loop.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/engine.h"
#include "engine/sdl/input_events.h"
#include "engine/sdl/window.h"

namespace phom::engine::sdl {

namespace {

enum class Outcome { kGoOn, kRepaint, kClosed };

Outcome HandleEvent(const SDL_Event& event, Window& window, Engine& engine,
                    const LoopOptions& options) {
  if (ReportInput(event, window, engine.input())) return Outcome::kGoOn;
  switch (event.type) {
    case SDL_QUIT:
      return Outcome::kClosed;
    case SDL_WINDOWEVENT:
      switch (event.window.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED:
          window.FitCamera(engine.camera());
          engine.input().SetPixelsPerPoint(window.pixelsPerPoint());
          if (options.onResize) options.onResize(window.pixelWidth(), window.pixelHeight());
          return Outcome::kRepaint;
        case SDL_WINDOWEVENT_EXPOSED:
          // Uncovered: what the window showed may be gone.
          return Outcome::kRepaint;
        default:
          return Outcome::kGoOn;
      }
    default:
      return Outcome::kGoOn;
  }
}

// The engine's waker while the loop runs: an event of the loop's own, which ends a wait. SDL lets
// any thread push events.
class Waker {
 public:
  explicit Waker(Engine& engine) : engine_(engine) {
    static const Uint32 kWakeEvent = SDL_RegisterEvents(1);
    engine_.SetWaker([] {
      SDL_Event wake{};
      wake.type = kWakeEvent;
      SDL_PushEvent(&wake);
    });
  }
  Waker(const Waker&) = delete;
  Waker& operator=(const Waker&) = delete;
  ~Waker() { engine_.SetWaker({}); }

 private:
  Engine& engine_;
};

// Waits up to `seconds` (forever when infinite) for one event; false when none came.
bool WaitForEvent(double seconds, SDL_Event& event, const LoopOptions& options) {
  if (options.sleep) {
    options.sleep(seconds);
    return SDL_PollEvent(&event) == 1;
  }
  if (std::isinf(seconds)) return SDL_WaitEvent(&event) == 1;
  // Rounded up: waking a little late beats spinning through waits shorter than a millisecond.
  const double ms = std::ceil(seconds * 1000);
  return SDL_WaitEventTimeout(&event, static_cast<int>(std::min(ms, 1e9))) == 1;
}

}  // namespace

LoopResult RunWindow(Window& window, Engine& engine, const LoopOptions& options) {
  window.FitCamera(engine.camera());
  engine.input().SetPixelsPerPoint(window.pixelsPerPoint());
  const bool clocked = options.fixedStep <= 0;
  std::optional<Waker> waker;
  if (clocked) waker.emplace(engine);
  const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
  auto now = [&options, frequency] {
    return options.clock ? options.clock()
                         : static_cast<double>(SDL_GetPerformanceCounter()) / frequency;
  };
  double last = now();
  const double start = last;
  double nextFrameAt = last;
  bool repaint = true;  // the first frame, a resize, an uncovered window
  bool changed = true;  // the last frame painted something new
  // Set by a wait: what the engine was waiting for then, in seconds from its last frame.
  bool waited = false;
  double waitedFor = 0;
  std::int64_t frames = 0;
  for (;;) {
    if (engine.quitRequested()) return {LoopEnd::kQuit, frames};
    if (frames >= options.maxFrames) return {LoopEnd::kFrameLimit, frames};
    SDL_Event event;
    bool closed = false;
    auto take = [&](const SDL_Event& taken) {
      switch (HandleEvent(taken, window, engine, options)) {
        case Outcome::kGoOn:
          break;
        case Outcome::kRepaint:
          repaint = true;
          break;
        case Outcome::kClosed:
          closed = true;
          break;
      }
    };
    while (!closed && SDL_PollEvent(&event)) take(event);
    if (!closed && clocked && !repaint && !changed) {
      const double due = engine.SecondsToNextFrame();
      const double left = due - (now() - last);
      if (left > 0.0005) {
        if (WaitForEvent(left, event, options)) take(event);
        waited = true;
        waitedFor = due;
        if (!closed) continue;
      }
    }
    if (closed) {
      engine.Quit();
      return {LoopEnd::kClosed, frames};
    }

    double step = options.fixedStep;
    const double clock = now();
    if (clocked) {
      const double elapsed = clock - last;
      const double period = 1.0 / engine.targetFrameRate();
      if (!waited) {
        step = std::min(elapsed, kMaxClockStep);
      } else {
        // Nothing waited on the clock: the time slept is no game time.
        step = std::isinf(waitedFor) ? period : std::min(elapsed, waitedFor);
        nextFrameAt = clock;
      }
    }
    last = clock;
    waited = false;
    engine.Step(step);
    ++frames;
    changed = window.Draw(engine, !clocked || repaint);
    repaint = false;
    if (changed) {
      if (options.afterDraw) options.afterDraw(window);
      window.Present();
    }
    if (options.onFrame) options.onFrame(clock - start, now() - clock);
    if (!clocked) continue;

    // Sleep to the next frame's moment; a frame that ran late starts the count afresh.
    const double period = 1.0 / engine.targetFrameRate();
    nextFrameAt += period;
    const double after = now();
    if (after > nextFrameAt + period) {
      nextFrameAt = after;
    } else if (nextFrameAt - after > 0.001) {
      if (options.sleep) {
        options.sleep(nextFrameAt - after);
      } else {
        SDL_Delay(static_cast<Uint32>((nextFrameAt - after) * 1000));
      }
    }
  }
}

}  // namespace phom::engine::sdl
