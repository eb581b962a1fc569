// Usage tracking over a real store file: runs are engines opened one after another on it.
#include "services/tracking_manager.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <functional>
#include <optional>

#include "analytics_file.h"
#include "engine/engine.h"
#include "engine/headless/headless_platform.h"
#include "engine/headless/run_loop.h"
#include "engine/temp_dir.h"
#include "services/analytics_tracker.h"

namespace phom {
namespace {

using engine::testing::TempDir;
using testing::Actions;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using testing::ReadHits;

// Checks which usage hits are written and which counters are kept as the app is opened again and
// again. Run plays one opening: it builds an engine on the shared store, starts the tracking
// component, lets the test act, closes the engine and returns only the new hits. Stored then reads
// a counter back from the file. State passes between runs through the two files in the test's own
// directory, so the order of runs within a test decides which hits are expected.
class TrackingTest : public ::testing::Test {
 protected:
  // One run of the app: an engine on the store file whose first scene holds the tracking
  // component, started, then `play` inside the run. Answers the hits this run added.
  std::vector<nlohmann::json> Run(const std::function<void(engine::Engine&)>& play = {}) {
    // The hits file grows from run to run, so its length now marks where this run's hits begin.
    const std::size_t before = ReadHits(analyticsFile()).size();
    {
      // The inner block destroys the engine before the hits are read and before Stored or the next
      // run opens the store.
      engine::HeadlessPlatform platform;
      engine::Engine engine(platform);
      engine.UsePreferences(engine::Preferences::Open(prefsFile(), engine.log()));
      engine.LoadFirstScene([this](engine::Scene& scene) {
        auto& tracking = scene.Create("Tracking").AddComponent<TrackingManager>();
        // Set while the scene is being built, before the first frame starts the component.
        tracking.analyticsTemplate = analyticsTemplate;
      });
      engine::RunFrames(engine, 1);
      if (play) play(engine);
      engine::RunFrames(engine, 1);
    }
    std::vector<nlohmann::json> hits = ReadHits(analyticsFile());
    // With 4 hits before and 8 now, this returns the last 4.
    return {hits.begin() + static_cast<std::ptrdiff_t>(before), hits.end()};
  }

  int Stored(std::string_view key) {
    engine::Log log;
    // Reads through a newly opened store, so it sees what was saved rather than an engine's copy.
    // The -1 tells a missing key from a counter of 0.
    return engine::Preferences::Open(prefsFile(), log).GetInt(key, -1);
  }

  std::filesystem::path prefsFile() const { return dir / "prefs.sqlite"; }
  // Beside the store, where a template without a file of its own writes.
  std::filesystem::path analyticsFile() const { return dir / "analytics.jsonl"; }

  // GoogleTest builds a new fixture for each test, so runs of one test share this directory and
  // tests do not.
  TempDir dir;
  // A test may replace this before its engine is built, to change what the tracking component
  // creates.
  engine::Template analyticsTemplate = AnalyticsTracker::MakeTemplate();
};

TEST_F(TrackingTest, FirstThreeOpensAreReportedAndEveryOpenIsCounted) {
  struct Row {
    std::vector<std::string> actions;
    int count;
  };
  // The fourth and fifth opens add no hit, but the count goes on to 4 and 5.
  const Row runs[] = {
      {{"firstOpen"}, 1}, {{"secondOpen"}, 2}, {{"thirdOpen"}, 3}, {{}, 4}, {{}, 5}};
  for (const Row& row : runs) {
    int counted = 0;
    // The count is copied out during the run because the component goes away with its engine.
    const auto hits = Run([&](engine::Engine&) { counted = TrackingManager::instance->openCount; });
    SCOPED_TRACE("run " + std::to_string(row.count));
    EXPECT_EQ(Actions(hits), row.actions);
    for (const auto& hit : hits) EXPECT_EQ(hit["category"], "Track");
    EXPECT_EQ(counted, row.count);
    EXPECT_EQ(Stored(TrackingManager::kOpenCount), row.count);
  }
}

TEST_F(TrackingTest, SceneReloadKeepsTheAnalyticsObjectAndCountsNoOpen) {
  const auto hits = Run([](engine::Engine& engine) {
    TrackingManager* first = TrackingManager::instance;
    // A failed ASSERT leaves only this lambda; Run still finishes and the checks after it still
    // execute.
    ASSERT_EQ(first->openCount, 1);
    engine::GameObject& analytics = first->analytics()->gameObject();
    engine.ReloadFirstScene();
    engine::RunFrames(engine, 2);
    // A fresh component (the old one may have left its memory to it) that counted nothing.
    TrackingManager* second = TrackingManager::instance;
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->openCount, 0);
    ASSERT_NE(second->analytics(), nullptr);
    // Same address means the reload kept the analytics object instead of making another one.
    EXPECT_EQ(&second->analytics()->gameObject(), &analytics);
    second->gameStart();  // the reloaded scene still reports through the kept object
  });
  EXPECT_THAT(Actions(hits), ElementsAre("firstOpen", "firstGameStart"));
  // Still 1 after the reload, so an open is counted per run of the app, not per scene load.
  EXPECT_EQ(Stored(TrackingManager::kOpenCount), 1);
}

TEST_F(TrackingTest, GameStartsAndOversReportTheirFirstThreeAcrossRuns) {
  auto hits = Run([](engine::Engine&) {
    TrackingManager::instance->gameStart();
    TrackingManager::instance->gameStart();
    TrackingManager::instance->gameOver();
  });
  EXPECT_THAT(Actions(hits),
              ElementsAre("firstOpen", "firstGameStart", "secondGameStart", "firstGameOver"));
  hits = Run([](engine::Engine&) {
    // Starts stood at 2, so these are the third and fourth, and only the third is reported. Overs
    // stood at 1, so the next three are the second to fourth, and the last is silent.
    for (int i = 0; i < 2; ++i) TrackingManager::instance->gameStart();
    for (int i = 0; i < 3; ++i) TrackingManager::instance->gameOver();
  });
  EXPECT_THAT(Actions(hits),
              ElementsAre("secondOpen", "thirdGameStart", "secondGameOver", "thirdGameOver"));
  EXPECT_EQ(Stored(TrackingManager::kGameStartCount), 4);
  EXPECT_EQ(Stored(TrackingManager::kGameOverCount), 4);
}

TEST_F(TrackingTest, HitsCarryTheirCategoryActionAndValue) {
  const auto hits = Run([](engine::Engine&) {
    TrackingManager& tracking = *TrackingManager::instance;
    tracking.sendGameEvent("Win", 42);
    // The lowest 64-bit value must reach the file exactly, without passing through a narrower or
    // floating type.
    tracking.sendGameEvent("Lowest", INT64_MIN);
    tracking.sendGameEvent("Quit");
    tracking.sendAdsEvent("BannerShown");
    tracking.sendTrackEvent("Rate");
    for (int n = 1; n <= 3; ++n) tracking.sendGameCount(n);
  });
  const nlohmann::json expected = nlohmann::json::parse(R"([
    {"category": "Track", "action": "firstOpen"},
    {"category": "Game", "action": "Win", "value": 42},
    {"category": "Game", "action": "Lowest", "value": -9223372036854775808},
    {"category": "Game", "action": "Quit"},
    {"category": "Ads", "action": "BannerShown"},
    {"category": "Track", "action": "Rate"},
    {"category": "Track", "action": "Game Count:1"},
    {"category": "Track", "action": "Game Count:2"},
    {"category": "Track", "action": "Game Count:3"}])");
  // Whole objects are compared, so a hit sent without a value must have no "value" key at all, and
  // the order must match too.
  EXPECT_EQ(nlohmann::json(hits), expected);
}

TEST_F(TrackingTest, FullResetOfTheStoreRestartsTheCounters) {
  Run([](engine::Engine&) { TrackingManager::instance->gameStart(); });
  // The wipe comes after this run has counted its own open as the second, so the next run finds no
  // counters and reports firstOpen again.
  Run([](engine::Engine& engine) { engine.prefs().DeleteAll(); });
  const auto hits = Run([](engine::Engine&) { TrackingManager::instance->gameStart(); });
  EXPECT_THAT(Actions(hits), ElementsAre("firstOpen", "firstGameStart"));
}

TEST_F(TrackingTest, DamagedCountersCountFromZeroOrStayAtTheTop) {
  {
    engine::Log log;
    engine::Preferences prefs = engine::Preferences::Open(prefsFile(), log);
    // Text where a number belongs counts as 0, so the next open becomes 1 and is reported as the
    // first.
    prefs.SetString(TrackingManager::kOpenCount, "many");
    // One more would overflow an int, so the counter has to stay where it is.
    prefs.SetInt(TrackingManager::kGameStartCount, INT_MAX);
    // A negative count is simply raised by one, from -7 to -6, and reports nothing because it is
    // not one of the first three.
    prefs.SetInt(TrackingManager::kGameOverCount, -7);
    prefs.Commit();
  }
  const auto hits = Run([](engine::Engine&) {
    TrackingManager::instance->gameStart();
    TrackingManager::instance->gameOver();
  });
  EXPECT_THAT(Actions(hits), ElementsAre("firstOpen"));
  EXPECT_EQ(Stored(TrackingManager::kOpenCount), 1);
  EXPECT_EQ(Stored(TrackingManager::kGameStartCount), INT_MAX);
  EXPECT_EQ(Stored(TrackingManager::kGameOverCount), -6);
}

TEST_F(TrackingTest, WithoutAnAnalyticsComponentHitsAreDroppedAndOpensStillCounted) {
  // A template with no build function yields an object that has no analytics component.
  analyticsTemplate = {"Empty", {}};
  engine::HeadlessPlatform platform;
  engine::Engine engine(platform);
  // The engine is built by hand instead of through Run, because the log must be captured before
  // the scene loads and the counters are read from the live engine.
  engine::LogCapture log(engine.log());
  engine.LoadFirstScene([this](engine::Scene& scene) {
    scene.Create("Tracking").AddComponent<TrackingManager>().analyticsTemplate = analyticsTemplate;
  });
  engine::RunFrames(engine, 1);
  TrackingManager::instance->gameStart();
  EXPECT_EQ(engine.prefs().GetInt(TrackingManager::kOpenCount), 1);
  EXPECT_EQ(engine.prefs().GetInt(TrackingManager::kGameStartCount), 1);
  // Both the open and the game start would have sent a hit, yet the message appears once.
  EXPECT_EQ(log.Count("makes no analytics component"), 1);
  EXPECT_THAT(ReadHits(analyticsFile()), IsEmpty());
}

}  // namespace
}  // namespace phom
