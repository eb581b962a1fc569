// LastDealKeeper: once a deal has ended, its record is written beside the store (last-deal.jsonl)
// for `phom replay`; a store kept in memory keeps no file. A failed write is one log line.
#pragma once

#include "engine/component.h"
#include "table/game_controller.h"

namespace phom::scene {

class LastDealKeeper : public engine::Component {
 public:
  const GameController* table = nullptr;

 protected:
  void Update() override;

 private:
  // The record already written, by its length: a deal's record only grows until the next deal
  // empties it.
  std::size_t written_ = 0;
};

}  // namespace phom::scene
