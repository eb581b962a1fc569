/*
 * Simulates three kinds of ad with timers and log lines, answering through the handlers the caller
 * set. Awake makes the one rewarded video, which the component owns; banners and interstitials
 * belong to whoever asked for them, and ads_ holds weak references just for polling. Loading an
 * ad, or showing an interstitial or the video, starts a wait and asks the engine for a frame.
 * Update then polls the living ads, so loaded and closed fire from there, while opened, started
 * and rewarded fire inside Show itself.
 */
#include "services/local_ads.h"

#include <utility>

#include "engine/engine.h"

namespace phom {

namespace {

// Copies the handler before the call: a handler may replace the handlers or destroy the ad.
template <class Handler, class... Args>
void Fire(const Handler& handler, Args&&... args) {
  if (Handler call = handler) call(std::forward<Args>(args)...);
}

// Load timing, shared by the three kinds.
class Loading {
 public:
  Loading(engine::Engine& engine, double seconds) : engine_(engine), seconds_(seconds) {}
  void Start() {
    // Loading again drops an ad already loaded and moves a pending completion: with 2 seconds,
    // Start at 10.0 and again at 11.0 gives one completion, at 13.0.
    loaded_ = false;
    at_ = engine_.time().realTime + seconds_;
    // The poll that completes the load needs a frame then.
    engine_.WakeIn(seconds_);
  }
  // True once, in the poll at which the load completes.
  bool Completes(double now) {
    // A negative at_ means no load is pending. The epsilon accepts a frame that lands a hair
    // before the due time.
    if (at_ < 0 || now + engine::kTimeEpsilon < at_) return false;
    // Cleared before the caller fires the loaded handler, so a Load made there sets a new time
    // that nothing here overwrites.
    at_ = -1;
    loaded_ = true;
    return true;
  }
  bool loaded() const { return loaded_; }
  void Spend() { loaded_ = false; }

 private:
  engine::Engine& engine_;
  double seconds_;
  double at_ = -1;
  bool loaded_ = false;
};

// A shown ad closes at the first poll of a later frame.
class Closing {
 public:
  explicit Closing(engine::Engine& engine) : engine_(engine) {}
  void Start() {
    shownAt_ = engine_.time().frameCount;
    engine_.WakeIn(0);
  }
  bool Completes() {
    // An ad shown in frame 10 stays open for a poll still in frame 10 and closes at a poll in
    // frame 11.
    if (shownAt_ < 0 || engine_.time().frameCount <= shownAt_) return false;
    shownAt_ = -1;
    return true;
  }

 private:
  engine::Engine& engine_;
  std::int64_t shownAt_ = -1;
};

class LocalBanner final : public BannerAd, public LocalAds::LocalAd {
 public:
  LocalBanner(engine::Engine& engine, double seconds)
      : engine_(engine), loading_(engine, seconds) {}
  void SetHandlers(AdHandlers handlers) override { handlers_ = std::move(handlers); }
  void Load(const AdRequest&) override {
    if (!destroyed_) loading_.Start();
  }
  void Show() override {
    if (destroyed_) return;
    // Showing does not wait for a load to complete; only Destroy rules it out.
    shown_ = true;
    engine_.log().Write("LocalAds: banner shown");
  }
  void Hide() override {
    if (destroyed_) return;
    shown_ = false;
    engine_.log().Write("LocalAds: banner hidden");
  }
  void Destroy() override {
    // There is no way back: later Load, Show and Hide calls do nothing, and a load still pending
    // never reports.
    destroyed_ = true;
    shown_ = false;
  }
  void Poll(double now) override {
    if (!destroyed_ && loading_.Completes(now)) Fire(handlers_.loaded);
  }
  bool shown() const { return shown_; }

 private:
  engine::Engine& engine_;
  Loading loading_;
  AdHandlers handlers_;
  bool shown_ = false;
  bool destroyed_ = false;
};

class LocalInterstitial final : public InterstitialAd, public LocalAds::LocalAd {
 public:
  LocalInterstitial(engine::Engine& engine, double seconds)
      : engine_(engine), loading_(engine, seconds), closing_(engine) {}
  void SetHandlers(AdHandlers handlers) override { handlers_ = std::move(handlers); }
  void Load(const AdRequest&) override {
    if (!destroyed_) loading_.Start();
  }
  bool IsLoaded() const override { return !destroyed_ && loading_.loaded(); }
  void Show() override {
    if (!IsLoaded()) return;
    // Spent before opened fires, so a Show made from that handler finds nothing loaded and
    // returns.
    loading_.Spend();
    engine_.log().Write("LocalAds: interstitial shown");
    Fire(handlers_.opened);
    closing_.Start();
  }
  void Destroy() override { destroyed_ = true; }
  void Poll(double now) override {
    if (destroyed_) return;
    if (loading_.Completes(now)) Fire(handlers_.loaded);
    if (closing_.Completes()) Fire(handlers_.closed);
  }

 private:
  engine::Engine& engine_;
  Loading loading_;
  Closing closing_;
  AdHandlers handlers_;
  bool destroyed_ = false;
};

class LocalRewardedVideo final : public RewardedVideoAd, public LocalAds::LocalAd {
 public:
  LocalRewardedVideo(engine::Engine& engine, double seconds)
      : engine_(engine), loading_(engine, seconds), closing_(engine) {}
  void SetHandlers(RewardedVideoHandlers handlers) override { handlers_ = std::move(handlers); }
  void Load(const AdRequest&, std::string_view) override { loading_.Start(); }
  bool IsLoaded() const override { return loading_.loaded(); }
  void Show() override {
    if (!IsLoaded()) return;
    loading_.Spend();
    engine_.log().Write("LocalAds: rewarded video shown");
    Fire(handlers_.opened);
    Fire(handlers_.started);
    // The reward is granted while the video still counts as open; closed comes from Poll in a
    // later frame.
    Fire(handlers_.rewarded, Reward{"reward", 1});
    closing_.Start();
  }
  void Poll(double now) override {
    if (loading_.Completes(now)) Fire(handlers_.loaded);
    if (closing_.Completes()) Fire(handlers_.closed);
  }

 private:
  engine::Engine& engine_;
  Loading loading_;
  Closing closing_;
  RewardedVideoHandlers handlers_;
};

}  // namespace

void LocalAds::Awake() {
  auto video = std::make_shared<LocalRewardedVideo>(engine(), loadSeconds_);
  ads_.push_back(video);
  // This is the owning reference, so rewardedVideo() may be called only once Awake has run.
  rewardedVideo_ = std::move(video);
}

void LocalAds::Initialize(std::string_view /*appId*/) {
  engine().log().Write("LocalAds: initialised");
}

std::shared_ptr<BannerAd> LocalAds::CreateBanner(std::string_view /*unitId*/, AdSize /*size*/,
                                                 AdPosition /*position*/) {
  auto banner = std::make_shared<LocalBanner>(engine(), loadSeconds_);
  ads_.push_back(banner);
  // A newer banner takes this place even while an older one is still shown, so bannerShown() then
  // answers for the newer one.
  lastBanner_ = banner;
  return banner;
}

std::shared_ptr<InterstitialAd> LocalAds::CreateInterstitial(std::string_view /*unitId*/) {
  auto made = std::make_shared<LocalInterstitial>(engine(), loadSeconds_);
  ads_.push_back(made);
  return made;
}

RewardedVideoAd& LocalAds::rewardedVideo() {
  // The two interfaces are unrelated bases, so the way from one to the other leads through the
  // concrete class. The cast holds because Awake stores nothing else here.
  return static_cast<LocalRewardedVideo&>(*rewardedVideo_);
}

bool LocalAds::bannerShown() const {
  // Once its owner has released the last banner the lock gives null, and the answer is false.
  const std::shared_ptr<LocalAd> banner = lastBanner_.lock();
  return banner != nullptr && static_cast<const LocalBanner&>(*banner).shown();
}

void LocalAds::Update() {
  // Held for the whole poll: a handler may release its ad or make new ones.
  std::vector<std::shared_ptr<LocalAd>> live;
  // Expired ads go first, so each lock below gives a live ad and Poll never meets a null.
  std::erase_if(ads_, [](const std::weak_ptr<LocalAd>& ad) { return ad.expired(); });
  for (const std::weak_ptr<LocalAd>& ad : ads_) live.push_back(ad.lock());
  const double now = engine().time().realTime;
  for (const std::shared_ptr<LocalAd>& ad : live) ad->Poll(now);
}

}  // namespace phom
