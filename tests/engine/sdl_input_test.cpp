// SDL events through the window loop: clicks and finger touches become taps on the sprite
// under the pixel, Escape and the Android back key the back key, closing the window a quit,
// a resize a new screen size.
#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <vector>

#include "engine/input.h"
#include "sdl_fixture.h"

namespace phom::engine::testing {
namespace {

class Taps : public Component {
 public:
  int count = 0;

 protected:
  void OnTap() override { ++count; }
};

class BackWatcher : public Component {
 public:
  std::vector<bool> frames;

 protected:
  void Update() override { frames.push_back(engine().input().backKeyDown()); }
};

class SdlInputTest : public SdlWindowTest {
 protected:
  Taps& Tappable(const std::string& picture, Vector3 at, int order) {
    SpriteRenderer& renderer = Square(picture, at, order);
    renderer.gameObject().AddComponent<TouchArea>();
    return renderer.gameObject().AddComponent<Taps>();
  }
  // SDL's window pixel (y down) of a world point, with the camera at the origin.
  static int PixelX(float worldX) { return static_cast<int>(kWidth / 2 + worldX * kPixelsPerUnit); }
  static int PixelY(float worldY) {
    return static_cast<int>(kHeight / 2 - worldY * kPixelsPerUnit);
  }
  static void Push(SDL_Event event) { ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError(); }
  static SDL_Event Click(int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
    SDL_Event event{};
    event.type = SDL_MOUSEBUTTONDOWN;
    event.button.button = button;
    event.button.which = which;
    event.button.x = x;
    event.button.y = y;
    return event;
  }
  static SDL_Event Key(SDL_Keycode key, Uint8 repeat = 0) {
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.keysym.sym = key;
    event.key.repeat = repeat;
    return event;
  }
  sdl::LoopResult Frames(std::int64_t count, sdl::LoopOptions options = {}) {
    if (options.fixedStep == 0) options.fixedStep = 1.0 / 60;
    options.maxFrames = count;
    return sdl::RunWindow(*window, engine, options);
  }
};

TEST_F(SdlInputTest, AClickReachesTheFrontSpriteUnderItsPixel) {
  Taps& back = Tappable("red", {0, 0}, 1);
  Taps& front = Tappable("blue", {0.5f, 0}, 2);
  Push(Click(PixelX(0.25f), PixelY(0)));   // both: the front one
  Push(Click(PixelX(-0.25f), PixelY(0)));  // the back one alone
  Push(Click(PixelX(3), PixelY(0)));       // nothing
  Push(Click(PixelX(0.25f), PixelY(0), SDL_BUTTON_RIGHT));
  Frames(1);
  EXPECT_EQ(front.count, 1);
  EXPECT_EQ(back.count, 1);

  // Through a moved camera the same pixel shows, and hits, another world point.
  engine.camera().SetPosition({-0.5f, 0, -10});
  Push(Click(PixelX(0.25f), PixelY(0)));  // world x -0.25
  Frames(1);
  EXPECT_EQ(back.count, 2);
  EXPECT_EQ(front.count, 1);
}

TEST_F(SdlInputTest, AFingerTapsOnceThoughSdlAlsoMakesAMouseClickOfIt) {
  Taps& card = Tappable("red", {1, 1}, 0);
  SDL_Event finger{};
  finger.type = SDL_FINGERDOWN;
  finger.tfinger.x = static_cast<float>(PixelX(1)) / kWidth;
  finger.tfinger.y = static_cast<float>(PixelY(1)) / kHeight;
  Push(finger);
  Push(Click(PixelX(1), PixelY(1), SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID));
  Frames(1);
  EXPECT_EQ(card.count, 1);
}

TEST_F(SdlInputTest, EscapeAndTheAndroidBackKeyPressBackForOneFrame) {
  BackWatcher& watcher = engine.scene().Create("watcher").AddComponent<BackWatcher>();
  Frames(1);
  Push(Key(SDLK_ESCAPE));
  Frames(2);
  Push(Key(SDLK_ESCAPE, 1));  // held down: no new press
  Push(Key(SDLK_SPACE));
  Frames(1);
  Push(Key(SDLK_AC_BACK));
  Frames(1);
  EXPECT_EQ(watcher.frames, (std::vector<bool>{false, true, false, false, true}));
}

TEST_F(SdlInputTest, ClosingTheWindowQuitsTheEngine) {
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  Push(quit);
  const sdl::LoopResult result = Frames(10);
  EXPECT_EQ(result.end, sdl::LoopEnd::kClosed);
  EXPECT_EQ(result.frames, 0);
  EXPECT_TRUE(engine.quitRequested());
}

TEST_F(SdlInputTest, AResizeGivesTheCameraTheNewSizeAndCallsTheHook) {
  std::vector<std::pair<int, int>> sizes;
  SDL_SetWindowSize(SDL_GetWindowFromID(1), 640, 360);
  Frames(2, {.onResize = [&](int w, int h) { sizes.emplace_back(w, h); }});
  EXPECT_EQ(sizes, (std::vector<std::pair<int, int>>{{640, 360}}));
  EXPECT_EQ(engine.camera().screenWidth(), 640);
  EXPECT_EQ(engine.camera().screenHeight(), 360);
  EXPECT_EQ(window->ReadPixels().width, 640);
}

TEST_F(SdlInputTest, WithoutAFixedStepFramesArePacedAndStepTheirRealTime) {
  const auto start = std::chrono::steady_clock::now();
  Frames(6, {.fixedStep = -1});  // no fixed step: the real clock
  const double wall =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  // Six frames at 60 per second: five waits of a sixtieth at least, and the engine saw real
  // time, never more than the cap per frame.
  EXPECT_GE(wall, 4.5 / 60);
  EXPECT_GT(engine.time().realTime, 0);
  EXPECT_LE(engine.time().realTime, wall + 1e-3);
  EXPECT_EQ(engine.time().frameCount, 6);
}

}  // namespace
}  // namespace phom::engine::testing
