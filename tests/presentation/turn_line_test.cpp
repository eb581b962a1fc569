// The table's turn line and the name plates' captions at each step of a deal.
#include "presentation/turn_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace phom {
namespace {

TEST(TurnLineTest, TheLineSaysWhoseTurnItIsAndWhatThePlayerMayDo) {
  struct Row {
    TablePhase phase;
    int seat;
    TurnAsk ask;
    std::string line;
  };
  const std::vector<Row> rows = {
      {TablePhase::kNone, 0, TurnAsk::kNone, ""},
      {TablePhase::kDealing, 2, TurnAsk::kNone, "Đang chia bài"},
      {TablePhase::kPlaying, 0, TurnAsk::kDrawOrEat, "Lượt bạn: bốc hoặc ăn"},
      {TablePhase::kPlaying, 0, TurnAsk::kDraw, "Lượt bạn: bốc một lá"},
      {TablePhase::kPlaying, 0, TurnAsk::kDiscard, "Lượt bạn: đánh một lá"},
      {TablePhase::kPlaying, 0, TurnAsk::kLay, "Lượt bạn: hạ phỏm"},
      {TablePhase::kPlaying, 0, TurnAsk::kSend, "Lượt bạn: gửi bài hoặc bỏ qua"},
      // Between two of the player's steps (a pause, a check on a worker) nothing is asked.
      {TablePhase::kPlaying, 0, TurnAsk::kNone, "Lượt bạn"},
      {TablePhase::kPlaying, 2, TurnAsk::kNone, "Lượt Máy 2"},
      {TablePhase::kOver, 1, TurnAsk::kNone, "Ván đã xong"},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(TurnLine(row.phase, row.seat, row.ask), row.line) << row.line;
  }
}

TEST(TurnLineTest, AnOpponentsPlateCountsItsCardsWhileADealIsOnTheTable) {
  EXPECT_EQ(PlateCaption(1, TablePhase::kPlaying, 9), "Máy 1 · 9 lá");
  EXPECT_EQ(PlateCaption(3, TablePhase::kDealing, 4), "Máy 3 · 4 lá");
  EXPECT_EQ(PlateCaption(2, TablePhase::kOver, 0), "Máy 2 · 0 lá");
  EXPECT_EQ(PlateCaption(2, TablePhase::kNone, 0), "Máy 2");
  EXPECT_EQ(PlateCaption(0, TablePhase::kPlaying, 10), "Bạn") << "the player sees its own hand";
}

}  // namespace
}  // namespace phom
