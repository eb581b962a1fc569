/*
 * Turns one line of text into a HandRequest in stages: blank check, JSON parsing, key check,
 * reading of each key, then the rules that span several keys. Each stage answers with a message,
 * empty for success, and the first message ends the work. A failed line can leave the request
 * partly filled, so use it only when the answer is empty.
 */
#include "cli/batch_line.h"

#include <algorithm>
#include <array>
#include <nlohmann/json.hpp>
#include <optional>

#include "cards/card_notation.h"
#include "cli/input_quote.h"
#include "cli/json_line.h"

namespace phom::app {
namespace {

using nlohmann::json;

// ReadRequest refuses a key that is not listed here, so a new key needs an entry as well as code
// that reads it.
constexpr std::array<std::string_view, 4> kKeys = {"hand", "eaten", "offer", "candidates"};

// The key as the line writes it, in double quotes. Built by appending: a literal prepended to a
// temporary string makes GCC 12 at -O3 warn falsely (-Wrestrict, GCC bug 105329).
std::string QuotedKey(std::string_view key) {
  std::string quoted(1, '"');
  quoted.append(key) += '"';
  return quoted;
}

// A card code string as the board's card, or the message naming what is wrong with it.
std::string ReadCard(const json& value, std::string_view key, const BoardModel& board,
                     CardModel*& card) {
  // The type is checked first because get_ref throws on a value that is not a string.
  if (!value.is_string()) return QuotedKey(key) + " holds a value that is not a card code";
  const std::string& code = value.get_ref<const std::string&>();
  const std::optional<CardCodeValue> parsed = ParseCardCode(code);
  if (!parsed) return "unknown card " + QuoteInput(code) + " in " + QuotedKey(key);
  card = board.Card(parsed->number, parsed->suit);
  return "";
}

std::string ReadCards(const json& value, std::string_view key, const BoardModel& board,
                      CardList& cards) {
  if (!value.is_array()) return QuotedKey(key) + " must be an array of card codes";
  for (const json& element : value) {
    CardModel* card = nullptr;
    // ReadCard sets the pointer only on success, so the error has to be handled before the card is
    // added.
    if (std::string error = ReadCard(element, key, board, card); !error.empty()) return error;
    cards.push_back(card);
  }
  return "";
}

std::string ReadRequest(const json& line, const BoardModel& board, HandRequest& request) {
  if (!line.is_object()) return "the line is not a JSON object";
  // Checking the keys before any value means a misspelt optional key is reported instead of being
  // silently ignored.
  for (const auto& [key, value] : line.items()) {
    if (std::find(kKeys.begin(), kKeys.end(), key) == kKeys.end()) {
      return "unknown key " + QuoteInput(key);
    }
  }
  // Unlike the optional keys, a null here is not taken as absent: it reaches ReadCards and fails
  // as not an array.
  const auto hand = line.find("hand");
  if (hand == line.end()) return "missing \"hand\"";
  if (std::string error = ReadCards(*hand, "hand", board, request.hand); !error.empty()) {
    return error;
  }
  if (const auto eaten = line.find("eaten"); eaten != line.end() && !eaten->is_null()) {
    if (std::string error = ReadCards(*eaten, "eaten", board, request.eaten); !error.empty()) {
      return error;
    }
  }
  if (const auto offer = line.find("offer"); offer != line.end() && !offer->is_null()) {
    if (std::string error = ReadCard(*offer, "offer", board, request.offer); !error.empty()) {
      return error;
    }
  }
  if (const auto candidates = line.find("candidates");
      candidates != line.end() && !candidates->is_null()) {
    if (!candidates->is_boolean()) return "\"candidates\" must be true or false";
    request.candidates = candidates->get<bool>();
  }
  // This comes last because the eaten cards and the offer are checked against the complete hand.
  return CheckHandRequest(request);
}

}  // namespace

std::string ParseBatchLine(std::string_view line, const BoardModel& board, HandRequest& request) {
  // Clears what an earlier line left, since ReadCards appends to the lists.
  request = {};
  if (line.find_first_not_of(" \t") == std::string_view::npos) return "empty line";
  nlohmann::json value;
  if (std::string error = ReadJsonLine(line, value); !error.empty()) return error;
  return ReadRequest(value, board, request);
}

}  // namespace phom::app
