// The saved game as the match model sees it: one call per list a change has touched.
//
// The model calls these on the main thread right after the change, in the order of its steps. An
// implementation records what it needs (the seat) and writes when it likes; the real writer posts
// each write to the main-thread queue and reads the model when the write runs, so two saves of one
// list close together both write the latest state. NoSavedGame writes nothing.
#pragma once

#include "cards/deal_record.h"

namespace phom {

class PlayerModel;

class SavedGame {
 public:
  virtual ~SavedGame() = default;

  // Writes the seat's hand.
  virtual void SaveListHold(const PlayerModel& player) = 0;
  // Writes the seat's discards.
  virtual void SaveListOut(const PlayerModel& player) = 0;
  // Writes the seat's eaten cards not yet laid.
  virtual void SaveListEat(const PlayerModel& player) = 0;
  // Writes the seat's laid melds (phỏm).
  virtual void SaveListPhom(const PlayerModel& player) = 0;
  // Writes the card the seat took last, drawn or eaten (vừa lấy: just taken).
  virtual void SaveCardVuaLay(const PlayerModel& player) = 0;
  // Writes the first-to-lay-down seat (hạ đầu).
  virtual void SaveIndexPlayerHaDau() = 0;
  // Writes the record's newest event and its length, as they are at the call.
  virtual void SaveRecord(const DealRecord& record) = 0;
};

class NoSavedGame final : public SavedGame {
 public:
  void SaveListHold(const PlayerModel&) override {}
  void SaveListOut(const PlayerModel&) override {}
  void SaveListEat(const PlayerModel&) override {}
  void SaveListPhom(const PlayerModel&) override {}
  void SaveCardVuaLay(const PlayerModel&) override {}
  void SaveIndexPlayerHaDau() override {}
  void SaveRecord(const DealRecord&) override {}
};

}  // namespace phom
