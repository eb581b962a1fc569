// VelaLeaderboard: the leaderboard adapter the services implementation talks to. The base is the
// adapter of a build with no games service: never initialised, never signed in, and every request
// but Init does nothing. AndroidLeaderboard and IosLeaderboard derive from it.
//
// Conventions: callbacks are optional (an empty one is not called) and run on the main thread,
// possibly frames later. Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <string_view>

namespace phom::engine {
class Log;
}

namespace phom {

class VelaLeaderboard {
 public:
  using Callback = std::function<void()>;

  explicit VelaLeaderboard(engine::Log& log) : log_(log) {}
  VelaLeaderboard(const VelaLeaderboard&) = delete;
  VelaLeaderboard& operator=(const VelaLeaderboard&) = delete;
  virtual ~VelaLeaderboard() = default;

  virtual bool IsInited() { return false; }
  virtual void Init(Callback callback);
  virtual void ReportScore(std::string_view /*leaderboardID*/, std::int64_t /*score*/,
                           Callback /*callback*/) {}
  virtual void ShowLeaderboard() {}
  virtual bool IsSignIn() { return false; }
  virtual void SignIn(Callback /*callback*/, bool /*silence*/) {}

 protected:
  engine::Log& log() const { return log_; }

 private:
  engine::Log& log_;
};

}  // namespace phom
