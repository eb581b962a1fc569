// Whose turn it is, on the table: one line above the deck ("Lượt bạn: đánh một lá", "Lượt Máy 2",
// "Ván đã xong"), the opponents' name plates counting the cards each holds ("Máy 1 · 9 lá"), and
// a small "Cái" tag on the host's plate while the deal is being played.
//
// Conventions: read from the table's model and controller on the main thread after the frame's
// steps (LateUpdate), so a change shows in the frame it happens; nothing is changed there. The
// line and the tags show only while a deal is on the table and the in-game bar is up.
#pragma once

#include <array>

#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/scene.h"
#include "engine/sprite.h"
#include "engine/text_label.h"
#include "presentation/turn_line.h"
#include "scene/game_scene.h"

namespace phom::scene {

// Where the deal on the table is: dealing until play starts; none before a deal is dealt or
// after the table was left.
TablePhase PhaseOf(const GameModel& model);
// What the table waits for the human to do now.
TurnAsk AskOf(const GameController& table);

class TurnStatus : public engine::Component {
 public:
  const GameController* table = nullptr;
  const UIController* ui = nullptr;
  // The line's pill, and its pictures from the shortest to the longest.
  engine::SpriteRenderer* line = nullptr;
  std::array<engine::Sprite, 3> pills{};
  engine::TextLabel* text = nullptr;
  std::array<engine::TextLabel*, kSeatCount> plateNames{};
  std::array<engine::GameObject*, kSeatCount> hostTags{};

 protected:
  void LateUpdate() override;
};

void BuildTurnStatus(engine::Scene& scene, GameSceneContent& content, GameScene& built);

}  // namespace phom::scene
