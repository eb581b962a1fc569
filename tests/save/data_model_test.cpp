// DataModel: every save posts one action that writes the model of the moment it runs, the
// snapshot and its order, the reset of exactly the saved deal's keys, the resume offer, and
// the rebuilding of a match from the store.
#include "save/data_model.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "engine/log.h"
#include "save/save_fixture.h"
#include "save/saved_deal.h"

namespace phom::testing {
namespace {

using Stored = std::variant<int, std::string>;

// Each test calls a save on the data model, which queues an action on the host, and then runs the
// queue itself. The gap between the two is the point: changing the model inside it shows whether a
// save reads its values at the call or when the action runs.
class DataModelTest : public SaveTest {
 protected:
  // A state of the match unlike the cleared one that the saves are called in.
  void ChangeModel() {
    // The lists are the hand, the eaten cards and the discards. The eaten 5C is also part of the
    // hand, as a saved deal requires.
    SetSeat(1, "4C 5C 6C", "5C", "9H");
    // The count is 2 while the eaten list holds one card, so a save that stored the list's length
    // would be caught.
    Player(1).so_quan_an_duoc = 2;  // one more eaten card already laid in a meld
    SetLaid(2, {"8S 8C 8D", "2H 3H 4H"});
    Player(0).cardVuaLay = Card("KH");
    model->currentTurn = 3;
    model->index_player_ha_dau = 1;
    model->gameState = GameModel::GameState::PLAYING;
    model->turnState = GameModel::TurnState::HA;
    canDownCards = true;
  }

  // The type of the expected value picks the getter. A missing key gives -999 or "absent", which
  // no case expects, so it cannot pass for a written value.
  Stored Read(const std::string& key, const Stored& like) {
    if (std::holds_alternative<int>(like)) return prefs().GetInt(key, -999);
    return prefs().GetString(key, "absent");
  }
};

// Each case saves from a cleared model, changes the model while the action waits, and expects the
// changed values in the store. A save that copied its data at the call would write the cleared
// state.
TEST_F(DataModelTest, EachSavePostsOneActionThatWritesTheModelWhenItRuns) {
  // Each case lists the keys its save must write, so a save that covers several, such as the melds
  // with their count and one key per meld, is checked in full.
  const struct {
    const char* name;
    std::function<void(DataModel&)> save;
    std::vector<std::pair<std::string, Stored>> written;
  } kCases[] = {
      {"hand",
       [this](DataModel& d) { d.SaveListHold(Player(1)); },
       {{"ListHold1", Text("4C 5C 6C")}}},
      {"discards", [this](DataModel& d) { d.SaveListOut(Player(1)); }, {{"ListOut1", Text("9H")}}},
      {"eaten",
       [this](DataModel& d) { d.SaveListEat(Player(1)); },
       {{"ListEat1", Text("5C")}, {"SoQuanAnDuoc1", 2}}},
      {"melds",
       [this](DataModel& d) { d.SaveListPhom(Player(2)); },
       {{"CountPhom2", 2}, {"ListPhom20", Text("8S 8C 8D")}, {"ListPhom21", Text("2H 3H 4H")}}},
      {"card taken",
       [this](DataModel& d) { d.SaveCardVuaLay(Player(0)); },
       {{"CardVuaLay0", Text("KH")}}},
      {"first to lay down",
       [](DataModel& d) { d.SaveIndexPlayerHaDau(); },
       {{"IndexPlayerHaDau", 1}}},
      {"current seat", [](DataModel& d) { d.SaveCurrentTurn(); }, {{"CurrentTurn", 3}}},
      {"turn state", [](DataModel& d) { d.SaveTurnState(); }, {{"TurnState", 3}}},
      {"selection mode", [](DataModel& d) { d.SaveCanDownCards(); }, {{"CanDownCards", 1}}},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    // A fresh match, store and model for each case; otherwise a key written by an earlier case
    // would break the check that nothing is written before the action runs.
    NewMatch();
    prefs().DeleteAll();
    model->Clear();
    canDownCards = false;
    c.save(*data);
    // Exactly one action may wait, however many keys the save covers.
    EXPECT_EQ(host.Pending(), 1);
    for (const auto& [key, value] : c.written) EXPECT_FALSE(prefs().HasKey(key)) << key;
    ChangeModel();
    host.RunPosted();
    for (const auto& [key, value] : c.written) EXPECT_EQ(Read(key, value), value) << key;
    // Running the action must not post another one; the snapshot, tested further down, is what
    // works in two stages.
    EXPECT_EQ(host.Pending(), 0);
  }
}

// The game state is the exception to the saves above: its value is fixed at the call. The fallback
// of -1 keeps a missing key from passing as START.
TEST_F(DataModelTest, TheGameStateWrittenIsTheOneAtTheSaveNotAPauseThatFollowsIt) {
  // A pause tapped before the posted write runs must not reach the store: a deal stored as
  // paused resumes as playing.
  for (const GameModel::GameState state :
       {GameModel::GameState::START, GameModel::GameState::PLAYING, GameModel::GameState::OVER}) {
    SCOPED_TRACE(static_cast<int>(state));
    model->gameState = state;
    data->SaveGameState();
    // The snapshot stores the state too and must fix it just as early. It posts further actions
    // when it runs, so the queue is run until it is empty.
    data->SaveGameModel();
    model->gameState = GameModel::GameState::PAUSED;
    while (host.Pending() > 0) host.RunPosted();
    EXPECT_EQ(prefs().GetInt("GameState", -1), static_cast<int>(state));
  }
}

// The first save is called with HA at seat 3, yet both lines read 0:BOCHOACAN. The log line is
// written when the action runs, from the model as it is by then.
TEST_F(DataModelTest, TheTurnStateIsLoggedWithTheSeat) {
  const engine::LogCapture capture(engine.log());
  ChangeModel();
  data->SaveTurnState();
  model->turnState = GameModel::TurnState::BOCHOACAN;
  model->currentTurn = 0;
  data->SaveTurnState();
  host.RunPosted();
  EXPECT_EQ(capture.lines(), (std::vector<std::string>{"0:BOCHOACAN", "0:BOCHOACAN"}));
}

// Seat 2 has taken no card, so its save must leave the stored text as it was and neither delete
// nor blank it.
TEST_F(DataModelTest, ASeatThatTookNoCardLeavesItsStoredCard) {
  prefs().SetString("CardVuaLay2", Text("QS"));
  data->SaveCardVuaLay(Player(2));
  host.RunPosted();
  EXPECT_EQ(prefs().GetString("CardVuaLay2"), Text("QS"));
}

TEST_F(DataModelTest, TheWholeDeckIsSavedAsItIsAtTheCall) {
  model->Clear();
  // A copy taken before the deal changes the list; the stored text has to match this and not the
  // shortened deck.
  const CardList whole = model->listCardOnTable;
  data->SaveListCardOnTable();
  // The deal routine takes its first card before the posted write runs.
  model->GetRandomCardFromBoard();
  host.RunPosted();
  EXPECT_EQ(prefs().GetString("ListCardOnTable"), Utilities::ListCardText(whole));
  EXPECT_EQ(whole.size(), 52u);
}

// The snapshot works in two stages: its one action posts the separate writes, and those run one by
// one. That makes 3 general keys and 4 for each of the four seats, 19 in all.
TEST_F(DataModelTest, TheSnapshotPostsItsPartsInOrderFromItsOwnAction) {
  ChangeModel();
  data->SaveGameModel();
  ASSERT_EQ(host.Pending(), 1);
  // Runs what was queued at this point. The parts it posts stay queued, so they can be counted and
  // stepped through.
  host.RunPosted();
  std::vector<std::string> order = {"CurrentTurn", "GameState", "IndexPlayerHaDau"};
  for (int i = 0; i < kSeatCount; ++i) {
    for (const char* prefix : {"ListHold", "ListOut", "ListEat", "CountPhom"}) {
      order.push_back(prefix + std::to_string(i));
    }
  }
  ASSERT_EQ(host.Pending(), static_cast<int>(order.size()));
  for (const std::string& key : order) {
    EXPECT_FALSE(prefs().HasKey(key)) << key << " written before its turn";
    // Takes a single action. Its key must be absent before and present after, which proves both
    // the order and that no part writes ahead of its turn.
    host.RunOne();
    EXPECT_TRUE(prefs().HasKey(key)) << key;
  }
  // A seat's meld texts are written together with its count, so they have no step of their own in
  // the list.
  EXPECT_EQ(prefs().GetString("ListPhom21"), Text("2H 3H 4H"));
  // A seat with nothing laid still gets a stored 0; the fallback of -1 would show a missing key.
  EXPECT_EQ(prefs().GetInt("CountPhom0", -1), 0);
}

// Checks both sides of the boundary: five general keys and nine for each seat must go, while the
// scores, records, settings and the whole deck stay.
TEST_F(DataModelTest, ResetDeletesExactlyTheSavedDealsKeys) {
  GoodDeal::Write(prefs(), board());
  std::vector<std::string> cleared = {"CurrentTurn", "GameState", "IndexPlayerHaDau", "TurnState",
                                      "CanDownCards"};
  for (int i = 0; i < kSeatCount; ++i) {
    for (const std::string& key :
         {save_keys::ListHold(i), save_keys::ListOut(i), save_keys::ListEat(i),
          save_keys::CardVuaLay(i), save_keys::CountPhom(i), save_keys::SoQuanAnDuoc(i),
          save_keys::ListPhom(i, 0), save_keys::ListPhom(i, 1), save_keys::ListPhom(i, 2)}) {
      // The sample deal does not fill every key. The gaps get any text at all, since a key that
      // was never there could not show that the reset deletes it.
      if (!prefs().HasKey(key)) prefs().SetString(key, Text("5S 5C 5D"));
      cleared.push_back(key);
    }
  }
  const std::vector<std::string> kept = {
      "ListCardOnTable", "ScoreOfPlayer0", "ScoreOfPlayer1", "ScoreOfPlayer2",
      "ScoreOfPlayer3",  "FirstTurn",      "SoTran",         "SoTranThang",
      "NewGame",         "IsSound",        "ListPhom03"};  // a meld key beyond the three a seat can
                                                           // lay is not the reset's
  prefs().SetInt("NewGame", 0);
  prefs().SetInt("IsSound", 1);
  // Meld index 3 for seat 0. The reset covers indices 0 to 2, so this key has to survive.
  prefs().SetString("ListPhom03", Text("9S 9C 9D"));

  data->Reset();
  EXPECT_TRUE(prefs().HasKey("GameState"));  // nothing happens before the action runs
  // The result is the number of actions run, so the whole reset happens in one action and cannot
  // be interrupted halfway.
  EXPECT_EQ(host.RunPosted(), 1);
  for (const std::string& key : cleared) EXPECT_FALSE(prefs().HasKey(key)) << key;
  for (const std::string& key : kept) EXPECT_TRUE(prefs().HasKey(key)) << key;
  EXPECT_EQ(prefs().GetInt("ScoreOfPlayer3"), 5003);
  EXPECT_FALSE(data->IsResume());
}

// A deal is offered in the states START, PLAYING and PAUSED, and not when it is OVER or has no
// state. The other keys are intact in these cases, so the state decides.
TEST_F(DataModelTest, OnlyADealThatHasNotEndedIsOffered) {
  const struct {
    const char* name;
    std::function<void(engine::Preferences&)> state;
    bool offered;
  } kCases[] = {
      {"no game state", [](engine::Preferences& p) { p.DeleteKey("GameState"); }, false},
      {"START",
       [this](engine::Preferences& p) {
         // A deal at START has to look freshly dealt, so this case replaces the whole store and
         // does not just change the state.
         p.DeleteAll();
         DealtDeal::Write(p, board());
       },
       true},
      {"PLAYING", [](engine::Preferences& p) { p.SetInt("GameState", 1); }, true},
      {"PAUSED", [](engine::Preferences& p) { p.SetInt("GameState", 2); }, true},
      {"OVER", [](engine::Preferences& p) { p.SetInt("GameState", 3); }, false},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    prefs().DeleteAll();
    GoodDeal::Write(prefs(), board());
    c.state(prefs());
    EXPECT_EQ(data->IsResume(), c.offered);
    // Turning down a finished or absent deal posts no reset; clearing is kept for a damaged one.
    EXPECT_EQ(host.Pending(), 0);  // nothing to clear
  }
}

// One card in two places makes the deal impossible. IsResume then answers no, logs the reason and
// posts a reset, which removes the deal but not the scores and records.
TEST_F(DataModelTest, ADamagedDealIsNotOfferedAndIsClearedKeepingTheRecords) {
  GoodDeal::Write(prefs(), board());
  prefs().SetString("ListOut3", Text("10C 3S"));  // 3S is also in seat 0's hand
  const engine::LogCapture capture(engine.log());
  EXPECT_FALSE(data->IsResume());
  EXPECT_EQ(capture.Count("3S is in both ListHold0 and ListOut3"), 1);
  EXPECT_EQ(capture.Count("damaged"), 1);
  // The clearing is posted like any save, so the damaged keys are still there until this runs.
  host.RunPosted();
  EXPECT_FALSE(prefs().HasKey("GameState"));
  EXPECT_FALSE(prefs().HasKey("ListOut3"));
  EXPECT_EQ(prefs().GetInt("ScoreOfPlayer1"), 5001);
  EXPECT_EQ(prefs().GetInt("FirstTurn"), GoodDeal::kLaidSeat);
  EXPECT_EQ(prefs().GetInt("SoTran"), 7);
  EXPECT_EQ(prefs().GetInt("SoTranThang"), 3);
  // Asking again finds no game state, so the answer is no without another reset in the queue.
  EXPECT_FALSE(data->IsResume());
  EXPECT_EQ(host.Pending(), 0);
}

// A full round trip: build and save a deal, start a new match with another shuffle, load, and
// compare the model, the events sent to the cards and the store.
TEST_F(DataModelTest, LoadDataRebuildsTheSavedDealThroughTheModel) {
  // Save a deal the way the game does: the reset and the whole deck, then the seats' lists
  // once they hold cards, then the steps of a turn.
  model->Clear();
  data->Reset();
  data->SaveListCardOnTable();
  // Read before the seats get their cards, so it is the full deck of 52 in its shuffled order.
  const std::string whole = CardCodes(model->listCardOnTable);
  for (int i = 0; i < kSeatCount; ++i) {
    SetSeat(i, GoodDeal::kHold[i], GoodDeal::kEat[i], GoodDeal::kOut[i]);
  }
  SetLaid(GoodDeal::kLaidSeat, GoodDeal::kLaidMelds);
  // The laying seat ate three cards and laid them: its eaten list no longer tells the count
  // that paying for the table reads.
  Player(GoodDeal::kLaidSeat).so_quan_an_duoc = 3;
  // Set for seat 1 alone, so the load must bring back this card there and leave seat 0 with none.
  Player(1).cardVuaLay = Card("6H");
  model->currentTurn = GoodDeal::kCurrentTurn;
  model->index_player_ha_dau = GoodDeal::kFirstToLayDown;
  model->gameState = GameModel::GameState::PLAYING;
  model->turnState = GameModel::TurnState::DANH;
  canDownCards = true;
  data->SaveGameModel();
  data->SaveTurnState();
  data->SaveCardVuaLay(Player(1));
  data->SaveCanDownCards();
  // Empties the queue including the writes the snapshot posts, so the store is complete before the
  // old match is dropped.
  host.RunAll();
  // What is left of the deck after dealing, in order. It is not saved by itself: the load has to
  // arrive at it from the whole deck and the seats' cards.
  const std::string deck = CardCodes(model->listCardOnTable);

  NewMatch();  // another shuffle, and nothing of the old match in memory
  canDownCards = false;
  model->Clear();
  // Must come before LoadData, which takes the seats' cards out of this deck. Loading it restores
  // the saved order in place of the new shuffle.
  data->LoadListCardOnTable();
  EXPECT_EQ(model->listCardOnTable.size(), 52u);
  EXPECT_EQ(CardCodes(model->listCardOnTable), whole);
  std::map<std::string, std::string> events;
  // Listeners are attached after the deck is loaded and before the deal is, so the log holds what
  // LoadData alone causes. The references into the map stay valid while further cards are added.
  for (CardModel* card : model->boardModel.listCard) {
    std::string& log = events[CardCode(card)];
    card->RegisterOnSetParent([&log](int seat, int row) {
      log += "parent " + std::to_string(seat) + ":" + std::to_string(row) + " ";
    });
    card->RegisterSetVisible([&log](bool on) { log += "visible " + std::to_string(on) + " "; });
    card->RegisterSetCanClick([&log](bool on) { log += "click " + std::to_string(on) + " "; });
    card->RegisterSetShadow([&log](int level) { log += "shadow " + std::to_string(level) + " "; });
  }

  ASSERT_TRUE(data->LoadData());
  EXPECT_EQ(model->currentTurn, GoodDeal::kCurrentTurn);
  EXPECT_EQ(model->index_player_ha_dau, GoodDeal::kFirstToLayDown);
  EXPECT_EQ(model->gameState, GameModel::GameState::PLAYING);
  EXPECT_EQ(model->turnState, GameModel::TurnState::DANH);
  for (int i = 0; i < kSeatCount; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(CardCodes(Player(i).list_hold), GoodDeal::kHold[i]);
    EXPECT_EQ(CardCodes(Player(i).list_eat), GoodDeal::kEat[i]);
    EXPECT_EQ(CardCodes(Player(i).list_out), GoodDeal::kOut[i]);
    // The laying seat has 3 from the stored count, although its melds hold those cards; for the
    // others the count equals the cards still in the eaten list.
    EXPECT_EQ(Player(i).so_quan_an_duoc,
              i == GoodDeal::kLaidSeat ? 3 : static_cast<int>(Player(i).list_eat.size()));
  }
  EXPECT_EQ(Laid(Player(GoodDeal::kLaidSeat)), GoodDeal::kLaidMelds);
  EXPECT_TRUE(Player(0).phom.list_phom.empty());
  EXPECT_EQ(Player(1).cardVuaLay, Card("6H"));
  EXPECT_EQ(Player(0).cardVuaLay, nullptr);
  EXPECT_EQ(CardCodes(model->listCardOnTable), deck);
  EXPECT_TRUE(canDownCards);

  // Each text is the full sequence of events for one card, so order and repeats matter. The second
  // number after parent is the row: 0 hand, 1 discards, 2 eaten, and 3 upwards one per meld. The
  // eaten 6H is reported in row 2 only, and a card still in the deck gets no event.
  const std::map<std::string, std::string> kExpected = {
      {"3S", "parent 0:0 visible 1 click 1 "},   // the human's hand: face up, tappable
      {"JH", "parent 0:1 visible 1 "},           // discards face up
      {"6C", "parent 1:0 "},                     // a computer hand stays face down
      {"6H", "parent 1:2 visible 1 shadow 1 "},  // eaten: its own row, face up, shaded
      {"8S", "parent 3:3 visible 1 "},           // melds face up, each in its row
      {"2H", "parent 3:4 visible 1 "},
      {"AD", ""},  // the deck
  };
  for (const auto& [code, expected] : kExpected) EXPECT_EQ(events[code], expected) << code;

  // The row refreshes save every list again, and the store already holds exactly that.
  EXPECT_GT(host.Pending(), 0);
  // Taken while the saves caused by loading still wait. Once they have run, the texts must be
  // unchanged, so loading a deal does not alter it.
  std::map<std::string, std::string> before;
  for (int i = 0; i < kSeatCount; ++i) {
    for (const std::string& key :
         {save_keys::ListHold(i), save_keys::ListOut(i), save_keys::ListEat(i)}) {
      before[key] = prefs().GetString(key);
    }
  }
  host.RunAll();
  for (const auto& [key, text] : before) EXPECT_EQ(prefs().GetString(key), text) << key;
  // The store must still pass the same check that decides whether a deal can be resumed.
  EXPECT_TRUE(CheckSavedDeal(prefs(), board()).empty());
}

// The stored count is used when it is believable, and otherwise the eaten list decides. With one
// card in that list, 3 is kept, while a missing count, 0 and 99 all give 1.
TEST_F(DataModelTest, TheEatenCountComesBackEvenWhenItsCardsWereLaid) {
  // Seat 1 holds one eaten card (6H); a stored count above that means more were eaten and laid.
  const struct {
    const char* name;
    std::function<void(engine::Preferences&)> store;
    int expected;
  } kCases[] = {
      {"stored count", [](engine::Preferences& p) { p.SetInt("SoQuanAnDuoc1", 3); }, 3},
      {"written before the count existed",
       [](engine::Preferences& p) { p.DeleteKey("SoQuanAnDuoc1"); }, 1},
      {"below the cards still eaten", [](engine::Preferences& p) { p.SetInt("SoQuanAnDuoc1", 0); },
       1},
      {"out of range", [](engine::Preferences& p) { p.SetInt("SoQuanAnDuoc1", 99); }, 1},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    prefs().DeleteAll();
    GoodDeal::Write(prefs(), board());
    c.store(prefs());
    // A new match for each case, so a count left in memory by the case before cannot hide a failed
    // load.
    NewMatch();
    model->Clear();
    data->LoadListCardOnTable();
    ASSERT_TRUE(data->LoadData());
    EXPECT_EQ(Player(1).so_quan_an_duoc, c.expected);
    // Loading posts saves of its own; they are run here so that none is left to write into the
    // next case's store.
    host.RunAll();
  }
}

// The check comes before any change to the model: after the refusal the hands are empty and the
// deck still has all 52 cards.
TEST_F(DataModelTest, LoadDataRefusesADamagedDealAndLeavesTheMatchAlone) {
  GoodDeal::Write(prefs(), board());
  // An eaten card must also be in the seat's hand, so this one entry makes the whole deal invalid.
  prefs().SetString("ListEat2", Text("9S"));  // seat 2 holds no 9S
  model->Clear();
  data->LoadListCardOnTable();
  EXPECT_FALSE(data->LoadData());
  for (int i = 0; i < kSeatCount; ++i) EXPECT_TRUE(Player(i).list_hold.empty());
  EXPECT_EQ(model->listCardOnTable.size(), 52u);
  // The only action waiting is the reset of the damaged deal; a partly loaded deal would have
  // queued row saves as well.
  EXPECT_EQ(host.Pending(), 1);
  host.RunPosted();
  EXPECT_FALSE(prefs().HasKey("GameState"));
}

TEST_F(DataModelTest, ASaveOutlivingItsDataModelWritesNothing) {
  data->SaveGameState();
  // The host lets go of its pointer first, because the object is destroyed on the next line.
  host.SetSaved(nullptr);
  data.reset();
  // The action is still in the queue after its data model is gone. It has to notice that and
  // return without touching the model or the store.
  host.RunPosted();
  EXPECT_FALSE(prefs().HasKey("GameState"));
}

}  // namespace
}  // namespace phom::testing
