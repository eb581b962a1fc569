// A services implementation for tests: it records each request the facade forwards.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/scene.h"
#include "services/i_vela_sdk.h"

namespace phom::testing {

// Records each request it gets, as "Name arg...".
class RecordingVela : public engine::Component, public IVelaSDK {
 public:
  // Entries stay in order of arrival, so a test can compare the whole sequence.
  std::vector<std::string> calls;
  // Only sets the answer of IsVideoRewardReady; ShowVideoReward reports success even when this is
  // false.
  bool rewardReady = true;

  void Init() override { calls.push_back("Init"); }
  void ReportScore(std::string_view id, std::int64_t score) override {
    // The brackets keep an empty id visible: an empty id with score 5 gives "ReportScore [] 5".
    calls.push_back("ReportScore [" + std::string(id) + "] " + std::to_string(score));
  }
  void ShowLeaderboard() override { calls.push_back("ShowLeaderboard"); }
  void OnGameStart() override { calls.push_back("OnGameStart"); }
  void OnGameOver(std::string_view value) override {
    calls.push_back("OnGameOver " + std::string(value));
  }
  void OnGameResume() override { calls.push_back("OnGameResume"); }
  void OnGamePause() override { calls.push_back("OnGamePause"); }
  void TrackLevelCompleted(int n) override {
    calls.push_back("TrackLevelCompleted " + std::to_string(n));
  }
  void ShowFullScreen() override { calls.push_back("ShowFullScreen"); }
  void ShowBanner(bool visible) override {
    calls.push_back(std::string("ShowBanner ") + (visible ? "on" : "off"));
  }
  void ShowVideoReward(std::function<void(bool)> callback) override {
    calls.push_back("ShowVideoReward");
    // Runs before ShowVideoReward returns, so the caller sees the reward at once. The callback
    // must hold a function, since calling an empty std::function throws.
    callback(true);
  }
  bool IsVideoRewardReady() override {
    // The query is recorded too, so an expected list must include each time readiness was asked.
    calls.push_back("IsVideoRewardReady");
    return rewardReady;
  }
  void Share() override { calls.push_back("Share"); }
  void Rate() override { calls.push_back("Rate"); }
  void Like() override { calls.push_back("Like"); }
};

// Each object built from this gets its own recorder with an empty list.
inline engine::Template RecordingTemplate() {
  return {"RecordingVela", [](engine::GameObject& o) { o.AddComponent<RecordingVela>(); }};
}

}  // namespace phom::testing
