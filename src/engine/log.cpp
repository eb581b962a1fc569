#include "engine/log.h"

#include <algorithm>
#include <cstdio>

namespace phom::engine {

Log::Log()
    : sink_([](std::string_view line) {
        std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
      }) {}

// A line nobody takes is not made, and one without a break is passed as it is: the game logs
// at every step of a turn, and a run of deals drops every line.
void Log::Write(std::string_view entry) {
  std::lock_guard lock(mutex_);
  if (!sink_) return;
  if (entry.find_first_of("\n\r") == std::string_view::npos) {
    sink_(entry);
    return;
  }
  std::string line(entry);
  std::replace(line.begin(), line.end(), '\n', ' ');
  std::replace(line.begin(), line.end(), '\r', ' ');
  sink_(line);
}

Log::Sink Log::SetSink(Sink sink) {
  std::lock_guard lock(mutex_);
  std::swap(sink, sink_);
  return sink;
}

LogCapture::LogCapture(Log& log) : log_(log) {
  previous_ = log_.SetSink([this](std::string_view line) {
    std::lock_guard lock(mutex_);
    lines_.emplace_back(line);
  });
}

LogCapture::~LogCapture() { log_.SetSink(std::move(previous_)); }

std::vector<std::string> LogCapture::lines() const {
  std::lock_guard lock(mutex_);
  return lines_;
}

int LogCapture::Count(std::string_view fragment) const {
  std::lock_guard lock(mutex_);
  return static_cast<int>(std::count_if(lines_.begin(), lines_.end(), [&](const std::string& l) {
    return l.find(fragment) != std::string::npos;
  }));
}

}  // namespace phom::engine
