// The window's frame times, for `phom --frame-times`: how long each frame's work took (the step,
// the paint and the present; not the sleep between frames), summed up at the end of the run.
//
// Conventions: the frames of the start-up (the first kStartUpSeconds of the run, while the art's
// textures are made and the first scene settles) are counted apart, so the summary says what a
// player sees once the game runs. Times are in seconds in, milliseconds in the summary.
#pragma once

#include <string>
#include <vector>

namespace phom::scene {

inline constexpr double kStartUpSeconds = 1.0;

class FrameTimes {
 public:
  // A frame that began `at` seconds after the first one and whose work took `seconds`.
  void Add(double at, double seconds);

  // "frames N after start-up: median M ms, 99th percentile P ms, max X ms (start-up: K frames,
  // max S ms)", or a line saying no frame ran after the start-up.
  std::string Summary() const;

 private:
  std::vector<double> running_;
  int startUpFrames_ = 0;
  double startUpMax_ = 0;
};

}  // namespace phom::scene
