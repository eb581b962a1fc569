// The frame loop of the window: events in, one engine step, the frame painted and shown.
//
// Each frame: pending events become engine input (input_events.h: presses of the left button
// or a finger that tap or drag, the mouse's position, the wheel, keys, the back key); closing
// the window quits the engine; a resize sets the camera's screen size and calls onResize, where
// the game runs its screen fitting again; then Engine::Step with the real time since the previous
// frame (at most kMaxClockStep, so a window dragged for a second or a machine too slow for the game
// slows it down instead of fast-forwarding it); then the scene is painted, afterDraw runs (a
// screenshot reads the frame here) and the frame is shown.
//
// Frames are paced to the engine's target frame rate while anything moves. When the engine has
// nothing due (Engine::SecondsToNextFrame) and the last frame showed what the one before it
// showed, the loop sleeps until an event comes, the engine wakes it (Engine::Wake) or the engine's
// next moment arrives. The first frame after such a wait steps the real time slept only as far as
// that moment, and only one frame's time when nothing was waiting, so game time never leaps
// ahead: a routine waiting one second still resumes after one second of game time, at the wall
// clock's second. A frame that would show exactly what the last painted one shows is neither
// painted nor shown; a resize or the window being uncovered paints one anyway.
//
// With a positive fixedStep every frame steps exactly that much time, and is painted and shown,
// and frames follow each other unpaced and without waiting (tests, screenshots at a set game
// time). The camera takes the window's size when the loop starts.
#pragma once

#include <cstdint>
#include <functional>
#include <limits>

namespace phom::engine {
class Engine;
}  // namespace phom::engine

namespace phom::engine::sdl {

class Window;

struct LoopOptions {
  double fixedStep = 0;
  std::int64_t maxFrames = std::numeric_limits<std::int64_t>::max();
  std::function<void(Window&)> afterDraw{};
  // The new output size in pixels, after the camera has taken it.
  std::function<void(int width, int height)> onResize{};
  // After each frame: when it began, in seconds from the loop's start, and how long its work
  // took (the step, the paint and the present; not the wait before it nor the sleep after it).
  std::function<void(double at, double seconds)> onFrame{};
  // Stand-ins for the wall clock, for tests that run the clocked loop in a time of their own:
  // the seconds now, and a sleep of up to that many seconds, during which the stand-in may push
  // SDL events, as the world does while the loop sleeps. Both or neither.
  std::function<double()> clock{};
  std::function<void(double seconds)> sleep{};
};

enum class LoopEnd { kQuit, kClosed, kFrameLimit };

struct LoopResult {
  LoopEnd end;
  std::int64_t frames;  // frames stepped
};

LoopResult RunWindow(Window& window, Engine& engine, const LoopOptions& options = {});

}  // namespace phom::engine::sdl
