// Our local games service: the leaderboard file (best balances with their days), its damaged
// forms, the sign-in delay and failure setting, and the panel it opens.
#include "services/local_leaderboard.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/headless/headless_platform.h"
#include "engine/headless/run_loop.h"
#include "engine/temp_dir.h"
#include "leaderboard_print.h"
#include "services/local_games_services.h"

namespace phom {
namespace {

using engine::testing::TempDir;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using Scores = std::vector<LeaderboardScore>;

// Exercises a score board kept in a JSON file, first directly and then through the scene component
// that signs in and reports to it. The first fixture gives boards a path in a temporary folder, so
// a test can plant a file, read the raw result, or open a second board to see what was persisted.
// The second fixture drives a headless engine by frames and gathers callback results in `answers`,
// in the order they arrive. Its clock is a plain variable that frames do not advance, so a test
// picks the day a score is stamped with.
std::string Read(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The temporary stream closes at the end of the statement, so the text is on disk before a board
// opens the file. Earlier content is replaced, and binary mode keeps the bytes exactly as given.
void Write(const std::filesystem::path& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

// Goes through sys_days, which counts days from 1970-01-01 in UTC, so the machine's time zone
// cannot shift a result.
std::chrono::system_clock::time_point Utc(int y, unsigned m, unsigned d, int hour = 0) {
  return std::chrono::sys_days{std::chrono::year{y} / m / d} + std::chrono::hours{hour};
}

class LocalLeaderboardTest : public ::testing::Test {
 protected:
  std::filesystem::path file() const { return dir / "leaderboard.json"; }
  TempDir dir;
  engine::Log log;
  // Must stay below `log`, which it is constructed from.
  engine::LogCapture captured{log};
};

TEST_F(LocalLeaderboardTest, KeepsTheBestTenBestFirstWithTheDayEachWasFirstReached) {
  LocalLeaderboard board(file(), log);
  struct Add {
    std::int64_t score;
    std::string date;
    bool kept;
  };
  // Order matters, as each answer depends on the scores before it. The second 5100 is refused and
  // the first day stays. 5500 is the tenth distinct score, so 4600, below the lowest kept (4700),
  // is refused, while 4750 enters and pushes 4700 out.
  const Add adds[] = {
      {5000, "2025-01-01", true}, {5100, "2025-01-02", true}, {5100, "2025-01-03", false},
      {4990, "2025-01-03", true}, {5300, "2025-01-04", true}, {5020, "2025-01-05", true},
      {4800, "2025-01-06", true}, {5400, "2025-01-07", true}, {5010, "2025-01-08", true},
      {4700, "2025-01-09", true}, {5500, "2025-01-10", true}, {4600, "2025-01-11", false},
      {4750, "2025-01-12", true}, {-20, "2025-01-13", false},
  };
  for (const Add& add : adds) {
    EXPECT_EQ(board.Add("high", add.score, add.date), add.kept) << add.score << " " << add.date;
  }
  const Scores expected = {{5500, "2025-01-10"}, {5400, "2025-01-07"}, {5300, "2025-01-04"},
                           {5100, "2025-01-02"}, {5020, "2025-01-05"}, {5010, "2025-01-08"},
                           {5000, "2025-01-01"}, {4990, "2025-01-03"}, {4800, "2025-01-06"},
                           {4750, "2025-01-12"}};
  EXPECT_EQ(board.Scores("high"), expected);
  EXPECT_THAT(board.Scores("other"), IsEmpty());

  const LeaderboardPanelData panel = board.Panel("high");
  EXPECT_EQ(panel.leaderboardId, "high");
  // Stops here on a wrong size, since front() and back() need a row to exist. Ranks count from 1.
  ASSERT_EQ(panel.rows.size(), 10u);
  EXPECT_EQ(panel.rows.front(), (LeaderboardRow{1, 5500, "2025-01-10"}));
  EXPECT_EQ(panel.rows.back(), (LeaderboardRow{10, 4750, "2025-01-12"}));
}

TEST_F(LocalLeaderboardTest, BoardsPersistAcrossRunsInOneJsonFile) {
  {
    // The scope ends this board before the file is examined, so the second board below can know
    // the scores only from disk.
    LocalLeaderboard board(file(), log);
    board.Add("high", 5100, "2025-01-02");
    board.Add("high", 5230, "2025-01-03");
    board.Add("weekly", 40, "2025-01-03");
  }
  // Comparing parsed values ignores spacing and key order, but the order inside each list still
  // counts, best score first.
  EXPECT_EQ(nlohmann::json::parse(Read(file())), nlohmann::json::parse(R"({
    "high": [{"score": 5230, "date": "2025-01-03"}, {"score": 5100, "date": "2025-01-02"}],
    "weekly": [{"score": 40, "date": "2025-01-03"}]})"));
  LocalLeaderboard again(file(), log);
  EXPECT_EQ(again.Scores("high"), (Scores{{5230, "2025-01-03"}, {5100, "2025-01-02"}}));
  EXPECT_THAT(again.LeaderboardIds(), ElementsAre("high", "weekly"));
  EXPECT_FALSE(std::filesystem::exists(dir / "leaderboard.json.tmp"));
}

TEST_F(LocalLeaderboardTest, DamagedFilesFallBackSafely) {
  struct Row {
    std::string name;
    std::string text;
    Scores kept;
    // Whether the file must turn up under the .corrupt name. That is expected when the document as
    // a whole is unusable, not when single boards or rows are.
    bool movedAside;
  };
  // The oversized row is valid JSON, 12 characters plus kMaxFileBytes spaces, so size alone
  // condemns it. Among the bad rows, 18446744073709551615 does not fit a signed 64-bit score and
  // is skipped, while the smallest such value is kept. In the last row 9 appears on two days, and
  // the earlier one, 2025-01-02, wins although it is listed second.
  const Row rows[] = {
      {"not JSON", "{\"high\": [", {}, true},
      {"not an object", "[1, 2, 3]", {}, true},
      {"empty", "", {}, true},
      {"too large", "{\"high\": []}" + std::string(LocalLeaderboard::kMaxFileBytes, ' '), {}, true},
      {"a board that is not a list",
       R"({"high": "5000", "weekly": [{"score": 3, "date": "2025-02-01"}]})",
       {},
       false},
      {"bad rows skipped",
       R"({"high": [{"score": 5000, "date": "2025-01-01"}, {"score": "7", "date": "2025-01-02"},
                    {"score": 8, "date": "yesterday"}, {"score": 1.5, "date": "2025-01-01"},
                    {"score": 18446744073709551615, "date": "2025-01-01"}, {"date": "2025-01-01"},
                    7, {"score": -9223372036854775808, "date": "2025-01-05"}]})",
       {{5000, "2025-01-01"}, {INT64_MIN, "2025-01-05"}},
       false},
      {"unordered with repeats",
       R"({"high": [{"score": 1, "date": "2025-01-09"}, {"score": 9, "date": "2025-01-08"},
                    {"score": 9, "date": "2025-01-02"}, {"score": 4, "date": "2025-01-01"}]})",
       {{9, "2025-01-02"}, {4, "2025-01-01"}, {1, "2025-01-09"}},
       false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // The rows share one folder, so a file set aside by an earlier row would otherwise spoil the
    // check below.
    std::filesystem::remove(dir / "leaderboard.json.corrupt");
    Write(file(), row.text);
    LocalLeaderboard board(file(), log);
    EXPECT_EQ(board.Scores("high"), row.kept);
    EXPECT_EQ(std::filesystem::exists(dir / "leaderboard.json.corrupt"), row.movedAside);
    board.Add("high", 6000, "2025-03-01");
    // A fresh board reads back what the Add just wrote. 6000 is above every score in the rows, so
    // it must come first.
    EXPECT_EQ(LocalLeaderboard(file(), log).Scores("high").front(),
              (LeaderboardScore{6000, "2025-03-01"}))
        << "the next score writes a good file";
  }
}

TEST_F(LocalLeaderboardTest, AFileThatCannotBeWrittenKeepsTheScoresInMemory) {
  // A plain file stands where the board's parent folder should be, so the path below it cannot be
  // opened for writing.
  Write(dir / "blocker", "");
  LocalLeaderboard board(dir / "blocker" / "leaderboard.json", log);
  EXPECT_TRUE(board.Add("high", 5100, "2025-01-02"));
  EXPECT_EQ(board.Scores("high"), (Scores{{5100, "2025-01-02"}}));
  EXPECT_EQ(captured.Count("LocalLeaderboard: cannot write"), 1);
}

TEST_F(LocalLeaderboardTest, AnIdThatIsNotUtf8StillWritesAReadableFile) {
  LocalLeaderboard board(file(), log);
  // The byte 0xFF cannot occur in UTF-8, and the JSON library's dump throws on such text by
  // default, so the id needs handling before or during the write.
  board.Add("bad\xff", 1, "2025-01-02");
  // With exceptions turned off, parse reports bad input as a discarded value.
  EXPECT_FALSE(nlohmann::json::parse(Read(file()), nullptr, false).is_discarded());
}

TEST_F(LocalLeaderboardTest, DatesAreUtcDays) {
  // The last minute of a leap day still belongs to it, and midnight opens the new day. Noon on
  // 1969-12-31 lies 12 hours before the epoch, so rounding toward zero would wrongly give
  // 1970-01-01; the day has to be rounded down.
  const std::pair<std::chrono::system_clock::time_point, std::string> rows[] = {
      {std::chrono::system_clock::time_point{}, "1970-01-01"},
      {Utc(2024, 2, 29, 23) + std::chrono::minutes(59), "2024-02-29"},
      {Utc(2025, 3, 1), "2025-03-01"},
      {Utc(1969, 12, 31, 12), "1969-12-31"},
  };
  for (const auto& [when, day] : rows) EXPECT_EQ(LocalLeaderboard::UtcDate(when), day);
}

// A panel that records what it was asked to show.
class RecordingPanel : public LeaderboardPanel {
 public:
  // One entry per Open call, so the size counts the openings and back() is the latest.
  std::vector<LeaderboardPanelData> opened;
  void Open(const LeaderboardPanelData& data) override { opened.push_back(data); }
};

class LocalGamesServicesTest : public ::testing::Test {
 protected:
  LocalGamesServices& Make(bool fail = false) {
    LocalGamesServicesSettings settings;
    settings.file = dir / "leaderboard.json";
    settings.signInSeconds = 1.5;
    settings.failSignIn = fail;
    // Reads `now` at each call, so a test can change the day after the component exists.
    settings.clock = [this] { return now; };
    return engine.scene().Create("Games").AddComponent<LocalGamesServices>(settings);
  }
  // Runs frames of `step` real seconds until `seconds` have passed.
  void RunFor(double seconds, double step = 0.25) {
    engine::RunFor(engine, seconds, {.step = step});
  }

  TempDir dir;
  std::chrono::system_clock::time_point now = Utc(2025, 5, 4, 10);
  engine::HeadlessPlatform platform;
  // Built from `platform`, so it must be declared after it.
  engine::Engine engine{platform};
  engine::LogCapture log{engine.log()};
  std::vector<bool> answers;
  SocialPlatform::Done Record() {
    return [this](bool ok) { answers.push_back(ok); };
  }
};

// Frames of 0.25 s bracket the 1.5 s delay: nothing at 1.25 s, both answers by 1.75 s. Two
// requests made during one wait must each get an answer.
TEST_F(LocalGamesServicesTest, SignInAnswersAfterItsDelayInRealTime) {
  for (const bool fail : {false, true}) {
    SCOPED_TRACE(fail ? "failing" : "succeeding");
    answers.clear();
    LocalGamesServices& games = Make(fail);
    engine::RunFrames(engine, 1);
    games.Authenticate(true, Record());
    games.Authenticate(Record());
    engine.SetTimeScale(0);  // a paused game still signs in
    RunFor(1.25);
    EXPECT_THAT(answers, IsEmpty());
    RunFor(0.5);
    EXPECT_THAT(answers, ElementsAre(!fail, !fail));
    EXPECT_EQ(games.IsAuthenticated(), !fail);
    engine.SetTimeScale(1);
    // Both rounds share one engine, so the component goes and the time scale is restored before
    // the next.
    engine.scene().Destroy(games.gameObject());
  }
}

TEST_F(LocalGamesServicesTest, ScoresAreKeptOnlySignedInUnderAnId) {
  LocalGamesServices& games = Make();
  engine::RunFrames(engine, 1);
  // Sent before sign-in, so it is answered false and 5100 must not appear on the board later.
  games.ReportScore("high", 5100, Record());
  games.Authenticate(true, nullptr);
  RunFor(2);
  games.ReportScore("", 5200, Record());
  games.ReportScore("high", 5230, Record());
  now = Utc(2025, 5, 6, 23);
  games.ReportScore("high", 5300, Record());
  games.ReportScore("high", 10, Record());
  // No frame runs after the last reports, so they are answered within the call. The two refusals
  // are the report before sign-in and the empty id; 10 is accepted though it beats nothing.
  EXPECT_THAT(answers, ElementsAre(false, false, true, true, true));
  EXPECT_EQ(games.leaderboard().Scores("high"),
            (Scores{{5300, "2025-05-06"}, {5230, "2025-05-04"}, {10, "2025-05-06"}}));
  EXPECT_THAT(games.leaderboard().LeaderboardIds(), ElementsAre("high"));
}

TEST_F(LocalGamesServicesTest, TheLeaderboardUIOpensTheScenePanelOnTheDefaultBoard) {
  LocalGamesServices& games = Make();
  auto& panel = engine.scene().Create("LeaderboardPanel").AddComponent<RecordingPanel>();
  engine::RunFrames(engine, 1);
  games.ShowLeaderboardUI();
  EXPECT_THAT(panel.opened, IsEmpty()) << "not signed in";

  games.Authenticate(false, nullptr);
  RunFor(2);
  games.ShowLeaderboardUI();
  // Guards the index below. An empty board still opens the panel, just without rows.
  ASSERT_EQ(panel.opened.size(), 1u);
  EXPECT_THAT(panel.opened[0].rows, IsEmpty()) << "nothing reported yet";

  games.ReportScore("a-board", 7, nullptr);
  games.ReportScore("high", 5230, nullptr);
  games.ReportScore("high", 5100, nullptr);
  games.ShowLeaderboardUI();
  EXPECT_EQ(panel.opened.back().leaderboardId, "a-board") << "no default: the first board";
  games.SetDefaultLeaderboardForUI("high");
  games.ShowLeaderboardUI();
  EXPECT_EQ(panel.opened.back().leaderboardId, "high");
  EXPECT_THAT(panel.opened.back().rows, ElementsAre(LeaderboardRow{1, 5230, "2025-05-04"},
                                                    LeaderboardRow{2, 5100, "2025-05-04"}));
}

TEST_F(LocalGamesServicesTest, WithoutAPanelTheRequestIsLogged) {
  LocalGamesServices& games = Make();
  engine::RunFrames(engine, 1);
  games.Authenticate(false, nullptr);
  RunFor(2);
  games.ShowLeaderboardUI();
  EXPECT_EQ(log.Count("LocalGamesServices: no leaderboard panel in the scene"), 1);
}

TEST_F(LocalGamesServicesTest, TheFileDefaultsToTheDataFolderOfTheStore) {
  // The store has to be in place before the component is added, as the default path is taken from
  // its folder.
  engine.UsePreferences(engine::Preferences::Open(dir / "data" / "prefs.sqlite", engine.log()));
  auto& games = engine.scene().Create("Games").AddComponent<LocalGamesServices>();
  EXPECT_EQ(games.leaderboard().path(), dir / "data" / "leaderboard.json");
  // The object is created before the store changes but gets its component afterwards, so it
  // follows the in-memory store, which has no folder and leaves the path empty.
  auto& inMemory = engine.scene().Create("Games");
  engine.UsePreferences(engine::Preferences::InMemory());
  EXPECT_TRUE(inMemory.AddComponent<LocalGamesServices>().leaderboard().path().empty());
}

}  // namespace
}  // namespace phom
