// LocalGamesServices: our own games service behind the leaderboard adapters, for a machine with
// no real one. It keeps the scores in a LocalLeaderboard file in the data folder, and showing
// its leaderboard opens the scene's LeaderboardPanel with the best balances and their dates.
//
// Conventions:
//   - Sign-in answers after `signInSeconds` of real time (a paused game still signs in), in the
//     order asked; it succeeds unless `failSignIn` is set. Silent and interactive sign-ins
//     behave alike. Once signed in the player stays signed in for the run.
//   - A score is kept only while signed in and only under a non-empty id (a build with no
//     games-service id reports under the facade's built-in one, vela_sdk.h); its date is the
//     UTC day of `clock` (the system clock unless a test gives one).
//   - The leaderboard UI opens on the default leaderboard set by the adapter, or on the first
//     board that holds scores when none is set. It needs a signed-in player, as a real service.
//   - With the debug log on every request is one line in the log. Requests still pending when
//     the component is destroyed are never answered. Main thread only.
#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/component.h"
#include "services/games_services.h"
#include "services/leaderboard_panel.h"
#include "services/local_leaderboard.h"

namespace phom {

struct LocalGamesServicesSettings {
  // Empty: "leaderboard.json" beside the preferences file, or memory only for a store in memory.
  std::filesystem::path file;
  double signInSeconds = 1;
  bool failSignIn = false;
  std::function<std::chrono::system_clock::time_point()> clock;
  LocalUser user{"Player", "local-player", false};
};

class LocalGamesServices : public engine::Component, public GamesServices {
 public:
  explicit LocalGamesServices(LocalGamesServicesSettings settings = {})
      : settings_(std::move(settings)) {}

  bool IsAuthenticated() const override { return authenticated_; }
  LocalUser localUser() const override { return settings_.user; }
  void Authenticate(Done done) override { Authenticate(false, std::move(done)); }
  void Authenticate(bool silent, Done done) override;
  void ReportScore(std::string_view leaderboardId, std::int64_t score, Done done) override;
  void ShowLeaderboardUI() override;
  void Initialize() override;
  void SetDebugLog(bool on) override { debugLog_ = on; }
  void Activate() override;
  void SetDefaultLeaderboardForUI(std::string_view leaderboardId) override;

  // What the leaderboard UI shows now.
  LeaderboardPanelData PanelData() const;
  const LocalLeaderboard& leaderboard() const { return *leaderboard_; }

 protected:
  void Awake() override;
  void Update() override;

 private:
  struct PendingSignIn {
    double at;  // real time
    Done done;
  };
  void Debug(std::string_view line);
  LeaderboardPanel* FindPanel() const;

  LocalGamesServicesSettings settings_;
  std::optional<LocalLeaderboard> leaderboard_;
  std::vector<PendingSignIn> pending_;
  std::string defaultLeaderboard_;
  bool authenticated_ = false;
  bool debugLog_ = false;
};

}  // namespace phom
