// The one judgement of a saved deal: what a resume would deal with, and every way a stored deal
// can fail to hold together.
#include "save/saved_deal.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "save/save_fixture.h"
#include "support/cards_fixture.h"

namespace phom::testing {
namespace {

using Prefs = engine::Preferences;

// Feeds stored deals to ReadSavedDeal and checks which it would resume and what it says of the
// others. The table-driven tests fill a new store with GoodDeal, apply one change and compare the
// problems, so a case shows just its difference from a deal that holds together. Where a case
// needs another stage of the game, it empties the store and writes DealtDeal or a Layout, which
// builds a whole deal from counts. Joined turns the problems into one text, a line each, which can
// be compared whole or searched for a fragment. The last test covers the sentence NotResumed makes
// of the result.
std::string Joined(const std::vector<std::string>& problems) {
  std::string text;
  for (const std::string& problem : problems) text += problem + "\n";
  return text;
}

// A deal given by its counts: how many cards each hand and discard row holds, and the melds
// laid. The melds get their cards first; then, from the king of CO down, each seat its hand and
// its discards; the rest is the deck. "ListCardOnTable" is the board in reverse.
struct Layout {
  // The defaults describe a deal in play at the discard step, which comes after the take.
  int gameState = 1;
  int turnState = 2;  // below 0: not stored
  int current = 0;
  int first = 0;
  std::array<int, kSeatCount> hand{};
  std::array<int, kSeatCount> out{};
  // The length of each seat's vector becomes its CountPhom, and each text is one meld.
  std::array<std::vector<std::string>, kSeatCount> melds{};

  // Writes over what is there and clears nothing, so a caller changing a filled store must call
  // DeleteAll first; otherwise keys it does not write, such as CardVuaLay1, would survive from the
  // earlier deal.
  void Write(Prefs& prefs, const BoardModel& board) const {
    CardList pool(board.listCard.rbegin(), board.listCard.rend());
    // Melds leave the pool before hands and rows are cut from it. In the other order a hand could
    // take a card that a meld names, and the deal would hold it twice.
    for (int i = 0; i < kSeatCount; ++i) {
      prefs.SetInt(save_keys::CountPhom(i), static_cast<int>(melds[i].size()));
      for (size_t j = 0; j < melds[i].size(); ++j) {
        const CardList cards = ParseCards(melds[i][j], board).cards;
        // This compares pointers, so it depends on ParseCards giving the board's own cards.
        for (const CardModel* card : cards) std::erase(pool, card);
        Utilities::SaveListCardToPreference(prefs, cards,
                                            save_keys::ListPhom(i, static_cast<int>(j)));
      }
    }
    // Takes from the front of the pool without a bounds check, so hands, rows and melds together
    // must not exceed 52 cards. kLastDiscard reaches exactly that: 4 * 9 + 4 * 4 = 52.
    auto take = [&pool](int count) {
      CardList taken(pool.begin(), pool.begin() + count);
      pool.erase(pool.begin(), pool.begin() + count);
      return taken;
    };
    for (int i = 0; i < kSeatCount; ++i) {
      Utilities::SaveListCardToPreference(prefs, take(hand[i]), save_keys::ListHold(i));
      Utilities::SaveListCardToPreference(prefs, take(out[i]), save_keys::ListOut(i));
      // Nobody ate in a Layout, but the key is still written, so the list reads as empty and not
      // as missing.
      prefs.SetString(save_keys::ListEat(i), "");
    }
    prefs.SetInt(save_keys::kGameState, gameState);
    // A deal not yet played has no step of a turn, and a stored one can be refused, so a negative
    // value leaves the key out.
    if (turnState >= 0) prefs.SetInt(save_keys::kTurnState, turnState);
    prefs.SetInt(save_keys::kCurrentTurn, current);
    prefs.SetInt(save_keys::kIndexPlayerHaDau, first);
    // Built afresh from the board because the pool has been used up by now. All 52 cards are
    // stored, dealt ones included; the reader gets the remaining deck by leaving out the cards the
    // seats hold.
    CardList reversed(board.listCard.rbegin(), board.listCard.rend());
    Utilities::SaveListCardToPreference(prefs, reversed, save_keys::kListCardOnTable);
  }
};

// Seat 3 hosted, nobody ate, and its fourth discard and lay-down of three melds emptied its
// hand: the deal goes on only to find that win. Three cards are left in the deck.
const Layout kHandLaidOut = {.turnState = 4,
                             .current = 3,
                             .first = 3,
                             .hand = {9, 9, 9, 0},
                             .out = {3, 3, 3, 4},
                             .melds = {{{}, {}, {}, {"AS AC AD", "2S 2C 2D", "3S 3C 3D"}}}};
// Every seat has made its four discards and laid nothing; the deck is empty.
const Layout kLastDiscard = {
    .turnState = 3, .current = 3, .hand = {9, 9, 9, 9}, .out = {4, 4, 4, 4}};

class SavedDealTest : public CardsTest {
 protected:
  // The store is ready here because members are initialized before the constructor body runs. Just
  // the read-back test uses this copy; the table-driven tests fill a new store for each case.
  SavedDealTest() { GoodDeal::Write(prefs, board_); }
  // The qualified name is needed because this member hides the free function of the same name.
  std::string Text(const std::string& codes) const { return testing::Text(board_, codes); }

  Prefs prefs = Prefs::InMemory();
};

// Reads every part of the good deal back and compares it with the constants it was written from,
// so a part read from the wrong seat or key shows up here.
TEST_F(SavedDealTest, AGoodDealReadsBackWithTheDeckInShuffledOrder) {
  const SavedDeal deal = ReadSavedDeal(prefs, board_);
  EXPECT_EQ(deal.problems, std::vector<std::string>{});
  EXPECT_TRUE(deal.Resumable());
  EXPECT_EQ(deal.gameState, 1);
  EXPECT_EQ(deal.turnState, 2);
  EXPECT_EQ(deal.currentTurn, GoodDeal::kCurrentTurn);
  EXPECT_EQ(deal.indexPlayerHaDau, GoodDeal::kFirstToLayDown);
  for (int i = 0; i < kSeatCount; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(CardCodes(deal.seats[i].list_hold), GoodDeal::kHold[i]);
    EXPECT_EQ(CardCodes(deal.seats[i].list_eat), GoodDeal::kEat[i]);
    EXPECT_EQ(CardCodes(deal.seats[i].list_out), GoodDeal::kOut[i]);
    EXPECT_EQ(deal.seats[i].score, 5000 + i);
  }
  const SavedSeat& laid = deal.seats[GoodDeal::kLaidSeat];
  // An assertion and not an expectation, because the next lines index both melds.
  ASSERT_EQ(laid.melds.size(), 2u);
  EXPECT_EQ(CardCodes(laid.melds[0]), GoodDeal::kLaidMelds[0]);
  EXPECT_EQ(CardCodes(laid.melds[1]), GoodDeal::kLaidMelds[1]);
  EXPECT_EQ(deal.seats[1].cardVuaLay, Card("6H"));
  // A seat that has taken no card has a null here, and that is not a problem.
  EXPECT_EQ(deal.seats[0].cardVuaLay, nullptr);
  // 52 minus the 50 distinct cards of the seats; the eaten 6H counts once.
  EXPECT_EQ(CardCodes(deal.deck), GoodDeal::kDeck);
  // The full stored order stays available beside the deck, which holds just the undealt cards.
  EXPECT_EQ(deal.listCardOnTable.size(), 52u);
}

// Having no problem and being resumable are separate answers: an ended or absent deal has nothing
// wrong with it, yet cannot be resumed. The cases also fix what is ignored. CountPhom decides
// which melds are read, so with CountPhom3 at 2 the junk in ListPhom32 does no harm.
TEST_F(SavedDealTest, DealsThatHoldTogetherOrAreNotThereHaveNoProblem) {
  const struct {
    const char* name;
    std::function<void(Prefs&)> change;
    bool resumable;
  } kCases[] = {
      {"the good deal", [](Prefs&) {}, true},
      {"dealt, not yet played",
       [&](Prefs& p) {
         // The store already holds the good deal, whose melds and turn step do not belong in a
         // deal just dealt.
         p.DeleteAll();
         DealtDeal::Write(p, board_);
       },
       true},
      {"play started, the host not yet at its discard step",
       [&](Prefs& p) {
         p.DeleteAll();
         DealtDeal::Write(p, board_);
         // GameState is saved before the host's first discard step, as the playout test does it
         // too, so a game closed between the two leaves this combination, and it must resume.
         p.SetInt("GameState", 1);
       },
       true},
      {"paused", [](Prefs& p) { p.SetInt("GameState", 2); }, true},
      {"a lay-down emptied the hand of the seat whose turn it is",
       [&](Prefs& p) {
         // An empty hand is accepted here because the step is 4, after the lay-down. The same
         // layout at step 3 is refused further down.
         p.DeleteAll();
         kHandLaidOut.Write(p, board_);
       },
       true},
      {"the last discard of the deal made, the deck empty",
       [&](Prefs& p) {
         // All 52 cards are with the seats. An empty deck is fine after a discard, whereas at the
         // draw step it is refused.
         p.DeleteAll();
         kLastDiscard.Write(p, board_);
       },
       true},
      {"ended", [](Prefs& p) { p.SetInt("GameState", 3); }, false},
      {"no card taken yet", [](Prefs& p) { p.DeleteKey("CardVuaLay1"); }, true},
      {"selection mode never saved", [](Prefs& p) { p.DeleteKey("CanDownCards"); }, true},
      {"any non-zero selection mode", [](Prefs& p) { p.SetInt("CanDownCards", 7); }, true},
      {"a stale meld beyond the count", [](Prefs& p) { p.SetString("ListPhom32", "junk"); }, true},
      {"a stale meld of a seat without melds",
       [](Prefs& p) { p.SetString("ListPhom00", ",1|0,1|1,1|2"); }, true},
      {"a sent card grew a run",
       [&](Prefs& p) {
         // 5H moves from the hand into the run, so it still lies in one place. The hand falls to
         // two cards, which is allowed: two laid melds limit it to at most three, and sending
         // cards makes it smaller.
         p.SetString("ListPhom31", Text("2H 3H 4H 5H"));
         p.SetString("ListHold3", Text("AS 8H"));
       },
       true},
      {"four of a number",
       [&](Prefs& p) {
         p.SetString("ListPhom30", Text("8S 8C 8D 8H"));
         p.SetString("ListHold3", Text("AS 5H"));
       },
       true},
      {"no saved deal, only leftovers",
       [](Prefs& p) {
         // Without GameState there is no deal, so the garbage hand and the impossible seat 9 are
         // not judged at all.
         p.DeleteKey("GameState");
         p.SetString("ListHold0", "garbage");
         p.SetInt("CurrentTurn", 9);
       },
       false},
      {"nothing at all", [](Prefs& p) { p.DeleteAll(); }, false},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    Prefs store = Prefs::InMemory();
    GoodDeal::Write(store, board_);
    c.change(store);
    const SavedDeal deal = ReadSavedDeal(store, board_);
    // Comparing texts rather than testing for emptiness makes a failure print the problems.
    EXPECT_EQ(Joined(deal.problems), "");
    EXPECT_EQ(deal.Resumable(), c.resumable);
  }
}

// Covers single values out of range, missing or of the wrong kind, damaged entries, and cards that
// are in two places or none. A missing key and a key of the wrong kind get different sentences.
TEST_F(SavedDealTest, EveryWayOfNotHoldingTogetherIsNamed) {
  const struct {
    const char* name;
    std::function<void(Prefs&)> change;
    // A fragment is enough because one change can break several rules at once; the next test
    // compares whole lists.
    const char* problem;  // a fragment of one of the problems
  } kCases[] = {
      {"game state out of range", [](Prefs& p) { p.SetInt("GameState", 4); },
       "GameState is 4, not a game state (0 to 3)"},
      {"game state negative", [](Prefs& p) { p.SetInt("GameState", -1); }, "GameState is -1"},
      {"game state of the wrong kind", [](Prefs& p) { p.SetString("GameState", "1"); },
       "GameState is not an integer"},
      {"turn state out of range", [](Prefs& p) { p.SetInt("TurnState", 5); },
       "TurnState is 5, not a turn state (0 to 4)"},
      {"current seat out of range", [](Prefs& p) { p.SetInt("CurrentTurn", 4); },
       "CurrentTurn is 4, not a seat (0 to 3)"},
      {"first-to-lay-down seat out of range", [](Prefs& p) { p.SetInt("IndexPlayerHaDau", -2); },
       "IndexPlayerHaDau is -2, not a seat"},
      {"current seat missing", [](Prefs& p) { p.DeleteKey("CurrentTurn"); },
       "CurrentTurn is missing"},
      {"first-to-lay-down seat missing", [](Prefs& p) { p.DeleteKey("IndexPlayerHaDau"); },
       "IndexPlayerHaDau is missing"},
      {"a hand missing", [](Prefs& p) { p.DeleteKey("ListHold2"); }, "ListHold2 is missing"},
      {"a meld count missing", [](Prefs& p) { p.DeleteKey("CountPhom3"); },
       "CountPhom3 is missing"},
      {"a list of the wrong kind", [](Prefs& p) { p.SetInt("ListOut1", 3); },
       "ListOut1 is not a card list"},
      {"selection mode of the wrong kind", [](Prefs& p) { p.SetString("CanDownCards", "1"); },
       "CanDownCards is not an integer"},
      {"a damaged hand entry", [](Prefs& p) { p.SetString("ListHold3", ",1|0,x|1,2|0,9|0"); },
       "ListHold3: \"x|1\" is not a card"},
      {"a hand entry naming no card",
       [](Prefs& p) { p.SetString("ListHold3", ",1|0,2|0,9|0,14|0"); },
       "ListHold3: \"14|0\" is not a card"},
      {"a damaged text too short to hold a card", [](Prefs& p) { p.SetString("ListOut3", ","); },
       "ListOut3: \",\" is not a card"},
      {"a card held by two seats",
       [&](Prefs& p) { p.SetString("ListHold1", Text("6C 6D 6H 10S JS 10H 10D AH 9D JH")); },
       "JH is in both ListOut0 and ListHold1"},
      {"a card twice in one hand", [&](Prefs& p) { p.SetString("ListHold3", Text("AS 5H 5H")); },
       "5H is twice in ListHold3"},
      {"a card in a meld and a hand",
       [&](Prefs& p) { p.SetString("ListPhom31", Text("2H 3H 4H 5H")); },
       "5H is in both ListHold3 and ListPhom31"},
      {"an eaten card outside the hand", [&](Prefs& p) { p.SetString("ListEat1", Text("6H 9S")); },
       "ListEat1: 9S is not in the hand ListHold1"},
      {"an eaten card twice", [&](Prefs& p) { p.SetString("ListEat1", Text("6H 6H")); },
       "6H is twice in ListEat1"},
      {"too many melds", [](Prefs& p) { p.SetInt("CountPhom3", 4); },
       "CountPhom3 is 4, not a number of melds (0 to 3)"},
      {"a counted meld missing", [](Prefs& p) { p.SetInt("CountPhom3", 3); },
       "ListPhom32 is missing"},
      {"a meld that is not a meld",
       [&](Prefs& p) {
         // 4H and 5H change places between meld and hand. No card is lost or doubled, so what
         // remains wrong is the gap in the run.
         p.SetString("ListPhom31", Text("2H 3H 5H"));
         p.SetString("ListHold3", Text("AS 4H 8H"));
       },
       "ListPhom31 (2H 3H 5H) is not a meld"},
      {"a meld of two cards",
       [&](Prefs& p) {
         // The 8D taken out of the meld goes back to the hand, so it is not missing from the
         // seats.
         p.SetString("ListPhom30", Text("8S 8C"));
         p.SetString("ListHold3", Text("AS 5H 8H 8D"));
       },
       "ListPhom30 (8S 8C) is not a meld"},
      {"two cards taken at once", [&](Prefs& p) { p.SetString("CardVuaLay1", Text("6H 6D")); },
       "CardVuaLay1 holds 2 cards, not one"},
      {"a damaged card taken", [](Prefs& p) { p.SetString("CardVuaLay1", ",6|x"); },
       "CardVuaLay1: \"6|x\" is not a card"},
      {"the whole deck missing", [](Prefs& p) { p.DeleteKey("ListCardOnTable"); },
       "ListCardOnTable is missing"},
      {"the whole deck short of an undealt card",
       [&](Prefs& p) {
         // No seat holds AD, so leaving it out of the stored deck loses it altogether: seats and
         // deck together come to 51.
         CardList deck(board_.listCard.rbegin(), board_.listCard.rend());
         std::erase(deck, Card("AD"));
         Utilities::SaveListCardToPreference(p, deck, "ListCardOnTable");
       },
       "the deck and the seats hold 51 cards, not 52"},
      {"the whole deck short of a dealt card",
       [&](Prefs& p) {
         // Seat 0 holds 3S, so seats and deck together still make 52 and the total shows nothing.
         // The stored deck has to be checked for all 52 cards by itself.
         CardList deck(board_.listCard.rbegin(), board_.listCard.rend());
         std::erase(deck, Card("3S"));
         Utilities::SaveListCardToPreference(p, deck, "ListCardOnTable");
       },
       "ListCardOnTable lacks 3S"},
      {"the whole deck with a card twice",
       [&](Prefs& p) {
         // KH is added to a full deck, so no card is lacking and the repetition itself must be
         // found.
         CardList deck(board_.listCard.rbegin(), board_.listCard.rend());
         deck.push_back(Card("KH"));
         Utilities::SaveListCardToPreference(p, deck, "ListCardOnTable");
       },
       "ListCardOnTable holds KH more than once"},
      {"a card in no list at all",
       [&](Prefs& p) {
         CardList deck(board_.listCard.rbegin(), board_.listCard.rend());
         std::erase(deck, Card("AC"));
         Utilities::SaveListCardToPreference(p, deck, "ListCardOnTable");
       },
       "ListCardOnTable lacks AC"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    Prefs store = Prefs::InMemory();
    GoodDeal::Write(store, board_);
    c.change(store);
    const SavedDeal deal = ReadSavedDeal(store, board_);
    EXPECT_FALSE(deal.Resumable());
    EXPECT_NE(Joined(deal.problems).find(c.problem), std::string::npos) << Joined(deal.problems);
    // CheckSavedDeal must give the same list as the full read, since the playout test judges each
    // frame by it.
    EXPECT_EQ(CheckSavedDeal(store, board_), deal.problems);
  }
}

// Deals whose every card is in one place but whose counts no game reaches. Each names the key
// and the count, and nothing else is found wrong.
TEST_F(SavedDealTest, CountsThatNoDealReachesAreRefusedAndNamed) {
  const struct {
    const char* name;
    std::function<void(Prefs&)> change;
    // The complete list in order, not a fragment, so an extra problem also fails the case.
    std::vector<std::string> problems;
  } kCases[] = {
      {"a hand of fifteen, the cards taken from another hand",
       [&](Prefs& p) {
         // Six cards go from seat 2 to seat 0, making 9 + 6 = 15 and 9 - 6 = 3. The deck and the
         // rows are unchanged, so just the two hands are named.
         p.SetString("ListHold0", Text("3S 5S 9S JC 9C 2D KD 7H QD 2S 4S 6S 7S 4C 7C"));
         p.SetString("ListHold2", Text("3D 5D KH"));
       },
       {"ListHold0 holds 15 cards, more than the 10 a hand ever holds",
        "ListHold2 holds 3 cards, not 9: seat 2 has laid no meld"}},
      {"an eleventh card in the hand at the discard step",
       [&](Prefs& p) { p.SetString("ListHold1", Text("6C 6D 6H 10S JS 10H 10D AH 9D QC AD")); },
       {"ListHold1 holds 11 cards, more than the 10 a hand ever holds",
        "ListCardOnTable leaves 1 card in the deck and the rows ListOut0 to ListOut3 hold 13 "
        "discards; at TurnState 2 (discard, after the take) they hold 15 between them"}},
      {"ten cards in a hand out of turn, and nine at the discard step",
       [&](Prefs& p) {
         // QC moves from seat 1 to seat 2. The total stays right, and what gives it away is that
         // the hand of ten belongs to the seat at its discard step.
         p.SetString("ListHold1", Text("6C 6D 6H 10S JS 10H 10D AH 9D"));
         p.SetString("ListHold2", Text("2S 4S 6S 7S 4C 7C 3D 5D KH QC"));
       },
       {"ListHold1 holds 9 cards, not 10: seat 1, at its discard step, has laid no meld",
        "ListHold2 holds 10 cards, not 9: seat 2 has laid no meld"}},
      {"more cards than the melds laid leave",
       [&](Prefs& p) {
         // Two moves in one case: AD goes from the deck to seat 3, and 9H from ListOut1 to
         // ListOut0. The first breaks the hand limit and the deck balance, the second the length
         // of both rows.
         p.SetString("ListHold3", Text("AS 5H 8H AD"));
         p.SetString("ListHold1", Text("6C 6D 6H 10S JS 10H 10D AH 9D QC"));
         p.SetString("ListOut1", Text("2C 3C"));
         p.SetString("ListOut0", Text("JH 5C 7D KC 9H"));
       },
       {"ListOut0 holds 5 discards, more than the 4 of a deal",
        "ListHold3 holds 4 cards; with 2 melds laid (CountPhom3) it holds at most 3",
        "ListCardOnTable leaves 1 card in the deck and the rows ListOut0 to ListOut3 hold 13 "
        "discards; at TurnState 2 (discard, after the take) they hold 15 between them",
        "ListOut0 holds 5 discards where the order of play from IndexPlayerHaDau 0 to "
        "CurrentTurn 1 at TurnState 2 (discard, after the take) leaves 4",
        "ListOut1 holds 2 discards where the order of play from IndexPlayerHaDau 0 to "
        "CurrentTurn 1 at TurnState 2 (discard, after the take) leaves 3"}},
      {"the discard rows out of the order of play",
       [&](Prefs& p) {
         // The rows of seats 0 and 2 are exchanged. They still hold 13 discards in all, so it
         // takes the order of play, seat by seat, to see that seat 0 should have the row of four.
         p.SetString("ListOut0", Text("KS QH JD"));
         p.SetString("ListOut2", Text("JH 5C 7D KC"));
       },
       {"ListOut0 holds 3 discards where the order of play from IndexPlayerHaDau 0 to "
        "CurrentTurn 1 at TurnState 2 (discard, after the take) leaves 4",
        "ListOut2 holds 4 discards where the order of play from IndexPlayerHaDau 0 to "
        "CurrentTurn 1 at TurnState 2 (discard, after the take) leaves 3"}},
      {"the seat whose turn it is not where the rows say",
       [](Prefs& p) { p.SetInt("CurrentTurn", 2); },
       {"ListHold1 holds 10 cards, not 9: seat 1 has laid no meld",
        "ListHold2 holds 9 cards, not 10: seat 2, at its discard step, has laid no meld",
        "the rows ListOut0 to ListOut3 hold 13 discards in all, which the order of play from "
        "IndexPlayerHaDau 0 to CurrentTurn 2 at TurnState 2 (discard, after the take) never "
        "leaves"}},
      {"four eaten cards in one hand",
       [&](Prefs& p) { p.SetString("ListEat1", Text("6H 6C 6D 10S")); },
       {"ListEat1 holds 4 cards; a hand keeps at most 3 eaten cards"}},
      {"an empty hand before the send step",
       [&](Prefs& p) {
         // The layout is copied because the shared one is const. At step 3 deck and rows should
         // hold 16, and 3 + 13 does, so the empty hand is the one thing wrong.
         p.DeleteAll();
         Layout layout = kHandLaidOut;
         layout.turnState = 3;
         layout.Write(p, board_);
       },
       {"ListHold3 is empty while the deal goes on (TurnState 3 (after a discard))"}},
      {"the send step before the fourth discard",
       [&](Prefs& p) {
         // Shorter rows leave more in the deck: 27 in hands, 9 in melds and 9 discards leave 7.
         // Deck and rows still make 16, so the step is the one thing refused.
         p.DeleteAll();
         Layout layout = kHandLaidOut;
         layout.out = {2, 2, 2, 3};
         layout.Write(p, board_);
       },
       {"ListOut3 holds 3 discards at TurnState 4 (after the lay-down), which follows the "
        "fourth"}},
      {"a draw step with an empty deck",
       [&](Prefs& p) {
         // The turn passes to seat 0 at the draw step. Hands, rows and balance all fit, but there
         // is nothing left to draw.
         p.DeleteAll();
         Layout layout = kLastDiscard;
         layout.turnState = 1;
         layout.current = 0;
         layout.Write(p, board_);
       },
       {"ListCardOnTable leaves no card in the deck at TurnState 1 (draw or eat): the deal "
        "ends when the deck runs out, before another draw"}},
      {"a dealt deal with a meld laid",
       [&](Prefs& p) {
         // The host has 7 cards in hand and 3 in the meld, the ten it was dealt, and the deck has
         // its fifteen. That leaves the meld count as the sole problem.
         p.DeleteAll();
         Layout layout = {.gameState = 0,
                          .turnState = -1,
                          .current = 1,
                          .first = 1,
                          .hand = {9, 7, 9, 9},
                          .melds = {{{}, {"AS AC AD"}, {}, {}}}};
         layout.Write(p, board_);
       },
       {"CountPhom1 is 1 at the opening, before the host's first discard"}},
      {"a dealt deal short of the deck's fifteen",
       [&](Prefs& p) {
         // Seat 0 has one card too many, so 38 are dealt and 52 - 38 = 14 remain.
         p.DeleteAll();
         Layout layout = {
             .gameState = 0, .turnState = -1, .current = 1, .first = 1, .hand = {10, 10, 9, 9}};
         layout.Write(p, board_);
       },
       {"ListHold0 holds 10 cards, not 9: seat 0 has laid no meld",
        "ListCardOnTable leaves 14 cards in the deck at the opening, before the host's first "
        "discard, not 15"}},
      {"a step of a turn stored in a deal not yet played",
       [&](Prefs& p) {
         // The value 1 is a valid step in itself; it is refused because GameState is 0.
         p.DeleteAll();
         DealtDeal::Write(p, board_);
         p.SetInt("TurnState", 1);
       },
       {"TurnState is 1 in a deal not yet played (GameState 0)"}},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    Prefs store = Prefs::InMemory();
    GoodDeal::Write(store, board_);
    c.change(store);
    const SavedDeal deal = ReadSavedDeal(store, board_);
    // Both lists pass through Joined, so the order of the problems counts as well as their
    // wording.
    EXPECT_EQ(Joined(deal.problems), Joined(c.problems));
    EXPECT_FALSE(deal.Resumable());
  }
}

// Ten megabytes of damage in one value still make a short report: each problem quotes a short
// prefix and counts the rest, and a card repeated millions of times is named once.
TEST_F(SavedDealTest, ADamagedValueOfAnySizeIsNamedInAFewShortSentences) {
  constexpr size_t kSize = 10 * 1024 * 1024;
  // Adds whole pieces until the size is reached, so it can overshoot. Four-byte pieces fit
  // exactly, 2621440 of them. "7|2" needs 3495254 pieces, or 10485762 bytes, and the reader drops
  // the first, which gives the 10485761 in the message.
  const auto repeat = [kSize](const std::string& piece) {
    std::string text;
    while (text.size() < kSize) text += piece;
    return text;
  };
  std::string bytes(kSize, '\0');
  // A fixed formula, so the expected text can be worked out. Byte 14 is (14 * 131 + 2) % 256 = 44,
  // a comma, so the first entry is bytes 1 to 13. The quote stops after 12 of them, at 45
  // characters, because the escape of the thirteenth would pass 48.
  for (size_t k = 0; k < kSize; ++k) bytes[k] = static_cast<char>((k * 131 + k / 7) % 256);
  const struct {
    const char* key;
    std::string value;
    std::vector<std::string> fragments;
  } kCases[] = {
      {"ListHold0",
       repeat(",x|1"),
       {R"(ListHold0: "x|1", "x|1", "x|1" and 2621437 more entries are not cards)"}},
      {"ListOut2",
       repeat(",1|0"),
       {"ListOut2 holds 2621440 cards, more than the 52 of the deck", "AS is twice in ListOut2",
        "AS is in both ListOut2 and ListHold3"}},
      {"ListPhom30",
       repeat(",8|0"),
       {"ListPhom30 (8S 8S 8S 8S 8S 8S 8S 8S 8S 8S 8S 8S 8S… (2621440 cards)) is not a meld"}},
      // The first byte is where a list's leading comma stands, and is dropped unread.
      {"ListEat1",
       bytes,
       {R"(ListEat1: "\x83\x06\x89\x0c\x8f\x12\x96\x19\x9c\x1f\xa2%"… (13 bytes), )",
        "and 46810 more entries are not cards"}},
      {"CardVuaLay1",
       repeat("7|2"),
       {R"(CardVuaLay1: "|27|27|27|27|27|27|27|27|27|27|27|27|27|27|27|27"… (10485761 bytes) )"
        "is not a card"}},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.key);
    Prefs store = Prefs::InMemory();
    GoodDeal::Write(store, board_);
    store.SetString(c.key, c.value);
    const std::string problems = Joined(ReadSavedDeal(store, board_).problems);
    // The limit covers all problems together, including those that follow from the lost cards. A
    // failure prints no more than 2000 characters, so an overlong report cannot flood the output.
    EXPECT_LT(problems.size(), 800u) << problems.substr(0, 2000);
    for (const std::string& fragment : c.fragments) {
      EXPECT_NE(problems.find(fragment), std::string::npos) << fragment << "\n" << problems;
    }
  }
}

// The sentence is empty for a resumable deal. An ended deal reads the same as no deal at all, and
// a refusal gives the first problem in full and only counts the others.
TEST_F(SavedDealTest, WhyADealIsNotResumedNamesARefusalApartFromNoDeal) {
  const struct {
    const char* name;
    std::function<void(Prefs&)> change;
    const char* why;
  } kCases[] = {
      {"resumable", [](Prefs&) {}, ""},
      {"nothing saved", [](Prefs& p) { p.DeleteAll(); }, "no saved deal to resume in P"},
      {"ended", [](Prefs& p) { p.SetInt("GameState", 3); }, "no saved deal to resume in P"},
      {"one problem", [](Prefs& p) { p.SetInt("CurrentTurn", 7); },
       "the saved deal in P is refused: CurrentTurn is 7, not a seat (0 to 3)"},
      {"two problems",
       [&](Prefs& p) {
         // The same move of six cards as in the count test. It gives two problems, so one is
         // quoted and "1 more" is counted.
         p.SetString("ListHold0", Text("3S 5S 9S JC 9C 2D KD 7H QD 2S 4S 6S 7S 4C 7C"));
         p.SetString("ListHold2", Text("3D 5D KH"));
       },
       "the saved deal in P is refused: ListHold0 holds 15 cards, more than the 10 a hand ever "
       "holds (and 1 more problem)"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    Prefs store = Prefs::InMemory();
    GoodDeal::Write(store, board_);
    c.change(store);
    // "P" stands for the name of the store and appears in the sentence as given.
    EXPECT_EQ(NotResumed(ReadSavedDeal(store, board_), "P"), c.why);
  }
}

}  // namespace
}  // namespace phom::testing
