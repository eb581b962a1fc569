/*
 * Steps an engine with frame times chosen by hand and checks which component moments follow, and
 * in what order. Recorder components append each moment's name to the shared list calls, and Take
 * hands over what has gathered since the last Take, so a Take whose result is dropped clears away
 * the set-up. Time left over from one Step counts towards the next, so the order of steps within a
 * case matters. Later cases cover lookup, sibling order, transforms, templates, reloading and
 * shutdown.
 */
#include "engine/scene.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine_fixture.h"

namespace phom::engine {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using testing::EngineTest;
using testing::kFrame;
using ::testing::Not;
using testing::Recorder;

class SceneTest : public EngineTest {};

TEST_F(SceneTest, ComponentMomentsComeInFrameOrder) {
  engine.scene().Create("a").AddComponent<Recorder>(calls, "a");
  // Awake runs inside AddComponent, before any step; Start waits for the first frame.
  EXPECT_THAT(Take(), ElementsAre("a.Awake"));
  engine.Step(0.02);  // exactly one fixed step
  EXPECT_THAT(Take(), ElementsAre("a.Start", "a.FixedUpdate", "a.Update", "a.LateUpdate"));
  engine.Step(0.01);  // half a fixed step: none
  EXPECT_THAT(Take(), ElementsAre("a.Update", "a.LateUpdate"));
  engine.Step(0.01);  // 0.04 in all: the second fixed step is due
  EXPECT_THAT(Take(), ElementsAre("a.FixedUpdate", "a.Update", "a.LateUpdate"));
  engine.Step(0.05);  // a long frame catches up on every fixed step it spans
  EXPECT_THAT(Take(), ElementsAre("a.FixedUpdate", "a.FixedUpdate", "a.Update", "a.LateUpdate"));
}

TEST_F(SceneTest, AFrameCatchesUpABoundedNumberOfFixedStepsAndDropsTheRest) {
  engine.scene().Create("a").AddComponent<Recorder>(calls, "a");
  struct Row {
    double step;
    int fixedUpdates;
  };
  // The rows share one engine, each beginning with what the one before left over: 0.25 gives 12
  // steps of 0.02 and leaves 0.01, which the next row's 0.01 completes to one more. Near 1e15
  // neighbouring doubles lie 0.125 apart, so a loop that took off 0.02 until the sum was small
  // would not end; the bound ends it, and dropping the remainder lets the last row count one
  // again.
  const Row rows[] = {
      {0.25, 12},  // a quarter second, a window's longest frame: all of it
      {0.01, 1},   // with the half step left over from the frame before
      {kMaxFixedStepsPerFrame * 0.02, kMaxFixedStepsPerFrame},
      {0.02, 1},
      {1.0, kMaxFixedStepsPerFrame},
      {0.02, 1},  // what the long frame could not catch up on does not come back
      // So far out that taking one step off no longer changes the sum.
      {1e15, kMaxFixedStepsPerFrame},
      {0.02, 1},
  };
  // A frame of no length gets Start out of the way without adding to the fixed-step sum.
  engine.Step(0);
  Take();
  for (const Row& row : rows) {
    SCOPED_TRACE(row.step);
    engine.Step(row.step);
    const std::vector<std::string> moments = Take();
    EXPECT_EQ(std::count(moments.begin(), moments.end(), "a.FixedUpdate"), row.fixedUpdates);
    EXPECT_EQ(moments.back(), "a.LateUpdate");
  }
}

// b wakes in the middle of a's Update, because AddComponent acts at once, but gets no LateUpdate
// in that frame. Its Start opens the next frame, ahead of the fixed step, so no other frame moment
// reaches it unstarted.
TEST_F(SceneTest, AComponentAddedDuringAFrameStartsInTheNext) {
  GameObject& a = engine.scene().Create("a");
  auto& first = a.AddComponent<Recorder>(calls, "a");
  first.onUpdate = [&] {
    first.onUpdate = nullptr;
    engine.scene().Create("b").AddComponent<Recorder>(calls, "b");
  };
  engine.Step(0.01);
  EXPECT_THAT(Take(), ElementsAre("a.Awake", "a.Start", "a.Update", "b.Awake", "a.LateUpdate"));
  engine.Step(0.01);  // 0.02 in all: a fixed step too, for both
  EXPECT_THAT(Take(), ElementsAre("b.Start", "a.FixedUpdate", "b.FixedUpdate", "a.Update",
                                  "b.Update", "a.LateUpdate", "b.LateUpdate"));
}

// A component that could not start waits through frames that change nothing, and starts in the
// frame after whatever lets it: each way in which it may come to run.
TEST_F(SceneTest, AComponentThatCouldNotStartStartsInTheFrameAfterItMayRun) {
  // hold keeps a component that has woken but not started from running; release lifts that hold in
  // the way the row names.
  struct Row {
    const char* way;
    void (*hold)(GameObject& shelf, GameObject& holder, Component& waiting);
    void (*release)(Scene& scene, GameObject& shelf, GameObject& holder, Component& waiting);
  };
  const Row rows[] = {
      {"its object activated",
       [](GameObject&, GameObject& holder, Component&) { holder.SetActive(false); },
       [](Scene&, GameObject&, GameObject& holder, Component&) { holder.SetActive(true); }},
      {"an ancestor activated",
       [](GameObject& shelf, GameObject& holder, Component&) {
         // The holder's own flag stays on here; the inactive parent alone holds it back.
         holder.SetParent(&shelf, false);
         shelf.SetActive(false);
       },
       [](Scene&, GameObject& shelf, GameObject&, Component&) { shelf.SetActive(true); }},
      {"moved out from under an inactive object",
       [](GameObject& shelf, GameObject& holder, Component&) {
         holder.SetParent(&shelf, false);
         shelf.SetActive(false);
       },
       [](Scene&, GameObject&, GameObject& holder, Component&) {
         holder.SetParent(nullptr, false);
       }},
      {"enabled", [](GameObject&, GameObject&, Component& waiting) { waiting.SetEnabled(false); },
       [](Scene&, GameObject&, GameObject&, Component& waiting) { waiting.SetEnabled(true); }},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.way);
    Scene& scene = engine.scene();
    GameObject& shelf = scene.Create("shelf");
    GameObject& holder = scene.Create("holder");
    auto& waiting = holder.AddComponent<Recorder>(calls, "w");
    row.hold(shelf, holder, waiting);
    for (int frame = 0; frame < 3; ++frame) engine.Step(0.01);
    EXPECT_THAT(Take(), Not(Contains("w.Start")));
    // Waiting is not the same as due: a component that may not run is left out, and the release by
    // itself makes it due, without a step.
    EXPECT_FALSE(scene.HasStartsDue());
    row.release(scene, shelf, holder, waiting);
    EXPECT_TRUE(scene.HasStartsDue());
    engine.Step(0.01);
    const std::vector<std::string> moments = Take();
    ASSERT_FALSE(moments.empty());
    // The whole list is not compared because five frames of 0.01 a row shift the fixed steps: the
    // release frame ends at 0.04 in the first row, with a fixed step, and at 0.09 in the second,
    // without one.
    EXPECT_EQ(moments.front(), "w.Start");
    EXPECT_THAT(moments, Contains("w.Update"));
    EXPECT_FALSE(scene.HasStartsDue());
    // Clears the scene for the next row; the Take after the step keeps this row's last calls out
    // of the next one's list.
    scene.Destroy(shelf);
    scene.Destroy(holder);
    engine.Step(0.01);
    Take();
  }
}

// Only late: a component that takes one per-frame moment among ones that take them all or none.
class LateOnly : public Component {
 public:
  explicit LateOnly(std::vector<std::string>& out) : out_(out) {}

 protected:
  void LateUpdate() override { out_.push_back("late.LateUpdate"); }

 private:
  std::vector<std::string>& out_;
};

TEST_F(SceneTest, EachMomentReachesTheComponentsThatTakeItFrameAfterFrameInCreationOrder) {
  engine.scene().Create("a").AddComponent<Recorder>(calls, "a");
  engine.scene().Create("none").AddComponent<testing::Host>();
  engine.scene().Create("late").AddComponent<LateOnly>(calls);
  GameObject& later = engine.scene().Create("b");
  // Created before c but started two frames after it, b must still be called between late and c:
  // the order follows creation, not the first Start.
  later.SetActive(false);  // it runs only from the third frame on
  later.AddComponent<Recorder>(calls, "b");
  engine.scene().Create("c").AddComponent<Recorder>(calls, "c");
  Take();
  using Moments = std::vector<std::string>;
  const Moments without_b = {"a.Update", "c.Update", "a.LateUpdate", "late.LateUpdate",
                             "c.LateUpdate"};
  const Moments with_b = {"a.Update",        "b.Update",     "c.Update",    "a.LateUpdate",
                          "late.LateUpdate", "b.LateUpdate", "c.LateUpdate"};
  auto with = [](std::vector<std::string> starts, const Moments& moments) {
    starts.insert(starts.end(), moments.begin(), moments.end());
    return starts;
  };
  const std::vector<Moments> expected = {with({"a.Start", "c.Start"}, without_b), without_b,
                                         with({"b.Start"}, with_b), with_b};
  for (std::size_t frame = 0; frame < expected.size(); ++frame) {
    SCOPED_TRACE(frame);
    if (frame == 2) later.SetActive(true);
    engine.Step(0.01);
    Moments moments = Take();
    // Frames of 0.01 bring a fixed step every second time, which the expected lists leave out.
    std::erase_if(moments, [](const std::string& m) { return m.ends_with("FixedUpdate"); });
    EXPECT_EQ(moments, expected[frame]);
  }
}

TEST_F(SceneTest, DisablingDeactivatingAndDestroyingStopTheCalls) {
  GameObject& parent = engine.scene().Create("parent");
  GameObject& child = engine.scene().Create("child", &parent);
  auto& p = parent.AddComponent<Recorder>(calls, "p");
  child.AddComponent<Recorder>(calls, "c");
  engine.Step(0.01);
  Take();

  parent.SetActive(false);  // the child stops too, though its own flag stays on
  EXPECT_THAT(Take(), ElementsAre("p.OnDisable", "c.OnDisable"));
  EXPECT_TRUE(child.activeSelf());
  EXPECT_FALSE(child.activeInHierarchy());
  engine.Step(0.01);
  EXPECT_THAT(Take(), ElementsAre());

  // Coming back records nothing and repeats no Start: c goes on with its Update, while p is held
  // by its own flag.
  parent.SetActive(true);
  p.SetEnabled(false);
  EXPECT_THAT(Take(), ElementsAre("p.OnDisable"));
  engine.Step(0.01);
  EXPECT_THAT(Take(), ElementsAre("c.Update", "c.LateUpdate"));

  // The calls come in two passes: OnDisable for what still runs, then OnDestroy for parent and
  // child.
  engine.scene().Destroy(parent);  // p is already disabled: no second OnDisable
  EXPECT_THAT(Take(), ElementsAre("c.OnDisable", "p.OnDestroy", "c.OnDestroy"));
  EXPECT_TRUE(child.destroyed());
  engine.Step(0.01);
  EXPECT_THAT(Take(), ElementsAre());
  EXPECT_EQ(engine.scene().objectCount(), 0);
}

// Stops another object from its own OnDisable, as a panel that hides its overlay does.
class StopsAnother : public Component {
 public:
  StopsAnother(std::vector<std::string>& out, std::function<void()> stop)
      : out_(out), stop_(std::move(stop)) {}

 protected:
  // Records itself before calling stop_, so that the calls nested inside it follow it in the list.
  void OnDisable() override {
    out_.push_back("stopper.OnDisable");
    stop_();
  }

 private:
  std::vector<std::string>& out_;
  std::function<void()> stop_;
};

// The components one deactivation or destruction stops are listed before the first OnDisable;
// a deactivation or destruction made inside one of those calls lists its own and leaves the
// first list whole.
TEST_F(SceneTest, AnOnDisableThatStopsAnotherObjectLeavesTheRestOfItsOwnListToBeStopped) {
  // outer stops the panel; inner is what the panel's first component does to the overlay in the
  // middle of that.
  struct Row {
    const char* stop;
    void (*inner)(Scene& scene, GameObject& overlay);
    void (*outer)(Scene& scene, GameObject& panel);
  };
  const Row rows[] = {
      {"deactivated", [](Scene&, GameObject& o) { o.SetActive(false); },
       [](Scene&, GameObject& p) { p.SetActive(false); }},
      {"destroyed", [](Scene& s, GameObject& o) { s.Destroy(o); },
       [](Scene& s, GameObject& p) { s.Destroy(p); }},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.stop);
    Scene& scene = engine.scene();
    GameObject& overlay = scene.Create("overlay");
    overlay.AddComponent<Recorder>(calls, "o1");
    overlay.AddComponent<Recorder>(calls, "o2");
    GameObject& panel = scene.Create("panel");
    panel.AddComponent<StopsAnother>(calls, [&] { row.inner(scene, overlay); });
    panel.AddComponent<Recorder>(calls, "p1");
    scene.Create("child", &panel).AddComponent<Recorder>(calls, "p2");
    engine.Step(kFrame);
    Take();
    row.outer(scene, panel);
    std::vector<std::string> disabled = Take();
    std::erase_if(disabled, [](const std::string& m) { return !m.ends_with("OnDisable"); });
    // The overlay's two calls land between the stopper and p1. If the nested stop overwrote the
    // outer list, p1 or p2 could go missing.
    EXPECT_THAT(disabled, ElementsAre("stopper.OnDisable", "o1.OnDisable", "o2.OnDisable",
                                      "p1.OnDisable", "p2.OnDisable"));
    // In the destroyed row both objects are destroyed already, so a second Destroy before the next
    // step must do no harm.
    scene.Destroy(overlay);
    scene.Destroy(panel);
    engine.Step(kFrame);
    Take();
  }
}

// The 1.5 seconds are 90 frames at sixty a second: 60 before the pause, 29 after it and one more.
// The 600 paused frames would use up the delay many times over if they counted.
TEST_F(SceneTest, DestroyAfterADelayCountsGameTime) {
  GameObject& label = engine.scene().Create("label");
  ObjectRef ref = label.ref();
  engine.scene().Destroy(label, 1.5);
  Frames(60);
  engine.SetTimeScale(0);
  Frames(600);  // paused: the delay does not run down
  EXPECT_TRUE(ref);
  engine.SetTimeScale(1);
  Frames(29);
  EXPECT_TRUE(ref);
  Frames(1);
  EXPECT_FALSE(ref);
  EXPECT_EQ(engine.scene().Find("label"), nullptr);
}

// The objects share one name, so a hit on the wrong one would show. RootObjects is less strict
// than Find: it lists the inactive object too, but neither the hidden nor the destroyed one.
TEST_F(SceneTest, FindSkipsInactiveHiddenAndDestroyedObjects) {
  Scene& scene = engine.scene();
  GameObject& inactive = scene.Create("card");
  inactive.SetActive(false);
  GameObject& hidden = scene.Create("card");
  hidden.SetHidden(true);
  GameObject& gone = scene.Create("card");
  scene.Destroy(gone);
  EXPECT_EQ(scene.Find("card"), nullptr);
  GameObject& live = scene.Create("card");
  EXPECT_EQ(scene.Find("card"), &live);
  EXPECT_THAT(scene.RootObjects(), ElementsAre(&inactive, &live));
}

TEST_F(SceneTest, SiblingIndexFollowsTheOrderOfChildren) {
  Scene& scene = engine.scene();
  GameObject& seats = scene.Create("seats");
  GameObject& s0 = scene.Create("s0", &seats);
  GameObject& s1 = scene.Create("s1", &seats);
  GameObject& s2 = scene.Create("s2", &seats);
  EXPECT_EQ(s2.siblingIndex(), 2);
  // Moving s2 to the front shifts the others back: s2, s0, s1. When s1 then leaves, it joins the
  // end of the roots.
  s2.SetSiblingIndex(0);
  EXPECT_EQ(seats.child(0), &s2);
  EXPECT_EQ(s0.siblingIndex(), 1);
  s1.SetParent(nullptr);
  EXPECT_EQ(seats.childCount(), 2);
  EXPECT_EQ(s1.parent(), nullptr);
  EXPECT_EQ(s1.siblingIndex(), 1);  // after "seats" among the roots
}

TEST_F(SceneTest, WorldTransformComposesThroughParents) {
  Scene& scene = engine.scene();
  GameObject& row = scene.Create("row");
  row.SetPosition({10, 5, 0});
  row.SetLocalEulerAngles({0, 0, 90});
  row.SetLocalScale({2, 2, 1});
  GameObject& card = scene.Create("card", &row);
  card.SetLocalPosition({1, 0, -3});

  // The local (1, 0) is scaled to (2, 0), turned to (0, 2) and added to the row's (10, 5), giving
  // (10, 7).
  const Vector3 world = card.position();
  EXPECT_NEAR(world.x, 10, 1e-5);  // local +x turned by 90 degrees points up, doubled
  EXPECT_NEAR(world.y, 7, 1e-5);
  EXPECT_NEAR(world.z, -3, 1e-5);
  EXPECT_FLOAT_EQ(card.eulerAngles().z, 90);
  EXPECT_NEAR(card.lossyScale().x, 2, 1e-5);

  card.SetPosition({10, 5, 0});  // the row's own position is its local origin
  EXPECT_NEAR(card.localPosition().x, 0, 1e-5);
  EXPECT_NEAR(card.localPosition().y, 0, 1e-5);
}

TEST_F(SceneTest, ReparentingKeepsTheWorldPlace) {
  Scene& scene = engine.scene();
  GameObject& row = scene.Create("row");
  row.SetPosition({3, -2, 0});
  row.SetLocalScale({0.5f, 0.5f, 1});
  GameObject& card = scene.Create("card");
  card.SetPosition({4, 1, -1});
  // By default the world place is kept and the local values are recomputed: x becomes (4 - 3) /
  // 0.5 = 2 and y (1 + 2) / 0.5 = 6, and the local scale doubles so that the world scale stays 1.
  card.SetParent(&row);
  EXPECT_NEAR(card.position().x, 4, 1e-5);
  EXPECT_NEAR(card.position().y, 1, 1e-5);
  EXPECT_NEAR(card.lossyScale().x, 1, 1e-5);
  EXPECT_NEAR(card.localPosition().x, 2, 1e-5);  // one world unit is two of the row's

  card.SetParent(&row, false);  // already there: nothing changes
  card.SetParent(nullptr, false);
  EXPECT_NEAR(card.position().x, 2, 1e-5);  // the local values now count from the origin
}

TEST_F(SceneTest, InstantiatePlacesTheObjectBeforeItsComponentsWake) {
  Vector3 seenAtAwake;
  // Reads the position in Awake; if the object were placed only after its components were built,
  // this would not see the place asked for.
  struct Probe : Component {
    explicit Probe(Vector3& into) : seen(into) {}
    void Awake() override { seen = gameObject().position(); }
    Vector3& seen;
  };
  const Template badge{"Badge", [&](GameObject& o) {
                         o.AddComponent<Probe>(seenAtAwake);
                         engine.scene().Create("Glow", &o);
                       }};
  GameObject& a = engine.scene().Instantiate(badge, {1, 2, 0}, {0, 0, 45});
  GameObject& b = engine.scene().Instantiate(badge, {-1, 0, 0});
  // Both probes write to the same variable, so it holds the place of b, the later one.
  EXPECT_EQ(seenAtAwake, (Vector3{-1, 0, 0}));
  EXPECT_EQ(a.name(), "Badge");
  EXPECT_EQ(a.eulerAngles(), (Vector3{0, 0, 45}));
  EXPECT_EQ(a.childCount(), 1);
  EXPECT_NE(a.GetComponent<Component>(), b.GetComponent<Component>());
}

TEST_F(SceneTest, ReloadKeepsOnlyObjectsMarkedToSurvive) {
  int builds = 0;
  // The builder first runs before Services is made, which is why table comes ahead of services in
  // the calls below.
  engine.LoadFirstScene([&](Scene& scene) {
    ++builds;
    scene.Create("Table").AddComponent<Recorder>(calls, "table");
  });
  GameObject& services = engine.scene().Create("Services");
  services.AddComponent<Recorder>(calls, "services");
  engine.scene().DontDestroyOnLoad(services);
  Frames(1);
  Take();

  engine.ReloadFirstScene();
  Frames(1);  // the reload happens at the end of this frame
  // The old table gets its whole frame before it is disabled and destroyed; the new one wakes but
  // does not start yet. The fixed step falls due because two frames of a sixtieth make 0.033, past
  // the 0.02 that the first alone did not reach.
  EXPECT_THAT(Take(), ElementsAre("table.FixedUpdate", "services.FixedUpdate", "table.Update",
                                  "services.Update", "table.LateUpdate", "services.LateUpdate",
                                  "table.OnDisable", "table.OnDestroy", "table.Awake"));
  EXPECT_EQ(builds, 2);
  EXPECT_EQ(engine.scene().objectCount(), 2);
  EXPECT_NE(engine.scene().Find("Services"), nullptr);
  GameObject* newTable = engine.scene().Find("Table");
  ASSERT_NE(newTable, nullptr);
  EXPECT_FALSE(newTable->destroyed());
}

// Owns its engine because it has to destroy it midway. The list and the platform stand outside the
// inner block to outlive the engine, whose shutdown still makes the recorder write to the list.
TEST(EngineShutdown, DisablesAndDestroysEveryObjectAndClearsTheInstance) {
  std::vector<std::string> calls;
  HeadlessPlatform platform;
  {
    Engine engine(platform);
    EXPECT_EQ(Engine::Instance(), &engine);
    GameObject& kept = engine.scene().Create("kept");
    kept.AddComponent<Recorder>(calls, "kept");
    // Surviving a scene load does not spare an object at shutdown.
    engine.scene().DontDestroyOnLoad(kept);
    engine.Step(0.01);
    calls.clear();
  }
  EXPECT_THAT(calls, ElementsAre("kept.OnDisable", "kept.OnDestroy"));
  EXPECT_EQ(Engine::Instance(), nullptr);
}

}  // namespace
}  // namespace phom::engine
