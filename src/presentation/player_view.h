// PlayerView: one seat on the table and its six card rows.
//
// Conventions: the seat object's children 0 to 5 are its rows in row-code order (0 hand,
// 1 discards, 2 eaten cards, 3 to 5 the meld rows), and the seat number is the seat object's
// place among its siblings (0 is the human, at the bottom; seats 0 and 2 hold their hands in
// rows, 1 and 3 in columns). Main thread only, except ShowEffectHaPhom, which posts its work.
#pragma once

#include <array>

#include "cards/phom_model.h"
#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/scene.h"
#include "presentation/list_card_view.h"
#include "presentation/main_thread_post.h"

namespace phom {

class PlayerView : public engine::Component {
 public:
  static constexpr int kMeldRows = 3;

  // The hand row (row code 0).
  ListCardView* listHold = nullptr;
  // The discard row (row code 1).
  ListCardView* listOut = nullptr;
  // The eaten-card row (row code 2).
  ListCardView* listEat = nullptr;
  // The meld rows (phỏm, row codes 3 to 5).
  std::array<ListCardView*, kMeldRows> listPhom{};
  int index = 0;

  // The lay-down effect and the way to the main thread, both supplied by the table scene.
  void SetEffectHaPhom(engine::Template effect) { effectHaPhom = std::move(effect); }
  void SetPostToMainThread(PostToMainThread post) { post_ = std::move(post); }

  // The row for codes 0, 1 and 2; nullptr for any other code (meld rows are in listPhom).
  ListCardView* GetListByIndex(int code) const;
  // Empties the row of a code before it is refilled; any meld code empties all three meld rows.
  void SetUnChildToSort(int code);
  // A lone meld goes from meld row 0 to the middle row.
  void SetInsertPhom(const PhomModel& phom);
  // Lays the meld rows out after they have been refilled from `phom`.
  void SortPhom(const PhomModel& phom);
  // Any thread: the lay-down effect appears at the middle meld row at the next frame.
  void ShowEffectHaPhom();
  // Fans a computer seat's hand out at the end of a deal.
  void XoeBai();
  void Clear();

 protected:
  void Start() override;

 private:
  engine::Template effectHaPhom;
  PostToMainThread post_;
  engine::ObjectRef self_;
};

}  // namespace phom
