// The start of a deal: dealing, the first turn's instant wins, and a record's deal event read
// back, with every way such an event can be wrong named.
#include <gtest/gtest.h>

#include <random>

#include "position_fixture.h"
#include "search/deal_events.h"
#include "search/deal_start.h"
#include "search/settlement.h"

namespace phom::search {
namespace {

using testing::CardsOf;
using testing::EventTexts;

// Gets a DealSetup from hands written as text, from a seeded shuffle or from a deck in known
// order, and gives it to StartDeal, which either ends the deal at once or leaves the host to
// discard. The same setups are turned into a deal event by DealEventOf and read back by
// ReadDealEvent, which answers with an empty string or with a message naming the fault. Equal
// balances make the payments easy to read off the end events.
constexpr std::array<int, kSeatCount> kChips{5000, 5000, 5000, 5000};

// The seats' hands as given, in that order, and the 15 other cards as the deck.
DealSetup SetupOf(int host, const std::array<std::string, kSeatCount>& hands) {
  // Stays on the default for whatever is not named here. The hand sizes are not checked either, so
  // a caller must give the host ten cards and the others nine for the deck to come out at 15.
  DealSetup setup{.host = host, .chips = kChips};
  CardMask dealt = 0;
  for (int i = 0; i < kSeatCount; ++i) {
    for (Card card : CardsOf(hands[i])) {
      // Not fatal, because the fatal checks of the test library only work in functions that return
      // nothing, and this one returns the setup.
      EXPECT_FALSE(dealt & CardBit(card)) << "bad fixture: a card dealt twice";
      dealt |= CardBit(card);
      setup.hands[i].Push(card);
    }
  }
  // The rest goes in by ascending card number, so the deck is the same on every run.
  for (Card card = 0; card < kCards; ++card) {
    if (!(dealt & CardBit(card))) setup.deck.Push(card);
  }
  return setup;
}

// The deal is over inside StartDeal, before any move. A winner with melds gets a lay event before
// the payments, and its points are then 0. The hand without partners lays nothing, so seat 2 wins
// in the first case with its 61 points still counted.
TEST(DealStartTest, TheFirstTurnEndsTheDealOnAnInstantWinFromTheHostRoundTheTable) {
  struct Case {
    const char* name;
    DealSetup setup;
    std::vector<std::string> events;
  };
  const Case cases[] = {
      {"eight cards or more without a partner: ù khan, five stakes from each seat",
       SetupOf(0, {"2S 3S 5C 5D 9H 10C QC KD 7S 8S", "4H 4S 6D 8D JS QS AC 3C 9D",
                   "AS KS 4C 8C 2D 7D JD 5H 10H", "3H 3D JH QH KH 9C 10S 2H AD"}),
       {"deal host 0", "pay 0>2 10 win", "pay 1>2 10 win", "pay 3>2 10 win",
        "end UKHAN 2 points 74 58 61 64 chips 4990 4990 5030 4990"}},
      {"the host's ten cards all in melds: ù tròn, laid",
       SetupOf(1, {"AS 2S 8S 10S JS QS KS AC 2C", "3S 4S 5S 6S 7C 7D 7H 9C 9D 9H",
                   "3C 4C 5C 6C 8C 10C JC QC KC", "AD 2D 3D 4D 5D 6D 8D 10D JD"}),
       {"deal host 1", "lay 1 3S 4S 5S 6S | 7C 7D 7H | 9C 9D 9H |", "pay 0>1 20 win",
        "pay 2>1 20 win", "pay 3>1 20 win",
        "end UTRON 1 points 60 0 72 50 chips 4980 5060 4980 4980"}},
      {"nine dealt cards all in melds: ù thường, laid",
       SetupOf(0, {"AS 2S 8S 10S JS QS KS AC 2C 4H", "3S 4S 5S 7C 7D 7H 9C 9D 9H",
                   "3C 4C 5C 6C 8C 10C JC QC KC", "AD 2D 3D 4D 5D 6D 8D 10D JD"}),
       {"deal host 0", "lay 1 9C 9D 9H | 3S 4S 5S | 7C 7D 7H |", "pay 0>1 10 win", "pay 2>1 10 win",
        "pay 3>1 10 win", "end UTHUONG 1 points 64 0 72 50 chips 4990 5030 4990 4990"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DealRecord record;
    const DealState state = StartDeal(c.setup, &record);
    EXPECT_TRUE(state.over());
    EXPECT_EQ(EventTexts(record), c.events);
  }
}

// The host already holds its tenth card, so the deal opens at the discard step and the deck still
// has its full count. The host is also the first seat to lay down.
TEST(DealStartTest, WithoutAnInstantWinTheHostOpensWithItsDiscard) {
  const DealSetup setup =
      SetupOf(2, {"2S 3S 5C 5D 9H 10C QC KD 7S", "4H 4S 6D 8D JS QS AC 3C 9D",
                  "AS KS 4C 8C 2D 7D JD 5H 6H 8S", "3H 3D JH QH KH 9C 10S 2H AD"});
  DealRecord record;
  const DealState state = StartDeal(setup, &record);
  EXPECT_EQ(EventTexts(record), std::vector<std::string>{"deal host 2"});
  EXPECT_EQ(state.step, Step::kDiscard);
  EXPECT_EQ(state.current, 2);
  EXPECT_EQ(state.first_to_lay, 2);
  EXPECT_EQ(state.deck.size(), kDeckCards);
}

TEST(DealStartTest, DealingGivesTheHostTenCardsAndTheOthersNineFromTheTop) {
  std::mt19937_64 rng(7);
  const DealSetup setup = ShuffledDeal(rng, 3, kChips, true);
  CardMask seen = 0;
  for (int i = 0; i < kSeatCount; ++i) {
    // Seat 3 is the host of this shuffle, so it alone gets the larger hand.
    EXPECT_EQ(setup.hands[i].size(), i == 3 ? kHostCards : kDealtCards);
    seen |= setup.hands[i].Mask();
  }
  EXPECT_EQ(setup.deck.size(), kDeckCards);
  seen |= setup.deck.Mask();
  // The sizes add up to 10 + 27 + 15 = 52, so a union of 52 different cards means that none was
  // dealt twice and none is missing.
  EXPECT_EQ(CountOf(seen), kCards);

  // The table deals from the top of its deck, the host first, one card at a time.
  std::array<Card, kCards> deck{};
  // Each card's number is its place in the deck, so a dealt card tells where it came from.
  for (int i = 0; i < kCards; ++i) deck[i] = static_cast<Card>(i);
  const DealSetup dealt = DealFrom(deck, 1, kChips, true);
  // The top is the last element. Seat 1 as host gets 51, seats 2, 3 and 0 get 50, 49 and 48, and
  // the host is next with 47. Nine rounds use 36 cards, down to 16, the host's tenth is 15, and 14
  // is left on top of the deck.
  EXPECT_EQ(dealt.hands[1][0], 51);
  EXPECT_EQ(dealt.hands[2][0], 50);
  EXPECT_EQ(dealt.hands[1][1], 47);
  EXPECT_EQ(dealt.hands[1][9], 15);
  EXPECT_EQ(dealt.deck.back(), 14);

  // A new generator with the same seed, since the first has moved on. Equal events mean the
  // shuffle depends on the seed alone.
  std::mt19937_64 again(7);
  EXPECT_EQ(DealEventOf(ShuffledDeal(again, 3, kChips, true)), DealEventOf(setup));
}

TEST(DealStartTest, ADealEventReadsBackAsTheSetupItRecords) {
  std::mt19937_64 rng(11);
  // The balances include a negative one, zero and the upper limit itself, which must all be
  // accepted.
  const DealSetup setup = ShuffledDeal(rng, 1, {12, -7, 500'000'000, 0}, false);
  DealSetup read;
  // The false here matches the last argument of the shuffle above, so that both setups start the
  // same deal.
  ASSERT_EQ(ReadDealEvent(DealEventOf(setup), false, read), "");
  EXPECT_EQ(DealEventOf(read), DealEventOf(setup));
  EXPECT_EQ(StartDeal(read), StartDeal(setup));
}

TEST(DealStartTest, ADamagedDealEventIsNamed) {
  std::mt19937_64 rng(3);
  // Host 0, so seat 0 is the one that must hold ten cards. Each case damages its own copy of this
  // event, and the expected message is the full text.
  const DealEvent good = DealEventOf(ShuffledDeal(rng, 0, kChips, true));
  struct Case {
    const char* damage;
    void (*change)(DealEvent&);
    const char* message;
  };
  const Case cases[] = {
      {"another kind", [](DealEvent& e) { e.kind = DealEventKind::kDraw; },
       "the record does not start with a deal event"},
      {"no such host", [](DealEvent& e) { e.host = 4; }, "the deal's host is 4, not a seat 0 to 3"},
      {"a short hand", [](DealEvent& e) { e.hands[2].pop_back(); },
       "the hand of seat 2 holds 8 cards, not 9"},
      {"the host with nine", [](DealEvent& e) { e.hands[0].pop_back(); },
       "the hand of seat 0 holds 9 cards, not 10"},
      {"a card of no deck",
       [](DealEvent& e) {
         // A number beyond the king, to show that a card is checked by its value before it is
         // taken into a hand.
         e.hands[1][3] = {14, 0};
       },
       "the hand of seat 1 holds number 14 suit 0, which is no card of the deck"},
      {"a card twice", [](DealEvent& e) { e.deck[5] = e.hands[3][0]; },
       "the deck holds a card a second time"},
      {"a short deck", [](DealEvent& e) { e.deck.pop_back(); }, "the deck holds 14 cards, not 15"},
      {"a balance out of range", [](DealEvent& e) { e.chips[3] = kBalanceLimit + 1; },
       "the balance of seat 3 is 500000001, outside -500000000 to 500000000"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.damage);
    DealEvent damaged = good;
    c.change(damaged);
    DealSetup read;
    // Not const, because the one message that depends on the shuffle is edited below before it is
    // compared.
    std::string message = ReadDealEvent(damaged, true, read);
    // The repeated card is named by its code, which depends on the shuffle.
    if (std::string(c.damage) == "a card twice") {
      const std::string code = CardCode(good.hands[3][0]);
      const std::size_t at = message.find(code);
      // Must be fatal: with nothing found, the replace below would throw instead of reporting the
      // message.
      ASSERT_NE(at, std::string::npos) << message;
      message.replace(at, code.size(), "a card");
    }
    EXPECT_EQ(message, c.message);
  }
}

}  // namespace
}  // namespace phom::search
