/*
 * Logs the base adapter's Init and drops its callback uncalled.
 */
#include "services/vela_leaderboard.h"

#include "engine/log.h"

namespace phom {

void VelaLeaderboard::Init(Callback /*callback*/) { log_.Write("VelaLeaderboard Init"); }

}  // namespace phom
