// The kept answer to "is this object active in the hierarchy" against the answer worked out
// afresh up the parent chain, after each kind of change that must make it stale: an object or an
// ancestor deactivated and activated again, an object moved under an inactive parent and out
// again, moved with and without keeping its world place, and a subtree destroyed. Every object
// is asked before each change, so a stale answer would be the one given. Then the per-frame
// calls, which rest on that answer, when a frame's own Update changes what runs.
#include <gtest/gtest.h>

#include <functional>
#include <string>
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

TEST_F(ActivityCacheTest, AnUpdateChangesWhatRunsLaterInTheSameFrame) {
  // Components in the order added: a, b (under mid), c (on leaf), d (on other).
  auto& a = root->AddComponent<Recorder>(calls, "a");
  mid->AddComponent<Recorder>(calls, "b");
  leaf->AddComponent<Recorder>(calls, "c");
  other->AddComponent<Recorder>(calls, "d");
  engine.Step(kFrame);
  Take();

  struct Row {
    const char* change;
    std::function<void()> inUpdateOfA;
    std::vector<std::string> updates;
  };
  const std::vector<Row> rows = {
      {"the middle deactivated", [this] { mid->SetActive(false); }, {"a", "d"}},
      {"nothing", [] {}, {"a", "d"}},
      {"the middle activated", [this] { mid->SetActive(true); }, {"a", "b", "c", "d"}},
      {"the leaf moved under an inactive object",
       [this] {
         other->SetActive(false);
         leaf->SetParent(other);
       },
       {"a", "b"}},
      {"the other object activated", [this] { other->SetActive(true); }, {"a", "b", "c", "d"}},
      {"the middle destroyed", [this] { engine.scene().Destroy(*mid); }, {"a", "c", "d"}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.change);
    a.onUpdate = [&] {
      a.onUpdate = nullptr;
      row.inUpdateOfA();
    };
    engine.Step(kFrame);
    std::vector<std::string> updates;
    for (const std::string& call : Take()) {
      if (call.ends_with(".Update")) updates.push_back(call.substr(0, call.find('.')));
    }
    EXPECT_EQ(updates, row.updates);
  }
}

}  // namespace
}  // namespace phom::engine
