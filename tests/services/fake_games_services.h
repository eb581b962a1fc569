// A games-services SDK driven by the test: sign-ins wait until the test answers them, scores
// are recorded and answered at once with `reportSucceeds`.
#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <utility>
#include <vector>

#include "services/games_services.h"

namespace phom::testing {

class FakeGamesServices : public GamesServices {
 public:
  struct Report {
    std::string id;
    std::int64_t score;
    friend bool operator==(const Report&, const Report&) = default;
  };

  bool authenticated = false;
  bool reportSucceeds = true;
  LocalUser user{"Lan", "id-42", false};

  bool initialized = false;
  bool debugLog = false;
  bool activated = false;
  std::vector<bool> signInsAsked;  // the silent flag of each, in order
  std::vector<Report> reports;
  std::vector<std::string> defaultLeaderboards;
  int uiShown = 0;

  bool IsAuthenticated() const override { return authenticated; }
  LocalUser localUser() const override { return user; }
  void Authenticate(Done done) override {
    signInsAsked.push_back(false);
    pending_.push_back(std::move(done));
  }
  void Authenticate(bool silent, Done done) override {
    signInsAsked.push_back(silent);
    pending_.push_back(std::move(done));
  }
  void ReportScore(std::string_view id, std::int64_t score, Done done) override {
    reports.push_back({std::string(id), score});
    if (done) done(reportSucceeds);
  }
  void ShowLeaderboardUI() override { ++uiShown; }
  void Initialize() override { initialized = true; }
  void SetDebugLog(bool on) override { debugLog = on; }
  void Activate() override { activated = true; }
  void SetDefaultLeaderboardForUI(std::string_view id) override {
    defaultLeaderboards.emplace_back(id);
  }

  int pendingSignIns() const { return static_cast<int>(pending_.size()); }
  // Answers the oldest sign-in still waiting.
  void AnswerSignIn(bool success) {
    if (pending_.empty()) return;
    Done done = std::move(pending_.front());
    pending_.pop_front();
    if (success) authenticated = true;
    if (done) done(success);
  }

 private:
  std::deque<Done> pending_;
};

}  // namespace phom::testing
