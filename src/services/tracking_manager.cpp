/*
 * Counts opens, game starts and game overs, and forwards named hits to an analytics component
 * found or made at start. The three counters share Count, which picks an event name from the
 * stored number and passes it to sendTrackEvent. Each sender looks the component up again through
 * analytics().
 */
#include "services/tracking_manager.h"

#include <limits>
#include <optional>
#include <string>

#include "engine/engine.h"
#include "services/analytics_tracker.h"

namespace phom {

namespace {

constexpr std::string_view kOpenActions[3] = {"firstOpen", "secondOpen", "thirdOpen"};
constexpr std::string_view kGameStartActions[3] = {"firstGameStart", "secondGameStart",
                                                   "thirdGameStart"};
constexpr std::string_view kGameOverActions[3] = {"firstGameOver", "secondGameOver",
                                                  "thirdGameOver"};

AnalyticsTracker* FindAnalytics(const engine::Scene& scene) {
  for (engine::GameObject* object : scene.Objects()) {
    // An object already marked destroyed can still be listed, and must not be picked as the one to
    // keep using.
    if (object->destroyed()) continue;
    if (auto* found = object->GetComponent<AnalyticsTracker>()) return found;
  }
  return nullptr;
}

}  // namespace

void TrackingManager::Start() {
  instance = this;
  if (AnalyticsTracker* found = FindAnalytics(scene())) {
    analyticsObject_ = found->gameObject().ref();
    return;
  }
  engine::GameObject& made = scene().Instantiate(analyticsTemplate, {});
  scene().DontDestroyOnLoad(made);
  analyticsObject_ = made.ref();
  if (made.GetComponent<AnalyticsTracker>() == nullptr) {
    engine().log().Write("TrackingManager: the analytics template makes no analytics component");
  }
  // Has to follow the assignment of analyticsObject_: the open hit is sent through it, and would
  // otherwise be dropped while the counter still went up.
  gameOpen();
}

void TrackingManager::OnDestroy() {
  // A newer component may have taken over `instance` already; its pointer must survive this one's
  // end.
  if (instance == this) instance = nullptr;
}

AnalyticsTracker* TrackingManager::analytics() const {
  engine::GameObject* object = analyticsObject_.get();
  return object != nullptr ? object->GetComponent<AnalyticsTracker>() : nullptr;
}

int TrackingManager::Count(std::string_view key, const std::string_view (&actions)[3]) {
  engine::Preferences& prefs = engine().prefs();
  const int count = prefs.GetInt(key, 0);
  // The old count is the index: 0 sends actions[0], 2 sends actions[2], 3 sends nothing. A
  // negative stored value sends nothing either, but still counts up.
  if (count >= 0 && count < 3) sendTrackEvent(actions[count]);
  const int next = count < std::numeric_limits<int>::max() ? count + 1 : count;
  prefs.SetInt(key, next);
  return next;
}

void TrackingManager::gameOpen() { openCount = Count(kOpenCount, kOpenActions); }

void TrackingManager::gameStart() { Count(kGameStartCount, kGameStartActions); }

void TrackingManager::gameOver() { Count(kGameOverCount, kGameOverActions); }

void TrackingManager::sendTrackEvent(std::string_view name) {
  if (AnalyticsTracker* tracker = analytics()) tracker->Send("Track", name);
}

void TrackingManager::sendGameEvent(std::string_view name, std::int64_t value) {
  if (AnalyticsTracker* tracker = analytics()) tracker->Send("Game", name, value);
}

void TrackingManager::sendGameEvent(std::string_view name) {
  if (AnalyticsTracker* tracker = analytics()) tracker->Send("Game", name);
}

void TrackingManager::sendAdsEvent(std::string_view name) {
  if (AnalyticsTracker* tracker = analytics()) tracker->Send("Ads", name);
}

// Five games give "Game Count:5", sent under "Track" without touching the stored counters.
void TrackingManager::sendGameCount(int n) { sendTrackEvent("Game Count:" + std::to_string(n)); }

}  // namespace phom
