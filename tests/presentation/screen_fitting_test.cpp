// Screen fitting: the camera size by aspect ratio, the stretched background, and the table's
// objects moved onto the UI anchors.
#include "presentation/screen_fitting.h"

#include <gtest/gtest.h>

#include "engine/engine.h"
#include "engine/headless/headless_platform.h"
#include "engine/sprite.h"
#include "presentation/table_layout.h"
#include "table_fixture.h"

namespace phom::testing {
namespace {

using engine::Vector3;

// Checks the camera size, background scale and object positions that the fitting functions produce
// on a headless engine, without running a frame. Each test first sets the screen size in pixels
// and the orthographic size, half the view's height in world units; together they fix the units
// per pixel behind the expected numbers. It then makes fresh objects, calls one function and
// compares the result through Near, which allows 1e-4 per axis. The KeepInView test needs no
// scene, so it uses a bare camera instead of the fixture.
class ScreenFittingTest : public ::testing::Test {
 protected:
  // Adds another object to the scene on every call, so each table row gets its own background. Its
  // 20 x 12 sprite makes an expected scale the view's width over 20 and its height over 12.
  engine::GameObject& Background() {
    engine::GameObject& object = engine.scene().Create("BackGround");
    object.AddComponent<engine::SpriteRenderer>(engine::Sprite{"background", {20, 12}});
    return object;
  }

  // Must stay above the engine: members are built in declaration order, and the engine is
  // constructed from the platform.
  engine::HeadlessPlatform platform;
  engine::Engine engine{platform};
};

TEST_F(ScreenFittingTest, TheDefaultLayoutGivesNarrowScreensSizeEightAndTheBackgroundCoversIt) {
  const struct {
    int width, height;
    float size;
    Vector3 scale;  // of a 20 x 12 background
  } cases[] = {
      {1920, 1080, 7.2f, {25.6f / 20, 14.4f / 12, 1}},          // 1.78 keeps the scene's size
      {1750, 1000, 7.2f, {1.75f * 14.4f / 20, 14.4f / 12, 1}},  // exactly 1.75 is wide
      {1280, 800, 8, {25.6f / 20, 16.0f / 12, 1}},              // 1.6
      {1600, 1000, 8, {1.28f, 1.333333f, 1}},
      {1024, 768, 8, {(16.0f * 1024 / 768) / 20, 16.0f / 12, 1}},  // 1.33
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.width << " x " << c.height);
    engine::Camera& camera = engine.camera();
    camera.SetScreenSize(c.width, c.height);
    // A size left from an earlier screen must not count, in either direction.
    camera.SetOrthographicSize(c.size == 8 ? 7.2f : 8);
    engine::GameObject& background = Background();
    background.SetLocalScale({3, 3, 3});  // nor a scale left from before
    ScreenFitTargets targets;
    targets.backGround = &background;
    targets.orthographicSize =
        DefaultTableLayout(static_cast<float>(c.width) / static_cast<float>(c.height))
            .orthographicSize;
    ScaleCamera(camera, targets);
    EXPECT_FLOAT_EQ(camera.orthographicSize(), c.size);
    EXPECT_TRUE(Near(background.localScale(), c.scale));
  }
}

TEST_F(ScreenFittingTest, ResizeFitsEachAxisOnlyWhenAsked) {
  // A non-zero fit value divides the full-screen scale of its axis: 2 for the width gives 1.28 / 2
  // = 0.64. A zero leaves that axis at 1, not at the 5 set before the call.
  const struct {
    int fitWidth, fitHeight;
    Vector3 scale;
  } cases[] = {{1, 1, {1.28f, 1.333333f, 1}},
               {2, 1, {0.64f, 1.333333f, 1}},
               {0, 1, {1, 1.333333f, 1}},
               {1, 0, {1.28f, 1, 1}},
               {0, 0, {1, 1, 1}}};
  // Aspect 1.6 at size 8 is a view of 25.6 x 16 units. It is set once, since the rows differ only
  // in their fit values.
  engine.camera().SetScreenSize(1600, 1000);
  engine.camera().SetOrthographicSize(8);
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.fitWidth << ", " << c.fitHeight);
    engine::GameObject& background = Background();
    background.SetLocalScale({5, 5, 5});
    ResizeSpriteToScreen(background, engine.camera(), c.fitWidth, c.fitHeight);
    EXPECT_TRUE(Near(background.localScale(), c.scale));
  }
}

TEST_F(ScreenFittingTest, SeatChildrenTakeTheAnchorsSeatBySeat) {
  // Seats of 2, 3, 1 and 2 children: each seat's anchors start after all the earlier seats' ones.
  engine::Camera& camera = engine.camera();
  camera.SetScreenSize(1000, 500);
  camera.SetOrthographicSize(5);  // 20 x 10 units: a pixel is 0.02 units, (500, 250) the centre
  engine::GameObject& anchors = engine.scene().Create("listPlayersResponsive");
  // One anchor for each of the 2 + 3 + 1 + 2 children. Each has its own x in screen pixels, so a
  // child that takes the wrong anchor lands visibly elsewhere.
  for (int k = 0; k < 8; ++k) {
    engine.scene().Create("Anchor", &anchors).SetPosition({100.0f * static_cast<float>(k), 50, 0});
  }
  ScreenFitTargets targets;
  targets.listPlayersResponsive = &anchors;
  const int childCounts[] = {2, 3, 1, 2};
  for (int s = 0; s < 4; ++s) {
    engine::GameObject& seat = engine.scene().Create("Seat");
    // The seat and its rows start at non-zero depths, so the zero depth expected below has to come
    // from the call.
    seat.SetPosition({0, 0, 4});
    for (int j = 0; j < childCounts[s]; ++j) {
      engine.scene().Create("Row", &seat).SetPosition({-7, -7, 3});
    }
    targets.listPlayer[static_cast<std::size_t>(s)] = &seat;
  }
  UpdatePositionResponsive(camera, targets);
  int k = 0;
  for (engine::GameObject* seat : targets.listPlayer) {
    // k runs on across the seats, which therefore start at anchors 0, 2, 5 and 6.
    for (int j = 0; j < seat->childCount(); ++j, ++k) {
      // Pixels from the screen centre times 0.02 units: anchor 3, the second child of the second
      // seat, goes to (300 - 500) * 0.02 = -4 and (50 - 250) * 0.02 = -4.
      const Vector3 expected{(100.0f * static_cast<float>(k) - 500) * 0.02f, (50 - 250) * 0.02f, 0};
      EXPECT_TRUE(Near(seat->child(j)->position(), expected)) << "anchor " << k;
    }
  }
}

TEST_F(ScreenFittingTest, DeckRanksAndChipLabelsTakeTheirAnchorsAtDepthZero) {
  engine::Camera& camera = engine.camera();
  camera.SetScreenSize(1000, 500);
  camera.SetOrthographicSize(5);
  // The return type is spelled out because a lambda would otherwise deduce a plain GameObject and
  // not a reference to the one in the scene.
  auto anchor = [&](engine::GameObject* parent, float x, float y) -> engine::GameObject& {
    engine::GameObject& a = engine.scene().Create("Anchor", parent);
    a.SetPosition({x, y, 0});
    return a;
  };
  // Starts away from every expected place on all three axes, so a target that is not moved fails.
  auto target = [&] {
    engine::GameObject& t = engine.scene().Create("Target");
    t.SetPosition({9, 9, 9});
    return &t;
  };
  ScreenFitTargets targets;
  targets.imgDealer = &anchor(nullptr, 500, 250);
  targets.Deck = target();
  targets.listRanksResponsive = &engine.scene().Create("listRanksResponsive");
  targets.listScoresResponsive = &engine.scene().Create("listScoresResponsive");
  for (int i = 0; i < 4; ++i) {
    // Ranks run along the bottom edge and chip labels up the right one. For i = 3, pixel (300, 0)
    // becomes (-4, -5) and pixel (1000, 375) becomes (10, 2.5).
    anchor(targets.listRanksResponsive, 100.0f * static_cast<float>(i), 0);
    anchor(targets.listScoresResponsive, 1000, 125.0f * static_cast<float>(i));
    targets.listRank[static_cast<std::size_t>(i)] = target();
    targets.listChangeScore[static_cast<std::size_t>(i)] = target();
  }
  UpdatePositionResponsive(camera, targets);
  EXPECT_TRUE(Near(targets.Deck->position(), {0, 0, 0}));
  for (int i = 0; i < 4; ++i) {
    EXPECT_TRUE(Near(targets.listRank[static_cast<std::size_t>(i)]->position(),
                     {-10 + 2.0f * static_cast<float>(i), -5, 0}));
    EXPECT_TRUE(Near(targets.listChangeScore[static_cast<std::size_t>(i)]->position(),
                     {10, -5 + 2.5f * static_cast<float>(i), 0}));
  }
}

TEST(KeepInViewTest, ABoxIsMovedTheLeastThatBringsAllOfItIntoTheView) {
  engine::Camera camera;
  camera.SetScreenSize(1000, 500);
  camera.SetOrthographicSize(5);  // x -10 to 10, y -5 to 5
  // Moves the visible x range to -9 to 11; y stays at -5 to 5.
  camera.SetPosition({1, 0, -10});
  // Half the box's size, so its centre may lie from -8 to 10 in x and from -4.5 to 4.5 in y. The
  // point (12, 9) is therefore brought back to (10, 4.5).
  const engine::Vector2 half{1, 0.5f};
  const struct {
    Vector3 point;
    Vector3 kept;
  } rows[] = {
      {{0, 0, 3}, {0, 0, 3}},          // inside: left alone, its depth too
      {{10, 4.5f, 0}, {10, 4.5f, 0}},  // touching the edges from inside
      {{1, -6, 0}, {1, -4.5f, 0}},     // below the bottom edge
      {{1, -4.6f, 0}, {1, -4.5f, 0}},  // partly below it
      {{12, 9, 0}, {10, 4.5f, 0}},     // out past a corner
      {{-20, 0, 0}, {-8, 0, 0}},       // the view is centred on the camera
  };
  for (const auto& row : rows) {
    EXPECT_TRUE(Near(KeepInView(camera, row.point, half), row.kept))
        << row.point.x << ", " << row.point.y;
  }
  // Wider than the view: on that axis the middle is as good as it gets.
  EXPECT_TRUE(Near(KeepInView(camera, {5, 2, 0}, {11, 0.5f}), {1, 2, 0}));
}

}  // namespace
}  // namespace phom::testing
