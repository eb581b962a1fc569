/*
 * Checks how a screen tap finds its object, how long a back key press lasts, and how the camera
 * converts between pixels and world units. Tap tests lay out overlapping cards, send a tap through
 * the camera into the engine's input, run a frame and read which Recorder noted it in the shared
 * call list. The shape test instead asks FrontmostAt directly, and the camera test needs no
 * engine.
 */
#include "engine/input.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine_fixture.h"

namespace phom::engine {
namespace {

using ::testing::ElementsAre;
using testing::EngineTest;
using testing::Recorder;

const Sprite kCard{"card", {1.0f, 1.5f}};

class InputTest : public EngineTest {
 protected:
  InputTest() {
    // With the size set below, one world unit is 100 pixels (1000 / 10), so world (0.3, 0) is
    // tapped at pixel (830, 500).
    engine.camera().SetScreenSize(1600, 1000);
    engine.camera().SetOrthographicSize(5);  // 16 x 10 world units, centred on (0, 0)
  }

  GameObject& Card(const std::string& name, Vector3 at, int order) {
    GameObject& card = engine.scene().Create(name);
    card.SetPosition(at);
    card.AddComponent<SpriteRenderer>(kCard).SetSortingOrder(order);
    // Given no size, the area takes its extent from the sprite.
    card.AddComponent<TouchArea>();
    card.AddComponent<Recorder>(calls, name);
    return card;
  }

  // Taps the world point through its screen pixel, as a player would.
  void TapWorld(Vector2 world) {
    const Vector3 screen = engine.camera().WorldToScreen({world.x, world.y, 0});
    engine.input().Tap({screen.x, screen.y});
    // Tap only reports the input; OnTap is called during a frame, so one must run before Taps is
    // read.
    Frames(1);
  }

  std::vector<std::string> Taps() {
    std::vector<std::string> only;
    // Take empties the shared list, so each call sees only the taps since the one before, and
    // other moments such as Update are dropped.
    for (const std::string& call : Take()) {
      if (call.ends_with(".OnTap")) only.push_back(call);
    }
    return only;
  }
};

TEST_F(InputTest, ATapGoesToTheFrontMostCardUnderIt) {
  // The highest order is created second, so neither the first nor the last card created could win
  // by position in the scene.
  Card("back", {0, 0, 0}, 1);
  Card("front", {0.5f, 0, -1}, 3);
  Card("middle", {0.25f, 0, 0}, 2);
  TapWorld({0.3f, 0});  // under all three
  EXPECT_THAT(Taps(), ElementsAre("front.OnTap"));
  TapWorld({-0.4f, 0.7f});  // only the back card reaches there
  EXPECT_THAT(Taps(), ElementsAre("back.OnTap"));
  TapWorld({5, 5});
  EXPECT_THAT(Taps(), ElementsAre());
}

TEST_F(InputTest, EqualDrawOrderGoesToTheNearerThenTheLaterObject) {
  // With all orders at 5, z -2 beats z 0, and creation order settles the tie between the two at
  // -2.
  Card("far", {0, 0, 0}, 5);
  Card("near", {0, 0, -2}, 5);
  Card("near later", {0, 0, -2}, 5);
  TapWorld({0, 0});
  EXPECT_THAT(Taps(), ElementsAre("near later.OnTap"));
}

TEST_F(InputTest, InactiveObjectsDisabledAreasAndEmptyPicturesAreSkipped) {
  Card("under", {0, 0, 0}, 0);
  // The skipped objects have orders 9, 8 and 7 above the card's 0, so any one wrongly considered
  // would take the tap.
  GameObject& hiddenCard = Card("inactive", {0, 0, 0}, 9);
  hiddenCard.SetActive(false);
  Card("no area", {0, 0, 0}, 8).GetComponent<TouchArea>()->SetEnabled(false);
  // A card not dealt yet has no picture; lying at the centre of the one under it, it must not
  // take the tap at that exact point.
  GameObject& blank = engine.scene().Create("blank");
  blank.AddComponent<SpriteRenderer>().SetSortingOrder(7);
  blank.AddComponent<TouchArea>();
  blank.AddComponent<Recorder>(calls, "blank");
  TapWorld({0, 0});
  EXPECT_THAT(Taps(), ElementsAre("under.OnTap"));
}

TEST_F(InputTest, TheTouchAreaFollowsTheSpritePivotScaleAndRotation) {
  GameObject& card = Card("card", {2, 0, 0}, 0);
  card.SetLocalScale({2, 2, 1});  // 2 x 3 units around (2, 0)
  EXPECT_EQ(FrontmostAt(engine.scene(), {2.9f, 1.4f}), &card);
  EXPECT_EQ(FrontmostAt(engine.scene(), {3.1f, 0}), nullptr);
  // The turned card covers x 0.5 to 3.5 and y -1 to 1, so (2, 1.4), inside it before the turn, now
  // misses.
  card.SetLocalEulerAngles({0, 0, 90});  // now 3 wide and 2 high
  EXPECT_EQ(FrontmostAt(engine.scene(), {3.4f, 0}), &card);
  EXPECT_EQ(FrontmostAt(engine.scene(), {2, 1.4f}), nullptr);

  GameObject& deck = engine.scene().Create("deck");
  deck.SetPosition({-5, 0, 0});
  deck.AddComponent<TouchArea>(Vector2{1, 1});  // an area of its own, no sprite
  EXPECT_EQ(FrontmostAt(engine.scene(), {-5.4f, 0.4f}), &deck);

  GameObject& corner = engine.scene().Create("pivoted");
  corner.SetPosition({0, 3, 0});
  // A pivot of (0, 0) puts the object's position at the sprite's lower left corner, not its
  // centre.
  corner.AddComponent<SpriteRenderer>(Sprite{"corner", {1, 1}, {0, 0}});
  const Bounds b = corner.GetComponent<SpriteRenderer>()->bounds();
  EXPECT_EQ(b.min(), (Vector3{0, 3, 0}));
  EXPECT_EQ(b.max(), (Vector3{1, 4, 0}));
}

TEST_F(InputTest, TheBackKeyIsDownForExactlyOneFrame) {
  std::vector<bool> seen;
  auto& probe = engine.scene().Create("probe").AddComponent<Recorder>(calls, "probe");
  probe.onUpdate = [&] { seen.push_back(engine.input().backKeyDown()); };
  Frames(1);
  engine.input().PressBack();
  // The first of these frames sees the press and the other two do not; the leading false comes
  // from the frame before it.
  Frames(3);
  EXPECT_THAT(seen, ElementsAre(false, true, false, false));
}

TEST(CameraTest, ScreenAndWorldPointsConvertBothWays) {
  Camera camera;
  camera.SetScreenSize(1920, 1080);
  camera.SetOrthographicSize(8);  // 16 units high, 16 x 16 / 9 wide
  camera.SetPosition({1, 2, -10});
  struct Row {
    Vector3 screen;
    Vector3 world;
  };
  // Screen z is the distance in front of the camera: 10 from z -10 gives world z 0. Pixel x 1440
  // is halfway from centre to right edge, hence half of 128 / 9.
  const Row rows[] = {
      {{960, 540, 10}, {1, 2, 0}},
      {{0, 0, 10}, {1 - 128.0f / 9, 2 - 8, 0}},
      {{1920, 1080, 10}, {1 + 128.0f / 9, 2 + 8, 0}},
      {{1440, 810, 10}, {1 + 64.0f / 9, 2 + 4, 0}},
  };
  for (const Row& row : rows) {
    const Vector3 world = camera.ScreenToWorld(row.screen);
    EXPECT_NEAR(world.x, row.world.x, 1e-4);
    EXPECT_NEAR(world.y, row.world.y, 1e-4);
    EXPECT_NEAR(world.z, row.world.z, 1e-4);
    const Vector3 back = camera.WorldToScreen(row.world);
    // One unit is 67.5 pixels here, so the tolerance in pixels is wider than the one in world
    // units.
    EXPECT_NEAR(back.x, row.screen.x, 1e-2);
    EXPECT_NEAR(back.y, row.screen.y, 1e-2);
  }
}

}  // namespace
}  // namespace phom::engine
