// Card rows: every layout's places and draw orders, raised cards in a centred row, the pile,
// and how cards join and leave a row.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "presentation/view_utilities.h"
#include "table_fixture.h"

namespace phom::testing {
namespace {

using engine::Vector3;

// The row of these tests: at (1, -2), slot 2 wide and 3 high, base draw order 50.
constexpr Vector3 kRow{1, -2, 0};
// Layout factors are shares of the slot, so SortCenter(0.5) steps 0.5 * 2 = 1 unit along x and
// SortCenterVertical(0.5) steps 0.5 * 3 = 1.5 along y.
constexpr float kW = 2, kH = 3;
constexpr int kBase = 50;

class ListCardViewTest : public TableTest {
 protected:
  // Makes the row on the first call and returns the same one afterwards, so a test that loops over
  // cases must clear it between them.
  ListCardView& Row() {
    return row_ != nullptr ? *row_ : *(row_ = &MakeRow(kRow, {kW, kH}, kBase));
  }

  static Vector3 At(const CardView* card) { return card->gameObject().position(); }
  static int Order(const CardView* card) { return card->renderer()->sortingOrder(); }

 private:
  // Null until Row() is first called; GoogleTest builds a new fixture for each test, so the
  // pointer never outlives its scene.
  ListCardView* row_ = nullptr;
};

const std::string kTen = "AS 2S 3S 4S 5S 6S 7S 8S 9S 10S";

TEST_F(ListCardViewTest, LayoutsPlaceEachCardAndGiveItsDrawOrder) {
  // The check loops index by card, so `orders`, and `x` and `y` when not empty, need one entry for
  // each card in `cards`.
  struct Case {
    const char* layout;
    std::function<void(ListCardView&)> run;
    std::string cards;
    std::vector<float> x;  // empty: every card at the row's x
    std::vector<float> y;  // empty: every card at the row's y
    std::vector<int> orders;
  };
  // Centred card i of n lies at 1 + (i - (n - 1) / 2) * step: ten cards at 0.6 step by 1.2, so the
  // first is at 1 - 4.5 * 1.2 = -4.4. The meld layouts add ten draw orders per row number, so row
  // 2 starts at 50 + 20 = 70. The vertical layout counts down from 60 instead.
  const Case cases[] = {
      {"SortCenter(0.5), odd",
       [](ListCardView& r) { r.SortCenter(0.5f); },
       "3S 4S 5S",
       {0, 1, 2},
       {},
       {50, 51, 52}},  // X - 0.5w, X, X + 0.5w
      {"SortCenter(0.5), even",
       [](ListCardView& r) { r.SortCenter(0.5f); },
       "3S 4S 5S 6S",
       {-0.5f, 0.5f, 1.5f, 2.5f},
       {},
       {50, 51, 52, 53}},  // X -/+ 0.75w, X -/+ 0.25w
      {"SortCenter(0.6), one card",
       [](ListCardView& r) { r.SortCenter(0.6f); },
       "3S",
       {1},
       {},
       {50}},
      {"SortCenter(0.6), two cards",
       [](ListCardView& r) { r.SortCenter(0.6f); },
       "3S 4S",
       {0.4f, 1.6f},
       {},
       {50, 51}},
      {"SortCenterDelay(0.6), the dealt human hand",
       [](ListCardView& r) { r.SortCenterDelay(0.6f); },
       kTen,
       {-4.4f, -3.2f, -2.0f, -0.8f, 0.4f, 1.6f, 2.8f, 4.0f, 5.2f, 6.4f},
       {},
       {50, 51, 52, 53, 54, 55, 56, 57, 58, 59}},
      {"SortLeft(0.5)",
       [](ListCardView& r) { r.SortLeft(0.5f); },
       "3S 4S 5S",
       {1, 2, 3},
       {},
       {50, 51, 52}},
      {"SortRight(0.5)",
       [](ListCardView& r) { r.SortRight(0.5f); },
       "3S 4S 5S",
       {-1, 0, 1},
       {},
       {50, 51, 52}},
      {"SortCenterPhom(0.5, 2)",
       [](ListCardView& r) { r.SortCenterPhom(0.5f, 2); },
       "3S 4S 5S",
       {0, 1, 2},
       {},
       {70, 71, 72}},
      {"SortLeftPhom(0.5, 1)",
       [](ListCardView& r) { r.SortLeftPhom(0.5f, 1); },
       "3S 4S 5S",
       {1, 2, 3},
       {},
       {60, 61, 62}},
      {"SortRightPhom(0.5, 0)",
       [](ListCardView& r) { r.SortRightPhom(0.5f, 0); },
       "3S 4S 5S 6S",
       {-2, -1, 0, 1},
       {},
       {50, 51, 52, 53}},
      {"SortCenterVertical(0.5)",
       [](ListCardView& r) { r.SortCenterVertical(0.5f); },
       "3S 4S 5S",
       {},
       {-3.5f, -2, -0.5f},
       {60, 59, 58}},
      // Y - 3.15h to Y + 3.15h in steps of 0.7h; the bottom card in front.
      {"SortCenterVertical(0.7), ten cards",
       [](ListCardView& r) { r.SortCenterVertical(0.7f); },
       kTen,
       {},
       {-11.45f, -9.35f, -7.25f, -5.15f, -3.05f, -0.95f, 1.15f, 3.25f, 5.35f, 7.45f},
       {60, 59, 58, 57, 56, 55, 54, 53, 52, 51}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.layout);
    ListCardView& row = Row();
    const std::vector<CardView*> cards = Views(c.cards);
    for (CardView* card : cards) card->Reset();  // scale 0, to see the layout grow them
    Fill(row, cards);
    c.run(row);
    for (std::size_t i = 0; i < cards.size(); ++i) {
      EXPECT_EQ(Order(cards[i]), c.orders[i]) << "card " << i;  // set at once
    }
    // Draw orders are compared before this call and places and scale after it: a layout sets the
    // order immediately, while the cards still have to travel and grow.
    Settle();
    for (std::size_t i = 0; i < cards.size(); ++i) {
      // Each card also lies one unit of z below the one before it, so the third card is expected
      // at z = -2 in horizontal and vertical layouts alike.
      const Vector3 expected{c.x.empty() ? kRow.x : c.x[i], c.y.empty() ? kRow.y : c.y[i],
                             -static_cast<float>(i)};
      EXPECT_TRUE(Near(At(cards[i]), expected)) << "card " << i;
      EXPECT_TRUE(Near(cards[i]->gameObject().localScale(), {1, 1, 1})) << "card " << i;
    }
    // Cards left here would be counted by the next case and shift its centre.
    row.Clear();
  }
}

TEST_F(ListCardViewTest, EveryLayoutOfAnEmptyRowDoesNothing) {
  ListCardView& row = Row();
  const Vector3 arrow = table.imgArrowGuide->position();
  row.SortCenter(0.5f);
  row.SortLeft(0.5f);
  row.SortRight(0.5f);
  row.SortCenterPhom(0.5f, 1);
  row.SortLeftPhom(0.5f, 1);
  row.SortRightPhom(0.5f, 1);
  row.SortCenterVertical(0.5f);
  row.MoveToParent();
  // No tween may have been started by any of the calls above, and the arrow must not have been
  // moved by a row that has no raised card.
  EXPECT_EQ(engine.tweens().count(), 0);
  EXPECT_TRUE(Near(table.imgArrowGuide->position(), arrow));
}

TEST_F(ListCardViewTest, MoveToParentPilesTheCardsAndKeepsTheirDrawOrders) {
  ListCardView& row = Row();
  const std::vector<CardView*> cards = Views("3S 4S 5S");
  Fill(row, cards);
  // Spreads the cards to x = 1, 2, 3 with orders 50 to 52, which gives the pile below places to
  // undo and orders to keep.
  row.SortLeft(0.5f);
  Settle();
  row.MoveToParent();
  Settle();
  for (std::size_t i = 0; i < cards.size(); ++i) {
    EXPECT_TRUE(Near(At(cards[i]), kRow)) << "card " << i;
    EXPECT_EQ(Order(cards[i]), kBase + static_cast<int>(i));
  }
}

TEST_F(ListCardViewTest, RaisedClickableCardKeepsItsHeightAndTheArrowFollowsIt) {
  ListCardView& row = Row();
  const std::vector<CardView*> cards = Views("3S 4S 5S 6S");
  Fill(row, cards);
  // A centred layout keeps a card up only if it is both raised and clickable, so the flag has to
  // be set before the second SortCenter.
  for (CardView* card : cards) card->SetCanClick(true);
  row.SortCenter(0.6f);
  Settle();
  // With four cards the second one stands at 1 + (1 - 1.5) * 1.2 = 0.4 when it is raised.
  cards[1]->MoveCardUp();
  Settle();
  // Differs from the expected result in x and z, so the check shows that the layout replaces x,
  // resets z to 0 and leaves the height of 4.5 alone.
  table.imgArrowGuide->SetPosition({7, 4.5f, 3});

  CardView& drawn = View("9D");
  drawn.SetCanClick(true);
  row.AddCardView(drawn);
  row.SortCenter(0.6f);
  // Five cards: x = X + (i - 2) * 1.2, so the raised card goes from 0.2 to -0.2, the arrow at once.
  EXPECT_TRUE(Near(table.imgArrowGuide->position(), {-0.2f, 4.5f, 0}));
  Settle();
  EXPECT_TRUE(Near(At(cards[1]), {-0.2f, kRow.y + CardView::kRaisedY, -1}));
  // The other three cards are clickable too but were not raised, so they stay at the row's height.
  for (std::size_t i : {0u, 2u, 3u}) {
    EXPECT_NEAR(At(cards[i]).y, kRow.y, kTolerance) << "card " << i;
  }
  EXPECT_NEAR(At(&drawn).y, kRow.y, kTolerance);
}

TEST_F(ListCardViewTest, WithSeveralRaisedCardsTheArrowEndsOverTheLast) {
  ListCardView& row = Row();
  const std::vector<CardView*> cards = Views("3S 4S 5S");
  Fill(row, cards);
  for (CardView* card : cards) card->SetCanClick(true);
  row.SortCenter(0.5f);
  Settle();
  cards[0]->MoveCardUpOnly();
  cards[2]->MoveCardUpOnly();
  Settle();
  row.SortCenter(0.5f);
  // The raised cards are laid out at x = 0 and x = 2; the arrow takes the later one's place.
  EXPECT_NEAR(table.imgArrowGuide->position().x, 2, kTolerance);
}

TEST_F(ListCardViewTest, OnlyARaisedCardThatMayBeClickedStaysUp) {
  struct Case {
    const char* what;
    bool clickable;
    std::function<void(ListCardView&)> run;
    float y;
  };
  const Case cases[] = {
      {"centred, clickable", true, [](ListCardView& r) { r.SortCenter(0.5f); },
       kRow.y + CardView::kRaisedY},
      {"centred, not clickable", false, [](ListCardView& r) { r.SortCenter(0.5f); }, kRow.y},
      {"left-aligned, clickable", true, [](ListCardView& r) { r.SortLeft(0.5f); }, kRow.y},
      {"centred meld row, clickable", true, [](ListCardView& r) { r.SortCenterPhom(0.5f, 0); },
       kRow.y},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ListCardView& row = Row();
    CardView& card = View("JH");
    row.AddCardView(card);
    row.SortCenter(0.5f);
    Settle();
    card.MoveCardUpOnly();
    Settle();
    // Set after the card has been raised, so the layout under test is the one that meets the flag.
    card.SetCanClick(c.clickable);
    c.run(row);
    Settle();
    EXPECT_NEAR(At(&card).y, c.y, kTolerance);
    // The same card view serves all cases. Left raised and clickable, it would stay up through the
    // next case's first SortCenter.
    card.SetMoveDown();
    Settle();
    row.Clear();
  }
}

TEST_F(ListCardViewTest, AddedCardStaysPutUntilTheNextLayout) {
  ListCardView& row = Row();
  CardView& card = View("7C");
  card.gameObject().SetPosition({5, 5, 0});
  row.AddCardView(card);
  Settle();
  EXPECT_EQ(card.parent, &row);
  // Joining sets two links, the card's own `parent` and the scene parent, and neither may change
  // the world position.
  EXPECT_EQ(card.gameObject().parent(), &row.gameObject());
  EXPECT_EQ(row.listCardViews, std::vector<CardView*>{&card});
  EXPECT_TRUE(Near(At(&card), {5, 5, 0}));
}

TEST_F(ListCardViewTest, ClearEmptiesTheRowAndDetachesEveryChild) {
  ListCardView& row = Row();
  const std::vector<CardView*> cards = Views("3S 4S");
  Fill(row, cards);
  row.SortLeft(0.5f);
  Settle();
  engine::GameObject& label = engine.scene().Create("Label", &row.gameObject());
  // One above the row at (1, -2), which is the world place (1, -1) that must survive the
  // detaching.
  label.SetLocalPosition({0, 1, 0});
  row.Clear();
  EXPECT_TRUE(row.listCardViews.empty());
  EXPECT_EQ(row.gameObject().childCount(), 0);
  EXPECT_EQ(label.parent(), nullptr);
  EXPECT_TRUE(Near(label.position(), {1, -1, 0}));
  EXPECT_EQ(cards[1]->gameObject().parent(), nullptr);
  EXPECT_TRUE(Near(At(cards[1]), {2, -2, -1}));  // cards stay where they were
}

// Release works in two stages: it empties the list at once but leaves the cards as scene children,
// and the next Release detaches those that were not listed again in between. A refill can
// therefore take cards back without their leaving the row.
TEST_F(ListCardViewTest, ReleaseKeepsTheCardsThatComeBackAndLetsTheOthersGoAtTheNextRelease) {
  ListCardView& row = Row();
  ListCardView& other = MakeRow({-4, 3, 0}, {kW, kH}, 20);
  const std::vector<CardView*> cards = Views("3S 4S 5S 6S");
  Fill(row, cards);
  row.SortLeft(0.5f);
  Settle();
  engine::GameObject& label = engine.scene().Create("Label", &row.gameObject());
  label.SetLocalPosition({0, 1, 0});
  std::vector<Vector3> before;
  for (const CardView* card : cards) before.push_back(At(card));

  row.Release();
  EXPECT_TRUE(row.listCardViews.empty());
  // What is not a card of the row leaves at once, as with Clear.
  EXPECT_EQ(label.parent(), nullptr);
  EXPECT_TRUE(Near(label.position(), {1, -1, 0}));
  for (const CardView* card : cards) EXPECT_EQ(card->gameObject().parent(), &row.gameObject());

  // 5S comes back, 3S goes to another row, 4S and 6S are not listed again.
  row.AddCardView(*cards[2]);
  // Joining another row takes the card out of this one directly, without waiting for the second
  // Release.
  other.AddCardView(*cards[0]);
  EXPECT_EQ(row.listCardViews, std::vector<CardView*>{cards[2]});
  EXPECT_EQ(cards[2]->parent, &row);
  EXPECT_EQ(cards[0]->gameObject().parent(), &other.gameObject());
  EXPECT_EQ(cards[0]->parent, &other);
  for (std::size_t i = 0; i < cards.size(); ++i) {
    EXPECT_TRUE(Near(At(cards[i]), before[i])) << "card " << i;
  }

  // 5S was listed again, so it is only released anew and stays a child; 4S and 6S have been
  // unlisted since the first Release and go now.
  row.Release();
  EXPECT_EQ(cards[2]->gameObject().parent(), &row.gameObject());
  for (std::size_t i : {1u, 3u}) {
    EXPECT_EQ(cards[i]->gameObject().parent(), nullptr) << "card " << i;
    EXPECT_TRUE(Near(At(cards[i]), before[i])) << "card " << i;
  }
  EXPECT_EQ(row.gameObject().childCount(), 1);
  // The list is already empty here, yet 5S must still be detached: Clear works on the scene
  // children, not just on the listed cards.
  row.Clear();
  EXPECT_EQ(cards[2]->gameObject().parent(), nullptr);
  EXPECT_TRUE(Near(At(cards[2]), before[2]));
}

TEST_F(ListCardViewTest, UnChildKeepsWorldPlacesAndDeleteChildDestroysTheChildren) {
  engine::GameObject& holder = engine.scene().Create("Holder");
  holder.SetPosition({3, 1, 0});
  holder.SetLocalScale({2, 2, 1});
  // References rather than pointers, because they can still be tested after DeleteChild has
  // destroyed the objects.
  std::vector<engine::ObjectRef> children;
  for (int i = 0; i < 3; ++i) {
    engine::GameObject& child = engine.scene().Create("Child", &holder);
    child.SetLocalPosition({static_cast<float>(i), 1, 0});
    children.push_back(child.ref());
  }
  Utilities::UnChild(holder);
  EXPECT_EQ(holder.childCount(), 0);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(children[static_cast<std::size_t>(i)].get()->parent(), nullptr);
    // The holder's scale of 2 applies to the local places: child i is at 3 + 2i and 1 + 2 * 1 = 3,
    // so the three stand at x = 3, 5 and 7.
    EXPECT_TRUE(Near(children[static_cast<std::size_t>(i)].get()->position(),
                     {3 + 2 * static_cast<float>(i), 3, 0}));
    // Attached again so that DeleteChild has children to destroy.
    children[static_cast<std::size_t>(i)].get()->SetParent(&holder);
  }
  Utilities::DeleteChild(holder);
  EXPECT_EQ(holder.childCount(), 0);
  for (const engine::ObjectRef& child : children) EXPECT_FALSE(child);
  EXPECT_FALSE(holder.destroyed());
}

}  // namespace
}  // namespace phom::testing
