// The services as the game runs them: the facade with the implementation made by
// MakeVelaTemplate over our local games service and local ads, on a store file of its own.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "analytics_file.h"
#include "engine/engine.h"
#include "engine/headless/headless_platform.h"
#include "engine/headless/run_loop.h"
#include "engine/temp_dir.h"
#include "leaderboard_print.h"
#include "services/ads_manager.h"
#include "services/analytics_tracker.h"
#include "services/android_leaderboard.h"
#include "services/leaderboard_panel.h"
#include "services/local_ads.h"
#include "services/tracking_manager.h"
#include "services/vela_sdk.h"
#include "services/vela_template.h"

namespace phom {
namespace {

using engine::testing::TempDir;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Keeps a copy of each opening's data in order, so a test can count the openings and read the rows
// of an earlier one after a later one has come.
class RecordingServicesPanel : public LeaderboardPanel {
 public:
  std::vector<LeaderboardPanelData> opened;
  void Open(const LeaderboardPanelData& data) override { opened.push_back(data); }
};

// Nine in the morning UTC on day `d` of June 2025, so Day(1) gives the "2025-06-01" the rows
// expect. Being hours from midnight, the date stays the same in zones from nine hours behind UTC
// to fourteen ahead.
std::chrono::system_clock::time_point Day(unsigned d) {
  return std::chrono::sys_days{std::chrono::year{2025} / 6 / d} + std::chrono::hours{9};
}

class VelaServicesTest : public ::testing::Test {
 protected:
  // The leaderboard id is static and outlives the engine, so it is saved here and put back in
  // TearDown; otherwise one test's id would leak into the next. The waits in the tests are built
  // on these delays: one second for a sign-in, two for an ad to load.
  void SetUp() override {
    savedId_ = VelaSDK::GamePlatform::highScoreLeaderboardId;
    VelaSDK::GamePlatform::highScoreLeaderboardId = "CgkIhighscore";
    settings.gamesServices.signInSeconds = 1;
    // Reads `now` at each call, so a test changes the date of later scores just by assigning
    // `now`, even in the middle of a run.
    settings.gamesServices.clock = [this] { return now; };
    settings.adLoadSeconds = 2;
  }
  void TearDown() override { VelaSDK::GamePlatform::highScoreLeaderboardId = savedId_; }

  // One run of the app on the store file: the first scene holds the facade, the leaderboard
  // panel and usage tracking; `play` runs after the first frame.
  void Run(const std::function<void(engine::Engine&)>& play) {
    // Each call builds a new engine over the same `dir`, so two calls in one test act as two
    // launches sharing stored data. `settings` and the leaderboard id must be set before the call.
    // `log` points at a local and is valid only inside `play`; `panel` belongs to the scene and
    // must not be read after the call either.
    engine::HeadlessPlatform platform;
    engine::Engine engine(platform);
    engine.UsePreferences(engine::Preferences::Open(dir / "prefs.sqlite", engine.log()));
    engine::LogCapture capture(engine.log());
    log = &capture;
    // The loader runs again on ReloadFirstScene, which is how `panel` comes to point at the new
    // scene's panel.
    engine.LoadFirstScene([this](engine::Scene& scene) {
      scene.Create("VelaSDK").AddComponent<VelaSDK>().velaPrefab = MakeVelaTemplate(settings);
      panel = &scene.Create("LeaderboardPanel").AddComponent<RecordingServicesPanel>();
      scene.Create("Tracking").AddComponent<TrackingManager>().analyticsTemplate =
          AnalyticsTracker::MakeTemplate();
    });
    // A first frame of zero length: the components start, yet `play` begins with the clock at 0,
    // so the times in the tests count from there.
    engine.Step(0);
    play(engine);
    log = nullptr;
  }
  // Quarter-second steps are exact in binary, so the sums carry no rounding: 0.75 is three frames
  // and ends short of the one-second sign-in.
  static void For(engine::Engine& engine, double seconds) {
    engine::RunFor(engine, seconds, {.step = 0.25});
  }
  // The facade hands out its implementation as an interface, so the cast crosses over to the
  // component side to reach the game object that also holds the LocalAds. It needs a live facade,
  // so call it only within a run.
  static LocalAds& Ads() {
    auto* impl = dynamic_cast<engine::Component*>(VelaSDK::instance->velaObj());
    return *impl->gameObject().GetComponent<LocalAds>();
  }
  // Opens the store afresh, so it sees what was really written to disk; -1 means the key was never
  // stored, which differs from a stored 0.
  int Silent() {
    engine::Log quiet;
    return engine::Preferences::Open(dir / "prefs.sqlite", quiet)
        .GetInt(AndroidLeaderboard::kSilentSignInKey, -1);
  }

  TempDir dir;
  VelaSettings settings;
  std::chrono::system_clock::time_point now = Day(1);
  RecordingServicesPanel* panel = nullptr;
  engine::LogCapture* log = nullptr;

 private:
  std::string savedId_;
};

// The start's silent sign-in is still going when the request comes, and the request starts one
// that is not silent. At 0.75 s nothing may show; by 1.25 s the sign-in is done and the waiting
// request opens the panel. The empty rows prove that the 4000 was dropped, not queued.
TEST_F(VelaServicesTest, ALeaderboardRequestSignedOutEndsInThePanelOnceSignedIn) {
  Run([&](engine::Engine& engine) {
    VelaSDK::instance->ReportScore("HighScore", 4000);  // dropped: not signed in yet
    VelaSDK::instance->ShowLeaderboard();
    For(engine, 0.75);
    EXPECT_THAT(panel->opened, IsEmpty());
    For(engine, 0.5);
    ASSERT_EQ(panel->opened.size(), 1u) << "no second request was needed";
    EXPECT_THAT(panel->opened[0].rows, IsEmpty());
    EXPECT_EQ(log->Count("AndroidLeaderboard: sign-in started, silent = True"), 1);
    EXPECT_EQ(log->Count("AndroidLeaderboard: sign-in started, silent = False"), 1);

    VelaSDK::instance->ReportScore("HighScore", 5230);
    now = Day(2);
    VelaSDK::instance->ReportScore("HighScore", 5100);
    // Had it landed on the high score board, 9000 would rank first in the rows below.
    VelaSDK::instance->ReportScore("Weekly", 9000);  // no such board: an empty id
    VelaSDK::instance->ShowLeaderboard();
    ASSERT_EQ(panel->opened.size(), 2u);
    EXPECT_EQ(panel->opened[1].leaderboardId, "CgkIhighscore");
    EXPECT_THAT(panel->opened[1].rows, ElementsAre(LeaderboardRow{1, 5230, "2025-06-01"},
                                                   LeaderboardRow{2, 5100, "2025-06-02"}));
    // Longer than a sign-in takes, so a request left pending by mistake would open a third panel
    // here.
    For(engine, 3);
    EXPECT_EQ(panel->opened.size(), 2u);
  });
  EXPECT_EQ(Silent(), 0) << "opening the leaderboard turns silent sign-in off";
}

TEST_F(VelaServicesTest, WithNoIdConfiguredAReportedScoreShowsOnTheLeaderboard) {
  // Replaces the id SetUp chose; it must precede Run, and TearDown still restores the saved one.
  VelaSDK::GamePlatform::highScoreLeaderboardId = VelaSDK::GamePlatform::HighScoreIdFor("");
  Run([&](engine::Engine& engine) {
    For(engine, 1.5);  // the silent sign-in of the start
    VelaSDK::instance->ReportScore("HighScore", 5230);
    VelaSDK::instance->ReportScore("Weekly", 9000);  // still no such board
    VelaSDK::instance->ShowLeaderboard();
    ASSERT_EQ(panel->opened.size(), 1u);
    EXPECT_EQ(panel->opened[0].leaderboardId, VelaSDK::GamePlatform::kBuiltInHighScoreId);
    EXPECT_THAT(panel->opened[0].rows, ElementsAre(LeaderboardRow{1, 5230, "2025-06-01"}));
  });
  // And in the next run, before any score: the board the player has.
  Run([&](engine::Engine& engine) {
    // Asked before the sign-in is done, so this also covers a waiting request that finds a score
    // stored by the run before.
    VelaSDK::instance->ShowLeaderboard();
    For(engine, 1.5);
    ASSERT_EQ(panel->opened.size(), 1u);
    EXPECT_THAT(panel->opened[0].rows, ElementsAre(LeaderboardRow{1, 5230, "2025-06-01"}));
  });
}

TEST_F(VelaServicesTest, AFailingSignInShowsNothingAndKeepsNoScore) {
  settings.gamesServices.failSignIn = true;
  Run([&](engine::Engine& engine) {
    VelaSDK::instance->ShowLeaderboard();
    For(engine, 2);
    VelaSDK::instance->ReportScore("HighScore", 5230);
    EXPECT_THAT(panel->opened, IsEmpty());
    // One failure for the silent attempt at the start, one for the attempt the request made.
    EXPECT_EQ(log->Count("AndroidLeaderboard: sign-in failed"), 2);
  });
  EXPECT_FALSE(std::filesystem::exists(dir / "leaderboard.json"));
}

TEST_F(VelaServicesTest, ScoresAndTheSilentFlagLastAcrossRuns) {
  Run([&](engine::Engine& engine) {
    For(engine, 1.5);
    VelaSDK::instance->ReportScore("HighScore", 5230);
  });
  EXPECT_EQ(Silent(), -1) << "written only when the player opens the leaderboard";
  Run([&](engine::Engine& engine) {
    VelaSDK::instance->ShowLeaderboard();
    For(engine, 1.5);
    ASSERT_EQ(panel->opened.size(), 1u);
    EXPECT_THAT(panel->opened[0].rows, ElementsAre(LeaderboardRow{1, 5230, "2025-06-01"}));
  });
  EXPECT_EQ(Silent(), 0);
}

// The loader creates a second facade and a second tracking object on reload. The first facade must
// stay the instance, Init must not run again, and "firstOpen" must be recorded once. `before` is
// only compared, never followed, since its scene is gone.
TEST_F(VelaServicesTest, AfterASceneReloadTheKeptServicesServeTheNewScene) {
  Run([&](engine::Engine& engine) {
    For(engine, 1.5);
    VelaSDK* facade = VelaSDK::instance;
    RecordingServicesPanel* before = panel;
    engine.ReloadFirstScene();
    engine::RunFrames(engine, 2);
    ASSERT_NE(panel, before);
    EXPECT_EQ(VelaSDK::instance, facade);
    VelaSDK::instance->ShowLeaderboard();
    EXPECT_EQ(panel->opened.size(), 1u) << "still signed in; the new scene's panel opens";
    VelaSDK::instance->OnGameStart();
    VelaSDK::instance->TrackLevelCompleted(1);
    EXPECT_EQ(log->Count("VelaSDK: Init"), 1);
  });
  EXPECT_THAT(testing::Actions(testing::ReadHits(dir / "analytics.jsonl")),
              ElementsAre("firstOpen", "firstGameStart", "Game Count:1"));
}

TEST_F(VelaServicesTest, LocalAdsLoadShowAndReloadThroughTheFacade) {
  Run([&](engine::Engine& engine) {
    engine.Step(0);
    EXPECT_FALSE(Ads().bannerShown());
    EXPECT_FALSE(VelaSDK::instance->IsVideoRewardReady());
    // Reaches the two-second load time in one frame.
    engine.Step(2);
    EXPECT_TRUE(Ads().bannerShown()) << "the banner shows once loaded";
    EXPECT_TRUE(VelaSDK::instance->IsVideoRewardReady());
    VelaSDK::instance->ShowBanner(false);
    EXPECT_FALSE(Ads().bannerShown());
    VelaSDK::instance->ShowBanner(true);

    VelaSDK::instance->ShowFullScreen();
    EXPECT_EQ(log->Count("Not enought wait time"), 1);
    engine.Step(128);  // real time 130
    VelaSDK::instance->ShowFullScreen();
    EXPECT_EQ(log->Count("LocalAds: interstitial shown"), 1);
    engine.Step(1);
    EXPECT_EQ(log->Count("AdsManager: interstitial closed"), 1);
    // The clock reads 131 by now, so the wait between interstitials counts from the showing, not
    // the closing.
    EXPECT_EQ(AdsManager::lastShowInterstitial, 130);

    // Declared before the request because the callback holds a reference to it and runs in a later
    // frame.
    std::vector<bool> answers;
    VelaSDK::instance->ShowVideoReward([&](bool rewarded) { answers.push_back(rewarded); });
    EXPECT_EQ(log->Count("LocalAds: rewarded video shown"), 1);
    EXPECT_THAT(answers, IsEmpty());
    engine.Step(1);
    EXPECT_THAT(answers, ElementsAre(true));
    EXPECT_FALSE(VelaSDK::instance->IsVideoRewardReady());
    // The video closed at 132 and loading takes two seconds, so the next is ready at 134.
    engine.Step(2);
    EXPECT_TRUE(VelaSDK::instance->IsVideoRewardReady()) << "the next video has loaded";
    // Now at 334, which is 204 s after the last interstitial; 128 s more was already enough for
    // the first one.
    engine.Step(200);
    VelaSDK::instance->ShowFullScreen();
    EXPECT_EQ(log->Count("LocalAds: interstitial shown"), 2) << "the next interstitial loaded";
  });
}

}  // namespace
}  // namespace phom
