// `phom simulate`: plays whole deals headless and reports who won, how the deals ended and
// whether any invariant of the table broke.
#pragma once

#include "commands.h"

namespace phom::app {

int RunSimulate(Args args);

}  // namespace phom::app
