/*
 * Keeps the boards in a sorted map and mirrors them to a JSON file. The constructor loads the file
 * once; after that memory is the authority, and each successful Add reorders its board and saves
 * every board. Load and Add both pass through Order, which leaves a board sorted, free of equal
 * scores and no longer than kKept. Add relies on that when it takes the last row as the lowest
 * score.
 */
#include "services/local_leaderboard.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <system_error>
#include <utility>

#include "engine/log.h"

namespace phom {

namespace {

constexpr std::string_view kFileName = "leaderboard.json";

// Checks the shape only, not the calendar. The fixed width with zero padding is what lets Order
// compare dates as plain text.
bool IsDate(std::string_view text) {
  if (text.size() != 10 || text[4] != '-' || text[7] != '-') return false;
  for (std::size_t i : {0, 1, 2, 3, 5, 6, 8, 9}) {
    if (std::isdigit(static_cast<unsigned char>(text[i])) == 0) return false;
  }
  return true;
}

std::optional<LeaderboardScore> ReadRow(const nlohmann::json& row) {
  if (!row.is_object()) return std::nullopt;
  const auto score = row.find("score");
  const auto date = row.find("date");
  if (score == row.end() || date == row.end() || !date->is_string()) return std::nullopt;
  LeaderboardScore read;
  // The JSON library reports unsigned numbers as integers too, so this test has to come first.
  // 9223372036854775808, one past the signed maximum, is refused here instead of wrapping to a
  // negative score.
  if (score->is_number_unsigned()) {
    const auto value = score->get<std::uint64_t>();
    if (value > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) {
      return std::nullopt;
    }
    read.score = static_cast<std::int64_t>(value);
  } else if (score->is_number_integer()) {
    read.score = score->get<std::int64_t>();
  } else {
    return std::nullopt;
  }
  read.date = date->get<std::string>();
  if (!IsDate(read.date)) return std::nullopt;
  return read;
}

// Best first; of equal scores the earliest day stays.
void Order(std::vector<LeaderboardScore>& scores) {
  std::stable_sort(scores.begin(), scores.end(), [](const auto& a, const auto& b) {
    return a.score != b.score ? a.score > b.score : a.date < b.date;
  });
  // `unique` drops only neighbours, so it depends on the sort above. Rows 50 on 2025-03-02, 70,
  // and 50 on 2025-03-01 sort to 70, 50 (03-01), 50 (03-02), and the last one goes. Trimming comes
  // afterwards so that duplicates take no places.
  scores.erase(std::unique(scores.begin(), scores.end(),
                           [](const auto& a, const auto& b) { return a.score == b.score; }),
               scores.end());
  if (scores.size() > LocalLeaderboard::kKept) scores.resize(LocalLeaderboard::kKept);
}

}  // namespace

// The log is held by reference and must outlive the board.
LocalLeaderboard::LocalLeaderboard(std::filesystem::path file, engine::Log& log)
    : path_(std::move(file)), log_(log) {
  if (!path_.empty()) Load();
}

std::filesystem::path LocalLeaderboard::BesidePreferences(const std::filesystem::path& prefsFile) {
  return prefsFile.parent_path() / kFileName;
}

std::string LocalLeaderboard::UtcDate(std::chrono::system_clock::time_point when) {
  // `floor` rounds towards the past, so a moment before 1970 also lands on its own day; a plain
  // duration cast would round it towards zero.
  const std::chrono::year_month_day day{std::chrono::floor<std::chrono::days>(when)};
  char text[16];
  std::snprintf(text, sizeof text, "%04d-%02u-%02u", static_cast<int>(day.year()),
                static_cast<unsigned>(day.month()), static_cast<unsigned>(day.day()));
  return text;
}

bool LocalLeaderboard::Add(std::string_view leaderboardId, std::int64_t score, std::string date) {
  auto board = boards_.find(leaderboardId);
  if (board == boards_.end())
    board = boards_.emplace(std::string(leaderboardId), std::vector<LeaderboardScore>{}).first;
  std::vector<LeaderboardScore>& scores = board->second;
  const bool present = std::any_of(scores.begin(), scores.end(),
                                   [&](const LeaderboardScore& s) { return s.score == score; });
  // The size test goes first because `back()` is invalid on a new, empty board. On a full board
  // whose lowest score is 100, another 100 is refused, while 101 becomes an eleventh row and Order
  // then drops the 100.
  const bool ranks = scores.size() < kKept || score > scores.back().score;
  if (present || !ranks) return false;
  scores.push_back({score, std::move(date)});
  Order(scores);
  // A failed write is only logged, so Add still answers true: the score counts in memory.
  Save();
  return true;
}

std::vector<LeaderboardScore> LocalLeaderboard::Scores(std::string_view leaderboardId) const {
  const auto board = boards_.find(leaderboardId);
  return board != boards_.end() ? board->second : std::vector<LeaderboardScore>{};
}

LeaderboardPanelData LocalLeaderboard::Panel(std::string_view leaderboardId) const {
  LeaderboardPanelData data{std::string(leaderboardId), {}};
  int rank = 0;
  for (const LeaderboardScore& s : Scores(leaderboardId))
    data.rows.push_back({++rank, s.score, s.date});
  return data;
}

std::vector<std::string> LocalLeaderboard::LeaderboardIds() const {
  std::vector<std::string> ids;
  for (const auto& [id, scores] : boards_) {
    // Load creates a board even for an id whose array is empty or holds no readable row.
    if (!scores.empty()) ids.push_back(id);
  }
  return ids;
}

void LocalLeaderboard::Load() {
  std::error_code error;
  // A missing file is the normal first run and is not logged.
  if (!std::filesystem::exists(path_, error)) return;
  const std::uintmax_t size = std::filesystem::file_size(path_, error);
  if (error || size > kMaxFileBytes) return MoveAside("too large or unreadable");
  std::ifstream in(path_, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  // With exceptions off, bad JSON gives a discarded value, which is not an object, so the one
  // check below covers both cases.
  const nlohmann::json document = nlohmann::json::parse(text.str(), nullptr, false);
  if (!document.is_object()) return MoveAside("not a JSON object");
  int skipped = 0;
  for (const auto& [id, rows] : document.items()) {
    if (!rows.is_array()) {
      ++skipped;
      continue;
    }
    std::vector<LeaderboardScore>& scores = boards_[id];
    for (const nlohmann::json& row : rows) {
      if (std::optional<LeaderboardScore> read = ReadRow(row)) {
        scores.push_back(std::move(*read));
      } else {
        ++skipped;
      }
    }
    // The file may hold rows in any order, repeated or too many; this restores the order Add
    // depends on.
    Order(scores);
  }
  if (skipped > 0) {
    log_.Write("LocalLeaderboard: skipped " + std::to_string(skipped) + " unreadable entries of " +
               path_.string());
  }
}

void LocalLeaderboard::MoveAside(std::string_view why) {
  std::filesystem::path aside = path_;
  // Appends to the whole name, giving "leaderboard.json.corrupt". If the rename fails, the old
  // file stays in place until the next successful Save replaces it.
  aside += ".corrupt";
  std::error_code error;
  std::filesystem::rename(path_, aside, error);
  log_.Write("LocalLeaderboard: " + path_.string() + " is " + std::string(why) +
             (error ? "; starting empty" : "; moved to " + aside.string() + ", starting empty"));
}

void LocalLeaderboard::Save() {
  if (path_.empty()) return;
  nlohmann::json document = nlohmann::json::object();
  for (const auto& [id, scores] : boards_) {
    nlohmann::json rows = nlohmann::json::array();
    for (const LeaderboardScore& s : scores) rows.push_back({{"score", s.score}, {"date", s.date}});
    document[id] = std::move(rows);
  }
  std::filesystem::path temporary = path_;
  temporary += ".tmp";
  std::error_code error;
  // The result is not checked here: if the folder is still missing, opening the temporary file
  // fails and is logged below.
  std::filesystem::create_directories(path_.parent_path(), error);
  {
    // The inner block closes the stream before the rename. The flush comes before the test so that
    // an error in buffered output is noticed while the old file is still intact.
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    // The `replace` handler substitutes invalid UTF-8 in an id; the default handler would throw.
    out << document.dump(1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
    out.flush();
    if (!out) {
      log_.Write("LocalLeaderboard: cannot write " + temporary.string() +
                 "; scores kept in memory");
      return;
    }
  }
  std::filesystem::rename(temporary, path_, error);
  if (error) {
    log_.Write("LocalLeaderboard: cannot replace " + path_.string() + ": " + error.message());
  }
}

}  // namespace phom
