// IVelaSDK: what the services facade forwards to. The facade finds it as a component on the
// object it makes from its template; VelaSDKV1 is the one the game ships.
//
// Conventions: operations in the order the facade lists them; callbacks run on the main thread,
// possibly later than the call. Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <string_view>

namespace phom {

class IVelaSDK {
 public:
  virtual ~IVelaSDK() = default;

  virtual void Init() = 0;
  // The games-service id (already mapped from the logical name) and the score.
  virtual void ReportScore(std::string_view leaderboardId, std::int64_t score) = 0;
  virtual void ShowLeaderboard() = 0;
  virtual void OnGameStart() = 0;
  virtual void OnGameOver(std::string_view overValue) = 0;
  virtual void OnGameResume() = 0;
  virtual void OnGamePause() = 0;
  virtual void TrackLevelCompleted(int n) = 0;
  virtual void ShowFullScreen() = 0;
  virtual void ShowBanner(bool visible) = 0;
  // Called with true when the player earned the reward, false otherwise.
  virtual void ShowVideoReward(std::function<void(bool)> callback) = 0;
  virtual bool IsVideoRewardReady() = 0;
  virtual void Share() = 0;
  virtual void Rate() = 0;
  virtual void Like() = 0;
};

}  // namespace phom
