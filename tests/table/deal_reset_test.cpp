// A new deal started at any moment of the one before plays exactly as on a fresh table: no
// pause, worker answer (a searching seat's included) or posted step of the old deal acts on it. And
// a lay-down that ends while the game is paused carries on once the game is resumed.
#include <gtest/gtest.h>

#include <map>
#include <memory>

#include "match/difficulty.h"
#include "table/auto_player.h"
#include "table_fixture.h"

namespace phom {
namespace {

using GameState = GameModel::GameState;
using TurnState = GameModel::TurnState;

constexpr std::uint64_t kDealSeed = 77;
constexpr int kHost = 3;

// Everything a deal leaves behind, and how long it took.
struct Transcript {
  std::vector<std::string> seats;
  std::array<int, 4> deltas{};
  int winner = -1;
  LoaiU kind = LoaiU::NONE;
  std::int64_t frames = 0;
  friend bool operator==(const Transcript&, const Transcript&) = default;
};

std::ostream& operator<<(std::ostream& out, const Transcript& t) {
  for (const std::string& seat : t.seats) out << seat << "\n";
  return out << "winner " << t.winner << " kind " << static_cast<int>(t.kind) << " frames "
             << t.frames << " deltas " << t.deltas[0] << " " << t.deltas[1] << " " << t.deltas[2]
             << " " << t.deltas[3];
}

class DealResetTest : public testing::TableTest {
 protected:
  // Steps a frame at a time until `moment` holds right after a frame, without waiting for the
  // workers that frame started: an answer may still be on its way when the test acts.
  bool StepUntil(const std::function<bool()>& moment, int limit = 20000) {
    for (int f = 0; f < limit; ++f) {
      engine.workers().WaitIdle();
      engine.Step(testing::kFrame);
      if (moment()) return true;
    }
    return false;
  }

  // The deal of kDealSeed hosted by kHost, played to its end by the computer seats and the
  // autoplayer.
  Transcript PlayTheDeal() {
    engine.random().Seed(kDealSeed);
    const std::array<int, 4> start = Scores();
    const std::int64_t first = engine.time().frameCount;
    AutoPlayer player(engine, controller(), ui());
    Transcript t;
    controller().RegisterEndGame([&](const PlayerModel& winner, LoaiU kind) {
      t.winner = winner.index;
      t.kind = kind;
    });
    StartDeal(kHost);
    // One frame in, the table shows the first dealt card and nothing else, all faces down: a
    // view update left over from the deal before would show here.
    Frames(1);
    t.seats.push_back("first frame " + Rows());
    int faces = 0;
    for (const CardView* view : controller().arrCardViews) faces += view->isVisible ? 1 : 0;
    t.seats.push_back("faces up " + std::to_string(faces));
    for (int f = 0; f < 20000 && t.winner < 0; ++f) {
      player.Act();
      Frames(1);
    }
    Frames(3);  // the payments of a win wait a frame
    controller().RegisterEndGame({});
    t.frames = engine.time().frameCount - first;
    t.seats.push_back("last frame " + Rows());
    for (int s = 0; s < 4; ++s) {
      std::string phom;
      for (const CardListPtr& meld : Seat(s).phom.list_phom)
        phom.append("[").append(Codes(*meld)) += "]";
      t.seats.push_back("hold " + Codes(Seat(s).list_hold) + " out " + Codes(Seat(s).list_out) +
                        " laid " + phom);
      t.deltas[static_cast<std::size_t>(s)] =
          Scores()[static_cast<std::size_t>(s)] - start[static_cast<std::size_t>(s)];
    }
    return t;
  }

  // Every seat's hand, discard and eaten rows as the views hold them.
  std::string Rows() const {
    std::map<const CardView*, CardModel*> card_of;
    for (CardModel* card : model().boardModel.listCard) card_of[&controller().ViewOf(*card)] = card;
    auto row = [&](const ListCardView* list) {
      CardList cards;
      for (const CardView* view : list->listCardViews) cards.push_back(card_of.at(view));
      return Codes(cards);
    };
    std::string rows;
    for (const PlayerView* view : controller().playerViews) {
      rows.append("[").append(row(view->listHold)).append(" | ").append(row(view->listOut));
      rows.append(" | ").append(row(view->listEat)).append("]");
    }
    return rows;
  }

  // The moment a computer seat's one-second pause of `state` is over and its worker has been
  // started: the frame at which the seat's wait reached one second.
  std::function<bool()> PauseEnds(TurnState state) {
    auto since = std::make_shared<double>(-1);
    return [this, state, since] {
      const bool in_state = model().turnState == state && model().currentTurn != 0 &&
                            model().gameState == GameState::PLAYING;
      if (!in_state) {
        *since = -1;
        return false;
      }
      if (*since < 0) *since = Now();
      return Now() - *since >= 1.0 - 1e-9;
    };
  }
  std::function<bool()> InPause(TurnState state) {
    auto since = std::make_shared<double>(-1);
    return [this, state, since] {
      const bool in_state = model().turnState == state && model().currentTurn != 0 &&
                            model().gameState == GameState::PLAYING;
      if (!in_state) {
        *since = -1;
        return false;
      }
      if (*since < 0) *since = Now();
      return Now() - *since >= 0.5;
    };
  }
};

// At the medium level and at a searching one, whose seats' searches may be under way.
TEST_F(DealResetTest, ANewDealStartedAtAnyMomentOfTheOldOnePlaysAsOnAFreshTable) {
  for (const Difficulty level : {Difficulty::kMedium, Difficulty::kHard}) {
    SCOPED_TRACE(::testing::Message() << "level " << static_cast<int>(level));
    ui().onChangeDifficulty(static_cast<int>(level));
    const Transcript fresh = PlayTheDeal();
    ASSERT_GE(fresh.winner, 0);

    struct Moment {
      const char* name;
      std::function<bool()> now;
    };
    const std::vector<Moment> moments = {
        {"while dealing", [this] { return model().listCardOnTable.size() == 30; }},
        {"in the pause before a draw", InPause(TurnState::BOCHOACAN)},
        {"while the eating rule is worked out", PauseEnds(TurnState::BOCHOACAN)},
        {"while the win check after a draw is worked out",
         [this] {
           const PlayerModel& seat = model().GetCurrentPlayer();
           return seat.index != 0 && model().turnState == TurnState::BOCHOACAN &&
                  seat.list_hold.size() + seat.phom.GetTongBai() == 10;
         }},
        {"in the pause before a discard", InPause(TurnState::DANH)},
        {"while a discard is chosen", PauseEnds(TurnState::DANH)},
        {"in the pause before a lay-down", InPause(TurnState::HA)},
    };
    for (const Moment& moment : moments) {
      SCOPED_TRACE(moment.name);
      engine.random().Seed(kDealSeed + 1);
      StartDeal(1);
      AutoPlayer player(engine, controller(), ui());
      ASSERT_TRUE(StepUntil([&] {
        player.Act();
        return moment.now();
      }));
      EXPECT_EQ(PlayTheDeal(), fresh);
    }
  }
}

TEST_F(DealResetTest, ALayDownThatEndsWhileTheGameIsPausedCarriesOnWhenItIsResumed) {
  for (const bool human : {false, true}) {
    SCOPED_TRACE(human ? "the human's lay-down" : "a computer seat's lay-down");
    engine.random().Seed(kDealSeed);
    StartDeal(kHost);
    AutoPlayer player(engine, controller(), ui());
    int ends = 0;
    // The frame at which the seat's lay-down is done and its end is still to come; deals follow
    // one another until one has such a lay-down.
    ASSERT_TRUE(StepUntil([&] {
      if (model().gameState == GameState::OVER) Press(ui().btnNewGame);
      player.Act();
      return model().turnState == TurnState::HA && (model().currentTurn == 0) == human &&
             model().GetCurrentPlayer().phom.GetTongBai() > 0;
    }));
    const int seat = model().currentTurn;
    controller().RegisterEndGame([&](const PlayerModel&, LoaiU) { ++ends; });
    model().gameState = GameState::PAUSED;
    engine.SetTimeScale(0);
    Frames(120);
    EXPECT_EQ(model().currentTurn, seat) << "nothing moves while paused";
    EXPECT_NE(model().turnState, TurnState::BOCHOACAN);

    model().gameState = GameState::PLAYING;
    engine.SetTimeScale(1);
    ASSERT_TRUE(RunUntil([&] {
      player.Act();
      return model().currentTurn != seat || model().gameState == GameState::OVER;
    }));
    ASSERT_TRUE(RunUntil([&] {
      player.Act();
      return ends > 0;
    }));
    EXPECT_EQ(ends, 1);
    controller().RegisterEndGame({});
  }
}

}  // namespace
}  // namespace phom
