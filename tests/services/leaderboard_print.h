// Readable leaderboard values in test failures.
#pragma once

#include <ostream>

#include "services/leaderboard_panel.h"
#include "services/local_leaderboard.h"

namespace phom {

// Shows scores and rows in braces; the overloads sit in the types' namespace because GoogleTest
// finds PrintTo by argument-dependent lookup.
inline void PrintTo(const LeaderboardScore& s, std::ostream* out) {
  *out << "{" << s.score << ", " << s.date << "}";
}

inline void PrintTo(const LeaderboardRow& r, std::ostream* out) {
  *out << "{#" << r.rank << " " << r.score << ", " << r.date << "}";
}

}  // namespace phom
