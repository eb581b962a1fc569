// `phom analyze` reads its question from the command line (--hand, --position) or as JSON lines
// (--batch, --position-batch) and prints one JSON object per question.
//
// Conventions: the options are read through CLI11 (command_line/), each at most once; each mode
// is picked by one selector option and names the other options it accepts, so a new mode is one
// more row of kModes and its run function. Bad usage and bad input print "phom analyze:
// <problem>" on stderr and exit 2; in batch mode a bad line answers {"error": ...} instead, the
// batch goes on, and the exit code is 2 once any line was bad.
#include "cli/analyze.h"

#include <algorithm>
#include <array>
#include <iostream>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <utility>

#include "cards/card_notation.h"
#include "cli/batch_line.h"
#include "cli/hand_report.h"
#include "cli/input_line.h"
#include "cli/input_quote.h"
#include "cli/position.h"
#include "command_line/command_line.h"
#include "command_line/option_values.h"

namespace phom::app {
namespace {

constexpr int kExitOk = 0;
constexpr int kExitBadInput = 2;

constexpr std::string_view kUsage =
    R"(usage: phom analyze --hand "CARDS" [--eaten "CARDS"] [--offer CARD] [--candidates]
       phom analyze --batch
       phom analyze --position JSON [--suggest LEVEL]
       phom analyze --position-batch

What a hand lays, may eat and may discard, as one JSON object per hand.

  --hand "CARDS"    the hand, in its order: codes such as "4C 3D 10H" (rank A 2..10 J Q K,
                    suit S C D H), separated by spaces or commas; at most ten cards
  --eaten "CARDS"   the cards of the hand that were eaten and are not laid yet
  --offer CARD      the card the previous seat just discarded: adds "can_eat"
  --candidates      adds "candidates", every arrangement the meld search lists, in order
  --batch           reads one JSON object per line from stdin,
                      {"hand": ["4C", ...], "eaten": [...], "offer": "8H", "candidates": true}
                    (only "hand" required) and writes one JSON object per line, in input order;
                    a bad line answers {"error": "..."} and the batch goes on
  --position JSON   what a computer strategy discards in a position:
                      {"current": 1, "strategy": "Bot7Controller", "seats": [{"hand": [...],
                       "eaten": [...], "out": [...]}, ...four seats, seat 0 first]}
                    answers {"list_hop_le": [...], "choice": "2S"} (the current seat's hand
                    without its best arrangement, and the strategy's discard, or null);
                    optional: "step" ("take", "discard" or "lay", default "discard"), and
                    per seat "melds" (its laid melds)
  --suggest LEVEL   with --position: adds "suggest": {"action", "card", "melds",
                    "mean_chips"}, what the level (easy, hard or expert) would do there, from
                    what the current seat can see
  --position-batch  the same for one position per stdin line, answered line by line

Keys: "best" and "most" (the arrangement laying the most points / the most cards, as melds of
card codes, or null), "best_points", "most_cards", "legal_discards", "sorted", "no_partner",
"u_khan", and with the options above "can_eat" and "candidates".
Exit code 0, or 2 for bad usage or bad input (in batch mode: once any line was bad).
)";

// The options of one command line by name; a flag has an empty value.
using Options = std::map<std::string_view, std::string, std::less<>>;

struct Mode {
  std::string_view selector;                 // the option that picks the mode
  std::span<const std::string_view> extras;  // the other options it accepts
  int (*run)(const Options& options);
};

int Fail(const std::string& problem) {
  std::cerr << "phom analyze: " << problem << "\nRun 'phom analyze --help' for the options.\n";
  return kExitBadInput;
}

void PrintJsonLine(const nlohmann::ordered_json& value) {
  // Replacing invalid UTF-8 keeps a bad byte in a quoted token from aborting the output.
  std::cout << value.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) << '\n'
            << std::flush;
}

// The cards of one option's value, tokens separated by spaces or commas, or a message naming the
// option and the bad token.
std::string ReadCardsOption(const Options& options, std::string_view name, const BoardModel& board,
                            CardList& cards) {
  const auto found = options.find(name);
  if (found == options.end()) return "";
  std::string_view text = found->second;
  while (!text.empty()) {
    const size_t end = std::min(text.find_first_of(" ,\t\n"), text.size());
    const std::string_view token = text.substr(0, end);
    text.remove_prefix(std::min(end + 1, text.size()));
    if (token.empty()) continue;
    const std::optional<CardCodeValue> code = ParseCardCode(token);
    if (!code) return std::string(name) + ": unknown card " + QuoteInput(token);
    cards.push_back(board.Card(code->number, code->suit));
  }
  return "";
}

int RunHand(const Options& options) {
  const BoardModel board;
  HandRequest request;
  CardList offer;
  for (auto [name, cards] : {std::pair{"--hand", &request.hand},
                             std::pair{"--eaten", &request.eaten}, std::pair{"--offer", &offer}}) {
    if (std::string error = ReadCardsOption(options, name, board, *cards); !error.empty()) {
      return Fail(error);
    }
  }
  if (options.contains("--offer")) {
    if (offer.size() != 1) {
      return Fail("--offer takes exactly one card, got " + std::to_string(offer.size()));
    }
    request.offer = offer.front();
  }
  request.candidates = options.contains("--candidates");
  if (std::string error = CheckHandRequest(request); !error.empty()) return Fail(error);
  PrintJsonLine(AnalyzeHand(request));
  return kExitOk;
}

int RunBatch(const Options&) {
  const BoardModel board;
  std::ios::sync_with_stdio(false);
  bool any_bad = false;
  InputLine line;
  for (int number = 1; ReadInputLine(std::cin, line); ++number) {
    HandRequest request;
    const std::string error =
        line.error.empty() ? ParseBatchLine(line.text, board, request) : line.error;
    if (!error.empty()) {
      any_bad = true;
      std::cerr << "phom analyze: line " << number << ": " << error << '\n';
      PrintJsonLine({{"error", error}});
      continue;
    }
    PrintJsonLine(AnalyzeHand(request));
  }
  return any_bad ? kExitBadInput : kExitOk;
}

constexpr std::array<std::string_view, 3> kHandExtras = {"--eaten", "--offer", "--candidates"};
constexpr std::array<std::string_view, 1> kPositionExtras = {"--suggest"};

int RunPositionMode(const Options& options) {
  std::optional<search::Level> level;
  if (const auto found = options.find("--suggest"); found != options.end()) {
    level = search::LevelNamed(found->second);
    if (!level) {
      return Fail("--suggest: unknown level " + QuoteInput(found->second) +
                  " (easy, hard or expert)");
    }
  }
  return RunPosition(options.at("--position"), level);
}

constexpr std::array<Mode, 4> kModes = {{
    {"--hand", kHandExtras, RunHand},
    {"--batch", {}, RunBatch},
    {"--position", kPositionExtras, RunPositionMode},
    {"--position-batch", {}, [](const Options&) { return RunPositionBatch(); }},
}};

// The options of analyze; values are kept as given and read by the mode that takes them.
constexpr std::array<std::string_view, 5> kValueOptions = {"--hand", "--eaten", "--offer",
                                                           "--position", "--suggest"};
constexpr std::array<std::string_view, 3> kFlags = {"--candidates", "--batch", "--position-batch"};

// Reads the command line into `options`, or names the first problem.
CommandLineRead ReadOptions(Args args, Options& options) {
  CLI::App cli;
  PrepareCommandLine(cli, OptionRepeats::kRefused);
  for (const std::string_view name : kValueOptions) {
    const std::string option(name);
    // Card codes and positions never start with "--", so what does is the next option, not this
    // one's value.
    AddValue<std::string>(
        cli, option,
        [](std::string_view text) -> std::optional<std::string> {
          if (text.starts_with("--")) return std::nullopt;
          return std::string(text);
        },
        [&options, name](std::string text) { options[name] = std::move(text); },
        [option](const std::string&) { return "option " + option + " needs a value"; });
  }
  std::array<bool, kFlags.size()> flags{};
  for (std::size_t k = 0; k < kFlags.size(); ++k) AddFlag(cli, std::string(kFlags[k]), flags[k]);
  const CommandLineRead read = ReadCommandLine(cli, args);
  for (std::size_t k = 0; k < kFlags.size(); ++k) {
    if (flags[k]) options.emplace(kFlags[k], "");
  }
  return read;
}

// The mode the options select, or a message when none or several are chosen or an option does
// not belong to the chosen mode.
std::string ChooseMode(const Options& options, const Mode*& chosen) {
  chosen = nullptr;
  for (const Mode& mode : kModes) {
    if (!options.contains(mode.selector)) continue;
    if (chosen != nullptr) {
      return std::string(chosen->selector) + " and " + std::string(mode.selector) +
             " cannot be combined";
    }
    chosen = &mode;
  }
  if (chosen == nullptr) return "give --hand \"CARDS\" or --batch";
  for (const auto& [name, value] : options) {
    if (name != chosen->selector &&
        std::find(chosen->extras.begin(), chosen->extras.end(), name) == chosen->extras.end()) {
      return "option " + std::string(name) + " does not go with " + std::string(chosen->selector);
    }
  }
  return "";
}

}  // namespace

int RunAnalyze(Args args) {
  Options options;
  const CommandLineRead read = ReadOptions(args, options);
  if (read.help) {
    std::cout << kUsage;
    return kExitOk;
  }
  if (!read.problem.empty()) return Fail(read.problem);
  const Mode* mode = nullptr;
  if (std::string error = ChooseMode(options, mode); !error.empty()) return Fail(error);
  return mode->run(options);
}

}  // namespace phom::app
