// Whole deals played by the computer seats' own moves, with the invariants checked after every
// step: each of the 52 cards in exactly one place, eaten cards still in hand, the chip total
// unchanged. A small driver stands in for the table: it eats when the eating rule allows, draws
// otherwise, lets AIDanh choose (on a worker) and discard (posted), and lays down and sends after
// a fourth discard.
//
// Replay one deal: PHOM_TEST_SEED=<seed> ./match_threaded_tests --gtest_filter='Playout*'
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>

#include "engine/headless/run_loop.h"
#include "match_fixture.h"

namespace phom {
namespace {

class PlayoutTest : public testing::MatchTest {
 protected:
  // Plays one fresh deal from `seed` and answers a transcript of every discard.
  std::string PlayDeal(std::uint64_t seed) {
    engine.random().Seed(seed);
    NewModel();
    model->Clear();
    bool dealt = false;
    model->RegisterEndDistributeCards([&] { dealt = true; });
    host.StartRoutine(model->DistributeCardsTest());
    engine::RunUntil(engine, [&] { return dealt; }, {.maxFrames = 1000});
    EXPECT_TRUE(dealt);
    CheckInvariants("after dealing");

    std::string transcript;
    bool first_turn = true;
    for (int turn = 0; turn < 200 && !::testing::Test::HasFailure(); ++turn) {
      PlayerModel& seat = model->GetCurrentPlayer();
      if (!first_turn) {
        const CardList& previous_out = model->GetPreviousPlayer().list_out;
        const CardModel* offer = previous_out.empty() ? nullptr : previous_out.back();
        if (CanEatCard(seat, offer)) {
          seat.An();
          transcript += "eat ";
        } else {
          seat.Boc();
        }
        CheckInvariants("after drawing or eating");
      }
      first_turn = false;
      seat.AIDanh();
      engine.workers().WaitIdle();
      host.RunPosted();
      transcript += std::to_string(seat.index) + ":" + CardCode(seat.list_out.back()) + " ";
      CheckInvariants("after discarding");
      if (seat.list_out.size() == 4) {
        seat.HaBai(TimPhomToiUu(seat.list_hold, seat.list_eat));
        seat.AIGuiBai();
        CheckInvariants("after laying down and sending");
      }
      if (model->listCardOnTable.empty()) return transcript;
      model->currentTurn = GameModel::ConvertTurn(model->currentTurn + 1);
    }
    ADD_FAILURE() << "the deal did not end";
    return transcript;
  }

  void CheckInvariants(const char* when) {
    SCOPED_TRACE(when);
    std::map<const CardModel*, int> places;
    for (const CardModel* card : model->listCardOnTable) ++places[card];
    int chips = 0;
    for (const auto& seat : model->listPlayer) {
      for (const CardModel* card : seat->list_hold) ++places[card];
      for (const CardModel* card : seat->list_out) ++places[card];
      for (const CardModel* card : seat->phom.GetAllCards()) ++places[card];
      for (const CardModel* card : seat->list_eat) {
        EXPECT_TRUE(Contains(seat->list_hold, card))
            << "seat " << seat->index << " ate " << CardCode(card) << " and lost it";
      }
      chips += seat->score;
    }
    EXPECT_EQ(places.size(), 52u);
    for (const auto& [card, count] : places) EXPECT_EQ(count, 1) << CardCode(card);
    EXPECT_EQ(chips, 0);  // the stored balances are all missing, so they start at 0
    EXPECT_GE(model->index_player_ha_dau, 0);
    EXPECT_LT(model->index_player_ha_dau, kSeatCount);
  }

  static std::vector<std::uint64_t> Seeds() {
    if (const char* replay = std::getenv("PHOM_TEST_SEED")) {
      return {std::strtoull(replay, nullptr, 10)};
    }
    std::vector<std::uint64_t> seeds;
    for (std::uint64_t seed = 1; seed <= 60; ++seed) seeds.push_back(seed);
    return seeds;
  }
};

TEST_F(PlayoutTest, DealsKeepEveryCardInOnePlaceAndEveryChip) {
  int eats = 0;
  for (std::uint64_t seed : Seeds()) {
    SCOPED_TRACE(::testing::Message() << "PHOM_TEST_SEED=" << seed);
    const std::string transcript = PlayDeal(seed);
    for (size_t at = transcript.find("eat"); at != std::string::npos;
         at = transcript.find("eat", at + 1)) {
      ++eats;
    }
    if (HasFailure()) return;
  }
  // The deals are worth checking only if seats eat now and then (payments and transfers).
  if (Seeds().size() > 1) {
    EXPECT_GT(eats, 10);
  }
}

TEST_F(PlayoutTest, ADealReplaysFromItsSeed) {
  for (std::uint64_t seed : {3u, 17u}) {
    SCOPED_TRACE(::testing::Message() << "PHOM_TEST_SEED=" << seed);
    const std::string first = PlayDeal(seed);
    EXPECT_EQ(PlayDeal(seed), first);
    EXPECT_NE(PlayDeal(seed + 1), first);
  }
}

}  // namespace
}  // namespace phom
