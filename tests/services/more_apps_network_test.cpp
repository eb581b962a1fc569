// The more-apps panel against a feed server of the test's own on 127.0.0.1: filling both boxes,
// icons, links, and every way the feed or an icon can fail while the game goes on.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>
#include <nlohmann/json.hpp>
#include <set>
#include <thread>

#include "engine/engine.h"
#include "engine/headless/headless_platform.h"
#include "engine/headless/run_loop.h"
#include "fake_screen.h"
#include "icon_fixture.h"
#include "services/more_apps/more_apps_controller.h"
#include "test_server.h"

namespace phom::more_apps {
namespace {

using namespace std::chrono_literals;
using testing::Body;
using testing::Drip;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using testing::Endless;
using testing::FakeScreen;
using ::testing::HasSubstr;
using testing::Hold;
using testing::IconBytes;
using testing::IconFormat;
using testing::Redirect;
using testing::RefusingPort;
using testing::Reply;
using testing::Status;
using testing::TestServer;

const std::vector<std::string> kSceneLinks = {"com.vela.scene0", "com.vela.scene1"};

// A record whose icon is served at /icon/<name> as a PNG `side` pixels square.
CrossData Record(const std::string& name, const std::string& package = "") {
  CrossData record;
  record.name = name;
  record.name_vi = "Trò " + name;
  record.packageUrl = package.empty() ? "com.vela." + name : package;
  record.icon128 = "/icon/" + name;
  return record;
}

class MoreAppsNetworkTest : public ::testing::Test {
 protected:
  static constexpr std::uint64_t kSeed = 2024;

  MoreAppsNetworkTest() { Attach(6, 6); }
  // Held replies give way first, so the engine's wait for its workers ends.
  ~MoreAppsNetworkTest() override { server.OpenGate(); }

  void Attach(int slots0, int slots1) {
    screen = std::make_unique<FakeScreen>(slots0, slots1);
    panel.screen = screen.get();
  }

  // Serves the feed at /feed with each record's icon address made absolute; a record whose
  // icon has no reply yet gets a PNG whose side tells the records apart.
  void ServeFeed(std::vector<CrossData> records) {
    nlohmann::json list = nlohmann::json::array();
    int side = 4;
    for (CrossData& record : records) {
      if (!record.icon128.empty() && record.icon128[0] == '/') {
        if (!served_.contains(record.icon128)) {
          Icon(record.icon128, Body(IconBytes(side, side), "image/png"));
        }
        record.icon128 = server.Url(record.icon128);
      }
      ++side;
      nlohmann::json item = {
          {"name", record.name}, {"name_vi", record.name_vi}, {"packageUrl", record.packageUrl}};
      if (!record.icon128.empty()) item["icon128"] = record.icon128;
      list.push_back(item);
    }
    server.Serve("/feed", Body(nlohmann::json{{"result", true}, {"crossData", list}}.dump()));
    feed_ = std::move(records);
  }
  void Icon(const std::string& path, Reply reply) {
    served_.insert(path);
    server.Serve(path, std::move(reply));
  }

  void Load(const std::string& url) {
    panel.feedUrl = url;
    panel.LoadDataMoreApp();
    Settle(4);
  }
  // Frames, each after the transfers started so far have ended, as a headless run does with
  // the engine's workers.
  void Settle(int frames) {
    for (int i = 0; i < frames; ++i) {
      panel.transfers().WaitIdle();
      engine::RunFrames(engine, 1);
    }
  }

  // The records in the order the panel shows them: the same shuffle from a second random
  // source with the engine's seed (the panel makes the engine's first draws).
  std::vector<CrossData> Shown() const {
    App app{true, "", feed_};
    engine::Random probe(kSeed);
    app.ShuffleApps(probe);
    return app.crossData;
  }

  // A feed of eight records whose icon requests the server holds unanswered; returns once as
  // many are held at once as the engine has workers, enough to take them all had the icons
  // shared them. The panel would wait longer than the server holds them.
  void HangEightIcons() {
    Attach(8, 8);
    panel.limits.icon.totalTimeout = 180s;
    std::vector<CrossData> records;
    for (char c = 'a'; c < 'a' + 8; ++c) {
      records.push_back(Record(std::string(1, c)));
      Icon(records.back().icon128, Hold(IconBytes(8, 8), "image/png"));
    }
    ServeFeed(records);
    panel.feedUrl = server.Url("/feed");
    panel.LoadDataMoreApp();
    panel.transfers().WaitIdle();  // the feed alone is in flight
    // The feed is shown and its icon requests sent, without waiting on any workers.
    engine::RunFrames(engine, 1, {.syncWorkers = false});
    ASSERT_EQ(screen->boxes[0][7].name, Shown()[7].name_vi);
    ASSERT_TRUE(server.AwaitHeld(engine::Workers::kMaxThreads));
  }

  void ExpectSceneState() {
    EXPECT_FALSE(screen->captionShown);
    for (int box = 0; box < 2; ++box) {
      for (int slot = 0; slot < screen->SlotCount(box); ++slot) {
        EXPECT_TRUE(screen->Untouched(box, slot)) << "box " << box << " slot " << slot;
      }
    }
    EXPECT_EQ(panel.arrLinkMoreApps, kSceneLinks);
  }

  TestServer server;
  RefusingPort refusing;
  std::unique_ptr<FakeScreen> screen;
  engine::HeadlessPlatform platform;
  engine::Engine engine{platform, kSeed};
  engine::LogCapture log{engine.log()};
  MoreAppsController& panel = [this]() -> MoreAppsController& {
    auto& made = engine.scene().Create("UI").AddComponent<MoreAppsController>();
    made.limits.feed = {1000ms, 2000ms, 64 * 1024};
    made.limits.icon = {1000ms, 2000ms, 16 * 1024};
    made.arrLinkMoreApps = kSceneLinks;
    return made;
  }();

 private:
  std::vector<CrossData> feed_;
  std::set<std::string> served_;
};

TEST_F(MoreAppsNetworkTest, ThreeRecordsFillSlotsZeroToTwoOfBothBoxesAlike) {
  ServeFeed({Record("a"), Record("b"), Record("c")});
  Load(server.Url("/feed"));

  const std::vector<CrossData> shown = Shown();
  EXPECT_TRUE(screen->captionShown);
  for (int box = 0; box < 2; ++box) {
    for (int k = 0; k < 3; ++k) {
      const testing::FakeSlot& slot = screen->boxes[box][k];
      EXPECT_EQ(slot.name, shown[k].name_vi) << "box " << box << " slot " << k;
      ASSERT_TRUE(slot.icon) << "box " << box << " slot " << k;
      EXPECT_EQ(slot.icon->type, IconType::kPng);
      // Icons were made 4, 5, 6 pixels square in feed order.
      const int side = 4 + (shown[k].name[0] - 'a');
      EXPECT_EQ(slot.icon->image.width, side);
      EXPECT_EQ(slot.icon->image.height, side);
    }
    for (int k = 3; k < 6; ++k) EXPECT_TRUE(screen->Untouched(box, k)) << "slot " << k;
  }
  EXPECT_THAT(panel.arrLinkMoreApps, ElementsAre(shown[0].packageUrl, shown[1].packageUrl,
                                                 shown[2].packageUrl, "", "", "", "", ""));
  for (int k = 0; k < 3; ++k) panel.onClickApp(k);
  EXPECT_THAT(platform.urls(), ElementsAre("market://details?id=" + shown[0].packageUrl,
                                           "market://details?id=" + shown[1].packageUrl,
                                           "market://details?id=" + shown[2].packageUrl));
}

TEST_F(MoreAppsNetworkTest, ARecordWithoutAnIconLeavesItsSlotAndTheNextRecordTakesTheNextSlot) {
  CrossData missing = Record("b");
  missing.icon128 = "";
  CrossData emptied = Record("d");
  emptied.icon128 = "";
  ServeFeed({Record("a"), missing, Record("c"), emptied, Record("e")});
  Load(server.Url("/feed"));

  const std::vector<CrossData> shown = Shown();
  // The seed puts a record without an icon before one with an icon, so a panel that closed
  // the gap would show up here.
  bool gapBeforeIcon = false;
  for (int k = 0; k < 5; ++k) {
    for (int later = k + 1; later < 5; ++later) {
      gapBeforeIcon |= shown[k].icon128.empty() && !shown[later].icon128.empty();
    }
  }
  ASSERT_TRUE(gapBeforeIcon);
  for (int box = 0; box < 2; ++box) {
    for (int k = 0; k < 5; ++k) {
      if (shown[k].icon128.empty()) {
        EXPECT_TRUE(screen->Untouched(box, k)) << "slot " << k;
        EXPECT_EQ(panel.arrLinkMoreApps[k], "") << "slot " << k;
      } else {
        EXPECT_EQ(screen->boxes[box][k].name, shown[k].name_vi) << "slot " << k;
        EXPECT_TRUE(screen->boxes[box][k].icon) << "slot " << k;
        EXPECT_EQ(panel.arrLinkMoreApps[k], shown[k].packageUrl) << "slot " << k;
      }
    }
    EXPECT_TRUE(screen->Untouched(box, 5));
  }
}

TEST_F(MoreAppsNetworkTest, OneRecordIsShownAsItIsAndTwoAsTheShuffleDrew) {
  ServeFeed({Record("a")});
  Load(server.Url("/feed"));
  EXPECT_EQ(screen->boxes[0][0].name, "Trò a");
  EXPECT_EQ(screen->boxes[1][0].name, "Trò a");
  EXPECT_TRUE(screen->Untouched(0, 1));

  Attach(6, 6);
  ServeFeed({Record("a"), Record("b")});
  Load(server.Url("/feed"));
  // The first feed drew nothing, so this one makes the engine's first draw.
  const std::vector<CrossData> shown = Shown();
  for (int box = 0; box < 2; ++box) {
    EXPECT_EQ(screen->boxes[box][0].name, shown[0].name_vi);
    EXPECT_EQ(screen->boxes[box][1].name, shown[1].name_vi);
  }
}

TEST_F(MoreAppsNetworkTest, EachBoxFillsUpToItsSizeAndNoBoxPastEightSlots) {
  Attach(10, 3);
  std::vector<CrossData> records;
  for (char c = 'a'; c <= 'j'; ++c) records.push_back(Record(std::string(1, c)));
  ServeFeed(records);
  Load(server.Url("/feed"));

  const std::vector<CrossData> shown = Shown();
  for (int k = 0; k < 8; ++k) {
    EXPECT_EQ(screen->boxes[0][k].name, shown[k].name_vi) << "slot " << k;
    EXPECT_TRUE(screen->boxes[0][k].icon) << "slot " << k;
    EXPECT_EQ(panel.arrLinkMoreApps[k], shown[k].packageUrl) << "slot " << k;
  }
  EXPECT_TRUE(screen->Untouched(0, 8));
  EXPECT_TRUE(screen->Untouched(0, 9));
  for (int k = 0; k < 3; ++k) EXPECT_EQ(screen->boxes[1][k].name, shown[k].name_vi);
  EXPECT_EQ(panel.arrLinkMoreApps.size(), 8u);
}

// Each way the feed can fail hides the caption and keeps the scene's slots and links, and the
// game keeps running.
struct FeedFailure {
  const char* name;
  std::function<std::string(TestServer&, const RefusingPort&)> url;
  const char* reason;
};
void PrintTo(const FeedFailure& row, std::ostream* out) { *out << row.name; }

class FeedFailureTest : public MoreAppsNetworkTest,
                        public ::testing::WithParamInterface<FeedFailure> {};

TEST_P(FeedFailureTest, HidesTheCaptionAndKeepsTheSceneSlots) {
  server.Serve("/slow", Hold("{}"));
  server.Serve("/error", Status(500, R"({"crossData": [{"name_vi": "x", "icon128": "/i"}]})"));
  server.Serve("/malformed", Body(R"({"crossData": [{"name_vi": "x", "icon128": )"));
  server.Serve("/array", Body(R"([{"name_vi": "x", "icon128": "/i"}])"));
  server.Serve("/endless", Endless());
  server.Serve("/hop/0", Body(R"({"crossData": []})"));
  for (int hop = 1; hop <= 4; ++hop) {
    server.Serve("/hop/" + std::to_string(hop), Redirect("/hop/" + std::to_string(hop - 1)));
  }
  server.Serve("/to-file", Redirect("file:///etc/hostname"));

  Load(GetParam().url(server, refusing));
  ExpectSceneState();
  EXPECT_EQ(log.Count(std::string("MoreApps: no feed (") + GetParam().reason), 1);

  Settle(30);
  EXPECT_EQ(panel.routineCount(), 0);
  EXPECT_EQ(panel.transfers().running(), 0);
  EXPECT_TRUE(engine.isPlaying());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FeedFailureTest,
    ::testing::Values(
        FeedFailure{"ConnectionRefused", [](auto&, auto& r) { return r.Url("/feed"); },
                    "no connection"},
        FeedFailure{"Timeout", [](auto& s, auto&) { return s.Url("/slow"); }, "timed out"},
        FeedFailure{"Status500", [](auto& s, auto&) { return s.Url("/error"); }, "HTTP status 500"},
        FeedFailure{"MalformedJson", [](auto& s, auto&) { return s.Url("/malformed"); },
                    "the feed is not JSON"},
        FeedFailure{"NotAnObject", [](auto& s, auto&) { return s.Url("/array"); },
                    "the feed is not a JSON object"},
        FeedFailure{"OversizeChunkedBody", [](auto& s, auto&) { return s.Url("/endless"); },
                    "larger than 65536 bytes"},
        FeedFailure{"FourRedirects", [](auto& s, auto&) { return s.Url("/hop/4"); },
                    "more than 3 redirects"},
        FeedFailure{"FileScheme", [](auto&, auto&) { return std::string("file:///etc/hostname"); },
                    "not an http or https address"},
        FeedFailure{"RedirectToFile", [](auto& s, auto&) { return s.Url("/to-file"); },
                    "not an http or https address"}),
    [](const ::testing::TestParamInfo<FeedFailure>& row) { return std::string(row.param.name); });

TEST_F(MoreAppsNetworkTest, ThreeRedirectsAreFollowed) {
  ServeFeed({Record("a")});
  server.Serve("/hop/0", Redirect("/feed"));
  for (int hop = 1; hop <= 2; ++hop) {
    server.Serve("/hop/" + std::to_string(hop), Redirect("/hop/" + std::to_string(hop - 1)));
  }
  Load(server.Url("/hop/2"));
  EXPECT_TRUE(screen->captionShown);
  EXPECT_EQ(screen->boxes[0][0].name, "Trò a");
}

TEST_F(MoreAppsNetworkTest, BrokenIconsLeaveTheirSlotButNotTheirNameOrLink) {
  Attach(8, 8);
  std::string brokenPng = IconBytes(16, 16).substr(0, 40);  // a whole header, then nothing
  Icon("/icon/png", Body(IconBytes(16, 16)));
  Icon("/icon/jpeg", Body(IconBytes(20, 10, IconFormat::kJpeg), "image/jpeg"));
  Icon("/icon/html", Body("<html>404</html>", "image/png"));
  Icon("/icon/brokenpng", Body(brokenPng, "image/png"));
  Icon("/icon/gif", Body("GIF89a\x10\x00\x10\x00\x80\x00\x00", "image/gif"));
  Icon("/icon/endless", Endless());
  Icon("/icon/huge", Body(IconBytes(600, 600), "image/png"));
  CrossData local = Record("file");
  local.icon128 = "file:///etc/hostname";
  ServeFeed({Record("png"), Record("jpeg"), Record("html"), Record("brokenpng"), Record("gif"),
             Record("endless"), Record("huge"), local});
  Load(server.Url("/feed"));

  EXPECT_TRUE(screen->captionShown);
  for (int box = 0; box < 2; ++box) {
    for (const CrossData& record : Shown()) {
      const testing::FakeSlot* slot = screen->Named(box, record.name_vi);
      ASSERT_NE(slot, nullptr) << record.name;
      const bool good = record.name == "png" || record.name == "jpeg";
      EXPECT_EQ(slot->icon.has_value(), good) << record.name;
    }
  }
  const testing::FakeSlot* jpeg = screen->Named(0, "Trò jpeg");
  ASSERT_TRUE(jpeg->icon);
  EXPECT_EQ(jpeg->icon->type, IconType::kJpeg);
  EXPECT_EQ(jpeg->icon->image.width, 20);
  EXPECT_EQ(jpeg->icon->image.height, 10);
  for (const std::string& link : panel.arrLinkMoreApps) EXPECT_THAT(link, HasSubstr("com.vela."));
  for (const char* reason :
       {"not a PNG or JPEG picture", "the picture does not decode", "larger than 16384 bytes",
        "larger than 512 pixels a side", "not an http or https address"}) {
    EXPECT_GE(log.Count(reason), 1) << reason;
  }
}

TEST_F(MoreAppsNetworkTest, HostilePackageIdsNeverBecomeLinks) {
  Attach(8, 8);
  const std::vector<std::string> ids = {"com.vela.phom",
                                        "com.x; rm -rf /",
                                        "../../etc/passwd",
                                        "com.x\nMoreApps: forged",
                                        "javascript:alert(1)",
                                        "com.x&referrer=a",
                                        "1bad",
                                        "com.ok_2"};
  std::vector<CrossData> records;
  for (std::size_t i = 0; i < ids.size(); ++i) {
    records.push_back(Record(std::string(1, static_cast<char>('a' + i)), ids[i]));
  }
  ServeFeed(records);
  Load(server.Url("/feed"));

  const std::vector<CrossData> shown = Shown();
  std::vector<std::string> opened;
  for (int k = 0; k < 8; ++k) {
    const bool plain = shown[k].packageUrl == "com.vela.phom" || shown[k].packageUrl == "com.ok_2";
    EXPECT_EQ(panel.arrLinkMoreApps[k], plain ? shown[k].packageUrl : "") << k;
    EXPECT_EQ(screen->boxes[0][k].name, shown[k].name_vi) << "the slot keeps its name";
    EXPECT_TRUE(screen->boxes[0][k].icon) << "and its icon";
    if (plain) opened.push_back("market://details?id=" + shown[k].packageUrl);
    panel.onClickApp(k);
  }
  EXPECT_THAT(platform.urls(), ElementsAreArray(opened));
  EXPECT_EQ(log.Count("is not a plain dotted identifier"), 6);
  EXPECT_EQ(log.Count(R"("com.x\nMoreApps: forged")"), 1) << "quoted, not taken as a line";
  for (const std::string& line : log.lines()) EXPECT_FALSE(line.starts_with("MoreApps: forged"));
}

TEST_F(MoreAppsNetworkTest, IconsThatHangLeaveTheEnginesWorkersFreeForTheTable) {
  HangEightIcons();
  // The table's work: more tasks than there are workers, as a deal posts over a few turns.
  constexpr int kTasks = 2 * engine::Workers::kMaxThreads;
  std::mutex mutex;
  std::condition_variable ran;
  int finished = 0;
  for (int i = 0; i < kTasks; ++i) {
    engine.workers().Run([&] {
      std::lock_guard lock(mutex);
      ++finished;
      ran.notify_all();
    });
  }
  {
    // A guard against a hang only: shared workers would stay taken until the server answers.
    std::unique_lock lock(mutex);
    EXPECT_TRUE(ran.wait_for(lock, 20s, [&] { return finished == kTasks; }))
        << finished << " of " << kTasks << " table tasks ran";
  }
  engine.workers().WaitIdle();
  EXPECT_EQ(server.held(), engine::Workers::kMaxThreads) << "while the icons still hang";
  engine::RunFrames(engine, 5, {.syncWorkers = false});
  for (int box = 0; box < 2; ++box) {
    for (int k = 0; k < 8; ++k) EXPECT_FALSE(screen->boxes[box][k].icon) << "slot " << k;
  }
  EXPECT_TRUE(engine.isPlaying());
}

// The panel going (a scene reload) while its icons hang: it cancels them instead of waiting for
// the server, and replies that come afterwards reach nothing.
TEST_F(MoreAppsNetworkTest, ASceneReloadWhileIconsHangLeavesAtOnceAndTheLateRepliesReachNothing) {
  HangEightIcons();
  engine.ReloadFirstScene();
  engine::RunFrames(engine, 1, {.syncWorkers = false});  // the panel goes in this frame
  EXPECT_EQ(server.held(), engine::Workers::kMaxThreads) << "the server has not answered yet";
  server.OpenGate();
  ASSERT_TRUE(server.AwaitNoneHeld());
  engine::RunFrames(engine, 10);
  for (int box = 0; box < 2; ++box) {
    for (int k = 0; k < 8; ++k) EXPECT_FALSE(screen->boxes[box][k].icon) << "slot " << k;
  }
  EXPECT_EQ(log.Count("MoreApps: icon"), 0);
}

TEST_F(MoreAppsNetworkTest, ASceneReloadDuringASlowFeedCancelsItAndDropsItsResult) {
  server.Serve("/drip", Drip());
  panel.limits.feed.totalTimeout = 20s;
  panel.feedUrl = server.Url("/drip");
  panel.LoadDataMoreApp();
  engine::RunFrames(engine, 2, {.syncWorkers = false});
  ASSERT_TRUE(server.AwaitRequest("/drip"));
  engine.ReloadFirstScene();
  engine::RunFrames(engine, 1, {.syncWorkers = false});
  // The body would drip for 30 s and the fetch allow 20 s; the hang-up comes at once instead.
  for (int i = 0; i < 500 && !server.clientLeft(); ++i) std::this_thread::sleep_for(10ms);
  EXPECT_TRUE(server.clientLeft());
  engine::RunFrames(engine, 5);
  EXPECT_TRUE(screen->captionShown);
  EXPECT_TRUE(screen->Untouched(0, 0));
  EXPECT_EQ(log.Count("MoreApps:"), 0);
}

TEST_F(MoreAppsNetworkTest, AQuitCancelsTheFeedSoTheEngineNeedNotWaitForIt) {
  server.Serve("/slow", Hold(R"({"crossData": []})"));
  panel.limits.feed.totalTimeout = 20s;
  panel.feedUrl = server.Url("/slow");
  panel.LoadDataMoreApp();
  engine::RunFrames(engine, 1, {.syncWorkers = false});
  engine.Quit();
  engine.Step(1.0 / 60);
  panel.transfers().WaitIdle();  // ends long before the server would answer
  engine.Step(1.0 / 60);
  EXPECT_EQ(log.Count("MoreApps: no feed (cancelled)"), 1);
}

}  // namespace
}  // namespace phom::more_apps
