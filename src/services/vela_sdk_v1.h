// VelaSDKV1: the services implementation the game ships. Leaderboard requests go to an
// AndroidLeaderboard over `gamesServices`, ads to AdsManager::instance, usage events to
// TrackingManager::instance, and the rate, share and like links to the engine's URL opener.
//
// Conventions:
//   - Init makes the leaderboard adapter (the base adapter, which does nothing, when the scene
//     gives no games service) and tries a silent sign-in through it. A score reported before
//     the player is signed in is dropped: reporting never signs in.
//   - ShowLeaderboard passes itself as the callback of each step (set up, sign in), so one
//     request ends in the leaderboard UI once sign-in succeeds.
//   - A missing ads or tracking component drops the request; so does an empty store package id
//     or social page address (build settings), with a line in the log. Main thread only.
#pragma once

#include <memory>
#include <string>

#include "engine/component.h"
#include "services/games_services.h"
#include "services/i_vela_sdk.h"
#include "services/vela_leaderboard.h"

namespace phom {

class VelaSDKV1 : public engine::Component, public IVelaSDK {
 public:
  // Supplied by the scene; gamesServices must outlive this component.
  GamesServices* gamesServices = nullptr;
  std::string storePackageId;
  std::string socialPageUrl;

  std::unique_ptr<VelaLeaderboard> leaderboard;

  void Init() override;
  void ReportScore(std::string_view leaderboardId, std::int64_t score) override;
  void ShowLeaderboard() override;
  void OnGameStart() override;
  void OnGameOver(std::string_view overValue) override;
  void OnGameResume() override {}
  void OnGamePause() override {}
  void TrackLevelCompleted(int n) override;
  void ShowFullScreen() override;
  void ShowBanner(bool visible) override;
  void ShowVideoReward(std::function<void(bool)> callback) override;
  bool IsVideoRewardReady() override;
  void Share() override;
  void Rate() override;
  void Like() override;

 private:
  void Open(std::string_view what, const std::string& url);
};

}  // namespace phom
