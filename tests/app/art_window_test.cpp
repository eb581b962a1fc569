// The art as the player sees it: painted at the window's density and drawn by the software
// renderer on SDL's dummy video driver, then read back.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "art/card_faces.h"
#include "art/table_art.h"
#include "art_fixture.h"
#include "engine/engine.h"
#include "engine/headless/headless_platform.h"
#include "engine/sdl/window.h"
#include "engine/sdl/window_loop.h"
#include "presentation/table_look.h"

namespace phom::art::testing {
namespace {

TEST(ArtWindowTest, AFaceShowsItsSuitColourWhereItIsDrawnAndTheCardOnTopHidesIt) {
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  std::string error;
  auto window = engine::sdl::Window::Open({.width = 640, .height = 360, .software = true}, error);
  ASSERT_NE(window, nullptr) << error;
  engine::HeadlessPlatform platform;
  engine::Engine engine(platform);
  window->FitCamera(engine.camera());
  engine.camera().SetOrthographicSize(3.6f);  // 50 pixels a unit, 12.8 x 7.2 units
  const TableLook look = PlaceholderLook();
  PaintTableArt(look, DefaultFireworkLook(), engine.camera(), &window->text(), engine.images());

  const auto card = [&](const engine::Sprite& sprite, engine::Vector3 at, int order) {
    engine::GameObject& object = engine.scene().Create(sprite.name);
    object.SetPosition(at);
    object.AddComponent<engine::SpriteRenderer>(sprite).SetSortingOrder(order);
  };
  card(look.faces[4 * 4 + 3], {-3, 0, 0}, 1);  // five of CO (hearts)
  card(look.faces[0], {0, 0, 0}, 1);           // ace of BICH (spades)
  card(look.faces[7 * 4 + 2], {3, 0, 0}, 1);   // eight of RO (diamonds), under a back
  card(look.backs[1], {3.3f, 0, 0}, 2);

  engine::Image frame;
  engine::sdl::RunWindow(*window, engine,
                         {.fixedStep = 1.0 / 60,
                          .maxFrames = 1,
                          .afterDraw = [&](engine::sdl::Window& w) { frame = w.ReadPixels(); }});
  ASSERT_EQ(frame.width, 640);
  // A card is 75 x 105 pixels around its centre; world x maps to 320 + 50 x.
  const auto box = [&](float worldX, bool (*ink)(engine::Rgba)) {
    const int cx = 320 + static_cast<int>(worldX * 50);
    return CountPixels(frame, ink, cx - 37, 180 - 52, cx + 37, 180 + 52);
  };
  EXPECT_TRUE(IsRedInk(frame.At(320 - 150, 180)));  // the heart in the middle
  EXPECT_GT(box(-3, IsRedInk), 600);
  EXPECT_EQ(box(-3, IsBlackInk), 0);
  EXPECT_TRUE(IsBlackInk(frame.At(320, 180)));  // the spade
  EXPECT_EQ(box(0, IsRedInk), 0);
  // The diamond's middle is under the blue back; only its left strip shows.
  EXPECT_FALSE(IsRedInk(frame.At(320 + 150, 180)));
  EXPECT_GT(CountPixels(frame, IsRedInk, 320 + 150 - 37, 128, 320 + 150 - 22, 232), 20);
}

// A row of discards as the table lays it out: cards drawn at 0.6 of their size, each covering
// the right half of the one before. Every index must show whole in the strip left uncovered.
TEST(ArtWindowTest, InARowOfOverlappingCardsEveryIndexShowsWhole) {
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  std::string error;
  auto window = engine::sdl::Window::Open({.width = 640, .height = 360, .software = true}, error);
  ASSERT_NE(window, nullptr) << error;
  engine::HeadlessPlatform platform;
  engine::Engine engine(platform);
  window->FitCamera(engine.camera());
  engine.camera().SetOrthographicSize(3.6f);  // 50 pixels a unit
  const TableLook look = PlaceholderLook();
  PaintTableArt(look, DefaultFireworkLook(), engine.camera(), &window->text(), engine.images());

  constexpr float kScale = 0.6f, kStep = 0.5f * 1.5f * kScale;
  const int cards[] = {9 * 4 + 3, 10 * 4 + 0, 11 * 4 + 2, 12 * 4 + 1,
                       0 * 4 + 3};  // 10♥ J♠ Q♦ K♣ A♥
  const auto place = [&](int face, engine::Vector3 at, int order) {
    engine::GameObject& object = engine.scene().Create("card");
    object.SetPosition(at);
    object.SetLocalScale({kScale, kScale, 1});
    object.AddComponent<engine::SpriteRenderer>(look.faces[static_cast<std::size_t>(face)])
        .SetSortingOrder(order);
  };
  for (int i = 0; i < 5; ++i) {
    place(cards[i], {-3 + kStep * static_cast<float>(i), 1.5f, 0}, i);  // the row
    place(cards[i], {-3 + 1.4f * static_cast<float>(i), -1.5f, 0}, 0);  // each card alone
  }
  engine::Image frame;
  engine::sdl::RunWindow(*window, engine,
                         {.fixedStep = 1.0 / 60,
                          .maxFrames = 1,
                          .afterDraw = [&](engine::sdl::Window& w) { frame = w.ReadPixels(); }});
  ASSERT_EQ(frame.width, 640);
  // The index's box on screen, for a card centred at this world point.
  const Box index = CornerIndexBox(75).Grown(1);
  const auto inked = [&](engine::Vector3 centre, bool red) {
    const float left = 320 + 50 * centre.x - 37.5f * kScale;
    const float top = 180 - 50 * centre.y - 52.5f * kScale;
    return CountPixels(frame, red ? IsRedInk : IsBlackInk,
                       static_cast<int>(left + index.left * kScale),
                       static_cast<int>(top + index.top * kScale),
                       static_cast<int>(std::ceil(left + index.right * kScale)),
                       static_cast<int>(std::ceil(top + index.bottom * kScale)));
  };
  for (int i = 0; i < 5; ++i) {
    const bool red = cards[i] % 4 >= 2;
    const int alone = inked({-3 + 1.4f * static_cast<float>(i), -1.5f, 0}, red);
    const int inRow = inked({-3 + kStep * static_cast<float>(i), 1.5f, 0}, red);
    EXPECT_GT(alone, 40) << "card " << i;
    EXPECT_NEAR(inRow, alone, 2) << "card " << i;
  }
}

}  // namespace
}  // namespace phom::art::testing
