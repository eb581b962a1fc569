// The deal routine, run by the headless engine's routines at 60 frames per second.
#include <gtest/gtest.h>

#include <set>

#include "engine/headless/run_loop.h"
#include "match_fixture.h"

namespace phom {
namespace {

// Each deal's end is counted and stamped with the game time, so a test can tell a deal that
// finished once from one that never finished or finished twice.
class DealTest : public testing::MatchTest {
 protected:
  void StartDeal() {
    // Registering again must not add a second listener: the first test calls StartDeal three times
    // and still expects one end per deal.
    model->RegisterEndDistributeCards([this] {
      ++ends;
      end_time = engine.time().gameTime;
    });
    host.StartRoutine(model->DistributeCardsTest());
  }
  int Dealt() const {
    int dealt = 0;
    for (const auto& seat : model->listPlayer) dealt += static_cast<int>(seat->list_hold.size());
    return dealt;
  }
  void RunUntilDealt() {
    // The cap is about 16.7 seconds of game time at 60 frames per second, so a deal that hangs
    // fails the check on ends.
    engine::RunUntil(engine, [this] { return ends > 0; }, {.maxFrames = 1000});
  }

  int ends = 0;
  double end_time = 0;
};

TEST_F(DealTest, DealsOneCardAtATimeFromTheTopStartingWithTheHost) {
  for (int first_turn : {0, 2, 3}) {
    SCOPED_TRACE(::testing::Message() << "FirstTurn " << first_turn);
    engine.prefs().SetInt("FirstTurn", first_turn);
    // Clear reads FirstTurn, so the preference has to be set before it.
    model->Clear();
    ends = 0;
    // A copy, because dealing takes cards off the model's own deck.
    const CardList deck = model->listCardOnTable;
    const int count_before = PlayerModel::count;
    int first_distributes = 0;
    for (CardModel* card : model->boardModel.listCard) {
      card->RegisterSetFirstDistribute([&first_distributes] { ++first_distributes; });
    }
    StartDeal();
    RunUntilDealt();
    ASSERT_EQ(ends, 1);

    // Card k (from 0) is the deck's k-th card from the top and goes to seat host + k.
    std::array<CardList, kSeatCount> expected;
    // With first_turn 2, deck[51] goes to seat 2 and deck[49] to seat 0. The last card, k = 36, is
    // deck[15] for seat (2 + 36) % 4 = 2, which gives the host its tenth card.
    for (int k = 0; k < 37; ++k) expected[(first_turn + k) % kSeatCount].push_back(deck[51 - k]);
    for (int i = 0; i < kSeatCount; ++i) {
      EXPECT_EQ(CardCodes(Player(i).list_hold), CardCodes(expected[i])) << "seat " << i;
      EXPECT_EQ(Player(i).list_hold.size(), i == first_turn ? 10u : 9u) << "seat " << i;
    }
    EXPECT_EQ(CardCodes(model->listCardOnTable),
              CardCodes(CardList(deck.begin(), deck.begin() + 15)));
    EXPECT_EQ(PlayerModel::count - count_before, 37);
    EXPECT_EQ(first_distributes, 37);

    std::multiset<CardModel*> everywhere(model->listCardOnTable.begin(),
                                         model->listCardOnTable.end());
    for (const auto& seat : model->listPlayer) {
      everywhere.insert(seat->list_hold.begin(), seat->list_hold.end());
    }
    // A multiset keeps duplicates, so a card dealt twice cannot hide one that was lost.
    EXPECT_EQ(everywhere, (std::multiset<CardModel*>(model->boardModel.listCard.begin(),
                                                     model->boardModel.listCard.end())));
  }
}

TEST_F(DealTest, PacesTheCardsAndEndsOneSecondAfterTheLast) {
  model->Clear();
  StartDeal();
  EXPECT_EQ(Dealt(), 1);  // the routine deals its first card when it starts
  int previous = Dealt();
  double last_card_time = 0;
  while (ends == 0) {
    engine::RunFrames(engine, 1);
    const int now = Dealt();
    ASSERT_LE(now - previous, 1) << "two cards in one frame";
    if (now != previous) last_card_time = engine.time().gameTime;
    previous = now;
    ASSERT_LT(engine.time().frameCount, 1000) << "the deal never ended";
  }
  EXPECT_EQ(Dealt(), 37);
  EXPECT_GE(end_time - last_card_time, 1.0 - 1e-9);
  // Two more seconds of frames would reveal a second end.
  engine::RunFrames(engine, 120);
  EXPECT_EQ(ends, 1);
}

TEST_F(DealTest, ARoutineOfAnEarlierDealStopsDealing) {
  model->Clear();
  StartDeal();
  engine::RunFrames(engine, 10);
  // The deal must be under way, or the Clear below would have no running routine to stop.
  ASSERT_GT(Dealt(), 1);
  model->Clear();
  engine::RunFrames(engine, 300);
  EXPECT_EQ(Dealt(), 0);
  EXPECT_EQ(model->listCardOnTable.size(), 52u);
  EXPECT_EQ(ends, 0);
}

}  // namespace
}  // namespace phom
