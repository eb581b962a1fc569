// Presses that tap or drag, the pointer and what it hovers, the wheel and keys, each reported
// between frames and delivered at the next one, as the window backend reports them.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/input.h"
#include "engine_fixture.h"

namespace phom::engine {
namespace {

using ::testing::ElementsAre;
using testing::EngineTest;
using ::testing::IsEmpty;
using testing::Recorder;

using Drag = Input::Drag;

class PointerInputTest : public EngineTest {
 protected:
  PointerInputTest() {
    engine.camera().SetScreenSize(1600, 1000);
    engine.camera().SetOrthographicSize(5);  // 100 pixels a unit, the origin at (800, 500)
    // What each frame was given, seen from an Update.
    auto& probe = engine.scene().Create("probe").AddComponent<Recorder>(calls, "probe");
    probe.onUpdate = [this] {
      drags.push_back(input.drag());
      wheels.push_back(input.wheel());
      keys.push_back(input.keyPresses());
      hovered.push_back(input.hovered() != nullptr ? input.hovered()->name() : "");
    };
  }

  // A tappable square one unit wide around a world point.
  GameObject& Square(const std::string& name, Vector3 at, int order) {
    GameObject& square = engine.scene().Create(name);
    square.SetPosition(at);
    square.AddComponent<SpriteRenderer>(Sprite{name, {1, 1}}).SetSortingOrder(order);
    square.AddComponent<TouchArea>();
    square.AddComponent<Recorder>(calls, name);
    return square;
  }

  std::vector<std::string> Taps() {
    std::vector<std::string> only;
    for (const std::string& call : Take()) {
      if (call.ends_with(".OnTap")) only.push_back(call);
    }
    return only;
  }
  void Clear() {
    Take();
    drags.clear();
    wheels.clear();
    keys.clear();
    hovered.clear();
  }

  Input& input = engine.input();
  std::vector<std::optional<Drag>> drags;
  std::vector<float> wheels;
  std::vector<std::vector<KeyPress>> keys;
  std::vector<std::string> hovered;
};

TEST_F(PointerInputTest, APressThatStaysWithinTheSlopTapsWhereItWentDownAfterItsRelease) {
  Square("card", {0, 0, 0}, 0);
  Frames(1);
  struct Row {
    float pixelsPerPoint;
    float stray;  // pixels between the press and its release
    bool taps;
  };
  for (const Row row : {Row{1, 0, true}, Row{1, 5.9f, true}, Row{1, 6.1f, false},
                        Row{2, 11.9f, true}, Row{2, 12.1f, false}}) {
    SCOPED_TRACE(std::to_string(row.pixelsPerPoint) + " pixels a point, " +
                 std::to_string(row.stray) + " pixels");
    Clear();
    input.SetPixelsPerPoint(row.pixelsPerPoint);
    // At the card's right edge, so a release that strayed is off the card: the tap is where the
    // press went down.
    input.PointerDown(1, {848, 500});
    Frames(1);
    EXPECT_THAT(Taps(), IsEmpty()) << "nothing before the release";
    input.PointerMove(1, {848 + row.stray * 0.6f, 500 + row.stray * 0.8f});
    input.PointerUp(1, {848 + row.stray * 0.6f, 500 + row.stray * 0.8f});
    EXPECT_THAT(Taps(), IsEmpty()) << "nothing between frames";
    Frames(2);
    EXPECT_EQ(Taps(),
              row.taps ? std::vector<std::string>{"card.OnTap"} : std::vector<std::string>{});
    const bool dragged = drags[1].has_value();
    EXPECT_EQ(dragged, !row.taps);
    EXPECT_FALSE(drags[0].has_value());
    EXPECT_FALSE(drags[2].has_value());
  }
}

TEST_F(PointerInputTest, ADragReportsEachFramesMoveFromTheFirstStrayToTheFrameAfterItsRelease) {
  Square("card", {0, 0, 0}, 0);
  input.PointerDown(7, {800, 500});
  input.PointerMove(7, {803, 500});  // within the slop: not a drag yet
  Frames(1);
  input.PointerMove(7, {800, 520});
  input.PointerMove(7, {800, 530});
  Frames(1);
  Frames(1);  // held still
  input.PointerMove(7, {790, 560});
  input.PointerUp(7, {790, 570});
  Frames(2);
  EXPECT_THAT(drags, ElementsAre(std::nullopt, Drag{{800, 500}, {800, 530}, {0, 30}, false},
                                 Drag{{800, 500}, {800, 530}, {0, 0}, false},
                                 Drag{{800, 500}, {790, 570}, {-10, 40}, true}, std::nullopt));
  EXPECT_THAT(Taps(), IsEmpty()) << "a drag taps nothing, where it starts or ends";

  // Pressed, dragged and released between two frames: one frame of an ended drag.
  Clear();
  input.PointerDown(7, {100, 100});
  input.PointerMove(7, {100, 200});
  input.PointerUp(7, {100, 250});
  Frames(2);
  EXPECT_THAT(drags, ElementsAre(Drag{{100, 100}, {100, 250}, {0, 150}, true}, std::nullopt));
}

TEST_F(PointerInputTest, EachFingerIsAPressOfItsOwnAndTheDragFollowsTheFirstToStray) {
  Square("left", {-2, 0, 0}, 0);
  Square("right", {2, 0, 0}, 0);
  input.PointerDown(1, {600, 500});   // on "left", will drag
  input.PointerDown(2, {1000, 500});  // on "right", will tap
  input.PointerMove(1, {600, 600});
  input.PointerDown(3, {800, 100});  // strays later: not the drag reported
  input.PointerMove(3, {800, 300});
  input.PointerUp(2, {1001, 501});
  Frames(1);
  EXPECT_THAT(Taps(), ElementsAre("right.OnTap"));
  EXPECT_THAT(drags, ElementsAre(Drag{{600, 500}, {600, 600}, {0, 100}, false}));
  input.PointerUp(1, {600, 600});
  input.PointerUp(3, {800, 300});
  input.PointerUp(9, {0, 0});  // a release no press went before
  Frames(2);
  EXPECT_THAT(Taps(), IsEmpty()) << "the third finger strayed: no tap either";
  EXPECT_EQ(drags[1], (Drag{{600, 500}, {600, 600}, {0, 0}, true}));
  EXPECT_FALSE(drags[2].has_value());
}

// Each thing a frame is given alone, and a frame given nothing after it: that frame shows it no
// more.
TEST_F(PointerInputTest, WhatAFrameWasGivenIsGoneInTheNextFrameGivenNothing) {
  struct Row {
    const char* what;
    std::function<void(Input&)> report;
  } const rows[] = {
      {"the wheel", [](Input& in) { in.Scroll(2); }},
      {"a key", [](Input& in) { in.PressKey(Key::kEnter); }},
      {"a repeated key", [](Input& in) { in.PressKey(Key::kDown, true); }},
      {"the back key", [](Input& in) { in.PressBack(); }},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    Frames(1);
    row.report(input);
    Frames(1);
    EXPECT_TRUE(input.wheel() != 0 || !input.keyPresses().empty() || input.backKeyDown());
    Frames(1);
    EXPECT_EQ(input.wheel(), 0);
    EXPECT_THAT(input.keyPresses(), IsEmpty());
    EXPECT_FALSE(input.backKeyDown());
  }
}

// One finger's drag ends and another's begins between two frames: the frame hands over the drag
// that ended, and the other finger's move is still to be reported, by the next frame.
TEST_F(PointerInputTest, ADragThatBeginsAsAnotherEndsWaitsForTheFrameAfterIt) {
  Frames(1);
  Clear();
  input.PointerDown(1, {100, 100});
  input.PointerMove(1, {100, 200});
  input.PointerDown(2, {500, 500});
  input.PointerUp(1, {100, 250});
  input.PointerMove(2, {500, 600});
  Frames(1);
  EXPECT_TRUE(input.HasPending()) << "the second finger's move";
  Frames(1);
  EXPECT_FALSE(input.HasPending());
  EXPECT_THAT(drags, ElementsAre(Drag{{100, 100}, {100, 250}, {0, 150}, true},
                                 Drag{{500, 500}, {500, 600}, {0, 100}, false}));
}

TEST_F(PointerInputTest, ThePointerHoversTheObjectATapThereWouldReachUntilItLeaves) {
  Square("back", {0, 0, 0}, 1);
  GameObject& front = Square("front", {0.5f, 0, 0}, 2);
  Frames(1);
  input.SetPointer(Vector2{830, 500});  // under both
  EXPECT_EQ(input.pointer(), std::nullopt) << "not before the next frame";
  Frames(1);
  EXPECT_EQ(input.pointer(), (Vector2{830, 500}));
  input.SetPointer(Vector2{760, 500});  // the back one alone
  Frames(1);
  front.SetActive(false);
  input.SetPointer(Vector2{830, 500});
  Frames(1);
  input.SetPointer(Vector2{100, 100});  // over nothing
  Frames(1);
  input.SetPointer(std::nullopt);  // left the window
  Frames(1);
  EXPECT_THAT(hovered, ElementsAre("", "front", "back", "back", "", ""));
  EXPECT_EQ(input.pointer(), std::nullopt);
  EXPECT_THAT(Taps(), IsEmpty()) << "hovering taps nothing";
}

TEST_F(PointerInputTest, WheelAndKeysHoldForTheOneFrameAfterThem) {
  input.Scroll(1);
  input.Scroll(0.5f);
  input.PressKey(Key::kPageDown);
  input.PressKey(Key::kDown);
  input.PressKey(Key::kDown, true);
  Frames(1);
  EXPECT_TRUE(input.keyDown(Key::kPageDown));
  EXPECT_TRUE(input.keyDown(Key::kDown));
  EXPECT_FALSE(input.keyDown(Key::kUp));
  input.Scroll(-3);
  input.PressKey(Key::kA, true);
  Frames(1);
  EXPECT_FALSE(input.keyDown(Key::kA)) << "a repeat is not a fresh press";
  Frames(1);
  EXPECT_THAT(wheels, ElementsAre(1.5f, -3.0f, 0.0f));
  EXPECT_THAT(keys, ElementsAre(ElementsAre(KeyPress{Key::kPageDown}, KeyPress{Key::kDown},
                                            KeyPress{Key::kDown, true}),
                                ElementsAre(KeyPress{Key::kA, true}), IsEmpty()));
}

TEST(KeysTest, DigitsAndLettersHaveKeysOfTheirOwnAndNothingElseDoes) {
  EXPECT_EQ(KeyOfCharacter('0'), Key::kDigit0);
  EXPECT_EQ(KeyOfCharacter('7'), static_cast<Key>(static_cast<int>(Key::kDigit0) + 7));
  EXPECT_EQ(KeyOfCharacter('a'), Key::kA);
  EXPECT_EQ(KeyOfCharacter('Z'), static_cast<Key>(static_cast<int>(Key::kA) + 25));
  EXPECT_EQ(KeyOfCharacter('z'), KeyOfCharacter('Z'));
  EXPECT_EQ(static_cast<int>(*KeyOfCharacter('z')) + 1, static_cast<int>(Key::kCount));
  for (const char other : {' ', '/', ':', '@', '[', '`', '{', '\0'}) {
    EXPECT_EQ(KeyOfCharacter(other), std::nullopt) << int{other};
  }
}

}  // namespace
}  // namespace phom::engine
