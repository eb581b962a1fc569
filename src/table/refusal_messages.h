// The words the table shows for a refused move of the human's, in plain Vietnamese as a card
// player says them, cards written as the player reads them ("7♥ 9♥ không thành phỏm"). Every
// message of a refusal is here, so they read alike and are changed in one place.
#pragma once

#include <string>

#include "cards/move_refusals.h"

namespace phom {

// Empty for no refusal.
std::string RefusalMessage(const Refusal& refusal);

}  // namespace phom
