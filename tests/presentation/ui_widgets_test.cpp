// The UI widget layer over a headless engine: panels shown and hidden by name with their
// animations and canvases, buttons and their handlers, their pressed, hover and greyed looks,
// screen anchors, the scrolling column, and one tap a frame with multi-touch off.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/headless/headless_platform.h"
#include "engine/headless/run_loop.h"
#include "engine/input.h"
#include "engine/ui_anchor.h"
#include "engine/ui_navigation.h"
#include "engine/ui_scroll_view.h"
#include "engine/ui_sound.h"
#include "engine/ui_widgets.h"

namespace phom::engine {
namespace {

// One frame at 60 a second. The frame counts in these tests are chosen against it: 12 frames make
// 0.2 s, longer than either panel animation.
constexpr double kFrame = 1.0 / 60;

class UIWidgetsTest : public ::testing::Test {
 protected:
  // Advances the engine by a fixed step, so how far an animation has come depends on the count
  // alone and not on the machine.
  void Frames(int count) { RunFrames(engine, count, {.step = kFrame}); }
  // Frames until the animations of a show (0.18 s) or a hide (0.14 s) are surely over.
  void Settle() { Frames(12); }

  // The initialisers run in this order and each needs the one before: the engine takes the
  // platform, the object is made in the engine's scene, and the navigation is added to that
  // object.
  HeadlessPlatform platform;
  Engine engine{platform};
  GameObject& facility = engine.scene().Create("UI");
  UINavigation& navigation = facility.AddComponent<UINavigation>();
};

// The panel rests at y 2 with a scale of 2, away from the usual values, so an animation that
// assumed zero or one would be noticed.
TEST_F(UIWidgetsTest, APanelShowsAtOnceRisesInAndStopsShowingTheMomentItIsHidden) {
  GameObject& panel = engine.scene().Create("QuitPanel");
  panel.SetLocalPosition({1, 2, 0});
  panel.SetLocalScale({2, 2, 1});
  navigation.Register(panel);
  EXPECT_FALSE(panel.activeSelf()) << "an element starts hidden";
  EXPECT_FALSE(navigation.IsShowing("QuitPanel"));

  navigation.Show("QuitPanel");
  EXPECT_TRUE(navigation.IsShowing("QuitPanel"));
  EXPECT_TRUE(IsShowing(&panel));
  // Showing puts the panel kRiseBy below its resting place at once, before any frame has run.
  EXPECT_FLOAT_EQ(panel.localPosition().y, 2 - UINavigation::kRiseBy);
  // Five frames are about 0.083 s of the 0.18 s rise, so the panel must be strictly between start
  // and rest.
  Frames(5);
  EXPECT_GT(panel.localPosition().y, 2 - UINavigation::kRiseBy);
  EXPECT_LT(panel.localPosition().y, 2);
  EXPECT_EQ(panel.localScale(), (Vector3{2, 2, 1})) << "nothing is scaled on the way";
  Settle();
  // The position must be exactly the one it had before registering; a small remainder would add up
  // over repeated shows.
  EXPECT_EQ(panel.localPosition(), (Vector3{1, 2, 0}));

  navigation.Hide("QuitPanel");
  // IsShowing answers what was last asked for and activeSelf whether the object is still drawn.
  // The two differ while a panel leaves.
  EXPECT_FALSE(navigation.IsShowing("QuitPanel"));
  EXPECT_TRUE(panel.activeSelf()) << "still on screen while it animates out";
  Settle();
  EXPECT_FALSE(panel.activeSelf());
  EXPECT_FALSE(navigation.animating());
}

TEST_F(UIWidgetsTest, ShowingDuringAHideTurnsItBackAndUnknownNamesDoNothing) {
  GameObject& panel = engine.scene().Create("RulePanel");
  navigation.Register(panel);
  navigation.Show("RulePanel");
  Settle();
  navigation.Hide("RulePanel");
  // Three frames are 0.05 s of the 0.14 s hide, so the panel has begun to sink but has not gone.
  Frames(3);
  const float midway = panel.localPosition().y;
  EXPECT_LT(midway, 0);
  navigation.Show("RulePanel");
  EXPECT_TRUE(navigation.IsShowing("RulePanel"));
  // The show starts from where the interrupted hide left the panel; beginning again at the bottom
  // would make it jump.
  EXPECT_FLOAT_EQ(panel.localPosition().y, midway) << "no jump back to the start";
  Settle();
  EXPECT_TRUE(panel.activeSelf());
  EXPECT_FLOAT_EQ(panel.localPosition().y, 0);

  navigation.Show("NoSuchPanel");
  navigation.Hide("NoSuchPanel");
  // A name counts only together with its category, so this hide finds nothing and the panel stays.
  navigation.Hide("RulePanel", "OtherCategory");
  EXPECT_TRUE(navigation.IsShowing("RulePanel"));
  EXPECT_FALSE(navigation.IsShowing("RulePanel", "OtherCategory"));
}

// The alpha of 0.6 set before registering is the target of the fade. Time is stopped before the
// show, so progress here proves the animation does not use game time.
TEST_F(UIWidgetsTest, TheBackdropFadesToItsOwnAlphaAndPanelsAnimateWhileTheGameIsPaused) {
  GameObject& overlay = engine.scene().Create("Overlay");
  auto& sprite = overlay.AddComponent<SpriteRenderer>(Sprite{"black", {4, 4}});
  sprite.SetColor({0, 0, 0, 0.6f});
  navigation.Register(overlay, UINavigation::Animation::kFade);
  engine.SetTimeScale(0);
  navigation.Show("Overlay");
  EXPECT_FLOAT_EQ(sprite.color().a, 0);
  // Four frames are about 0.067 s, inside the fade, so the alpha has to lie between 0 and 0.6.
  Frames(4);
  EXPECT_GT(sprite.color().a, 0);
  EXPECT_LT(sprite.color().a, 0.6f);
  Settle();
  EXPECT_FLOAT_EQ(sprite.color().a, 0.6f);
  EXPECT_EQ(overlay.localPosition(), (Vector3{})) << "a fade does not move";
}

TEST_F(UIWidgetsTest, ARisePlaysTheShowClipAtTheUIsMasterVolume) {
  UISoundPlayer& sound = facility.AddComponent<UISoundPlayer>();
  AudioClip clip;
  clip.name = "whoosh";
  navigation.sound = &sound;
  navigation.showClip = clip;
  for (const char* name : {"A", "B"}) navigation.Register(engine.scene().Create(name));
  navigation.Show("A");
  navigation.Show("A");  // already showing: no second sound
  // Changed between the two shows: A is heard at 1 and B at 0, so the volume is taken when the
  // clip plays. The clip is still played at 0, not skipped.
  sound.SetMasterVolume(0);
  navigation.Show("B");
  EXPECT_THAT(platform.sounds(),
              ::testing::ElementsAre(PlayedSound{"whoosh", 1}, PlayedSound{"whoosh", 0}));
}

TEST_F(UIWidgetsTest, AButtonRunsItsHandlersInOrderOnlyWhileItAndItsPanelShow) {
  GameObject& panel = engine.scene().Create("Panel");
  navigation.Register(panel);
  std::vector<std::string> calls;
  // The handler given here comes first in the order, and those added with AddListener follow it.
  Button& button = MakeButton(engine.scene(), &panel, "Ok", Sprite{"ok", {2, 1}}, "OK", {}, {}, 10,
                              [&] { calls.push_back("onClick"); });
  button.AddListener([&] { calls.push_back("sound"); });
  EXPECT_FALSE(button.Click()) << "its panel is hidden";
  navigation.Show("Panel");
  Settle();
  EXPECT_TRUE(button.Click());
  EXPECT_THAT(calls, ::testing::ElementsAre("onClick", "sound"));
  navigation.Hide("Panel");
  // No frame runs between the hide and this click, so the refusal must come from the panel's state
  // and not from its object being inactive.
  EXPECT_FALSE(button.Click()) << "a panel on its way out takes no presses";
  EXPECT_EQ(calls.size(), 2u);
  EXPECT_EQ(ButtonLabel(button)->text(), "OK");
}

// The 2 by 1 sprite at (3, -2) covers x from 2 to 4 and y from -2.5 to -1.5. The tap at (3.9,
// -2.4) is just inside, and the one at x 4.1 misses by 0.1.
TEST_F(UIWidgetsTest, ATapOnTheButtonsAreaPressesItAndItLooksPressedForAMoment) {
  int presses = 0;
  Button& button = MakeButton(engine.scene(), nullptr, "Ok", Sprite{"ok", {2, 1}}, "", {},
                              {3, -2, 0}, 10, [&] { ++presses; });
  auto& image = *button.gameObject().GetComponent<SpriteRenderer>();
  // A half transparent image shows whether the pressed look darkens the colour alone or touches
  // the alpha too.
  image.SetColor({1, 1, 1, 0.5f});
  Frames(1);
  const Vector3 screen = engine.camera().WorldToScreen({3.9f, -2.4f, 0});
  // Taps are given in screen coordinates and wait for the next frame, hence the conversion before
  // and the frame after.
  engine.input().Tap({screen.x, screen.y});
  Frames(1);
  EXPECT_EQ(presses, 1);
  EXPECT_TRUE(button.pressed());
  EXPECT_LT(image.color().r, 1);
  EXPECT_FLOAT_EQ(image.color().a, 0.5f) << "the alpha is left alone";
  // Ten more frames, about 0.17 s, outlast the pressed look, and the original colour must be back
  // exactly.
  Frames(10);
  EXPECT_FALSE(button.pressed());
  EXPECT_EQ(image.color(), (Color{1, 1, 1, 0.5f}));
  const Vector3 outside = engine.camera().WorldToScreen({4.1f, -2, 0});
  engine.input().Tap({outside.x, outside.y});
  Frames(1);
  EXPECT_EQ(presses, 1);
}

// The pressed look normally puts back the colour it found. Here the handler recolours the image
// during the click, and restoring the old colour afterwards would undo that choice.
TEST_F(UIWidgetsTest, AColourAHandlerGivesItsOwnButtonOutlivesThePressedLook) {
  // The handler needs the button that MakeButton has yet to return, so it goes through this
  // pointer, which is set before the first click.
  Button* self = nullptr;
  Button& button =
      MakeButton(engine.scene(), nullptr, "Sample", Sprite{"back", {1, 1}}, "", {}, {}, 10, [&] {
        self->gameObject().GetComponent<SpriteRenderer>()->SetColor({0.4f, 0.4f, 0.4f, 1});
      });
  self = &button;
  Frames(1);
  button.Click();
  Frames(10);
  EXPECT_EQ(button.gameObject().GetComponent<SpriteRenderer>()->color(),
            (Color{0.4f, 0.4f, 0.4f, 1}));
}

TEST_F(UIWidgetsTest, AButtonLightensWhileThePointerHoversItAndNothingCoversIt) {
  GameObject& panel = engine.scene().Create("Panel");
  navigation.Register(panel);
  navigation.Show("Panel");
  Button& button =
      MakeButton(engine.scene(), &panel, "Ok", Sprite{"ok", {2, 1}}, "", {}, {3, -2, 0}, 10, {});
  const auto& image = *button.gameObject().GetComponent<SpriteRenderer>();
  // Moves the pointer to a world point, or out of the window when given nothing, and runs the
  // frame in which the buttons notice it. The pointer then stays there, so later steps can change
  // the scene around it.
  const auto pointAt = [&](std::optional<Vector3> world) {
    std::optional<Vector2> screen;
    if (world) {
      const Vector3 s = engine.camera().WorldToScreen(*world);
      screen = Vector2{s.x, s.y};
    }
    engine.input().SetPointer(screen);
    Frames(1);
  };
  Settle();
  struct Step {
    const char* what;
    std::function<void()> act;
    bool lit;
  };
  // The 3 by 3 image hides the whole button and its order of 20 puts it above the button's 10. The
  // touch area lets it take the pointer; it stays inactive until its step.
  GameObject& cover =
      MakeImage(engine.scene(), nullptr, "Dialog", Sprite{"frame", {3, 3}}, {3, -2, 0}, 20)
          .gameObject();
  cover.AddComponent<TouchArea>();
  cover.SetActive(false);
  // The steps build on each other, each starting from the state the last one left, so they cannot
  // be reordered freely.
  const Step steps[] = {
      {"the pointer on it",
       [&] {
         pointAt(Vector3{3.9f, -2.4f, 0});
       },
       true},
      {"a frame with an area of its own over it",
       [&] {
         cover.SetActive(true);
         Frames(1);
       },
       false},
      {"the frame gone",
       [&] {
         cover.SetActive(false);
         Frames(1);
       },
       true},
      {"the pointer beside it",
       [&] {
         pointAt(Vector3{4.1f, -2, 0});
       },
       false},
      {"the pointer back",
       [&] {
         pointAt(Vector3{3, -2, 0});
       },
       true},
      {"its panel hiding",
       [&] {
         // One frame after the hide the panel is still on screen, but its button must already have
         // lost the hover look.
         navigation.Hide("Panel");
         Frames(1);
       },
       false},
      {"its panel back",
       [&] {
         navigation.Show("Panel");
         Settle();
       },
       true},
      {"not interactable",
       [&] {
         button.SetInteractable(false);
         Frames(1);
       },
       false},
      {"interactable again",
       [&] {
         button.SetInteractable(true);
         Frames(1);
       },
       true},
      {"the pointer out of the window", [&] { pointAt(std::nullopt); }, false},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    step.act();
    EXPECT_EQ(button.hovered(), step.lit);
    EXPECT_FLOAT_EQ(image.highlight(), step.lit ? Button::kHoverHighlight : 0);
    // A button that is not interactable is greyed, so its colour is checked only in the other
    // steps.
    if (button.interactable()) {
      EXPECT_EQ(image.color(), kWhite) << "the hover look leaves the colour alone";
    }
  }
}

TEST_F(UIWidgetsTest, AButtonThatIsNotInteractableShowsGreyedAndAnswersNothing) {
  int presses = 0, sounds = 0;
  Button& button = MakeButton(engine.scene(), nullptr, "Up", Sprite{"up", {1, 1}}, "", {}, {}, 10,
                              [&] { ++presses; });
  // Stands in for the click sound, which must stay silent together with the main handler.
  button.AddListener([&] { ++sounds; });
  auto& image = *button.gameObject().GetComponent<SpriteRenderer>();
  image.SetColor({1, 0.5f, 1, 0.6f});
  Frames(1);
  button.SetInteractable(false);
  // The colour channels are multiplied by 0.42: 1 becomes 0.42 and 0.5 becomes 0.21, while the
  // alpha of 0.6 is kept. It happens within the call, with no frame needed.
  EXPECT_EQ(image.color(), (Color{0.42f, 0.21f, 0.42f, 0.6f})) << "greyed, its alpha kept";
  EXPECT_FALSE(button.Click());
  const Vector3 screen = engine.camera().WorldToScreen({0, 0, 0});
  engine.input().Tap({screen.x, screen.y});
  Frames(1);
  EXPECT_EQ(presses + sounds, 0) << "no handler, no click sound";
  button.SetInteractable(true);
  EXPECT_EQ(image.color(), (Color{1, 0.5f, 1, 0.6f}));
  EXPECT_TRUE(button.Click());
  EXPECT_EQ(presses, 1);

  // Greyed in the middle of its pressed look, then given a colour of someone else's: that stays.
  button.SetInteractable(false);
  // Greying ends the pressed look that the click just before had started, so the two looks never
  // compete for the colour.
  EXPECT_FALSE(button.pressed());
  image.SetColor({0.2f, 0.3f, 0.4f, 1});
  button.SetInteractable(true);
  // The button puts back its saved colour only if the image still has the grey it applied. Here
  // the colour was changed meanwhile, so nothing is restored.
  EXPECT_EQ(image.color(), (Color{0.2f, 0.3f, 0.4f, 1}));
}

// A size of 7.2 at 1280 by 720 gives a view 25.6 wide and 14.4 high. The top right corner is
// (12.8, 7.2), and the offset of (-1, -0.5) brings the object to (11.8, 6.7) with its z of 3 kept.
TEST_F(UIWidgetsTest, AnAnchorKeepsItsObjectAtItsPointOfTheScreenAndAFillCoversTheView) {
  engine.camera().SetScreenSize(1280, 720);
  engine.camera().SetOrthographicSize(7.2f);
  GameObject& corner = engine.scene().Create("Corner");
  corner.SetPosition({0, 0, 3});
  corner.AddComponent<ScreenAnchor>(Vector2{1, 1}, Vector2{-1, -0.5f});
  GameObject& backdrop = engine.scene().Create("Backdrop");
  backdrop.AddComponent<SpriteRenderer>(Sprite{"black", {4, 4}});
  backdrop.AddComponent<ScreenAnchor>(Vector2{0.5f, 0.5f}, Vector2{}, true);
  Frames(1);
  EXPECT_EQ(corner.position(), (Vector3{11.8f, 6.7f, 3}));
  // The sprite is 4 units wide and high, so filling the view needs a scale of 25.6 / 4 = 6.4
  // across and 14.4 / 4 = 3.6 up.
  EXPECT_FLOAT_EQ(backdrop.localScale().x, 25.6f / 4);
  EXPECT_FLOAT_EQ(backdrop.localScale().y, 14.4f / 4);

  engine.camera().SetScreenSize(1024, 768);  // a resized window, a narrower view
  engine.camera().SetOrthographicSize(8);
  Frames(1);
  // The view is now 16 high and about 21.33 wide, so x is about 10.67 - 1 = 9.67 and y is 8 - 0.5
  // = 7.5. One frame is enough for the anchors to follow.
  EXPECT_NEAR(corner.position().x, 16.0f * 1024 / 768 / 2 - 1, 1e-4);
  EXPECT_NEAR(corner.position().y, 7.5f, 1e-4);
  EXPECT_NEAR(backdrop.localScale().x, 16.0f * 1024 / 768 / 4, 1e-4);
}

// Ten lines spaced 0.5 apart behind a window of four. Lines outside the window are made inactive,
// so the active children tell which part is in view.
TEST_F(UIWidgetsTest, AScrollingColumnShowsOnlyItsWindowAndStaysWithinItsLines) {
  GameObject& column = engine.scene().Create("Rules");
  for (int i = 0; i < 10; ++i) {
    MakeText(engine.scene(), &column, "Line", "line " + std::to_string(i), {}, {}, 1);
  }
  ScrollView& view = column.AddComponent<ScrollView>(0.5f, 4);
  Frames(1);
  const auto shown = [&] {
    std::vector<int> lines;
    for (int i = 0; i < column.childCount(); ++i) {
      if (column.child(i)->activeSelf()) lines.push_back(i);
    }
    return lines;
  };
  EXPECT_THAT(shown(), ::testing::ElementsAre(0, 1, 2, 3));
  EXPECT_FLOAT_EQ(column.child(2)->localPosition().y, -1.0f);

  view.Scroll(3);
  Frames(2);
  EXPECT_GT(view.position(), 0);
  EXPECT_LT(view.position(), 3) << "it moves there smoothly";
  Frames(60);
  EXPECT_FLOAT_EQ(view.position(), 3);
  EXPECT_THAT(shown(), ::testing::ElementsAre(3, 4, 5, 6));
  EXPECT_FLOAT_EQ(column.child(3)->localPosition().y, 0);

  view.Scroll(100);
  // Settle finishes the move at once, so no frames are needed before the lines are read. The
  // target stops at 10 - 4 = 6, which keeps the last window full.
  view.Settle();
  EXPECT_EQ(view.targetLine(), 6) << "the last page starts at line 6";
  EXPECT_THAT(shown(), ::testing::ElementsAre(6, 7, 8, 9));
  view.Scroll(-100);
  EXPECT_EQ(view.targetLine(), 0);
}

// Both taps arrive in one frame while multi-touch is on. With it off the later tap is dropped and
// the earlier one, (1, 1), is kept.
TEST(MultiTouchTest, WithMultiTouchOffOnlyTheFirstTapOfAFrameIsDelivered) {
  Input input;
  input.Tap({1, 1});
  input.Tap({2, 2});
  EXPECT_EQ(input.BeginFrame().size(), 2u);
  input.SetMultiTouchEnabled(false);
  input.Tap({1, 1});
  input.Tap({2, 2});
  EXPECT_THAT(input.BeginFrame(), ::testing::ElementsAre(Vector2{1, 1}));
}

}  // namespace
}  // namespace phom::engine
