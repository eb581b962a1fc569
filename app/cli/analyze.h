// `phom analyze`: what a hand lays, may eat and may discard, answered as JSON.
#pragma once

#include "commands.h"

namespace phom::app {

int RunAnalyze(Args args);

}  // namespace phom::app
