// The window keeps the record of the last finished deal beside its store: written once the deal
// has ended, whole, in the lines `phom replay` reads, and replaced only by the next deal's end.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include "cards/board_model.h"
#include "engine/temp_dir.h"
#include "game_fixture.h"
#include "presentation/ui_button.h"
#include "save/deal_record_json.h"
#include "save/record_file.h"
#include "save/save_fixture.h"

namespace phom::scene::testing {
namespace {

std::vector<DealEventRead> ReadRecord(const std::filesystem::path& path) {
  std::vector<DealEventRead> lines;
  std::ifstream in(path);
  for (std::string line; std::getline(in, line);) lines.push_back(ReadDealEventLine(line));
  return lines;
}

engine::GameObject* FindChild(engine::GameObject& parent, const std::string& name) {
  for (int i = 0; i < parent.childCount(); ++i) {
    if (parent.child(i)->name() == name) return parent.child(i);
    if (engine::GameObject* found = FindChild(*parent.child(i), name)) return found;
  }
  return nullptr;
}

TEST(LastDealTest, TheFinishedDealsRecordIsKeptBesideTheStore) {
  const engine::testing::TempDir dir;
  const std::filesystem::path store = dir.path() / "prefs.sqlite";
  const std::filesystem::path kept = dir.path() / kLastDealFile;
  {
    // A saved deal whose resume finds seat 1's take an ordinary win.
    engine::Log log;
    log.SetSink({});
    engine::Preferences prefs = engine::Preferences::Open(store, log);
    const BoardModel board;
    phom::testing::GoodDeal::WriteWinningTake(prefs, board);
    prefs.Commit();
  }
  GameRun run(store, {});
  ASSERT_TRUE(run.ok());
  run.Frames(kSettle);
  run.Tap(*FindChild(*run.ui().StartPanel, "btnPlay"));
  run.Frames(kSettle);
  EXPECT_FALSE(std::filesystem::exists(kept)) << "nothing is kept before a deal ends";
  run.Tap(*FindChild(*run.ui().ResumePanel, "btnResumeLastGame"));
  ASSERT_TRUE(run.FramesUntil(
      [&] { return run.table().gameModel->gameState == GameModel::GameState::OVER; }, 200));
  run.Frames(2);

  const std::vector<DealEventRead> lines = ReadRecord(kept);
  ASSERT_FALSE(lines.empty());
  for (const DealEventRead& line : lines) EXPECT_EQ(line.error, "");
  const DealEvent& end = lines.back().event;
  EXPECT_EQ(end.kind, DealEventKind::kEnd);
  EXPECT_EQ(end.end, LoaiU::UTHUONG);
  EXPECT_EQ(end.winner, 1);
  EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                          [](const DealEventRead& line) {
                            return line.event.kind == DealEventKind::kPay && line.event.to == 1 &&
                                   line.event.reason == PaymentReason::kWin;
                          }),
            3)
      << "each other seat pays the winner";
  EXPECT_FALSE(std::filesystem::exists(kept.string() + ".tmp"));

  // The next deal leaves it as it is until that deal ends too.
  const auto written = std::filesystem::last_write_time(kept);
  ASSERT_TRUE(run.FramesUntil([&] { return IsShown(run.ui().btnNewGame); }, 600));
  // The replay control itself: the result panel lies over the table meanwhile.
  ASSERT_TRUE(run.ui().btnNewGame->GetComponent<UIButton>()->Click());
  run.Frames(kSettle);
  ASSERT_NE(run.table().gameModel->gameState, GameModel::GameState::OVER) << "a new deal is on";
  EXPECT_EQ(std::filesystem::last_write_time(kept), written);
  EXPECT_EQ(ReadRecord(kept).size(), lines.size());
}

}  // namespace
}  // namespace phom::scene::testing
