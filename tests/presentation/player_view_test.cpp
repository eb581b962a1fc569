// Seat views: rows by code, clearing before a refill, the lone meld in the middle row, the meld
// layouts by seat, and the fan at the end of a deal.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "presentation/player_view.h"
#include "table_fixture.h"

namespace phom::testing {
namespace {

using engine::Vector3;

class PlayerViewTest : public TableTest {
 protected:
  // Hands out the table's own seat, not a copy, so cards left in it by one loop case are still
  // there in the next.
  PlayerView& Seat(int seat) { return *table.playerViews[static_cast<std::size_t>(seat)]; }

  // Every row of the seat gets one card, so a test can see which rows a call empties.
  void FillEveryRow(PlayerView& seat) {
    // Six different cards, one for each row, as a card view has one parent at a time.
    const std::vector<CardView*> cards = Views("AS 2S 3S 4S 5S 6S");
    ListCardView* rows[] = {seat.listHold,    seat.listOut,     seat.listEat,
                            seat.listPhom[0], seat.listPhom[1], seat.listPhom[2]};
    for (int r = 0; r < 6; ++r) rows[r]->AddCardView(*cards[static_cast<std::size_t>(r)]);
  }

  // What the seat's model events do when a row of melds is refilled: clear, add by code, sort.
  void LayMelds(PlayerView& seat, const PhomModel& phom) {
    // Code 3 empties all three meld rows at once. Without it, cards from an earlier call would
    // stay in their rows and mix with the new melds.
    seat.SetUnChildToSort(3);
    for (std::size_t k = 0; k < phom.list_phom.size(); ++k) {
      for (const CardModel* card : *phom.list_phom[k]) {
        // Meld row k has code 3 + k, and taking 3 off again gives its place in listPhom. With
        // three such rows, the model may hold at most three melds.
        const int code = 3 + static_cast<int>(k);
        seat.listPhom[static_cast<std::size_t>(code - 3)]->AddCardView(
            *views[static_cast<std::size_t>(BoardModel::BoardIndex(card->number, card->Suit()))]);
      }
    }
    // Runs after the rows are filled because it works on the cards in them. A lone meld was just
    // added to row 0, and it is this call that brings it to the middle row.
    seat.SortPhom(phom);
    Settle();
  }

  // A copy of the row's list, compared with the expected views as pointers, so both the cards and
  // their order have to match.
  static std::vector<CardView*> Of(const ListCardView* row) { return row->listCardViews; }
};

TEST_F(PlayerViewTest, RowsComeFromTheSeatsChildrenAndTheSeatNumberFromItsPlace) {
  for (int s = 0; s < 4; ++s) {
    PlayerView& seat = Seat(s);
    // The rows are found by child position: 0 is the hand, 1 the discards, 2 the eaten cards and 3
    // to 5 the melds. Reordering a seat's children in the scene would hand every caller the wrong
    // rows.
    engine::GameObject& object = seat.gameObject();
    EXPECT_EQ(seat.index, s);
    EXPECT_EQ(seat.listHold, object.child(0)->GetComponent<ListCardView>());
    EXPECT_EQ(seat.listOut, object.child(1)->GetComponent<ListCardView>());
    EXPECT_EQ(seat.listEat, object.child(2)->GetComponent<ListCardView>());
    for (int p = 0; p < 3; ++p) {
      EXPECT_EQ(seat.listPhom[static_cast<std::size_t>(p)],
                object.child(3 + p)->GetComponent<ListCardView>());
    }
  }
}

TEST_F(PlayerViewTest, OnlyCodesZeroToTwoNameARow) {
  PlayerView& seat = Seat(2);
  // Codes 3 to 5 stand for meld rows when clearing, yet the lookup gives null for them, just as
  // for −1 and 6. Code that wants a meld row goes through listPhom, and a caller of the lookup has
  // to expect null.
  const struct {
    int code;
    ListCardView* row;
  } cases[] = {{-1, nullptr}, {0, seat.listHold}, {1, seat.listOut}, {2, seat.listEat},
               {3, nullptr},  {4, nullptr},       {5, nullptr},      {6, nullptr}};
  for (const auto& c : cases) EXPECT_EQ(seat.GetListByIndex(c.code), c.row) << "code " << c.code;
}

TEST_F(PlayerViewTest, ClearingACodeEmptiesItsRowOrAllMeldRows) {
  const struct {
    int code;
    std::vector<bool> emptied;  // hand, discards, eaten, meld rows 0 to 2
  } cases[] = {
      {0, {true, false, false, false, false, false}},
      {1, {false, true, false, false, false, false}},
      {2, {false, false, true, false, false, false}},
      {3, {false, false, false, true, true, true}},
      {5, {false, false, false, true, true, true}},
      {-1, {false, false, false, false, false, false}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << "code " << c.code);
    PlayerView& seat = Seat(1);
    seat.Clear();
    FillEveryRow(seat);
    seat.SetUnChildToSort(c.code);
    const ListCardView* rows[] = {seat.listHold,    seat.listOut,     seat.listEat,
                                  seat.listPhom[0], seat.listPhom[1], seat.listPhom[2]};
    // An emptied row keeps its card as a child until the card is listed again or let go.
    for (int r = 0; r < 6; ++r) {
      EXPECT_EQ(rows[r]->listCardViews.empty(), c.emptied[static_cast<std::size_t>(r)])
          << "row " << r;
      EXPECT_EQ(rows[r]->gameObject().childCount(), 1) << "row " << r;
    }
  }
}

TEST_F(PlayerViewTest, ALoneMeldShowsInTheMiddleRow) {
  PlayerView& seat = Seat(0);
  LayMelds(seat, Melds({"5S 5D 5H"}));
  EXPECT_TRUE(Of(seat.listPhom[0]).empty());
  // The melds are added from row 0 on, so finding the cards here means they were moved when the
  // rows were sorted.
  EXPECT_EQ(Of(seat.listPhom[1]), Views("5S 5D 5H"));
  EXPECT_TRUE(Of(seat.listPhom[2]).empty());
  const ListCardView& middle = *seat.listPhom[1];
  const Vector3 row = middle.gameObject().position();
  const int base = middle.gameObject().GetComponent<engine::SpriteRenderer>()->sortingOrder();
  for (int i = 0; i < 3; ++i) {
    const CardView& card = *middle.listCardViews[static_cast<std::size_t>(i)];
    EXPECT_EQ(card.gameObject().parent(), &middle.gameObject());
    EXPECT_EQ(card.parent, &middle);
    // Centred at half a slot, in the middle row's band of draw orders.
    EXPECT_TRUE(Near(
        card.gameObject().position(),
        {row.x + static_cast<float>(i - 1) * 0.5f * middle.width, row.y, static_cast<float>(-i)}));
    // The middle row is meld row 1, so its cards start ten above the row's own draw order.
    EXPECT_EQ(card.renderer()->sortingOrder(), base + 10 + i);
  }

  // A second meld: the rows are rebuilt and fill from the first.
  LayMelds(seat, Melds({"5S 5D 5H", "8C 9C 10C"}));
  EXPECT_EQ(Of(seat.listPhom[0]), Views("5S 5D 5H"));
  EXPECT_EQ(Of(seat.listPhom[1]), Views("8C 9C 10C"));
  EXPECT_TRUE(Of(seat.listPhom[2]).empty());
  // Exactly the three cards of this meld: none was left behind or attached twice by the move to
  // the middle row and back.
  EXPECT_EQ(seat.listPhom[0]->gameObject().childCount(), 3);
}

TEST_F(PlayerViewTest, MeldRowsAlignBySeat) {
  const struct {
    int seat;
    // Three cards at half a slot span one slot. Seats 0 and 2 are centred, from −0.5 to 0.5; seat
    // 1 ends at the row, from −1 to 0; seat 3 starts there, from 0 to 1.
    float first, last;  // offsets of the first and last card from the row, in slot widths
  } cases[] = {{0, -0.5f, 0.5f}, {1, -1, 0}, {2, -0.5f, 0.5f}, {3, 0, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << "seat " << c.seat);
    PlayerView& seat = Seat(c.seat);
    LayMelds(seat, Melds({"3H 4H 5H", "JS JC JD"}));
    // Two melds fill rows 0 and 1. Row 2 stays empty, and taking its front or back card would be
    // undefined behaviour.
    for (int p = 0; p < 2; ++p) {
      const ListCardView& row = *seat.listPhom[static_cast<std::size_t>(p)];
      const float x = row.gameObject().position().x;
      EXPECT_NEAR(row.listCardViews.front()->gameObject().position().x, x + c.first * row.width,
                  kTolerance);
      EXPECT_NEAR(row.listCardViews.back()->gameObject().position().x, x + c.last * row.width,
                  kTolerance);
      const int base = row.gameObject().GetComponent<engine::SpriteRenderer>()->sortingOrder();
      for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(row.listCardViews[static_cast<std::size_t>(i)]->renderer()->sortingOrder(),
                  base + 10 * p + i);
      }
    }
    // The next seat lays the same cards, so this one gives them up first.
    seat.Clear();
  }
}

TEST_F(PlayerViewTest, EndOfDealFansComputerHandsOnly) {
  const struct {
    int seat;
    bool moves, vertical;
    // The step between cards as a share of the slot: its height for the upright fans of seats 1
    // and 3, its width for seat 2. Seat 0 does not move, so its value is not used.
    float d;
  } cases[] = {
      {0, false, false, 0}, {1, true, true, 0.7f}, {2, true, false, 0.5f}, {3, true, true, 0.7f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << "seat " << c.seat);
    PlayerView& seat = Seat(c.seat);
    ListCardView& hand = *seat.listHold;
    const std::vector<CardView*> cards = Views("2H 5C 9S KD");
    Fill(hand, cards);
    // Every case starts from a pile, so seat 0 passes only if its cards are still piled on the row
    // afterwards.
    hand.MoveToParent();  // the computer's pile during play
    Settle();
    seat.XoeBai();
    Settle();
    const Vector3 row = hand.gameObject().position();
    for (int i = 0; i < 4; ++i) {
      // Four cards: offsets (i - 2) * d + d / 2 slots.
      const float offset = (static_cast<float>(i - 2) * c.d + 0.5f * c.d);
      // Starts as the row's own place, which is already the answer for seat 0. For the others one
      // axis is shifted: with a step of 0.7 the four offsets are −1.05, −0.35, 0.35 and 1.05 slot
      // heights, with later cards higher up.
      Vector3 expected = row;
      if (c.moves) {
        expected.z = static_cast<float>(-i);
        (c.vertical ? expected.y : expected.x) += offset * (c.vertical ? hand.height : hand.width);
      }
      EXPECT_TRUE(Near(cards[static_cast<std::size_t>(i)]->gameObject().position(), expected))
          << "card " << i;
    }
    seat.Clear();
  }
}

TEST_F(PlayerViewTest, ClearEmptiesAllSixRows) {
  PlayerView& seat = Seat(2);
  FillEveryRow(seat);
  seat.Clear();
  // Goes through the seat's children instead of its named fields, so that the scene and each row's
  // list are both seen to be empty.
  for (int r = 0; r < 6; ++r) {
    EXPECT_EQ(seat.gameObject().child(r)->childCount(), 0) << "row " << r;
    EXPECT_TRUE(seat.gameObject().child(r)->GetComponent<ListCardView>()->listCardViews.empty());
  }
  // The card from the hand row still exists and has no parent at all: clearing detaches cards and
  // does not destroy them.
  EXPECT_EQ(View("AS").gameObject().parent(), nullptr);
}

}  // namespace
}  // namespace phom::testing
