// The ads component over an ads SDK the test drives: what it loads when it starts, its answer
// to every SDK event, the 130-second interstitial rule on real time, and rewarded videos.
#include "services/ads_manager.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/headless/headless_platform.h"
#include "fake_ads.h"

namespace phom {
namespace {

using ::testing::ElementsAre;
using testing::FakeAds;
using ::testing::IsEmpty;

// One run with the ads component started over the fake SDK, in a first frame at real time 0,
// so later steps of whole seconds land on exact moments.
struct AdsRig {
  // The ids and the flag are set between AddComponent and the first step, because the component's
  // start reads them there. The frame rate of 30 differs from the 60 a test later expects, so that
  // test sees a real change and not a default.
  explicit AdsRig(bool useVideoReward = true) {
    engine.SetTargetFrameRate(30);
    ads = &engine.scene().Create("Ads").AddComponent<AdsManager>();
    ads->sdk = &sdk;
    ads->androidAppId = "and-app";
    ads->androidBannerId = "and-banner";
    ads->androidInterstitialId = "and-inter";
    ads->androidRewardedVideoId = "and-video";
    ads->iosAppId = "ios-app";
    ads->iosBannerId = "ios-banner";
    ads->iosInterstitialId = "ios-inter";
    ads->iosRewardedVideoId = "ios-video";
    ads->useVideoReward = useVideoReward;
    // A frame of zero length runs the component's start without moving the clock, so real time is
    // still 0 when a test takes over.
    engine.Step(0);
  }
  // Steps one frame that ends at real time `t` (whole seconds).
  void At(double t) { engine.Step(t - engine.time().realTime); }
  // Each answer is appended, so a test can tell no answer, one answer and a repeated answer apart.
  // The callback holds the rig's address and may be called only while the rig lives.
  std::function<void(bool)> Record() {
    return [this](bool rewarded) { answers.push_back(rewarded); };
  }

  FakeAds sdk;  // outlives the engine: the component unregisters from it when destroyed
  engine::HeadlessPlatform platform;
  engine::Engine engine{platform};
  // As a member built right after the engine, the capture is in place before the constructor's
  // body runs, so it also holds the lines logged during the start.
  engine::LogCapture log{engine.log()};
  AdsManager* ads = nullptr;
  std::vector<bool> answers;
};

// ElementsAre on the recorded calls checks the count as well as the value: a second initialization
// or a second video request during the start would fail here.
TEST(AdsManagerTest, StartingLoadsEveryAdWithTheAndroidIds) {
  AdsRig rig;
  const FakeAds& sdk = rig.sdk;
  const AdsManager& ads = *rig.ads;
  EXPECT_EQ(AdsManager::instance, &ads);
  EXPECT_EQ(ads.appId, "and-app");
  EXPECT_EQ(ads.bannerId, "and-banner");
  EXPECT_EQ(ads.interstitialId, "and-inter");
  EXPECT_EQ(ads.rewardedVideoId, "and-video");
  EXPECT_THAT(sdk.initialized, ElementsAre("and-app"));
  ASSERT_EQ(sdk.banners.size(), 1u);
  EXPECT_EQ(sdk.banners[0]->unitId, "and-banner");
  EXPECT_EQ(sdk.banners[0]->size, AdSize::kBanner);
  EXPECT_EQ(sdk.banners[0]->position, AdPosition::kBottom);
  EXPECT_EQ(sdk.banners[0]->loads, 1);
  ASSERT_EQ(sdk.interstitials.size(), 1u);
  EXPECT_EQ(sdk.interstitials[0]->unitId, "and-inter");
  EXPECT_EQ(sdk.interstitials[0]->loads, 1);
  EXPECT_THAT(sdk.video.loads, ElementsAre("and-video"));
  EXPECT_EQ(sdk.video.handlerSets, 1);
  EXPECT_EQ(rig.log.Count("AdsManager Inited"), 1);
  // The rig asked for 30, so the 60 comes from the component's start.
  EXPECT_EQ(rig.engine.targetFrameRate(), 60);
}

// With the flag off the video object is not even taken from the SDK, while the banner still loads.
// Asking for a video must then answer false at once, so the caller is not left waiting.
TEST(AdsManagerTest, WithoutRewardedVideosNoneIsLoaded) {
  AdsRig rig(false);
  EXPECT_EQ(rig.sdk.videoTaken, 0);
  EXPECT_THAT(rig.sdk.video.loads, IsEmpty());
  EXPECT_EQ(rig.sdk.banners.size(), 1u);
  EXPECT_EQ(rig.log.Count("AdsManager Inited"), 1);
  rig.ads->showVideoReward(rig.Record());
  EXPECT_THAT(rig.answers, ElementsAre(false));
}

// What an event may change, to tell the events that only log from the others.
struct AdsState {
  std::size_t banners, interstitials, videoLoads;
  bool bannerShown, fullScreenReady, videoReady, rewardKept;
  std::vector<bool> answers;
  // The defaulted comparison covers every field, so a field added to the struct joins the log-only
  // check by itself.
  friend bool operator==(const AdsState&, const AdsState&) = default;
};

// An effect is visible to the log-only rows only through a field read here. The rig's first frame
// must have run, since the banner is created in it. The readiness flags are static members of the
// component, the rest belongs to this rig.
AdsState StateOf(AdsRig& rig) {
  // The values follow the order of the fields. Neighbours of one type, such as the three counts or
  // the four flags, would swap without a compile error.
  return {rig.sdk.banners.size(),
          rig.sdk.interstitials.size(),
          rig.sdk.video.loads.size(),
          rig.sdk.banner().shown,
          AdsManager::isFullScreenReady,
          AdsManager::videoRewardReady,
          rig.ads->rewardedVideoData.has_value(),
          rig.answers};
}

TEST(AdsManagerTest, EveryEventLogsItselfAndHasItsEffect) {
  struct Row {
    std::string event;
    std::function<void(AdsRig&)> fire;
    std::vector<std::string> lines;
    // Empty: the event only logs.
    std::function<void(AdsRig&, const AdsState& before)> effect;
  };
  const std::vector<Row> rows = {
      {"banner loaded",
       [](AdsRig& r) { r.sdk.banner().handlers.loaded(); },
       {"AdsManager: banner loaded", "ShowBanner True"},
       [](AdsRig& r, const AdsState&) { EXPECT_TRUE(r.sdk.banner().shown); }},
      {"banner failed",
       [](AdsRig& r) { r.sdk.banner().handlers.failedToLoad("no fill"); },
       {"AdsManager: banner failed to load: no fill"},
       {}},
      {"banner opened",
       [](AdsRig& r) { r.sdk.banner().handlers.opened(); },
       {"AdsManager: banner opened"},
       {}},
      {"banner closed",
       [](AdsRig& r) { r.sdk.banner().handlers.closed(); },
       {"AdsManager: banner closed"},
       {}},
      {"banner leaving",
       [](AdsRig& r) { r.sdk.banner().handlers.leavingApplication(); },
       {"AdsManager: banner leaving the app"},
       {}},
      {"interstitial loaded",
       [](AdsRig& r) { r.sdk.interstitial().handlers.loaded(); },
       {"AdsManager: interstitial loaded"},
       [](AdsRig&, const AdsState&) { EXPECT_TRUE(AdsManager::isFullScreenReady); }},
      {"interstitial failed",
       [](AdsRig& r) { r.sdk.interstitial().handlers.failedToLoad("timeout"); },
       {"AdsManager: interstitial failed to load: timeout"},
       {}},
      {"interstitial opened",
       [](AdsRig& r) { r.sdk.interstitial().handlers.opened(); },
       {"AdsManager: interstitial opened"},
       {}},
      {"interstitial leaving",
       [](AdsRig& r) { r.sdk.interstitial().handlers.leavingApplication(); },
       {"AdsManager: interstitial leaving the app"},
       {}},
      {"interstitial closed",
       [](AdsRig& r) { r.sdk.interstitial().handlers.closed(); },
       {"AdsManager: interstitial closed"},
       [](AdsRig& r, const AdsState& before) {
         // Closing replaces the used interstitial. With one before the event there must be two
         // after it: index 0, the one that closed, is destroyed, and index 1 is loading and is the
         // one the component now holds. The count is asserted first because the next line indexes
         // by it.
         ASSERT_EQ(r.sdk.interstitials.size(), before.interstitials + 1);
         EXPECT_TRUE(r.sdk.interstitials[before.interstitials - 1]->destroyed);
         EXPECT_EQ(r.sdk.interstitial().unitId, "and-inter");
         EXPECT_EQ(r.sdk.interstitial().loads, 1);
         EXPECT_EQ(r.ads->interstitial.get(), r.sdk.interstitials.back().get());
       }},
      {"video loaded",
       [](AdsRig& r) { r.sdk.video.handlers.loaded(); },
       {"AdsManager: rewarded video loaded"},
       [](AdsRig&, const AdsState&) { EXPECT_TRUE(AdsManager::videoRewardReady); }},
      {"video failed",
       [](AdsRig& r) {
         // The callback is stored directly, as if a request were pending: showVideoReward would
         // answer false at once here, since no video is ready, and leave the failure event nobody
         // to answer.
         AdsManager::lastVideoRewardCallback = r.Record();
         r.sdk.video.handlers.failedToLoad("no fill");
       },
       {"AdsManager: rewarded video failed to load: no fill"},
       [](AdsRig& r, const AdsState& before) {
         EXPECT_FALSE(AdsManager::videoRewardReady);
         EXPECT_THAT(r.answers, ElementsAre(false));
         EXPECT_EQ(r.sdk.video.loads.size(), before.videoLoads + 1) << "a new request at once";
       }},
      {"video opened",
       [](AdsRig& r) { r.sdk.video.handlers.opened(); },
       {"AdsManager: rewarded video opened"},
       {}},
      {"video started",
       [](AdsRig& r) { r.sdk.video.handlers.started(); },
       {"AdsManager: rewarded video started"},
       {}},
      {"video leaving",
       [](AdsRig& r) { r.sdk.video.handlers.leavingApplication(); },
       {"AdsManager: rewarded video leaving the app"},
       {}},
      {"video rewarded",
       [](AdsRig& r) {
         r.sdk.video.handlers.rewarded({"coins", 5});
       },
       {"AdsManager: rewarded video rewarded: coins"},
       [](AdsRig& r, const AdsState&) {
         // The reward is only kept at this point; the answer to the caller waits for the close
         // event. The assertion guards the two reads of the optional below.
         ASSERT_TRUE(r.ads->rewardedVideoData.has_value());
         EXPECT_EQ(r.ads->rewardedVideoData->type, "coins");
         EXPECT_EQ(r.ads->rewardedVideoData->amount, 5);
       }},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.event);
    AdsRig rig;
    // The snapshot is taken after the start, so the ads loaded there are already counted and only
    // the event's own changes show.
    const AdsState before = StateOf(rig);
    // This second capture opens after the rig is built, which keeps the start's lines out of the
    // comparison. The whole list is compared, so an extra line or another order fails too.
    engine::LogCapture lines(rig.engine.log());
    row.fire(rig);
    EXPECT_EQ(lines.lines(), row.lines);
    if (row.effect) {
      row.effect(rig, before);
    } else {
      EXPECT_EQ(StateOf(rig), before) << "log only";
    }
  }
}

// The wait is counted from the last show, which is 0 at the start of a run, so the first
// interstitial is possible at 130. Loading it first leaves the wait as the only reason for a
// refusal.
TEST(AdsManagerTest, InterstitialsAreAtLeast130RealSecondsApart) {
  AdsRig rig;
  rig.sdk.interstitial().FireLoaded();
  rig.At(10);
  rig.ads->showInterstitial();
  EXPECT_EQ(rig.log.Count("Not enought wait time"), 1) << "nothing in the first 130 seconds";
  rig.At(129);
  rig.ads->showInterstitial();
  EXPECT_EQ(rig.log.Count("Not enought wait time"), 2);
  EXPECT_EQ(rig.sdk.interstitial().shows, 0);

  rig.At(130);
  rig.ads->showInterstitial();
  EXPECT_EQ(rig.sdk.interstitial().shows, 1) << "exactly 130 seconds is enough";
  EXPECT_EQ(rig.log.Count("showInterstitial"), 1);
  EXPECT_EQ(AdsManager::lastShowInterstitial, 130);

  // Closing creates a new interstitial that must load before it can be shown. Its own count of
  // shows starts again, which is why the last check expects 1 show but 2 log lines.
  rig.sdk.interstitial().handlers.closed();
  rig.sdk.interstitial().FireLoaded();
  // A paused game (time scale 0) does not stop the wait: it counts real time.
  rig.engine.SetTimeScale(0);
  // The last show was at 130, so 190 is 60 seconds later, 259 is 129 and still too early, and 260
  // is exactly 130.
  rig.At(190);
  rig.ads->showInterstitial();
  EXPECT_EQ(rig.log.Count("Not enought wait time"), 3) << "60 seconds after the last";
  rig.At(259);
  rig.ads->showInterstitial();
  EXPECT_EQ(rig.log.Count("Not enought wait time"), 4);
  rig.At(260);
  rig.ads->showInterstitial();
  EXPECT_EQ(rig.sdk.interstitial().shows, 1);
  EXPECT_EQ(rig.log.Count("showInterstitial"), 2);
  EXPECT_EQ(AdsManager::lastShowInterstitial, 260);
}

// At 200 the wait is already over, so only the missing load stops the show. The refused call must
// leave the time of the last show at 0; otherwise the second call, made in the same frame once the
// ad has loaded, would be refused for the wait.
TEST(AdsManagerTest, AnInterstitialNotLoadedStartsANewLoad) {
  AdsRig rig;
  rig.At(200);
  rig.ads->showInterstitial();
  EXPECT_EQ(rig.log.Count("Interstitial not ready"), 1);
  ASSERT_EQ(rig.sdk.interstitials.size(), 2u);
  EXPECT_TRUE(rig.sdk.interstitials[0]->destroyed);
  EXPECT_EQ(rig.sdk.interstitial().loads, 1);
  EXPECT_EQ(AdsManager::lastShowInterstitial, 0) << "nothing shown, no new wait";
  rig.sdk.interstitial().FireLoaded();
  rig.ads->showInterstitial();
  EXPECT_EQ(rig.sdk.interstitial().shows, 1);
}

// Both kinds of ad share one time of the last show. The video sets it to 200, so an interstitial
// is refused at 329, after 129 seconds, and shown at 330.
TEST(AdsManagerTest, AShownRewardedVideoRestartsTheInterstitialWait) {
  AdsRig rig;
  rig.sdk.interstitial().FireLoaded();
  rig.sdk.video.FireLoaded();
  rig.At(200);
  rig.ads->showVideoReward(rig.Record());
  EXPECT_EQ(rig.sdk.video.shows, 1);
  EXPECT_EQ(AdsManager::lastShowInterstitial, 200);
  rig.At(329);
  rig.ads->showInterstitial();
  EXPECT_EQ(rig.log.Count("Not enought wait time"), 1);
  rig.At(330);
  rig.ads->showInterstitial();
  EXPECT_EQ(rig.sdk.interstitial().shows, 1);
}

TEST(AdsManagerTest, RewardedVideosAnswerTrueOnlyWhenClosedAfterTheReward) {
  AdsRig rig;
  rig.ads->showVideoReward(rig.Record());
  EXPECT_EQ(rig.log.Count("showVideoReward False"), 1);
  EXPECT_THAT(rig.answers, ElementsAre(false)) << "nothing ready: false at once";
  EXPECT_EQ(rig.sdk.video.shows, 0);

  struct Row {
    std::string name;
    bool rewarded;
  };
  // The rows run in this order on one rig: the third shows that the reward kept for the second
  // video does not carry over to the next.
  const Row rows[] = {{"closed before the reward", false},
                      {"closed after the reward", true},
                      {"the next closed early", false}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    engine::LogCapture lines(rig.engine.log());
    rig.answers.clear();
    const std::size_t loads = rig.sdk.video.loads.size();
    rig.sdk.video.FireLoaded();
    rig.ads->showVideoReward(rig.Record());
    EXPECT_EQ(lines.Count("showVideoReward True"), 1);
    // The row's index plus one is the number of videos shown so far: 1, 2, 3. This needs the loop
    // to bind by reference, since a copy would not lie inside the array.
    EXPECT_EQ(rig.sdk.video.shows, &row - rows + 1);
    rig.sdk.video.handlers.opened();
    rig.sdk.video.handlers.started();
    if (row.rewarded) rig.sdk.video.handlers.rewarded({"coins", 1});
    EXPECT_THAT(rig.answers, IsEmpty()) << "nothing before the video closes";
    // The close event settles everything at once: it answers by whether a reward was kept, clears
    // that reward and the readiness, and requests the next video.
    rig.sdk.video.handlers.closed();
    EXPECT_THAT(rig.answers, ElementsAre(row.rewarded));
    EXPECT_FALSE(rig.ads->rewardedVideoData.has_value());
    EXPECT_FALSE(rig.ads->isVideoRewardReady());
    EXPECT_EQ(rig.sdk.video.loads.size(), loads + 1) << "the next video loads";
  }
  EXPECT_EQ(rig.sdk.video.handlerSets, 1) << "the shared video's handlers are set once";
}

TEST(AdsManagerTest, ARewardedCallbackIsDroppedOnceItGotTrue) {
  AdsRig rig;
  rig.sdk.video.FireLoaded();
  rig.ads->showVideoReward(rig.Record());
  rig.sdk.video.handlers.rewarded({"coins", 1});
  rig.sdk.video.handlers.closed();
  // The close has already requested the next video, and a failed load answers a pending callback
  // with false. If the callback were still stored, the same caller would get false after its true.
  rig.sdk.video.handlers.failedToLoad("no fill");
  EXPECT_THAT(rig.answers, ElementsAre(true));
}

TEST(AdsManagerTest, ShowBannerFalseHidesTheBannerUntilShowBannerTrue) {
  AdsRig rig;
  rig.sdk.banner().handlers.loaded();
  ASSERT_TRUE(rig.sdk.banner().shown);
  rig.ads->showBanner(false);
  EXPECT_EQ(rig.log.Count("ShowBanner False"), 1);
  // Several frames pass so that any per-frame code that showed the banner again would be caught.
  for (int frame = 0; frame < 5; ++frame) rig.engine.Step(1);
  EXPECT_FALSE(rig.sdk.banner().shown);
  rig.ads->showBanner(true);
  EXPECT_TRUE(rig.sdk.banner().shown);
}

// A handler tests false when nothing is registered. The SDK objects can outlive the component, so
// a handler left behind could call into a destroyed one.
TEST(AdsManagerTest, DisablingUnregistersEveryHandler) {
  AdsRig rig;
  rig.ads->SetEnabled(false);
  EXPECT_FALSE(rig.sdk.banner().handlers.loaded);
  EXPECT_FALSE(rig.sdk.banner().handlers.closed);
  EXPECT_FALSE(rig.sdk.interstitial().handlers.loaded);
  EXPECT_FALSE(rig.sdk.interstitial().handlers.closed);
  EXPECT_FALSE(rig.sdk.video.handlers.loaded);
  EXPECT_FALSE(rig.sdk.video.handlers.rewarded);
  EXPECT_FALSE(rig.sdk.video.handlers.closed);
}

// The engine lives in an inner block so that the static members can be read after it is destroyed.
// The fake SDK stays outside the block, because the component unregisters from it on the way out.
TEST(AdsManagerRunTest, TheSharedStateEndsWithTheRun) {
  FakeAds sdk;
  {
    engine::HeadlessPlatform platform;
    engine::Engine engine(platform);
    auto& ads = engine.scene().Create("Ads").AddComponent<AdsManager>();
    ads.sdk = &sdk;
    ads.useVideoReward = true;
    engine.Step(0);
    sdk.video.FireLoaded();
    sdk.interstitial().FireLoaded();
    engine.Step(300);
    // The interstitial goes first: a shown video restarts the wait, so in the other order the
    // interstitial would be refused.
    ads.showInterstitial();
    // The video is never closed, so its callback is still pending when the engine goes and the
    // last check has something to find cleared.
    ads.showVideoReward([](bool) {});
    // This proves the shared state was really changed before the block ends; without it the checks
    // below could pass on values that were never set.
    ASSERT_EQ(AdsManager::lastShowInterstitial, 300);
  }
  EXPECT_EQ(AdsManager::instance, nullptr);
  EXPECT_EQ(AdsManager::lastShowInterstitial, 0);
  EXPECT_FALSE(AdsManager::isFullScreenReady);
  EXPECT_FALSE(AdsManager::videoRewardReady);
  EXPECT_FALSE(AdsManager::lastVideoRewardCallback);
}

}  // namespace
}  // namespace phom
