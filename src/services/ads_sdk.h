// The advertising SDK as AdsManager sees it: a banner, interstitials and the one shared
// rewarded-video object, each loading with a request and answering through its handlers.
// LocalAds is ours behind it; the real SDK is outside this system.
//
// Conventions: handlers are one slot per event, set all at once; setting an empty set
// unregisters them. Events arrive on the main thread, frames after the request that caused
// them. A banner or interstitial is shared between its owner and the SDK; once destroyed it
// fires nothing more and its owner lets it go. Main thread only.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace phom {

struct AdRequest {};  // no targeting: every request is the empty one

struct Reward {
  std::string type;
  double amount = 0;
};

enum class AdSize { kBanner };  // the standard 320x50 banner
enum class AdPosition { kBottom };

struct AdHandlers {
  std::function<void()> loaded;
  std::function<void(const std::string& message)> failedToLoad;
  std::function<void()> opened;
  std::function<void()> closed;
  std::function<void()> leavingApplication;
};

struct RewardedVideoHandlers {
  std::function<void()> loaded;
  std::function<void(const std::string& message)> failedToLoad;
  std::function<void()> opened;
  std::function<void()> started;
  std::function<void(const Reward& reward)> rewarded;
  std::function<void()> closed;
  std::function<void()> leavingApplication;
};

class BannerAd {
 public:
  virtual ~BannerAd() = default;
  virtual void SetHandlers(AdHandlers handlers) = 0;
  virtual void Load(const AdRequest& request) = 0;
  virtual void Show() = 0;
  virtual void Hide() = 0;
  virtual void Destroy() = 0;
};

class InterstitialAd {
 public:
  virtual ~InterstitialAd() = default;
  virtual void SetHandlers(AdHandlers handlers) = 0;
  virtual void Load(const AdRequest& request) = 0;
  virtual bool IsLoaded() const = 0;
  virtual void Show() = 0;
  virtual void Destroy() = 0;
};

class RewardedVideoAd {
 public:
  virtual ~RewardedVideoAd() = default;
  virtual void SetHandlers(RewardedVideoHandlers handlers) = 0;
  virtual void Load(const AdRequest& request, std::string_view unitId) = 0;
  virtual bool IsLoaded() const = 0;
  virtual void Show() = 0;
};

class AdsSdk {
 public:
  virtual ~AdsSdk() = default;
  virtual void Initialize(std::string_view appId) = 0;
  virtual std::shared_ptr<BannerAd> CreateBanner(std::string_view unitId, AdSize size,
                                                 AdPosition position) = 0;
  virtual std::shared_ptr<InterstitialAd> CreateInterstitial(std::string_view unitId) = 0;
  // The one rewarded-video object of the SDK, the same at every call.
  virtual RewardedVideoAd& rewardedVideo() = 0;
};

}  // namespace phom
