/*
 * Plays the part of a games service: sign-in is a timed queue, scores go to a local leaderboard,
 * and the leaderboard UI is a panel found in the scene. Awake must run first, since it creates the
 * leaderboard. Authenticate queues a request and Update answers it when its time comes, setting
 * the authenticated_ flag that ReportScore and ShowLeaderboardUI check before doing anything.
 */
#include "services/local_games_services.h"

#include <string>
#include <utility>

#include "engine/engine.h"
#include "services/bool_text.h"

namespace phom {

void LocalGamesServices::Awake() {
  std::filesystem::path file = settings_.file;
  if (file.empty() && !engine().prefs().path().empty()) {
    file = LocalLeaderboard::BesidePreferences(engine().prefs().path());
  }
  leaderboard_.emplace(std::move(file), engine().log());
  // ReportScore calls the clock without a test, and calling an empty std::function throws, so a
  // default is filled in here.
  if (!settings_.clock) settings_.clock = [] { return std::chrono::system_clock::now(); };
}

void LocalGamesServices::Debug(std::string_view line) {
  if (debugLog_) engine().log().Write(std::string("LocalGamesServices: ").append(line));
}

void LocalGamesServices::Initialize() { Debug("initialised"); }

void LocalGamesServices::Activate() { Debug("activated as the social platform"); }

void LocalGamesServices::Authenticate(bool silent, Done done) {
  Debug(std::string("sign-in asked, silent = ").append(BoolText(silent)));
  // Asked at 5.0 with a 1 second delay, the request falls due at 6.0.
  pending_.push_back({engine().time().realTime + settings_.signInSeconds, std::move(done)});
  // The answer comes in the Update of a frame then.
  engine().WakeIn(settings_.signInSeconds);
}

void LocalGamesServices::Update() {
  const double now = engine().time().realTime;
  // Answered ones leave the list first: a handler may ask to sign in again.
  std::vector<PendingSignIn> due;
  std::erase_if(pending_, [&](PendingSignIn& p) {
    if (now + engine::kTimeEpsilon < p.at) return false;
    due.push_back(std::move(p));
    return true;
  });
  for (PendingSignIn& p : due) {
    // Set before the handler runs, so the handler can report a score at once. A failing sign-in
    // leaves the flag as it was.
    if (!settings_.failSignIn) authenticated_ = true;
    Debug(authenticated_ ? "signed in as " + settings_.user.userName : "sign-in failed");
    if (p.done) p.done(authenticated_);
  }
}

void LocalGamesServices::ReportScore(std::string_view leaderboardId, std::int64_t score,
                                     Done done) {
  bool accepted = false;
  if (!authenticated_) {
    Debug("score refused: not signed in");
  } else if (leaderboardId.empty()) {
    Debug("score refused: no leaderboard id");
  } else {
    const bool kept =
        leaderboard_->Add(leaderboardId, score, LocalLeaderboard::UtcDate(settings_.clock()));
    Debug("score " + std::to_string(score) + (kept ? " kept" : " below the best"));
    // Accepted means the request was valid, not that the score made the board: one below the best
    // still answers true.
    accepted = true;
  }
  // Unlike sign-in, the answer comes before this call returns.
  if (done) done(accepted);
}

void LocalGamesServices::SetDefaultLeaderboardForUI(std::string_view leaderboardId) {
  defaultLeaderboard_ = std::string(leaderboardId);
}

LeaderboardPanelData LocalGamesServices::PanelData() const {
  if (!defaultLeaderboard_.empty()) return leaderboard_->Panel(defaultLeaderboard_);
  const std::vector<std::string> ids = leaderboard_->LeaderboardIds();
  return ids.empty() ? LeaderboardPanelData{} : leaderboard_->Panel(ids.front());
}

LeaderboardPanel* LocalGamesServices::FindPanel() const {
  // Destroyed objects can still be in the scene's list, so they are passed over; the first panel
  // found wins.
  for (engine::GameObject* object : scene().Objects()) {
    if (object->destroyed()) continue;
    if (auto* panel = object->GetComponent<LeaderboardPanel>()) return panel;
  }
  return nullptr;
}

void LocalGamesServices::ShowLeaderboardUI() {
  if (!authenticated_) {
    Debug("leaderboard refused: not signed in");
    return;
  }
  LeaderboardPanel* panel = FindPanel();
  if (panel == nullptr) {
    // Written straight to the log, so it shows even with the debug log off.
    engine().log().Write("LocalGamesServices: no leaderboard panel in the scene");
    return;
  }
  Debug("leaderboard shown");
  panel->Open(PanelData());
}

}  // namespace phom
