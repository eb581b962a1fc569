// The debug log: one line per entry, from any thread. By default each line goes to stderr;
// LogCapture collects the lines instead while it lives (tests read what was logged).
#pragma once

#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace phom::engine {

class Log {
 public:
  using Sink = std::function<void(std::string_view line)>;

  Log();
  // A line break inside an entry becomes a space, so one entry stays one line.
  void Write(std::string_view entry);
  // Replaces the sink and returns the old one; an empty sink drops every line.
  Sink SetSink(Sink sink);

 private:
  std::mutex mutex_;
  Sink sink_;
};

class LogCapture {
 public:
  explicit LogCapture(Log& log);
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;
  ~LogCapture();

  std::vector<std::string> lines() const;
  int Count(std::string_view fragment) const;  // lines that contain the fragment

 private:
  Log& log_;
  Log::Sink previous_;
  mutable std::mutex mutex_;
  std::vector<std::string> lines_;
};

}  // namespace phom::engine
