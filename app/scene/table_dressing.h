// The table's own dressing on top of what BuildGameTable makes: the human's controls get their
// pictures and Vietnamese labels (plus "Bỏ qua", which ends the send step without sending); the
// deck becomes a small stack in the chosen back with its counter on a dark disc; the score board
// gets its box; each seat gets a name plate that lights up while it is that seat's turn; the
// card sprites start unseen. The controls, the board and the plates are anchored to the screen
// at the places the layout gives (game_layout.h: the bottom corners and the top-right corner on
// a wide table), set by FitGameToScreen.
#pragma once

#include "engine/component.h"
#include "engine/scene.h"
#include "engine/sprite.h"
#include "engine/text_label.h"
#include "scene/game_scene.h"

namespace phom::scene {

void DressTable(engine::Scene& scene, GameSceneContent& content, GameScene& built);

// On the deck: the pile and the cards under it show the back in use (the settings may change
// it at any time).
class DeckPileLook : public engine::Component {
 public:
  const GameSetting* setting = nullptr;  // the table's look

 protected:
  void LateUpdate() override;
};

// Lights the name plate of the seat whose turn it is, while a deal is being played.
class TurnIndicator : public engine::Component {
 public:
  struct Plate {
    engine::SpriteRenderer* box = nullptr;
    engine::TextLabel* name = nullptr;
    engine::Sprite idle;
    engine::Sprite lit;
  };
  const GameController* table = nullptr;
  Plate plates[4];

 protected:
  void LateUpdate() override;
};

}  // namespace phom::scene
