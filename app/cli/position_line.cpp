/*
 * Parses and checks one position from the outside in: the line's keys, the deciding seat, the
 * strategy, the step, then the card lists of each seat. Each reader returns an empty string on
 * success or the first problem's message, which its caller passes straight up. One map from card
 * to place is shared by all four seats, so a card listed twice is caught across seats as well as
 * within one. After a failure the position may be partly filled and is usable only when the
 * message is empty.
 */
#include "cli/position_line.h"

#include <map>
#include <nlohmann/json.hpp>
#include <optional>

#include "cards/card_notation.h"
#include "cli/hand_request.h"
#include "cli/input_quote.h"
#include "cli/json_line.h"
#include "opponents/bot_list.h"

namespace phom::app {
namespace {

using nlohmann::json;

// Names a list in messages and in the map of places, for example: seat 2 "hand".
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
    // The type is tested first because get_ref throws on a value that is not a string, and reading
    // must not throw.
    if (!element.is_string()) return SeatKey(index, key) + " holds a value that is not a card code";
    const std::string& code = element.get_ref<const std::string&>();
    const std::optional<CardCodeValue> parsed = ParseCardCode(code);
    if (!parsed) return "unknown card " + QuoteInput(code) + " in " + SeatKey(index, key);
    CardModel* card = board.Card(parsed->number, parsed->suit);
    // Eaten cards are also in the hand; they are checked against it instead.
    if (key != "eaten") {
      // emplace leaves an existing entry alone, so place->second still names where the card was
      // first seen. With 4C in seat 0's hand and again in seat 2's out list, the message gives
      // seat 0 "hand" and then seat 2 "out".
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

// Reads seat["melds"] (absent or null: none): at most three melds of three cards or more, each
// card in no other place.
std::string ReadMelds(const json& seat, int index, const BoardModel& board,
                      std::map<const CardModel*, std::string>& places,
                      std::vector<CardList>& melds) {
  const auto found = seat.find("melds");
  if (found == seat.end() || found->is_null()) return "";
  if (!found->is_array() || found->size() > 3) {
    return SeatKey(index, "melds") + " must be an array of at most three melds";
  }
  for (const json& meld : *found) {
    CardList cards;
    if (!meld.is_array() || meld.size() < 3) {
      return SeatKey(index, "melds") + " holds a meld that is not three card codes or more";
    }
    // ReadCards looks its list up by key in an object, so each meld is wrapped in a one-key object
    // to reuse its checks. The shared map then also catches a card repeated between two melds.
    if (std::string error = ReadCards(json{{"melds", meld}}, "melds", index, board, places, cards);
        !error.empty()) {
      return error;
    }
    melds.push_back(std::move(cards));
  }
  return "";
}

std::string ReadSeat(const json& value, int index, const BoardModel& board,
                     std::map<const CardModel*, std::string>& places, Seat& seat,
                     std::vector<CardList>& melds) {
  if (!value.is_object()) return "seat " + std::to_string(index) + " is not a JSON object";
  // Absent lists count as empty, so without this check a misspelt key such as "hnad" would
  // silently read as an empty hand.
  for (const auto& [key, element] : value.items()) {
    if (key != "hand" && key != "eaten" && key != "out" && key != "melds") {
      return "unknown key " + QuoteInput(key) + " in seat " + std::to_string(index);
    }
  }
  if (std::string error = ReadMelds(value, index, board, places, melds); !error.empty()) {
    return error;
  }
  seat.index = index;
  // The pairs hold pointers, so the cards land in the seat itself. The order decides which place a
  // duplicate message names first: melds were read above, then hand, then out.
  for (auto [key, cards] : {std::pair{"hand", &seat.list_hold}, std::pair{"out", &seat.list_out},
                            std::pair{"eaten", &seat.list_eat}}) {
    if (std::string error = ReadCards(value, key, index, board, places, *cards); !error.empty()) {
      return error;
    }
  }
  // The eaten cards count towards this size, since the hand lists them too.
  if (std::string error = HandSizeProblem(seat.list_hold.size(), SeatKey(index, "hand"));
      !error.empty()) {
    return error;
  }
  // This runs once both lists are filled. An eaten card has no entry of its own in the map of
  // places, so being in this hand is what ties it to a single place.
  for (const CardModel* card : seat.list_eat) {
    if (!Contains(seat.list_hold, card)) {
      return "seat " + std::to_string(index) + ": eaten card " + CardCode(card) +
             " is not in the hand";
    }
  }
  return "";
}

std::string ReadPosition(const json& line, const BoardModel& board, PositionLine& position) {
  if (!line.is_object()) return "the position is not a JSON object";
  for (const auto& [key, value] : line.items()) {
    if (key != "current" && key != "strategy" && key != "seats" && key != "step") {
      return "unknown key " + QuoteInput(key);
    }
  }
  const auto current = line.find("current");
  if (current == line.end()) return "missing \"current\"";
  // The range is tested on the JSON value, before the conversion to int: 4294967297 is refused
  // here, whereas narrowed to 32 bits it would pass as seat 1. A fraction such as 1.0 is refused
  // as well, being stored as a float.
  if (!current->is_number_integer() || *current < 0 || *current >= kSeatCount) {
    return "\"current\" must be a seat number 0 to 3, got " + DescribeJsonValue(*current);
  }
  position.table.currentTurn = current->get<int>();
  // Nothing a strategy reads depends on the first-to-lay-down seat; the seat deciding stands in.
  position.table.index_player_ha_dau = position.table.currentTurn;

  const auto strategy = line.find("strategy");
  if (strategy == line.end()) return "missing \"strategy\"";
  if (!strategy->is_string()) return "\"strategy\" must be a strategy name";
  // The position owns the bot, so the bot lives as long as the position does. A null result means
  // the name is not known.
  position.bot = CreateBotByName(strategy->get_ref<const std::string&>());
  if (!position.bot) {
    return "unknown strategy " + DescribeJsonValue(*strategy) +
           " (Bot1Controller to Bot11Controller)";
  }

  // Without the key, or with "discard", the default step stays. A step that is not a string
  // becomes an empty name and falls through to the error, so an explicit null is refused here
  // although it is accepted for a card list.
  if (const auto step = line.find("step"); step != line.end()) {
    const std::string name = step->is_string() ? step->get<std::string>() : "";
    if (name == "take") {
      position.step = PositionStep::kTake;
    } else if (name == "lay") {
      position.step = PositionStep::kLay;
    } else if (name != "discard") {
      return "\"step\" must be \"take\", \"discard\" or \"lay\", got " + DescribeJsonValue(*step);
    }
  }

  const auto seats = line.find("seats");
  if (seats == line.end()) return "missing \"seats\"";
  // The exact size matters beyond the message: the loop below indexes the array without a bounds
  // check.
  if (!seats->is_array() || seats->size() != kSeatCount) {
    return "\"seats\" must be an array of four seats, seat 0 first" +
           (seats->is_array() ? ", got " + std::to_string(seats->size()) : std::string());
  }
  std::map<const CardModel*, std::string> places;
  for (int i = 0; i < kSeatCount; ++i) {
    if (std::string error = ReadSeat((*seats)[i], i, board, places, position.table.seats[i],
                                     position.melds[static_cast<std::size_t>(i)]);
        !error.empty()) {
      return error;
    }
  }
  return "";
}

}  // namespace

std::string ParsePositionLine(std::string_view text, const BoardModel& board,
                              PositionLine& position) {
  // The card readers append to their lists, so a reused position has to be emptied first or it
  // would keep the previous line's cards.
  position = {};
  json value;
  if (std::string error = ReadJsonLine(text, value); !error.empty()) return error;
  return ReadPosition(value, board, position);
}

}  // namespace phom::app
