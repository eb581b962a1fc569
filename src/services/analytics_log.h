// The analytics layer's store: each hit (a category, an action and maybe a 64-bit value) becomes
// one JSON line appended to a local file in the data folder. Nothing leaves the machine.
//
// Conventions:
//   - A line is one JSON object, {"category":"Track","action":"firstOpen"} or with a "value"
//     member when the hit has one. Texts are escaped by the JSON writer, non-ASCII as \u escapes
//     and bytes that are not UTF-8 as U+FFFD, so whatever a caller passes stays one valid line.
//   - The file is bounded: a hit that would take it past maxBytes first renames it to the same
//     name plus ".1" (replacing the older one) and starts a new file. A rename is atomic, so at
//     any moment the newest hits are in the file and at most 2 * maxBytes are kept.
//   - A line torn by a killed process is closed with a line break before the next hit, so it
//     spoils only itself; readers skip lines that do not parse.
//   - A file that cannot be written drops the hit and logs once per failing stretch; hits never
//     stop the game. Main thread only.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "engine/log.h"

namespace phom {

struct AnalyticsHit {
  std::string category;
  std::string action;
  std::optional<std::int64_t> value;
};

class AnalyticsLog {
 public:
  static constexpr std::uintmax_t kDefaultMaxBytes = 256 * 1024;

  AnalyticsLog(std::filesystem::path path, engine::Log& log,
               std::uintmax_t maxBytes = kDefaultMaxBytes);

  void Append(const AnalyticsHit& hit);

  // The line of one hit, without its line break.
  static std::string Line(const AnalyticsHit& hit);
  // The file next to a preferences file.
  static std::filesystem::path BesidePreferences(const std::filesystem::path& prefsFile);

  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path rotatedPath() const;

 private:
  bool RotateIfFull(std::uintmax_t incoming);
  void Fail(std::string_view what);

  std::filesystem::path path_;
  engine::Log& log_;
  std::uintmax_t maxBytes_;
  bool failing_ = false;
};

}  // namespace phom
