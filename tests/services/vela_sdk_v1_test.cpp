// The services implementation: the leaderboard flow over a games-services SDK the test answers,
// ads through the ads component, the store and social links, and usage events reaching the
// tracking component.
#include "services/vela_sdk_v1.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "analytics_file.h"
#include "engine/engine.h"
#include "engine/headless/headless_platform.h"
#include "engine/headless/run_loop.h"
#include "engine/temp_dir.h"
#include "fake_ads.h"
#include "fake_games_services.h"
#include "services/ads_manager.h"
#include "services/analytics_tracker.h"
#include "services/android_leaderboard.h"
#include "services/tracking_manager.h"

namespace phom {
namespace {

using ::testing::ElementsAre;
using testing::FakeAds;
using testing::FakeGamesServices;
using ::testing::IsEmpty;
using Report = FakeGamesServices::Report;

// The fakes are declared before the engine and so outlive it. Components hold plain pointers to
// them, which must stay valid until the engine has destroyed its scene.
class VelaSDKV1Test : public ::testing::Test {
 protected:
  // An implementation over the fake games service, not yet initialised.
  VelaSDKV1& Make(bool withGamesServices = true) {
    // No frame is run here, so each test decides when Init happens and can also try calls that
    // come before it.
    auto& made = engine.scene().Create("Vela").AddComponent<VelaSDKV1>();
    if (withGamesServices) made.gamesServices = &games;
    made.storePackageId = "com.example.phom";
    made.socialPageUrl = "https://social.example/phom";
    return made;
  }
  // The ads component over the fake ads SDK, started at real time 0.
  AdsManager& StartAds() {
    auto& ads = engine.scene().Create("Ads").AddComponent<AdsManager>();
    // The SDK and the video flag have to be in place before the step below, which starts the
    // component.
    ads.sdk = &adsSdk;
    ads.useVideoReward = true;
    engine.Step(0);
    return ads;
  }

  FakeGamesServices games;
  FakeAds adsSdk;
  engine::HeadlessPlatform platform;
  engine::Engine engine{platform};
  engine::LogCapture log{engine.log()};
};

TEST_F(VelaSDKV1Test, InitMakesAnAndroidLeaderboardAndTriesASilentSignIn) {
  // Starts from a rate other than 60, so that the value checked below can only come from Init.
  engine.SetTargetFrameRate(30);
  VelaSDKV1& v1 = Make();
  v1.Init();
  EXPECT_EQ(engine.targetFrameRate(), 60);
  EXPECT_EQ(log.Count("VelaSDKV1:Init"), 1);
  ASSERT_NE(dynamic_cast<AndroidLeaderboard*>(v1.leaderboard.get()), nullptr);
  EXPECT_TRUE(v1.leaderboard->IsInited());
  EXPECT_TRUE(games.initialized);
  EXPECT_THAT(games.signInsAsked, ElementsAre(true));
}

TEST_F(VelaSDKV1Test, ScoresAreDroppedUntilSignedIn) {
  VelaSDKV1& v1 = Make();
  v1.ReportScore("CgkIhigh", 1);  // before Init: no adapter yet
  v1.Init();
  v1.ReportScore("CgkIhigh", 5100);
  EXPECT_THAT(games.reports, IsEmpty());
  EXPECT_EQ(games.signInsAsked.size(), 1u) << "reporting never signs in";
  // The adapter logs its own ReportScore line, so a count of zero places the drop in VelaSDKV1,
  // before the adapter is reached.
  EXPECT_EQ(log.Count("AndroidLeaderboard: ReportScore"), 0) << "not even handed to the adapter";
  games.AnswerSignIn(true);
  v1.ReportScore("CgkIhigh", 5230);
  // Only 5230 arrives. The earlier 1 and 5100 were dropped for good, not queued until the sign-in.
  EXPECT_EQ(games.reports, (std::vector<Report>{{"CgkIhigh", 5230}}));
}

TEST_F(VelaSDKV1Test, ShowLeaderboardSignedOutEndsInTheLeaderboardAfterSignIn) {
  VelaSDKV1& v1 = Make();
  v1.Init();
  // Fails the silent attempt made by Init, which leaves the player signed out with nothing
  // pending.
  games.AnswerSignIn(false);
  v1.ShowLeaderboard();
  EXPECT_THAT(games.signInsAsked, ElementsAre(true, false)) << "the player's sign-in is not silent";
  EXPECT_EQ(games.uiShown, 0);
  games.AnswerSignIn(true);
  // ShowLeaderboard was not called again, so the request made while signed out was remembered and
  // finished by the sign-in's answer.
  EXPECT_EQ(games.uiShown, 1);
  v1.ShowLeaderboard();
  EXPECT_EQ(games.uiShown, 2);
  EXPECT_EQ(games.signInsAsked.size(), 2u);
}

TEST_F(VelaSDKV1Test, ShowLeaderboardBeforeSetUpSetsUpSignsInAndShows) {
  VelaSDKV1& v1 = Make();
  // Puts in an adapter that has not been set up and never calls Init, so ShowLeaderboard has to do
  // the set-up itself.
  v1.leaderboard = std::make_unique<AndroidLeaderboard>(games, engine.prefs(), engine.log());
  v1.ShowLeaderboard();
  EXPECT_TRUE(v1.leaderboard->IsInited());
  // Set-up and the player's request together leave one sign-in waiting, so a single answer is
  // enough to open the leaderboard.
  ASSERT_EQ(games.pendingSignIns(), 1);
  games.AnswerSignIn(true);
  EXPECT_EQ(games.uiShown, 1);
}

TEST_F(VelaSDKV1Test, WithoutAGamesServiceTheLeaderboardOnlyLogs) {
  VelaSDKV1& v1 = Make(false);
  v1.Init();
  v1.ShowLeaderboard();
  v1.ReportScore("CgkIhigh", 5100);
  // Three calls are made but two lines are expected, so one of them does not attempt a set-up.
  EXPECT_EQ(log.Count("VelaLeaderboard Init"), 2) << "each request tries to set up again";
  EXPECT_THAT(games.signInsAsked, IsEmpty());
}

TEST_F(VelaSDKV1Test, AdsRequestsGoToTheAdsComponent) {
  // The implementation is never handed this component; it has to find it in the running engine.
  StartAds();
  VelaSDKV1& v1 = Make();
  adsSdk.banner().handlers.loaded();
  v1.ShowBanner(false);
  EXPECT_FALSE(adsSdk.banner().shown);
  v1.ShowBanner(true);
  EXPECT_TRUE(adsSdk.banner().shown);

  adsSdk.interstitial().FireLoaded();
  v1.ShowFullScreen();
  EXPECT_EQ(log.Count("Not enought wait time"), 1);
  // Real time was 0 when the first request was refused. This moves it to 130, past the wait, and
  // the interstitial loaded earlier is still there to show.
  engine.Step(130);
  v1.ShowFullScreen();
  EXPECT_EQ(adsSdk.interstitial().shows, 1);

  EXPECT_FALSE(v1.IsVideoRewardReady());
  adsSdk.video.FireLoaded();
  EXPECT_TRUE(v1.IsVideoRewardReady());
  std::vector<bool> answers;
  v1.ShowVideoReward([&](bool rewarded) { answers.push_back(rewarded); });
  // The SDK reports the reward and the closing separately, yet the caller must get one answer, not
  // one for each event.
  adsSdk.video.handlers.rewarded({"coins", 1});
  adsSdk.video.handlers.closed();
  EXPECT_THAT(answers, ElementsAre(true));
}

// The callback is still called, with false, so a caller waiting for an answer is not left hanging.
// The facade with no implementation differs: it never calls back.
TEST_F(VelaSDKV1Test, WithoutTheAdsComponentARewardedVideoAnswersFalse) {
  VelaSDKV1& v1 = Make();
  std::vector<bool> answers;
  v1.ShowVideoReward([&](bool rewarded) { answers.push_back(rewarded); });
  v1.ShowFullScreen();
  v1.ShowBanner(true);
  EXPECT_THAT(answers, ElementsAre(false));
  EXPECT_FALSE(v1.IsVideoRewardReady());
}

TEST_F(VelaSDKV1Test, RateShareAndLikeOpenTheirLinks) {
  VelaSDKV1& v1 = Make();
  v1.Rate();
  v1.Share();
  v1.Like();
  // The order follows the calls: Rate builds a market link from the package id, while Share and
  // Like both open the social page.
  EXPECT_THAT(platform.urls(),
              ElementsAre("market://details?id=com.example.phom", "https://social.example/phom",
                          "https://social.example/phom"));
}

TEST_F(VelaSDKV1Test, LinksNotConfiguredOpenNothing) {
  VelaSDKV1& v1 = Make();
  // Make fills in both addresses, so they are emptied here before anything is opened.
  v1.storePackageId.clear();
  v1.socialPageUrl.clear();
  v1.Rate();
  v1.Share();
  v1.Like();
  EXPECT_THAT(platform.urls(), IsEmpty());
  EXPECT_EQ(log.Count("VelaSDKV1: no address configured for "), 3);
}

TEST(VelaSDKV1TrackingTest, UsageEventsReachTheTrackingComponent) {
  // Declared first so that the directory is removed last, after the engine whose tracking writes
  // into it.
  engine::testing::TempDir dir;
  engine::HeadlessPlatform platform;
  engine::Engine engine(platform);
  auto& tracking = engine.scene().Create("Tracking").AddComponent<TrackingManager>();
  tracking.analyticsTemplate = AnalyticsTracker::MakeTemplate(dir / "hits.jsonl");
  auto& v1 = engine.scene().Create("Vela").AddComponent<VelaSDKV1>();
  engine::RunFrames(engine, 1);
  v1.OnGameStart();
  v1.OnGameOver("lost");
  v1.OnGameResume();
  v1.OnGamePause();
  v1.TrackLevelCompleted(3);
  // Read while the engine is still alive, so the hits must reach the file without waiting for
  // shutdown.
  const auto hits = testing::ReadHits(dir / "hits.jsonl");
  // Resume and pause leave no action of their own. The completed level's number becomes part of
  // the action's name, as in "Game Count:3".
  EXPECT_THAT(testing::Actions(hits),
              ElementsAre("firstOpen", "firstGameStart", "firstGameOver", "Game Count:3"));
  for (const auto& hit : hits) EXPECT_EQ(hit["category"], "Track");
}

}  // namespace
}  // namespace phom
