// VelaSDK: the one door from the game to the outside services (leaderboard, advertising,
// usage tracking, store and social links). Every request writes one line to the debug log with
// its fixed text ("VelaSDK: ReportScore", ...) and then goes to the implementation, an IVelaSDK
// component on the object made from `velaPrefab`. Without an implementation every request is
// only logged, so the game runs the same whatever the services do.
//
// Conventions:
//   - One facade per engine. The first facade of an engine to start is kept across scene loads
//     and makes its implementation object (also kept) once; Of finds it. A facade that starts
//     while its engine keeps one (the one a reloaded scene builds) destroys its own object and
//     does nothing else. `instance` names the facade kept last, for callers that hold no scene;
//     it is null until a facade starts and after it is destroyed.
//   - Leaderboards are named by their logical name ("HighScore"); GamePlatform maps the name to
//     the games-service id, configured at build time, before the implementation sees it. A
//     build that configures none gets the built-in id, under which our local games service
//     keeps the best balances, so the leaderboard works out of the box.
//   - Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/scene.h"
#include "services/i_vela_sdk.h"

namespace phom {

class VelaSDK : public engine::Component {
 public:
  static inline VelaSDK* instance = nullptr;
  // The facade the scene's engine keeps, or nullptr before it has started.
  static VelaSDK* Of(const engine::Scene& scene);

  class GamePlatform {
   public:
    static constexpr std::string_view kHighScore = "HighScore";
    // The id of "HighScore" when the build names no games-service id.
    static constexpr std::string_view kBuiltInHighScoreId = "local-HighScore";
    // The games-service id of "HighScore": HighScoreIdFor the build setting, unless the scene
    // sets another.
    static std::string highScoreLeaderboardId;

    // The configured id, or the built-in one when that is empty.
    static std::string HighScoreIdFor(std::string_view configured);

    // "HighScore" gives its configured id; any other name gives the empty text.
    static std::string GetLeaderboardId(std::string_view name);
  };

  // Supplied by the scene before the facade starts; none: requests are only logged.
  std::optional<engine::Template> velaPrefab;

  // The implementation in use, or nullptr.
  IVelaSDK* velaObj() const;

  void Init();
  void ReportScore(std::string_view leaderboardId, std::int64_t score);
  void ShowLeaderboard();
  void OnGameStart();
  void OnGameOver(std::string_view overValue);
  void OnGameResume();
  void OnGamePause();
  void ShowFullScreen();
  void ShowBanner(bool visible);
  void ShowVideoReward(std::function<void(bool)> callback);
  bool IsVideoRewardReady();
  void Rate();
  void Share();
  void Like();
  // The number of games started since the table scene was loaded.
  void TrackLevelCompleted(int level);

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  void Write(std::string_view line);

  engine::ObjectRef velaObject_;
  bool kept_ = false;
};

}  // namespace phom
