// `phom inspect`: the saved deal of a preferences store, and what makes it unusable, as JSON.
#pragma once

#include "commands.h"

namespace phom::app {

int RunInspect(Args args);

}  // namespace phom::app
