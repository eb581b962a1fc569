// The rules' answers to a refused move: each case names its reason and the cards the player is
// told about, in the notation of the table.
#include "cards/move_refusals.h"

#include <gtest/gtest.h>

#include "cards/eating_rules.h"
#include "support/cards_fixture.h"

namespace phom {
namespace {

using Reason = RefusalReason;

class MoveRefusalsTest : public testing::CardsTest {
 protected:
  Seat MakeSeat(const std::string& hand, const std::string& eaten = "") const {
    Seat seat;
    seat.list_hold = Cards(hand);
    seat.list_eat = Cards(eaten);
    return seat;
  }
  CardModel* CardOrNone(const char* code) const { return code != nullptr ? Card(code) : nullptr; }
};

TEST_F(MoveRefusalsTest, ADiscardMustBeAChosenCardOfTheHandThatNoEatenCardNeeds) {
  struct Row {
    const char* hand;
    const char* eaten;
    const char* chosen;  // nullptr: none
    Reason reason;
    const char* cards;
    const char* eaten_named;
  };
  const Row rows[] = {
      {"5S 5C 5D 9H KS", "5S", nullptr, Reason::kNoCardChosen, "", ""},
      // A choice left over from a card that has left the hand.
      {"5S 5C 5D 9H KS", "5S", "2C", Reason::kNoCardChosen, "", ""},
      {"5S 5C 5D 9H KS", "5S", "5S", Reason::kDiscardEaten, "5♠", ""},
      {"5S 5C 5D 9H KS", "5S", "5C", Reason::kDiscardBreaksEaten, "5♣", "5♠"},
      {"5S 5C 5D 9H KS", "5S", "KS", Reason::kNone, "", ""},
      {"5S 5C 5D 9H KS", "", "5C", Reason::kNone, "", ""},
      // 7H melds with 7S 7D without the run, so the run's cards are free to go.
      {"5H 6H 7H 7S 7D KC", "7H", "5H", Reason::kNone, "", ""},
      {"5H 6H 7H 7S KC", "7H", "5H", Reason::kDiscardBreaksEaten, "5♥", "7♥"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(row.hand) + " / " + (row.chosen != nullptr ? row.chosen : "-"));
    const Refusal refusal = DiscardRefusal(MakeSeat(row.hand, row.eaten), CardOrNone(row.chosen));
    EXPECT_EQ(refusal.reason, row.reason);
    EXPECT_EQ(CardFaces(refusal.cards), row.cards);
    EXPECT_EQ(CardFaces(refusal.eaten), row.eaten_named);
  }
}

TEST_F(MoveRefusalsTest, AnEatIsRefusedExactlyWhenTheRuleRefusesItAndSaysWhichPartFailed) {
  struct Row {
    const char* hand;
    const char* eaten;
    const char* offered;
    Reason reason;
    const char* message_cards;
  };
  const Row rows[] = {
      {"6S 6C 9H 10H KS", "", nullptr, Reason::kNothingToEat, ""},
      {"6S 6C 9H 10H KS", "", "KD", Reason::kEatMakesNoMeld, "K♦"},
      {"6S 6C 9H 10H KS", "", "6D", Reason::kNone, ""},
      {"6S 6C 9H 10H KS", "", "JH", Reason::kNone, ""},
      // The only meld of 6D holds the eaten 6S too.
      {"6S 6C 9H 10H KS", "6S", "6D", Reason::kEatSharesEatenMeld, "6♦"},
      // With 9H 10H eaten into a run of its own, 8H or JH would share it.
      {"6S 6C 9H 10H JH KS", "JH", "8H", Reason::kEatSharesEatenMeld, "8♥"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(row.hand) + " / " + (row.offered != nullptr ? row.offered : "-"));
    const Seat seat = MakeSeat(row.hand, row.eaten);
    const CardModel* offered = CardOrNone(row.offered);
    const bool allowed = CanEatCard(seat, offered);
    const Refusal refusal = EatRefusal(seat, offered, allowed);
    EXPECT_EQ(refusal.reason, row.reason);
    EXPECT_EQ(allowed, row.reason == Reason::kNone);
    EXPECT_EQ(CardFaces(refusal.cards), row.message_cards);
    if (row.reason == Reason::kEatSharesEatenMeld) {
      EXPECT_EQ(CardFaces(refusal.eaten), CardFaces(Cards(row.eaten)));
    }
  }
}

TEST_F(MoveRefusalsTest, OnlyWholeMeldsHoldingEveryEatenCardAreLaidAndTheCardsLeftOverAreNamed) {
  struct Row {
    const char* raised;
    const char* eaten;
    Reason reason;
    const char* named;  // the faces the reason names (cards, or eaten cards)
    std::vector<std::string> laid;
  };
  const std::vector<Row> rows = {
      {"", "", Reason::kNone, "", {}},  // nothing raised, nothing eaten: nothing laid
      {"5S 5C 5D", "5S", Reason::kNone, "", {"5S 5C 5D"}},
      {"3H 4H 5H 6H 8S 8C 8D", "", Reason::kNone, "", {"3H 4H 5H 6H", "8S 8C 8D"}},
      {"7H 9H", "", Reason::kNotWholeMelds, "7♥ 9♥", {}},
      {"5S 5C 5D 9H", "", Reason::kNotWholeMelds, "9♥", {}},
      {"3H 4H 5H 6H 9C QD", "", Reason::kNotWholeMelds, "9♣ Q♦", {}},
      // Honouring the eaten 5S: its meld and the run, QC left over.
      {"5S 5C 5D 9H 10H JH QC", "5S", Reason::kNotWholeMelds, "Q♣", {}},
      {"5S 5D", "5S", Reason::kNotWholeMelds, "5♠ 5♦", {}},
      {"", "5S", Reason::kEatenNotLaid, "5♠", {}},
      {"5C 5D 5H", "5S", Reason::kEatenNotLaid, "5♠", {}},
      // Four of a kind is one meld, and two eaten cards may not share one.
      {"5S 5C 5D 5H", "5S 5H", Reason::kEatenShareMeld, "5♠ 5♥", {}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(row.raised) + " / eaten " + row.eaten);
    const LayDownPlan plan = PlanLayDown(Cards(row.raised), Cards(row.eaten));
    EXPECT_EQ(plan.refusal.reason, row.reason);
    const CardList& named = plan.refusal.cards.empty() ? plan.refusal.eaten : plan.refusal.cards;
    EXPECT_EQ(CardFaces(named), row.named);
    if (row.laid.empty()) {
      EXPECT_FALSE(plan.arrangement);
    } else {
      ASSERT_TRUE(plan.arrangement);
      std::vector<std::string> laid = Codes(*plan.arrangement);
      std::sort(laid.begin(), laid.end());
      std::vector<std::string> expected = row.laid;
      std::sort(expected.begin(), expected.end());
      EXPECT_EQ(laid, expected);
    }
  }
}

TEST_F(MoveRefusalsTest, ACardCanBeSentWhenItExtendsAMeldOnTheTableAsItLiesNow) {
  const PhomModel mine = Melds({"9S 9C 9D"});
  const PhomModel theirs = Melds({"3H 4H 5H", "7C 7D 7H 7S"});
  const std::vector<const PhomModel*> laid = {&mine, &theirs};
  struct Row {
    const char* hand;
    const char* sendable;
  };
  const Row rows[] = {
      {"KD 10C QS", ""}, {"9H 2H 6H KC", "9H 2H 6H"},  // a fourth nine, and the run at either end
      {"6H 7H", "6H"},                                 // 7H fits only once 6H has been sent
      {"8C 2D", ""},                                   // four sevens take no fifth card of any kind
      {"", ""},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.hand);
    EXPECT_EQ(CardCodes(SendableCards(Cards(row.hand), laid)), row.sendable);
    EXPECT_EQ(SendRefusal(Cards(row.hand), laid).reason,
              std::string(row.sendable).empty() ? Reason::kNothingToSend : Reason::kNone);
  }
  EXPECT_EQ(SendRefusal(Cards("6H"), {}).reason, Reason::kNothingToSend) << "no meld laid yet";
}

}  // namespace
}  // namespace phom
