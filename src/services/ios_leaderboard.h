// IosLeaderboard: the leaderboard adapter over the platform's built-in social interface
// (games_services.h, SocialPlatform).
//
// Conventions: Init with a callback signs in first when the player is signed out and then runs
// the callback; the platform has no silent sign-in, so `silence` is not used. Results reach the
// adapter through a weak handle and are dropped once it is gone. Main thread only.
#pragma once

#include <memory>
#include <string_view>

#include "services/games_services.h"
#include "services/vela_leaderboard.h"

namespace phom {

class IosLeaderboard : public VelaLeaderboard {
 public:
  IosLeaderboard(SocialPlatform& social, engine::Log& log);

  bool inited = false;

  bool IsInited() override { return inited; }
  void Init(Callback callback) override;
  bool IsSignIn() override;
  void SignIn(Callback callback, bool silence) override;
  void ReportScore(std::string_view leaderboardID, std::int64_t score, Callback callback) override;
  void ShowLeaderboard() override;

 private:
  SocialPlatform& social_;
  std::shared_ptr<IosLeaderboard*> self_;
};

}  // namespace phom
