// What the autoplayer tells of each look at the table: whether it pressed a control. A run of
// deals waits for the worker threads before a frame only after a press (a tap is taken up by the
// frame itself), so a press it kept quiet about would leave the task it handed over unwaited for.
// Every press it makes runs the pressed control's click listeners, which count here.
#include <gtest/gtest.h>

#include "table/auto_player.h"
#include "table_fixture.h"

namespace phom {
namespace {

class AutoPlayerTest : public testing::TableTest {};

TEST_F(AutoPlayerTest, EachLookSaysWhetherItPressedAControl) {
  int clicks = 0;
  for (engine::GameObject* control :
       {ui().btnXep, ui().btnEat, ui().btnGetCardFromBoard, ui().btnDanh, ui().btnDownCard,
        ui().btnGiveCard, ui().btnKetThucGuiBai}) {
    control->GetComponent<UIButton>()->AddListener([&clicks] { ++clicks; });
  }
  controller().gameModel->isGuiBai = true;
  AutoPlayer player(engine, controller(), ui());
  int presses = 0, quiet = 0;
  for (const int host : {0, 1}) {
    engine.random().Seed(kSeed + static_cast<std::uint64_t>(host));
    StartDeal(host);
    ASSERT_TRUE(RunUntil([&] {
      const int before = clicks;
      const bool pressed = player.Act();
      EXPECT_EQ(pressed, clicks > before) << "at " << Now() << " s of the deal hosted by " << host;
      ++(pressed ? presses : quiet);
      return model().gameState == GameModel::GameState::OVER;
    }));
  }
  EXPECT_GT(presses, 0);
  EXPECT_GT(quiet, 0);
}

}  // namespace
}  // namespace phom
