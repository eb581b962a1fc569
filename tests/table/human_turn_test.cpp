// The human's turn through its controls and taps: the draw-or-eat offer with its guide arrows,
// choosing and discarding, laying down a selection, sending, sorting, and moving a card within
// the hand.
#include <gtest/gtest.h>

#include <algorithm>

#include "cards/hand_arrangement.h"
#include "presentation/dealer_controller.h"
#include "presentation/refusal_toast.h"
#include "presentation/shake.h"
#include "save/saved_deal.h"
#include "table/auto_player.h"
#include "table/refusal_messages.h"
#include "table_fixture.h"

namespace phom {
namespace {

using GameState = GameModel::GameState;
using TurnState = GameModel::TurnState;
using HumanStep = GameController::HumanStep;

// Seat 0 holds 5S 5C 5D and two runs' worth of partners; nobody's dealt hand wins at once.
const std::array<std::string, 4> kHands = {
    "5S 5C 5D 9H 10H 2C 7D KS QD 3H", "2S 3S 8S 9S 3C 4C 2D 4D 8H", "AS AC 4S 4H 7S 7H 8C 8D JC",
    "JS JD 10S 10C QH KH KD 9C 6H"};

class HumanTurnTest : public testing::TableTest {
 protected:
  // The human hosts and stands at its first discard step, ten cards in hand.
  void OpenAsHost() {
    DealAndOpen(0, kHands);
    ASSERT_EQ(controller().awaitingHuman(), HumanStep::kDanh);
    Frames(30);  // the hand's layout settles, so taps land where the cards are drawn
  }
  // Taps the card and lets its choice reach the controller.
  void Choose(const std::string& code) {
    Tap(*Card(code));
    Frames(1);
  }
  std::string Hand() const { return Codes(Seat(0).list_hold); }
  // The hand in the sort command's order.
  std::string Sorted() const {
    phom::Seat copy = Seat(0);
    SortPhomOfPlayer(copy);
    return Codes(copy.list_hold);
  }
};

TEST_F(HumanTurnTest, TheDiscardPressIsRefusedWithoutACardOrWithACardTheEatenCardsNeed) {
  OpenAsHost();
  // As if 5S had been eaten: it, and the cards its meld needs, must stay.
  Seat(0).list_eat = Cards("5S");
  struct Row {
    const char* name;
    const char* choose;  // nullptr: nothing chosen
    bool discards;
  };
  for (const Row& row :
       {Row{"nothing chosen", nullptr, false}, Row{"the eaten card", "5S", false},
        Row{"a card of the eaten card's meld", "5C", false}, Row{"a free card", "KS", true}}) {
    SCOPED_TRACE(row.name);
    if (row.choose != nullptr) {
      Choose(row.choose);
      ASSERT_EQ(controller().currentChooseCard, Card(row.choose));
      // The guide arrow stands over the chosen card.
      const engine::Vector3 card = controller().ViewOf(*Card(row.choose)).gameObject().position();
      EXPECT_TRUE(controller().imgArrowGuide->activeInHierarchy());
      // Over the card as it was when chosen: it is still rising to its raised height.
      const engine::Vector3 arrow = controller().imgArrowGuide->position();
      EXPECT_FLOAT_EQ(arrow.x, card.x);
      EXPECT_GE(arrow.y, card.y + 2.3f - CardView::kRaisedY);
      EXPECT_LE(arrow.y, card.y + 2.3f);
    }
    const std::string hand = Hand();
    ASSERT_TRUE(Press(ui().btnDanh));
    Frames(2);
    if (!row.discards) {
      EXPECT_EQ(Hand(), hand);
      EXPECT_TRUE(Seat(0).list_out.empty());
      EXPECT_EQ(model().turnState, TurnState::DANH);
      EXPECT_EQ(model().currentTurn, 0);
      continue;
    }
    EXPECT_EQ(Codes(Seat(0).list_out), row.choose);
    EXPECT_EQ(model().currentTurn, 1);
    EXPECT_EQ(controller().currentChooseCard, nullptr);
    EXPECT_FALSE(controller().imgArrowGuide->activeInHierarchy());
    EXPECT_FALSE(IsShown(ui().btnDanh));
  }
}

TEST_F(HumanTurnTest, TappingTheChosenCardAgainUnchoosesItAndAnotherCardTakesItsPlace) {
  OpenAsHost();
  Choose("KS");
  Choose("KS");
  EXPECT_EQ(controller().currentChooseCard, nullptr);
  EXPECT_FALSE(controller().imgArrowGuide->activeInHierarchy());
  Choose("QD");
  Choose("3H");
  EXPECT_EQ(controller().currentChooseCard, Card("3H"));
  Frames(30);
  EXPECT_EQ(controller().ViewOf(*Card("QD")).positionType, CardView::PositionType::DOWN);
  EXPECT_EQ(controller().ViewOf(*Card("3H")).positionType, CardView::PositionType::UP);
}

TEST_F(HumanTurnTest, TheLayDownPressIsIgnoredWhileTheSelectionLeavesAnEatenCardOut) {
  OpenAsHost();
  controller().StopAllRoutines();
  Seat(0).list_eat = Cards("5S");
  controller().SetHaBai();
  Frames(3);
  // The best arrangement is pre-selected and raised.
  EXPECT_EQ(Codes(controller().listChooseCard), "5S 5C 5D");
  EXPECT_TRUE(controller().canDownCards());
  EXPECT_TRUE(IsShown(ui().btnDownCard));
  Frames(30);

  Choose("5C");  // lowered: the selection no longer holds a meld for the eaten 5S
  EXPECT_EQ(Codes(controller().listChooseCard), "5S 5D");
  ASSERT_TRUE(Press(ui().btnDownCard));
  Frames(2);
  EXPECT_EQ(ui().toast->message(), "5♠ 5♦ không thành phỏm");
  EXPECT_TRUE(Seat(0).phom.list_phom.empty());
  EXPECT_EQ(model().turnState, TurnState::HA);
  EXPECT_EQ(controller().awaitingHuman(), HumanStep::kHa);

  Choose("5C");
  ASSERT_TRUE(Press(ui().btnDownCard));
  Frames(2);
  ASSERT_EQ(Seat(0).phom.list_phom.size(), 1u);
  EXPECT_EQ(Codes(*Seat(0).phom.list_phom[0]), "5S 5C 5D");
  EXPECT_TRUE(Seat(0).list_eat.empty());
  // Sending is on and the seat laid and still holds cards: the send step follows.
  EXPECT_EQ(model().turnState, TurnState::GUI);
  EXPECT_TRUE(controller().canDownCards());
  EXPECT_TRUE(controller().listChooseCard.empty());
  EXPECT_FALSE(IsShown(ui().btnDownCard));
  EXPECT_TRUE(IsShown(ui().btnGiveCard));
  // Nobody else has laid a meld and none of the hand extends 5S 5C 5D: the step is skipped.
  ASSERT_TRUE(Press(ui().btnKetThucGuiBai));
  Frames(2);
  EXPECT_FALSE(controller().canDownCards());
  EXPECT_FALSE(IsShown(ui().btnGiveCard));
  EXPECT_EQ(model().currentTurn, 1);
}

TEST_F(HumanTurnTest, WithNothingEatenASelectionWithoutAMeldLaysNothingAndEndsTheStep) {
  OpenAsHost();
  controller().StopAllRoutines();
  controller().SetHaBai();
  Frames(33);
  for (const char* code : {"5S", "5C", "5D"}) Choose(code);
  EXPECT_TRUE(controller().listChooseCard.empty());
  ASSERT_TRUE(Press(ui().btnDownCard));
  Frames(2);
  EXPECT_TRUE(Seat(0).phom.list_phom.empty());
  EXPECT_EQ(Seat(0).list_hold.size(), 10u);
  // No meld laid: no send step; the turn passes on.
  EXPECT_EQ(model().currentTurn, 1);
  EXPECT_EQ(model().turnState, TurnState::BOCHOACAN);
}

TEST_F(HumanTurnTest, ALayDownOfRaisedCardsThatAreNotWholeMeldsIsRefusedNamingTheCardsLeftOver) {
  OpenAsHost();
  controller().StopAllRoutines();
  controller().SetHaBai();
  Frames(33);
  struct Row {
    const char* toggle;  // tapped in turn before the press: raised ones lower, others rise
    const char* message;
  };
  // Each row starts from the selection the row before left.
  for (const Row& row :
       {Row{"9H 10H", "9♥ 10♥ không thành phỏm"}, Row{"5S 5C 5D", "9♥ 10♥ không thành phỏm"},
        Row{"10H 5S 5C 5D", "9♥ không thành phỏm"}}) {
    SCOPED_TRACE(row.toggle);
    for (CardModel* card : Cards(row.toggle)) Choose(CardCode(card));
    ASSERT_TRUE(Press(ui().btnDownCard));
    Frames(2);
    EXPECT_EQ(ui().toast->message(), row.message);
    EXPECT_TRUE(Seat(0).phom.list_phom.empty());
    EXPECT_EQ(Seat(0).list_hold.size(), 10u);
    EXPECT_EQ(controller().awaitingHuman(), HumanStep::kHa);
  }
  Choose("9H");
  ASSERT_TRUE(Press(ui().btnDownCard));
  Frames(2);
  ASSERT_EQ(Seat(0).phom.list_phom.size(), 1u);
  EXPECT_EQ(Codes(*Seat(0).phom.list_phom[0]), "5S 5C 5D");
  EXPECT_EQ(Hand(), "9H 10H 2C 7D KS QD 3H");
}

TEST_F(HumanTurnTest, TheSendControlLooksDimmedWhenNoCardOfTheHandFitsAMeldAndAPressSaysSo) {
  const auto shade = [this] {
    return ui().btnGiveCard->GetComponent<engine::SpriteRenderer>()->color().r;
  };
  for (const bool meld_on_table : {false, true}) {
    SCOPED_TRACE(meld_on_table ? "seat 1 has laid 10S JS QS" : "no other meld on the table");
    OpenAsHost();
    controller().StopAllRoutines();
    if (meld_on_table) {
      CardList run = Cards("10S JS QS");
      for (CardModel* card : run) std::erase(model().listCardOnTable, card);
      Seat(1).phom.AddPhom(MakeCardList(run));
    }
    controller().SetHaBai();
    Frames(33);
    ASSERT_TRUE(Press(ui().btnDownCard));
    ASSERT_TRUE(RunUntil([&] { return controller().awaitingHuman() == HumanStep::kGui; }));
    ASSERT_TRUE(IsShown(ui().btnGiveCard));
    ASSERT_TRUE(Press(ui().btnGiveCard));
    Frames(2);
    if (meld_on_table) {
      EXPECT_EQ(shade(), 1.0f);
      EXPECT_EQ(Codes(*Seat(1).phom.list_phom[0]), "10S JS QS KS") << "KS is sent";
      EXPECT_EQ(model().currentTurn, 1);
      continue;
    }
    EXPECT_LT(shade(), 0.6f);
    EXPECT_EQ(ui().toast->message(), "Không có lá nào gửi được");
    EXPECT_EQ(controller().awaitingHuman(), HumanStep::kGui);
    EXPECT_EQ(Seat(0).list_hold.size(), 7u);
    ASSERT_TRUE(Press(ui().btnKetThucGuiBai));
    Frames(2);
    EXPECT_EQ(model().currentTurn, 1);
  }
}

TEST_F(HumanTurnTest, SortingTwiceChangesTheHandOnceAndADiscardLetsItSortAgain) {
  StartDeal(0, kHands);
  ASSERT_TRUE(RunUntil([&] { return model().listCardOnTable.size() == 15; }));
  const std::string dealt = Hand();
  controller().SortListForMainPlayer();  // while dealing: nothing
  EXPECT_EQ(Hand(), dealt);
  ASSERT_TRUE(RunUntil([&] { return controller().awaitingHuman() == HumanStep::kDanh; }));
  Frames(30);

  ASSERT_TRUE(Press(ui().btnXep));
  EXPECT_EQ(Hand(), Sorted());
  EXPECT_NE(Hand(), dealt);
  // The hand is put out of order behind the controller's back: a second press must not touch it.
  std::reverse(Seat(0).list_hold.begin(), Seat(0).list_hold.end());
  const std::string reversed = Hand();
  ASSERT_TRUE(Press(ui().btnXep));
  EXPECT_EQ(Hand(), reversed);
  EXPECT_EQ(controller().refusals(), 1) << "only the sort while dealing was refused";

  Frames(30);
  Choose("KS");
  ASSERT_TRUE(Press(ui().btnDanh));
  Frames(1);
  const std::string unsorted = Hand();
  ASSERT_TRUE(Press(ui().btnXep));
  EXPECT_EQ(Hand(), Sorted());
  EXPECT_NE(Hand(), unsorted);
}

TEST_F(HumanTurnTest, ACardMovedWithinTheHandKeepsItsPlaceInTheSavedDealUntilASort) {
  OpenAsHost();
  const auto saved = [&] {
    Frames(2);
    return Codes(ReadSavedDeal(engine.prefs(), model().boardModel).seats[0].list_hold);
  };
  const auto shown = [&] {
    Frames(40);
    CardList cards = Seat(0).list_hold;
    std::sort(cards.begin(), cards.end(), [&](const CardModel* a, const CardModel* b) {
      return controller().ViewOf(*a).gameObject().position().x <
             controller().ViewOf(*b).gameObject().position().x;
    });
    return Codes(cards);
  };
  struct Row {
    const char* what;
    const char* card;
    int to;
    const char* hand;
  };
  const Row rows[] = {
      {"to the right", "5S", 3, "5C 5D 9H 5S 10H 2C 7D KS QD 3H"},
      {"to the left", "3H", 0, "3H 5C 5D 9H 5S 10H 2C 7D KS QD"},
      {"past the end, to the last place", "5C", 42, "3H 5D 9H 5S 10H 2C 7D KS QD 5C"},
      {"where it was", "9H", 2, "3H 5D 9H 5S 10H 2C 7D KS QD 5C"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    controller().MoveInHandForMainPlayer(controller().ViewOf(*Card(row.card)), row.to);
    EXPECT_EQ(Hand(), row.hand);
    EXPECT_EQ(saved(), row.hand);
    EXPECT_EQ(shown(), row.hand) << "the row is laid out in the new order";
  }
  EXPECT_EQ(controller().refusals(), 0);
  // A sort after a move sorts again.
  ASSERT_TRUE(Press(ui().btnXep));
  EXPECT_EQ(Hand(), Sorted());
  const std::string sorted = Hand();
  controller().MoveInHandForMainPlayer(controller().ViewOf(*Seat(0).list_hold.front()), 9);
  EXPECT_NE(Hand(), sorted);
  ASSERT_TRUE(Press(ui().btnXep));
  EXPECT_EQ(Hand(), sorted);

  // While the discard is carried out, the hand is not the player's to rearrange: refused as a
  // sort would be, the card shaken, the hand as it was.
  Frames(40);
  Choose("KS");
  ASSERT_TRUE(Press(ui().btnDanh));
  const Refusal expected = controller().PressRefusal(TableControl::kXep);
  ASSERT_TRUE(expected);
  const std::string before = Hand();
  CardView& moved = controller().ViewOf(*Seat(0).list_hold.front());
  controller().MoveInHandForMainPlayer(moved, 5);
  EXPECT_EQ(Hand(), before);
  EXPECT_EQ(controller().refusals(), 1);
  EXPECT_EQ(controller().lastRefusal(), RefusalMessage(expected));
  Frames(1);
  const Shake* shake = moved.gameObject().GetComponent<Shake>();
  EXPECT_TRUE(shake != nullptr && shake->shaking());
}

class DrawOrEatTest : public HumanTurnTest {
 protected:
  // Seat 3 has just discarded 6D and the human, holding 6S and 6C, begins its turn.
  void OfferEat() {
    DealAndOpen(1, {"6S 6C 5D 9H 10H 2C 7D KS QD", "5S 5C QC 10D 7C JH 2H 3H 4S 9D",
                    "2S 3S 8S 9S 3C 4C 2D 4D 8H", "AS AC 4H 7S 7H 8C 8D JC JD"});
    controller().StopAllRoutines();
    CardModel* discard = Card("6D");
    std::erase(model().listCardOnTable, discard);
    Seat(3).list_out = {discard};
    Seat(3).SetViewListOut();
    model().currentTurn = 0;
    model().turnState = TurnState::BOCHOACAN;
    controller().BatDauLuot();
    Frames(2);  // the eating rule's answer, then the controls it shows
  }
  std::size_t Arrows() const {
    std::size_t alive = 0;
    for (const engine::ObjectRef& arrow : controller().listQuanLyArrow) alive += arrow ? 1 : 0;
    return alive;
  }
};

TEST_F(DrawOrEatTest, TheOfferArmsTheDeckAndTheEatableDiscardWithAnArrowEach) {
  OfferEat();
  EXPECT_EQ(controller().awaitingHuman(), HumanStep::kBocHoacAn);
  EXPECT_TRUE(IsShown(ui().btnGetCardFromBoard));
  EXPECT_TRUE(IsShown(ui().btnEat));
  EXPECT_TRUE(controller().Deck->GetComponent<DealerController>()->can_boc);
  EXPECT_EQ(controller().ViewOf(*Card("6D")).can_boc_hoac_an, 1);
  // The top card of the deck keeps no tap role of its own: the pile takes the taps.
  EXPECT_EQ(controller().ViewOf(*model().listCardOnTable.back()).can_boc_hoac_an, -1);
  EXPECT_EQ(Arrows(), 2u);
  EXPECT_EQ(controller().Deck->childCount(), 2) << "the counter label and the arrow";
}

TEST_F(DrawOrEatTest, EachWayToDrawOrEatTakesOneCardAndEndsTheOffer) {
  struct Row {
    const char* name;
    std::function<void()> act;
    bool eats;
  };
  const std::vector<Row> rows = {
      {"the draw control", [this] { Press(ui().btnGetCardFromBoard); }, false},
      {"the eat control", [this] { Press(ui().btnEat); }, true},
      {"a tap on the deck pile",
       [this] {
         const engine::Vector3 screen =
             engine.camera().WorldToScreen(PilePoint(*controller().Deck));
         engine.input().Tap({screen.x, screen.y});
       },
       false},
      {"a tap on the discard", [this] { Tap(*Card("6D")); }, true},
      {"both controls, twice",
       [this] {
         Press(ui().btnEat);
         Press(ui().btnGetCardFromBoard);
         Press(ui().btnEat);
       },
       true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    OfferEat();
    const std::size_t deck = model().listCardOnTable.size();
    const std::array<int, 4> before = Scores();
    row.act();
    Frames(3);
    EXPECT_EQ(Seat(0).list_hold.size(), 10u);
    EXPECT_EQ(model().listCardOnTable.size(), row.eats ? deck : deck - 1);
    EXPECT_EQ(Contains(Seat(0).list_eat, Card("6D")), row.eats);
    // The first eat of a deal costs the seat before one stake's worth: 2 chips.
    EXPECT_EQ(Scores()[0] - before[0], row.eats ? 2 : 0);
    EXPECT_EQ(Scores()[3] - before[3], row.eats ? -2 : 0);
    EXPECT_EQ(Arrows(), 0u);
    EXPECT_FALSE(controller().Deck->GetComponent<DealerController>()->can_boc);
    EXPECT_EQ(controller().ViewOf(*Card("6D")).can_boc_hoac_an, -1);
    EXPECT_FALSE(IsShown(ui().btnGetCardFromBoard));
    EXPECT_FALSE(IsShown(ui().btnEat));
    EXPECT_TRUE(IsShown(ui().btnDanh));
    EXPECT_EQ(model().turnState, TurnState::DANH);
  }
}

TEST_F(DrawOrEatTest, WithoutAnOfferTheDeckAndTheControlsDoNothing) {
  DealAndOpen(1);  // seat 1 hosts: the human's turn is three seats away
  const std::size_t deck = model().listCardOnTable.size();
  const engine::Vector3 pile = engine.camera().WorldToScreen(PilePoint(*controller().Deck));
  engine.input().Tap({pile.x, pile.y});
  ui().onClickBoc();
  ui().onClickAn();
  ui().onClickDanh();
  ui().onClickHa();
  ui().onClickGuiBai();
  ui().onClickKetThucGuiBai();
  Frames(2);
  EXPECT_EQ(model().listCardOnTable.size(), deck);
  EXPECT_EQ(Seat(0).list_hold.size(), 9u);
  EXPECT_TRUE(Seat(0).list_out.empty());
  EXPECT_EQ(model().currentTurn, 1);
}

}  // namespace
}  // namespace phom
