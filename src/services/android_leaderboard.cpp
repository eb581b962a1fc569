/*
 * Adapts a games-services SDK to the leaderboard interface. Init and ShowLeaderboard both go
 * through SignIn when the player is signed out, and SignInCallback resumes whatever was waiting.
 * The pending callback sits in one shared slot, so a later SignIn replaces an earlier one's
 * callback. SDK handlers hold a weak pointer to self_, which expires with the adapter.
 */
#include "services/android_leaderboard.h"

#include <string>
#include <utility>

#include "engine/log.h"
#include "engine/preferences.h"
#include "services/bool_text.h"

namespace phom {

AndroidLeaderboard::AndroidLeaderboard(GamesServices& sdk, engine::Preferences& prefs,
                                       engine::Log& log)
    : VelaLeaderboard(log),
      sdk_(sdk),
      prefs_(prefs),
      self_(std::make_shared<AndroidLeaderboard*>(this)) {}

bool AndroidLeaderboard::IsSignIn() { return sdk_.IsAuthenticated(); }

void AndroidLeaderboard::Init(Callback callback) {
  silence = prefs_.GetInt(kSilentSignInKey, 1) != 0;
  sdk_.SetDebugLog(true);
  sdk_.Initialize();
  sdk_.Activate();
  // Set before either branch, so a callback run from here already sees the adapter as initialised.
  inited = true;
  if (sdk_.IsAuthenticated()) {
    if (callback) callback();
  } else {
    SignIn(std::move(callback), true);
  }
}

void AndroidLeaderboard::SignIn(Callback callback, bool silent) {
  // The callback is not run when the player is already signed in, so callers test that first, as
  // Init and ShowLeaderboard do.
  if (sdk_.IsAuthenticated()) return;
  silence = silent;
  signInSuccessCallback = std::move(callback);
  log().Write(
      std::string("AndroidLeaderboard: sign-in started, silent = ").append(BoolText(silent)));
  sdk_.Authenticate(silent, [self = std::weak_ptr<AndroidLeaderboard*>(self_)](bool success) {
    if (auto alive = self.lock()) (*alive)->SignInCallback(success);
  });
}

void AndroidLeaderboard::SignInCallback(bool success) {
  // A failure leaves the callback stored, so a later successful sign-in can still run it.
  if (!success) {
    log().Write("AndroidLeaderboard: sign-in failed");
    return;
  }
  log().Write("AndroidLeaderboard: signed in");
  // Taken out before the call: the callback may sign in again and store a new one.
  Callback callback = std::exchange(signInSuccessCallback, nullptr);
  if (callback) callback();
}

void AndroidLeaderboard::ReportScore(std::string_view leaderboardID, std::int64_t score,
                                     Callback callback) {
  // Remembered even when the player is signed out and the score is not sent, because
  // ShowLeaderboard opens on this board.
  lastLeaderboardId = std::string(leaderboardID);
  log().Write("AndroidLeaderboard: ReportScore " + lastLeaderboardId + " " + std::to_string(score));
  if (!sdk_.IsAuthenticated()) return;
  sdk_.ReportScore(
      leaderboardID, score,
      [self = std::weak_ptr<AndroidLeaderboard*>(self_),
       callback = std::move(callback)](bool success) {
        auto alive = self.lock();
        if (!alive) return;
        (*alive)->log().Write(
            std::string("AndroidLeaderboard: score reported = ").append(BoolText(success)));
        if (success && callback) callback();
      });
}

void AndroidLeaderboard::ShowLeaderboard() {
  if (!lastLeaderboardId.empty()) sdk_.SetDefaultLeaderboardForUI(lastLeaderboardId);
  prefs_.SetInt(kSilentSignInKey, 0);
  silence = false;
  if (sdk_.IsAuthenticated()) {
    log().Write("AndroidLeaderboard: ShowLeaderboard");
    sdk_.ShowLeaderboardUI();
  } else {
    // On success the callback enters this method again, now signed in, and takes the branch above;
    // a failed sign-in opens nothing.
    SignIn([this] { ShowLeaderboard(); }, false);
  }
}

}  // namespace phom
