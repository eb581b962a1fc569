// Reading the records within their ranges, and moving them on without overflow.
#include "match/player_records.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "cards/seat.h"

namespace phom::records {
namespace {

// The stored integer under `key` when it lies in [low, high]; 0 when the key is not stored;
// otherwise `fallback`, and a line naming the key, what it holds and the range.
int ReadRanged(const engine::Preferences& prefs, std::string_view key, int low, int high,
               int fallback, engine::Log* log) {
  if (!prefs.HasKey(key)) return 0;
  // The store answers the fallback for a key of the other kind, so two different fallbacks tell
  // such a key from one that happens to hold the fallback.
  const bool integer = prefs.GetInt(key, 0) != 0 || prefs.GetInt(key, 1) != 1;
  const int value = prefs.GetInt(key);
  if (integer && value >= low && value <= high) return value;
  if (log != nullptr) {
    const std::string what = integer ? " is " + std::to_string(value) + ", outside " +
                                           std::to_string(low) + " to " + std::to_string(high)
                                     : std::string(" is not an integer");
    log->Write("Records: " + std::string(key) + what + "; it reads as " + std::to_string(fallback));
  }
  return fallback;
}

}  // namespace

int ReadBalance(const engine::Preferences& prefs, int seat, engine::Log* log) {
  return ReadRanged(prefs, "ScoreOfPlayer" + std::to_string(seat), -kBalanceLimit, kBalanceLimit,
                    kStartingBalance, log);
}

int ReadCounter(const engine::Preferences& prefs, std::string_view key, engine::Log* log) {
  return ReadRanged(prefs, key, 0, kCounterLimit, 0, log);
}

int ReadSeat(const engine::Preferences& prefs, std::string_view key, engine::Log* log) {
  return ReadRanged(prefs, key, 0, kSeatCount - 1, 0, log);
}

int AddChips(int balance, int change) {
  const std::int64_t sum = static_cast<std::int64_t>(balance) + change;
  return static_cast<int>(std::clamp<std::int64_t>(sum, -kBalanceLimit, kBalanceLimit));
}

int CountOne(int counter) { return counter < kCounterLimit ? counter + 1 : kCounterLimit; }

}  // namespace phom::records
