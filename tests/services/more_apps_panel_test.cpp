// The panel's handlers and the cases that never reach the network.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/engine.h"
#include "engine/headless/headless_platform.h"
#include "engine/headless/run_loop.h"
#include "fake_screen.h"
#include "services/more_apps/more_apps_controller.h"

namespace phom::more_apps {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Drives the more-apps panel's handlers directly, with no frames run first, and checks what
// reaches its three outlets: the fake screen, the urls opened on the headless platform and the
// engine's log. The fixture wires the panel to that screen and gives it three links, one usable,
// one empty and one with a space in it. Each test then changes what it needs on the panel before
// calling a handler.
class MoreAppsPanelTest : public ::testing::Test {
 protected:
  MoreAppsPanelTest() {
    panel.screen = &screen;
    panel.arrLinkMoreApps = {"com.vela.scene", "", "com.bad link"};
  }

  testing::FakeScreen screen{6, 6};
  engine::HeadlessPlatform platform;
  // Declaration order matters here: engine is built on platform, and log and panel both come out
  // of engine.
  engine::Engine engine{platform};
  engine::LogCapture log{engine.log()};
  MoreAppsController& panel = engine.scene().Create("UI").AddComponent<MoreAppsController>();
};

TEST_F(MoreAppsPanelTest, OpeningAndClosingShowAndHideTheOverlayFirst) {
  panel.onClickMoreApp();
  panel.onClickExitMoreApp();
  EXPECT_THAT(screen.navigation, ElementsAre("show Overlay", "show MoreAppPanel", "hide Overlay",
                                             "hide MoreAppPanel"));
}

TEST_F(MoreAppsPanelTest, ATapOpensTheStoreLinkOfThatSlotOnly) {
  // With three links, slot 3 is the first index past the end and -1 the one before the start.
  for (int slot : {-1, 0, 1, 2, 3, 8, 1000}) panel.onClickApp(slot);
  EXPECT_THAT(platform.urls(), ElementsAre("market://details?id=com.vela.scene"));
  EXPECT_EQ(log.Count("has no store link"), 2);  // slots 1 and 2; the rest are outside
}

TEST_F(MoreAppsPanelTest, AnEmptyFeedAddressHidesTheCaptionAtOnceWithoutANetworkCall) {
  panel.feedUrl = "";
  panel.LoadDataMoreApp();
  EXPECT_FALSE(screen.captionShown);
  EXPECT_EQ(engine.workers().running(), 0);
  EXPECT_EQ(log.Count("MoreApps: no feed (no feed address)"), 1);
  // Three frames give any late result the chance to change the links or boxes before they are
  // checked.
  engine::RunFrames(engine, 3);
  EXPECT_THAT(panel.arrLinkMoreApps, ElementsAre("com.vela.scene", "", "com.bad link"));
  for (int box = 0; box < 2; ++box) {
    for (int slot = 0; slot < 6; ++slot) EXPECT_TRUE(screen.Untouched(box, slot));
  }
}

TEST_F(MoreAppsPanelTest, WithoutAScreenNothingIsLoaded) {
  panel.screen = nullptr;
  panel.LoadDataMoreApp();
  panel.onClickMoreApp();
  EXPECT_EQ(engine.workers().running(), 0);
  // Two handlers were called, yet the message is expected once.
  EXPECT_EQ(log.Count("no screen to fill"), 1);
  EXPECT_THAT(screen.navigation, IsEmpty());
}

}  // namespace
}  // namespace phom::more_apps
