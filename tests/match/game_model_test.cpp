/*
 * Builds match models from chosen preferences and seeds and checks what the constructor, Clear,
 * the deck, the turn order and the standings promise. Preferences are read when a model is built,
 * and FirstTurn again at each Clear, so the tests store values first and then call NewModel or
 * Clear. Randomness comes from the engine's generator, which makes a result repeatable for a given
 * seed. Cards belong to the model's board, so card pointers are compared only within one model and
 * board indices are used across models.
 */
#include <gtest/gtest.h>

#include <set>
#include <typeinfo>

#include "match_fixture.h"

namespace phom {
namespace {

using testing::MatchTest;

// The position of the strategy's class in the fixed strategy list.
int ListPosition(const BotBasicController* bot) {
  // The list holds fresh objects, so the match is by dynamic class and not by address; -1 means
  // that the class is not in the list.
  const BotList list = CreateListAllBots();
  for (size_t k = 0; k < list.size(); ++k) {
    if (typeid(*bot) == typeid(*list[k])) return static_cast<int>(k);
  }
  return -1;
}

TEST_F(MatchTest, StrongPlayerRuleLimitsOnlySeatThree) {
  struct Row {
    int so_tran;
    int so_tran_thang;
    bool strong;
  };
  const Row rows[] = {
      {8, 2, false},  // exactly a quarter is not strong
      {4, 1, false}, {8, 3, true},
      {1, 1, true},  {0, 5, false},  // no deal played: the ratio is never taken
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(::testing::Message()
                 << "SoTran " << row.so_tran << " SoTranThang " << row.so_tran_thang);
    engine.prefs().SetInt("SoTran", row.so_tran);
    engine.prefs().SetInt("SoTranThang", row.so_tran_thang);
    std::set<int> seat3;
    std::set<int> others;
    for (std::uint64_t seed = 1; seed <= 200; ++seed) {
      // Seeding before NewModel makes the strategies picked by the constructor depend on this seed
      // alone.
      engine.random().Seed(seed);
      NewModel();
      seat3.insert(ListPosition(Player(3).botController));
      for (int i = 0; i < 3; ++i) others.insert(ListPosition(Player(i).botController));
    }
    // Over 200 seeds a pick from ten positions reaches every one of them.
    EXPECT_EQ(others, (std::set<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
    if (row.strong) {
      // A strong player meets one of the first three strategies on seat 3, while seats 0 to 2 keep
      // the full range in both cases.
      EXPECT_EQ(seat3, (std::set<int>{0, 1, 2}));
    } else {
      EXPECT_EQ(seat3, (std::set<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
    }
  }
}

TEST_F(MatchTest, ConstructorReadsBalancesAndHost) {
  for (int i = 0; i < kSeatCount; ++i) {
    // The four balances differ (5000, 5010, 5020, 5030), so reading another seat's key would show.
    engine.prefs().SetInt("ScoreOfPlayer" + std::to_string(i), 5000 + 10 * i);
  }
  engine.prefs().SetInt("FirstTurn", 2);
  NewModel();
  for (int i = 0; i < kSeatCount; ++i) {
    EXPECT_EQ(Player(i).index, i);
    EXPECT_EQ(Player(i).score, 5000 + 10 * i);
  }
  EXPECT_EQ(model->host, 2);
  EXPECT_EQ(model->index_player_ha_dau, 2);
  EXPECT_EQ(model->currentTurn, 0);  // the host plays first only from the first Clear on
  EXPECT_EQ(model->gameState, GameModel::GameState::START);
  EXPECT_EQ(model->turnState, GameModel::TurnState::NONE);
  EXPECT_EQ(model->scoreBet, 2);
  EXPECT_EQ(GameModel::Instance, model.get());
  // The set alone would miss a repeated card, so the size is checked as well.
  const std::set<CardModel*> deck(model->listCardOnTable.begin(), model->listCardOnTable.end());
  EXPECT_EQ(model->listCardOnTable.size(), 52u);
  EXPECT_EQ(deck, (std::set<CardModel*>(model->boardModel.listCard.begin(),
                                        model->boardModel.listCard.end())));
}

// The values cover the first number past the last seat, a negative one and a distant one. Clear
// reads the preference again and needs the same fallback; currentTurn is checked only after it
// because the constructor leaves that at 0 for a valid host too.
TEST_F(MatchTest, StoredHostOutOfRangeFallsBackToSeatZero) {
  for (int stored : {4, -1, 1000}) {
    engine.prefs().SetInt("FirstTurn", stored);
    NewModel();
    EXPECT_EQ(model->host, 0) << stored;
    model->Clear();
    EXPECT_EQ(model->currentTurn, 0) << stored;
  }
}

TEST_F(MatchTest, ClearStartsAFreshDealAndKeepsBalancesStrategiesAndListeners) {
  // Every value set from here on differs from its state in a fresh deal, so a field that Clear
  // forgets fails its check below.
  SetSeat(1, "3S 4S 5S 9H", "5S", "KD");
  SetLaid(2, {"7H 7D 7C"});
  Player(1).so_quan_an_duoc = 1;
  Player(1).cardVuaLay = Card("5S");
  Player(1).score = 4990;
  BotBasicController* strategy = Player(1).botController;
  model->gameState = GameModel::GameState::OVER;
  model->turnState = GameModel::TurnState::DANH;
  model->sumScoreWin = 12;
  engine.prefs().SetInt("FirstTurn", 3);

  model->Clear();

  for (int i = 0; i < kSeatCount; ++i) {
    EXPECT_TRUE(Player(i).list_hold.empty());
    EXPECT_TRUE(Player(i).list_eat.empty());
    EXPECT_TRUE(Player(i).list_out.empty());
    EXPECT_TRUE(Player(i).phom.list_phom.empty());
  }
  EXPECT_EQ(Player(1).so_quan_an_duoc, 0);
  EXPECT_EQ(Player(1).cardVuaLay, nullptr);
  EXPECT_EQ(Player(1).score, 4990);
  // The pointer is compared, so replacing the strategy with a new one of the same class would fail
  // too.
  EXPECT_EQ(Player(1).botController, strategy);
  EXPECT_EQ(model->listCardOnTable.size(), 52u);
  EXPECT_EQ(model->host, 3);
  EXPECT_EQ(model->index_player_ha_dau, 3);
  EXPECT_EQ(model->currentTurn, 3);
  EXPECT_EQ(model->gameState, GameModel::GameState::START);
  EXPECT_EQ(model->turnState, GameModel::TurnState::NONE);
  EXPECT_EQ(model->sumScoreWin, 0);
  // Drops what the setup and Clear recorded, so the next Take shows only the score event. That
  // event proves that the listener registered before Clear is still attached.
  host.Take();
  Player(1).ChangeScore(2);
  EXPECT_EQ(host.Take(), (std::vector<std::string>{"score 1:2"}));
}

TEST_F(MatchTest, SameSeedSameDealOtherSeedOtherDeal) {
  // The picture is 52 board indices followed by four strategy positions. It holds numbers because
  // NewModel destroys the previous model along with the cards that pointers would refer to.
  const auto deal = [&](std::uint64_t seed) {
    engine.random().Seed(seed);
    NewModel();
    std::vector<int> picture;
    for (const CardModel* card : model->listCardOnTable) {
      picture.push_back(model->boardModel.GetIndexOfCardInBoard(card));
    }
    for (int i = 0; i < kSeatCount; ++i) picture.push_back(ListPosition(Player(i).botController));
    return picture;
  };
  EXPECT_EQ(deal(7), deal(7));
  EXPECT_NE(deal(7), deal(8));
}

// Every card reaches the top of the deck about equally often, the card that starts there
// included (a shuffle that never leaves a card in place would never put the king of hearts on
// top, since the deck is refilled in board order).
TEST_F(MatchTest, ShuffleIsUniformOverTheTopPosition) {
  // 5200 deals over 52 cards give each card about 100 turns on top, with a standard deviation near
  // 10. The bounds of 50 and 160 therefore lie about five and six deviations away, and the fixed
  // seed makes the outcome the same on each run.
  constexpr int kDeals = 5200;
  std::vector<int> on_top(52, 0);
  for (int deal = 0; deal < kDeals; ++deal) {
    model->Clear();
    ++on_top[model->boardModel.GetIndexOfCardInBoard(model->listCardOnTable.back())];
  }
  for (int card = 0; card < 52; ++card) {
    EXPECT_GT(on_top[card], 50) << "board card " << card;
    EXPECT_LT(on_top[card], 160) << "board card " << card;
  }
}

TEST_F(MatchTest, DeckGivesItsCardsTopFirstThenNothing) {
  // The back of the list is the top of the deck, so KD is drawn first.
  model->listCardOnTable = Cards("2S 7H KD");
  host.Take();
  std::vector<std::string> drawn;
  while (CardModel* card = model->GetRandomCardFromBoard()) drawn.push_back(CardCode(card));
  EXPECT_EQ(drawn, (std::vector<std::string>{"KD", "7H", "2S"}));
  // One counter refresh and one draw sound per card, none for the empty deck.
  EXPECT_EQ(host.Take(), (std::vector<std::string>{"counter", "clip draw", "counter", "clip draw",
                                                   "counter", "clip draw"}));
}

TEST_F(MatchTest, TurnOrderWrapsBothWays) {
  // In C++ the remainder of a negative number is negative or zero (-1 % 4 is -1), so a plain
  // remainder would not take -1 to seat 3.
  const std::pair<int, int> convert[] = {{4, 0}, {-1, 3}, {5, 1}, {3, 3}, {0, 0}, {-4, 0}};
  for (auto [turn, expected] : convert) EXPECT_EQ(GameModel::ConvertTurn(turn), expected) << turn;

  struct Row {
    int current;
    int previous;
    int next;
  };
  const Row rows[] = {{0, 3, 1}, {1, 0, 2}, {2, 1, 3}, {3, 2, 0}};
  for (const Row& row : rows) {
    model->currentTurn = row.current;
    EXPECT_EQ(model->GetCurrentPlayer().index, row.current);
    EXPECT_EQ(model->GetPreviousPlayer().index, row.previous);
    EXPECT_EQ(model->GetNextPlayer().index, row.next);
    // The overloads that take a player must agree with those that start from the current turn.
    EXPECT_EQ(model->GetPreviousPlayer(Player(row.current)).index, row.previous);
    EXPECT_EQ(model->GetNextPlayer(Player(row.current)).index, row.next);
  }
  model->index_player_ha_dau = 2;
  // The loop leaves currentTurn at 3, so the answers 2 and 0 show that neither seat follows the
  // turn.
  EXPECT_EQ(model->GetPlayerHaHienTai().index, 2);
  EXPECT_EQ(model->GetMainPlayer().index, 0);
}

TEST_F(MatchTest, ListScoreAnswersSeatsBestFirst) {
  SetSeat(0, "2S 4D 6H 8C 10S QD AH 3C 5D");  // nine cards: laid nothing, ranks last
  SetSeat(1, "KH QH");
  SetSeat(2, "2D");
  SetSeat(3, "5S 6D");
  const std::array<PlayerModel*, kSeatCount> standings = model->ListScore();
  // The three smaller hands stand by their sums: 2, then 5 + 6 = 11, then 13 + 12 = 25, counting
  // the queen as 12 and the king as 13.
  EXPECT_EQ(standings,
            (std::array<PlayerModel*, kSeatCount>{&Player(2), &Player(3), &Player(1), &Player(0)}));
}

TEST_F(MatchTest, BoundStepRunsOnlyWithinItsDeal) {
  int runs = 0;
  std::function<void()> step = model->BindToDeal([&] { ++runs; });
  step();
  EXPECT_EQ(runs, 1);
  // Clear starts another deal, so the step bound before it no longer runs its action and the count
  // stays at 1.
  model->Clear();
  step();
  EXPECT_EQ(runs, 1);
  // Binding after Clear ties the step to the new deal, so it runs.
  std::function<void()> next = model->BindToDeal([&] { ++runs; });
  next();
  EXPECT_EQ(runs, 2);
  // A step that outlives its model does nothing (under ASan, touching the model would fail).
  std::function<void()> orphan = model->BindToDeal([this] { model->sumScoreWin = 1; });
  model.reset();
  orphan();
}

}  // namespace
}  // namespace phom
