#include "cards/card_notation.h"

#include <gtest/gtest.h>

namespace phom {
namespace {

TEST(CardNotation, ParsesEveryCodeOfTheDeckBack) {
  BoardModel board;
  for (const CardModel* card : board.listCard) {
    const std::optional<CardCodeValue> value = ParseCardCode(CardCode(card));
    ASSERT_TRUE(value) << CardCode(card);
    EXPECT_EQ(board.Card(value->number, value->suit), card);
  }
}

TEST(CardNotation, AcceptsCaseAndTenAsT) {
  BoardModel board;
  const ParsedCards parsed = ParseCards("as, 10h tH kc  Qd", board);
  ASSERT_EQ(parsed.error, "");
  EXPECT_EQ(CardCodes(parsed.cards), "AS 10H 10H KC QD");
}

TEST(CardNotation, NamesTheBadToken) {
  BoardModel board;
  for (const char* bad : {"1S", "11H", "AX", "10", "S", "KHH", "0C"}) {
    const ParsedCards parsed = ParseCards(std::string("AS ") + bad + " KC", board);
    EXPECT_TRUE(parsed.cards.empty()) << bad;
    EXPECT_NE(parsed.error.find(bad), std::string::npos) << parsed.error;
  }
}

}  // namespace
}  // namespace phom
