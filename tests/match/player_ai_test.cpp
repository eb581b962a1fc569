// The computer seat's discard: chosen on a worker over a snapshot, discarded by the posted step.
#include <gtest/gtest.h>

#include <future>
#include <set>

#include "match_fixture.h"
#include "opponents/bot_list.h"

namespace phom {
namespace {

using Events = std::vector<std::string>;

// Answers a fixed card (or none) and records what it was shown. The worker writes the record;
// the test reads it after Workers::WaitIdle, which orders the two.
class ScriptedBot final : public BotBasicController {
 public:
  explicit ScriptedBot(CardModel* answer = nullptr) : answer_(answer) {}

  bool IsShouldEat(const CardModel*) override { return true; }
  CardModel* ChooseCardToOut(const TableState& table, const CardList& list_hop_le) override {
    if (gate_) gate_->wait();
    seen_turn = table.currentTurn;
    seen_hand = CardCodes(table.CurrentPlayer().list_hold);
    seen_next_hand = CardCodes(table.NextPlayer(table.CurrentPlayer()).list_hold);
    seen_legal = CardCodes(list_hop_le);
    return answer_;
  }
  void ChooseCardsToDown() override {}
  void ChooseCardsToGive() override {}

  // The choice waits inside the strategy until the test opens the gate.
  void Gate(std::shared_future<void> gate) { gate_ = std::move(gate); }

  int seen_turn = -1;
  std::string seen_hand;
  std::string seen_next_hand;
  std::string seen_legal;

 private:
  CardModel* answer_;
  std::optional<std::shared_future<void>> gate_;
};

class AIDanhTest : public testing::MatchTest {
 protected:
  // Lets the worker finish, then runs what it posted, as the next frame would.
  void FinishChoice() {
    engine.workers().WaitIdle();
    host.RunPosted();
  }
};

TEST_F(AIDanhTest, StrategyChoosesAmongTheCardsOutsideTheBestArrangement) {
  model->currentTurn = 2;
  SetSeat(2, "3S 4S 5S 9H KD", "5S");
  SetSeat(3, "QS QC");
  ScriptedBot bot(Card("KD"));
  Player(2).SetBotController(&bot);
  host.Take();

  Player(2).AIDanh();
  engine.workers().WaitIdle();
  EXPECT_TRUE(Player(2).list_out.empty()) << "the discard waits for the main thread";
  EXPECT_EQ(host.RunPosted(), 1);

  EXPECT_EQ(bot.seen_turn, 2);
  EXPECT_EQ(bot.seen_legal, "9H KD");
  EXPECT_EQ(bot.seen_next_hand, "QS QC");
  EXPECT_EQ(CardCodes(Player(2).list_out), "KD");
  EXPECT_EQ(CardCodes(Player(2).list_hold), "3S 4S 5S 9H");
  EXPECT_EQ(host.Count("end danh 2"), 1);
}

TEST_F(AIDanhTest, NoAnswerDiscardsARandomLegalCardAndNeverAMeldCard) {
  ScriptedBot none;
  std::set<std::string> discarded;
  for (std::uint64_t seed = 1; seed <= 40; ++seed) {
    SCOPED_TRACE(::testing::Message() << "seed " << seed);
    model->Clear();
    model->currentTurn = 1;
    SetSeat(1, "3S 4S 5S 9H KD 2C", "5S");
    Player(1).SetBotController(&none);
    engine.random().Seed(seed);
    Player(1).AIDanh();
    FinishChoice();
    ASSERT_EQ(Player(1).list_out.size(), 1u);
    const std::string card = CardCode(Player(1).list_out.front());
    EXPECT_TRUE(card == "9H" || card == "KD" || card == "2C") << card;
    discarded.insert(card);
  }
  EXPECT_EQ(discarded.size(), 3u);
}

TEST_F(AIDanhTest, NoAnswerAndNoLegalCardDiscardsARandomHandCard) {
  ScriptedBot none;
  std::set<std::string> discarded;
  for (std::uint64_t seed = 1; seed <= 40; ++seed) {
    SCOPED_TRACE(::testing::Message() << "seed " << seed);
    model->Clear();
    model->currentTurn = 3;
    SetSeat(3, "3S 4S 5S 7H 7D 7C");  // the best arrangement covers the whole hand
    Player(3).SetBotController(&none);
    engine.random().Seed(seed);
    Player(3).AIDanh();
    FinishChoice();
    EXPECT_EQ(none.seen_legal, "");
    ASSERT_EQ(Player(3).list_out.size(), 1u);
    discarded.insert(CardCode(Player(3).list_out.front()));
    EXPECT_EQ(Player(3).list_hold.size(), 5u);
  }
  EXPECT_GT(discarded.size(), 1u);
}

TEST_F(AIDanhTest, AChoiceForAnEarlierDealNeverDiscards) {
  model->currentTurn = 1;
  SetSeat(1, "9H KD 2C");
  ScriptedBot bot(Card("KD"));
  Player(1).SetBotController(&bot);
  Player(1).AIDanh();
  engine.workers().WaitIdle();
  model->Clear();
  model->currentTurn = 1;
  SetSeat(1, "9H KD 2C");
  host.Take();
  EXPECT_EQ(host.RunPosted(), 1);
  EXPECT_TRUE(Player(1).list_out.empty());
  EXPECT_EQ(CardCodes(Player(1).list_hold), "9H KD 2C");
  EXPECT_EQ(host.Take(), Events{});
}

// While the worker chooses, the main thread goes on changing the live lists (the human sorts,
// another seat's step runs). The strategy sees the table as it was when the choice was asked for,
// and under ThreadSanitizer a read of the live lists would be reported as a race.
TEST_F(AIDanhTest, TheWorkerReadsOnlyTheSnapshot) {
  model->Clear();
  model->currentTurn = 1;
  SetSeat(1, "3S 4S 5S 9H KD");
  SetSeat(2, "QS QC");
  std::promise<void> open;
  ScriptedBot bot(Card("9H"));
  bot.Gate(open.get_future().share());
  Player(1).SetBotController(&bot);

  Player(1).AIDanh();
  SortCardInList(Player(1).list_hold, true);
  Player(2).Boc();
  open.set_value();
  FinishChoice();

  EXPECT_EQ(bot.seen_hand, "3S 4S 5S 9H KD");
  EXPECT_EQ(bot.seen_next_hand, "QS QC");
  EXPECT_EQ(CardCodes(Player(1).list_out), "9H");
}

TEST_F(AIDanhTest, ARealStrategysAnswerIsTheDiscard) {
  // Bot7Controller: the loose cards the next seat cannot eat, the largest if it reaches 5. The
  // run is never offered; the random fallback would take 9C or 2H as often as KD.
  model->currentTurn = 1;
  SetSeat(1, "3S 4S 5S KD 9C 2H");
  const std::unique_ptr<BotBasicController> bot = CreateBotByName("Bot7Controller");
  Player(1).SetBotController(bot.get());
  for (std::uint64_t seed = 1; seed <= 5; ++seed) {
    SCOPED_TRACE(::testing::Message() << "seed " << seed);
    engine.random().Seed(seed);
    Player(1).AIDanh();
    FinishChoice();
    EXPECT_EQ(CardCodes(Player(1).list_out), "KD");
    Player(1).list_out.clear();
    Player(1).list_hold.push_back(Card("KD"));
  }
}

}  // namespace
}  // namespace phom
