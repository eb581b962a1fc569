// `phom tournament`: plays duplicate deals between four players over the search's plain deal
// model and reports each one's chips per deal, wins, eats and decision times.
#pragma once

#include "commands.h"

namespace phom::app {

int RunTournament(Args args);

}  // namespace phom::app
