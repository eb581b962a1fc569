// The players of `phom tournament`, each deciding over the search's plain deal model: the table's
// strategies (one by name, `medium` with the table's assignment of them, `auto` as the human's
// autoplayer plays them) and the searching levels of search/opponent.h. A strategy reads the
// whole state, the hands it may not see included, as it does at the table today; a searching
// level reads only its seat's information view.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "search/deal_state.h"
#include "search/moves.h"
#include "search/rng.h"

namespace phom::app {

class TournamentPlayer {
 public:
  virtual ~TournamentPlayer() = default;
  // A new deal begins, with this player's generator for it.
  virtual void NewDeal(search::Rng& /*rng*/) {}
  // The move of the current seat, which this player holds; the step offers more than one.
  virtual search::Move Choose(const search::DealState& state, search::Rng& rng) = 0;
};

// A player of that name (see TournamentPlayerNames), or none.
std::unique_ptr<TournamentPlayer> MakeTournamentPlayer(std::string_view name);
// The names a seat takes, for a message.
std::string TournamentPlayerNames();

}  // namespace phom::app
