/*
 * Runs one burst as a component: Start creates the sparks as child objects and keeps pointers to
 * them with their velocities, and Update moves, shrinks and fades them from one shared age until
 * the burst destroys its own object. FireworkTemplate packs a look and a sorting order into a
 * recipe that adds such a component to an object.
 */
#include "art/fireworks.h"

#include <cmath>
#include <numbers>

#include "engine/engine.h"

namespace phom::art {

namespace {
constexpr float kGravity = 3.5f;  // units per second squared
constexpr float kDrag = 1.1f;     // share of the speed lost per second
}  // namespace

void FireworkBurst::Start() {
  // Without sprites there are no sparks, but Update still counts the age and destroys the object
  // on time.
  if (look_.sparks.empty()) return;
  engine::Random& random = engine().random();
  const int colours = static_cast<int>(look_.sparks.size());
  // The last spark colour is white, kept for the glints among the coloured ones.
  const int colour = random.Range(0, colours > 1 ? colours - 1 : 1);
  for (int i = 0; i < kSparks; ++i) {
    // Sparks are spaced 10 degrees apart and shifted by up to 3, so the ring looks uneven but
    // leaves no large gap.
    const float angle = 2 * std::numbers::pi_v<float> *
                        (static_cast<float>(i) + random.Range(-0.3f, 0.3f)) / kSparks;
    const float speed = random.Range(1.0f, 4.4f);
    engine::GameObject& spark = scene().Create("Spark", &gameObject());
    spark.SetLocalPosition({});
    // Every sixth spark takes the last sprite: 6 of the 36.
    const int pick = i % 6 == 0 ? colours - 1 : colour;
    auto& renderer =
        spark.AddComponent<engine::SpriteRenderer>(look_.sparks[static_cast<std::size_t>(pick)]);
    renderer.SetSortingOrder(sortingOrder_);
    sparks_.push_back({&spark, &renderer, {std::cos(angle) * speed, std::sin(angle) * speed, 0}});
  }
}

void FireworkBurst::Update() {
  const auto dt = static_cast<float>(engine().time().deltaTime);
  age_ += dt;
  if (age_ >= kLifetime) {
    scene().Destroy(gameObject());
    return;
  }
  // The early return above keeps this below 1, so the size stays above one half and the alpha
  // above zero; at half life the alpha is 0.75.
  const auto life = static_cast<float>(age_ / kLifetime);
  for (Spark& spark : sparks_) {
    spark.velocity.y -= kGravity * dt;
    spark.velocity = spark.velocity * (1 - kDrag * dt);
    spark.object->SetLocalPosition(spark.object->localPosition() + spark.velocity * dt);
    const float size = 1 - 0.5f * life;
    spark.object->SetLocalScale({size, size, 1});
    spark.renderer->SetColor({1, 1, 1, 1 - life * life});
  }
}

engine::Template FireworkTemplate(FireworkLook look, int sortingOrder) {
  // The closure owns its look, and each burst gets a copy, so the caller's look need not outlive
  // the template.
  return {"FireWork", [look = std::move(look), sortingOrder](engine::GameObject& object) {
            object.AddComponent<FireworkBurst>(look, sortingOrder);
          }};
}

}  // namespace phom::art
