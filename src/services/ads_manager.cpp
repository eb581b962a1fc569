/*
 * Loads and shows three kinds of ads through the SDK: a banner, an interstitial and a rewarded
 * video. Start copies the Android ids and requests the ads; from then on the SDK's handlers drive
 * the state, marking ads ready, requesting the next one after a close and passing a video's
 * outcome to the stored callback. The handlers capture this object, so they are detached when it
 * is disabled and before a banner or interstitial is replaced.
 */
#include "services/ads_manager.h"

#include <string>
#include <utility>

#include "engine/engine.h"
#include "services/bool_text.h"

namespace phom {

void AdsManager::Start() {
  // The ids must be in place before initAds, which passes them to the SDK.
  instance = this;
  appId = androidAppId;
  bannerId = androidBannerId;
  interstitialId = androidInterstitialId;
  rewardedVideoId = androidRewardedVideoId;
  initAds();
  engine().SetTargetFrameRate(60);
}

// Empty handlers replace the ones that capture `this`, so later SDK events no longer reach this
// object. The rewarded video is touched only if this manager registered handlers on it, as the
// object belongs to the SDK.
void AdsManager::OnDisable() {
  if (bannerView) bannerView->SetHandlers({});
  if (interstitial) interstitial->SetHandlers({});
  if (rewardBasedVideo != nullptr && videoHandlersRegistered_) rewardBasedVideo->SetHandlers({});
}

void AdsManager::OnDestroy() {
  // Only the manager that `instance` points to resets these values; destroying another one leaves
  // them alone.
  if (instance != this) return;
  instance = nullptr;
  lastShowInterstitial = 0;
  isFullScreenReady = false;
  videoRewardReady = false;
  lastVideoRewardCallback = nullptr;
}

void AdsManager::Write(std::string_view line) { engine().log().Write(line); }

double AdsManager::Now() const { return engine().time().realTime; }

void AdsManager::initAds() {
  // Without an SDK nothing is created. The methods that show ads check their ad object first, so
  // they can still be called.
  if (sdk == nullptr) {
    Write("AdsManager: no ads SDK");
    return;
  }
  sdk->Initialize(appId);
  initBanner();
  initInterstitial();
  if (useVideoReward) {
    rewardBasedVideo = &sdk->rewardedVideo();
    initVideoReward();
  }
  Write("AdsManager Inited");
}

void AdsManager::initBanner() {
  if (sdk == nullptr) return;
  if (bannerView) {
    // Silenced before it is destroyed, so the old banner cannot report to this manager while its
    // successor is being set up.
    bannerView->SetHandlers({});
    bannerView->Destroy();
  }
  bannerView = sdk->CreateBanner(bannerId, AdSize::kBanner, AdPosition::kBottom);
  // Handlers go on before the load starts, so its result cannot arrive unheard.
  bannerView->SetHandlers(BannerHandlers());
  bannerView->Load(AdRequest{});
}

// Replaces the current interstitial with a new one and starts loading it. It runs at start, after
// an interstitial closes, and when one is asked for but not loaded.
void AdsManager::initInterstitial() {
  if (sdk == nullptr) return;
  if (interstitial) {
    interstitial->SetHandlers({});
    interstitial->Destroy();
  }
  interstitial = sdk->CreateInterstitial(interstitialId);
  interstitial->SetHandlers(InterstitialHandlers());
  interstitial->Load(AdRequest{});
}

void AdsManager::initVideoReward() {
  if (rewardBasedVideo == nullptr) return;
  // The SDK's one rewarded-video object outlives every request: its handlers are set once.
  if (!videoHandlersRegistered_) {
    rewardBasedVideo->SetHandlers(VideoHandlers());
    videoHandlersRegistered_ = true;
  }
  rewardBasedVideo->Load(AdRequest{}, rewardedVideoId);
}

void AdsManager::showInterstitial() {
  const double now = Now();
  // Both times come from the engine's real time. `lastShowInterstitial` is also set when a
  // rewarded video is shown, so the two share one waiting period.
  if (now - lastShowInterstitial < kInterstitialInterval) {
    Write("Not enought wait time");
    return;
  }
  if (interstitial && interstitial->IsLoaded()) {
    interstitial->Show();
    lastShowInterstitial = now;
    Write("showInterstitial");
  } else {
    Write("Interstitial not ready");
    // The time of the last show is left unchanged here, so a request that found nothing loaded
    // does not make the next one wait.
    initInterstitial();
  }
}

void AdsManager::showBanner(bool visible) {
  Write(std::string("ShowBanner ").append(BoolText(visible)));
  if (!bannerView) return;
  if (visible) {
    bannerView->Show();
  } else {
    bannerView->Hide();
  }
}

// Stores the callback before showing, because the outcome arrives later through the video
// handlers. With no video ready the callback gets false at once, so the caller is answered either
// way.
void AdsManager::showVideoReward(std::function<void(bool)> callback) {
  lastVideoRewardCallback = std::move(callback);
  Write(std::string("showVideoReward ").append(BoolText(videoRewardReady)));
  if (videoRewardReady && rewardBasedVideo != nullptr) {
    rewardBasedVideo->Show();
    // Counts as a full-screen ad: an interstitial asked for within kInterstitialInterval of this
    // moment is refused.
    lastShowInterstitial = Now();
  } else if (std::function<void(bool)> call = lastVideoRewardCallback) {
    call(false);
  }
}

AdHandlers AdsManager::BannerHandlers() {
  return {
      .loaded =
          [this] {
            Write("AdsManager: banner loaded");
            // The banner is shown from here once its load succeeds; initBanner itself only
            // requests it.
            showBanner(true);
          },
      .failedToLoad =
          [this](const std::string& message) {
            Write("AdsManager: banner failed to load: " + message);
          },
      .opened = [this] { Write("AdsManager: banner opened"); },
      .closed = [this] { Write("AdsManager: banner closed"); },
      .leavingApplication = [this] { Write("AdsManager: banner leaving the app"); },
  };
}

AdHandlers AdsManager::InterstitialHandlers() {
  return {
      .loaded =
          [this] {
            Write("AdsManager: interstitial loaded");
            isFullScreenReady = true;
          },
      .failedToLoad =
          [this](const std::string& message) {
            Write("AdsManager: interstitial failed to load: " + message);
          },
      .opened = [this] { Write("AdsManager: interstitial opened"); },
      .closed =
          [this] {
            Write("AdsManager: interstitial closed");
            // Requests the next interstitial as soon as this one closes, which gives it the time
            // until the next request to load.
            initInterstitial();
          },
      .leavingApplication = [this] { Write("AdsManager: interstitial leaving the app"); },
  };
}

RewardedVideoHandlers AdsManager::VideoHandlers() {
  return {
      .loaded =
          [this] {
            Write("AdsManager: rewarded video loaded");
            videoRewardReady = true;
          },
      .failedToLoad = [this](const std::string& message) { HandleVideoFailedToLoad(message); },
      .opened = [this] { Write("AdsManager: rewarded video opened"); },
      .started = [this] { Write("AdsManager: rewarded video started"); },
      .rewarded =
          [this](const Reward& reward) {
            Write("AdsManager: rewarded video rewarded: " + reward.type);
            // Only remembered here. The callback hears of the reward when the video closes, and
            // HandleVideoClosed tells a watched video from an abandoned one by whether this holds
            // a value.
            rewardedVideoData = reward;
          },
      .closed = [this] { HandleVideoClosed(); },
      .leavingApplication = [this] { Write("AdsManager: rewarded video leaving the app"); },
  };
}

void AdsManager::HandleVideoFailedToLoad(const std::string& message) {
  Write("AdsManager: rewarded video failed to load: " + message);
  // Cleared before the callback runs, so a request made from inside it does not try to show a
  // video that failed to load.
  videoRewardReady = false;
  // A copy: the callback may ask for another video and replace the stored one.
  if (std::function<void(bool)> call = lastVideoRewardCallback) call(false);
  initVideoReward();
}

// Reports how the video ended: true if a reward arrived before the close, false otherwise. The
// outcome and the callback are taken into locals first, since the lines after them reset the state
// for the next video.
void AdsManager::HandleVideoClosed() {
  Write("AdsManager: rewarded video closed");
  const bool rewarded = rewardedVideoData.has_value();
  std::function<void(bool)> call =
      rewarded ? std::exchange(lastVideoRewardCallback, nullptr) : lastVideoRewardCallback;
  // Without this reset the next video would count as rewarded even if the player closed it early.
  rewardedVideoData.reset();
  videoRewardReady = false;
  initVideoReward();
  // Runs last, when the state is reset and the next load requested, so the callback may call back
  // into this manager.
  if (call) call(rewarded);
}

}  // namespace phom
