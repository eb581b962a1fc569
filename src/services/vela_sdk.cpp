/*
 * Logs each game request, then forwards it to the implementation on the kept object. Start must
 * run first: it settles which facade stays, builds the implementation object and initialises it.
 * Requests look the implementation up afresh through velaObj, and a null result leaves only the
 * log lines.
 */
#include "services/vela_sdk.h"

#include <string>
#include <utility>

#include "engine/engine.h"
#include "services/bool_text.h"
#include "services/vela_config.h"

namespace phom {

std::string VelaSDK::GamePlatform::HighScoreIdFor(std::string_view configured) {
  return std::string(configured.empty() ? kBuiltInHighScoreId : configured);
}

std::string VelaSDK::GamePlatform::highScoreLeaderboardId{
    HighScoreIdFor(vela_config::kLeaderboardIdHighScore)};

// The match is exact, so "highscore" gives empty text, and ReportScore still forwards that. With
// an empty build setting, "HighScore" gives "local-HighScore" until a scene changes the static.
std::string VelaSDK::GamePlatform::GetLeaderboardId(std::string_view name) {
  return name == kHighScore ? highScoreLeaderboardId : std::string();
}

VelaSDK* VelaSDK::Of(const engine::Scene& scene) {
  for (engine::GameObject* object : scene.Objects()) {
    auto* facade = object->GetComponent<VelaSDK>();
    // A facade counts only once Start has set kept_, so a starting one does not find itself; a
    // destroyed one that is still listed is passed over and can be replaced.
    if (facade != nullptr && facade->kept_ && !facade->destroyed()) return facade;
  }
  return nullptr;
}

void VelaSDK::Start() {
  if (Of(scene()) != nullptr) {
    scene().Destroy(gameObject());
    return;
  }
  kept_ = true;
  instance = this;
  scene().DontDestroyOnLoad(gameObject());
  if (velaPrefab) {
    engine::GameObject& made = scene().Instantiate(*velaPrefab, {});
    scene().DontDestroyOnLoad(made);
    velaObject_ = made.ref();
  }
  // Comes last because velaObj reads velaObject_, set just above; without a prefab this only logs.
  Init();
}

void VelaSDK::OnDestroy() {
  // A duplicate that removed itself in Start also ends here, and must not clear the pointer to the
  // kept facade.
  if (instance == this) instance = nullptr;
}

IVelaSDK* VelaSDK::velaObj() const {
  engine::GameObject* object = velaObject_.get();
  return object != nullptr ? object->GetComponent<IVelaSDK>() : nullptr;
}

void VelaSDK::Write(std::string_view line) { engine().log().Write(line); }

void VelaSDK::Init() {
  Write("VelaSDK: Init");
  if (IVelaSDK* impl = velaObj()) impl->Init();
}

void VelaSDK::ReportScore(std::string_view leaderboardId, std::int64_t score) {
  Write("VelaSDK: ReportScore");
  if (IVelaSDK* impl = velaObj())
    impl->ReportScore(GamePlatform::GetLeaderboardId(leaderboardId), score);
}

void VelaSDK::ShowLeaderboard() {
  Write("VelaSDK: ShowLeaderboard");
  if (IVelaSDK* impl = velaObj()) impl->ShowLeaderboard();
}

void VelaSDK::OnGameStart() {
  Write("VelaSDK: OnGameStart");
  if (IVelaSDK* impl = velaObj()) impl->OnGameStart();
}

void VelaSDK::OnGameOver(std::string_view overValue) {
  Write("VelaSDK: OnGameOver");
  if (IVelaSDK* impl = velaObj()) impl->OnGameOver(overValue);
}

void VelaSDK::OnGameResume() {
  Write("VelaSDK: OnGameResume");
  if (IVelaSDK* impl = velaObj()) impl->OnGameResume();
}

void VelaSDK::OnGamePause() {
  Write("VelaSDK: OnGamePause");
  if (IVelaSDK* impl = velaObj()) impl->OnGamePause();
}

void VelaSDK::ShowFullScreen() {
  Write("VelaSDK: ShowFullScreen");
  if (IVelaSDK* impl = velaObj()) impl->ShowFullScreen();
}

void VelaSDK::ShowBanner(bool visible) {
  Write(std::string("VelaSDK: ShowBanner = ").append(BoolText(visible)));
  if (IVelaSDK* impl = velaObj()) impl->ShowBanner(visible);
}

void VelaSDK::ShowVideoReward(std::function<void(bool)> callback) {
  Write("VelaSDK: ShowVideoReward");
  // Without an implementation the callback is dropped uncalled, so a caller cannot count on an
  // answer.
  if (IVelaSDK* impl = velaObj()) impl->ShowVideoReward(std::move(callback));
}

bool VelaSDK::IsVideoRewardReady() {
  Write("VelaSDK: IsVideoRewardReady");
  IVelaSDK* impl = velaObj();
  // No implementation reads as not ready.
  return impl != nullptr && impl->IsVideoRewardReady();
}

void VelaSDK::Rate() {
  Write("VelaSDK: Rate");
  if (IVelaSDK* impl = velaObj()) {
    impl->Rate();
  } else {
    Write("VelaSDK: Rate Error");
  }
}

void VelaSDK::Share() {
  Write("VelaSDK: Share");
  if (IVelaSDK* impl = velaObj()) impl->Share();
}

void VelaSDK::Like() {
  Write("VelaSDK: Like");
  if (IVelaSDK* impl = velaObj()) impl->Like();
}

void VelaSDK::TrackLevelCompleted(int level) {
  Write("VelaSDK: TrackLevelCompleted");
  if (IVelaSDK* impl = velaObj()) impl->TrackLevelCompleted(level);
}

}  // namespace phom
