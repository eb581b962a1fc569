// What follows a move without a decision, in hand-made positions: the eat's payment and the
// discard it moves, the win checks and the melds they lay, the payments of a win and of the
// deck's end, the send step; and the first turn's instant wins. Each case lists the moves made
// (each must be legal) and every event the model records for them.
#include <gtest/gtest.h>

#include <optional>

#include "position_fixture.h"
#include "search/apply.h"
#include "search/deal_start.h"

namespace phom::search {
namespace {

using testing::EventTexts;
using testing::MoveOf;
using testing::Position;
using testing::PositionText;

// The part of the state checked when a case's last move leaves the deal running: the step now
// open, the seat to move, and the seat that is first to lay down, which an eat can shift.
struct After {
  Step step;
  int current;
  int first_to_lay;
};

// One deal fragment. Moves are played in order from the position, and events must match the whole
// record exactly, so an extra or missing payment fails as surely as a wrong one.
struct ApplyCase {
  const char* name;
  PositionText position;
  std::vector<std::string> moves;
  std::vector<std::string> events;
  std::optional<After> after = std::nullopt;  // none: the deal is over
};

// Each case gets its own state and an empty record, so cases cannot affect one another. An illegal
// move ends the whole function, leaving the later cases unplayed, while a failed comparison lets
// them run.
void ExpectPlays(const std::vector<ApplyCase>& cases) {
  for (const ApplyCase& c : cases) {
    SCOPED_TRACE(c.name);
    DealState state = Position(c.position);
    DealRecord record;
    for (const std::string& text : c.moves) {
      const Move move = MoveOf(text);
      ASSERT_TRUE(IsLegal(state, move)) << text;
      Apply(state, move, &record);
    }
    EXPECT_EQ(EventTexts(record), c.events);
    // With no expected state the case claims that its last move ended the deal, so step and seats
    // are not compared.
    if (!c.after) {
      EXPECT_TRUE(state.over());
      continue;
    }
    EXPECT_EQ(state.step, c.after->step);
    EXPECT_EQ(state.current, c.after->current);
    EXPECT_EQ(state.first_to_lay, c.after->first_to_lay);
  }
}

// Hands for the seats that only count their points at the end: 5, 13 and 1.
PositionText Around(int current, Step step, const std::string& deck) {
  PositionText position{.deck = deck, .current = current, .step = step};
  const std::array<std::string, 3> others = {"2D 3D", "KC", "AH"};
  // k advances only past the other seats, so the three hands go out in seat order: with current 1,
  // seats 0, 2 and 3 hold 5, 13 and 1 points; with current 2, seats 0, 1 and 3 do. The current
  // seat's hand stays empty for the caller to fill.
  for (int i = 0, k = 0; i < kSeatCount; ++i) {
    if (i != current) position.seats[i].hand = others[k++];
  }
  return position;
}

// Amounts are in chips at two to a stake, so 8 is four stakes and 4 is two. In the second case the
// 4C leaves seat 1's row one card short, and seat 0's 8S moves there; first to lay down then
// passes from seat 0 to 1. In the first case the gap is in seat 0's own row, so no card moves.
TEST(ApplyTest, AnEatPaysAndFillsTheGapInTheOrderOfLayingDown) {
  PositionText last_of_row = Around(1, Step::kTake, "KH 6D");
  last_of_row.seats[0].out = "2C 9H 3D 7C";
  last_of_row.seats[1].hand = "7S 7D KC QD 2S 8H 10D JS AC";

  PositionText second_eat = Around(2, Step::kTake, "5H 6D");
  second_eat.seats[0].out = "JH 8S";
  second_eat.seats[1].out = "9D 4C";
  second_eat.seats[2] = {"4S 4D QS QC QD 2H 6C 9S 10H", "QS"};

  ExpectPlays({
      {"the last discard of a full row costs four stakes; its own seat moves nothing",
       last_of_row,
       {"eat"},
       {"eat 1 7C from 0", "pay 0>1 8 eat_last"},
       After{Step::kDiscard, 1, 1}},
      {"two stakes a card eaten; the first-to-lay-down seat hands over its last discard",
       second_eat,
       {"eat"},
       {"eat 2 4C from 1", "pay 1>2 4 eat", "move 8S 0>1"},
       After{Step::kDiscard, 2, 1}},
  });
}

// The deck's leftmost card is drawn first, here 9H. It makes 4 + 3 + 3 cards of melds in the
// complete hand; in the other, three melds of three leave KH, hence the winner's 13 points.
TEST(ApplyTest, ATakeThatCompletesTheHandLaysItsMeldsAndWins) {
  PositionText complete = Around(1, Step::kTake, "9H 6D");
  complete.seats[1].hand = "3S 4S 5S 6S 7C 7D 7H 9C 9D";

  PositionText one_over = Around(1, Step::kTake, "9H 6D");
  one_over.seats[1].hand = "3S 4S 5S 7C 7D 7H 9C 9D KH";

  // Two eaten cards already sit in the fives and the eights, and 4C joins 2C 3C as the third. The
  // 38 chips are the ordinary win of all three losers, 3 x 10, plus 8 for the row; with the 8 for
  // the eat, seat 0 drops by 46 to 4954.
  PositionText third_eat = Around(1, Step::kTake, "KH 6D");
  third_eat.seats[0].out = "9S KD QH 4C";
  third_eat.seats[1] = {"5S 5D 5H 8S 8C 8D 2C 3C JH", "5H 8D"};

  ExpectPlays({
      {"every card in melds: a complete win (ù tròn), ten stakes from each seat",
       complete,
       {"draw"},
       {"draw 1 9H", "lay 1 3S 4S 5S 6S | 7C 7D 7H | 9C 9D 9H |", "pay 0>1 20 win",
        "pay 2>1 20 win", "pay 3>1 20 win",
        "end UTRON 1 points 5 0 13 1 chips 4980 5060 4980 4980"}},
      {"one card over: an ordinary win (ù thường), five stakes from each seat",
       one_over,
       {"draw"},
       {"draw 1 9H", "lay 1 9C 9D 9H | 3S 4S 5S | 7C 7D 7H |", "pay 0>1 10 win", "pay 2>1 10 win",
        "pay 3>1 10 win", "end UTHUONG 1 points 5 13 13 1 chips 4990 5030 4990 4990"}},
      {"a third eaten card makes the seat before pay for the table, four stakes for its row "
       "of three",
       third_eat,
       {"eat"},
       {"eat 1 4C from 0", "pay 0>1 8 eat_last", "lay 1 2C 3C 4C | 5S 5D 5H | 8S 8C 8D |",
        "pay 0>1 38 table", "end UTHUONG 1 points 5 11 13 1 chips 4954 5046 5000 5000"}},
  });
}

// The seat lays only 3S 4S 5S although it also holds 6S, which keeps a card that fits the new meld
// for the send step. A send names the card, the seat and the index of the meld there. Ending the
// step records no event of its own.
TEST(ApplyTest, ALayDownOpensTheSendStepOnlyWhenASendCanFollow) {
  PositionText lay = Around(1, Step::kLayDown, "KH 6D");
  lay.seats[1] = {"3S 4S 5S 9C KD 2H JC QD 6S", "", "2C 9H 3D 6C"};
  PositionText lay_without_sending = lay;
  lay_without_sending.send_cards = false;

  // The meld is already on the table and 6S is the whole hand, so sending it leaves nothing to
  // count: seat 2 ends with 0 points.
  PositionText last_card = Around(2, Step::kSend, "KH 6D");
  last_card.seats[2] = {"6S", "", "2C 9H 3D 6C", {"3S 4S 5S"}};

  ExpectPlays({
      {"a meld laid and cards left: the send step",
       lay,
       {"lay 3S 4S 5S"},
       {"lay 1 3S 4S 5S |"},
       After{Step::kSend, 1, 0}},
      {"sending off: the turn passes",
       lay_without_sending,
       {"lay 3S 4S 5S"},
       {"lay 1 3S 4S 5S |"},
       After{Step::kTake, 2, 0}},
      {"nothing laid: the turn passes", lay, {"lay"}, {"lay 1"}, After{Step::kTake, 2, 0}},
      {"a send, then the end of the step: the turn passes",
       lay,
       {"lay 3S 4S 5S", "send 6S 1 0", "end send"},
       {"lay 1 3S 4S 5S |", "send 1 6S to 1: 3S 4S 5S 6S"},
       After{Step::kTake, 2, 0}},
      {"the last card sent: an ordinary win",
       last_card,
       {"send 6S 2 0", "end send"},
       {"send 2 6S to 2: 3S 4S 5S 6S", "pay 0>2 10 win", "pay 1>2 10 win", "pay 3>2 10 win",
        "end UTHUONG 2 points 5 13 0 1 chips 4990 4990 5030 4990"}},
  });
}

// Seat 3 draws the only card left, and KS is the fourth card of its row, so it lays down next.
// With sending off, the deal ends right after that. Seat 3 then counts 9S JD QD 2C 6H 5D, which is
// 45.
TEST(ApplyTest, TheDeckRunningOutRanksTheSeatsAndTheyPayByPlace) {
  PositionText last_draw{.deck = "5D", .current = 3, .step = Step::kTake, .send_cards = false};
  last_draw.seats[0] = {"2S 3H", "", "4S 6S 9D JS", {"7S 7C 7D", "10H JH QH KH"}};
  last_draw.seats[1] = {"AS 2D 3S 6C 8D 9H JC KC QS", "", "5S 8H 10S 2H"};
  last_draw.seats[2] = {"KD QC AD", "", "3C 5C 9C 6D"};
  last_draw.seats[3] = {"4C 4D 4H 9S JD QD KS 2C 6H", "", "AH 8C 10C"};
  // Payments follow the ranking by points: 26 pays 2 chips and 45 pays 4. Seat 1 comes last with
  // 65 and pays 8 in place of the 6 a fourth place would cost. Seat 0 collects 14, and the end
  // names no winner, shown as -1.
  ExpectPlays({
      {"laid no meld (móm): four stakes; the others one stake a place",
       last_draw,
       {"draw", "discard KS", "lay 4C 4D 4H"},
       {"draw 3 5D", "discard 3 KS", "lay 3 4C 4D 4H |", "pay 2>0 2 place", "pay 3>0 4 place",
        "pay 1>0 8 no_meld", "end DECK -1 points 5 65 26 45 chips 5014 4992 4998 4996"}},
  });
}

}  // namespace
}  // namespace phom::search
