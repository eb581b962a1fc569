/*
 * Adapts the platform's social interface to the leaderboard interface, passing requests straight
 * on. Unlike a shared pending slot, each request carries its own callback inside its handler, so
 * overlapping requests do not replace one another's. Handlers first lock a weak pointer to self_
 * and do nothing once the adapter is gone.
 */
#include "services/ios_leaderboard.h"

#include <string>
#include <utility>

#include "engine/log.h"
#include "services/bool_text.h"

namespace phom {

IosLeaderboard::IosLeaderboard(SocialPlatform& social, engine::Log& log)
    : VelaLeaderboard(log), social_(social), self_(std::make_shared<IosLeaderboard*>(this)) {}

void IosLeaderboard::Init(Callback callback) {
  inited = true;
  log().Write("IosLeaderboard:Init");
  // Without a callback the test stops at once: the sign-in state is neither queried nor logged,
  // and no sign-in starts.
  if (callback && !IsSignIn()) {
    SignIn(std::move(callback), true);
  } else if (callback) {
    callback();
  }
}

bool IosLeaderboard::IsSignIn() {
  const bool signedIn = social_.IsAuthenticated();
  log().Write(std::string("SignIn : ").append(BoolText(signedIn)));
  return signedIn;
}

void IosLeaderboard::SignIn(Callback callback, bool /*silence*/) {
  social_.Authenticate(
      [self = std::weak_ptr<IosLeaderboard*>(self_), callback = std::move(callback)](bool success) {
        auto alive = self.lock();
        if (!alive) return;
        IosLeaderboard& board = **alive;
        // A failed sign-in is only logged; the callback is not told of it.
        if (!success) {
          board.log().Write("Authentication failed");
          return;
        }
        // Read only after success, since the user's details mean nothing before authentication.
        const LocalUser user = board.social_.localUser();
        board.log().Write("Authentication successful Username: " + user.userName + " User ID: " +
                          user.id + " IsUnderage: " + std::string(BoolText(user.underage)));
        if (callback) callback();
      });
}

void IosLeaderboard::ReportScore(std::string_view leaderboardID, std::int64_t score,
                                 Callback callback) {
  social_.ReportScore(
      leaderboardID, score,
      [self = std::weak_ptr<IosLeaderboard*>(self_), callback = std::move(callback)](bool success) {
        auto alive = self.lock();
        if (!alive) return;
        (*alive)->log().Write(
            std::string("(IOS) Leaderboard update success: ").append(BoolText(success)));
        if (success && callback) callback();
      });
}

// The sign-in state is not checked here; the platform gets the request either way.
void IosLeaderboard::ShowLeaderboard() { social_.ShowLeaderboardUI(); }

}  // namespace phom
