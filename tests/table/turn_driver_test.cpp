// The turn state machine, row by row, checked over whole deals that the computer seats and the
// autoplayer (for the human's seat) play from fixed seeds. Every frame is recorded; each test
// finds the moments of its row in the record and checks what follows them, including the
// one-second pauses, to the frame.
#include <gtest/gtest.h>

#include <optional>

#include "table/auto_player.h"
#include "table_fixture.h"

namespace phom {
namespace {

using GameState = GameModel::GameState;
using TurnState = GameModel::TurnState;

struct SeatSnap {
  std::size_t hold = 0;
  std::size_t out = 0;
  int laid = 0;
  friend bool operator==(const SeatSnap&, const SeatSnap&) = default;
};

struct Snap {
  double time = 0;
  int turn = 0;
  TurnState turnState = TurnState::NONE;
  GameState gameState = GameState::START;
  std::size_t deck = 0;
  std::array<SeatSnap, 4> seats;
  bool ended = false;
};

// Two frames of slack: a worker's answer lands one frame after it was asked, and the step it
// posts acts one frame later still. Sixty frames of 1/60 s add up to a hair under a second.
constexpr double kSlack = 2 * testing::kFrame + 1e-9;
constexpr double kSecond = 1.0 - 1e-9;

class TurnDriverTest : public testing::TableTest {
 protected:
  // Plays `deals` fresh deals from `seed` and records every frame of them.
  std::vector<std::vector<Snap>> Play(std::uint64_t seed, int deals, bool send_cards = true) {
    engine.random().Seed(seed);
    controller().gameModel->isGuiBai = send_cards;
    AutoPlayer player(engine, controller(), ui(), {.sortEvery = 0});
    bool ended = false;
    controller().RegisterEndGame([&](const PlayerModel&, LoaiU) { ended = true; });
    std::vector<std::vector<Snap>> played;
    for (int d = 0; d < deals; ++d) {
      ended = false;
      StartDeal(d % 4);
      std::vector<Snap> frames{Take(false)};
      // Recorded until two seconds after the end, so the settlement's own steps are in.
      int after_end = 0;
      for (int f = 0; f < 20000 && after_end < 120; ++f) {
        player.Act();
        Frames(1);
        frames.push_back(Take(ended));
        if (ended) ++after_end;
      }
      EXPECT_TRUE(ended) << "deal " << d << " of seed " << seed << " did not end";
      played.push_back(std::move(frames));
    }
    return played;
  }

  Snap Take(bool ended) const {
    Snap snap{Now(),
              model().currentTurn,
              model().turnState,
              model().gameState,
              model().listCardOnTable.size(),
              {},
              ended};
    for (int s = 0; s < 4; ++s) {
      snap.seats[static_cast<std::size_t>(s)] = {Seat(s).list_hold.size(), Seat(s).list_out.size(),
                                                 Seat(s).phom.GetTongBai()};
    }
    return snap;
  }

  // The first frame at or after `from` at which `holds` is true; the frame count when none.
  static std::size_t FindOr(const std::vector<Snap>& frames, std::size_t from,
                            const std::function<bool(const Snap&)>& holds) {
    return Find(frames, from, holds).value_or(frames.size());
  }
  static std::optional<std::size_t> Find(const std::vector<Snap>& frames, std::size_t from,
                                         const std::function<bool(const Snap&)>& holds) {
    for (std::size_t i = from; i < frames.size(); ++i) {
      if (holds(frames[i])) return i;
    }
    return std::nullopt;
  }

  static int TotalOut(const Snap& snap) {
    int total = 0;
    for (const SeatSnap& seat : snap.seats) total += static_cast<int>(seat.out);
    return total;
  }

  // The frame at which the table last changed before `before`.
  static std::size_t LastChange(const std::vector<Snap>& frames, std::size_t before) {
    std::size_t at = before - 1;
    while (at > 0 && frames[at - 1].turnState == frames[at].turnState &&
           frames[at - 1].turn == frames[at].turn && frames[at - 1].deck == frames[at].deck &&
           frames[at - 1].seats == frames[at].seats) {
      --at;
    }
    return at;
  }
};

TEST_F(TurnDriverTest, DealingGivesTheHostTenCardsAndEndsWithTheFirstTurnTwoSecondsLater) {
  for (const std::vector<Snap>& deal : Play(3, 4)) {
    // The last card leaves the deck; a second later dealing ends; a second after that the first
    // turn starts play.
    const std::optional<std::size_t> last_card =
        Find(deal, 0, [](const Snap& s) { return s.deck == 15; });
    ASSERT_TRUE(last_card);
    const std::size_t dealt = *last_card;
    const std::size_t playing =
        *Find(deal, dealt, [](const Snap& s) { return s.gameState != GameState::START; });
    const Snap& at = deal[dealt];
    for (int s = 0; s < 4; ++s) {
      EXPECT_EQ(at.seats[static_cast<std::size_t>(s)].hold, s == at.turn ? 10u : 9u);
    }
    EXPECT_EQ(at.turnState, TurnState::NONE);
    // 0.01 s and a frame after the last card, 1.0 s to the end of dealing, 1.0 s to the first turn.
    const double waited = deal[playing].time - at.time;
    EXPECT_GE(waited, 2 * kSecond);
    EXPECT_LE(waited, 2.0 + 3 * testing::kFrame + 1e-9);
  }
}

TEST_F(TurnDriverTest, TheHostOpensByDiscardingWithoutDrawing) {
  int opened = 0;
  for (const std::vector<Snap>& deal : Play(5, 4)) {
    const std::optional<std::size_t> started =
        Find(deal, 0, [](const Snap& s) { return s.gameState == GameState::PLAYING; });
    if (!started) continue;  // a dealt hand won outright
    const std::size_t playing = *started;
    const int host = deal[playing].turn;
    const std::size_t first_out =
        *Find(deal, playing, [](const Snap& s) { return TotalOut(s) > 0; });
    // Nobody draws before the host's first discard, and the host held ten cards for it.
    for (std::size_t i = playing; i < first_out; ++i) {
      EXPECT_EQ(deal[i].deck, 15u);
      EXPECT_EQ(deal[i].turn, host);
      EXPECT_EQ(deal[i].seats[static_cast<std::size_t>(host)].hold, 10u);
    }
    EXPECT_EQ(deal[first_out].seats[static_cast<std::size_t>(host)].out, 1u);
    ++opened;
  }
  EXPECT_GE(opened, 3);
}

TEST_F(TurnDriverTest, AComputerSeatDrawsOneSecondAfterItsTurnBeginsAndDiscardsOneSecondLater) {
  int turns = 0;
  for (const std::vector<Snap>& deal : Play(7, 3)) {
    for (std::size_t i = 1; i < deal.size(); ++i) {
      const Snap& s = deal[i];
      // A computer seat's turn begins: BOCHOACAN is set in the frame the turn passes to it.
      if (s.turn == 0 || s.turnState != TurnState::BOCHOACAN ||
          deal[i - 1].turnState == TurnState::BOCHOACAN || s.gameState != GameState::PLAYING) {
        continue;
      }
      EXPECT_NE(deal[i - 1].turn, s.turn) << "the turn passes in the frame BOCHOACAN is set";
      const auto seat = static_cast<std::size_t>(s.turn);
      const std::size_t took = *Find(deal, i, [&](const Snap& n) {
        return n.seats[seat].hold != s.seats[seat].hold || n.gameState == GameState::OVER;
      });
      if (deal[took].gameState == GameState::OVER) continue;
      EXPECT_GE(deal[took].time - s.time, kSecond);
      EXPECT_LE(deal[took].time - s.time, 1.0 + kSlack);
      const std::size_t danh =
          *Find(deal, took, [](const Snap& n) { return n.turnState != TurnState::BOCHOACAN; });
      if (deal[danh].gameState == GameState::OVER) continue;  // the draw won
      EXPECT_EQ(deal[danh].turnState, TurnState::DANH);
      const std::size_t discarded = *Find(deal, danh, [&](const Snap& n) {
        return n.seats[seat].hold < deal[danh].seats[seat].hold;
      });
      EXPECT_GE(deal[discarded].time - deal[danh].time, kSecond);
      EXPECT_LE(deal[discarded].time - deal[danh].time, 1.0 + kSlack);
      ++turns;
    }
  }
  EXPECT_GT(turns, 20);
}

TEST_F(TurnDriverTest, ADiscardThatIsNotTheFourthPassesTheTurnToTheNextSeat) {
  int passes = 0;
  for (const std::vector<Snap>& deal : Play(9, 3)) {
    for (std::size_t i = 1; i + 2 < deal.size(); ++i) {
      const Snap& s = deal[i];
      const auto seat = static_cast<std::size_t>(s.turn);
      const bool discarded = s.seats[seat].out == deal[i - 1].seats[seat].out + 1 &&
                             s.seats[seat].hold + 1 == deal[i - 1].seats[seat].hold;
      if (!discarded || s.seats[seat].out == 4 || s.deck == 0) continue;
      // The end of the discard is posted: the next frame hands the turn on.
      const Snap& next = deal[i + 1];
      EXPECT_EQ(next.turn, (s.turn + 1) % 4);
      EXPECT_EQ(next.turnState, TurnState::BOCHOACAN);
      ++passes;
    }
  }
  EXPECT_GT(passes, 20);
}

TEST_F(TurnDriverTest, AFourthDiscardOpensTheLayDownStepAndAComputerSeatLaysOneSecondLater) {
  int lay_downs = 0;
  for (const std::vector<Snap>& deal : Play(11, 3)) {
    for (std::size_t i = 1; i < deal.size(); ++i) {
      const Snap& s = deal[i];
      // The seat that discards: the one whose discards grew while its hand shrank.
      int seat = -1;
      for (int k = 0; k < 4; ++k) {
        const SeatSnap& now = s.seats[static_cast<std::size_t>(k)];
        const SeatSnap& before = deal[i - 1].seats[static_cast<std::size_t>(k)];
        if (now.out == before.out + 1 && now.hold + 1 == before.hold) seat = k;
      }
      if (seat < 0 || s.seats[static_cast<std::size_t>(seat)].out != 4) continue;
      const std::size_t step =
          FindOr(deal, i, [](const Snap& n) { return n.turnState != TurnState::DANH; });
      ASSERT_LT(step, deal.size());
      EXPECT_EQ(deal[step].turnState, TurnState::HA);
      EXPECT_EQ(deal[step].turn, seat);
      ++lay_downs;
      if (seat == 0) continue;
      // HaAfter: the melds are laid one second after the step opens (a seat without any lays
      // nothing, and the step ends then all the same).
      const auto at = static_cast<std::size_t>(seat);
      const std::size_t left = FindOr(deal, step, [](const Snap& n) {
        return n.turnState != TurnState::HA || n.gameState == GameState::OVER;
      });
      const std::size_t laid =
          FindOr(deal, step, [&](const Snap& n) { return n.seats[at].laid > s.seats[at].laid; });
      const std::size_t ended = std::min(left, laid);
      ASSERT_LT(ended, deal.size());
      EXPECT_GE(deal[ended].time - deal[step].time, kSecond);
      EXPECT_LE(deal[ended].time - deal[step].time, 1.0 + kSlack);
    }
  }
  EXPECT_GT(lay_downs, 6);
}

TEST_F(TurnDriverTest, TheSendStepFollowsALayDownOnlyWhenSendingIsOnAndTheSeatLaidAndStillHolds) {
  for (const bool send : {true, false}) {
    SCOPED_TRACE(send ? "sending on" : "sending off");
    int sends = 0;
    int lay_downs = 0;
    for (const std::vector<Snap>& deal : Play(13, 3, send)) {
      for (std::size_t i = 1; i < deal.size(); ++i) {
        const Snap& s = deal[i];
        if (deal[i - 1].turnState != TurnState::HA || s.turnState == TurnState::HA ||
            s.gameState == GameState::OVER) {
          continue;
        }
        ++lay_downs;
        const SeatSnap& seat = s.seats[static_cast<std::size_t>(deal[i - 1].turn)];
        const bool applies = send && seat.laid > 0 && seat.hold > 0;
        if (applies) {
          EXPECT_EQ(s.turnState, TurnState::GUI);
          ++sends;
        } else {
          EXPECT_NE(s.turnState, TurnState::GUI);
        }
      }
    }
    EXPECT_GT(lay_downs, 6);
    if (send) {
      EXPECT_GT(sends, 2);
    }
  }
}

TEST_F(TurnDriverTest, AnEmptyDeckEndsTheDealOneSecondAfterTheLastTurn) {
  int ends = 0;
  for (const std::vector<Snap>& deal : Play(15, 4)) {
    const std::size_t over =
        *Find(deal, 0, [](const Snap& s) { return s.gameState == GameState::OVER; });
    if (deal[over].deck != 0) continue;  // won outright
    // The last step of the last turn is posted after its last change, and the end-of-deal
    // routine it starts waits a second.
    const std::size_t last = LastChange(deal, over);
    EXPECT_GE(deal[over].time - deal[last].time, kSecond);
    EXPECT_LE(deal[over].time - deal[last].time, 1.0 + kSlack);
    EXPECT_TRUE(deal[over].ended);
    ++ends;
  }
  EXPECT_GT(ends, 1);
}

}  // namespace
}  // namespace phom
