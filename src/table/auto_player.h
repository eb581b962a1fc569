// AutoPlayer: plays the human's seat through the human's own controls, for the simulator and the
// tests that play whole deals.
//
// Between two frames it looks at the table once and does at most one thing, as a player would:
// at the draw-or-eat step it presses eat when that control is offered, and otherwise draws (by
// the draw control or, every other time, a tap on the deck pile); at the discard step it asks
// the seat's strategy for a card, taps that card and, once the card is chosen, presses discard;
// at the lay-down step it lays the pre-selected cards; at the send step it sends, or skips when
// nothing can be sent; and now and then, whenever the table would take it, it presses sort. It
// never makes a press the table refuses. Taps go through the engine's input, so they
// reach the card the player would touch. Main thread only.
#pragma once

#include <cstdint>

#include "engine/engine.h"
#include "presentation/ui_controller.h"
#include "table/game_controller.h"

namespace phom {

struct AutoPlayerOptions {
  // Sort is pressed at every this many looks at the table (0: never).
  int sortEvery = 7;
  // A chosen card that is not chosen after this many frames is tapped again.
  int retapFrames = 3;
};

// A point of the deck pile that a tap there reaches the pile with.
engine::Vector3 PilePoint(const engine::GameObject& deck);

class AutoPlayer {
 public:
  AutoPlayer(engine::Engine& engine, GameController& table, UIController& ui,
             AutoPlayerOptions options = {});

  // Says whether it pressed a control: a press runs the table's code at once, where a tap waits
  // for the next frame.
  bool Act();
  // Discard steps at which the chosen card could not be chosen by taps (should stay 0).
  int missedTaps() const { return missedTaps_; }

 private:
  bool Draw();
  bool Discard();
  void TapCard(const CardModel& card);
  void TapAt(engine::Vector3 world);

  engine::Engine& engine_;
  GameController& table_;
  UIController& ui_;
  AutoPlayerOptions options_;
  std::int64_t looks_ = 0;
  std::int64_t draws_ = 0;
  // The discard being chosen: the card, and the frame it was last tapped at.
  const CardModel* wanted_ = nullptr;
  std::int64_t tappedAt_ = 0;
  int taps_ = 0;
  int missedTaps_ = 0;
};

}  // namespace phom
