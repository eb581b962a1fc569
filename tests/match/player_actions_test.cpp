/*
 * Puts cards on the seats, performs one action of a turn (draw, eat, discard, lay down or send)
 * and checks the card lists together with the recorded order of refreshes, saves, sounds and end
 * events. Where that order matters, Take empties the record just before the action so that setup
 * events do not mix in. In the event strings a pair such as 2:0 is seat and row, with row 0 the
 * hand, 1 the discards, 2 the eaten cards and 3 the laid melds. Not everything happens at once:
 * balance writes wait for RunPosted, and a computer's lay-down waits for engine time.
 */
#include <gtest/gtest.h>

#include "engine/headless/run_loop.h"
#include "match_fixture.h"

namespace phom {
namespace {

using testing::MatchTest;
using Events = std::vector<std::string>;

TEST_F(MatchTest, DealtCardJoinsTheHandRow) {
  SetSeat(2, "3S 4S");
  Events parents;
  // The listeners go on the cards already in the hand as well, because adding a card sets the
  // parent of the whole row again and not only of the new card.
  for (CardModel* card : Cards("3S 4S 9H")) {
    card->RegisterOnSetParent([&parents, card](int seat, int row) {
      parents.push_back(CardCode(card) + " " + std::to_string(seat) + ":" + std::to_string(row));
    });
  }
  // The counter is shared by all seats and is not reset here, so only its growth is compared.
  const int before = PlayerModel::count;
  host.Take();
  Player(2).AddNewCard(Card("9H"));
  EXPECT_EQ(CardCodes(Player(2).list_hold), "3S 4S 9H");
  EXPECT_EQ(parents, (Events{"3S 2:0", "4S 2:0", "9H 2:0"}));
  EXPECT_EQ(host.Take(), (Events{"unchild 2:0"}));  // no save, no listener
  EXPECT_EQ(PlayerModel::count, before + 1);
}

TEST_F(MatchTest, DrawTakesTheTopCard) {
  for (int seat : {0, 2}) {
    SCOPED_TRACE(seat);
    // Clear refills the deck, so the second seat also draws from 52 cards.
    model->Clear();
    model->currentTurn = seat;
    // The top card has to be noted first, since Boc removes it from the deck.
    CardModel* top = model->listCardOnTable.back();
    Events card_events;
    top->RegisterSetVisible([&](bool v) { card_events.push_back(v ? "visible" : "hidden"); });
    top->RegisterSetCanClick([&](bool c) { card_events.push_back(c ? "click" : "no click"); });
    // Set to true so that the check below proves that the draw marks the hand as unsorted.
    Player(seat).is_sorted_list_hold = true;
    host.Take();

    Player(seat).Boc();

    EXPECT_EQ(Player(seat).list_hold, CardList{top});
    EXPECT_EQ(model->listCardOnTable.size(), 51u);
    EXPECT_EQ(Player(seat).cardVuaLay, top);
    EXPECT_FALSE(Player(seat).is_sorted_list_hold);
    // Only the human's drawn card turns face up and takes taps.
    EXPECT_EQ(card_events, seat == 0 ? (Events{"visible", "click"}) : Events{});
    const std::string s = std::to_string(seat);
    // The drawn card is saved as cardVuaLay only after the end event, while the hand is saved
    // before it.
    EXPECT_EQ(host.Take(),
              (Events{"counter", "clip draw", "unchild " + s + ":0", "sort " + s + ":0",
                      "save hold " + s, "end boc " + s, "save vualay " + s}));
  }
}

// The previous seat P is the one before the current seat; F is the first-to-lay-down seat.
TEST_F(MatchTest, EatPaysTheStakeAndMovesTheFirstToLayDownSeat) {
  struct Row {
    const char* name;
    int current;
    int ha_dau;
    const char* eater_hold;  // before eating; includes eater_eat
    const char* eater_eat;
    std::array<const char*, kSeatCount> out;  // discard rows before eating
    int paid;                                 // chips from P to the eater
    std::array<const char*, kSeatCount> out_after;
    int ha_dau_after;
  };
  // The price is 2 × (cards eaten so far + 1), except that it is 8 when P's row holds exactly
  // four. F moves on by one seat in each case, and its last discard goes to P when they are
  // different seats. In the third-eat row, seat 3 has eaten two cards and pays for a third: 2 × 3
  // = 6. 9H leaves seat 2, KD moves there from seat 1, and F goes from 1 to 2.
  const Row rows[] = {
      {"first eat, P is F: no transfer",
       1,
       0,
       "7H 8H",
       "",
       {"9H", "", "", ""},
       2,
       {"", "", "", ""},
       1},
      {"first eat, F before P: F's last discard moves to P",
       2,
       0,
       "7H 8H",
       "",
       {"2S 3D", "9H", "", ""},
       2,
       {"2S", "3D", "", ""},
       1},
      {"second eat costs 4",
       2,
       1,
       "7H 8H 5C 5D 5S",
       "5S",
       {"", "9H", "", ""},
       4,
       {"", "", "", ""},
       2},
      {"third eat costs 6",
       3,
       1,
       "7H 8H 5C 5D 5S 2C 2D 2S",
       "5S 2S",
       {"", "4C KD", "9H", ""},
       6,
       {"", "4C", "KD", ""},
       2},
      {"fourth discard of a row costs 8, first eat or not",
       3,
       2,
       "7H 8H",
       "",
       {"", "", "2S 3S 4S 9H", ""},
       8,
       {"", "", "2S 3S 4S", ""},
       3},
      {"fourth discard of a row costs 8 after two eats too",
       1,
       0,
       "7H 8H 5C 5D 5S 2C 2D 2S",
       "5S 2S",
       {"3S JC 4D 9H", "", "", ""},
       8,
       {"3S JC 4D", "", "", ""},
       1},
      {"a row grown to five by a transfer costs the count, not 8",
       2,
       1,
       "7H 8H",
       "",
       {"", "2S 3S 4S JC 9H", "", ""},
       2,
       {"", "2S 3S 4S JC", "", ""},
       2},
      {"P is seat 3 when seat 0 eats; F wraps from 3 to 0",
       0,
       3,
       "7H 8H",
       "",
       {"", "", "", "QS 9H"},
       2,
       {"", "", "", "QS"},
       0},
      {"F is seat 3 and P is seat 1: F wraps to 0 after the transfer",
       2,
       3,
       "7H 8H",
       "",
       {"", "9H", "", "KC"},
       2,
       {"", "KC", "", ""},
       0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    model->Clear();
    model->currentTurn = row.current;
    model->index_player_ha_dau = row.ha_dau;
    // Adding 3 instead of subtracting 1 keeps the value from going negative: seat 0 gives 3.
    const int previous = (row.current + 3) % kSeatCount;
    std::array<int, kSeatCount> scores_before{};
    for (int i = 0; i < kSeatCount; ++i) {
      if (i == row.current) {
        SetSeat(i, row.eater_hold, row.eater_eat, row.out[i]);
      } else {
        SetSeat(i, "", "", row.out[i]);
      }
      // Clear keeps the balances, so they carry over from row to row and only the differences can
      // be compared.
      scores_before[i] = Player(i).score;
    }
    PlayerModel& eater = Player(row.current);
    // The counter has to match the cards the row says were eaten before; the check at the end
    // expects the two to be still equal after one more.
    eater.so_quan_an_duoc = static_cast<int>(eater.list_eat.size());
    CardModel* eaten = Card("9H");

    eater.An();

    for (int i = 0; i < kSeatCount; ++i) {
      const int delta = Player(i).score - scores_before[i];
      // What the eater gains P loses, and the other two seats are untouched, even F when it gives
      // up a discard.
      EXPECT_EQ(delta, i == row.current ? row.paid : i == previous ? -row.paid : 0) << "seat " << i;
      EXPECT_EQ(CardCodes(Player(i).list_out), row.out_after[i]) << "seat " << i;
    }
    // One ledger line, from the seat eaten from: ăn chốt when its row held four.
    const PaymentReason reason =
        Cards(row.out[previous]).size() == 4 ? PaymentReason::kEatLast : PaymentReason::kEat;
    // Exactly one payment is allowed in each row, so the ledger must also start empty after every
    // Clear.
    EXPECT_EQ(model->ledger(), (std::vector<Payment>{{previous, row.current, row.paid, reason}}));
    EXPECT_EQ(model->index_player_ha_dau, row.ha_dau_after);
    EXPECT_EQ(eater.list_hold.back(), eaten);
    EXPECT_EQ(eater.list_eat.back(), eaten);
    EXPECT_EQ(eater.so_quan_an_duoc, static_cast<int>(eater.list_eat.size()));
    EXPECT_EQ(eater.cardVuaLay, eaten);
  }
}

TEST_F(MatchTest, EatAnnouncesPaysSavesAndPlaysInOrder) {
  model->currentTurn = 2;
  // F is seat 0 and P is seat 1, so 3D moves from F to P. This is the case in which both discard
  // rows are refreshed and saved.
  model->index_player_ha_dau = 0;
  SetSeat(0, "", "", "2S 3D");
  SetSeat(1, "", "", "9H");
  SetSeat(2, "7H 8H");
  host.Take();
  Player(2).An();
  EXPECT_EQ(host.Take(), (Events{"score 1:-2", "score 2:2",                 // P pays, then gains
                                 "unchild 1:1", "sort 1:1", "save out 1",   // P's discards
                                 "unchild 0:1", "sort 0:1", "save out 0",   // F's discards
                                 "unchild 2:0", "sort 2:0", "save hold 2",  // the eater's hand
                                 "save eat 2", "unchild 2:2", "sort 2:2",   // its eaten row
                                 "end boc 2", "save hadau", "save vualay 2", "clip eat"}));
  EXPECT_EQ(host.PendingPosts(), 2);  // the two balance writes
}

TEST_F(MatchTest, EatenCardGoesToTheEatenRowExceptForTheHuman) {
  for (int seat : {0, 2}) {
    SCOPED_TRACE(seat);
    model->Clear();
    model->currentTurn = seat;
    // With F on the same seat as P no discard is transferred, which leaves the eat as the only
    // movement.
    model->index_player_ha_dau = (seat + 3) % kSeatCount;
    SetSeat((seat + 3) % kSeatCount, "", "", "9H");
    SetSeat(seat, "7H 8H");
    CardModel* eaten = Card("9H");
    Events events;
    eaten->RegisterSetShadow(
        [&](int level) { events.push_back("shadow " + std::to_string(level)); });
    eaten->RegisterSetCanClick([&](bool c) { events.push_back(c ? "click" : "no click"); });
    eaten->RegisterOnSetParent([&](int player, int row) {
      events.push_back("parent " + std::to_string(player) + ":" + std::to_string(row));
    });
    Player(seat).An();
    const std::string s = std::to_string(seat);
    if (seat == 0) {
      // The human's eaten card is shown in the hand row and takes taps, while a computer's is
      // shown in the eaten row. This concerns the display only: in both cases the card is in
      // list_hold and in list_eat.
      EXPECT_EQ(events, (Events{"shadow 1", "click", "parent 0:0"}));
    } else {
      EXPECT_EQ(events, (Events{"shadow 1", "parent " + s + ":2"}));
    }
  }
}

TEST_F(MatchTest, DiscardMovesTheCardFaceUpToTheDiscards) {
  for (int seat : {0, 3}) {
    SCOPED_TRACE(seat);
    model->Clear();
    // 5S is in the hand and in the eaten list at once, as it is after an eat. Discarding another
    // card must leave both entries alone.
    SetSeat(seat, "3S 4S 5S 9H", "5S");
    CardModel* card = Card("9H");
    Events events;
    card->RegisterSetVisible([&](bool v) { events.push_back(v ? "visible" : "hidden"); });
    card->RegisterSetCanClick([&](bool c) { events.push_back(c ? "click" : "no click"); });
    host.Take();
    Player(seat).Danh(card);
    EXPECT_EQ(CardCodes(Player(seat).list_hold), "3S 4S 5S");
    EXPECT_EQ(CardCodes(Player(seat).list_out), "9H");
    EXPECT_EQ(CardCodes(Player(seat).list_eat), "5S");
    // The human's card stops taking taps before it is shown among the discards; a computer's card
    // gets no tap change.
    EXPECT_EQ(events, seat == 0 ? (Events{"no click", "visible"}) : Events{"visible"});
    const std::string s = std::to_string(seat);
    // The hand is saved before the discards, and the end event comes before the sound.
    EXPECT_EQ(host.Take(), (Events{"unchild " + s + ":0", "sort " + s + ":0", "save hold " + s,
                                   "unchild " + s + ":1", "sort " + s + ":1", "save out " + s,
                                   "end danh " + s, "clip play"}));
  }
}

TEST_F(MatchTest, LayDownLaysTheVeryListsAndTakesTheCardsOutOfHandAndEaten) {
  SetSeat(1, "3S 4S 5S 7H 7D 7C 9H", "5S", "KD");
  std::optional<PhomModel> arrangement = TimPhomToiUu(Player(1).list_hold, Player(1).list_eat);
  // Without this check a missing arrangement would be dereferenced further down.
  ASSERT_TRUE(arrangement);
  host.Take();
  Player(1).HaBai(arrangement);
  // 5S is part of a laid run, so it leaves the eaten list as well as the hand; the discard KD
  // plays no part.
  EXPECT_EQ(CardCodes(Player(1).list_hold), "9H");
  EXPECT_TRUE(Player(1).list_eat.empty());
  ASSERT_EQ(Player(1).phom.list_phom.size(), 2u);
  // The list pointers are compared, so a copy holding the same cards would not pass.
  for (size_t k = 0; k < 2; ++k) EXPECT_EQ(Player(1).phom.list_phom[k], arrangement->list_phom[k]);
  const Events events = host.Take();
  // Two melds are laid, yet the sound and the effect come once for the whole lay-down.
  EXPECT_EQ(std::count(events.begin(), events.end(), "clip down"), 1);
  EXPECT_EQ(std::count(events.begin(), events.end(), "effect 1"), 1);
  EXPECT_EQ(events.back(), "end ha 1");
}

TEST_F(MatchTest, LayDownWithoutAnArrangementRefreshesEveryRowInSilence) {
  SetSeat(2, "2S 5D 9H KC", "", "QS");
  host.Take();
  Player(2).HaBai(std::nullopt);
  EXPECT_EQ(CardCodes(Player(2).list_hold), "2S 5D 9H KC");
  // Empty rows are refreshed and saved too. The eaten row is saved before its refresh, while the
  // other three are saved after theirs. The end event still comes, although nothing was laid.
  EXPECT_EQ(host.Take(), (Events{"unchild 2:0", "sort 2:0", "save hold 2", "unchild 2:1",
                                 "sort 2:1", "save out 2", "save eat 2", "unchild 2:2", "sort 2:2",
                                 "unchild 2:3", "sort 2:3", "save phom 2", "end ha 2"}));
}

TEST_F(MatchTest, HumanLaidCardsStopTakingTaps) {
  SetSeat(0, "3S 4S 5S 9H");
  Events events;
  for (CardModel* card : Cards("3S 4S 5S 9H")) {
    card->RegisterSetCanClick([&events, card](bool c) {
      events.push_back(CardCode(card) + (c ? " click" : " no click"));
    });
  }
  Player(0).HaBai(TimPhomToiUu(Player(0).list_hold, Player(0).list_eat));
  // 9H stays in the hand and keeps taking taps, so it has no entry.
  EXPECT_EQ(events, (Events{"3S no click", "4S no click", "5S no click"}));
}

TEST_F(MatchTest, SentCardGoesToTheFirstMeldItFitsInSeatThenMeldOrder) {
  struct Row {
    const char* name;
    std::array<std::vector<std::string>, kSeatCount> laid;
    const char* card;
    int owner;  // -1: sent nowhere
    int meld;
    const char* meld_after;
  };
  // Seats are tried from 0 upwards, then each seat's melds in list order, and the first fit wins.
  // In the first row 8S would fit both the run on seat 0 and the eights on seat 1, and goes to
  // seat 0. The meld is sorted after the card joins, so 4S ends up in front of 5S 6S 7S.
  const Row rows[] = {
      {"run on seat 0 before the same-number meld on seat 1",
       {{{"5S 6S 7S"}, {"8H 8D 8C"}, {}, {}}},
       "8S",
       0,
       0,
       "5S 6S 7S 8S"},
      {"same-number meld before a run of the same seat",
       {{{}, {"8H 8D 8C", "5S 6S 7S"}, {}, {}}},
       "8S",
       1,
       0,
       "8S 8C 8D 8H"},
      {"the seat's own melds take part, lower end of a run, sorted",
       {{{}, {}, {}, {"5S 6S 7S"}}},
       "4S",
       3,
       0,
       "4S 5S 6S 7S"},
      {"a gap breaks the run", {{{"5S 6S 7S"}, {}, {}, {}}}, "9S", -1, 0, ""},
      {"no fifth card of a number", {{{"8S 8H 8D 8C"}, {}, {}, {}}}, "9S", -1, 0, ""},
      {"wrong suit", {{{"5S 6S 7S"}, {}, {}, {}}}, "8H", -1, 0, ""},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    model->Clear();
    for (int i = 0; i < kSeatCount; ++i) SetLaid(i, row.laid[i]);
    // The extra 2D fits none of these melds, so the hand should hold exactly that card after a
    // successful send.
    SetSeat(3, std::string(row.card) + " 2D");
    CardModel* card = Card(row.card);
    const bool sent = Player(3).GuiBai(card);
    EXPECT_EQ(sent, row.owner >= 0);
    if (row.owner >= 0) {
      EXPECT_EQ(CardCodes(*Player(row.owner).phom.list_phom[row.meld]), row.meld_after);
      EXPECT_EQ(CardCodes(Player(3).list_hold), "2D");
    } else {
      EXPECT_EQ(CardCodes(Player(3).list_hold), std::string(row.card) + " 2D");
      for (int i = 0; i < kSeatCount; ++i) {
        // A refused card must leave every meld as it was, not only the one it nearly fitted.
        EXPECT_EQ(Laid(i), row.laid[i]) << "seat " << i;
      }
    }
  }
}

TEST_F(MatchTest, HumanSendClearsItsChoiceAndRefreshesOwnerThenHand) {
  SetLaid(2, {"5S 6S 7S"});
  SetSeat(0, "8S 2D");
  Events card_events;
  Card("8S")->RegisterSetCanClick([&](bool c) { card_events.push_back(c ? "click" : "no click"); });
  Card("8S")->RegisterSetVisible([&](bool v) { card_events.push_back(v ? "visible" : "hidden"); });
  host.Take();
  ASSERT_TRUE(Player(0).GuiBai(Card("8S")));
  // Here the card is turned face up before its taps are switched off, the reverse of a discard.
  EXPECT_EQ(card_events, (Events{"visible", "no click"}));
  // The meld's owner is refreshed and saved before the sender's hand, and the human's choice is
  // cleared last.
  EXPECT_EQ(host.Take(), (Events{"unchild 2:3", "sort 2:3", "save phom 2", "unchild 0:0",
                                 "sort 0:0", "save hold 0", "clear choice"}));
}

TEST_F(MatchTest, SendingRestartsSoACardThatFitsOnlyAfterAnotherIsSent) {
  SetLaid(2, {"5H 6H 7H"});
  // 9H fits only once 8H has extended the run; it comes first in the hand, so a single pass
  // would leave it behind.
  SetSeat(1, "9H 2C 8H");
  Events order;
  for (CardModel* card : Cards("8H 9H 2C")) {
    // A card is made visible when it is sent, so these calls give the order of sending.
    card->RegisterSetVisible([&order, card](bool) { order.push_back(CardCode(card)); });
  }
  host.Take();
  Player(1).AIGuiBai();
  // 9H and 2C are refused at first, then 8H makes the run 5H to 8H. The search starts over, 9H now
  // fits, and 2C remains.
  EXPECT_EQ(order, (Events{"8H", "9H"}));
  EXPECT_EQ(Laid(2), (std::vector<std::string>{"5H 6H 7H 8H 9H"}));
  EXPECT_EQ(CardCodes(Player(1).list_hold), "2C");
  // Two cards were sent, but the sound is played once for the step.
  EXPECT_EQ(host.Count("clip play"), 1);
  EXPECT_EQ(host.events.back(), "end gui 1");
}

TEST_F(MatchTest, SendingNothingIsSilentButEndsTheStep) {
  SetLaid(2, {"5H 6H 7H"});
  SetSeat(1, "9H 2C");
  host.Take();
  Player(1).AIGuiBai();
  // The end event has to come even when no card fits, since it is the only sign that the step is
  // over.
  EXPECT_EQ(host.Take(), (Events{"end gui 1"}));
}

TEST_F(MatchTest, BalanceChangesAtOnceAndIsStoredByThePostedWrite) {
  // Stored before NewModel because the constructor reads the balance.
  engine.prefs().SetInt("ScoreOfPlayer2", 5000);
  NewModel();
  host.Take();
  Player(2).ChangeScore(-6);
  Player(2).ChangeScore(4);
  EXPECT_EQ(Player(2).score, 4998);
  EXPECT_EQ(host.Take(), (Events{"score 2:-6", "score 2:4"}));  // the change, not the balance
  // The balance in memory is already 5000 - 6 + 4 = 4998, but the stored one keeps its old value
  // until the posted actions run.
  EXPECT_EQ(engine.prefs().GetInt("ScoreOfPlayer2"), 5000);
  EXPECT_EQ(host.RunPosted(), 2);
  EXPECT_EQ(engine.prefs().GetInt("ScoreOfPlayer2"), 4998);
  // Only the seat whose balance changed is written.
  EXPECT_FALSE(engine.prefs().HasKey("ScoreOfPlayer1"));
}

TEST_F(MatchTest, ComputerLaysItsBestArrangementOneSecondLater) {
  SetSeat(1, "3S 4S 5S 9H");
  Player(1).AIHaBai();
  // The two runs straddle the one-second delay: nothing may be laid at 0.9 seconds, and the meld
  // must be down by 1.1.
  engine::RunFor(engine, 0.9);
  EXPECT_TRUE(Player(1).phom.list_phom.empty());
  EXPECT_EQ(host.Count("end ha 1"), 0);
  engine::RunFor(engine, 0.2);
  EXPECT_EQ(Laid(1), (std::vector<std::string>{"3S 4S 5S"}));
  EXPECT_EQ(host.Count("end ha 1"), 1);
}

TEST_F(MatchTest, ComputerWithoutMeldsEndsItsLayDownAfterTheSecond) {
  SetSeat(1, "2S 5D 9H");
  Player(1).AIHaBai();
  engine::RunFor(engine, 1.1);
  // The end event comes without any meld, and the missing sound shows that nothing was laid.
  EXPECT_EQ(host.Count("end ha 1"), 1);
  EXPECT_EQ(host.Count("clip down"), 0);
}

TEST_F(MatchTest, LayDownDecidedInAnEarlierDealNeverLands) {
  SetSeat(1, "3S 4S 5S 9H");
  Player(1).AIHaBai();
  model->Clear();
  // The same cards are dealt again, so a leftover step from the earlier deal would find a meld to
  // lay and be noticed.
  SetSeat(1, "3S 4S 5S 9H");
  // Well past the one-second delay, so the old step has had its chance to run.
  engine::RunFor(engine, 1.5);
  EXPECT_TRUE(Player(1).phom.list_phom.empty());
  EXPECT_EQ(host.Count("end ha 1"), 0);
}

}  // namespace
}  // namespace phom
