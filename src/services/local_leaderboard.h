// LocalLeaderboard: the scores our local games service keeps, in a small JSON file in the data
// folder: for each leaderboard id the best balances with the day each was first reported.
//
//   {"CgkIexample": [{"score": 5230, "date": "2025-03-02"}, {"score": 5110, "date": "2025-03-01"}]}
//
// Conventions:
//   - A board keeps its kKept best scores, best first. A score already on the board is not added
//     again, so each row keeps the first day it was reached.
//   - The file is rewritten whole after each change, through a temporary file and a rename, so
//     a killed process leaves the old file or the new one. A write that fails is logged and the
//     scores stay in memory.
//   - Saved data is outside input: a file that is too large or not a JSON object is moved aside
//     (its name plus ".corrupt") and the boards start empty; rows without an integer score and a
//     "YYYY-MM-DD" date are skipped. An empty path keeps everything in memory. Main thread only.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "services/leaderboard_panel.h"

namespace phom::engine {
class Log;
}

namespace phom {

struct LeaderboardScore {
  std::int64_t score = 0;
  std::string date;

  friend bool operator==(const LeaderboardScore&, const LeaderboardScore&) = default;
};

class LocalLeaderboard {
 public:
  static constexpr std::size_t kKept = 10;
  static constexpr std::uintmax_t kMaxFileBytes = 64 * 1024;

  LocalLeaderboard(std::filesystem::path file, engine::Log& log);

  // The file next to a preferences file.
  static std::filesystem::path BesidePreferences(const std::filesystem::path& prefsFile);
  // The UTC day of a moment, "YYYY-MM-DD".
  static std::string UtcDate(std::chrono::system_clock::time_point when);

  // Answers whether the score made the board (false: not among the best, or already there).
  bool Add(std::string_view leaderboardId, std::int64_t score, std::string date);
  // Best first.
  std::vector<LeaderboardScore> Scores(std::string_view leaderboardId) const;
  LeaderboardPanelData Panel(std::string_view leaderboardId) const;
  // The ids of the boards that hold scores, in text order.
  std::vector<std::string> LeaderboardIds() const;

  const std::filesystem::path& path() const { return path_; }

 private:
  void Load();
  void Save();
  void MoveAside(std::string_view why);

  std::filesystem::path path_;
  engine::Log& log_;
  std::map<std::string, std::vector<LeaderboardScore>, std::less<>> boards_;
};

}  // namespace phom
