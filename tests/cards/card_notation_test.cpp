/*
 * Covers the text forms of cards in both directions: codes parsed into cards of a given board, and
 * cards written as codes or as suit symbols. Parsing either yields every card or yields none and
 * an error.
 */
#include "cards/card_notation.h"

#include <gtest/gtest.h>

namespace phom {
namespace {

TEST(CardNotation, ParsesEveryCodeOfTheDeckBack) {
  BoardModel board;
  for (const CardModel* card : board.listCard) {
    const std::optional<CardCodeValue> value = ParseCardCode(CardCode(card));
    ASSERT_TRUE(value) << CardCode(card);
    // Comparing pointers shows that the parsed number and suit lead back to the very same card on
    // the board.
    EXPECT_EQ(board.Card(value->number, value->suit), card);
  }
}

TEST(CardNotation, AcceptsCaseAndTenAsT) {
  BoardModel board;
  const ParsedCards parsed = ParseCards("as, 10h tH kc  Qd", board);
  ASSERT_EQ(parsed.error, "");
  // Commas and repeated spaces both separate codes, and the order given is kept. The ten of
  // hearts, written two ways, appears twice: parsing does not drop duplicates.
  EXPECT_EQ(CardCodes(parsed.cards), "AS 10H 10H KC QD");
}

TEST(CardNotation, NamesTheBadToken) {
  BoardModel board;
  for (const char* bad : {"1S", "11H", "AX", "10", "S", "KHH", "0C"}) {
    const ParsedCards parsed = ParseCards(std::string("AS ") + bad + " KC", board);
    // The valid AS before the bad token is discarded too, so a caller never gets part of a hand.
    EXPECT_TRUE(parsed.cards.empty()) << bad;
    EXPECT_NE(parsed.error.find(bad), std::string::npos) << parsed.error;
  }
}

TEST(CardNotation, WritesCardsAsThePlayerReadsThemInTheCardOrder) {
  BoardModel board;
  const struct {
    const char* codes;
    const char* faces;
  } rows[] = {
      {"9H 7H", "7♥ 9♥"},
      {"KD 10C AS JS 2H QC 3D", "A♠ 2♥ 3♦ 10♣ J♠ Q♣ K♦"},
      {"5H 5S 5D 5C", "5♠ 5♣ 5♦ 5♥"},
      {"", ""},
  };
  for (const auto& row : rows) {
    // The faces come out sorted with the ace first, whatever order the codes were given in.
    EXPECT_EQ(CardFaces(ParseCards(row.codes, board).cards), row.faces) << row.codes;
  }
}

}  // namespace
}  // namespace phom
