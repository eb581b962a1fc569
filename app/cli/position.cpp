/*
 * Answers positions with a computer player's discard. The text is parsed into a position, its bot
 * chooses a card, and a searching level, when given, adds a suggestion. Both entry points share
 * one function that reports a problem twice, as an error object and through a string, so each mode
 * can decide which streams show it.
 */
#include "cli/position.h"

#include <iostream>
#include <nlohmann/json.hpp>
#include <string>

#include "cards/card_notation.h"
#include "cli/input_line.h"
#include "cli/position_line.h"
#include "cli/suggest.h"
#include "match/discard_choice.h"

namespace phom::app {
namespace {

using nlohmann::ordered_json;

constexpr int kExitOk = 0;
constexpr int kExitBadInput = 2;

// The answer to one position, or {"error": ...}; `error` names the problem for stderr.
ordered_json Answer(std::string_view text, const BoardModel& board,
                    std::optional<search::Level> suggest, std::string& error) {
  PositionLine position;
  error = ParsePositionLine(text, board, position);
  if (!error.empty()) return {{"error", error}};
  const DiscardChoice choice = ChooseDiscard(position.table, position.bot.get());
  ordered_json legal = ordered_json::array();
  for (const CardModel* card : choice.list_hop_le) legal.push_back(CardCode(card));
  ordered_json answer = {
      {"list_hop_le", legal},
      {"choice", choice.card != nullptr ? ordered_json(CardCode(choice.card)) : nullptr}};
  if (suggest) {
    ordered_json suggestion;
    // A failed suggestion discards the choice already computed, so an answer holds either results
    // or an error, not a mix.
    error = Suggest(position, *suggest, suggestion);
    if (!error.empty()) return {{"error", error}};
    answer["suggest"] = std::move(suggestion);
  }
  return answer;
}

void PrintJsonLine(const ordered_json& value) {
  // Replacing invalid UTF-8 keeps a bad byte in a quoted token from aborting the output.
  std::cout << value.dump(-1, ' ', false, ordered_json::error_handler_t::replace) << '\n'
            << std::flush;
}

}  // namespace

int RunPosition(std::string_view json_text, std::optional<search::Level> suggest) {
  const BoardModel board;
  std::string error;
  const ordered_json answer = Answer(json_text, board, suggest, error);
  if (!error.empty()) {
    std::cerr << "phom analyze: --position: " << error << '\n';
    return kExitBadInput;
  }
  PrintJsonLine(answer);
  return kExitOk;
}

int RunPositionBatch() {
  const BoardModel board;
  std::ios::sync_with_stdio(false);
  bool any_bad = false;
  InputLine line;
  // Lines that turn out bad still advance the number, so it names the line's place in the input.
  for (int number = 1; ReadInputLine(std::cin, line); ++number) {
    std::string error = line.error;
    if (error.empty() && line.text.find_first_not_of(" \t") == std::string::npos) {
      error = "empty line";
    }
    // Answer fills `error` while this value is being built, so the test below catches its problems
    // as well as those of reading the line.
    const ordered_json answer = error.empty() ? Answer(line.text, board, std::nullopt, error)
                                              : ordered_json{{"error", error}};
    if (!error.empty()) {
      any_bad = true;
      std::cerr << "phom analyze: line " << number << ": " << error << '\n';
    }
    // Bad lines print an object too, which keeps the nth output line the answer to the nth input
    // line.
    PrintJsonLine(answer);
  }
  return any_bad ? kExitBadInput : kExitOk;
}

}  // namespace phom::app
