// The player's records in the preferences store, read and moved on within fixed ranges: the four
// chip balances ("ScoreOfPlayer" + seat), the deal counters ("SoTran", "SoTranThang") and the
// next deal's host ("FirstTurn").
//
// Conventions:
//   - A store can hold anything under these keys (a hand edit, a damaged file, a very long run),
//     and the arithmetic on them must never overflow. So a balance is always within
//     -kBalanceLimit..kBalanceLimit, which keeps the sum of the four within an int, and a counter
//     within 0..kCounterLimit.
//   - A stored value of the wrong kind or outside its range reads as the default (a balance
//     kStartingBalance, a counter 0, the host seat 0) and is named in one log line; it stays in
//     the store until the game writes the key again. A key not stored reads as 0, as any missing
//     key of the store does, without a line: it is no damage, and the first start writes the
//     defaults.
//   - A change that would take a balance past a limit, or a counter past kCounterLimit, stops
//     at the limit.
#pragma once

#include <string_view>

#include "engine/log.h"
#include "engine/preferences.h"

namespace phom::records {

inline constexpr int kBalanceLimit = 500'000'000;
inline constexpr int kStartingBalance = 5000;
inline constexpr int kCounterLimit = 1'000'000'000;

// `log` may be null: the value is then read without a line.
int ReadBalance(const engine::Preferences& prefs, int seat, engine::Log* log);
int ReadCounter(const engine::Preferences& prefs, std::string_view key, engine::Log* log);
// A seat number (the host of the next deal under "FirstTurn"), 0 to 3.
int ReadSeat(const engine::Preferences& prefs, std::string_view key, engine::Log* log);

// The balance after adding `change` (either sign), held within the balance range.
int AddChips(int balance, int change);
// The counter plus one, held at kCounterLimit.
int CountOne(int counter);

}  // namespace phom::records
