#include "engine/tween.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine_fixture.h"

namespace phom::engine {
namespace {

using testing::EngineTest;

class TweenTest : public EngineTest {
 protected:
  GameObject& card = engine.scene().Create("card");
  Tweens& tweens = engine.tweens();
};

TEST_F(TweenTest, EachKindEndsExactlyOnItsTargetAfterItsDuration) {
  struct Row {
    const char* kind;
    std::function<void(GameObject&, Tweens::Done)> start;
    std::function<bool(GameObject&)> atTarget;
  };
  const Row rows[] = {
      {"world move",
       [&](GameObject& o, Tweens::Done done) {
         tweens.Move(o, {3, -2, 1}, 0.5, done);
       },
       [](GameObject& o) {
         return o.position() == Vector3{3, -2, 1};
       }},
      {"local move on y",
       [&](GameObject& o, Tweens::Done done) { tweens.MoveLocal(o, Axis::kY, 0.22f, 0.5, done); },
       [](GameObject& o) {
         // The object starts at x = 1 and the tween drives y alone, so x must still be 1 at the
         // end.
         return o.localPosition() == Vector3{1, 0.22f, 0};
       }},
      {"uniform scale", [&](GameObject& o, Tweens::Done done) { tweens.Scale(o, 1, 0.5, done); },
       [](GameObject& o) {
         return o.localScale() == Vector3{1, 1, 1};
       }},
      {"rotate",
       [&](GameObject& o, Tweens::Done done) {
         tweens.Rotate(o, {0, 0, 90}, 0.5, RotateMode::kShortest, done);
       },
       [](GameObject& o) {
         return o.eulerAngles() == Vector3{0, 0, 90};
       }},
      {"fade",
       [&](GameObject& o, Tweens::Done done) {
         tweens.Fade(*o.GetComponent<SpriteRenderer>(), 0.25f, 0.5, done);
       },
       [](GameObject& o) { return o.GetComponent<SpriteRenderer>()->color().a == 0.25f; }},
  };
  for (const Row& row : rows) {
    GameObject& object = engine.scene().Create(row.kind);
    object.SetLocalPosition({1, 0, 0});
    // Starting from zero gives the scale tween a distance to cover; at its target of 1 from the
    // outset, the check before the end would fail.
    object.SetLocalScale({0, 0, 0});
    object.AddComponent<SpriteRenderer>();
    int done = 0;
    row.start(object, [&] { ++done; });
    Frames(29);  // 0.5 s is 30 frames, counted from the frame after the tween is made
    EXPECT_FALSE(row.atTarget(object)) << row.kind;
    EXPECT_EQ(done, 0) << row.kind;
    Frames(1);
    EXPECT_TRUE(row.atTarget(object)) << row.kind;
    EXPECT_EQ(done, 1) << row.kind;
    // Another full duration shows that the completion is not called a second time.
    Frames(30);
    EXPECT_EQ(done, 1) << row.kind;
  }
  EXPECT_EQ(tweens.count(), 0);
}

TEST_F(TweenTest, ATweenMadeDuringAFrameTakesItsFirstStepInTheNext) {
  struct Mover : Component {
    void Update() override {
      if (engine().time().frameCount == 5) engine().tweens().Move(gameObject(), {1, 0, 0}, 0.5);
    }
  };
  card.AddComponent<Mover>();
  // The tween is made in frame 5, so frames 6 to 34 give 29 of its 30 steps. A step taken in frame
  // 5 itself would already finish it here.
  Frames(34);
  EXPECT_LT(card.position().x, 1);
  Frames(1);  // frame 35: thirty steps after frame 5
  EXPECT_EQ(card.position().x, 1);
}

TEST_F(TweenTest, TheDefaultEasingStartsFastAndLandsSoftly) {
  tweens.Move(card, {10, 0, 0}, 1.0);
  Frames(30);                                  // half the time
  EXPECT_NEAR(card.position().x, 7.5f, 1e-4);  // ease-out quadratic: 1 - (1 - 0.5)^2
  EXPECT_FLOAT_EQ(Ease(0), 0);
  EXPECT_FLOAT_EQ(Ease(1), 1);
}

TEST_F(TweenTest, TimeScaleZeroFreezesATweenWhereItIs) {
  tweens.Move(card, {10, 0, 0}, 1.0);
  Frames(30);
  const float paused = card.position().x;
  engine.SetTimeScale(0);
  Frames(500);
  EXPECT_EQ(card.position().x, paused);
  engine.SetTimeScale(1);
  // 30 of the 60 steps were taken before the pause. The 500 frozen frames must not count, so 29
  // more leave the tween one step short.
  Frames(29);
  EXPECT_LT(card.position().x, 10);
  Frames(1);
  EXPECT_EQ(card.position().x, 10);
}

TEST_F(TweenTest, RotateBeyond360MakesAFullTurnAndShortestTakesTheShortWay) {
  tweens.Rotate(card, {0, 0, 360}, 0.5, RotateMode::kBeyond360);
  float highest = 0;
  for (int i = 0; i < 30; ++i) {
    Frames(1);
    highest = std::max(highest, card.eulerAngles().z);
  }
  // The angle reads 360 and not 0, so eulerAngles does not wrap a full turn.
  EXPECT_EQ(card.eulerAngles().z, 360);
  EXPECT_GT(highest, 180);  // it passed the half turn, so it went all the way round

  // From 350 to 10 the short way is +20, never through 180.
  card.SetLocalEulerAngles({0, 0, 350});
  tweens.Rotate(card, {0, 0, 10}, 0.5);
  Frames(15);
  const float midway = card.eulerAngles().z;
  // Half the time is three quarters of the way with the default easing: 350 + 0.75 * 20 = 365. The
  // angle runs past 360 on the way and becomes the given 10 at the end.
  EXPECT_TRUE(midway > 350 && midway < 370) << midway;
  Frames(15);
  EXPECT_EQ(card.eulerAngles().z, 10);

  // From 360 back to 0 is no turn at all.
  card.SetLocalEulerAngles({0, 0, 360});
  tweens.Rotate(card, {0, 0, 0}, 0.2);
  // 0.2 s is 12 frames. Halfway the angle has not moved, and the last step replaces 360 with the
  // equal angle 0.
  Frames(6);
  EXPECT_EQ(card.eulerAngles().z, 360);
  Frames(6);
  EXPECT_EQ(card.eulerAngles().z, 0);
}

// A move or a scale to where the value is already is not made; with a completion to call, or an
// earlier tween on that value that it would outdo, it is, and it still wins.
TEST_F(TweenTest, ATweenToWhereTheValueIsIsMadeOnlyWhenItWouldChangeSomething) {
  GameObject& row = engine.scene().Create("row");
  row.SetPosition({2, 1, 0});
  row.SetLocalScale({0.5f, 0.5f, 1});
  card.SetParent(&row, false);
  card.SetLocalPosition({0.25f, 0, 0});
  tweens.Move(card, card.position(), 0.5);
  tweens.Scale(card, 1, 0.5);
  EXPECT_EQ(tweens.count(), 0);

  int done = 0;
  tweens.Scale(card, 1, 0.5, [&] { ++done; });
  EXPECT_EQ(tweens.count(), 1);
  Frames(30);
  EXPECT_EQ(done, 1);

  const Vector3 place = card.position();
  tweens.Move(card, {9, 9, 0}, 0.5);
  tweens.Move(card, place, 0.5);
  tweens.MoveLocal(card, Axis::kX, 3, 0.5);
  tweens.Scale(card, 2, 0.5);
  tweens.Scale(card, 1, 0.5);
  EXPECT_EQ(tweens.count(), 5);
  Frames(30);
  EXPECT_EQ(card.localPosition(), (Vector3{3, 0, 0})) << "the local move was made last";
  EXPECT_EQ(card.localScale(), (Vector3{1, 1, 1}));
}

TEST_F(TweenTest, ATweenOnADestroyedObjectEndsQuietly) {
  bool done = false;
  tweens.Move(card, {5, 5, 0}, 0.5, [&] { done = true; });
  // The object is destroyed after 10 of 30 steps; the 40 frames that follow would have been enough
  // to finish the tween and call its completion.
  Frames(10);
  engine.scene().Destroy(card);
  Frames(40);
  EXPECT_FALSE(done);
  EXPECT_EQ(tweens.count(), 0);
}

TEST_F(TweenTest, ACompletionCanChainTheNextStep) {
  std::vector<int64_t> ends;
  tweens.Move(card, {1, 0, 0}, 0.5, [&] {
    ends.push_back(engine.time().frameCount);
    // Made inside the completion in frame 30, the second tween takes its first step in frame 31
    // and ends in frame 60.
    tweens.MoveLocal(card, Axis::kY, 1, 0.5, [&] { ends.push_back(engine.time().frameCount); });
  });
  Frames(70);
  EXPECT_THAT(ends, ::testing::ElementsAre(30, 60));
  EXPECT_EQ(card.position(), (Vector3{1, 1, 0}));
}

// Turns, fades, values and completions keep what they need in records of their own, handed
// back when their tween ends or its object goes and taken again by later tweens.
TEST_F(TweenTest, ARecordHandedBackKeepsNothingOfTheTweenThatHadIt) {
  GameObject& doomed = engine.scene().Create("doomed");
  GameObject& faded = engine.scene().Create("faded");
  SpriteRenderer& sprite = faded.AddComponent<SpriteRenderer>();
  std::vector<std::string> ends;
  float value = 0;
  tweens.Rotate(card, {0, 0, 90}, 0.2);
  tweens.Value(card, 0, 1, 0.3, [&](float v) { value = v; });
  tweens.Move(doomed, {5, 0, 0}, 0.5, [&] { ends.push_back("doomed"); });
  Frames(20);
  EXPECT_EQ(value, 1);
  // Its record is the last one handed back, so the first taken next.
  engine.scene().Destroy(doomed);
  Frames(1);
  EXPECT_EQ(tweens.count(), 0);

  value = -1;
  tweens.Fade(sprite, 0.5f, 0.2);
  tweens.Rotate(card, {0, 0, 45}, 0.2);
  tweens.MoveLocal(card, Axis::kX, 1, 0.2, [&] { ends.push_back("move"); });
  Frames(12);
  EXPECT_EQ(sprite.color().a, 0.5f);
  EXPECT_EQ(card.eulerAngles().z, 45);
  EXPECT_EQ(value, -1) << "the ended value tween's setter ran again";
  EXPECT_THAT(ends, ::testing::ElementsAre("move"));
}

// The list closes up behind the steps while setters still run: what a setter counts or makes
// then is as at any other time.
TEST_F(TweenTest, ASetterCountsAndMakesTweensWhileTheListClosesUp) {
  GameObject& quick = engine.scene().Create("quick");
  GameObject& other = engine.scene().Create("other");
  tweens.Move(quick, {5, 0, 0}, 0.1);  // ends at frame 6: the tweens after it move down
  tweens.Value(card, 0, 1, 0.5, [](float) {});
  std::vector<int> counted;
  tweens.Value(card, 0, 1, 0.5, [&](float) {
    counted.push_back(tweens.count());
    if (counted.size() == 6) tweens.Move(other, {0, 4, 0}, 0.1);
  });
  Frames(6);
  EXPECT_EQ(counted, (std::vector<int>{3, 3, 3, 3, 3, 2}));
  EXPECT_EQ(tweens.count(), 3);
  Frames(5);
  EXPECT_LT(other.position().y, 4);
  Frames(1);
  EXPECT_EQ(other.position(), (Vector3{0, 4, 0}));
  EXPECT_EQ(quick.position(), (Vector3{5, 0, 0}));
}

TEST_F(TweenTest, ValueTweensAnyFloatOfAnObject) {
  float alpha = -1;
  tweens.Value(card, 0, 1, 2.0, [&](float a) { alpha = a; });
  // alpha starts at -1, outside the range of the tween, so a positive value after one frame shows
  // that the setter was called. 2.0 s is 120 frames, this one and the 119 below.
  Frames(1);
  EXPECT_GT(alpha, 0);
  Frames(119);
  EXPECT_EQ(alpha, 1);
}

}  // namespace
}  // namespace phom::engine
