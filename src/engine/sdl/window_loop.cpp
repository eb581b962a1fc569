/*
 * Runs the game until the engine asks to quit, the window is closed or the frame limit is reached,
 * and reports which of these ended it and how many frames were stepped. Both end conditions of the
 * engine and the limit are tested at the top of a frame, so a quit requested during a step still
 * gets that frame drawn and counted.
 */
#include "engine/sdl/window_loop.h"

#include <SDL.h>

#include <algorithm>

#include "engine/engine.h"
#include "engine/sdl/input_events.h"
#include "engine/sdl/window.h"

namespace phom::engine::sdl {

namespace {

// False when the window was closed.
bool HandleEvent(const SDL_Event& event, Window& window, Engine& engine,
                 const LoopOptions& options) {
  // An event taken as input never reaches the switch below.
  if (ReportInput(event, window, engine.input())) return true;
  switch (event.type) {
    case SDL_QUIT:
      return false;
    case SDL_WINDOWEVENT:
      if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
        // The camera and the input scale are updated first, so onResize already works with the new
        // size.
        window.FitCamera(engine.camera());
        engine.input().SetPixelsPerPoint(window.pixelsPerPoint());
        if (options.onResize) options.onResize(window.pixelWidth(), window.pixelHeight());
      }
      return true;
    default:
      return true;
  }
}

}  // namespace

LoopResult RunWindow(Window& window, Engine& engine, const LoopOptions& options) {
  window.FitCamera(engine.camera());
  engine.input().SetPixelsPerPoint(window.pixelsPerPoint());
  const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
  Uint64 last = SDL_GetPerformanceCounter();
  double nextFrameAt = static_cast<double>(last) / frequency;
  std::int64_t frames = 0;
  for (;;) {
    if (engine.quitRequested()) return {LoopEnd::kQuit, frames};
    if (frames >= options.maxFrames) return {LoopEnd::kFrameLimit, frames};
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
      if (!HandleEvent(event, window, engine, options)) {
        engine.Quit();
        return {LoopEnd::kClosed, frames};
      }
    }
    const Uint64 now = SDL_GetPerformanceCounter();
    const double elapsed = static_cast<double>(now - last) / frequency;
    last = now;
    engine.Step(options.fixedStep > 0 ? options.fixedStep : std::min(elapsed, kMaxClockStep));
    ++frames;
    window.Draw(engine);
    if (options.afterDraw) options.afterDraw(window);
    window.Present();
    if (options.fixedStep > 0) continue;

    // Sleep to the next frame's moment; a frame that ran late starts the count afresh.
    const double period = 1.0 / engine.targetFrameRate();
    // Counted from the previous deadline and not from now, so small oversleeps do not add up.
    nextFrameAt += period;
    const double clock = static_cast<double>(SDL_GetPerformanceCounter()) / frequency;
    // With a period of 0.02 s and a deadline of 10.00, a clock of 10.03 is past 10.02, so the
    // deadline becomes 10.03 and the lost frames are not made up in a burst.
    if (clock > nextFrameAt + period) {
      nextFrameAt = clock;
    } else if (nextFrameAt - clock > 0.001) {
      // The cast rounds down, 9.8 ms to 9, so the delay asked for never passes the deadline.
      SDL_Delay(static_cast<Uint32>((nextFrameAt - clock) * 1000));
    }
  }
}

}  // namespace phom::engine::sdl
