// The win check as a table of known answers: each kind of win, the card just taken that must
// make a meld, eaten cards kept in separate melds, the cards laid before, and the moments at
// which a seat holding cards cannot win.
#include "cards/u_check.h"

#include <gtest/gtest.h>

#include "support/cards_fixture.h"

namespace phom {
namespace {

class UCheckTest : public testing::CardsTest {};

TEST_F(UCheckTest, TheCheckAnswersTheKindOfWinAndTheMeldsItLays) {
  enum class When { kFirstTurn, kJustTook, kAfterLaying };
  const struct {
    const char* name;
    const char* hand;
    const char* eaten;
    const char* taken;  // with kJustTook
    int laid;
    When when;
    LoaiU kind;
    int laidNow;  // cards the win lays from the hand
  } kCases[] = {
      {"dealt ten, all in melds", "AS AC AD 5S 6S 7S 9H 9S 9C 9D", "", "", 0, When::kFirstTurn,
       LoaiU::UTRON, 10},
      {"dealt nine, all in melds: only ordinary", "AS AC AD 5S 6S 7S 9H 9S 9C", "", "", 0,
       When::kFirstTurn, LoaiU::UTHUONG, 9},
      {"dealt ten, one over", "AS AC AD 5S 6S 7S 9H 9S 9C KD", "", "", 0, When::kFirstTurn,
       LoaiU::UTHUONG, 9},
      {"dealt ten, two over", "AS AC AD 5S 6S 7S 9H 9S QC KD", "", "", 0, When::kFirstTurn,
       LoaiU::NONE, 0},
      {"the taken card completes the hand", "AS AC AD 5S 6S 7S 9H 9S 9C KD", "", "9C", 0,
       When::kJustTook, LoaiU::UTHUONG, 9},
      {"the taken card makes no meld", "AS AC AD 5S 6S 7S 9H 9S 9C KD", "", "KD", 0,
       When::kJustTook, LoaiU::NONE, 0},
      {"two eaten cards may not share a meld", "4S 5S 6S 9H 9S 9C JD QD KD 2C", "4S 5S", "5S", 0,
       When::kJustTook, LoaiU::NONE, 0},
      {"laid cards count: six and three make nine", "7H 8H 9H KD", "", "9H", 6, When::kJustTook,
       LoaiU::UTHUONG, 3},
      {"laid cards count: six and four in melds make a complete win", "7H 8H 9H 10H", "", "10H", 6,
       When::kJustTook, LoaiU::UTRON, 4},
      {"three laid and three now are too few", "7H 8H 9H KD", "", "9H", 3, When::kJustTook,
       LoaiU::NONE, 0},
      {"an emptied hand wins", "", "", "", 9, When::kAfterLaying, LoaiU::UTHUONG, 0},
      {"after laying, a hand with cards cannot win", "7H 8H 9H", "", "", 6, When::kAfterLaying,
       LoaiU::NONE, 0},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    UCheck check;
    check.seat.list_hold = Cards(c.hand);
    check.seat.list_eat = Cards(c.eaten);
    check.laid_cards = c.laid;
    check.just_took = c.when == When::kJustTook;
    check.first_turn = c.when == When::kFirstTurn;
    if (*c.taken != '\0') check.cardVuaLay = Card(c.taken);
    const UOutcome outcome = KiemTraU(check);
    EXPECT_EQ(outcome.kind, c.kind);
    EXPECT_EQ(outcome.lay ? outcome.lay->GetTongBai() : 0, c.laidNow);
    if (outcome.lay) {
      for (const CardModel* eaten : check.seat.list_eat) {
        int melds_with_it = 0;
        for (const CardListPtr& meld : outcome.lay->list_phom)
          melds_with_it += Contains(*meld, eaten);
        EXPECT_EQ(melds_with_it, 1) << "an eaten card is laid in exactly one meld";
      }
    }
    // The quick answer, when it gives one, is the check's own.
    if (const std::optional<UOutcome> quick = KiemTraUWithoutSearch(check)) {
      EXPECT_EQ(quick->kind, outcome.kind);
    }
  }
}

TEST_F(UCheckTest, ADealtHandWinsWithoutPartnersFromEightLooseCards) {
  const struct {
    const char* hand;
    bool wins;
  } kCases[] = {
      // No two cards share a number or lie within two of each other in one suit.
      {"AS 4S 7S 10S 2C 5C 8C JC KD", true},
      // K and A are no partners: the ace counts low only.
      {"AS KS 4C 7C 10C 2D 5D 8D JD", true},
      // Two partners (AS 2S, 8C 8D) leave five without: no win.
      {"AS 2S 8C 8D 4H 7H 10H JC KD", false},
      // One pair leaves seven.
      {"AS AC 4S 7S 10S 5C 8C JC KD", false},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.hand);
    EXPECT_EQ(KiemTraUKhan(Cards(c.hand)), c.wins);
  }
}

}  // namespace
}  // namespace phom
