// Card sprites: taps in both selection modes and the tap roles, raising and lowering, face and
// back, reset, names, shadows, the dealing animation and the pulsing routine.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "presentation/game_setting.h"
#include "presentation/view_utilities.h"
#include "table_fixture.h"

namespace phom::testing {
namespace {

using Choice = std::pair<bool, bool>;  // (is_choose, is_down_cards)
using engine::Vector3;

// The listeners of a whole hand append to the one `choices` vector, so it records the reports of
// different cards in the order they were made. GoogleTest builds a new fixture object for each
// test, so the vector starts empty every time.
class CardViewTest : public TableTest {
 protected:
  // The human's hand with these cards, laid out, clickable, each reporting to `choices`.
  std::vector<CardView*> Hand(const std::string& codes) {
    std::vector<CardView*> hand = Views(codes);
    ListCardView& row = *table.playerViews[0]->listHold;
    for (CardView* card : hand) {
      row.AddCardView(*card);
      card->SetCanClick(true);
      card->RegisterChooseCard(
          [this](bool chosen, bool down) { choices.emplace_back(chosen, down); });
    }
    // The layout has to finish before a test taps anything; otherwise its moves would still be
    // running and a height read later could not be put down to the tap alone.
    row.SortCenter(0.6f);
    Settle();
    return hand;
  }

  // Height is read relative to the parent, so where the row itself stands on the table does not
  // enter into the comparison with kRaisedY.
  static float LocalY(const CardView* card) { return card->gameObject().localPosition().y; }

  std::vector<Choice> choices;
};

TEST_F(CardViewTest, SingleChoiceRaisesOneCardAndLowersTheRestOfItsRow) {
  std::vector<CardView*> hand = Hand("3S 7H 9D");
  Tap(*hand[1]);
  Settle();
  EXPECT_NEAR(LocalY(hand[1]), CardView::kRaisedY, kTolerance);
  EXPECT_EQ(hand[1]->positionType, CardView::PositionType::UP);

  // One tap has two effects here: it raises the tapped card and sends the card raised before it
  // back down.
  Tap(*hand[2]);
  Settle();
  EXPECT_NEAR(LocalY(hand[1]), 0, kTolerance);
  EXPECT_EQ(hand[1]->positionType, CardView::PositionType::DOWN);
  EXPECT_NEAR(LocalY(hand[2]), CardView::kRaisedY, kTolerance);
  // The lowered neighbour is not reported: the listener keeps one single choice anyway.
  EXPECT_EQ(choices, (std::vector<Choice>{{true, false}, {true, false}}));

  // Tapping the raised card again lowers it, and this time the lowering is reported, because it is
  // the tapped card itself: three taps, three reports.
  Tap(*hand[2]);
  Settle();
  EXPECT_NEAR(LocalY(hand[2]), 0, kTolerance);
  EXPECT_EQ(hand[2]->positionType, CardView::PositionType::DOWN);
  EXPECT_EQ(choices.back(), (Choice{false, false}));
  EXPECT_EQ(choices.size(), 3u);
}

TEST_F(CardViewTest, MultiSelectTogglesEachCardOnItsOwn) {
  std::vector<CardView*> hand = Hand("3S 4S 5S 9D");
  // The flag is static, so setting it once switches every card to multi-select; it is also the
  // second value of each reported pair.
  CardView::canDownCards = true;
  Tap(*hand[0]);
  Tap(*hand[2]);
  Settle();
  EXPECT_NEAR(LocalY(hand[0]), CardView::kRaisedY, kTolerance);
  EXPECT_NEAR(LocalY(hand[2]), CardView::kRaisedY, kTolerance);

  Tap(*hand[0]);
  Settle();
  EXPECT_NEAR(LocalY(hand[0]), 0, kTolerance);
  EXPECT_NEAR(LocalY(hand[2]), CardView::kRaisedY, kTolerance);
  EXPECT_EQ(hand[2]->positionType, CardView::PositionType::UP);
  EXPECT_EQ(choices, (std::vector<Choice>{{true, true}, {true, true}, {false, true}}));
}

TEST_F(CardViewTest, TapRoleDecidesBeforeTheCardMayBeChosen) {
  struct Case {
    int role;
    bool canClick;
    int draws, eats;
    bool raised;
  };
  // Role 1 runs the eat callback and role 0 the draw callback, both without raising the card or
  // reporting a choice. Only with role -1 does canClick decide whether the tap chooses the card.
  const Case cases[] = {
      {1, false, 0, 1, false},  // the previous seat's discard eats even though not clickable
      {1, true, 0, 1, false},   {0, false, 1, 0, false},
      {-1, false, 0, 0, false},  // no role, not clickable: nothing at all
      {-1, true, 0, 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "role " << c.role << ", canClick " << c.canClick);
    CardView& card = View("KC");
    // All rows use the same KC view, so the role, the click permission and the raised state left
    // by the row before must be cleared first.
    card.Reset();
    table.playerViews[1]->listOut->AddCardView(card);
    table.playerViews[1]->listOut->SortRight(0.5f);
    Settle();
    card.SetCanClick(c.canClick);
    card.SetCanBocHoacAn(c.role);
    // The counters belong to one pass of the loop, so the callbacks have to be registered again in
    // each pass before the tap.
    int draws = 0, eats = 0;
    card.RegisterOnClickBoc([&] { ++draws; });
    card.RegisterOnClickAn([&] { ++eats; });
    choices.clear();
    card.RegisterChooseCard([this](bool chosen, bool down) { choices.emplace_back(chosen, down); });
    Tap(card);
    Settle();
    EXPECT_EQ(draws, c.draws);
    EXPECT_EQ(eats, c.eats);
    EXPECT_EQ(card.positionType == CardView::PositionType::UP, c.raised);
    EXPECT_EQ(choices.size(), c.raised ? 1u : 0u);
    table.playerViews[1]->listOut->Clear();
  }
}

TEST_F(CardViewTest, ChooseEventAndMoveDownEventRaiseAndLowerWithoutATap) {
  std::vector<CardView*> hand = Hand("3S 4S 5S");
  CardView::canDownCards = true;
  hand[0]->MoveCardUpOnly();
  hand[1]->MoveCardUpOnly();
  Settle();
  EXPECT_NEAR(LocalY(hand[0]), CardView::kRaisedY, kTolerance);
  EXPECT_NEAR(LocalY(hand[1]), CardView::kRaisedY, kTolerance);
  // The third card was never raised; lowering it as well must leave it at height 0 and DOWN.
  for (CardView* card : hand) card->SetMoveDown();
  Settle();
  for (CardView* card : hand) {
    EXPECT_NEAR(LocalY(card), 0, kTolerance);
    EXPECT_EQ(card->positionType, CardView::PositionType::DOWN);
  }
  // Only the pre-selection was reported; lowering after a lay-down is silent.
  EXPECT_EQ(choices, (std::vector<Choice>{{true, true}, {true, true}}));
}

TEST_F(CardViewTest, ChooseCardWithoutAListenerDoesNothing) {
  CardView& card = View("5H");
  // No listener is registered, so the report has nowhere to go and must be skipped, while the
  // raise that follows still has to take place.
  card.ChooseCard(true);
  card.MoveCardUpOnly();
  Settle();
  EXPECT_EQ(card.positionType, CardView::PositionType::UP);
}

TEST_F(CardViewTest, MovesEndExactlyAfterHalfASecondOfGameTime) {
  std::vector<CardView*> hand = Hand("3S 7H");
  Tap(*hand[1]);  // the raise is made in this frame and steps from the next one
  // One frame before the end the card must be above nine tenths of the height but not yet at it,
  // which rules out both a jump at the start and a jump on the last frame.
  Frames(kMoveFrames - 1);
  EXPECT_LT(LocalY(hand[1]), CardView::kRaisedY - 1e-4f);
  EXPECT_GT(LocalY(hand[1]), CardView::kRaisedY * 0.9f);
  Frames(1);
  EXPECT_FLOAT_EQ(LocalY(hand[1]), CardView::kRaisedY);

  // A layout's move and growth take the same half second.
  CardView& dealt = View("QS");
  // Reset brings the scale to zero and the next line puts the card away from the row, so both the
  // growth and the move have a real distance to cover.
  dealt.Reset();
  dealt.gameObject().SetPosition({-6, 3, 0});
  ListCardView& discards = *table.playerViews[0]->listOut;
  discards.AddCardView(dealt);
  discards.SortRight(0.5f);
  // A card alone in its row gets no offset, so its target is the position of the row itself.
  const Vector3 target = discards.gameObject().position();
  Frames(kMoveFrames - 1);
  EXPECT_GT(Distance(dealt.gameObject().position(), target), 1e-3f);
  EXPECT_LT(dealt.gameObject().localScale().x, 1 - 1e-4f);
  Frames(1);
  EXPECT_TRUE(Near(dealt.gameObject().position(), target));
  EXPECT_TRUE(Near(dealt.gameObject().localScale(), {1, 1, 1}));
}

TEST_F(CardViewTest, PausedGameTimeHoldsTheRaise) {
  std::vector<CardView*> hand = Hand("3S 7H");
  Tap(*hand[1]);
  Frames(10);
  const float halfway = LocalY(hand[1]);
  // Frames go on running at time scale 0, so a raise that counted frames instead of game time
  // would move on during the next 120.
  engine.SetTimeScale(0);
  Frames(120);
  EXPECT_FLOAT_EQ(LocalY(hand[1]), halfway);
  engine.SetTimeScale(1);
  // Ten frames were used before the pause, so the rest of kMoveFrames must finish the raise
  // exactly; the paused frames count for nothing.
  Frames(kMoveFrames - 10);
  EXPECT_FLOAT_EQ(LocalY(hand[1]), CardView::kRaisedY);
}

TEST_F(CardViewTest, FaceShowsOnceAndResetBringsTheBackAndZeroScale) {
  const GameSetting& setting = *GameSetting::Instance;
  CardView& card = View("QD");
  const CardModel& queen = *Card("QD");
  EXPECT_EQ(*card.renderer()->sprite(), setting.typeCard);

  card.SetVisible(true, queen);
  EXPECT_EQ(*card.renderer()->sprite(), setting.imgCards[BoardModel::BoardIndex(12, 2)]);
  EXPECT_TRUE(card.isVisible);
  // Already face up: a second call must not touch the sprite.
  card.SetImage(setting.typeCard);
  card.SetVisible(true, queen);
  EXPECT_EQ(*card.renderer()->sprite(), setting.typeCard);

  // Each of these calls changes something that Reset has to undo, and the new back shows that
  // Reset reads the setting when it runs rather than keeping the sprite it began with.
  card.SetShadow(1);
  card.SetCanClick(true);
  card.SetCanBocHoacAn(1);
  card.MoveCardUpOnly();
  CardView::canDownCards = true;
  GameSetting::Instance->typeCard = {"back_chosen", {1.5f, 2.1f}};  // the settings chose a back
  card.Reset();
  EXPECT_EQ(card.renderer()->sprite()->name, "back_chosen");
  EXPECT_FALSE(card.isVisible);
  EXPECT_FALSE(card.canClick);
  EXPECT_FALSE(CardView::canDownCards);
  EXPECT_EQ(card.positionType, CardView::PositionType::DOWN);
  EXPECT_EQ(card.can_boc_hoac_an, -1);
  EXPECT_EQ(card.renderer()->color(), setting.colorShadow[0]);
  EXPECT_TRUE(Near(card.gameObject().localScale(), {0, 0, 0}));

  // A running scale tween would win over the reset; none was made, so the card stays unseen.
  Settle();
  EXPECT_TRUE(Near(card.gameObject().localScale(), {0, 0, 0}));
  card.SetVisible(false, queen);
  EXPECT_EQ(card.renderer()->sprite()->name, "back_chosen");
  // No frame runs between the flip and the checks, so the face and isVisible must change within
  // the call itself.
  card.SetFlip(queen, 4);
  EXPECT_EQ(*card.renderer()->sprite(), setting.imgCards[BoardModel::BoardIndex(12, 2)]);
  EXPECT_TRUE(card.isVisible);
  card.SetVisible(false, queen);
  EXPECT_EQ(card.renderer()->sprite()->name, "back_chosen");
  EXPECT_FALSE(card.isVisible);
}

TEST_F(CardViewTest, NamesAndFacesFollowTheBoardOrder) {
  struct Case {
    const char* code;
    const char* name;
    int face;
  };
  // The face index is (number - 1) * 4 + suit, with spades 0, clubs 1 and hearts 3: 10C gives 9 *
  // 4 + 1 = 37 and KH gives 12 * 4 + 3 = 51.
  const Case cases[] = {{"AS", "1_BICH", 0},
                        {"AH", "1_CO", 3},
                        {"2S", "2_BICH", 4},
                        {"10C", "10_CHUON", 37},
                        {"KH", "13_CO", 51}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    CardView& card = View(c.code);
    // The name alone does not identify a card: the lookup returns null while the back is showing,
    // and the board's own CardModel once the face is.
    card.SetName(*Card(c.code));
    EXPECT_EQ(card.gameObject().name(), c.name);
    EXPECT_EQ(Utilities::GetCardModelByCardView(card, board_), nullptr);  // still the back
    card.SetVisible(true, *Card(c.code));
    EXPECT_EQ(*card.renderer()->sprite(),
              GameSetting::Instance->imgCards[static_cast<std::size_t>(c.face)]);
    EXPECT_EQ(Utilities::GetCardModelByCardView(card, board_), Card(c.code));
  }
}

TEST_F(CardViewTest, ShadowTintsByLevel) {
  CardView& card = View("8C");
  card.SetShadow(1);
  EXPECT_EQ(card.renderer()->color(), GameSetting::Instance->colorShadow[1]);
  card.SetShadow(0);
  EXPECT_EQ(card.renderer()->color(), GameSetting::Instance->colorShadow[0]);
}

TEST_F(CardViewTest, DestroyedViewIgnoresNameAndFace) {
  CardView& card = View("4D");
  engine.scene().Destroy(card.gameObject());
  // Both calls must leave a destroyed view as it was: the object keeps the name "Card" and the
  // view does not become visible.
  card.SetName(*Card("4D"));
  card.SetVisible(true, *Card("4D"));
  EXPECT_EQ(card.gameObject().name(), "Card");
  EXPECT_FALSE(card.isVisible);
}

TEST_F(CardViewTest, DealtCardsLayOutByTheSeatsSideAndTurnOnce) {
  struct Case {
    int seat;
    bool vertical;
  };
  // Seats 0 and 2 spread their cards along x, seats 1 and 3 along y.
  for (const Case c : {Case{0, false}, Case{1, true}, Case{2, false}, Case{3, true}}) {
    SCOPED_TRACE(::testing::Message() << "seat " << c.seat);
    ListCardView& hand = *table.playerViews[static_cast<std::size_t>(c.seat)]->listHold;
    const std::vector<CardView*> dealt = Views("2S 6D 9H");
    for (CardView* card : dealt) {
      card->Reset();
      // Each card starts at the deck with no rotation, and the next is added one frame later, so
      // the row is laid out again while earlier cards are still in flight.
      card->gameObject().SetPosition(table.Deck->position());
      card->gameObject().SetEulerAngles({});
      hand.AddCardView(*card);
      card->SetFirstDistribute();
      Frames(1);
    }
    Frames(kMoveFrames / 2);
    // Half-way through its last flight the card has turned well past where a short-way turn to
    // 360 (no turn at all) would leave it.
    EXPECT_GT(dealt[2]->gameObject().eulerAngles().z, 180);
    Settle();
    const Vector3 row = hand.gameObject().position();
    // For three cards the offsets are -step, 0 and +step, so the middle card sits on the row's own
    // position, while z drops by one from card to card.
    const float step = 0.5f * (c.vertical ? hand.height : hand.width);
    for (int i = 0; i < 3; ++i) {
      const float offset = static_cast<float>(i - 1) * step;
      const Vector3 expected = c.vertical ? Vector3{row.x, row.y + offset, static_cast<float>(-i)}
                                          : Vector3{row.x + offset, row.y, static_cast<float>(-i)};
      const CardView& card = *dealt[static_cast<std::size_t>(i)];
      EXPECT_TRUE(Near(card.gameObject().position(), expected)) << "card " << i;
      EXPECT_TRUE(Near(card.gameObject().localScale(), {1, 1, 1}));
      // The angle is compared as a plain 360, so a full turn that was stored as 0 would fail.
      EXPECT_FLOAT_EQ(card.gameObject().eulerAngles().z, 360);
    }
    hand.Clear();
  }
}

TEST_F(CardViewTest, BlinkPulsesUntilTheObjectIsGone) {
  engine::GameObject& badge = engine.scene().Create("Badge");
  auto& sprite = badge.AddComponent<engine::SpriteRenderer>(engine::Sprite{"badge", {1, 1}});
  auto& owner = table.Deck->AddComponent<engine::Component>();
  // The routine runs on a component of the deck, not of the badge, so destroying the badge does
  // not take its owner away; the routine has to notice the loss through the reference and end.
  owner.StartRoutine(Utilities::Blink(badge.ref()));

  std::vector<float> alphas{sprite.color().a};  // the first step runs at once
  // Sixty frames cover both turns: 26 steps down from 0.97 to 0.19, about 27 up to 1.0, and a few
  // left over to see the next fade begin.
  for (int frame = 0; frame < 60; ++frame) {
    Frames(1);
    alphas.push_back(sprite.color().a);
  }
  EXPECT_NEAR(alphas[0], 0.97f, kTolerance);
  // Down by 0.03 a frame to 0.19, where it turns, then up again to about 1.0.
  int lowest = 0;
  for (int i = 1; i < static_cast<int>(alphas.size()); ++i) {
    if (alphas[static_cast<std::size_t>(i)] < alphas[static_cast<std::size_t>(lowest)]) lowest = i;
  }
  EXPECT_EQ(lowest, 26);
  EXPECT_NEAR(alphas[26], 0.19f, 1e-3f);
  EXPECT_NEAR(alphas[27], 0.22f, 1e-3f);
  for (int i = 1; i <= lowest; ++i) {
    EXPECT_NEAR(alphas[static_cast<std::size_t>(i - 1)] - alphas[static_cast<std::size_t>(i)],
                0.03f, 1e-3f);
  }
  int highest = lowest;
  for (int i = lowest; i < static_cast<int>(alphas.size()); ++i) {
    if (alphas[static_cast<std::size_t>(i)] > alphas[static_cast<std::size_t>(highest)])
      highest = i;
  }
  // The tolerance is just over one step of 0.03, so the peak may fall one step to either side of
  // 1.0.
  EXPECT_NEAR(alphas[static_cast<std::size_t>(highest)], 1.0f, 0.031f);
  EXPECT_LT(alphas.back(), alphas[static_cast<std::size_t>(highest)]);  // fading again

  // One more frame lets the routine resume, find its target gone and finish, which brings the
  // owner's count to zero.
  engine.scene().Destroy(badge);
  Frames(1);
  EXPECT_EQ(owner.routineCount(), 0);
}

}  // namespace
}  // namespace phom::testing
