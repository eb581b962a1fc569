// The cached world transform against the transform worked out afresh up the parent chain, after
// each kind of change that must make the cache stale: a parent (or grandparent) moved, turned,
// scaled, set by its world place, re-parented with and without keeping its world place, and an
// object detached by its destruction. Every value is read before the change, so a stale cache
// would be the one answering.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>
#include <vector>

#include "engine/engine.h"
#include "engine/headless/headless_platform.h"

namespace phom::engine {
namespace {

// The world transform composed from the local values, in double precision.
struct Reference {
  // The columns (a, b) and (c, d) are where the object's x and y axes land in the world, and z is
  // only scaled and shifted. The defaults are the identity, which a walk up the parents has to
  // start from.
  double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0, sz = 1, tz = 0;
  Vector3 rotation;

  // Each ancestor's local transform goes on the left of what is gathered so far, so a point passes
  // through the object's own scale, turn and shift first and the root's last. The braced list is
  // worked out in full before it is assigned, so every term still reads the old matrix.
  static Reference Of(const GameObject& object) {
    Reference world;
    for (const GameObject* o = &object; o != nullptr; o = o->parent()) {
      // Only the z angle enters the matrix, so the reference holds for trees turned about z alone,
      // as here.
      const double radians = o->localEulerAngles().z * std::numbers::pi / 180;
      const Vector3 s = o->localScale(), p = o->localPosition();
      // Scale comes before the turn: at 90 degrees with scale (2, 1) the x axis lands on (0, 2)
      // and the y axis on (-1, 0).
      const double la = std::cos(radians) * s.x, lb = std::sin(radians) * s.x;
      const double lc = -std::sin(radians) * s.y, ld = std::cos(radians) * s.y;
      // world = local(o) * world
      world = {la * world.a + lc * world.b,
               lb * world.a + ld * world.b,
               la * world.c + lc * world.d,
               lb * world.c + ld * world.d,
               la * world.tx + lc * world.ty + p.x,
               lb * world.tx + ld * world.ty + p.y,
               s.z * world.sz,
               s.z * world.tz + p.z,
               world.rotation + o->localEulerAngles()};
    }
    return world;
  }
  // Given the zero vector, this is the shift alone, which is the object's world position.
  Vector3 Apply(Vector3 q) const {
    return {static_cast<float>(a * q.x + c * q.y + tx), static_cast<float>(b * q.x + d * q.y + ty),
            static_cast<float>(sz * q.z + tz)};
  }
  // The lengths of the axis columns carry no sign, so this fits positive scales only. With the
  // seat at (3, 1.5, 2) and the row turned by -90, the card's (1.2, 0.8, 1) comes out as (1.8,
  // 2.4, 2), because its x axis lies along the seat's y.
  Vector3 Scale() const {
    return {static_cast<float>(std::hypot(a, b)), static_cast<float>(std::hypot(c, d)),
            static_cast<float>(sz)};
  }
};

void ExpectNear(Vector3 actual, Vector3 expected, const char* what, const char* change) {
  constexpr float kTolerance = 1e-4f;
  EXPECT_NEAR(actual.x, expected.x, kTolerance) << what << " after " << change;
  EXPECT_NEAR(actual.y, expected.y, kTolerance) << what << " after " << change;
  EXPECT_NEAR(actual.z, expected.z, kTolerance) << what << " after " << change;
}

// table -> seat -> row -> card, and a second root to move things under.
struct Tree {
  Tree() {
    table.SetPosition({1, 2, 0});
    table.SetLocalEulerAngles({0, 0, 30});
    seat.SetLocalPosition({3, -1, -1});
    seat.SetLocalScale({0.5f, 0.5f, 1});
    row.SetLocalPosition({-2, 4, -0.5f});
    row.SetLocalEulerAngles({0, 0, -90});
    card.SetLocalPosition({1.5f, 0.25f, -0.1f});
    card.SetLocalScale({1.2f, 0.8f, 1});
    other.SetPosition({-6, 1, 2});
    other.SetLocalEulerAngles({0, 0, 15});
    other.SetLocalScale({2, 2, 2});
    ReadAll();
  }

  // The results are dropped on purpose: the calls are made so that each object has its world
  // values worked out before a change.
  void ReadAll() {
    for (GameObject* o : all) {
      o->position();
      o->eulerAngles();
      o->lossyScale();
    }
  }

  // Members are built in this order before the constructor body runs: the engine needs the
  // platform, the objects need the scene, and a child needs its parent.
  HeadlessPlatform platform;
  Engine engine{platform};
  Scene& scene = engine.scene();
  GameObject& table = scene.Create("table");
  GameObject& seat = scene.Create("seat", &table);
  GameObject& row = scene.Create("row", &seat);
  GameObject& card = scene.Create("card", &row);
  GameObject& other = scene.Create("other");
  std::vector<GameObject*> all{&table, &seat, &row, &card, &other};
};

TEST(WorldCacheTest, EveryWorldValueFollowsEachKindOfChangeAboveOrAtTheObject) {
  struct Row {
    const char* change;
    std::function<void(Tree&)> make;
  };
  const Row rows[] = {
      {"the parent moved",
       [](Tree& t) {
         t.row.SetLocalPosition({0, 1, 0});
       }},
      {"the grandparent moved",
       [](Tree& t) {
         t.seat.SetLocalPosition({-3, 2, 1});
       }},
      {"the root set by its world place",
       [](Tree& t) {
         t.table.SetPosition({5, 5, 5});
       }},
      {"the parent set by its world place",
       [](Tree& t) {
         // The row's parent is itself scaled and sits under a turned root, so the world place has
         // to be taken back through both to give a local one.
         t.row.SetPosition({0, 0, 0});
       }},
      {"the parent turned",
       [](Tree& t) {
         t.row.SetLocalEulerAngles({0, 0, 45});
       }},
      {"the root turned by its world angle",
       [](Tree& t) {
         t.table.SetEulerAngles({0, 0, -120});
       }},
      {"the grandparent turned by its world angle",
       [](Tree& t) {
         // Angles add up the chain, so under the table's 30 degrees a world angle of 200 means a
         // local one of 170.
         t.seat.SetEulerAngles({0, 0, 200});
       }},
      {"the grandparent scaled",
       [](Tree& t) {
         t.seat.SetLocalScale({3, 1.5f, 2});
       }},
      {"the card re-parented keeping its world place", [](Tree& t) { t.card.SetParent(&t.other); }},
      {"the card re-parented on its local values",
       [](Tree& t) { t.card.SetParent(&t.other, false); }},
      {"the row moved with its card under another root",
       [](Tree& t) { t.row.SetParent(&t.other); }},
      {"the row made a root on its local values", [](Tree& t) { t.row.SetParent(nullptr, false); }},
      {"the seat destroyed, its children with it", [](Tree& t) { t.scene.Destroy(t.seat); }},
      {"the card turned and scaled itself",
       [](Tree& t) {
         t.card.SetLocalEulerAngles({0, 0, 10});
         t.card.SetLocalScale({2, 2, 1});
       }},
      {"the card moved, then its parent",
       [](Tree& t) {
         t.card.SetPosition({7, -3, 0});
         // This read fills the card's values again after its own move, so the parent's move that
         // follows has something to make stale.
         t.card.position();
         t.row.SetLocalPosition({9, 9, 0});
       }},
  };
  for (const Row& c : rows) {
    // A fresh tree per case, each case starting from filled caches.
    Tree fresh;
    c.make(fresh);
    // After the seat's destruction, the seat, row and card are still read here with no frame run
    // in between, so the case relies on Destroy leaving them readable until then.
    for (GameObject* o : fresh.all) {
      // Built from the local values as they stand after the change, so what is checked is that
      // world and local values agree, not that a setter reached the place it was given.
      const Reference expected = Reference::Of(*o);
      ExpectNear(o->position(), expected.Apply({}), o->name().c_str(), c.change);
      ExpectNear(o->TransformPoint({1, -2, 3}), expected.Apply({1, -2, 3}), o->name().c_str(),
                 c.change);
      ExpectNear(o->lossyScale(), expected.Scale(), o->name().c_str(), c.change);
      // Angles are compared as plain sums, without wrapping: with the root at -120 and the row at
      // -90, the card must read -210 and not 150.
      EXPECT_NEAR(o->eulerAngles().z, expected.rotation.z, 1e-3)
          << o->name() << " after " << c.change;
      // The round trip needs no reference, but it does need every scale up the chain to be
      // nonzero, or there is no way back.
      const Vector3 back = o->InverseTransformPoint(o->TransformPoint({0.5f, 0.25f, 1}));
      ExpectNear(back, {0.5f, 0.25f, 1}, o->name().c_str(), c.change);
    }
  }
}

TEST(WorldCacheTest, AnObjectKeepsItsWorldPlaceWhenMovedUnderAnotherParent) {
  Tree tree;
  GameObject &card = tree.card, &other = tree.other, &row = tree.row;
  const Vector3 place = card.position();
  const Vector3 scale = card.lossyScale();
  const float angle = card.eulerAngles().z;
  // The world values stay while the local ones change: the card's world scale (0.6, 0.4, 1) under
  // a parent scaled by 2 needs a local (0.3, 0.2, 0.5), and its angle of -60 under 15 needs -75.
  // The new parent's even scale matters, since an uneven one could skew the turned card.
  card.SetParent(&other);
  ExpectNear(card.position(), place, "position", "re-parenting");
  ExpectNear(card.lossyScale(), scale, "scale", "re-parenting");
  EXPECT_NEAR(card.eulerAngles().z, angle, 1e-3);
  // Moving the new parent now carries the card along, and the old one no longer does.
  other.SetLocalPosition(other.localPosition() + Vector3{1, 0, 0});
  // The old parent goes far off, so a card still tied to it would miss the expected place by much
  // more than the tolerance.
  row.SetLocalPosition({50, 50, 0});
  ExpectNear(card.position(), Reference::Of(card).Apply({}), "position", "moving the new parent");
}

}  // namespace
}  // namespace phom::engine
