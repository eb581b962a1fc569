// TrackingManager: counts app opens, game starts and game overs in the preferences store and
// sends usage hits to the analytics component.
//
// Conventions:
//   - One analytics component per run. When the tracking component starts it uses the one
//     already in the scene (kept across scene loads) or, when there is none, makes it from
//     `analyticsTemplate`, keeps it across loads and counts an app open. A scene reload builds
//     a new tracking component that finds the kept analytics object, so a run counts one open.
//   - The counters "openCount", "gameStartCount" and "gameOverCount" are ints in the store, a
//     missing key (or one of the other kind) counting as 0; only the first three of each send a
//     hit. A counter at the int maximum stays there.
//   - Hits go to categories "Track", "Game" and "Ads"; nothing comes back. Without an analytics
//     component the hits are dropped and the counters still count.
//   - `instance` is the tracking component started last, cleared when it goes. Main thread only.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/scene.h"

namespace phom {

class AnalyticsTracker;

class TrackingManager : public engine::Component {
 public:
  static inline TrackingManager* instance = nullptr;

  static constexpr std::string_view kOpenCount = "openCount";
  static constexpr std::string_view kGameStartCount = "gameStartCount";
  static constexpr std::string_view kGameOverCount = "gameOverCount";

  // Supplied by the scene (AnalyticsTracker::MakeTemplate).
  engine::Template analyticsTemplate;
  // The app-open count after this run's open; 0 until a tracking component counted one.
  int openCount = 0;

  void gameOpen();
  void gameStart();
  void gameOver();
  void sendTrackEvent(std::string_view name);
  void sendGameEvent(std::string_view name, std::int64_t value);
  void sendGameEvent(std::string_view name);
  void sendAdsEvent(std::string_view name);
  // "Game Count:" and n in decimal: n games started since the table scene was loaded.
  void sendGameCount(int n);

  // The analytics component in use, or nullptr.
  AnalyticsTracker* analytics() const;

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  // Reads the counter, sends the hit of the first three, stores the counter plus one; answers
  // the new count.
  int Count(std::string_view key, const std::string_view (&actions)[3]);

  engine::ObjectRef analyticsObject_;
};

}  // namespace phom
