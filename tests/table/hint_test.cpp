// The hint of the human's turn over whole seeded deals: at every step the human is asked for, the
// hint is a move the rules allow there and the table shows it (the discard raised, the melds to
// lay raised and nothing else); it is the same when the cards hidden from the human are
// shuffled among their places; its control shows exactly while a step waits for the human; a
// second press while it is worked out changes nothing, a press at another seat's turn is refused,
// and a reset drops an answer still on its way.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <set>

#include "search/card_rules.h"
#include "search/deal_events.h"
#include "search/moves.h"
#include "search/position_fixture.h"
#include "search/record_state.h"
#include "table/hint.h"
#include "table/searching_seat.h"
#include "table_fixture.h"

namespace phom {
namespace {

using GameState = GameModel::GameState;

// The record with the cards in `unseen` dealt again among their places by a seeded
// permutation: the same events, but other hidden hands and another deck.
DealRecord Shuffled(const DealRecord& record, search::CardMask unseen, std::uint64_t seed) {
  std::vector<search::Card> from;
  for (search::Card card = 0; card < search::kCards; ++card) {
    if (unseen & search::CardBit(card)) from.push_back(card);
  }
  std::vector<search::Card> to = from;
  std::mt19937_64 generator(seed);
  std::shuffle(to.begin(), to.end(), generator);
  std::map<search::Card, search::Card> swap;
  for (std::size_t i = 0; i < from.size(); ++i) swap[from[i]] = to[i];
  const auto map = [&](CardCodeValue& code) {
    const std::optional<search::Card> card = search::CardOfCode(code);
    if (card && swap.contains(*card)) {
      code = {search::NumberOf(swap[*card]), search::SuitOf(swap[*card])};
    }
  };
  DealRecord shuffled = record;
  for (DealEvent& event : shuffled) {
    map(event.card);
    for (RecordCards& meld : event.melds) std::for_each(meld.begin(), meld.end(), map);
    for (RecordCards& hand : event.hands) std::for_each(hand.begin(), hand.end(), map);
    std::for_each(event.deck.begin(), event.deck.end(), map);
  }
  return shuffled;
}

class HintTest : public testing::TableTest {
 protected:
  bool Raised(const CardModel& card) const {
    return controller().ViewOf(card).positionType == CardView::PositionType::UP;
  }

  // The hint just shown at `step`: legal where the deal stands, shown on the table, and the
  // same on the record with the human's hidden cards dealt again.
  void CheckHint(HumanStep step, const Hint& hint) {
    const bool sending = step == HumanStep::kGui;
    const bool send_cards = model().isGuiBai;
    search::DealState state;
    ASSERT_EQ(search::StateOfRecord(model().record, send_cards, sending, state), "");
    ASSERT_EQ(state.current, 0);
    const search::Move& move = hint.decision.move;
    EXPECT_TRUE(search::IsLegal(state, move)) << "kind " << static_cast<int>(move.kind);
    ++kinds[move.kind];

    const PlayerModel& human = Seat(0);
    if (move.kind == search::MoveKind::kDiscard) {
      for (const CardModel* card : human.list_hold) {
        EXPECT_EQ(Raised(*card), search::CardOf(*card) == move.card) << CardCode(card);
      }
    }
    if (move.kind == search::MoveKind::kLay) {
      for (const CardModel* card : human.list_hold) {
        EXPECT_EQ(Raised(*card), (move.lay.Cards() & search::CardBit(search::CardOf(*card))) != 0)
            << CardCode(card);
      }
    }

    search::InfoView view;
    ASSERT_EQ(SeatView(model().record, send_cards, sending, 0, view), "");
    for (std::uint64_t seed = 1; seed <= 4; ++seed) {
      const DealRecord shuffled = Shuffled(model().record, view.unseen, seed);
      search::DealState other;
      // A shuffle that gives another seat a win or an eat its hand no longer allows is not a
      // deal the record could have come from.
      if (!search::StateOfRecord(shuffled, send_cards, sending, other).empty()) continue;
      ASSERT_FALSE(shuffled == model().record);
      const std::optional<Hint> again = HintFor(shuffled, send_cards, sending);
      ASSERT_TRUE(again.has_value());
      EXPECT_EQ(again->decision.move, move);
      EXPECT_EQ(again->decision.mean_chips, hint.decision.mean_chips);
      EXPECT_EQ(again->why, hint.why);
      ++shuffles;
      break;
    }
  }

  std::map<search::MoveKind, int> kinds;
  int shuffles = 0;
};

TEST_F(HintTest, AtEveryStepOfTheHumansTheHintIsLegalShownAndBlindToHiddenCards) {
  for (const std::uint64_t seed : testing::SeedsToPlay(3)) {
    SCOPED_TRACE(::testing::Message() << "seed " << seed);
    engine.random().Seed(seed);
    model().isGuiBai = true;
    StartDeal(static_cast<int>(seed % 4));
    AutoPlayer player(engine, controller(), ui());
    std::set<std::pair<std::size_t, HumanStep>> asked;
    std::optional<HumanStep> pending;
    bool refusedAtAnotherTurn = false;
    ASSERT_TRUE(RunUntil([&] {
      const HumanStep step = controller().awaitingHuman();
      EXPECT_EQ(IsShown(ui().btnHint), step != HumanStep::kNone);
      if (pending) {
        if (controller().hintThinking()) return false;
        EXPECT_EQ(controller().awaitingHuman(), *pending);
        const std::optional<Hint>& hint = controller().lastHint();
        EXPECT_TRUE(hint.has_value()) << "the hint answered";
        if (hint) CheckHint(*pending, *hint);
        pending.reset();
      } else if (step != HumanStep::kNone && asked.insert({model().record.size(), step}).second) {
        controller().HintForMainPlayer();
        EXPECT_TRUE(controller().hintThinking());
        const int refusals = controller().refusals();
        controller().HintForMainPlayer();
        EXPECT_EQ(controller().refusals(), refusals) << "a second press is no refusal";
        pending = step;
        return false;
      } else if (!refusedAtAnotherTurn && model().gameState == GameState::PLAYING &&
                 model().currentTurn != 0) {
        const int refusals = controller().refusals();
        controller().HintForMainPlayer();
        EXPECT_EQ(controller().refusals(), refusals + 1);
        EXPECT_FALSE(controller().hintThinking());
        refusedAtAnotherTurn = true;
      }
      player.Act();
      return model().gameState == GameState::OVER || ::testing::Test::HasFailure();
    }));
    EXPECT_TRUE(refusedAtAnotherTurn);
  }
  EXPECT_GT(kinds[search::MoveKind::kDiscard], 0);
  EXPECT_GT(kinds[search::MoveKind::kDraw] + kinds[search::MoveKind::kEat], 0);
  EXPECT_GT(kinds[search::MoveKind::kLay], 0);
  EXPECT_GT(shuffles, 0) << "some shuffle of the hidden cards must replay";
}

TEST(HintWhyTest, TheLineSaysWhatTheMoveKeepsOrMakes) {
  using search::Step;
  struct Row {
    const char* hand;
    Step step;
    const char* previous_out;  // seat 3's discards
    const char* move;
    const char* why;
  };
  const Row rows[] = {
      {"3S 4S 5S 9H 10H KC 2D", Step::kDiscard, "", "discard KC", "giữ 9♥ 10♥ chờ phỏm"},
      {"3S 4S 5S 2D 9H KC", Step::kDiscard, "", "discard KC", "bỏ lá lẻ nặng điểm nhất"},
      // A loose card that is not the heaviest, and nothing left to wait on: no reason to give.
      {"3S 4S 5S 2D 9H KC", Step::kDiscard, "", "discard 2D", ""},
      {"7C 7D 2S 9H JD QS AC 4H 6D", Step::kTake, "KS 7H", "eat", "ăn 7♥ thành phỏm 7♣ 7♦ 7♥"},
      {"7C 7D 2S 9H JD QS AC 4H 6D", Step::kTake, "KS 7H", "draw", "không ăn 7♥, bốc bài"},
      {"7C 2S 9H JD QS AC 4H 6D 8S", Step::kTake, "KS 7H", "draw", ""},
      {"3S 4S 5S 9D 9C 9H 2D", Step::kLayDown, "", "lay 3S 4S 5S | 9C 9D 9H",
       "hạ 3♠ 4♠ 5♠, 9♣ 9♦ 9♥"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.move + std::string(" in ") + row.hand);
    search::testing::PositionText text;
    text.seats[0].hand = row.hand;
    text.seats[3].out = row.previous_out;
    text.current = 0;
    text.step = row.step;
    const search::DealState state = search::testing::Position(text);
    EXPECT_EQ(HintWhy(search::ViewOf(state, 0), search::testing::MoveOf(row.move)), row.why);
  }
}

TEST_F(HintTest, AResetDropsAHintOnItsWay) {
  engine.random().Seed(11);
  StartDeal(0);
  ASSERT_TRUE(RunUntil([&] { return controller().awaitingHuman() != HumanStep::kNone; }));
  controller().HintForMainPlayer();
  ASSERT_TRUE(controller().hintThinking());
  controller().NewGame(false);
  EXPECT_FALSE(controller().hintThinking());
  Frames(30);
  EXPECT_FALSE(controller().lastHint().has_value());
  EXPECT_FALSE(IsShown(ui().btnHint)) << "the new deal is still dealing";
}

}  // namespace
}  // namespace phom
