// Adding a deal to the statistics, and reading them from the store within their ranges.
#include "save/statistics.h"

#include <algorithm>
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "cards/payments.h"
#include "match/player_records.h"
#include "save/save_keys.h"

namespace phom::statistics {
namespace {

using records::kBalanceLimit;
using records::kCounterLimit;

// The counter plus `count`, held at the counter limit.
int AddCount(int counter, int count) {
  // The sum is taken in 64 bits, so a counter near the top of an int cannot overflow before the
  // limit cuts it. A negative `count` adds nothing, so the counter never goes down here.
  const std::int64_t sum = static_cast<std::int64_t>(counter) + std::max(count, 0);
  return static_cast<int>(std::min<std::int64_t>(sum, kCounterLimit));
}

// Both ends are included. The 64-bit parameter lets ParseEntry test a parsed number before
// narrowing it to int.
bool IsBalance(std::int64_t value) { return value >= -kBalanceLimit && value <= kBalanceLimit; }

// `fallback` is only wording for the log line; the caller itself returns the value it names.
void Note(engine::Log* log, std::string_view key, const std::string& what,
          std::string_view fallback) {
  if (log != nullptr) {
    log->Write("Statistics: " + std::string(key) + " " + what + "; it reads as " +
               std::string(fallback));
  }
}

std::optional<int> ReadBalance(const engine::Preferences& prefs, std::string_view key,
                               engine::Log* log) {
  if (!prefs.HasKey(key)) return std::nullopt;
  // The store answers the fallback for a key of the other kind, so two different fallbacks tell
  // such a key from one that happens to hold the fallback.
  const bool integer = prefs.GetInt(key, 0) != 0 || prefs.GetInt(key, 1) != 1;
  // For a key of the other kind this value goes unused, since `integer` is tested first and the
  // message leaves it out.
  const int value = prefs.GetInt(key);
  if (integer && IsBalance(value)) return value;
  Note(log, key,
       integer ? "is " + std::to_string(value) + ", outside " + std::to_string(-kBalanceLimit) +
                     " to " + std::to_string(kBalanceLimit)
               : std::string("is not an integer"),
       "none");
  return std::nullopt;
}

// One history entry: decimal digits with an optional minus, a balance in range.
std::optional<int> ParseEntry(std::string_view text) {
  std::int64_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // Parsing stops at the first character that is not a digit, so "12x" gives 12 with `end` short
  // of the text's end and is refused. An empty entry is an error too, which makes "5,,7" and a
  // trailing comma damaged.
  if (error != std::errc() || end != text.data() + text.size() || !IsBalance(value)) {
    return std::nullopt;
  }
  return static_cast<int>(value);
}

// The entries of a stored history, or nothing with what is wrong in `problem`.
std::optional<std::vector<int>> ParseHistory(std::string_view text, std::string& problem) {
  std::vector<int> entries;
  // HistoryText writes the empty text for no balances; without this return the loop would take it
  // as one empty entry and refuse it.
  if (text.empty()) return entries;
  entries.reserve(static_cast<std::size_t>(std::count(text.begin(), text.end(), ',')) + 1);
  std::size_t index = 0;
  // The loop leaves only after the entry that no comma follows. In "5000,5012" the comma at 4
  // gives "5000", `start` becomes 5, and the rest is the last entry.
  for (std::size_t start = 0;; ++index) {
    const std::size_t comma = text.find(',', start);
    const std::string_view entry = text.substr(
        start, comma == std::string_view::npos ? std::string_view::npos : comma - start);
    const std::optional<int> value = ParseEntry(entry);
    if (!value) {
      // Only the length and the position, counted from 1, are told, so the log line stays short
      // however long the text is.
      problem = "holds " + std::to_string(text.size()) + " characters whose entry " +
                std::to_string(index + 1) + " is not a balance";
      return std::nullopt;
    }
    entries.push_back(*value);
    if (comma == std::string_view::npos) break;
    start = comma + 1;
  }
  return entries;
}

std::vector<int> ReadHistory(const engine::Preferences& prefs, engine::Log* log) {
  const std::string_view key = save_keys::kThongKeLichSu;
  const std::optional<std::string_view> text = prefs.GetText(key);
  if (!text) {
    // A missing key and a key of another kind both give no text; HasKey tells them apart, and only
    // the second is logged.
    if (prefs.HasKey(key)) Note(log, key, "is not a text", "empty");
    return {};
  }
  std::string problem;
  std::optional<std::vector<int>> entries = ParseHistory(*text, problem);
  if (!entries) {
    Note(log, key, problem, "empty");
    return {};
  }
  if (entries->size() > static_cast<std::size_t>(kHistoryLength)) {
    Note(log, key,
         "holds " + std::to_string(entries->size()) + " balances, more than " +
             std::to_string(kHistoryLength),
         "its newest " + std::to_string(kHistoryLength));
    // The oldest come first, so the surplus goes from the front: of 103 balances the first 3 are
    // dropped.
    entries->erase(entries->begin(), entries->end() - kHistoryLength);
  }
  return std::move(*entries);
}

// Written into room for the longest entries, then cut to what was written: the history is
// written at every deal's end.
std::string HistoryText(const std::vector<int>& history) {
  constexpr std::size_t kLongestEntry = 12;  // a comma and the longest int, "-2147483648"
  // With this room to_chars cannot run out, so its error is not checked. For {5000, -12} 24
  // characters are reserved and the 8 of "5000,-12" are kept.
  std::string text(history.size() * kLongestEntry, '\0');
  char* at = text.data();
  char* const end = at + text.size();
  for (const int balance : history) {
    if (at != text.data()) *at++ = ',';
    at = std::to_chars(at, end, balance).ptr;
  }
  text.resize(static_cast<std::size_t>(at - text.data()));
  return text;
}

}  // namespace

DealFacts HumanDeal(const GameModel& game, int winner, LoaiU kind) {
  const PlayerModel& human = game.GetMainPlayer();
  DealFacts deal;
  deal.eaten = human.so_quan_an_duoc;
  deal.balance = human.score;
  // After an outright win by any seat, `place` and `noMeld` stay unset; the eaten cards and the
  // balance still count.
  if (kind != LoaiU::NONE) {
    if (winner == human.index) deal.win = kind;
    return deal;
  }
  const std::array<PlayerModel*, kSeatCount> standings = game.ListScore();
  // The human is found by address, so ListScore must hold the game's own players; the position
  // found is the place, 0 for first.
  const auto at = std::find(standings.begin(), standings.end(), &human);
  deal.place = static_cast<int>(at - standings.begin());
  deal.noMeld = static_cast<int>(human.list_hold.size()) >= kCardsWithoutMeld;
  return deal;
}

Statistics Add(Statistics stats, const DealFacts& deal) {
  stats.deals = records::CountOne(stats.deals);
  // The kind is used directly as the index into `wins`, so NONE must be kept out before it.
  if (deal.win && *deal.win != LoaiU::NONE) {
    int& wins = stats.wins[static_cast<std::size_t>(*deal.win)];
    wins = records::CountOne(wins);
  }
  if (deal.place && *deal.place >= 0 && *deal.place < kPlaces) {
    int& places = stats.places[static_cast<std::size_t>(*deal.place)];
    places = records::CountOne(places);
  }
  if (deal.noMeld) stats.noMeld = records::CountOne(stats.noMeld);
  stats.eaten = AddCount(stats.eaten, deal.eaten);
  // Clamping comes before best, worst and history, so that what Write stores passes IsBalance when
  // it is read back.
  const int balance = std::clamp(deal.balance, -kBalanceLimit, kBalanceLimit);
  // The first deal has nothing to compare with and becomes both best and worst.
  stats.best = std::max(stats.best.value_or(balance), balance);
  stats.worst = std::min(stats.worst.value_or(balance), balance);
  stats.history.push_back(balance);
  if (stats.history.size() > static_cast<std::size_t>(kHistoryLength)) {
    stats.history.erase(stats.history.begin(), stats.history.end() - kHistoryLength);
  }
  return stats;
}

Statistics Read(const engine::Preferences& prefs, engine::Log* log) {
  Statistics stats;
  stats.deals = records::ReadCounter(prefs, save_keys::kThongKeSoTran, log);
  for (int k = 0; k < kWinKinds; ++k) {
    stats.wins[static_cast<std::size_t>(k)] =
        records::ReadCounter(prefs, save_keys::kThongKeU[static_cast<std::size_t>(k)], log);
  }
  for (int p = 0; p < kPlaces; ++p) {
    stats.places[static_cast<std::size_t>(p)] =
        records::ReadCounter(prefs, save_keys::kThongKeHang[static_cast<std::size_t>(p)], log);
  }
  stats.eaten = records::ReadCounter(prefs, save_keys::kThongKeAnBai, log);
  stats.noMeld = records::ReadCounter(prefs, save_keys::kThongKeMom, log);
  stats.best = ReadBalance(prefs, save_keys::kThongKeCaoNhat, log);
  stats.worst = ReadBalance(prefs, save_keys::kThongKeThapNhat, log);
  stats.history = ReadHistory(prefs, log);
  return stats;
}

void Write(engine::Preferences& prefs, const Statistics& stats) {
  prefs.SetInt(save_keys::kThongKeSoTran, stats.deals);
  for (int k = 0; k < kWinKinds; ++k) {
    prefs.SetInt(save_keys::kThongKeU[static_cast<std::size_t>(k)],
                 stats.wins[static_cast<std::size_t>(k)]);
  }
  for (int p = 0; p < kPlaces; ++p) {
    prefs.SetInt(save_keys::kThongKeHang[static_cast<std::size_t>(p)],
                 stats.places[static_cast<std::size_t>(p)]);
  }
  prefs.SetInt(save_keys::kThongKeAnBai, stats.eaten);
  prefs.SetInt(save_keys::kThongKeMom, stats.noMeld);
  // Setting nothing leaves any stored value in place. After Add both are present, so Record
  // replaces even a damaged one.
  if (stats.best) prefs.SetInt(save_keys::kThongKeCaoNhat, *stats.best);
  if (stats.worst) prefs.SetInt(save_keys::kThongKeThapNhat, *stats.worst);
  prefs.SetString(save_keys::kThongKeLichSu, HistoryText(stats.history));
}

void Record(engine::Preferences& prefs, const DealFacts& deal, engine::Log* log) {
  // Values that read as their fallback are overwritten here. Nothing recognises a deal already
  // added, so a second call with the same facts counts it twice.
  Write(prefs, Add(Read(prefs, log), deal));
}

}  // namespace phom::statistics
