#include "engine/headless/run_loop.h"

#include <chrono>

#include "engine/engine.h"

namespace phom::engine {

RunResult RunUntil(Engine& engine, const std::function<bool()>& done, RunOptions options) {
  const double step = options.step > 0 ? options.step : 1.0 / engine.targetFrameRate();
  const double endAt = engine.time().realTime + options.maxSeconds;
  using Clock = std::chrono::steady_clock;
  Clock::time_point last = Clock::now();
  std::int64_t frames = 0;
  for (;;) {
    if (options.syncWorkers) engine.workers().WaitIdle();
    if (engine.quitRequested()) return {RunEnd::kQuit, frames};
    if (done && done()) return {RunEnd::kCondition, frames};
    if (frames >= options.maxFrames) return {RunEnd::kFrameLimit, frames};
    if (engine.time().realTime + kTimeEpsilon >= endAt) return {RunEnd::kTimeLimit, frames};
    double seconds = step;
    if (options.realClock) {
      const Clock::time_point now = Clock::now();
      seconds = std::chrono::duration<double>(now - last).count();
      last = now;
    }
    engine.Step(seconds);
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
