#include "engine/headless/run_loop.h"

#include <algorithm>
#include <chrono>

#include "engine/engine.h"

namespace phom::engine {

RunResult RunUntil(Engine& engine, const std::function<bool()>& done, RunOptions options) {
  const double step = options.step > 0 ? options.step : 1.0 / engine.targetFrameRate();
  using Clock = std::chrono::steady_clock;
  // Read only by a run that follows the clock: the simulator runs a frame at a time, and a
  // reading of the clock per frame shows in its speed.
  Clock::time_point last = options.realClock ? Clock::now() : Clock::time_point{};
  std::int64_t frames = 0;
  // The run's own time, not the engine's real time: on an engine that has run for long, a
  // short step no longer changes that sum, and a time limit would never come.
  double elapsed = 0;
  for (;;) {
    if (options.syncWorkers) engine.workers().WaitIdle();
    if (engine.quitRequested()) return {RunEnd::kQuit, frames};
    if (done && done()) return {RunEnd::kCondition, frames};
    if (frames >= options.maxFrames) return {RunEnd::kFrameLimit, frames};
    if (elapsed + kTimeEpsilon >= options.maxSeconds) return {RunEnd::kTimeLimit, frames};
    double seconds = step;
    if (options.realClock) {
      const Clock::time_point now = Clock::now();
      seconds = std::min(std::chrono::duration<double>(now - last).count(), kMaxClockStep);
      last = now;
    }
    engine.Step(seconds);
    elapsed += seconds;
    ++frames;
  }
}

RunResult RunFrames(Engine& engine, std::int64_t frames, RunOptions options) {
  options.maxFrames = frames;
  return RunUntil(engine, nullptr, options);
}

RunResult RunFor(Engine& engine, double seconds, RunOptions options) {
  options.maxSeconds = seconds;
  return RunUntil(engine, nullptr, options);
}

}  // namespace phom::engine
