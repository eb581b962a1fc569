// The table's pace, chosen in the settings: at each pace a computer seat's pause between its take
// and its discard, and the flight of the card it discards, last their designed time (one second,
// half a second) times the pace's factor, measured in game time over whole deals; medium is the
// designed time itself.
#include <gtest/gtest.h>

#include "match/pace.h"
#include "table/auto_player.h"
#include "table_fixture.h"

namespace phom {
namespace {

// A worker's answer and the step it posts take a frame each, on both ends of the pause; a move
// ends at the first frame its time has passed.
constexpr double kSlack = 4 * testing::kFrame + 1e-9;

class PaceTest : public testing::TableTest {};

TEST_F(PaceTest, EachPaceScalesAComputerSeatsPauseAndItsCardsFlightAlike) {
  for (const Pace pace : {Pace::kSlow, Pace::kMedium, Pace::kFast}) {
    const double factor = PaceFactor(pace);
    SCOPED_TRACE(::testing::Message() << "factor " << factor);
    ui().onChangeSpeed(static_cast<int>(pace));
    ASSERT_EQ(engine.prefs().GetInt("TocDo"), static_cast<int>(pace));
    ASSERT_EQ(model().pace, pace) << "the table follows the setting at once";
    ASSERT_EQ(table.views.gameSetting->pace, pace) << "and so do the cards";

    engine.random().Seed(7);
    StartDeal(1);
    AutoPlayer player(engine, controller(), ui());
    std::array<std::size_t, 4> held{}, out{};
    std::array<double, 4> tookAt{};
    // The discarded card in flight: its view, where it was, when it first moved and last moved;
    // it has landed once it has stood still for a few frames.
    const CardView* flying = nullptr;
    engine::Vector3 last{};
    double started = -1, stopped = -1;
    int pauses = 0, flights = 0;
    const auto land = [&] {
      if (flying == nullptr) return;
      if (started >= 0) {
        EXPECT_GE(stopped - started + testing::kFrame, CardView::kMoveSeconds * factor - 1e-9);
        EXPECT_LE(stopped - started + testing::kFrame, CardView::kMoveSeconds * factor + kSlack);
        ++flights;
      }
      flying = nullptr;
    };
    ASSERT_TRUE(RunUntil([&] {
      player.Act();
      if (flying != nullptr) {
        const engine::Vector3 now = flying->gameObject().position();
        if (!(now == last)) {
          if (started < 0) started = Now();
          stopped = Now();
        } else if (started >= 0 && Now() - stopped > 2 * testing::kFrame + 1e-9) {
          land();
        }
        last = now;
      }
      for (int s = 1; s < 4; ++s) {
        const PlayerModel& seat = Seat(s);
        const auto i = static_cast<std::size_t>(s);
        const bool playing = model().gameState == GameModel::GameState::PLAYING;
        if (playing && seat.list_hold.size() > held[i]) tookAt[i] = Now();
        if (seat.list_hold.size() < held[i] && seat.list_out.size() > out[i] && tookAt[i] > 0) {
          EXPECT_GE(Now() - tookAt[i], GameController::kPauseSeconds * factor - 1e-9);
          EXPECT_LE(Now() - tookAt[i], GameController::kPauseSeconds * factor + kSlack);
          ++pauses;
          tookAt[i] = 0;
          land();
          flying = &controller().ViewOf(*seat.list_out.back());
          last = flying->gameObject().position();
          started = stopped = -1;
        }
        held[i] = seat.list_hold.size();
        out[i] = seat.list_out.size();
      }
      return model().gameState == GameModel::GameState::OVER;
    }));
    EXPECT_GT(pauses, 8);
    EXPECT_GT(flights, 8);
  }
}

}  // namespace
}  // namespace phom
