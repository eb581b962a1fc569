// The card notation of the command line, JSON and test fixtures, and the one the table's words
// show the player.
//
// Rank A 2 3 4 5 6 7 8 9 10 J Q K (T also accepted for 10), then suit S = BICH, C = CHUON,
// D = RO, H = CO: "AS", "10H", "KC". Input is case-insensitive; output is upper case. The
// player reads the rank as the card's corner shows it and the suit as its symbol: "7♥", "10♣".
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "cards/board_model.h"

namespace phom {

struct CardCodeValue {
  int number;
  int suit;
  bool operator==(const CardCodeValue&) const = default;
};

std::optional<CardCodeValue> ParseCardCode(std::string_view token);
std::string CardCode(const CardModel* card);
std::string CardCode(CardCodeValue card);      // number 1..13, suit 0..3
std::string CardCodes(const CardList& cards);  // space-separated
// The card as the player reads it ("7♥"); "?" for a value that is no card.
std::string CardFace(CardCodeValue card);
// The cards as the player reads them ("7♥ 9♥"), in the card order: rank, then suit.
std::string CardFaces(const CardList& cards);

// A parsed list of board cards, or the message that names the bad token.
struct ParsedCards {
  CardList cards;
  std::string error;  // empty on success
};

// Tokens separated by spaces or commas. Each resolves to the board's own card object.
ParsedCards ParseCards(std::string_view text, const BoardModel& board);

// The debug dump of a list: "--START--", one line per card with its number and suit name,
// "--END--".
std::string PrintListCard(const CardList& cards);

}  // namespace phom
