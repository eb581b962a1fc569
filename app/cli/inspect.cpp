// `phom inspect [--prefs PATH]` prints the saved deal of a preferences store as one JSON object,
// judged exactly as the game judges it before offering a resume (save/saved_deal.h).
//
// Conventions: the store is only read. Values that are not stored print as null; cards print as
// card codes ("10H"); "deck" is the deck a resume would deal on with. The report is bounded
// whatever the store holds: lists show at most 52 cards, problems quote damaged text briefly. A
// missing store is an empty one (a note on stderr says so); bad usage or an unreadable store prints
// "phom inspect: ..." on stderr and exits 2.
#include "cli/inspect.h"

#include <iostream>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "cli/deal_report.h"
#include "cli/inspect_store.h"
#include "command_line/command_line.h"
#include "command_line/option_values.h"
#include "save/saved_deal.h"

namespace phom::app {
namespace {

using nlohmann::ordered_json;

constexpr int kExitOk = 0;
constexpr int kExitBadInput = 2;

constexpr std::string_view kUsage =
    R"(usage: phom inspect [--prefs PATH]

The saved deal of a preferences store, as one JSON object:
  {"resumable": bool, "gameState": n, "turnState": n, "currentTurn": n, "indexPlayerHaDau": n,
   "seats": [{"hand": [...], "eaten": [...], "out": [...], "melds": [[...], ...],
              "cardVuaLay": "7H", "score": n}, ...four seats, seat 0 first],
   "deck": [...], "problems": [...],
   "statistics": {"deals": n, "wins": {"UTRON": n, "UTHUONG": n, "UKHAN": n},
                  "places": [n, n, n, n], "eaten": n, "noMeld": n, "best": n, "worst": n,
                  "history": [...], "problems": [...]}}
Cards are codes such as "4C" or "10H". "deck" is the deck a resume would deal on with: the saved
whole deck without the cards any seat holds, in its shuffled order; a damaged list of more than
52 cards shows its first 52. "problems" names what makes the saved deal unusable, a damaged
value quoted by its first characters, and is empty when it holds together or nothing is saved;
"resumable" is true for a saved deal that has not ended and has no problem. A value that is not
stored is null. "statistics" are the human's, as the game reads them: "places" first to last at
the deck's end, "history" the balance after each of the last 100 deals, oldest first, "best" and
"worst" null before the first deal; a damaged value reads as its fallback and its "problems"
line says which.

  --prefs PATH   the store to read; default: the game's own store, )";

int Fail(const std::string& problem) {
  std::cerr << "phom inspect: " << problem << "\nRun 'phom inspect --help' for the options.\n";
  return kExitBadInput;
}

}  // namespace

int RunInspect(Args args) {
  std::optional<std::filesystem::path> path;
  CLI::App cli;
  PrepareCommandLine(cli, OptionRepeats::kRefused);
  AddPath(cli, "--prefs", path, "option --prefs needs a value");
  const CommandLineRead read = ReadCommandLine(cli, args);
  if (read.help) {
    std::cout << kUsage << engine::Preferences::DefaultPath().string() << "\n";
    return kExitOk;
  }
  if (!read.problem.empty()) return Fail(read.problem);
  if (!path) path = engine::Preferences::DefaultPath();

  const StoreFile store = ReadStoreFile(*path);
  if (store.status == StoreFile::Status::kUnreadable) {
    return Fail(path->string() + " is not a readable preferences store: " + store.reason);
  }
  if (store.status == StoreFile::Status::kMissing) {
    std::cerr << "phom inspect: no preferences store at " << path->string()
              << "; nothing is saved there\n";
  }
  const BoardModel board;
  const SavedDeal deal = ReadSavedDeal(store.prefs, board);
  ordered_json report = DealReport(deal);
  report["statistics"] = StatisticsReport(store.prefs);
  std::cout << report.dump(-1, ' ', false, ordered_json::error_handler_t::replace) << '\n';
  return kExitOk;
}

}  // namespace phom::app
