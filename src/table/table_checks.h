// TableChecks: the invariants of a table in play, checked between frames by the simulator and
// the tests that play whole deals. Each broken invariant is one violation with a sentence that
// names it.
//
// After every frame: each of the 52 cards is in exactly one place (the deck, a hand, a discard
// row, a laid meld), no hand holds more than ten cards, every eaten card is also in its seat's
// hand, the chips of the four seats add up to what they did at the start, and the current and
// first-to-lay-down seats are seats, and no press of the human's controls was refused (the
// autoplayer presses only what the table takes). Per deal: it ends exactly once, the host opens it
// with ten cards, discarding before anyone draws, and each seat's chips moved by exactly what the
// deal's ledger lines to and from it say. Main thread only.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "table/game_controller.h"

namespace phom {

class TableChecks {
 public:
  explicit TableChecks(const GameController& table);

  // Before the deal is asked for.
  void StartDeal();
  // Right after a saved deal was resumed, in place of StartDeal. The chips are counted from the
  // resumed balances; an opening already played before the game stopped is not judged again,
  // since the host's hand and the deck have moved on since.
  void ResumeDeal();
  void AfterFrame();
  // The controller's end-of-deal listener.
  void OnEndGame();
  // When the next deal is about to start, or the run stops.
  void EndDeal();

  int violations() const { return static_cast<int>(problems_.size()); }
  const std::vector<std::string>& problems() const { return problems_; }

 private:
  void Problem(std::string what);
  void CheckCards();
  void CheckOpening();
  void CheckLedger();

  const GameController& table_;
  int chips_ = 0;
  std::array<int, kSeatCount> startScores_{};
  std::size_t paidBefore_ = 0;  // events of the record that precede the counted balances
  int deal_ = 0;
  int ends_ = 0;
  bool opened_ = false;
  int refusals_ = 0;
  std::vector<std::string> problems_;
};

int ChipTotal(const GameModel& model);

}  // namespace phom
