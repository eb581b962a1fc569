#include "cli/position.h"

#include <iostream>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "cards/card_notation.h"
#include "match/discard_choice.h"
#include "opponents/bot_list.h"

namespace phom::app {
namespace {

using nlohmann::json;
using nlohmann::ordered_json;

constexpr int kExitOk = 0;
constexpr int kExitBadInput = 2;

struct Position {
  TableState table;
  std::unique_ptr<BotBasicController> bot;
};

std::string SeatKey(int seat, std::string_view key) {
  return "seat " + std::to_string(seat) + " \"" + std::string(key) + "\"";
}

// Reads the card codes of seat[key] (absent or null: none) and records where each card lies,
// naming the first card found in a second place.
std::string ReadCards(const json& seat, std::string_view key, int index, const BoardModel& board,
                      std::map<const CardModel*, std::string>& places, CardList& cards) {
  const auto found = seat.find(key);
  if (found == seat.end() || found->is_null()) return "";
  if (!found->is_array()) return SeatKey(index, key) + " must be an array of card codes";
  for (const json& element : *found) {
    if (!element.is_string()) return SeatKey(index, key) + " holds a value that is not a card code";
    const std::string& code = element.get_ref<const std::string&>();
    const std::optional<CardCodeValue> parsed = ParseCardCode(code);
    if (!parsed) return "unknown card \"" + code + "\" in " + SeatKey(index, key);
    CardModel* card = board.Card(parsed->number, parsed->suit);
    // Eaten cards are also in the hand; they are checked against it instead.
    if (key != "eaten") {
      const auto [place, fresh] = places.emplace(card, SeatKey(index, key));
      if (!fresh) {
        return "card " + CardCode(card) + " is in two places: " + place->second + " and " +
               SeatKey(index, key);
      }
    } else if (Contains(cards, card)) {
      return "card " + CardCode(card) + " appears twice in " + SeatKey(index, key);
    }
    cards.push_back(card);
  }
  return "";
}

std::string ReadSeat(const json& value, int index, const BoardModel& board,
                     std::map<const CardModel*, std::string>& places, Seat& seat) {
  if (!value.is_object()) return "seat " + std::to_string(index) + " is not a JSON object";
  for (const auto& [key, element] : value.items()) {
    if (key != "hand" && key != "eaten" && key != "out") {
      return "unknown key \"" + key + "\" in seat " + std::to_string(index);
    }
  }
  seat.index = index;
  for (auto [key, cards] : {std::pair{"hand", &seat.list_hold}, std::pair{"out", &seat.list_out},
                            std::pair{"eaten", &seat.list_eat}}) {
    if (std::string error = ReadCards(value, key, index, board, places, *cards); !error.empty()) {
      return error;
    }
  }
  for (const CardModel* card : seat.list_eat) {
    if (!Contains(seat.list_hold, card)) {
      return "seat " + std::to_string(index) + ": eaten card " + CardCode(card) +
             " is not in the hand";
    }
  }
  return "";
}

std::string ReadPosition(const json& line, const BoardModel& board, Position& position) {
  if (!line.is_object()) return "the position is not a JSON object";
  for (const auto& [key, value] : line.items()) {
    if (key != "current" && key != "strategy" && key != "seats") {
      return "unknown key \"" + key + "\"";
    }
  }
  const auto current = line.find("current");
  if (current == line.end()) return "missing \"current\"";
  if (!current->is_number_integer() || *current < 0 || *current >= kSeatCount) {
    return "\"current\" must be a seat number 0 to 3, got " + current->dump();
  }
  position.table.currentTurn = current->get<int>();
  // Nothing a strategy reads depends on the first-to-lay-down seat; the seat deciding stands in.
  position.table.index_player_ha_dau = position.table.currentTurn;

  const auto strategy = line.find("strategy");
  if (strategy == line.end()) return "missing \"strategy\"";
  if (!strategy->is_string()) return "\"strategy\" must be a strategy name";
  position.bot = CreateBotByName(strategy->get_ref<const std::string&>());
  if (!position.bot) {
    return "unknown strategy " + strategy->dump() + " (Bot1Controller to Bot11Controller)";
  }

  const auto seats = line.find("seats");
  if (seats == line.end()) return "missing \"seats\"";
  if (!seats->is_array() || seats->size() != kSeatCount) {
    return "\"seats\" must be an array of four seats, seat 0 first" +
           (seats->is_array() ? ", got " + std::to_string(seats->size()) : std::string());
  }
  std::map<const CardModel*, std::string> places;
  for (int i = 0; i < kSeatCount; ++i) {
    if (std::string error = ReadSeat((*seats)[i], i, board, places, position.table.seats[i]);
        !error.empty()) {
      return error;
    }
  }
  return "";
}

// The answer to one position, or {"error": ...}; `error` names the problem for stderr.
ordered_json Answer(std::string_view text, const BoardModel& board, std::string& error) {
  json line;
  try {
    line = json::parse(text);
  } catch (const json::parse_error& e) {
    std::string_view what = e.what();
    if (const size_t tag_end = what.find("] "); tag_end != std::string_view::npos) {
      what.remove_prefix(tag_end + 2);  // "[json.exception.parse_error.101] "
    }
    error = "malformed JSON: " + std::string(what);
    return {{"error", error}};
  }
  Position position;
  error = ReadPosition(line, board, position);
  if (!error.empty()) return {{"error", error}};
  const DiscardChoice choice = ChooseDiscard(position.table, position.bot.get());
  ordered_json legal = ordered_json::array();
  for (const CardModel* card : choice.list_hop_le) legal.push_back(CardCode(card));
  return {{"list_hop_le", legal},
          {"choice", choice.card != nullptr ? ordered_json(CardCode(choice.card)) : nullptr}};
}

void PrintJsonLine(const ordered_json& value) {
  // Replacing invalid UTF-8 keeps a bad byte in a quoted token from aborting the output.
  std::cout << value.dump(-1, ' ', false, ordered_json::error_handler_t::replace) << '\n'
            << std::flush;
}

}  // namespace

int RunPosition(std::string_view json_text) {
  const BoardModel board;
  std::string error;
  const ordered_json answer = Answer(json_text, board, error);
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
  std::string line;
  for (int number = 1; std::getline(std::cin, line); ++number) {
    if (line.ends_with('\r')) line.pop_back();
    std::string error = "empty line";
    const ordered_json answer = line.find_first_not_of(" \t") == std::string::npos
                                    ? ordered_json{{"error", error}}
                                    : Answer(line, board, error);
    if (!error.empty()) {
      any_bad = true;
      std::cerr << "phom analyze: line " << number << ": " << error << '\n';
    }
    PrintJsonLine(answer);
  }
  return any_bad ? kExitBadInput : kExitOk;
}

}  // namespace phom::app
