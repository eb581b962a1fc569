// The human's statistics (thống kê): what the deals seat 0 played add up to, kept in the
// preferences store beside the records under the keys "ThongKe..." (save_keys.h).
//
// Conventions:
//   - A finished deal is added once. The table records it in the posted write that also counts
//     the deal in "SoTran", in the frame that stores the deal's end (its game state and
//     payments), and the store commits a frame's writes together: a game killed at any moment
//     has counted exactly the deals whose end reached the store. A deal killed before that frame
//     resumes and ends again, and is counted then.
//   - Wins count the three kinds of outright win (ù) in LoaiU order. Places count the human's
//     place at the deck's end, first to last (nhất, nhì, ba, bét). A deal another seat wins
//     outright adds to neither. Móm counts the deals that reached the deck's end with the human
//     holding nine cards, no meld laid; such a deal keeps its place too (the penalty puts it
//     behind every seat that laid a meld).
//   - Best and worst are the highest and lowest balance after a counted deal: none before the
//     first. The history holds the balance after each of the last kHistoryLength deals, oldest
//     first, stored as one text of decimal integers joined by commas ("5000,5012,4996").
//   - Counters stop at records::kCounterLimit; balances stay within records::kBalanceLimit.
//   - Reading never fails and never touches another key. A counter that is not an integer in
//     0..kCounterLimit reads as 0; a best or worst that is not a balance reads as none; a
//     history that is not such a list reads as empty, and one longer than kHistoryLength keeps
//     its newest entries. Each such value is named in one log line and stays stored until the
//     next deal's end writes it again. A key not stored reads as nothing counted, without a
//     line. Main thread only, like the store.
#pragma once

#include <array>
#include <optional>
#include <vector>

#include "cards/u_check.h"
#include "engine/log.h"
#include "engine/preferences.h"
#include "match/game_model.h"

namespace phom::statistics {

inline constexpr int kHistoryLength = 100;
inline constexpr int kWinKinds = 3;  // UTRON, UTHUONG, UKHAN
inline constexpr int kPlaces = 4;

// What one finished deal adds.
struct DealFacts {
  std::optional<LoaiU> win{};  // the human won outright, this way
  std::optional<int> place{};  // the deal reached the deck's end: the human's place, 0 first
  bool noMeld = false;         // at the deck's end without a meld laid (móm)
  int eaten = 0;               // cards the human ate in the deal
  int balance = 0;             // the human's chips after the deal's payments

  friend bool operator==(const DealFacts&, const DealFacts&) = default;
};

struct Statistics {
  int deals = 0;
  std::array<int, kWinKinds> wins{};
  std::array<int, kPlaces> places{};
  int eaten = 0;
  int noMeld = 0;
  std::optional<int> best{};
  std::optional<int> worst{};
  std::vector<int> history{};  // oldest first, at most kHistoryLength

  friend bool operator==(const Statistics&, const Statistics&) = default;
};

// The facts of the deal that has just ended on this table: `kind` is how `winner` won outright,
// LoaiU::NONE when the deck ran out. Read after the deal's payments.
DealFacts HumanDeal(const GameModel& game, int winner, LoaiU kind);

// `stats` with one more deal.
Statistics Add(Statistics stats, const DealFacts& deal);

// `log` may be null: damaged values then read as their fallback without a line.
Statistics Read(const engine::Preferences& prefs, engine::Log* log);
// Writes every key (best and worst only once there are some).
void Write(engine::Preferences& prefs, const Statistics& stats);
// Adds the deal to what the store holds.
void Record(engine::Preferences& prefs, const DealFacts& deal, engine::Log* log);

}  // namespace phom::statistics
