// The headless run loop: steps an Engine until a condition holds, a limit is reached or the
// game quits. Tests above the cards core and `phom simulate` drive the game through it.
//
// By default each frame is a fixed step of 1 / target frame rate seconds and the loop first
// waits until no worker thread runs, so everything a worker posts is picked up by the very
// next frame and a run is the same every time. With realClock the step is the wall-clock time
// since the previous frame instead (frames as fast as the machine goes, still without sleeping),
// at most kMaxClockStep. A time limit counts the steps of this run.
#pragma once

#include <cstdint>
#include <functional>
#include <limits>

namespace phom::engine {

class Engine;

struct RunOptions {
  double step = 0;  // seconds per frame; 0: 1 / engine.targetFrameRate()
  bool realClock = false;
  bool syncWorkers = true;
  std::int64_t maxFrames = std::numeric_limits<std::int64_t>::max();
  double maxSeconds = std::numeric_limits<double>::infinity();  // of real time, from the start
};

enum class RunEnd { kCondition, kFrameLimit, kTimeLimit, kQuit };

struct RunResult {
  RunEnd end;
  std::int64_t frames;  // frames stepped by this run
};

// Checks `done` before every frame, so a condition that already holds steps no frame.
RunResult RunUntil(Engine& engine, const std::function<bool()>& done, RunOptions options = {});
RunResult RunFrames(Engine& engine, std::int64_t frames, RunOptions options = {});
RunResult RunFor(Engine& engine, double seconds, RunOptions options = {});

}  // namespace phom::engine
