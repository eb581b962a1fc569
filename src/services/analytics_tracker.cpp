/*
 * Connects the engine's component life cycle to an AnalyticsLog. Awake settles the file and
 * creates the log; Send passes hits to it, and drops them when there is no log, as before Awake.
 */
#include "services/analytics_tracker.h"

#include <string>
#include <utility>

#include "engine/engine.h"

namespace phom {

engine::Template AnalyticsTracker::MakeTemplate(std::filesystem::path file,
                                                std::uintmax_t maxBytes) {
  return {"Analytics", [file = std::move(file), maxBytes](engine::GameObject& object) {
            object.AddComponent<AnalyticsTracker>(file, maxBytes);
          }};
}

void AnalyticsTracker::Awake() {
  std::filesystem::path file = file_;
  // A given file wins; the preferences path is consulted only without one, and if that is empty
  // too, log_ stays unset.
  if (file.empty() && !engine().prefs().path().empty()) {
    file = AnalyticsLog::BesidePreferences(engine().prefs().path());
  }
  if (!file.empty()) log_.emplace(std::move(file), engine().log(), maxBytes_);
}

void AnalyticsTracker::Send(std::string_view category, std::string_view action,
                            std::optional<std::int64_t> value) {
  if (log_) log_->Append({std::string(category), std::string(action), value});
}

}  // namespace phom
