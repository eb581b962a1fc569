// The legal moves of hand-made positions, one table per step: which eats the rules allow, which
// discards keep every eaten card in a meld of its own, which arrangements may be laid, and which
// sends fit.
#include <gtest/gtest.h>

#include "position_fixture.h"

namespace phom::search {
namespace {

using testing::LegalTexts;
using testing::Position;
using testing::PositionText;

// The moves are compared as a whole list, so a case fails on a move too many as well as on one
// missing. They are sorted as text, not by card rank.
struct MovesCase {
  const char* name;
  PositionText position;
  std::vector<std::string> moves;  // sorted
};

// A mismatch does not stop the loop, so one run reports every failing case by its name.
void ExpectMoves(const std::vector<MovesCase>& cases) {
  for (const MovesCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(LegalTexts(Position(c.position)), c.moves);
  }
}

// Seat 1 takes; seat 0's row ends with the discard on offer.
PositionText Take(const std::string& offered_row, const std::string& hand,
                  const std::string& eaten = "") {
  // Seat 0 sits just before seat 1, which is why its last discard is the one on offer. The deck
  // holds cards, so drawing stays legal in every case built here.
  PositionText position{.deck = "KH 6D", .current = 1, .step = Step::kTake};
  position.seats[0].out = offered_row;
  position.seats[1] = {hand, eaten};
  return position;
}

// Having partners for the discard is not enough. With 5H already eaten, 5S 5D 5H 5C would be one
// meld around two eaten cards, and splitting it leaves one of them without partners, so 5C is
// refused. Once 6C 7C are in the hand, 5C takes the run and 5H keeps 5S 5D, and the eat is
// allowed.
TEST(LegalMovesTest, EatingNeedsAMeldThatEveryEatenCardCanStillLieIn) {
  ExpectMoves({
      {"the discard completes a same-number meld",
       Take("2C 9H 5H", "5S 5D KC QD 2S 8H 10D JS AC"),
       {"draw", "eat"}},
      {"the last discard of a four-card row",
       Take("2C 9H 3D 7C", "7S 7D KC QD 2S 8H 10D JS AC"),
       {"draw", "eat"}},
      {"the discard makes no meld with the hand",
       Take("9C", "5S 5D KC QD 2S 8H 10D JS AC"),
       {"draw"}},
      {"a run never wraps from the king to the ace",
       Take("AC", "QC KC 5D 7H 9S 2D 4H 6S 8D"),
       {"draw"}},
      {"the discard's only meld would hold the card eaten before too",
       Take("5C", "5S 5D 5H KC QD 2S 8H 10D JS", "5H"),
       {"draw"}},
      {"each eaten card keeps a meld of its own",
       Take("5C", "5S 5D 5H 6C 7C QD 2S 8H 10D", "5H"),
       {"draw", "eat"}},
  });
}

// Cards in the second argument must also be in the hand, since eaten only marks which of them were
// eaten.
PositionText Discard(const std::string& hand, const std::string& eaten) {
  PositionText position{.deck = "KH 6D", .current = 1, .step = Step::kDiscard};
  position.seats[1] = {hand, eaten};
  return position;
}

// A card may go if the rest still gives each eaten card its meld. In the two-meld case, throwing
// 3S leaves 5S 5D 5H and throwing 5D leaves 3S 4S 5S, so either is legal; 5S itself is not. With
// 5S and 7H both eaten, all six meld cards are held back.
TEST(LegalMovesTest, ADiscardMustLeaveEveryEatenCardInAMeldOfItsOwn) {
  ExpectMoves({
      {"without eaten cards every card may go",
       Discard("3S 4S 5S 9C KD", ""),
       {"discard 3S", "discard 4S", "discard 5S", "discard 9C", "discard KD"}},
      {"a card of the eaten card's only meld may not go",
       Discard("3S 4S 5S 9C KD 2H 7D JC QS 8H", "5S"),
       {"discard 2H", "discard 7D", "discard 8H", "discard 9C", "discard JC", "discard KD",
        "discard QS"}},
      {"the eaten card may keep either of two melds",
       Discard("3S 4S 5S 5D 5H 9C KD 2H 7D JC", "5S"),
       {"discard 2H", "discard 3S", "discard 4S", "discard 5D", "discard 5H", "discard 7D",
        "discard 9C", "discard JC", "discard KD"}},
      {"two eaten cards hold two melds",
       Discard("3S 4S 5S 7C 7D 7H 9C KD 2H JC", "5S 7H"),
       {"discard 2H", "discard 9C", "discard JC", "discard KD"}},
      // A seat that has laid down, eaten again and holds only that card's meld: every discard
      // breaks it, and the table's computer seats then throw any card.
      {"a hand of nothing but the eaten card's meld may throw any card",
       Discard("6C 7C 8C", "8C"),
       {"discard 6C", "discard 7C", "discard 8C"}},
  });
}

// The row already has four cards, the point at which the seat lays down.
PositionText LayDown(const std::string& hand, const std::string& eaten) {
  PositionText position{.deck = "KH 6D", .current = 1, .step = Step::kLayDown};
  position.seats[1] = {hand, eaten, "2C 9H 3D 6C"};
  return position;
}

// A bare lay means laying nothing. With 7H eaten, that choice and 3S 4S 5S alone both disappear,
// because each would leave 7H in the hand; adding the run to the sevens stays optional.
TEST(LegalMovesTest, ALayDownHoldsEveryEatenCardOrIsOneOfAnyArrangement) {
  ExpectMoves({
      {"an eaten card must be laid",
       LayDown("3S 4S 5S 7C 7D 7H 9C KD 2H", "7H"),
       {"lay 3S 4S 5S | 7C 7D 7H", "lay 7C 7D 7H"}},
      {"without eaten cards any arrangement, or nothing",
       LayDown("3S 4S 5S 7C 7D 7H 9C KD 2H", ""),
       {"lay", "lay 3S 4S 5S", "lay 3S 4S 5S | 7C 7D 7H", "lay 7C 7D 7H"}},
      {"a run of four lays whole or as either run of three",
       LayDown("3S 4S 5S 6S 9C KD 2H JC QD", ""),
       {"lay", "lay 3S 4S 5S", "lay 3S 4S 5S 6S", "lay 4S 5S 6S"}},
      {"a hand without melds lays nothing", LayDown("3S 5S 7C 9D JH KS 2C 4D 6H", ""), {"lay"}},
  });
}

// The numbers in a send are the seat and the index of its meld, so KD goes to seat 2's meld 1,
// after QD. The run 3S 4S 5S grows at either end, by 2S or 6S. The four aces are full, and 8D fits
// nothing, so neither appears in a send.
TEST(LegalMovesTest, ACardIsSentOntoAnyMeldItExtends) {
  PositionText send{.deck = "KH 6D", .current = 1, .step = Step::kSend};
  send.seats[1] = {"6S 9C 2S KD 8D", "", "2C 9H 3D 6C", {"3S 4S 5S"}};
  send.seats[2].melds = {"9S 9D 9H", "10D JD QD"};
  send.seats[3].melds = {"AC AD AH AS"};
  ExpectMoves({
      {"onto its own meld, another seat's, or not at all",
       send,
       {"end send", "send 2S 1 0", "send 6S 1 0", "send 9C 2 0", "send KD 2 1"}},
  });
  // 7S is the right suit, but 8S is missing between it and 9S; 8D has the right number in the
  // wrong suit. Ending the step is then the only move.
  PositionText gap{.deck = "KH 6D", .current = 3, .step = Step::kSend};
  gap.seats[3] = {"7S 8D", "", "2C 9H 3D 6C", {"9S 10S JS"}};
  ExpectMoves({{"a run takes no card across a gap", gap, {"end send"}}});
}

}  // namespace
}  // namespace phom::search
