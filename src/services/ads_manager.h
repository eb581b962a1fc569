// AdsManager: the advertising component over an ads SDK (ads_sdk.h): a banner at the bottom of
// the screen, interstitials at least 130 seconds of real time apart, and rewarded videos.
//
// Conventions:
//   - When it starts, the Android ids become the active ones and everything loads: the banner
//     shows as soon as it has loaded; a new interstitial loads after each one closes; a new
//     rewarded video loads after each one closes or fails to load.
//   - The interval counts real time (Engine::time().realTime), not game time, so a paused game
//     does not bring an interstitial closer. lastShowInterstitial starts at 0: nothing shows in
//     the first 130 seconds of a run, and a shown rewarded video restarts the wait.
//   - A rewarded-video callback gets true once, when the video it asked for closes after the
//     SDK granted its reward, and is then dropped; it gets false when nothing is ready, when a
//     load fails or when the video closes without a reward, and is kept until the next request.
//   - The static state describes the run's one ads component (`instance`) and is cleared when it
//     is destroyed. Disabling the component unregisters every handler. Main thread only.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/component.h"
#include "services/ads_sdk.h"

namespace phom {

class AdsManager : public engine::Component {
 public:
  static constexpr double kInterstitialInterval = 130;  // seconds of real time

  static inline AdsManager* instance = nullptr;
  static inline double lastShowInterstitial = 0;  // real seconds since the run started
  static inline bool isFullScreenReady = false;
  static inline bool videoRewardReady = false;
  static inline std::function<void(bool)> lastVideoRewardCallback;

  // Supplied by the scene before the component starts.
  AdsSdk* sdk = nullptr;
  std::string androidAppId, androidBannerId, androidInterstitialId, androidRewardedVideoId;
  std::string iosAppId, iosBannerId, iosInterstitialId, iosRewardedVideoId;
  bool useVideoReward = false;

  // The ids in use.
  std::string appId, bannerId, interstitialId, rewardedVideoId;
  std::shared_ptr<BannerAd> bannerView;
  std::shared_ptr<InterstitialAd> interstitial;
  RewardedVideoAd* rewardBasedVideo = nullptr;
  // The reward the SDK granted for the video on screen, if any.
  std::optional<Reward> rewardedVideoData;

  void initAds();
  void initBanner();
  void initInterstitial();
  void initVideoReward();
  void showInterstitial();
  void showBanner(bool visible);
  void showVideoReward(std::function<void(bool)> callback);
  bool isVideoRewardReady() const { return videoRewardReady; }

 protected:
  void Start() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void Write(std::string_view line);
  double Now() const;
  AdHandlers BannerHandlers();
  AdHandlers InterstitialHandlers();
  RewardedVideoHandlers VideoHandlers();
  void HandleVideoFailedToLoad(const std::string& message);
  void HandleVideoClosed();

  bool videoHandlersRegistered_ = false;
};

}  // namespace phom
