// Test fixtures that read like hands: Cards("3S 4S 5S") gives the board's own card objects.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cards/board_model.h"
#include "cards/card_notation.h"
#include "cards/phom_model.h"

namespace phom::testing {

class CardsTest : public ::testing::Test {
 protected:
  CardList Cards(const std::string& codes) const {
    ParsedCards parsed = ParseCards(codes, board_);
    EXPECT_EQ(parsed.error, "") << "bad fixture: " << codes;
    return parsed.cards;
  }
  CardModel* Card(const std::string& code) const { return Cards(code).at(0); }

  PhomModel Melds(const std::vector<std::string>& melds) const {
    PhomModel phom;
    for (const std::string& meld : melds) phom.AddPhom(MakeCardList(Cards(meld)));
    return phom;
  }

  // Melds in stored order, each as its codes: {"3S 4S 5S", "5S 5D 5H"}.
  static std::vector<std::string> Codes(const PhomModel& phom) {
    std::vector<std::string> codes;
    for (const CardListPtr& meld : phom.list_phom) codes.push_back(CardCodes(*meld));
    return codes;
  }

  BoardModel board_;
};

}  // namespace phom::testing
