// The everyday slice of the differential corpus, and the most crowded hands the deck allows;
// meld_search_diff_long_test.cpp runs the whole corpus.
#include <gtest/gtest.h>

#include <algorithm>

#include "cards/card_notation.h"
#include "meld_search_diff.h"

namespace phom::testing {
namespace {

TEST(MeldSearchDiffTest, AgreesWithLiteralSearchOnQuickCorpus) {
  ExpectCorpusAgrees(CorpusSeed(), 0, 4000);
}

// Hands with the most melds per card (a ten-card run holds 36), in the given order and reversed,
// with no eaten card, one, and two.
TEST(MeldSearchDiffTest, AgreesWithLiteralSearchOnCrowdedHands) {
  const BoardModel board;
  const char* const hands[] = {
      "AS 2S 3S 4S 5S 6S 7S 8S 9S 10S", "5S 5C 5D 5H 6S 6C 6D 6H 7S 7C",
      "3H 4H 5H 6H 7H 5S 5C 5D 4S 6S",  "9S 9C 9D 9H 10S JS QS KS 8S 7S",
      "2D 3D 4D 5D 2C 3C 4C 5C 2S 3S",  "JH QH KH JS QS KS JC QC KC JD",
      "4C 3D 7D 5D 6D 9D 8D 4S 5H 4D",  "AS 2S 3S 4S 5S 6S 7S 8S 9S",
      "6S 6C 6D 6H 7H 8H 9H 5H",
  };
  for (const char* codes : hands) {
    CardList hand = ParseCards(codes, board).cards;
    for (int reversed = 0; reversed < 2; ++reversed) {
      const std::vector<CardList> eaten_sets = {{}, {hand[0]}, {hand[1], hand[hand.size() - 1]}};
      for (const CardList& eaten : eaten_sets) {
        EXPECT_EQ(DiffAgainstLiteral(hand, eaten), "")
            << "hand \"" << CardCodes(hand) << "\" eaten \"" << CardCodes(eaten) << "\"";
      }
      std::reverse(hand.begin(), hand.end());
    }
  }
}

}  // namespace
}  // namespace phom::testing
