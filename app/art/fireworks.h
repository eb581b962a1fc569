// Fireworks: a burst of sparks that fly out from the object's position, fall, shrink and fade,
// after which the burst removes itself (the code that makes bursts never cleans them up).
//
// Conventions: motion runs on game time, so a paused game holds the sparks still; the sparks'
// directions and speeds come from the engine's random source, like every other draw of the
// game. One burst is one colour, with a few white sparks.
#pragma once

#include <vector>

#include "art/table_art.h"
#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/scene.h"
#include "engine/sprite.h"

namespace phom::art {

class FireworkBurst : public engine::Component {
 public:
  static constexpr int kSparks = 36;
  static constexpr double kLifetime = 1.4;  // game seconds

  FireworkBurst(FireworkLook look, int sortingOrder)
      : look_(std::move(look)), sortingOrder_(sortingOrder) {}

 protected:
  void Start() override;
  void Update() override;

 private:
  struct Spark {
    engine::GameObject* object;
    engine::SpriteRenderer* renderer;
    engine::Vector3 velocity;
  };

  FireworkLook look_;
  int sortingOrder_;
  std::vector<Spark> sparks_;
  double age_ = 0;
};

// The firework template object of the scene: a burst drawn at this sorting order.
engine::Template FireworkTemplate(FireworkLook look, int sortingOrder = 500);

}  // namespace phom::art
