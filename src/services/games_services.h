// The leaderboard services as the adapters see them. SocialPlatform is the platform's built-in
// social interface (IosLeaderboard uses it); GamesServices is a games-services SDK that can also
// be activated as that social interface and adds its own set-up (AndroidLeaderboard uses it).
// LocalGamesServices is ours behind both; the real SDKs are outside this system.
//
// Conventions: every result arrives through the handler given with the request, on the main
// thread, possibly frames later (sign-in takes a while). A handler may never run (the service
// went away); whoever passes one must not rely on it to free anything. Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace phom {

struct LocalUser {
  std::string userName;
  std::string id;
  bool underage = false;
};

class SocialPlatform {
 public:
  using Done = std::function<void(bool success)>;

  virtual ~SocialPlatform() = default;

  virtual bool IsAuthenticated() const = 0;
  // Meaningful once authenticated.
  virtual LocalUser localUser() const = 0;
  virtual void Authenticate(Done done) = 0;
  virtual void ReportScore(std::string_view leaderboardId, std::int64_t score, Done done) = 0;
  virtual void ShowLeaderboardUI() = 0;
};

class GamesServices : public SocialPlatform {
 public:
  using SocialPlatform::Authenticate;

  // Initialises the SDK with its default client configuration.
  virtual void Initialize() = 0;
  virtual void SetDebugLog(bool on) = 0;
  // Makes this SDK the platform's social interface.
  virtual void Activate() = 0;
  // A silent sign-in never shows anything to the player.
  virtual void Authenticate(bool silent, Done done) = 0;
  // The leaderboard its UI opens on.
  virtual void SetDefaultLeaderboardForUI(std::string_view leaderboardId) = 0;
};

}  // namespace phom
