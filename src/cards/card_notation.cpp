/*
 * Turns card text into board cards and cards back into text. ParseCards cuts the text into tokens
 * and ParseCardCode reads each one, then the resulting number and suit select the board's own card
 * object. In the other direction CardCodes keeps the order of the list, while CardFaces sorts a
 * copy first. Parsing and printing share the rank and suit tables, so ParseCardCode reads back
 * what CardCode writes for a valid card.
 */
#include "cards/card_notation.h"

#include <cctype>

namespace phom {
namespace {

// The position of a letter is the suit value, so this order and that of kSuitSymbols must follow
// CardModel::CardType.
constexpr std::string_view kSuitLetters = "SCDH";
constexpr std::string_view kSuitSymbols[] = {"♠", "♣", "♦", "♥"};
constexpr std::string_view kRankNames[] = {"",  "A", "2", "3",  "4", "5", "6",
                                           "7", "8", "9", "10", "J", "Q", "K"};

int ParseRank(std::string_view rank) {
  if (rank == "T") return 10;
  for (int n = 1; n <= 13; ++n) {
    if (rank == kRankNames[n]) return n;
  }
  return 0;
}

}  // namespace

std::optional<CardCodeValue> ParseCardCode(std::string_view token) {
  // The length check also keeps upper.back() from running on an empty string. "10h" becomes "10H":
  // suit H is index 3 and rank "10" is 10, giving {10, 3}.
  if (token.size() < 2 || token.size() > 3) return std::nullopt;
  std::string upper;
  for (char c : token) upper += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  const size_t suit = kSuitLetters.find(upper.back());
  const int number = ParseRank(std::string_view(upper).substr(0, upper.size() - 1));
  if (suit == std::string_view::npos || number == 0) return std::nullopt;
  return CardCodeValue{number, static_cast<int>(suit)};
}

std::string CardCode(const CardModel* card) { return CardCode({card->number, card->Suit()}); }

std::string CardCode(CardCodeValue card) {
  return std::string(kRankNames[card.number]) + kSuitLetters[card.suit];
}

std::string CardCodes(const CardList& cards) {
  std::string text;
  for (const CardModel* card : cards) {
    if (!text.empty()) text += ' ';
    text += CardCode(card);
  }
  return text;
}

std::string CardFace(CardCodeValue card) {
  if (card.number < 1 || card.number > 13 || card.suit < 0 || card.suit > 3) return "?";
  return std::string(kRankNames[card.number]) + std::string(kSuitSymbols[card.suit]);
}

std::string CardFaces(const CardList& cards) {
  CardList sorted = cards;
  SortCardInList(sorted, false);
  std::string text;
  for (const CardModel* card : sorted) {
    if (!text.empty()) text += ' ';
    text += CardFace({card->number, card->Suit()});
  }
  return text;
}

ParsedCards ParseCards(std::string_view text, const BoardModel& board) {
  ParsedCards result;
  size_t pos = 0;
  while (pos < text.size()) {
    const size_t end = text.find_first_of(" ,\t\n", pos);
    const std::string_view token =
        text.substr(pos, end == std::string_view::npos ? end : end - pos);
    pos = end == std::string_view::npos ? text.size() : end + 1;
    // Two separators in a row, as in "AS, KC", yield an empty token, which is skipped.
    if (token.empty()) continue;
    const std::optional<CardCodeValue> value = ParseCardCode(token);
    if (!value) {
      // One bad token drops the cards already parsed, so an error never comes with a partial list.
      result.cards.clear();
      result.error = "unknown card \"" + std::string(token) + "\"";
      return result;
    }
    result.cards.push_back(board.Card(value->number, value->suit));
  }
  return result;
}

std::string PrintListCard(const CardList& cards) {
  std::string text = "--START--\n";
  for (const CardModel* card : cards) {
    text += std::to_string(card->number) + " " + CardModel::GetNameTypeCard(card->Suit()) + "\n";
  }
  return text + "--END--\n";
}

}  // namespace phom
