// The template the services facade makes its implementation from: one "Vela" object holding
// our local games service, our local ads SDK, the ads component and VelaSDKV1, wired together
// and given the ids of the build (vela_config.h).
//
//   facade.velaPrefab = MakeVelaTemplate({});
//
// Conventions: the facade keeps the made object across scene loads, so its local layers and
// their state (the signed-in player, the loaded ads, the interstitial wait) last the whole run.
#pragma once

#include "engine/scene.h"
#include "services/local_games_services.h"

namespace phom {

struct VelaSettings {
  LocalGamesServicesSettings gamesServices;
  double adLoadSeconds = 2;  // real seconds until a local ad has loaded
  bool useVideoReward = true;
};

engine::Template MakeVelaTemplate(VelaSettings settings);

}  // namespace phom
