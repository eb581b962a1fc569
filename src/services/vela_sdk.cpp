#include "services/vela_sdk.h"

#include "engine/engine.h"

namespace phom {

void VelaSDK::Awake() {
  if (instance == nullptr) instance = this;
}

void VelaSDK::OnDestroy() {
  if (instance == this) instance = nullptr;
}

void VelaSDK::Write(std::string_view line) { engine().log().Write(line); }

void VelaSDK::ReportScore(std::string_view /*leaderboardId*/, std::int64_t /*score*/) {
  Write("VelaSDK: ReportScore");
}

void VelaSDK::ShowFullScreen() { Write("VelaSDK: ShowFullScreen"); }

void VelaSDK::TrackLevelCompleted(int /*level*/) { Write("VelaSDK: TrackLevelCompleted"); }

}  // namespace phom
