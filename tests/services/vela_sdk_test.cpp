// The services facade: its log line per request, forwarding to the implementation with the
// leaderboard name mapped, and one facade per engine across scene reloads.
#include "services/vela_sdk.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/headless/headless_platform.h"
#include "engine/headless/run_loop.h"
#include "services/recording_vela.h"

namespace phom {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using testing::RecordingTemplate;
using testing::RecordingVela;

// Matches the whole name, so an object counts only if it is still in the scene's list when this
// runs. The tests run frames first, giving surplus facades time to go.
int Alive(engine::Scene& scene, std::string_view name) {
  int count = 0;
  for (engine::GameObject* object : scene.Objects()) count += object->name() == name ? 1 : 0;
  return count;
}

// Sets the leaderboard id, a static shared by every test in the process, to a known value and puts
// the old one back afterwards. The platform is declared before the engine built on it, so it is
// also destroyed after it.
class VelaSDKTest : public ::testing::Test {
 protected:
  void SetUp() override {
    savedId_ = VelaSDK::GamePlatform::highScoreLeaderboardId;
    VelaSDK::GamePlatform::highScoreLeaderboardId = "CgkIhighscore";
  }
  void TearDown() override { VelaSDK::GamePlatform::highScoreLeaderboardId = savedId_; }

  // A first scene with one facade (and its implementation template when `withImpl`), started.
  void Start(bool withImpl) {
    // The engine runs this builder again on each reload, long after Start has returned. That is
    // why withImpl is captured by value, while the counter is reached through the fixture.
    engine.LoadFirstScene([this, withImpl](engine::Scene& scene) {
      ++scenesBuilt;
      auto& facade = scene.Create("VelaSDK").AddComponent<VelaSDK>();
      if (withImpl) facade.velaPrefab = RecordingTemplate();
    });
    // The facade sets VelaSDK::instance when it starts, not when it is added, so a frame has to
    // run before a test can use it.
    engine::RunFrames(engine, 1);
  }
  // Gives null when the facade has no implementation, since a dynamic_cast of null is null. The
  // facade itself must exist, so call it only after Start.
  RecordingVela* impl() const { return dynamic_cast<RecordingVela*>(VelaSDK::instance->velaObj()); }

  engine::HeadlessPlatform platform;
  engine::Engine engine{platform};
  int scenesBuilt = 0;

 private:
  std::string savedId_;
};

struct Request {
  std::string name;
  std::function<void(VelaSDK&)> call;
  std::vector<std::string> lines;      // with an implementation
  // Empty means the same lines as with an implementation. Rate is the one row that fills it,
  // because it logs an extra error line when nothing can take the request.
  std::vector<std::string> linesBare;  // without one, when they differ
  std::string forwarded;               // what the implementation gets
};

// Built once and shared by both table tests. Each call takes the facade as an argument and
// captures nothing, so no row holds on to an engine from an earlier test.
const std::vector<Request>& Requests() {
  static const std::vector<Request> requests = {
      {"Init", [](VelaSDK& f) { f.Init(); }, {"VelaSDK: Init"}, {}, "Init"},
      {"ReportScore",
       [](VelaSDK& f) { f.ReportScore("HighScore", 5120); },
       {"VelaSDK: ReportScore"},
       {},
       "ReportScore [CgkIhighscore] 5120"},
      {"ReportScore of another board",
       [](VelaSDK& f) { f.ReportScore("Weekly", 7); },
       {"VelaSDK: ReportScore"},
       {},
       "ReportScore [] 7"},
      {"ShowLeaderboard",
       [](VelaSDK& f) { f.ShowLeaderboard(); },
       {"VelaSDK: ShowLeaderboard"},
       {},
       "ShowLeaderboard"},
      {"OnGameStart",
       [](VelaSDK& f) { f.OnGameStart(); },
       {"VelaSDK: OnGameStart"},
       {},
       "OnGameStart"},
      {"OnGameOver",
       [](VelaSDK& f) { f.OnGameOver("lost"); },
       {"VelaSDK: OnGameOver"},
       {},
       "OnGameOver lost"},
      {"OnGameResume",
       [](VelaSDK& f) { f.OnGameResume(); },
       {"VelaSDK: OnGameResume"},
       {},
       "OnGameResume"},
      {"OnGamePause",
       [](VelaSDK& f) { f.OnGamePause(); },
       {"VelaSDK: OnGamePause"},
       {},
       "OnGamePause"},
      {"ShowFullScreen",
       [](VelaSDK& f) { f.ShowFullScreen(); },
       {"VelaSDK: ShowFullScreen"},
       {},
       "ShowFullScreen"},
      {"ShowBanner true",
       [](VelaSDK& f) { f.ShowBanner(true); },
       {"VelaSDK: ShowBanner = True"},
       {},
       "ShowBanner on"},
      {"ShowBanner false",
       [](VelaSDK& f) { f.ShowBanner(false); },
       {"VelaSDK: ShowBanner = False"},
       {},
       "ShowBanner off"},
      {"ShowVideoReward",
       [](VelaSDK& f) { f.ShowVideoReward([](bool) {}); },
       {"VelaSDK: ShowVideoReward"},
       {},
       "ShowVideoReward"},
      {"IsVideoRewardReady",
       [](VelaSDK& f) { f.IsVideoRewardReady(); },
       {"VelaSDK: IsVideoRewardReady"},
       {},
       "IsVideoRewardReady"},
      {"Rate",
       [](VelaSDK& f) { f.Rate(); },
       {"VelaSDK: Rate"},
       {"VelaSDK: Rate", "VelaSDK: Rate Error"},
       "Rate"},
      {"Share", [](VelaSDK& f) { f.Share(); }, {"VelaSDK: Share"}, {}, "Share"},
      {"Like", [](VelaSDK& f) { f.Like(); }, {"VelaSDK: Like"}, {}, "Like"},
      {"TrackLevelCompleted",
       [](VelaSDK& f) { f.TrackLevelCompleted(3); },
       {"VelaSDK: TrackLevelCompleted"},
       {},
       "TrackLevelCompleted 3"},
  };
  return requests;
}

TEST_F(VelaSDKTest, EveryRequestWritesItsLineAndForwardsOnce) {
  Start(true);
  ASSERT_NE(impl(), nullptr);
  for (const Request& request : Requests()) {
    SCOPED_TRACE(request.name);
    // Drops the Init recorded at start and the previous row's call. The single expected element
    // below then proves that this request was forwarded exactly once.
    impl()->calls.clear();
    engine::LogCapture log(engine.log());
    request.call(*VelaSDK::instance);
    EXPECT_EQ(log.lines(), request.lines);
    EXPECT_THAT(impl()->calls, ElementsAre(request.forwarded));
  }
}

TEST_F(VelaSDKTest, WithoutAnImplementationEveryRequestIsOnlyLogged) {
  Start(false);
  ASSERT_NE(VelaSDK::instance, nullptr);
  EXPECT_EQ(VelaSDK::instance->velaObj(), nullptr);
  for (const Request& request : Requests()) {
    SCOPED_TRACE(request.name);
    // A new capture for each row keeps the lines of earlier requests out of the comparison.
    engine::LogCapture log(engine.log());
    request.call(*VelaSDK::instance);
    EXPECT_EQ(log.lines(), request.linesBare.empty() ? request.lines : request.linesBare);
  }
  // The table's own video callback does nothing and could not show an answer, so the request is
  // repeated here with one that counts.
  int called = 0;
  VelaSDK::instance->ShowVideoReward([&](bool) { ++called; });
  EXPECT_EQ(called, 0) << "nothing answers without an implementation";
  EXPECT_FALSE(VelaSDK::instance->IsVideoRewardReady());
  // Rate, Share and Like have all run in the loop above, so an empty list shows that the facade
  // opens no link by itself.
  EXPECT_THAT(platform.urls(), IsEmpty());
}

TEST_F(VelaSDKTest, AnswersComeFromTheImplementation) {
  Start(true);
  impl()->rewardReady = true;
  EXPECT_TRUE(VelaSDK::instance->IsVideoRewardReady());
  // Changing the answer between two calls catches a facade that remembers the first one instead of
  // asking again.
  impl()->rewardReady = false;
  EXPECT_FALSE(VelaSDK::instance->IsVideoRewardReady());
  std::vector<bool> answers;
  VelaSDK::instance->ShowVideoReward([&](bool rewarded) { answers.push_back(rewarded); });
  // No frame runs between the request and this check, so the answer has to pass through the facade
  // within the call.
  EXPECT_THAT(answers, ElementsAre(true));
}

// The name must match exactly: other case, a trailing space or an empty name gives an empty id.
// The last row shows that a real id passed as a name is not let through either.
TEST_F(VelaSDKTest, GetLeaderboardIdMapsOnlyHighScore) {
  const std::pair<std::string, std::string> rows[] = {
      {"HighScore", "CgkIhighscore"},
      {"highscore", ""},
      {"HighScore ", ""},
      {"", ""},
      {"Weekly", ""},
      {"CgkIhighscore", ""},
  };
  for (const auto& [name, id] : rows) {
    EXPECT_EQ(VelaSDK::GamePlatform::GetLeaderboardId(name), id) << "[" << name << "]";
  }
}

TEST_F(VelaSDKTest, ABuildThatConfiguresNoIdGetsTheBuiltInBoardForHighScore) {
  using GamePlatform = VelaSDK::GamePlatform;
  EXPECT_EQ(GamePlatform::HighScoreIdFor(""), GamePlatform::kBuiltInHighScoreId);
  EXPECT_EQ(GamePlatform::HighScoreIdFor("CgkIreal"), "CgkIreal") << "a real id stays as set";
  // Without this check, the first expectation would also hold if both sides were empty.
  EXPECT_FALSE(GamePlatform::kBuiltInHighScoreId.empty());
}

TEST_F(VelaSDKTest, StartingInitialisesTheFacadeAndItsImplementationOnce) {
  // Capturing begins before Start because the Init line is written during the first frame.
  engine::LogCapture log(engine.log());
  Start(true);
  EXPECT_THAT(log.lines(), ElementsAre("VelaSDK: Init"));
  EXPECT_THAT(impl()->calls, ElementsAre("Init"));
}

TEST_F(VelaSDKTest, OneFacadePerRunAcrossSceneReloads) {
  engine::LogCapture log(engine.log());
  Start(true);
  VelaSDK* first = VelaSDK::instance;
  ASSERT_NE(first, nullptr);
  RecordingVela* firstImpl = impl();
  ASSERT_NE(firstImpl, nullptr);
  // Both objects need the mark: the facade goes on using its implementation after a reload, so the
  // two must survive together.
  EXPECT_TRUE(first->gameObject().keptOnLoad());
  EXPECT_TRUE(firstImpl->gameObject().keptOnLoad());

  for (int reload = 1; reload <= 2; ++reload) {
    SCOPED_TRACE("reload " + std::to_string(reload));
    engine.ReloadFirstScene();
    engine::RunFrames(engine, 2);
    // The first scene already counted as one, so the counter is 2 after the first reload and 3
    // after the second.
    EXPECT_EQ(scenesBuilt, reload + 1) << "each reload builds a facade of its own";
    ASSERT_EQ(VelaSDK::instance, first);
    ASSERT_EQ(impl(), firstImpl);
    EXPECT_EQ(Alive(engine.scene(), "VelaSDK"), 1)
        << "the reloaded scene's facade destroyed itself";
    EXPECT_EQ(Alive(engine.scene(), "RecordingVela"), 1);
  }
  // The capture has been open since before the first scene, so one line covers all three facades
  // built.
  EXPECT_EQ(log.Count("VelaSDK: Init"), 1);
  EXPECT_THAT(firstImpl->calls, ElementsAre("Init"));
  VelaSDK::instance->TrackLevelCompleted(1);
  EXPECT_THAT(firstImpl->calls, ElementsAre("Init", "TrackLevelCompleted 1"));
}

TEST_F(VelaSDKTest, ASecondFacadeInTheSameSceneDestroysItself) {
  Start(true);
  VelaSDK* first = VelaSDK::instance;
  engine::GameObject& second = engine.scene().Create("VelaSDK");
  // The template is set before the frame in which the facade starts. Having one matters: with
  // none, the count of a single RecordingVela below would say nothing about whether a surplus
  // facade makes its implementation.
  second.AddComponent<VelaSDK>().velaPrefab = RecordingTemplate();
  engine::RunFrames(engine, 1);
  EXPECT_EQ(VelaSDK::instance, first);
  EXPECT_EQ(Alive(engine.scene(), "VelaSDK"), 1);
  EXPECT_EQ(Alive(engine.scene(), "RecordingVela"), 1) << "it made no implementation";
}

// Uses no fixture because each engine must be destroyed inside the loop. The second pass begins
// with a null instance only if the first engine's end cleared it.
TEST(VelaSDKRunTest, TheFacadeIsGoneWithItsRun) {
  for (int run = 0; run < 2; ++run) {
    engine::HeadlessPlatform platform;
    engine::Engine engine(platform);
    engine.LoadFirstScene(
        [](engine::Scene& scene) { scene.Create("VelaSDK").AddComponent<VelaSDK>(); });
    EXPECT_EQ(VelaSDK::instance, nullptr) << "not before it starts";
    engine::RunFrames(engine, 1);
    ASSERT_NE(VelaSDK::instance, nullptr) << "run " << run << " has its own facade";
    EXPECT_EQ(&VelaSDK::instance->engine(), &engine);
  }
  // The last engine went out of scope with the loop body, so nothing may still be registered here.
  EXPECT_EQ(VelaSDK::instance, nullptr);
}

}  // namespace
}  // namespace phom
