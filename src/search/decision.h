// What a searching seat answers: the move, and what the search expects it to bring.
#pragma once

#include "search/moves.h"

namespace phom::search {

struct Decision {
  Move move{};
  // The seat's mean chip result at the deal's end over the samples that played this move out
  // (chips won minus chips paid from now on); 0 when no sample was played, as for a forced move.
  double mean_chips = 0;
  int samples = 0;  // the playouts behind mean_chips
};

}  // namespace phom::search
