// An ads SDK driven by the test: it records what AdsManager asks of it and the test fires each
// SDK event through the handlers the ads component registered.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "services/ads_sdk.h"

namespace phom::testing {

// Calls only leave marks here and no event follows from them; a test invokes the stored handlers
// itself when it wants one.
struct FakeBanner : BannerAd {
  std::string unitId;
  AdSize size{};
  AdPosition position{};
  AdHandlers handlers;
  int loads = 0;
  bool shown = false;
  // Destroy sets a flag and frees nothing. FakeAds keeps a shared pointer to the banner, so a test
  // can still read it afterwards.
  bool destroyed = false;

  void SetHandlers(AdHandlers h) override { handlers = std::move(h); }
  void Load(const AdRequest&) override { ++loads; }
  void Show() override { shown = true; }
  void Hide() override { shown = false; }
  void Destroy() override { destroyed = true; }
};

struct FakeInterstitial : InterstitialAd {
  std::string unitId;
  AdHandlers handlers;
  int loads = 0;
  // Load leaves this false until FireLoaded or the test sets it, which lets a test hold an ad in
  // the loading state. Show does not clear it.
  bool loaded = false;
  int shows = 0;
  bool destroyed = false;

  void SetHandlers(AdHandlers h) override { handlers = std::move(h); }
  void Load(const AdRequest&) override { ++loads; }
  bool IsLoaded() const override { return loaded; }
  void Show() override { ++shows; }
  void Destroy() override { destroyed = true; }

  // The SDK finished loading it.
  void FireLoaded() {
    // Set before the handler runs, so a handler that asks IsLoaded already gets true.
    loaded = true;
    if (handlers.loaded) handlers.loaded();
  }
};

struct FakeRewardedVideo : RewardedVideoAd {
  RewardedVideoHandlers handlers;
  // Tells a second registration from the first, which the overwritten handlers alone could not
  // show.
  int handlerSets = 0;
  std::vector<std::string> loads;  // the unit id of each load
  bool loaded = false;
  int shows = 0;

  void SetHandlers(RewardedVideoHandlers h) override {
    handlers = std::move(h);
    ++handlerSets;
  }
  void Load(const AdRequest&, std::string_view unitId) override { loads.emplace_back(unitId); }
  bool IsLoaded() const override { return loaded; }
  void Show() override { ++shows; }

  void FireLoaded() {
    loaded = true;
    if (handlers.loaded) handlers.loaded();
  }
};

// Every banner and interstitial created is kept in creation order, while the rewarded video is one
// object for the life of the fake.
class FakeAds : public AdsSdk {
 public:
  std::vector<std::string> initialized;  // app ids
  std::vector<std::shared_ptr<FakeBanner>> banners;
  std::vector<std::shared_ptr<FakeInterstitial>> interstitials;
  // Handed out by reference, so it must not outlive this object in the code under test; videoTaken
  // counts how often it was asked for.
  FakeRewardedVideo video;
  int videoTaken = 0;

  void Initialize(std::string_view appId) override { initialized.emplace_back(appId); }
  std::shared_ptr<BannerAd> CreateBanner(std::string_view unitId, AdSize size,
                                         AdPosition position) override {
    auto banner = std::make_shared<FakeBanner>();
    banner->unitId = unitId;
    banner->size = size;
    banner->position = position;
    banners.push_back(banner);
    return banner;
  }
  std::shared_ptr<InterstitialAd> CreateInterstitial(std::string_view unitId) override {
    auto made = std::make_shared<FakeInterstitial>();
    made->unitId = unitId;
    interstitials.push_back(made);
    return made;
  }
  RewardedVideoAd& rewardedVideo() override {
    ++videoTaken;
    return video;
  }

  // The newest banner. At least one must have been created, because back() on an empty vector is
  // undefined.
  FakeBanner& banner() { return *banners.back(); }
  // The newest interstitial, with the same need for one to exist.
  FakeInterstitial& interstitial() { return *interstitials.back(); }
};

}  // namespace phom::testing
