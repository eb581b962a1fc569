// What the table controller asks of the widgets around the table: the mirror of TableControls,
// which is what the widgets ask of the controller.
//
// The UI controller implements it; the table is given its own when it is built, so a process
// may hold several tables, each driving its own widgets. Main thread only. NoTableView stands in
// where a table has no widgets (a bare controller in a test): every call does nothing.
#pragma once

#include <string>
#include <vector>

#include "engine/routine.h"
#include "presentation/main_thread_post.h"

namespace phom {

class CardView;
class ListCardView;
class TableControls;

// The in-game controls the table shows and hides itself: discard (đánh), eat, draw (bốc), send
// (gửi), lay down (hạ) and sort (xếp); the skip of the send step (bỏ qua), which shows with the
// send control; and the hint (gợi ý), shown while a step of the human's turn waits.
enum class TableControl { kDanh, kEat, kBoc, kGui, kHa, kXep, kSkipSend, kHint };

class TableView {
 public:
  virtual ~TableView() = default;

  // The table that the controls drive, its human's hand row, and how the widgets post to the
  // main thread bound to its deal; the table passes none when it goes.
  virtual void AttachTable(TableControls* table, ListCardView* hand, PostToMainThread post) = 0;
  // At once.
  virtual void ShowControl(TableControl control, bool shown) = 0;
  // Posted, so that they land behind the view updates posted before them.
  virtual void SetEnableBtnEat(bool isEnable) = 0;
  virtual void SetEnableBtnGetCardFromBoard(bool isEnable) = 0;
  virtual void SetEnableBtnDownCard(bool isEnable) = 0;
  virtual void SetEnableBtnGiveCard(bool isEnable) = 0;
  // The replay control: true fades it in after a delay, false hides it at once.
  virtual void SetEnableBtnNewGame(bool isEnable) = 0;
  // A shown control with nothing to do now (the send control when no card fits a meld) looks
  // dimmed; a press still reaches the table, which answers why. At once.
  virtual void SetControlUsable(TableControl control, bool usable) = 0;
  // A refused press: `message` for a moment near the human's hand, and a short shake of the
  // `cards` it names or, when it names none, of the control pressed. At once.
  virtual void ShowRefusal(const std::string& message, TableControl control,
                           const std::vector<CardView*>& cards) = 0;
  // The hint control says that the hint is being worked out, or shows its own name again.
  virtual void SetHintThinking(bool thinking) = 0;
  // The hint's line for a moment near the human's hand, where refusals show. At once.
  virtual void ShowHintLine(const std::string& line) = 0;
  // The deck counter and the score board read the table again.
  virtual void SetTextSoBai() = 0;
  virtual void UpdateScoreBoard() = 0;
  // The celebration of a win, run by the table as one of its routines.
  virtual engine::Routine FireWork() = 0;
  // A tap on the deck pile, handled as a press of the draw control (bốc).
  virtual void onClickBoc() = 0;
  // A tap on the eatable discard, handled as a press of the eat control (ăn).
  virtual void onClickAn() = 0;
};

class NoTableView final : public TableView {
 public:
  void AttachTable(TableControls*, ListCardView*, PostToMainThread) override {}
  void ShowControl(TableControl, bool) override {}
  void SetEnableBtnEat(bool) override {}
  void SetEnableBtnGetCardFromBoard(bool) override {}
  void SetEnableBtnDownCard(bool) override {}
  void SetEnableBtnGiveCard(bool) override {}
  void SetEnableBtnNewGame(bool) override {}
  void SetControlUsable(TableControl, bool) override {}
  void ShowRefusal(const std::string&, TableControl, const std::vector<CardView*>&) override {}
  void SetHintThinking(bool) override {}
  void ShowHintLine(const std::string&) override {}
  void SetTextSoBai() override {}
  void UpdateScoreBoard() override {}
  engine::Routine FireWork() override { co_return; }
  void onClickBoc() override {}
  void onClickAn() override {}
};

}  // namespace phom
