// Everything the match model asks of the world outside it, in one interface.
//
// The table controller implements it over the main-thread queue, the sound and UI controllers and
// the seat views; tests implement it with a recorder. The model calls every operation on the main
// thread except Post, which a worker thread also uses to hand a result back. The requests
// (PlayClip, SetTextSoBai, ShowEffectHaPhom) may be carried out at once or queued; the real host
// queues them behind the view updates and saves already posted, so the screen follows the model in
// order.
#pragma once

#include "engine/routine.h"
#include "engine/task.h"
#include "match/saved_game.h"

namespace phom {

enum class MatchClip {
  kGetCardFromBoard,  // a card leaves the deck; skipped while another sound is playing
  kPlayCard,          // a discard, or cards sent onto melds
  kEatCards,          // a seat eats the last discard
  kDownCards,         // a seat lays down melds
};

class MatchHost {
 public:
  virtual ~MatchHost() = default;

  // Runs `action` on the main thread at a later frame; the actions posted by one thread run in
  // posting order. Any thread. A Task, so that a save's or a step's closure is not allocated.
  virtual void Post(engine::Task action) = 0;
  // Starts a timed routine on the main thread, owned by the table so that a reset of the table
  // stops it.
  virtual void StartRoutine(engine::Routine routine) = 0;
  virtual void PlayClip(MatchClip clip) = 0;
  // The remaining-cards counter of the table screen reads the deck again.
  virtual void SetTextSoBai() = 0;
  // The lay-down effect on the view of `seat`.
  virtual void ShowEffectHaPhom(int seat) = 0;
  // The human's selected discard is no longer valid (the card was sent onto a meld).
  virtual void ClearCurrentChooseCard() = 0;
  virtual SavedGame& saved() = 0;
};

}  // namespace phom
