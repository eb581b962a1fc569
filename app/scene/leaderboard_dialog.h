// The leaderboard as the local games service shows it: a dialog of the best balances reported,
// best first, each with its place and day, or a line saying there is none yet. The games
// service finds this component in the scene when the player asks for the leaderboard.
#pragma once

#include <vector>

#include "engine/text_label.h"
#include "engine/ui_navigation.h"
#include "services/leaderboard_panel.h"

namespace phom::scene {

class LeaderboardDialog : public LeaderboardPanel {
 public:
  static constexpr int kRows = 8;

  struct Row {
    engine::TextLabel* rank = nullptr;
    engine::TextLabel* score = nullptr;
    engine::TextLabel* date = nullptr;
  };
  engine::UINavigation* navigation = nullptr;
  std::vector<Row> rows;
  engine::TextLabel* none = nullptr;

  // Fills the rows (the first kRows of the board) and shows the backdrop and the dialog.
  void Open(const LeaderboardPanelData& data) override;
};

}  // namespace phom::scene
