// AndroidLeaderboard: the leaderboard adapter over a games-services SDK (games_services.h).
//
// Conventions:
//   - Init sets the SDK up and tries a silent sign-in; after that nothing signs in by itself.
//     Showing the leaderboard signs in (not silently) when needed and comes back to the
//     leaderboard through the sign-in callback, so one request ends in the leaderboard UI.
//   - A score is reported only while the player is signed in; reporting never starts a sign-in.
//   - The pending sign-in callback runs once, on the first successful sign-in after it was
//     stored: two sign-ins under way (the silent one from Init and the player's) open the
//     leaderboard once.
//   - The silent-sign-in flag is the int kSilentSignInKey of the preferences store, 1 until the
//     player first opens the leaderboard; it is read into `silence` at Init and nothing else
//     depends on it.
//   - The SDK's handlers reach this adapter through a weak handle, so a result arriving after
//     the adapter is gone is dropped. Main thread only.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "services/games_services.h"
#include "services/vela_leaderboard.h"

namespace phom::engine {
class Preferences;
}

namespace phom {

class AndroidLeaderboard : public VelaLeaderboard {
 public:
  static constexpr std::string_view kSilentSignInKey = "SilentSignIn";

  AndroidLeaderboard(GamesServices& sdk, engine::Preferences& prefs, engine::Log& log);

  bool inited = false;
  bool silence = true;
  std::string lastLeaderboardId;
  Callback signInSuccessCallback;

  bool IsInited() override { return inited; }
  bool IsSignIn() override;
  void Init(Callback callback) override;
  void SignIn(Callback callback, bool silence) override;
  void SignInCallback(bool success);
  void ReportScore(std::string_view leaderboardID, std::int64_t score, Callback callback) override;
  void ShowLeaderboard() override;

 private:
  GamesServices& sdk_;
  engine::Preferences& prefs_;
  std::shared_ptr<AndroidLeaderboard*> self_;
};

}  // namespace phom
