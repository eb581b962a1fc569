// The table's pace (tốc độ), the player's setting: the pauses of the computer seats and of the
// turn's steps, and the card moves, all scale by one factor, so a faster table still reads as the
// same sequence of moves. Medium is the pace the game was designed at: its factor is exactly 1,
// so every duration stays what it is written as.
//
// Stored as its index among the settings' choices, slow first ("TocDo": 0 chậm, 1 vừa,
// 2 nhanh); any other stored value reads as medium.
#pragma once

namespace phom {

enum class Pace { kSlow = 0, kMedium = 1, kFast = 2 };

inline constexpr int kPaceCount = 3;

// How many times longer than designed a pause or a move lasts at this pace.
constexpr double PaceFactor(Pace pace) {
  switch (pace) {
    case Pace::kSlow:
      return 1.5;
    case Pace::kMedium:
      return 1.0;
    case Pace::kFast:
      return 0.5;
  }
  return 1.0;
}

constexpr Pace PaceOfStored(int stored) {
  return stored >= 0 && stored < kPaceCount ? static_cast<Pace>(stored) : Pace::kMedium;
}

}  // namespace phom
