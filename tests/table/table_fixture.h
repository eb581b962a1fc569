// The whole table on a headless engine: views, UI, services stand-in and the table controller,
// started and ready for a deal. Frames are 1/60 s of game time unless a test asks otherwise, so
// the one-second pauses can be timed to the frame.
//
// A position is forced through the deck: DeckFor lays the cards out so that dealing from the
// host hands each seat its given cards and the deck then gives the given draws in order.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "cards/card_notation.h"
#include "engine/engine.h"
#include "engine/headless/headless_platform.h"
#include "engine/headless/run_loop.h"
#include "presentation/game_setting.h"
#include "presentation/ui_button.h"
#include "table/auto_player.h"
#include "table/game_table.h"

namespace phom::testing {

inline constexpr double kFrame = 1.0 / 60;

// The seeds of a run of seeded playouts, 1 to `count`, or the one PHOM_TEST_SEED names.
inline std::vector<std::uint64_t> SeedsToPlay(std::uint64_t count) {
  if (const char* replay = std::getenv("PHOM_TEST_SEED")) {
    return {std::strtoull(replay, nullptr, 10)};
  }
  std::vector<std::uint64_t> seeds;
  for (std::uint64_t seed = 1; seed <= count; ++seed) seeds.push_back(seed);
  return seeds;
}

// The deck that deals hands[s] to seat s (ten cards for the host, nine for the others, in the
// order they are dealt to that seat) and then gives `draws` from its top, in that order.
inline CardList DealtDeck(const BoardModel& board, int host,
                          const std::array<std::string, 4>& hands, const std::string& draws = "") {
  const auto cards_of = [&board](const std::string& codes) {
    ParsedCards parsed = ParseCards(codes, board);
    EXPECT_EQ(parsed.error, "") << "bad fixture: " << codes;
    return parsed.cards;
  };
  std::array<CardList, 4> cards;
  for (int s = 0; s < 4; ++s)
    cards[static_cast<std::size_t>(s)] = cards_of(hands[static_cast<std::size_t>(s)]);
  CardList dealt;
  std::array<std::size_t, 4> next{};
  for (int k = 0; k < 37; ++k) {
    const auto seat = static_cast<std::size_t>((host + k) % 4);
    dealt.push_back(cards[seat].at(next[seat]++));
  }
  const CardList drawn = cards_of(draws);
  CardList deck;
  for (CardModel* card : board.listCard) {
    if (!Contains(dealt, card) && !Contains(drawn, card)) deck.push_back(card);
  }
  deck.insert(deck.end(), drawn.rbegin(), drawn.rend());
  deck.insert(deck.end(), dealt.rbegin(), dealt.rend());
  EXPECT_EQ(deck.size(), 52u) << "a card is given twice";
  return deck;
}

class TableTest : public ::testing::Test {
 protected:
  static constexpr std::uint64_t kSeed = 20260601;

  TableTest() {
    // The saved game logs every turn step; a test that reads the log captures it.
    engine.log().SetSink({});
    table = BuildGameTable(engine.scene(), {});
    Frames(2);
  }

  GameController& controller() const { return *table.controller; }
  GameModel& model() const { return *table.controller->gameModel; }
  UIController& ui() const { return *table.ui.ui; }
  PlayerModel& Seat(int index) const { return *model().listPlayer[index]; }

  void Frames(int count, double step = kFrame) { engine::RunFrames(engine, count, {.step = step}); }
  // Frames until `done` holds; false when it still does not after `limit` frames.
  bool RunUntil(const std::function<bool()>& done, int limit = 20000, double step = kFrame) {
    return engine::RunUntil(engine, done, {.step = step, .maxFrames = limit}).end ==
           engine::RunEnd::kCondition;
  }
  double Now() const { return engine.time().gameTime; }

  CardList Cards(const std::string& codes) const {
    ParsedCards parsed = ParseCards(codes, model().boardModel);
    EXPECT_EQ(parsed.error, "") << "bad fixture: " << codes;
    return parsed.cards;
  }
  CardModel* Card(const std::string& code) const { return Cards(code).at(0); }
  std::string Codes(const CardList& cards) const { return CardCodes(cards); }

  CardList DeckFor(int host, const std::array<std::string, 4>& hands,
                   const std::string& draws = "") const {
    return DealtDeck(model().boardModel, host, hands, draws);
  }

  // A fresh deal hosted by `host` on the deck of DeckFor, or on the shuffled deck without hands.
  void StartDeal(int host, const std::array<std::string, 4>& hands = {},
                 const std::string& draws = "") {
    engine.prefs().SetInt("FirstTurn", host);
    if (!hands[0].empty()) controller().SetNextDeck(DeckFor(host, hands, draws));
    controller().NewGame(false);
  }
  // Runs a fresh deal until the host is at its first discard step.
  void DealAndOpen(int host, const std::array<std::string, 4>& hands = {},
                   const std::string& draws = "") {
    StartDeal(host, hands, draws);
    ASSERT_TRUE(RunUntil([&] { return model().turnState == GameModel::TurnState::DANH; }));
  }

  static bool Press(engine::GameObject* control) {
    UIButton* button = control != nullptr ? control->GetComponent<UIButton>() : nullptr;
    return button != nullptr && button->Click();
  }
  // A tap on the part of the card's sprite that the next card of its row leaves free.
  void Tap(const CardModel& card) {
    const engine::Bounds bounds = controller().ViewOf(card).renderer()->bounds();
    const engine::Vector3 screen =
        engine.camera().WorldToScreen({bounds.center.x - bounds.size.x * 0.3f, bounds.center.y, 0});
    engine.input().Tap({screen.x, screen.y});
    Frames(1);
  }

  // Plays `deals` successive fresh deals from `seed` in frames of `step` game seconds, the
  // human's seat by the autoplayer, sending cards on two seeds in three; `frame` runs before each
  // frame, told which deal it is in. Each deal must end exactly once, with every discard chosen
  // by a tap and no press refused.
  void PlaySeededDeals(std::uint64_t seed, int deals, double step,
                       const std::function<void(int deal)>& frame) {
    engine.random().Seed(seed);
    controller().gameModel->isGuiBai = seed % 3 != 0;
    AutoPlayer player(engine, controller(), ui());
    const int refused = controller().refusals();
    int ends = 0;
    controller().RegisterEndGame([&](const PlayerModel&, LoaiU) { ++ends; });
    for (int deal = 0; deal < deals && !::testing::Test::HasFailure(); ++deal) {
      SCOPED_TRACE(::testing::Message() << "deal " << deal);
      ends = 0;
      if (deal == 0) {
        controller().NewGame(false);
      } else {
        ASSERT_TRUE(Press(ui().btnNewGame));
      }
      const bool done = RunUntil(
          [&] {
            frame(deal);
            player.Act();
            return (ends > 0 && IsShown(ui().btnNewGame)) || ::testing::Test::HasFailure();
          },
          5000, step);
      ASSERT_TRUE(done) << "the deal did not end";
      EXPECT_EQ(ends, 1);
      EXPECT_EQ(player.missedTaps(), 0);
      EXPECT_EQ(controller().refusals(), refused) << controller().lastRefusal();
    }
    controller().RegisterEndGame({});
  }

  int Chips() const {
    int total = 0;
    for (const auto& seat : model().listPlayer) total += seat->score;
    return total;
  }
  std::array<int, 4> Scores() const { return *controller().Scores(); }

  engine::HeadlessPlatform platform;
  engine::Engine engine{platform, kSeed};
  GameTable table;
  ::testing::ScopedTrace seed_trace{__FILE__, __LINE__,
                                    ::testing::Message() << "engine seed " << kSeed};
};

}  // namespace phom::testing
