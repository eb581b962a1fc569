/*
 * Sorts frames into start-up or running by when they began and sums both up in one line of text.
 * Start-up frames leave only a count and a maximum; running times are all kept, since the
 * percentiles need the whole list.
 */
#include "scene/frame_times.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace phom::scene {

namespace {

// The nearest-rank percentile of sorted values: the smallest value that at least that share of
// them does not exceed.
double Percentile(const std::vector<double>& sorted, double share) {
  const auto rank = static_cast<std::size_t>(std::ceil(share * static_cast<double>(sorted.size())));
  // Ranks count from 1: a share of 0.5 of 5 values gives rank 3, index 2. The list must not be
  // empty, or the clamp's bounds would cross; Summary returns before that.
  return sorted[std::clamp<std::size_t>(rank, 1, sorted.size()) - 1];
}

}  // namespace

void FrameTimes::Add(double at, double seconds) {
  if (at < kStartUpSeconds) {
    ++startUpFrames_;
    startUpMax_ = std::max(startUpMax_, seconds);
    return;
  }
  running_.push_back(seconds);
}

std::string FrameTimes::Summary() const {
  char startUp[96];
  std::snprintf(startUp, sizeof startUp, "(start-up: %d frames, max %.2f ms)", startUpFrames_,
                startUpMax_ * 1000);
  if (running_.empty()) return std::string("no frames after start-up ") + startUp;
  std::vector<double> sorted = running_;
  std::sort(sorted.begin(), sorted.end());
  char line[192];
  std::snprintf(line, sizeof line,
                "frames %zu after start-up: median %.2f ms, 99th percentile %.2f ms, max %.2f ms ",
                sorted.size(), Percentile(sorted, 0.5) * 1000, Percentile(sorted, 0.99) * 1000,
                sorted.back() * 1000);
  return std::string(line) + startUp;
}

}  // namespace phom::scene
