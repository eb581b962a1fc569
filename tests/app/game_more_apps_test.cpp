// The more-apps list in the game's window, fed by an HTTP server of the test's own: both boxes
// of eight slots show the apps' icons and names, a slot opens its app's store page, and without
// a feed the other-games strip of the start menu is not there.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/temp_dir.h"
#include "game_fixture.h"
#include "presentation/ui_controller.h"
#include "services/icon_fixture.h"
#include "services/more_apps/feed.h"
#include "services/test_server.h"

namespace phom::scene::testing {
namespace {

constexpr int kApps = 10;

bool IsIconRed(engine::Rgba c) { return c.r > 170 && c.g < 80 && c.b < 80; }

struct Feed {
  bool holdIcons = false;   // the server holds every icon request unanswered
  std::string firstName{};  // app 0's name instead of "Game 0"
};

class GameMoreAppsTest : public ::testing::Test {
 protected:
  void ServeFeed(Feed feed = {}) {
    nlohmann::json list = nlohmann::json::array();
    for (int i = 0; i < kApps; ++i) {
      const std::string icon = "/icon" + std::to_string(i) + ".png";
      const std::string png = phom::testing::IconBytes(64, 64);
      server.Serve(icon, feed.holdIcons ? phom::testing::Hold(png, "image/png")
                                        : phom::testing::Body(png, "image/png"));
      const bool named = i == 0 && !feed.firstName.empty();
      list.push_back({{"name", "app"},
                      {"name_vi", named ? feed.firstName : "Game " + std::to_string(i)},
                      {"packageUrl", "com.example.app" + std::to_string(i)},
                      {"icon128", server.Url(icon)}});
    }
    server.Serve("/z/phom",
                 phom::testing::Body(nlohmann::json{{"result", true}, {"crossData", list}}.dump()));
  }
  static int ActiveSlots(const engine::GameObject* box) {
    int active = 0;
    for (int i = 0; i < box->childCount(); ++i) active += box->child(i)->activeSelf() ? 1 : 0;
    return active;
  }

  engine::testing::TempDir dir;
  phom::testing::TestServer server;
};

TEST_F(GameMoreAppsTest, BothBoxesShowTheFeedsAppsAndASlotOpensItsStorePage) {
  ServeFeed();
  GameRun run(dir / "prefs.sqlite", {.feedUrl = server.Url("/z/phom")});
  ASSERT_TRUE(run.ok());
  UIController& ui = run.ui();
  ASSERT_TRUE(run.FramesUntil(
      [&] { return ActiveSlots(ui.boxMoreApps) == 8 && ActiveSlots(ui.boxMoreApps2) == 8; }, 600));
  ASSERT_NE(run.engine().scene().Find("txtGameKhac"), nullptr) << "the strip stays";
  run.Frames(20);
  run.Save("start_menu_with_apps");
  // The start menu's strip draws the icons.
  EXPECT_TRUE(IsIconRed(run.At(ui.boxMoreApps2->child(5)->position())));

  ui.onClickMoreApp();
  run.Frames(20);
  run.Save("more_apps");
  engine::GameObject& slot = *ui.boxMoreApps->child(3);
  EXPECT_TRUE(IsIconRed(run.At(slot.position())));
  const std::string name = slot.child(0)->GetComponent<engine::TextLabel>()->text();
  ASSERT_TRUE(name.starts_with("Game ")) << name;
  EXPECT_EQ(ui.boxMoreApps2->child(3)->child(0)->GetComponent<engine::TextLabel>()->text(), name)
      << "slot k of either box is the same app";
  run.Tap(slot);
  run.Frames(1);
  EXPECT_THAT(run.platform().urls(),
              ::testing::ElementsAre("market://details?id=com.example.app" + name.substr(5)));
  run.Back();
  run.Frames(20);
  EXPECT_FALSE(engine::IsShowing(ui.MoreAppPanel));
}

// A server that takes the icon requests and never answers them: the computer seats still
// think on the engine's workers, so the deal goes on while every icon hangs.
TEST_F(GameMoreAppsTest, IconsThatNeverArriveDoNotHoldUpTheDeal) {
  ServeFeed({.holdIcons = true});
  GameRun run(dir / "prefs.sqlite",
              {.start = true, .autoplay = true, .feedUrl = server.Url("/z/phom")});
  ASSERT_TRUE(run.ok());
  // Longer than the server holds a request, so only the server ends the wait.
  run.scene().moreApps->limits.icon.totalTimeout = std::chrono::seconds(180);
  ASSERT_TRUE(run.FramesUntil([&] { return server.held() == engine::Workers::kMaxThreads; }, 600));
  // As many icons hang as the engine has workers; a few turns are played meanwhile.
  ASSERT_TRUE(run.FramesUntil([&] { return run.ui().txtSoBai->text() == "12"; }, 3000));
  EXPECT_EQ(server.held(), engine::Workers::kMaxThreads) << "the icons still hang";
  EXPECT_EQ(ActiveSlots(run.ui().boxMoreApps), 0);
}

// A name as long as the feed's size cap allows (240 KB of "ơ") is shown cut to its first
// characters; the frame with it draws as any other.
TEST_F(GameMoreAppsTest, AnAppNameAsLongAsTheFeedAllowsIsShownCut) {
  std::string huge;
  for (int i = 0; i < 120000; ++i) huge += "ơ";
  ServeFeed({.firstName = huge});
  GameRun run(dir / "prefs.sqlite", {.feedUrl = server.Url("/z/phom")});
  ASSERT_TRUE(run.ok());
  UIController& ui = run.ui();
  ASSERT_TRUE(run.FramesUntil(
      [&] { return ActiveSlots(ui.boxMoreApps) == 8 && ActiveSlots(ui.boxMoreApps2) == 8; }, 600));
  ui.onClickMoreApp();
  run.Frames(20);
  run.Save("more_apps_long_name");
  std::string cut;
  for (std::size_t i = 0; i < more_apps::kMaxNameCharacters; ++i) cut += "ơ";
  int shownCut = 0;
  for (engine::GameObject* box : {ui.boxMoreApps, ui.boxMoreApps2}) {
    for (int k = 0; k < box->childCount(); ++k) {
      const std::string& name = box->child(k)->child(0)->GetComponent<engine::TextLabel>()->text();
      EXPECT_TRUE(name == cut || name.size() <= 2 * more_apps::kMaxNameCharacters) << k;
      shownCut += name == cut ? 1 : 0;
    }
  }
  EXPECT_EQ(shownCut, 2) << "app 0 is one of the eight shown, in both boxes";
}

TEST_F(GameMoreAppsTest, WithoutAFeedTheStartMenuHasNoOtherGamesStrip) {
  server.Serve("/z/phom", phom::testing::Status(500, "{}"));
  GameRun run(dir / "prefs.sqlite", {.feedUrl = server.Url("/z/phom")});
  ASSERT_TRUE(run.ok());
  ASSERT_TRUE(
      run.FramesUntil([&] { return run.engine().scene().Find("txtGameKhac") == nullptr; }, 600));
  EXPECT_EQ(ActiveSlots(run.ui().boxMoreApps), 0);
}

}  // namespace
}  // namespace phom::scene::testing
