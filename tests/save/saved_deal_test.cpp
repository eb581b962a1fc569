// The one judgement of a saved deal: what a resume would deal with, and every way a stored deal
// can fail to hold together.
#include "save/saved_deal.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "save/save_fixture.h"
#include "support/cards_fixture.h"

namespace phom::testing {
namespace {

using Prefs = engine::Preferences;

std::string Joined(const std::vector<std::string>& problems) {
  std::string text;
  for (const std::string& problem : problems) text += problem + "\n";
  return text;
}

class SavedDealTest : public CardsTest {
 protected:
  SavedDealTest() { GoodDeal::Write(prefs, board_); }
  std::string Text(const std::string& codes) const { return testing::Text(board_, codes); }

  Prefs prefs = Prefs::InMemory();
};

TEST_F(SavedDealTest, AGoodDealReadsBackWithTheDeckInShuffledOrder) {
  const SavedDeal deal = ReadSavedDeal(prefs, board_);
  EXPECT_EQ(deal.problems, std::vector<std::string>{});
  EXPECT_TRUE(deal.Resumable());
  EXPECT_EQ(deal.gameState, 1);
  EXPECT_EQ(deal.turnState, 2);
  EXPECT_EQ(deal.currentTurn, 1);
  EXPECT_EQ(deal.indexPlayerHaDau, 2);
  for (int i = 0; i < kSeatCount; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(CardCodes(deal.seats[i].list_hold), GoodDeal::kHold[i]);
    EXPECT_EQ(CardCodes(deal.seats[i].list_eat), GoodDeal::kEat[i]);
    EXPECT_EQ(CardCodes(deal.seats[i].list_out), GoodDeal::kOut[i]);
    EXPECT_EQ(deal.seats[i].score, 5000 + i);
  }
  ASSERT_EQ(deal.seats[2].melds.size(), 2u);
  EXPECT_EQ(CardCodes(deal.seats[2].melds[0]), GoodDeal::kSeat2Melds[0]);
  EXPECT_EQ(CardCodes(deal.seats[2].melds[1]), GoodDeal::kSeat2Melds[1]);
  EXPECT_EQ(deal.seats[1].cardVuaLay, Card("6H"));
  EXPECT_EQ(deal.seats[0].cardVuaLay, nullptr);
  // 52 minus the 36 distinct cards of the seats; the eaten 6H counts once.
  EXPECT_EQ(CardCodes(deal.deck), GoodDeal::kDeck);
  EXPECT_EQ(deal.listCardOnTable.size(), 52u);
}

TEST_F(SavedDealTest, DealsThatHoldTogetherOrAreNotThereHaveNoProblem) {
  const struct {
    const char* name;
    std::function<void(Prefs&)> change;
    bool resumable;
  } kCases[] = {
      {"the good deal", [](Prefs&) {}, true},
      {"started, not yet played",
       [](Prefs& p) {
         p.SetInt("GameState", 0);
         p.DeleteKey("TurnState");
       },
       true},
      {"paused", [](Prefs& p) { p.SetInt("GameState", 2); }, true},
      {"ended", [](Prefs& p) { p.SetInt("GameState", 3); }, false},
      {"no card taken yet", [](Prefs& p) { p.DeleteKey("CardVuaLay1"); }, true},
      {"selection mode never saved", [](Prefs& p) { p.DeleteKey("CanDownCards"); }, true},
      {"any non-zero selection mode", [](Prefs& p) { p.SetInt("CanDownCards", 7); }, true},
      {"a stale meld beyond the count", [](Prefs& p) { p.SetString("ListPhom22", "junk"); }, true},
      {"a stale meld of a seat without melds",
       [](Prefs& p) { p.SetString("ListPhom00", ",1|0,1|1,1|2"); }, true},
      {"a sent card grew a run", [&](Prefs& p) { p.SetString("ListPhom21", Text("AH 2H 3H 4H")); },
       true},
      {"four of a number",
       [&](Prefs& p) {
         p.SetString("ListPhom20", Text("8S 8C 8D 8H"));
         p.SetString("ListHold0", Text("3S 4S 5S 7H 9C KD 2D QS"));
       },
       true},
      {"no saved deal, only leftovers",
       [](Prefs& p) {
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
    EXPECT_EQ(Joined(deal.problems), "");
    EXPECT_EQ(deal.Resumable(), c.resumable);
  }
}

TEST_F(SavedDealTest, EveryWayOfNotHoldingTogetherIsNamed) {
  const struct {
    const char* name;
    std::function<void(Prefs&)> change;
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
       [&](Prefs& p) { p.SetString("ListHold1", Text("6C 6D 6H 10S JS 9D JH")); },
       "JH is in both ListOut0 and ListHold1"},
      {"a card twice in one hand", [&](Prefs& p) { p.SetString("ListHold3", Text("AS 2S 9S 2S")); },
       "2S is twice in ListHold3"},
      {"a card in a meld and a hand",
       [&](Prefs& p) {
         p.SetString("ListPhom21", Text("2H 3H 4H 5H"));
         p.SetString("ListHold0", Text("3S 4S 5S 7H 8H 9C KD 2D QS 5H"));
       },
       "5H is in both ListHold0 and ListPhom21"},
      {"an eaten card outside the hand", [&](Prefs& p) { p.SetString("ListEat1", Text("6H 9S")); },
       "ListEat1: 9S is not in the hand ListHold1"},
      {"an eaten card twice", [&](Prefs& p) { p.SetString("ListEat1", Text("6H 6H")); },
       "6H is twice in ListEat1"},
      {"too many melds", [](Prefs& p) { p.SetInt("CountPhom2", 4); },
       "CountPhom2 is 4, not a number of melds (0 to 3)"},
      {"a counted meld missing", [](Prefs& p) { p.SetInt("CountPhom2", 3); },
       "ListPhom22 is missing"},
      {"a meld that is not a meld", [&](Prefs& p) { p.SetString("ListPhom21", Text("2H 3H 5H")); },
       "ListPhom21 (2H 3H 5H) is not a meld"},
      {"a meld of two cards", [&](Prefs& p) { p.SetString("ListPhom20", Text("8S 8C")); },
       "ListPhom20 (8S 8C) is not a meld"},
      {"two cards taken at once", [&](Prefs& p) { p.SetString("CardVuaLay1", Text("6H 6D")); },
       "CardVuaLay1 holds 2 cards, not one"},
      {"a damaged card taken", [](Prefs& p) { p.SetString("CardVuaLay1", ",6|x"); },
       "CardVuaLay1: \"6|x\" is not a card"},
      {"the whole deck missing", [](Prefs& p) { p.DeleteKey("ListCardOnTable"); },
       "ListCardOnTable is missing"},
      {"the whole deck short of an undealt card",
       [&](Prefs& p) {
         CardList deck(board_.listCard.rbegin(), board_.listCard.rend());
         std::erase(deck, Card("KH"));
         Utilities::SaveListCardToPreference(p, deck, "ListCardOnTable");
       },
       "the deck and the seats hold 51 cards, not 52"},
      {"the whole deck short of a dealt card",
       [&](Prefs& p) {
         CardList deck(board_.listCard.rbegin(), board_.listCard.rend());
         std::erase(deck, Card("3S"));
         Utilities::SaveListCardToPreference(p, deck, "ListCardOnTable");
       },
       "ListCardOnTable lacks 3S"},
      {"the whole deck with a card twice",
       [&](Prefs& p) {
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
    EXPECT_EQ(CheckSavedDeal(store, board_), deal.problems);
  }
}

}  // namespace
}  // namespace phom::testing
