// The leaderboard panel: what "showing the leaderboard" opens when the games service is our
// local one. The UI gives a scene object a component derived from LeaderboardPanel; the local
// games service finds it in the scene when the player asks for the leaderboard and hands it the
// board to show. Without such a component the request is only logged.
//
// Conventions: rows come best first and are ranked from 1; a date is the UTC day the balance was
// reported, "YYYY-MM-DD". Main thread only.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/component.h"

namespace phom {

struct LeaderboardRow {
  int rank = 0;
  std::int64_t score = 0;
  std::string date;

  friend bool operator==(const LeaderboardRow&, const LeaderboardRow&) = default;
};

struct LeaderboardPanelData {
  std::string leaderboardId;
  std::vector<LeaderboardRow> rows;  // empty: nothing reported yet
};

class LeaderboardPanel : public engine::Component {
 public:
  // Fill the panel with these rows and show it.
  virtual void Open(const LeaderboardPanelData& data) = 0;
};

}  // namespace phom
