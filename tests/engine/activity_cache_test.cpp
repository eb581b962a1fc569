// The kept answer to "is this object active in the hierarchy" against the answer worked out
// afresh up the parent chain, after each kind of change that must make it stale: an object or an
// ancestor deactivated and activated again, an object moved under an inactive parent and out
// again, moved with and without keeping its world place, and a subtree destroyed. Every object
// is asked before each change, so a stale answer would be the one given. Then the per-frame
// calls, which rest on that answer, when a frame's own Update changes what runs.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine_fixture.h"

namespace phom::engine {
namespace {

using testing::EngineTest;
using testing::kFrame;
using testing::Recorder;

bool ActiveUpTheChain(const GameObject& object) {
  for (const GameObject* o = &object; o != nullptr; o = o->parent()) {
    if (!o->activeSelf() || o->destroyed()) return false;
  }
  return true;
}

class ActivityCacheTest : public EngineTest {
 protected:
  //   root ─ mid ─ leaf
  //        └ side      other (a second root)
  ActivityCacheTest() {
    Scene& scene = engine.scene();
    root = &scene.Create("root");
    mid = &scene.Create("mid", root);
    leaf = &scene.Create("leaf", mid);
    side = &scene.Create("side", root);
    other = &scene.Create("other");
    all = {root, mid, leaf, side, other};
  }

  void ExpectAllFresh(const std::string& change) {
    for (const GameObject* object : all) {
      EXPECT_EQ(object->activeInHierarchy(), ActiveUpTheChain(*object))
          << object->name() << " after " << change;
    }
  }

  GameObject* root;
  GameObject* mid;
  GameObject* leaf;
  GameObject* side;
  GameObject* other;
  std::vector<GameObject*> all;
};

TEST_F(ActivityCacheTest, FollowsEveryChangeOfActiveFlagParentAndDestruction) {
  struct Row {
    const char* change;
    std::function<void()> apply;
  };
  const std::vector<Row> rows = {
      {"the root deactivated", [this] { root->SetActive(false); }},
      {"the root activated", [this] { root->SetActive(true); }},
      {"the middle deactivated", [this] { mid->SetActive(false); }},
      {"the leaf moved out from under it", [this] { leaf->SetParent(other); }},
      {"the leaf moved back under it", [this] { leaf->SetParent(mid, false); }},
      {"the middle activated", [this] { mid->SetActive(true); }},
      {"the other root deactivated", [this] { other->SetActive(false); }},
      {"the middle moved under it", [this] { mid->SetParent(other, false); }},
      {"the middle made a root", [this] { mid->SetParent(nullptr); }},
      {"the middle moved under the side", [this] { mid->SetParent(side); }},
      {"the side deactivated", [this] { side->SetActive(false); }},
      {"the side activated", [this] { side->SetActive(true); }},
      {"the leaf deactivated on its own", [this] { leaf->SetActive(false); }},
      {"the leaf activated on its own", [this] { leaf->SetActive(true); }},
      {"the side destroyed", [this] { engine.scene().Destroy(*side); }},
  };
  ExpectAllFresh("creation");
  for (const Row& row : rows) {
    row.apply();
    ExpectAllFresh(row.change);
  }
  EXPECT_TRUE(leaf->destroyed());  // it was under the side
  engine.Step(kFrame);
  all = {root, other};
  ExpectAllFresh("the frame end");
}

// A change made in one component's Update reaches the components after it in the same frame
// and those before it from the next frame on, whether they had run in the frame before or not.
TEST_F(ActivityCacheTest, AnUpdateChangesWhatRunsAfterItAtOnceAndBeforeItFromTheNextFrame) {
  // Components in the order added: a, b (under mid), c (on leaf), d (on other), e (on root).
  std::map<std::string, Recorder*> by;
  for (auto [object, tag] :
       {std::pair{root, "a"}, {mid, "b"}, {leaf, "c"}, {other, "d"}, std::pair{root, "e"}}) {
    by[tag] = &object->AddComponent<Recorder>(calls, tag);
  }
  engine.Step(kFrame);
  Take();

  struct Row {
    const char* change;
    const char* in;  // the component whose Update makes it
    std::function<void()> make;
    const char* thisFrame;
    const char* nextFrame;
  };
  const std::vector<Row> rows = {
      {"the middle deactivated", "a", [this] { mid->SetActive(false); }, "ade", "ade"},
      {"the middle activated", "d", [this] { mid->SetActive(true); }, "ade", "abcde"},
      {"the middle deactivated", "a", [this] { mid->SetActive(false); }, "ade", "ade"},
      {"the middle activated", "a", [this] { mid->SetActive(true); }, "abcde", "abcde"},
      {"d disabled", "d", [&] { by["d"]->SetEnabled(false); }, "abcde", "abce"},
      {"d enabled", "e", [&] { by["d"]->SetEnabled(true); }, "abce", "abcde"},
      {"d disabled", "a", [&] { by["d"]->SetEnabled(false); }, "abce", "abce"},
      {"d enabled", "b", [&] { by["d"]->SetEnabled(true); }, "abcde", "abcde"},
      {"the leaf moved under an inactive object", "a",
       [this] {
         other->SetActive(false);
         leaf->SetParent(other);
       },
       "abe", "abe"},
      {"the other object activated", "b", [this] { other->SetActive(true); }, "abcde", "abcde"},
      {"the leaf moved under the inactive middle", "e",
       [this] {
         mid->SetActive(false);
         leaf->SetParent(mid);
       },
       "abcde", "ade"},
      {"the leaf moved out to the root", "d", [this] { leaf->SetParent(root); }, "ade", "acde"},
      {"the middle destroyed", "a", [this] { engine.scene().Destroy(*mid); }, "acde", "acde"},
  };
  auto updates = [&] {
    engine.Step(kFrame);
    std::string tags;
    for (const std::string& call : Take()) {
      if (call.ends_with(".Update")) tags += call.substr(0, call.find('.'));
    }
    return tags;
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(row.change) + " in the Update of " + row.in);
    Recorder& actor = *by[row.in];
    actor.onUpdate = [&] {
      actor.onUpdate = nullptr;
      row.make();
    };
    EXPECT_EQ(updates(), row.thisFrame);
    EXPECT_EQ(updates(), row.nextFrame);
  }
}

}  // namespace
}  // namespace phom::engine
