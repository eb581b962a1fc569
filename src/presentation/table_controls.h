// What the human's controls ask of the table controller.
//
// The controls live in this library and the table controller links it, so the controls cannot
// name the controller: it implements this interface and hands itself to the UI controller when
// it starts. Every call comes from a tap or a press, on the main thread; a press that does not
// apply at this moment of the turn is ignored by the implementation.
#pragma once

#include <array>
#include <optional>

#include "match/difficulty.h"
#include "match/pace.h"

namespace phom {

class TableControls {
 public:
  virtual ~TableControls() = default;

  // The draw-or-eat offer ends, then seat 0 draws from the deck (bốc).
  virtual void BocForMainPlayer() = 0;
  // The draw-or-eat offer ends, then seat 0 eats the previous seat's last discard (ăn).
  virtual void AnForMainPlayer() = 0;
  // Seat 0 discards its selected card when the discard rules allow it.
  virtual void DanhForMainPlayer() = 0;
  // Seat 0 lays down the melds of its raised cards (hạ bài), unless an eaten card would stay out.
  virtual void HaBaiForMainPlayer() = 0;
  // Seat 0 sends every card of its hand that fits a laid meld (gửi bài).
  virtual void GuiBaiForMainPlayer() = 0;
  // Ends seat 0's send step without sending.
  virtual void KetThucGuiBaiForMainPlayer() = 0;
  virtual void SortListForMainPlayer() = 0;
  // Seat 0 asks what the hard level would do at its step (gợi ý); the table shows it.
  virtual void HintForMainPlayer() {}
  virtual void NewGame(bool is_resume) = 0;
  // Clears the table back to before any deal (going back to the menu). The controller's own
  // ResetGame is it; a stand-in table has nothing to clear.
  virtual void ResetGame() {}
  // The pause control, and the send-cards option of the settings; a stand-in table ignores them.
  virtual void Pause() {}
  virtual void Resume() {}
  // The send-cards option (gửi bài) is switched on or off.
  virtual void SetGuiBai(bool /*isGuiBai*/) {}
  // The table's pace (tốc độ) is chosen in the settings.
  virtual void SetPace(Pace /*pace*/) {}
  // The level (độ khó) is chosen in the settings: the next deal plays at it.
  virtual void SetDifficulty(Difficulty /*difficulty*/) {}
  // The card back in use changed: every card lying face down turns to it.
  virtual void OnCardBackChanged() {}
  // A saved deal that can be resumed, and its removal (the player chose a new deal instead).
  virtual bool CanResume() { return false; }
  virtual void ResetSavedDeal() {}

  virtual int CardsOnTable() const = 0;
  // The four chip balances, seat 0 first; none before the match exists.
  virtual std::optional<std::array<int, 4>> Scores() const = 0;
};

}  // namespace phom
