// What a seat knows and the deals a search fills in from it: a view holds nothing hidden from its
// seat; a determinization deals exactly the unseen cards into exactly the hidden places, keeps
// every card the seat has seen where it saw it, gives each eaten card a meld, deals the rest
// evenly when plain and by what the opponents showed when weighted.
#include <gtest/gtest.h>

#include <array>

#include "midway_fixture.h"
#include "position_fixture.h"
#include "search/card_rules.h"
#include "search/determinize.h"
#include "search/info_view.h"

namespace phom::search {
namespace {

using testing::MaskOf;
using testing::Midway;
using testing::Position;
using testing::PositionText;

CardMask HiddenCards(const DealState& state, int seat) {
  CardMask hidden = state.deck.Mask();
  for (int i = 0; i < kSeatCount; ++i) {
    if (i != seat) hidden |= state.seats[i].hand.Mask() & ~state.seats[i].eaten;
  }
  return hidden;
}

// Every card once: in a hand, a row, a meld or the deck.
int Places(const DealState& state) {
  int places = state.deck.size();
  for (const SeatState& seat : state.seats) {
    places += seat.hand.size() + seat.out.size() + seat.LaidCards();
  }
  return places;
}

TEST(InfoViewTest, AViewHoldsTheSeatsHandAndTheTableAndOnlyCountsTheRest) {
  for (std::uint64_t seed = 1; seed <= 40; ++seed) {
    const DealState state = Midway(seed, static_cast<int>(seed % 40));
    for (int seat = 0; seat < kSeatCount; ++seat) {
      SCOPED_TRACE(::testing::Message() << "seed " << seed << ", seat " << seat);
      const InfoView view = ViewOf(state, seat);
      EXPECT_EQ(view.known.seats[seat], state.seats[seat]);
      EXPECT_EQ(view.unseen, HiddenCards(state, seat));
      EXPECT_TRUE(view.known.deck.empty());
      EXPECT_EQ(view.deck_count, state.deck.size());
      for (int i = 0; i < kSeatCount; ++i) {
        if (i == seat) continue;
        EXPECT_EQ(view.known.seats[i].hand.Mask(), state.seats[i].eaten);
        EXPECT_EQ(view.hidden[i] + view.known.seats[i].hand.size(), state.seats[i].hand.size());
      }
      // Whatever else the view holds is on the table for every seat to see.
      CardMask shown = 0;
      for (const SeatState& other : view.known.seats) {
        shown |= other.hand.Mask() | other.out.Mask();
        for (int k = 0; k < other.meld_count; ++k) shown |= other.melds[k];
      }
      EXPECT_EQ(shown & view.unseen, 0u);
      EXPECT_EQ(CountOf(shown | view.unseen), kCards);
    }
  }
}

TEST(DeterminizeTest, ASampleDealsExactlyTheUnseenCardsIntoTheHiddenPlacesAndKeepsTheRest) {
  for (std::uint64_t seed = 1; seed <= 120; ++seed) {
    const DealState state = Midway(seed, static_cast<int>(seed % 45));
    if (state.over()) continue;
    for (int seat = 0; seat < kSeatCount; ++seat) {
      const InfoView view = ViewOf(state, seat);
      for (Inference inference : {Inference::kNone, Inference::kWeighted}) {
        SCOPED_TRACE(::testing::Message()
                     << "seed " << seed << ", seat " << seat << ", "
                     << (inference == Inference::kNone ? "plain" : "weighted"));
        const Determinizer determinizer(view, inference);
        Rng rng(seed);
        for (int sample = 0; sample < 4; ++sample) {
          const DealState deal = determinizer.Sample(rng);
          // The sample looks to the seat exactly as the deal did: its own hand, every card on
          // the table, the counts, and the same set of cards in the places it cannot see.
          EXPECT_EQ(ViewOf(deal, seat), view);
          EXPECT_EQ(Places(deal), kCards);
          for (const SeatState& other : deal.seats) EXPECT_TRUE(HoldsEatenInMelds(other));
          if (HasFailure()) return;
        }
      }
    }
  }
}

// Seat 1 ate 7H: of its partners, 7D lies in a row and 6H 8H in seat 0's hand, so only 7S 7C
// are left to make its meld. Seat 2 discarded 9D; seat 1's last discard is 9C.
PositionText Telling() {
  PositionText position{
      .deck = "AH 2C 3D 4H 5H 6D 8C 8D 9H 10H JS QD KH", .current = 0, .step = Step::kTake};
  position.seats[0] = {"6H 8H 2S 3S 4S JC QC KC 5D"};
  position.seats[1] = {"7S 7C 2D 6C 10S JD QS AC 7H", "7H", "9C"};
  position.seats[2] = {"AS AD 3C 3H 5C 5S 10D KD KS", "", "9D"};
  position.seats[3] = {"2H 4C 4D 6S 8S 9S 10C JH QH", "", "7D"};
  return position;
}

TEST(DeterminizeTest, AnEatenCardAlwaysGetsTheOnlyPartnersLeftForItsMeld) {
  const InfoView view = ViewOf(Position(Telling()), 0);
  for (Inference inference : {Inference::kNone, Inference::kWeighted}) {
    const Determinizer determinizer(view, inference);
    Rng rng(5);
    for (int sample = 0; sample < 200; ++sample) {
      const CardMask hand = determinizer.Sample(rng).seats[1].hand.Mask();
      ASSERT_EQ(hand & MaskOf("7S 7C 7H"), MaskOf("7S 7C 7H")) << "sample " << sample;
    }
  }
}

// How often each card lands in seat 2's hand, over `samples` samples.
std::array<double, kCards> SeatShares(const InfoView& view, Inference inference, int samples) {
  const Determinizer determinizer(view, inference);
  Rng rng(9);
  std::array<double, kCards> shares{};
  for (int sample = 0; sample < samples; ++sample) {
    const DealState deal = determinizer.Sample(rng);
    for (Card card : deal.seats[2].hand) shares[card] += 1.0 / samples;
  }
  return shares;
}

TEST(DeterminizeTest, PlainSamplesDealEveryUnseenCardAsEvenlyAsTheRoomLeft) {
  PositionText text = Telling();
  text.seats[1].eaten = "";  // no partners to place: every unseen card is as likely anywhere
  const InfoView view = ViewOf(Position(text), 0);
  const std::array<double, kCards> shares = SeatShares(view, Inference::kNone, 4000);
  const double even = static_cast<double>(view.hidden[2]) / CountOf(view.unseen);
  for (CardMask rest = view.unseen; rest != 0; rest &= rest - 1) {
    const Card card = static_cast<Card>(std::countr_zero(rest));
    EXPECT_NEAR(shares[card], even, 0.035) << testing::CodesText(CardBit(card));
  }
}

TEST(DeterminizeTest, WeightedSamplesSeldomDealASeatTheCardsAroundWhatItThrewOrPassed) {
  DealState state = Position(Telling());
  state.seats[2].discarded = MaskOf("9D");
  state.seats[2].passed = MaskOf("9C");  // it drew when 9C was on offer
  const InfoView view = ViewOf(state, 0);
  const std::array<double, kCards> plain = SeatShares(view, Inference::kNone, 3000);
  const std::array<double, kCards> weighted = SeatShares(view, Inference::kWeighted, 3000);
  // 9H shares a number with both, 10D lies next to 9D and 10C next to 9C in their suits.
  for (const char* near : {"9H", "10D", "10C"}) {
    const Card card = testing::CardsOf(near).front();
    EXPECT_LT(weighted[card], 0.75 * plain[card]) << near;
  }
  // A card that tells nothing takes the room the others leave.
  const Card far = testing::CardsOf("KS").front();
  EXPECT_GT(weighted[far], plain[far]);
}

}  // namespace
}  // namespace phom::search
