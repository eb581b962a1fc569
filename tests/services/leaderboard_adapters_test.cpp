// The leaderboard adapters over a games-services SDK the test answers: set-up, the sign-in
// flows, the silent-sign-in flag, and score reports.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/log.h"
#include "engine/preferences.h"
#include "fake_games_services.h"
#include "services/android_leaderboard.h"
#include "services/ios_leaderboard.h"

namespace phom {
namespace {

using ::testing::ElementsAre;
using testing::FakeGamesServices;
using ::testing::IsEmpty;
using Report = FakeGamesServices::Report;

// The board is declared last because it is built on the SDK, the preferences and the log, and so
// it is destroyed before them. Sign-ins stay pending until a test calls AnswerSignIn, which lets a
// test look at the state between request and answer.
class AndroidLeaderboardTest : public ::testing::Test {
 protected:
  FakeGamesServices sdk;
  engine::Preferences prefs = engine::Preferences::InMemory();
  engine::Log log;
  engine::LogCapture captured{log};
  AndroidLeaderboard board{sdk, prefs, log};
  int called = 0;
  // A callback that counts its runs. It captures the fixture, so it is valid only while the test
  // runs.
  VelaLeaderboard::Callback Count() {
    return [this] { ++called; };
  }
};

TEST_F(AndroidLeaderboardTest, InitSetsTheSdkUpAndTriesASilentSignIn) {
  EXPECT_FALSE(board.IsInited());
  board.Init(Count());
  EXPECT_TRUE(board.IsInited());
  EXPECT_TRUE(sdk.initialized);
  EXPECT_TRUE(sdk.debugLog);
  EXPECT_TRUE(sdk.activated);
  // The single entry is the silent flag: one sign-in was asked for, without bothering the player.
  EXPECT_THAT(sdk.signInsAsked, ElementsAre(true));
  EXPECT_EQ(called, 0) << "the callback waits for the sign-in";
  sdk.AnswerSignIn(true);
  EXPECT_EQ(called, 1);
  EXPECT_TRUE(board.IsSignIn());
}

// No sign-in is pending here, so a callback left waiting for an answer would never run.
TEST_F(AndroidLeaderboardTest, InitWhenAlreadySignedInRunsTheCallbackAtOnce) {
  sdk.authenticated = true;
  board.Init(Count());
  EXPECT_EQ(called, 1);
  EXPECT_THAT(sdk.signInsAsked, IsEmpty());
}

TEST_F(AndroidLeaderboardTest, InitReadsTheSilentSignInFlag) {
  // An absent key counts as 1, so silent sign-in is the default and only a stored 0 turns it off.
  const std::pair<std::optional<int>, bool> rows[] = {{std::nullopt, true}, {1, true}, {0, false}};
  for (const auto& [stored, silence] : rows) {
    // A fresh store for each row, so that a value written for one cannot stand in for the absent
    // key of another.
    engine::Preferences store = engine::Preferences::InMemory();
    if (stored) store.SetInt(AndroidLeaderboard::kSilentSignInKey, *stored);
    FakeGamesServices services;
    services.authenticated = true;  // so Init signs nothing in and leaves `silence` as read
    AndroidLeaderboard adapter(services, store, log);
    // Starts from the opposite value, so the check below passes only if Init really writes the
    // flag.
    adapter.silence = !silence;
    adapter.Init(nullptr);
    EXPECT_EQ(adapter.silence, silence) << "stored " << stored.value_or(-1);
  }
}

TEST_F(AndroidLeaderboardTest, ShowingTheLeaderboardSignedOutSignsInLoudlyThenShowsIt) {
  board.Init(nullptr);
  sdk.AnswerSignIn(false);  // the silent one from Init
  EXPECT_THAT(captured.lines(), ::testing::Contains("AndroidLeaderboard: sign-in failed"));
  // The failed silent attempt must not store 0. The fallback of 1 means that an absent key passes
  // as well.
  EXPECT_EQ(prefs.GetInt(AndroidLeaderboard::kSilentSignInKey, 1), 1);

  board.ShowLeaderboard();
  // Asking for the leaderboard while signed out stores 0, so the next Init reads silence as false.
  EXPECT_EQ(prefs.GetInt(AndroidLeaderboard::kSilentSignInKey, 1), 0);
  EXPECT_FALSE(board.silence);
  EXPECT_THAT(sdk.signInsAsked, ElementsAre(true, false));
  EXPECT_EQ(sdk.uiShown, 0);
  sdk.AnswerSignIn(true);
  EXPECT_EQ(sdk.uiShown, 1) << "the leaderboard opens without another request";
}

// Two sign-ins are waiting after these calls, the silent one from Init and the one for the
// leaderboard, and both are refused.
TEST_F(AndroidLeaderboardTest, AFailedSignInOpensNothing) {
  board.Init(nullptr);
  board.ShowLeaderboard();
  sdk.AnswerSignIn(false);
  sdk.AnswerSignIn(false);
  EXPECT_EQ(sdk.uiShown, 0);
  EXPECT_EQ(captured.Count("AndroidLeaderboard: sign-in failed"), 2);
  // A later success answers a later request only.
  board.SignIn(nullptr, true);
  // The wish to see the leaderboard has to end with its failed sign-in. If it were kept, this
  // unrelated success would open the UI.
  sdk.AnswerSignIn(true);
  EXPECT_EQ(sdk.uiShown, 0);
}

// Answers arrive oldest first, so the silent sign-in succeeds while the leaderboard is wanted and
// the player's own succeeds after it. Opening on each success would show the UI twice.
TEST_F(AndroidLeaderboardTest, TwoSignInsUnderWayOpenTheLeaderboardOnce) {
  board.Init(nullptr);      // silent sign-in still waiting
  board.ShowLeaderboard();  // the player's
  ASSERT_EQ(sdk.pendingSignIns(), 2);
  sdk.AnswerSignIn(true);
  sdk.AnswerSignIn(true);
  EXPECT_EQ(sdk.uiShown, 1);
}

// Unlike Init, SignIn does not run the callback when the player is already signed in, so a caller
// that needs it must check first.
TEST_F(AndroidLeaderboardTest, SignInWhenSignedInDoesNothing) {
  sdk.authenticated = true;
  board.SignIn(Count(), false);
  EXPECT_THAT(sdk.signInsAsked, IsEmpty());
  EXPECT_EQ(called, 0);
}

TEST_F(AndroidLeaderboardTest, ScoresReachTheSdkOnlyWhileSignedIn) {
  board.Init(nullptr);
  // Init's sign-in is still unanswered, so the SDK reports no player and the score is dropped, not
  // queued: 5100 is missing from the reports checked below.
  board.ReportScore("CgkIhigh", 5100, Count());
  EXPECT_THAT(sdk.reports, IsEmpty());
  EXPECT_EQ(board.lastLeaderboardId, "CgkIhigh") << "remembered even when not sent";

  sdk.AnswerSignIn(true);
  board.ReportScore("CgkIhigh", 5230, Count());
  sdk.reportSucceeds = false;
  board.ReportScore("CgkIhigh", 5300, Count());
  EXPECT_EQ(sdk.reports, (std::vector<Report>{{"CgkIhigh", 5230}, {"CgkIhigh", 5300}}));
  // Of the three callbacks passed, the first went with the unsent score and the third with the
  // refused one; only 5230 counts.
  EXPECT_EQ(called, 1) << "the callback runs on success only";
  EXPECT_EQ(captured.Count("AndroidLeaderboard: ReportScore CgkIhigh 5230"), 1);
  EXPECT_EQ(captured.Count("AndroidLeaderboard: score reported = True"), 1);
  EXPECT_EQ(captured.Count("AndroidLeaderboard: score reported = False"), 1);
}

TEST_F(AndroidLeaderboardTest, TheLastReportedBoardIsTheDefaultOfTheUI) {
  sdk.authenticated = true;
  board.Init(nullptr);
  board.ShowLeaderboard();
  // Before a score is reported there is no board id to offer, so the UI opens with the SDK's
  // default left alone.
  EXPECT_THAT(sdk.defaultLeaderboards, IsEmpty());
  board.ReportScore("CgkIhigh", 1, nullptr);
  board.ShowLeaderboard();
  EXPECT_THAT(sdk.defaultLeaderboards, ElementsAre("CgkIhigh"));
  EXPECT_EQ(sdk.uiShown, 2);
}

// The SDK keeps the pending answer longer than the adapter lives, so the answer has to notice that
// the adapter is gone before it touches it.
TEST_F(AndroidLeaderboardTest, AnAnswerAfterTheAdapterIsGoneIsDropped) {
  auto adapter = std::make_unique<AndroidLeaderboard>(sdk, prefs, log);
  adapter->Init([this] { ++called; });
  adapter.reset();
  // The fake still runs the stored answer here; dropping it is up to the adapter.
  sdk.AnswerSignIn(true);
  EXPECT_EQ(called, 0);
}

// The same fake stands behind this adapter, which takes no preferences, so there is no stored
// silent flag to set up.
class IosLeaderboardTest : public ::testing::Test {
 protected:
  FakeGamesServices social;
  engine::Log log;
  engine::LogCapture captured{log};
  IosLeaderboard board{social, log};
  int called = 0;
  VelaLeaderboard::Callback Count() {
    return [this] { ++called; };
  }
};

TEST_F(IosLeaderboardTest, InitWithACallbackSignsInFirst) {
  board.Init(Count());
  EXPECT_TRUE(board.IsInited());
  // The match is exact and in order, and it is made before the sign-in is answered, so the outcome
  // cannot be among these lines.
  EXPECT_THAT(captured.lines(), ElementsAre("IosLeaderboard:Init", "SignIn : False"));
  ASSERT_EQ(social.pendingSignIns(), 1);
  social.AnswerSignIn(true);
  EXPECT_EQ(called, 1);
  EXPECT_EQ(captured.Count("Authentication successful"), 1);
  EXPECT_EQ(captured.Count("Lan"), 1) << "the line names the player";
  EXPECT_EQ(captured.Count("id-42"), 1);
}

// Without a callback, Init asks for no sign-in even though the player is signed out. The second
// Init on the same board finds the player signed in and runs its callback at once.
TEST_F(IosLeaderboardTest, InitSignedInOrWithoutACallbackSignsNothingIn) {
  board.Init(nullptr);
  EXPECT_EQ(social.pendingSignIns(), 0);
  social.authenticated = true;
  board.Init(Count());
  EXPECT_EQ(called, 1);
  EXPECT_EQ(social.pendingSignIns(), 0);
}

TEST_F(IosLeaderboardTest, FailedSignInIsLoggedAndCallsNothing) {
  board.SignIn(Count(), false);
  social.AnswerSignIn(false);
  EXPECT_EQ(called, 0);
  EXPECT_THAT(captured.lines(), ElementsAre("Authentication failed"));
}

// Init is not called, so reporting and showing must depend only on the player being signed in.
TEST_F(IosLeaderboardTest, ScoresAndTheLeaderboardGoToThePlatform) {
  social.authenticated = true;
  board.ReportScore("ios.high", 5230, Count());
  social.reportSucceeds = false;
  board.ReportScore("ios.high", 5300, Count());
  // The refused score is in the list too: the fake records a report before answering it, so only
  // the callback count and the log tell the two apart.
  EXPECT_EQ(social.reports, (std::vector<Report>{{"ios.high", 5230}, {"ios.high", 5300}}));
  EXPECT_EQ(called, 1);
  EXPECT_THAT(captured.lines(), ElementsAre("(IOS) Leaderboard update success: True",
                                            "(IOS) Leaderboard update success: False"));
  board.ShowLeaderboard();
  EXPECT_EQ(social.uiShown, 1);
}

}  // namespace
}  // namespace phom
