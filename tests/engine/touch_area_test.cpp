// What a tap reaches after each kind of change to what a touch area covers, made after a tap
// measured every area: a moved, turned, scaled, resized, re-pivoted or re-parented card, one
// hidden, disabled, destroyed or drawn behind, and one given its picture only later. The answer
// at the probed point is read before the change too and must differ, so a box kept from before
// the change would be the one answering. And which of an object's areas it answers through.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/engine.h"
#include "engine/headless/headless_platform.h"
#include "engine/input.h"

namespace phom::engine {
namespace {

const Sprite kTableCard{"card", {1.0f, 1.5f}};

// A card under the tapped one, the tapped card on a parent row, a spare parent and an area that
// has no picture yet.
struct AreaTable {
  HeadlessPlatform platform;
  Engine engine{platform};
  Scene& scene = engine.scene();
  GameObject& under = Card("under", nullptr, 0);
  GameObject& row = scene.Create("row");
  GameObject& top = Card("top", &row, 5);
  GameObject& aside = scene.Create("aside");
  GameObject& late = scene.Create("late");

  AreaTable() {
    aside.SetPosition({5, 0, 0});
    late.SetPosition({3, -3, 0});
    late.AddComponent<TouchArea>();
  }

  GameObject& Card(const char* name, GameObject* parent, int order) {
    GameObject& card = scene.Create(name, parent);
    card.AddComponent<SpriteRenderer>(kTableCard).SetSortingOrder(order);
    card.AddComponent<TouchArea>();
    return card;
  }
  SpriteRenderer& TopImage() { return *top.GetComponent<SpriteRenderer>(); }
  std::string At(Vector2 point) {
    const GameObject* object = FrontmostAt(scene, point);
    return object != nullptr ? object->name() : "nothing";
  }
};

struct AreaChange {
  const char* what;
  std::function<void(AreaTable&)> make;
  Vector2 point;
  const char* reached;
};

TEST(TouchAreaTest, ATapFollowsEveryChangeMadeAfterTheAreasWereMeasured) {
  const AreaChange changes[] = {
      {"moved",
       [](AreaTable& t) {
         t.top.SetPosition({4, 0, 0});
       },
       {4, 0},
       "top"},
      {"its parent moved",
       [](AreaTable& t) {
         t.row.SetPosition({0, 3, 0});
       },
       {0, 3},
       "top"},
      {"its parent scaled",
       [](AreaTable& t) {
         t.row.SetLocalScale({3, 1, 1});
       },
       {1.2f, 0},
       "top"},
      {"its parent turned",
       [](AreaTable& t) {
         t.row.SetLocalEulerAngles({0, 0, 90});
       },
       {0.7f, 0},
       "top"},
      {"re-parented", [](AreaTable& t) { t.top.SetParent(&t.aside, false); }, {5, 0}, "top"},
      {"re-parented in place, then the new parent moved",
       [](AreaTable& t) {
         t.top.SetParent(&t.aside, true);
         t.aside.SetPosition({5, 2, 0});
       },
       {0, 2},
       "top"},
      {"resized",
       [](AreaTable& t) {
         t.TopImage().SetSprite(Sprite{"card", {4, 1.5f}});
       },
       {1.8f, 0},
       "top"},
      {"re-pivoted",
       [](AreaTable& t) {
         t.TopImage().SetSprite(Sprite{"card", {1, 1.5f}, {0, 0}});
       },
       {0.8f, 1.2f},
       "top"},
      {"hidden", [](AreaTable& t) { t.top.SetActive(false); }, {0, 0}, "under"},
      {"its parent hidden", [](AreaTable& t) { t.row.SetActive(false); }, {0, 0}, "under"},
      {"its area disabled",
       [](AreaTable& t) { t.top.GetComponent<TouchArea>()->SetEnabled(false); },
       {0, 0},
       "under"},
      {"destroyed", [](AreaTable& t) { t.scene.Destroy(t.top); }, {0, 0}, "under"},
      {"drawn behind", [](AreaTable& t) { t.TopImage().SetSortingOrder(-1); }, {0, 0}, "under"},
      {"given its picture later",
       [](AreaTable& t) { t.late.AddComponent<SpriteRenderer>(kTableCard).SetSortingOrder(9); },
       {3, -3},
       "late"},
  };
  for (const AreaChange& change : changes) {
    SCOPED_TRACE(change.what);
    AreaTable table;
    ASSERT_EQ(table.At({0, 0}), "top");
    const std::string before = table.At(change.point);
    ASSERT_NE(before, change.reached);
    change.make(table);
    EXPECT_EQ(table.At(change.point), change.reached);
  }
}

// An object answers through its first touch area alone: a larger one added later widens
// nothing, and with the first one disabled the object takes no tap at all.
TEST(TouchAreaTest, AnObjectIsTappedThroughItsFirstAreaOnly) {
  HeadlessPlatform platform;
  Engine engine{platform};
  GameObject& pile = engine.scene().Create("pile");
  auto& first = pile.AddComponent<TouchArea>(Vector2{1, 1});
  pile.AddComponent<TouchArea>(Vector2{4, 4});
  EXPECT_EQ(FrontmostAt(engine.scene(), {0.4f, 0}), &pile);
  EXPECT_EQ(FrontmostAt(engine.scene(), {1.5f, 0}), nullptr);
  first.SetEnabled(false);
  EXPECT_EQ(FrontmostAt(engine.scene(), {0.4f, 0}), nullptr);
}

}  // namespace
}  // namespace phom::engine
