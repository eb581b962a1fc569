/*
 * Replays a record by gathering consecutive events of one deal and, when the deal number changes
 * or the input ends, checking that deal and printing it. The read loop and the finish step share
 * the current deal number, its events and the exit code. Bad lines are reported and left out, and
 * reading goes on.
 */
#include "cli/replay.h"

#include <CLI/CLI.hpp>
#include <array>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "cli/input_line.h"
#include "cli/input_quote.h"
#include "command_line/command_line.h"
#include "presentation/play_by_play.h"
#include "save/deal_record_json.h"

namespace phom::app {

namespace {

constexpr int kExitOk = 0;
constexpr int kExitBroken = 1;
constexpr int kExitBadInput = 2;

constexpr std::string_view kUsage = R"(usage: phom replay FILE

Prints a game record as a play-by-play in Vietnamese: "Ván N", then one line per happening of
that deal (every card shown, the others' draws too). FILE holds one JSON event per line, as
'phom simulate --record FILE' writes it and as the game keeps the last finished deal
(last-deal.jsonl beside its store); '-' reads standard input.

Each line is an object with "deal" (from 1) and "event", one of: deal (host, hands, deck, chips),
draw (seat, card), eat (seat, card, from), discard (seat, card), move (card, from, to), lay (seat,
melds), send (seat, card, to, meld), pay (from, to, amount, reason), end (kind, winner, points,
chips). Seats are 0 (you) to 3; cards as "10H"; reasons eat, eat_last, win, table, place, no_meld;
kinds UTRON, UTHUONG, UKHAN, DECK.

Exit code 0; 1 when a deal does not hold together (it does not end exactly once, or its payments
do not add up to its chip changes); 2 for bad usage, a file that cannot be read, or a line that
is not an event (each named on stderr, the rest still printed).
)";

// What does not hold together in a deal's record, or nothing.
std::string DealProblem(int deal, const DealRecord& record) {
  int ends = 0;
  const DealEvent* dealt = nullptr;
  const DealEvent* end = nullptr;
  for (const DealEvent& event : record) {
    if (event.kind == DealEventKind::kEnd) {
      ++ends;
      end = &event;
    }
    if (event.kind == DealEventKind::kDeal && dealt == nullptr) dealt = &event;
  }
  const std::string name = "deal " + std::to_string(deal);
  // Past this point end is not null and points to the one end event, which the comparison of chips
  // below relies on.
  if (ends != 1) return name + " ends " + std::to_string(ends) + " times";
  // A deal resumed from a store starts without its deal event: its balances before are unknown.
  if (dealt == nullptr) return "";
  // Net change of each seat over the deal. A payment of 5 from seat 2 to seat 0 makes moved[2] -5
  // and moved[0] +5, so a seat 2 that was dealt in with 100 chips must end with 95.
  std::array<int, kSeatCount> moved{};
  for (const Payment& payment : LedgerOf(record)) {
    moved[static_cast<std::size_t>(payment.from)] -= payment.amount;
    moved[static_cast<std::size_t>(payment.to)] += payment.amount;
  }
  for (std::size_t seat = 0; seat < kSeatCount; ++seat) {
    if (dealt->chips[seat] + moved[seat] != end->chips[seat]) {
      return name + ": seat " + std::to_string(seat) + "'s payments say " +
             std::to_string(moved[seat]) + " but its chips went from " +
             std::to_string(dealt->chips[seat]) + " to " + std::to_string(end->chips[seat]);
    }
  }
  return "";
}

// Reads the command line: `path` is the one record file it names.
CommandLineRead ReadArguments(Args args, std::string& path) {
  // A list rather than a single string, so that a second file name reaches the count below and
  // gets its own message.
  std::vector<std::string> files;
  CLI::App cli;
  PrepareCommandLine(cli, OptionRepeats::kRefused);
  cli.add_option("FILE", files);
  CommandLineRead read = ReadCommandLine(cli, args);
  // Returns before the count, so --help works without a file and an earlier problem is not
  // replaced by one about the number of files.
  if (read.help || !read.problem.empty()) return read;
  if (files.size() != 1) {
    read.problem = files.empty() ? "needs the record file" : "takes one record file";
  } else {
    path = files.front();
  }
  return read;
}

}  // namespace

int RunReplay(Args args) {
  std::string path;
  if (const CommandLineRead read = ReadArguments(args, path); read.help) {
    std::cout << kUsage;
    return kExitOk;
  } else if (!read.problem.empty()) {
    std::cerr << "phom replay: " << read.problem << "\nRun 'phom replay --help' for the usage.\n";
    return kExitBadInput;
  }
  std::ifstream file;
  if (path != "-") {
    file.open(path);
    if (!file) {
      std::cerr << "phom replay: cannot read " << QuoteInput(path) << '\n';
      return kExitBadInput;
    }
  }
  std::istream& in = path == "-" ? std::cin : file;
  // The worst outcome wins: a bad line sets 2 unconditionally, while a broken deal sets 1 only if
  // nothing has gone wrong yet. A run with both exits 2, whichever came first.
  int exit = kExitOk;
  DealRecord record;
  int deal = 0;
  // Closes the deal collected so far and empties record for the next one; with deal still 0
  // nothing has been read and it does nothing. A deal that fails its check is printed all the
  // same.
  auto finish = [&] {
    if (deal == 0) return;
    if (std::string problem = DealProblem(deal, record); !problem.empty()) {
      std::cerr << "phom replay: " << problem << '\n';
      if (exit == kExitOk) exit = kExitBroken;
    }
    for (const std::string& line : PlayByPlay(record, Viewer::kEveryone)) {
      std::cout << "  " << line << '\n';
    }
    record.clear();
  };
  InputLine line;
  for (int number = 1; ReadInputLine(in, line); ++number) {
    DealEventRead read = line.error.empty() ? ReadDealEventLine(line.text) : DealEventRead{};
    if (!line.error.empty()) read.error = line.error;
    // Deal numbers may repeat or skip ahead but not go back, because an earlier deal has already
    // been closed. After deal 3, a line of deal 2 is refused, while one of deal 5 starts a new
    // deal.
    if (read.error.empty() && read.deal < deal) {
      read.error =
          "deal " + std::to_string(read.deal) + " comes after deal " + std::to_string(deal);
    }
    if (!read.error.empty()) {
      std::cerr << "phom replay: line " << number << ": " << read.error << '\n';
      exit = kExitBadInput;
      // The skipped event is missing from its deal, so one damaged line can cause a second
      // message: if it was the end event, the deal is also reported as ending 0 times.
      continue;
    }
    if (read.deal != deal) {
      // Must come before deal is overwritten, since finish names the old deal by that variable,
      // and before the new heading, so the old deal's lines stay under their own.
      finish();
      deal = read.deal;
      std::cout << "Ván " << deal << '\n';
    }
    record.push_back(std::move(read.event));
  }
  // No later line follows the last deal to trigger its closing, so it is done here. Empty input
  // prints nothing and exits 0.
  finish();
  return exit;
}

}  // namespace phom::app
