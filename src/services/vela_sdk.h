// VelaSDK: the one door from the game to the outside services (leaderboard, advertising,
// analytics). For now a stand-in with no implementation behind it: every request is one line in
// the debug log, as the facade writes when no implementation is present.
//
// Conventions: a scene component kept for the whole run; `instance` is the one facade, set when
// it is created and cleared when it goes, so callers test it before a request. Main thread only.
#pragma once

#include <cstdint>
#include <string_view>

#include "engine/component.h"

namespace phom {

class VelaSDK : public engine::Component {
 public:
  static inline VelaSDK* instance = nullptr;

  // The leaderboard by its logical name ("HighScore") and the score to report.
  void ReportScore(std::string_view leaderboardId, std::int64_t score);
  void ShowFullScreen();
  // The number of games started since the table scene was loaded.
  void TrackLevelCompleted(int level);

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void Write(std::string_view line);
};

}  // namespace phom
