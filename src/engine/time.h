// The clocks of one engine, advanced only by Engine::Step: nothing here reads a wall clock.
//
// Real time is the sum of the steps given to Step. Game time advances by each step times the
// time scale, so a scale of 0 freezes everything that waits or animates on game time (timed
// routines, delayed calls, tweens, delayed destroys, fixed steps) while frames still run.
#pragma once

#include <cstdint>

namespace phom::engine {

struct Time {
  double realTime = 0;           // seconds since the engine started
  double realDeltaTime = 0;      // the step of the current frame
  double gameTime = 0;           // seconds of game time since the engine started
  double deltaTime = 0;          // game seconds of the current frame
  double timeScale = 1;          // set through Engine::SetTimeScale; applies from the next frame
  double fixedDeltaTime = 0.02;  // game seconds between fixed steps
  std::int64_t frameCount = 0;   // frames begun; the first frame is 1
};

// Waits and tweens that land within this much of their moment count as arrived: sixty steps of
// 1/60 add up to slightly less than one second in binary floating point.
inline constexpr double kTimeEpsilon = 1e-9;

}  // namespace phom::engine
