/*
 * Builds a template whose function assembles the services object when the facade instantiates it.
 * The local services are added first because the ads component and VelaSDKV1 keep pointers to
 * them, and the wiring is complete before the facade calls Init.
 */
#include "services/vela_template.h"

#include <string>
#include <utility>

#include "engine/game_object.h"
#include "services/ads_manager.h"
#include "services/local_ads.h"
#include "services/vela_config.h"
#include "services/vela_sdk_v1.h"

namespace phom {

engine::Template MakeVelaTemplate(VelaSettings settings) {
  // The settings are moved into the closure, which outlives this call; building reads them without
  // using them up.
  return {"Vela", [settings = std::move(settings)](engine::GameObject& object) {
            auto& games = object.AddComponent<LocalGamesServices>(settings.gamesServices);
            auto& ads = object.AddComponent<LocalAds>(settings.adLoadSeconds);

            auto& manager = object.AddComponent<AdsManager>();
            manager.sdk = &ads;
            manager.androidAppId = vela_config::kAndroidAppId;
            manager.androidBannerId = vela_config::kAndroidBannerId;
            manager.androidInterstitialId = vela_config::kAndroidInterstitialId;
            manager.androidRewardedVideoId = vela_config::kAndroidRewardedId;
            manager.iosAppId = vela_config::kIosAppId;
            manager.iosBannerId = vela_config::kIosBannerId;
            manager.iosInterstitialId = vela_config::kIosInterstitialId;
            manager.iosRewardedVideoId = vela_config::kIosRewardedId;
            manager.useVideoReward = settings.useVideoReward;

            auto& v1 = object.AddComponent<VelaSDKV1>();
            // VelaSDKV1::Init chooses its adapter by this pointer; both components sit on the same
            // object.
            v1.gamesServices = &games;
            v1.storePackageId = vela_config::kStorePackageId;
            v1.socialPageUrl = vela_config::kSocialPageUrl;
          }};
}

}  // namespace phom
