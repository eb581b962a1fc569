/*
 * Turns hits into JSON lines and appends them to a bounded local file. Append drives the rest: it
 * builds the text with Line, lets RotateIfFull move a full file aside, mends a torn last line and
 * then writes. Problems go through Fail, whose failing_ flag stays set until a hit is written
 * again.
 */
#include "services/analytics_log.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <system_error>
#include <utility>

namespace phom {

namespace {

// True when the file is empty or ends with a line break: the next line starts clean.
bool EndsCleanly(const std::filesystem::path& path, std::uintmax_t size) {
  if (size == 0) return true;
  std::ifstream in(path, std::ios::binary);
  in.seekg(-1, std::ios::end);
  char last = '\n';
  in.get(last);
  // A file that cannot be opened or read counts as clean, so the only outcome of a failed check is
  // that no line break is added.
  return !in || last == '\n';
}

}  // namespace

AnalyticsLog::AnalyticsLog(std::filesystem::path path, engine::Log& log, std::uintmax_t maxBytes)
    : path_(std::move(path)), log_(log), maxBytes_(maxBytes) {}

std::string AnalyticsLog::Line(const AnalyticsHit& hit) {
  nlohmann::ordered_json line = {{"category", hit.category}, {"action", hit.action}};
  if (hit.value) line["value"] = *hit.value;
  // The replace handler matters because dump throws on invalid UTF-8 by default; indent -1 keeps
  // the object on one line.
  return line.dump(-1, ' ', true, nlohmann::json::error_handler_t::replace);
}

std::filesystem::path AnalyticsLog::BesidePreferences(const std::filesystem::path& prefsFile) {
  return prefsFile.parent_path() / "analytics.jsonl";
}

std::filesystem::path AnalyticsLog::rotatedPath() const {
  std::filesystem::path rotated = path_;
  rotated += ".1";
  return rotated;
}

void AnalyticsLog::Append(const AnalyticsHit& hit) {
  std::string text = Line(hit) + '\n';
  std::error_code error;
  if (!path_.parent_path().empty()) std::filesystem::create_directories(path_.parent_path(), error);
  if (!RotateIfFull(text.size())) return;
  // The size is read again because a rotation may just have renamed the file; a missing file then
  // counts as empty.
  std::uintmax_t size = std::filesystem::file_size(path_, error);
  if (error) size = 0;
  if (!EndsCleanly(path_, size)) text.insert(text.begin(), '\n');
  std::ofstream out(path_, std::ios::binary | std::ios::app);
  out.write(text.data(), static_cast<std::streamsize>(text.size()));
  out.close();
  // Closing flushes the buffer, so testing the stream afterwards also catches a write that fails
  // only at the flush.
  if (!out) return Fail("cannot write");
  failing_ = false;
}

// Answers false when the full file could not be moved aside (the hit is then dropped, so the
// file never grows past its bound).
bool AnalyticsLog::RotateIfFull(std::uintmax_t incoming) {
  std::error_code error;
  const std::uintmax_t size = std::filesystem::file_size(path_, error);
  // A missing file needs no rotation. With a bound of 262144, a file of 262100 bytes still takes a
  // 44-byte line, while a 45-byte one rotates it.
  if (error || size + incoming <= maxBytes_) return true;
  std::filesystem::rename(path_, rotatedPath(), error);
  if (error) {
    Fail("cannot rotate");
    return false;
  }
  return true;
}

void AnalyticsLog::Fail(std::string_view what) {
  if (failing_) return;
  failing_ = true;
  log_.Write("Analytics: " + std::string(what) + " " + path_.string() + "; hits are dropped");
}

}  // namespace phom
