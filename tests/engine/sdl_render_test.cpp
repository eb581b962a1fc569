// Frames painted by the software renderer on the dummy video driver and read back: draw
// order, tint and alpha, the transform through the camera, text labels, and the screenshot.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "engine/sdl/png.h"
#include "sdl_fixture.h"
#include "temp_dir.h"

namespace phom::engine::testing {
namespace {

// Alpha is not compared, and each colour channel may be off by the tolerance: against 128, 125
// passes and 124 does not.
bool Near(Rgba a, Rgba b, int tolerance = 3) {
  return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
         std::abs(a.b - b.b) <= tolerance;
}

class SdlRenderTest : public SdlWindowTest {};

TEST_F(SdlRenderTest, DrawOrderFollowsSortingOrderThenDepthThenCreation) {
  struct Row {
    int redOrder, blueOrder;
    float redZ, blueZ;
    bool blueCreatedFirst;
    Rgba onTop;
  } rows[] = {
      {1, 2, 0, 0, false, kBlue},  // higher order in front
      {2, 1, 0, 0, false, kRed},
      {0, 0, 0, 1, false, kRed},  // same order: nearer (smaller z) in front
      {0, 0, 1, 0, false, kBlue},
      {0, 0, 0, 0, false, kBlue},  // full tie: the one created last
      {0, 0, 0, 0, true, kRed},
      {5, 1, 5, -5, false, kRed},  // order beats depth
  };
  for (const Row& row : rows) {
    // Squares left from the row before would still be drawn and could cover the pixels that this
    // row checks.
    for (GameObject* object : engine.scene().Objects()) engine.scene().Destroy(*object);
    if (row.blueCreatedFirst) Square("blue", {0.3f, 0, row.blueZ}, row.blueOrder);
    Square("red", {0, 0, row.redZ}, row.redOrder);
    if (!row.blueCreatedFirst) Square("blue", {0.3f, 0, row.blueZ}, row.blueOrder);
    const Image frame = Frame();
    EXPECT_EQ(At(frame, 0.15f, 0), row.onTop)
        << "red " << row.redOrder << "/" << row.redZ << ", blue " << row.blueOrder << "/"
        << row.blueZ << (row.blueCreatedFirst ? ", blue first" : "");
    EXPECT_EQ(At(frame, -0.3f, 0), kRed);  // where only one is, that one shows
    EXPECT_EQ(At(frame, 0.7f, 0), kBlue);
  }
}

TEST_F(SdlRenderTest, ColourTintsAndAlphaBlendsOverWhatIsBehind) {
  Square("white", {-2, 0}).SetColor({1, 0, 0, 1});  // tinted red
  Square("white", {0, 0}, 0);
  // Half of blue (0, 0, 255) plus half of white gives (127.5, 127.5, 255); Near allows for
  // rounding either way.
  Square("blue", {0, 0}, 1).SetColor({1, 1, 1, 0.5f});  // half over white
  Square("blue", {2, 0}).SetColor({1, 1, 1, 0});        // invisible
  const Image frame = Frame();
  EXPECT_EQ(At(frame, -2, 0), kRed);
  EXPECT_TRUE(Near(At(frame, 0, 0), {128, 128, 255, 255}))
      << ::testing::PrintToString(At(frame, 0, 0));
  EXPECT_EQ(At(frame, 2, 0), (Rgba{0, 0, 0, 255}));
}

TEST_F(SdlRenderTest, AHighlightDrawsThePictureLighterAndGoingBackDrawsItAsItWas) {
  SpriteRenderer& red = Square("red", {-2, 0});
  SpriteRenderer& tinted = Square("blue", {2, 0});
  tinted.SetColor({0.5f, 0.5f, 0.5f, 1});
  // 0.2 lifts the two empty channels of red by 0.2 * 255 = 51, and the full one stays at 255.
  red.SetHighlight(0.2f);
  // Were the tint applied first, red and green would start at 0 and be lifted to about 128, not
  // the 64 expected below.
  tinted.SetHighlight(0.5f);
  Image frame = Frame();
  EXPECT_TRUE(Near(At(frame, -2, 0), {255, 51, 51, 255}))
      << ::testing::PrintToString(At(frame, -2, 0));
  // Lightened first, then tinted: (128, 128, 255) halved.
  EXPECT_TRUE(Near(At(frame, 2, 0), {64, 64, 128, 255}))
      << ::testing::PrintToString(At(frame, 2, 0));
  red.SetHighlight(0);
  frame = Frame();
  EXPECT_EQ(At(frame, -2, 0), kRed);
}

TEST_F(SdlRenderTest, TransformAndCameraPlaceTheBox) {
  // A picture whose left half is red and right half blue shows which way it faces.
  Image halves = Solid(40, 20, kRed);
  for (int y = 0; y < 20; ++y) {
    for (int x = 20; x < 40; ++x) halves.Set(x, y, kBlue);
  }
  engine.images().Add("halves", halves);
  const auto place = [&](Vector3 at, Vector3 degrees, Vector3 scale) {
    GameObject& object = engine.scene().Create("halves");
    object.AddComponent<SpriteRenderer>(Sprite{"halves", {1, 0.5f}});
    object.SetPosition(at);
    object.SetLocalEulerAngles(degrees);
    object.SetLocalScale(scale);
  };
  place({-3, 2}, {}, {1, 1, 1});
  place({0, 2}, {0, 0, 90}, {1, 1, 1});       // counter-clockwise: red at the bottom
  place({3, 2}, {}, {-1, 1, 1});              // mirrored: blue on the left
  place({-3, -1.5f}, {}, {2, 2, 1});          // twice the size
  place({2, -1.5f}, {0, 0, 360}, {1, 1, 1});  // a full turn is no turn
  engine.camera().SetPosition({1, 0, -10});   // the view moves right: everything moves left
  const Image frame = Frame();
  // At() takes points as seen from a camera at the origin, so the camera's shift of 1 is taken
  // off: world x 2.75 is read at 1.75.
  const auto at = [&](float x, float y) { return At(frame, x - 1, y); };
  EXPECT_EQ(at(-3.25f, 2), kRed);
  EXPECT_EQ(at(-2.75f, 2), kBlue);
  EXPECT_EQ(at(0, 1.75f), kRed);
  EXPECT_EQ(at(0, 2.25f), kBlue);
  EXPECT_EQ(at(-0.4f, 2), (Rgba{0, 0, 0, 255}));  // turned: no longer wide
  EXPECT_EQ(at(2.75f, 2), kBlue);
  EXPECT_EQ(at(3.25f, 2), kRed);
  // Doubled, the box covers x -4 to -2 and y -2 to -1. At its plain size it would end at x -3.5
  // and -2.5 and at y -1.75, and these three points would miss it.
  EXPECT_EQ(at(-3.9f, -1.5f), kRed);
  EXPECT_EQ(at(-2.1f, -1.5f), kBlue);
  EXPECT_EQ(at(-2.5f, -1.9f), kBlue);
  EXPECT_EQ(at(1.75f, -1.5f), kRed);
  EXPECT_EQ(at(2.25f, -1.5f), kBlue);
}

TEST_F(SdlRenderTest, SpritesWithoutPicturesAndInactiveObjectsDrawNothing) {
  Square("missing", {0, 0});
  // Two ways of being off: the whole object here, only its renderer in the next line.
  Square("red", {1, 0}).gameObject().SetActive(false);
  Square("red", {2, 0}).SetEnabled(false);
  const Image frame = Frame();
  for (float x : {0.0f, 1.0f, 2.0f}) EXPECT_EQ(At(frame, x, 0), (Rgba{0, 0, 0, 255})) << x;
}

TEST_F(SdlRenderTest, TextLabelsDrawInTheirColourAndInDrawOrder) {
  const auto label = [&](Vector3 at, int order) -> TextLabel& {
    GameObject& object = engine.scene().Create("label");
    object.SetPosition(at);
    auto& text = object.AddComponent<TextLabel>("Máy 1", 0.8f);
    text.SetColor({1, 1, 0, 1});
    text.SetSortingOrder(order);
    return text;
  };
  label({0, 2}, 0);
  label({0, -2}, 0);
  Square("blue", {0, -2}, 1).gameObject().SetLocalScale({6, 2, 1});  // covers the second
  const Image frame = Frame();
  int yellow = 0, left = kWidth, right = 0;
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      const Rgba c = frame.At(x, y);
      // Thresholds rather than pure yellow, since the edge of a glyph may mix with the black
      // behind it. The blue of the covering sprite fails the test on b.
      if (c.r > 200 && c.g > 200 && c.b < 60) {
        ++yellow;
        // The first label lies in the upper half, so yellow in the lower half could only come from
        // the covered one.
        EXPECT_LT(y, kHeight / 2) << "text shows through the sprite in front of it";
        left = std::min(left, x);
        right = std::max(right, x);
      }
    }
  }
  // Without this, a frame with no text at all would pass the check inside the loop.
  EXPECT_GT(yellow, 100);
  // Centred on its position, and about four em wide at 32 pixels an em.
  EXPECT_NEAR((left + right) / 2.0, kWidth / 2.0, 4);
  EXPECT_GT(right - left, 80);
  EXPECT_LT(right - left, 160);
}

TEST_F(SdlRenderTest, PaintingOnlyWhatChangedGivesTheWholeFramesPixels) {
  // A picture whose every texel differs, so that a copy sampled at other points shows.
  Image ramp(40, 40);
  for (int y = 0; y < 40; ++y) {
    for (int x = 0; x < 40; ++x) {
      // Red and green alone tell any two texels apart, and their highest value, 39 * 6 = 234, fits
      // a byte. Alpha runs from 150 to 189, so what lies beneath shows through, and a spot painted
      // twice without clearing would differ.
      ramp.Set(x, y,
               {static_cast<std::uint8_t>(x * 6), static_cast<std::uint8_t>(y * 6),
                static_cast<std::uint8_t>((x * y) % 256), static_cast<std::uint8_t>(150 + x)});
    }
  }
  engine.images().Add("ramp", ramp);
  std::string error;
  // This window paints each frame in full and is the reference for the fixture's window, which may
  // repaint only parts. Both need the same size and clear colour for their pixels to match.
  auto whole = sdl::Window::Open(
      {.width = kWidth, .height = kHeight, .software = true, .clearColor = {0, 0, 0, 1}}, error);
  ASSERT_NE(whole, nullptr) << error;

  SpriteRenderer& backdrop = Square("ramp", {0, 0, 5});
  backdrop.gameObject().SetLocalScale({7.3f, 5.1f, 1});  // scaled, under everything
  SpriteRenderer& card = Square("ramp", {-3, 0, 0}, 2);
  SpriteRenderer& turned = Square("ramp", {2, 1, 0}, 1);
  turned.gameObject().SetLocalEulerAngles({0, 0, 30});
  SpriteRenderer& small = Square("ramp", {1, -2, 0}, 1);
  small.gameObject().SetLocalScale({1.6f, 1.6f, 1});
  GameObject& words = engine.scene().Create("words");
  words.SetPosition({-1, 2.5f, 0});
  auto& label = words.AddComponent<TextLabel>("Bốc", 0.6f);
  label.SetSortingOrder(3);

  // The changes pile up: each row starts from the scene that the rows before it left, so moving a
  // row changes what the later ones test.
  struct Row {
    const char* change;
    std::function<void()> make;
  } const rows[] = {
      {"nothing", [] {}},
      {"a card moved over the others",
       [&] {
         // A move touches two places: where the card was, whose background must come back, and
         // where it is now.
         card.gameObject().SetPosition({-1.3f, 0.4f, 0});
       }},
      {"a card moved onto a scaled one",
       [&] {
         card.gameObject().SetPosition({0.9f, -1.7f, 0});
       }},
      {"a card turned",
       [&] {
         turned.gameObject().SetLocalEulerAngles({0, 0, -12});
       }},
      {"a card half off the screen",
       [&] {
         card.gameObject().SetPosition({4.8f, 3.5f, 0});
       }},
      {"a card faded",
       [&] {
         small.SetColor({1, 1, 1, 0.4f});
       }},
      {"a card lit", [&] { small.SetHighlight(0.3f); }},
      {"new text", [&] { label.SetText("Ăn bài"); }},
      {"an order changed", [&] { small.SetSortingOrder(5); }},
      {"a card gone", [&] { turned.gameObject().SetActive(false); }},
      {"the backdrop scaled",
       [&] {
         // Smaller than before, so a rim that the backdrop used to cover has to go back to the
         // clear colour.
         backdrop.gameObject().SetLocalScale({6.1f, 4.4f, 1});
       }},
  };
  // Both windows need a first frame, since a partial paint builds on the one before.
  window->Draw(engine);
  whole->Draw(engine);
  int partial = 0;
  for (const Row& row : rows) {
    row.make();
    // Passing false allows a partial paint, while true below asks for a whole one; partPainted()
    // tells which way this call went.
    window->Draw(engine, false);
    if (window->partPainted()) ++partial;
    whole->Draw(engine, true);
    const Image part = window->ReadPixels(), all = whole->ReadPixels();
    ASSERT_EQ(part.pixels.size(), all.pixels.size());
    EXPECT_TRUE(part.pixels == all.pixels) << row.change;
  }
  // Repainting everything each time would pass the comparisons too; this makes sure that at least
  // 6 of the 11 changes took the partial way.
  EXPECT_GE(partial, 6) << "most changes paint only part of the window";
}

TEST_F(SdlRenderTest, AFrameSavedAsPngReadsBackTheSame) {
  Square("red", {-1, 0});
  Square("blue", {1, 0}).SetColor({1, 1, 1, 0.5f});
  const Image frame = Frame();
  TempDir dir;
  const std::filesystem::path file = dir.path() / "frame.png";
  // SavePng returns the reason for a failure, so an empty string means success.
  ASSERT_EQ(sdl::SavePng(frame, file), "");
  std::ifstream in(file, std::ios::binary);
  const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), {});
  const std::optional<Image> back = sdl::DecodeImage(bytes);
  ASSERT_TRUE(back.has_value());
  EXPECT_EQ(back->width, kWidth);
  EXPECT_EQ(back->height, kHeight);
  EXPECT_EQ(back->pixels, frame.pixels);

  // A missing folder is not created, and an image without pixels is refused: both calls must give
  // a reason.
  EXPECT_NE(sdl::SavePng(frame, dir.path() / "no-such-folder" / "x.png"), "");
  EXPECT_NE(sdl::SavePng(Image{}, file), "");
  const std::uint8_t junk[] = {1, 2, 3, 4, 5};
  EXPECT_FALSE(sdl::DecodeImage(junk).has_value());
}

TEST(SdlWindowOpenTest, WithoutADisplayOpeningFailsWithAReason) {
  const char* saved[] = {"SDL_VIDEODRIVER", "DISPLAY", "WAYLAND_DISPLAY"};
  std::vector<std::pair<std::string, std::string>> restore;
  for (const char* name : saved) {
    // The value is copied before unsetenv, which may invalidate the pointer that getenv gave.
    if (const char* value = std::getenv(name)) restore.emplace_back(name, value);
    unsetenv(name);
  }
  std::string error;
  const std::unique_ptr<sdl::Window> window = sdl::Window::Open({}, error);
  // Put back before the checks, so that later tests in the same process find their environment;
  // names that were not set stay unset.
  for (const auto& [name, value] : restore) setenv(name.c_str(), value.c_str(), 1);
  EXPECT_EQ(window, nullptr);
  EXPECT_NE(error.find("no display"), std::string::npos) << error;
  EXPECT_EQ(error.find('\n'), std::string::npos);
}

}  // namespace
}  // namespace phom::engine::testing
