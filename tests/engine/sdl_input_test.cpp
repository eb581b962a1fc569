// SDL events through the window loop: clicks and finger touches become taps on the sprite
// under the pixel, or drags when they move; the mouse's motion the pointer, the wheel a scroll,
// keys key presses, Escape and the Android back key the back key, closing the window a quit, a
// resize a new screen size.
#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <vector>

#include "engine/input.h"
#include "engine/sdl/input_events.h"
#include "sdl_fixture.h"

namespace phom::engine::testing {
namespace {

class Taps : public Component {
 public:
  int count = 0;

 protected:
  void OnTap() override { ++count; }
};

// One entry per frame, not a count, so a test can check in which frame the back key shows as down
// and when it is up again.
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
  // World y grows up and window y down, hence the minus: at 40 pixels a unit, world y 1 lies 40
  // rows above the middle. The cast drops any fraction of a pixel.
  static int PixelY(float worldY) {
    return static_cast<int>(kHeight / 2 - worldY * kPixelsPerUnit);
  }
  // SDL copies the event into its queue, where it waits for the next Frames call. A failed ASSERT
  // leaves only Push, so the calling test still runs on.
  static void Push(SDL_Event event) { ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError(); }
  static SDL_Event Button(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT,
                          Uint32 which = 0) {
    SDL_Event event{};
    event.type = type;
    event.button.button = button;
    event.button.which = which;
    event.button.x = x;
    event.button.y = y;
    return event;
  }
  static SDL_Event Motion(int x, int y, Uint32 which = 0) {
    SDL_Event event{};
    event.type = SDL_MOUSEMOTION;
    event.motion.which = which;
    event.motion.x = x;
    event.motion.y = y;
    return event;
  }
  // SDL gives finger positions as fractions of the window, not in pixels, hence the divisions.
  // Going through PixelX and PixelY puts a finger on the pixel a mouse event would use. All events
  // of one touch must share an id.
  static SDL_Event Finger(Uint32 type, SDL_FingerID id, float worldX, float worldY) {
    SDL_Event event{};
    event.type = type;
    event.tfinger.fingerId = id;
    event.tfinger.x = static_cast<float>(PixelX(worldX)) / kWidth;
    event.tfinger.y = static_cast<float>(PixelY(worldY)) / kHeight;
    return event;
  }
  // A press and its release at one pixel.
  static void Click(int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
    Push(Button(SDL_MOUSEBUTTONDOWN, x, y, button, which));
    Push(Button(SDL_MOUSEBUTTONUP, x, y, button, which));
  }
  static SDL_Event Keystroke(SDL_Keycode key, Uint8 repeat = 0) {
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.keysym.sym = key;
    event.key.repeat = repeat;
    return event;
  }
  // Runs at most count frames; a quit ends the loop sooner. A fixedStep of 0 counts as not given
  // and becomes a sixtieth of a second, so a test that wants the real clock passes a negative one.
  // The caller's maxFrames is overwritten.
  sdl::LoopResult Frames(std::int64_t count, sdl::LoopOptions options = {}) {
    if (options.fixedStep == 0) options.fixedStep = 1.0 / 60;
    options.maxFrames = count;
    return sdl::RunWindow(*window, engine, options);
  }
};

TEST_F(SdlInputTest, AClickReachesTheFrontSpriteUnderItsPixel) {
  Taps& back = Tappable("red", {0, 0}, 1);
  Taps& front = Tappable("blue", {0.5f, 0}, 2);
  Click(PixelX(0.25f), PixelY(0));   // both: the front one
  Click(PixelX(-0.25f), PixelY(0));  // the back one alone
  Click(PixelX(3), PixelY(0));       // nothing
  Click(PixelX(0.25f), PixelY(0), SDL_BUTTON_RIGHT);
  // One frame takes all four clicks, press and release together, so a tap needs no frame between
  // the two. A right click that tapped would bring the front count to 2.
  Frames(1);
  EXPECT_EQ(front.count, 1);
  EXPECT_EQ(back.count, 1);

  // Through a moved camera the same pixel shows, and hits, another world point.
  engine.camera().SetPosition({-0.5f, 0, -10});
  // PixelX assumes a camera at the origin. With the camera half a unit to the left, the pixel
  // computed for 0.25 shows 0.25 - 0.5 = -0.25, where only the back sprite lies.
  Click(PixelX(0.25f), PixelY(0));  // world x -0.25
  Frames(1);
  EXPECT_EQ(back.count, 2);
  EXPECT_EQ(front.count, 1);
}

TEST_F(SdlInputTest, AFingerTapsOnceThoughSdlAlsoMakesAMouseClickOfIt) {
  Taps& card = Tappable("red", {1, 1}, 0);
  Push(Finger(SDL_FINGERDOWN, 4, 1, 1));
  // SDL_TOUCH_MOUSEID marks a mouse event that SDL derived from a touch. Taken as a real click,
  // this press and its release below would tap the card a second time.
  Push(Button(SDL_MOUSEBUTTONDOWN, PixelX(1), PixelY(1), SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID));
  Push(Motion(PixelX(1), PixelY(1), SDL_TOUCH_MOUSEID));
  Frames(1);
  EXPECT_EQ(card.count, 0) << "not before the finger lifts";
  Push(Finger(SDL_FINGERUP, 4, 1, 1));
  Push(Button(SDL_MOUSEBUTTONUP, PixelX(1), PixelY(1), SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID));
  Frames(1);
  EXPECT_EQ(card.count, 1);
  EXPECT_EQ(engine.input().pointer(), std::nullopt) << "a finger does not hover";
}

TEST_F(SdlInputTest, AMouseOrFingerThatMovesWhilePressedDragsAndTapsNothing) {
  Taps& card = Tappable("red", {0, 0}, 0);
  Push(Button(SDL_MOUSEBUTTONDOWN, PixelX(0), PixelY(0)));
  Push(Motion(PixelX(0), PixelY(0) - 30));  // 30 pixels up the window: up in the world too
  Frames(1);
  ASSERT_TRUE(engine.input().drag().has_value());
  const Input::Drag drag = *engine.input().drag();
  EXPECT_FLOAT_EQ(drag.delta.x, 0);
  EXPECT_FLOAT_EQ(drag.delta.y, 30);
  EXPECT_FALSE(drag.ended);
  Push(Button(SDL_MOUSEBUTTONUP, PixelX(0), PixelY(0) - 30));
  Frames(1);
  ASSERT_TRUE(engine.input().drag().has_value());
  EXPECT_TRUE(engine.input().drag()->ended);

  Push(Finger(SDL_FINGERDOWN, 2, 0, 0));
  Push(Finger(SDL_FINGERMOTION, 2, 1, 0));  // a unit, 40 pixels, to the right
  Frames(1);
  ASSERT_TRUE(engine.input().drag().has_value());
  EXPECT_NEAR(engine.input().drag()->delta.x, kPixelsPerUnit, 0.5f);
  Push(Finger(SDL_FINGERUP, 2, 1, 0));
  // Two frames: the first takes the release and may still hold the drag as ended, the second must
  // have none.
  Frames(2);
  EXPECT_FALSE(engine.input().drag().has_value());
  EXPECT_EQ(card.count, 0);
}

TEST_F(SdlInputTest, TheMouseOverTheWindowIsThePointerUntilItLeaves) {
  Tappable("red", {1, 0}, 0);
  Push(Motion(PixelX(1), PixelY(0)));
  Frames(1);
  ASSERT_TRUE(engine.input().pointer().has_value());
  EXPECT_NEAR(engine.input().pointer()->x, kWidth / 2 + kPixelsPerUnit, 1);
  EXPECT_NEAR(engine.input().pointer()->y, kHeight / 2, 1);
  ASSERT_NE(engine.input().hovered(), nullptr);
  EXPECT_EQ(engine.input().hovered()->name(), "red");
  SDL_Event leave{};
  leave.type = SDL_WINDOWEVENT;
  leave.window.event = SDL_WINDOWEVENT_LEAVE;
  Push(leave);
  Frames(1);
  EXPECT_EQ(engine.input().pointer(), std::nullopt);
  EXPECT_EQ(engine.input().hovered(), nullptr);
}

TEST_F(SdlInputTest, TheWheelScrollsByItsNotchesTheWayTheUserTurnedIt) {
  const auto wheel = [](float y, Uint32 direction) {
    SDL_Event event{};
    event.type = SDL_MOUSEWHEEL;
    // The whole-number field loses fractions: 0.25 becomes 0 there and survives only in preciseY.
    // The sum of 1.25 below thus shows that the precise value is read and that turns within one
    // frame add up.
    event.wheel.y = static_cast<Sint32>(y);
    event.wheel.preciseY = y;
    event.wheel.direction = direction;
    return event;
  };
  Push(wheel(1, SDL_MOUSEWHEEL_NORMAL));
  Push(wheel(0.25f, SDL_MOUSEWHEEL_NORMAL));
  Frames(1);
  EXPECT_FLOAT_EQ(engine.input().wheel(), 1.25f);
  // A system set to scroll "naturally" reports the turn flipped: it still means the same way.
  Push(wheel(2, SDL_MOUSEWHEEL_FLIPPED));
  Frames(1);
  EXPECT_FLOAT_EQ(engine.input().wheel(), -2);
  // A frame without wheel events reads 0: a scroll belongs to the frame that took it and does not
  // carry over.
  Frames(1);
  EXPECT_FLOAT_EQ(engine.input().wheel(), 0);
}

TEST_F(SdlInputTest, KeysTheEngineKnowsArriveAsPressesWithTheirRepeats) {
  // An empty key means that KeyOf has no engine key to give. That holds for Escape and the Android
  // back key too, which reach the engine through backKeyDown() and not as presses.
  struct Row {
    SDL_Keycode sdl;
    std::optional<Key> key;
  };
  const Row rows[] = {
      {SDLK_PAGEUP, Key::kPageUp},
      {SDLK_PAGEDOWN, Key::kPageDown},
      {SDLK_HOME, Key::kHome},
      {SDLK_END, Key::kEnd},
      {SDLK_UP, Key::kUp},
      {SDLK_DOWN, Key::kDown},
      {SDLK_LEFT, Key::kLeft},
      {SDLK_RIGHT, Key::kRight},
      {SDLK_RETURN, Key::kEnter},
      {SDLK_KP_ENTER, Key::kEnter},
      {SDLK_SPACE, Key::kSpace},
      {SDLK_TAB, Key::kTab},
      {SDLK_BACKSPACE, Key::kBackspace},
      {SDLK_F1, Key::kF1},
      {SDLK_0, KeyOfCharacter('0')},
      {SDLK_9, KeyOfCharacter('9')},
      {SDLK_a, Key::kA},
      {SDLK_z, KeyOfCharacter('z')},
      {SDLK_F2, std::nullopt},
      {SDLK_ESCAPE, std::nullopt},
      {SDLK_AC_BACK, std::nullopt},
      {SDLK_LSHIFT, std::nullopt},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(SDL_GetKeyName(row.sdl));
    EXPECT_EQ(sdl::KeyOf(row.sdl), row.key);
  }
  Push(Keystroke(SDLK_PAGEDOWN));
  Push(Keystroke(SDLK_F2));
  Push(Keystroke(SDLK_F1));
  Push(Keystroke(SDLK_DOWN));
  Push(Keystroke(SDLK_DOWN, 1));
  Push(Keystroke(SDLK_ESCAPE));
  Frames(1);
  // Six keystrokes give four presses, in the order pushed: F2 has no engine key, Escape goes to
  // the back key, and only the second Down carries the repeat flag.
  EXPECT_EQ(
      engine.input().keyPresses(),
      (std::vector<KeyPress>{{Key::kPageDown}, {Key::kF1}, {Key::kDown}, {Key::kDown, true}}));
  EXPECT_TRUE(engine.input().backKeyDown()) << "Escape is the back key, and only that";
}

TEST_F(SdlInputTest, EscapeAndTheAndroidBackKeyPressBackForOneFrame) {
  BackWatcher& watcher = engine.scene().Create("watcher").AddComponent<BackWatcher>();
  Frames(1);
  Push(Keystroke(SDLK_ESCAPE));
  Frames(2);
  Push(Keystroke(SDLK_ESCAPE, 1));  // held down: no new press
  Push(Keystroke(SDLK_SPACE));
  Frames(1);
  Push(Keystroke(SDLK_AC_BACK));
  Frames(1);
  // Frame by frame: nothing yet; Escape; up again by itself, though no key-up was pushed; the
  // repeat and Space, neither of which counts; the Android key.
  EXPECT_EQ(watcher.frames, (std::vector<bool>{false, true, false, false, true}));
}

TEST_F(SdlInputTest, ClosingTheWindowQuitsTheEngine) {
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  Push(quit);
  // The limit of 10 is not reached: the quit is taken before a first frame runs, so the frame
  // count stays 0.
  const sdl::LoopResult result = Frames(10);
  EXPECT_EQ(result.end, sdl::LoopEnd::kClosed);
  EXPECT_EQ(result.frames, 0);
  EXPECT_TRUE(engine.quitRequested());
}

TEST_F(SdlInputTest, AResizeGivesTheCameraTheNewSizeAndCallsTheHook) {
  std::vector<std::pair<int, int>> sizes;
  // Id 1 belongs to the first window SDL creates, so the fixture's window must be that one.
  SDL_SetWindowSize(SDL_GetWindowFromID(1), 640, 360);
  // Two frames but one expected call: the hook runs once per resize, not once per frame.
  Frames(2, {.onResize = [&](int w, int h) { sizes.emplace_back(w, h); }});
  EXPECT_EQ(sizes, (std::vector<std::pair<int, int>>{{640, 360}}));
  EXPECT_EQ(engine.camera().screenWidth(), 640);
  EXPECT_EQ(engine.camera().screenHeight(), 360);
  EXPECT_EQ(window->ReadPixels().width, 640);
}

TEST_F(SdlInputTest, WithoutAFixedStepFramesArePacedAndStepTheirRealTime) {
  // Something moving, so that frames keep coming.
  engine.tweens().Move(Square("red", {0, 0, 0}).gameObject(), {3, 0, 0}, 60);
  const auto start = std::chrono::steady_clock::now();
  Frames(6, {.fixedStep = -1});  // no fixed step: the real clock
  // Five waits of a sixtieth come to about 83 ms; the lower bound of 4.5 sixtieths, 75 ms, leaves
  // half a wait of slack.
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
