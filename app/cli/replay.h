// `phom replay`: a game record (one JSON event per line, as `phom simulate --record` and the
// window write them) printed as a readable play-by-play, each deal checked as it is read.
#pragma once

#include "commands.h"

namespace phom::app {

int RunReplay(Args args);

}  // namespace phom::app
