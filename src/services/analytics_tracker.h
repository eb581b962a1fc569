// AnalyticsTracker: the analytics component that the tracking component hands its hits to. It
// is made from a template object, kept across scene loads, and writes each hit to the local
// analytics file (analytics_log.h).
//
// Conventions: the file is given when the component is made; an empty path means the file next
// to the preferences file in use when the component wakes, and no file at all (hits dropped)
// for a store that lives in memory. Main thread only.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string_view>

#include "engine/component.h"
#include "engine/scene.h"
#include "services/analytics_log.h"

namespace phom {

class AnalyticsTracker : public engine::Component {
 public:
  explicit AnalyticsTracker(std::filesystem::path file = {},
                            std::uintmax_t maxBytes = AnalyticsLog::kDefaultMaxBytes)
      : file_(std::move(file)), maxBytes_(maxBytes) {}

  // The template a scene gives the tracking component: an "Analytics" object with this
  // component writing to `file` (empty: beside the preferences file).
  static engine::Template MakeTemplate(std::filesystem::path file = {},
                                       std::uintmax_t maxBytes = AnalyticsLog::kDefaultMaxBytes);

  void Send(std::string_view category, std::string_view action,
            std::optional<std::int64_t> value = std::nullopt);

  // The file hits go to; empty when they are dropped.
  std::filesystem::path file() const { return log_ ? log_->path() : std::filesystem::path(); }

 protected:
  void Awake() override;

 private:
  std::filesystem::path file_;
  std::uintmax_t maxBytes_;
  std::optional<AnalyticsLog> log_;
};

}  // namespace phom
