/*
 * Hands facade requests to the leaderboard adapter, the ads and tracking singletons, or the URL
 * opener. Init must come first for leaderboard calls, since it creates the adapter; before that
 * they do nothing. The singletons are checked for null at each call, so they may be set up after
 * this component.
 */
#include "services/vela_sdk_v1.h"

#include <utility>

#include "engine/engine.h"
#include "services/ads_manager.h"
#include "services/android_leaderboard.h"
#include "services/tracking_manager.h"

namespace phom {

void VelaSDKV1::Init() {
  engine().SetTargetFrameRate(60);
  // Both branches leave a non-null adapter, so the Init call below needs no check.
  if (gamesServices != nullptr) {
    leaderboard =
        std::make_unique<AndroidLeaderboard>(*gamesServices, engine().prefs(), engine().log());
  } else {
    leaderboard = std::make_unique<VelaLeaderboard>(engine().log());
  }
  leaderboard->Init(nullptr);
  engine().log().Write("VelaSDKV1:Init");
}

void VelaSDKV1::ReportScore(std::string_view leaderboardId, std::int64_t score) {
  if (leaderboard && leaderboard->IsInited() && leaderboard->IsSignIn()) {
    leaderboard->ReportScore(leaderboardId, score, nullptr);
  }
}

void VelaSDKV1::ShowLeaderboard() {
  if (!leaderboard) return;
  if (!leaderboard->IsInited()) {
    // The base adapter drops this callback and stays uninitialised, so without a games service the
    // request ends here rather than looping.
    leaderboard->Init([this] { ShowLeaderboard(); });
  } else if (!leaderboard->IsSignIn()) {
    leaderboard->SignIn([this] { ShowLeaderboard(); }, false);
  } else {
    leaderboard->ShowLeaderboard();
  }
}

void VelaSDKV1::ShowFullScreen() {
  if (AdsManager::instance != nullptr) AdsManager::instance->showInterstitial();
}

void VelaSDKV1::ShowBanner(bool visible) {
  if (AdsManager::instance != nullptr) AdsManager::instance->showBanner(visible);
}

void VelaSDKV1::ShowVideoReward(std::function<void(bool)> callback) {
  if (AdsManager::instance != nullptr) {
    AdsManager::instance->showVideoReward(std::move(callback));
  } else if (callback) {
    // Answers false at once, so the caller is not left waiting; an empty function is skipped
    // because calling it would throw.
    callback(false);
  }
}

bool VelaSDKV1::IsVideoRewardReady() {
  return AdsManager::instance != nullptr && AdsManager::instance->isVideoRewardReady();
}

void VelaSDKV1::Open(std::string_view what, const std::string& url) {
  if (url.empty()) {
    engine().log().Write(std::string("VelaSDKV1: no address configured for ").append(what));
    return;
  }
  engine().OpenUrl(url);
}

void VelaSDKV1::Rate() {
  // An empty package id becomes an empty address, not a bare prefix, so that Open logs it instead
  // of opening it.
  Open("Rate", storePackageId.empty() ? std::string() : "market://details?id=" + storePackageId);
}

void VelaSDKV1::Share() { Open("Share", socialPageUrl); }

void VelaSDKV1::Like() { Open("Like", socialPageUrl); }

void VelaSDKV1::OnGameStart() {
  if (TrackingManager::instance != nullptr) TrackingManager::instance->gameStart();
}

void VelaSDKV1::OnGameOver(std::string_view /*overValue*/) {
  if (TrackingManager::instance != nullptr) TrackingManager::instance->gameOver();
}

void VelaSDKV1::TrackLevelCompleted(int n) {
  if (TrackingManager::instance != nullptr) TrackingManager::instance->sendGameCount(n);
}

}  // namespace phom
