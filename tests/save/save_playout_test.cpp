// Deals played with the seats' own moves (draw or eat, discard, lay down, send) while the posted
// saves run frame by frame, as the main-thread queue runs them, and the steps of each turn are
// stored when the table stores them. After every frame the store must hold together, counts
// included, and once the queue is quiet it must read back as the match is: the same lists,
// melds, states and, as the resumed deck, exactly the cards left in the match's deck in order.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "save/save_fixture.h"
#include "save/saved_deal.h"

namespace phom::testing {
namespace {

constexpr int kDeals = 30;
constexpr std::uint64_t kPlayoutSeed = 8;

std::uint64_t PlayoutSeed() {
  const char* text = std::getenv("PHOM_TEST_SEED");
  return text != nullptr ? std::strtoull(text, nullptr, 10) : kPlayoutSeed;
}

class SavePlayoutTest : public SaveTest {
 protected:
  // One frame of the queue, then the frame boundary the store commits at.
  void Frame() {
    host.RunPosted();
    const std::vector<std::string> problems = CheckSavedDeal(prefs(), board());
    EXPECT_TRUE(problems.empty()) << where_ << ": " << problems.front();
  }
  // Frames until every save has run; the store then mirrors the match.
  void Settle() {
    while (host.Pending() > 0) Frame();
    const SavedDeal deal = ReadSavedDeal(prefs(), board());
    ASSERT_TRUE(deal.hasDeal) << where_;
    EXPECT_EQ(deal.gameState, static_cast<int>(model->gameState)) << where_;
    EXPECT_EQ(deal.currentTurn, model->currentTurn) << where_;
    EXPECT_EQ(deal.indexPlayerHaDau, model->index_player_ha_dau) << where_;
    EXPECT_EQ(deal.turnState.value_or(0), static_cast<int>(model->turnState)) << where_;
    for (int i = 0; i < kSeatCount; ++i) {
      const PlayerModel& seat = Player(i);
      const SavedSeat& saved = deal.seats[i];
      EXPECT_EQ(CardCodes(saved.list_hold), CardCodes(seat.list_hold)) << where_ << " seat " << i;
      EXPECT_EQ(CardCodes(saved.list_eat), CardCodes(seat.list_eat)) << where_ << " seat " << i;
      EXPECT_EQ(CardCodes(saved.list_out), CardCodes(seat.list_out)) << where_ << " seat " << i;
      std::vector<std::string> melds;
      for (const CardList& meld : saved.melds) melds.push_back(CardCodes(meld));
      EXPECT_EQ(melds, Laid(seat)) << where_ << " seat " << i;
      EXPECT_EQ(saved.cardVuaLay, seat.cardVuaLay) << where_ << " seat " << i;
    }
    EXPECT_EQ(CardCodes(deal.deck), CardCodes(model->listCardOnTable)) << where_;
  }

  // The step of the turn, stored with the changes of the frame it starts in.
  void SetTurnState(GameModel::TurnState state) {
    model->turnState = state;
    data->SaveTurnState();
  }

  void Deal() {
    model->Clear();
    data->Reset();
    data->SaveListCardOnTable();
    const int dealt = 9 * kSeatCount + 1;
    for (int k = 0; k < dealt; ++k) {
      Player((k + model->host) % kSeatCount).AddNewCard(model->GetRandomCardFromBoard());
      if (k == 0) Frame();  // the reset and the whole deck, with the first card already dealt
    }
    Frame();
    data->SaveGameModel();
    Settle();
    model->gameState = GameModel::GameState::PLAYING;
    data->SaveGameState();
    Frame();
  }

  CardModel* ChooseDiscard(const PlayerModel& seat) {
    CardList legal;
    for (CardModel* card : seat.list_hold) {
      if (CheckDanhQuanHopLe(seat, card)) legal.push_back(card);
    }
    if (legal.empty()) legal = seat.list_hold;
    return legal.empty() ? nullptr
                         : legal[engine.random().Range(0, static_cast<int>(legal.size()))];
  }

  // One turn as the table drives it. A take, a discard and a lay-down each store the step that
  // follows them in their own frame, as the table does, so a game closed in between resumes past
  // the move instead of making it twice; the table enters that step a frame or more later.
  // Answers whether the turn won the deal by emptying the hand.
  bool PlayTurn(bool first) {
    PlayerModel& seat = model->GetCurrentPlayer();
    if (!first) {
      const PlayerModel& previous = model->GetPreviousPlayer();
      const CardModel* offer = previous.list_out.empty() ? nullptr : previous.list_out.back();
      if (CanEatCard(seat, offer)) {
        seat.An();
      } else {
        seat.Boc();
      }
      data->SaveTurnState(GameModel::TurnState::DANH);
      Frame();
    }
    SetTurnState(GameModel::TurnState::DANH);
    Settle();
    seat.Danh(ChooseDiscard(seat));
    data->SaveTurnState(GameModel::TurnState::HA);
    Frame();
    // The model follows to the stored step, so that the store reads back as the match.
    SetTurnState(GameModel::TurnState::HA);
    Frame();
    if (seat.list_out.size() == 4) {
      seat.HaBai(TimPhomToiUu(seat.list_hold, seat.list_eat));
      data->SaveTurnState(GameModel::TurnState::GUI);
      Frame();
      SetTurnState(GameModel::TurnState::GUI);
      if (!seat.phom.list_phom.empty() && !seat.list_hold.empty()) seat.AIGuiBai();
      Frame();
    }
    Settle();
    return seat.list_hold.empty();
  }

  std::string where_;
};

TEST_F(SavePlayoutTest, EveryFrameOfPlayedDealsHoldsTogetherAndReadsBackAsTheMatch) {
  const std::uint64_t seed = PlayoutSeed();
  SCOPED_TRACE("PHOM_TEST_SEED=" + std::to_string(seed));
  engine.random().Seed(seed);
  NewMatch();
  int eats = 0;
  int melds = 0;
  for (int d = 0; d < kDeals; ++d) {
    where_ = "deal " + std::to_string(d) + " dealing";
    Deal();
    for (int turn = 0;; ++turn) {
      where_ = "deal " + std::to_string(d) + " turn " + std::to_string(turn);
      if (PlayTurn(turn == 0) || model->listCardOnTable.empty()) break;
      model->currentTurn = GameModel::ConvertTurn(model->currentTurn + 1);
      data->SaveCurrentTurn();
      SetTurnState(GameModel::TurnState::BOCHOACAN);
      Frame();
    }
    for (const auto& seat : model->listPlayer) {
      eats += seat->so_quan_an_duoc;
      melds += static_cast<int>(seat->phom.list_phom.size());
    }
    model->gameState = GameModel::GameState::OVER;
    data->SaveGameState();
    Settle();
    EXPECT_FALSE(data->IsResume()) << where_;
    if (HasFailure()) break;
  }
  // The deals must have gone through eating and laying down for the check to mean anything.
  EXPECT_GT(eats, 0);
  EXPECT_GT(melds, 0);
}

}  // namespace
}  // namespace phom::testing
