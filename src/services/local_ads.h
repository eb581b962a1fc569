// LocalAds: our own ads SDK for a machine with no real one. Every ad loads after `loadSeconds`
// of real time and "showing" one is a line in the log: no picture, no network.
//
// Conventions:
//   - A shown interstitial opens and, at the next frame, closes; a shown rewarded video opens,
//     starts, grants its reward and, at the next frame, closes; each then needs a new load, as
//     with a real SDK. A banner shows and hides on request and remembers which.
//   - Loads always succeed, whatever the unit id (a build without ids still runs its ads).
//   - Ads are polled by this component's Update, so they answer only while it runs; a
//     destroyed ad answers nothing more. Main thread only.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/component.h"
#include "services/ads_sdk.h"

namespace phom {

class LocalAds : public engine::Component, public AdsSdk {
 public:
  explicit LocalAds(double loadSeconds = 2) : loadSeconds_(loadSeconds) {}

  void Initialize(std::string_view appId) override;
  std::shared_ptr<BannerAd> CreateBanner(std::string_view unitId, AdSize size,
                                         AdPosition position) override;
  std::shared_ptr<InterstitialAd> CreateInterstitial(std::string_view unitId) override;
  RewardedVideoAd& rewardedVideo() override;

  // Whether the banner made last is on screen.
  bool bannerShown() const;

  // One ad of any kind, answering when polled.
  class LocalAd {
   public:
    virtual ~LocalAd() = default;
    virtual void Poll(double now) = 0;
  };

 protected:
  void Awake() override;
  void Update() override;

 private:
  double loadSeconds_;
  std::vector<std::weak_ptr<LocalAd>> ads_;
  std::shared_ptr<LocalAd> rewardedVideo_;
  std::weak_ptr<LocalAd> lastBanner_;
};

}  // namespace phom
