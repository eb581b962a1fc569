// `phom inspect` as a user runs it, on stores written through the game's own store: a good saved
// deal, an empty store, a damaged deal, a missing and an unreadable file, and bad usage.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "app/phom_process.h"
#include "cards/board_model.h"
#include "engine/log.h"
#include "engine/preferences.h"
#include "engine/store_fixture.h"
#include "engine/temp_dir.h"
#include "save/save_fixture.h"
#include "save/statistics.h"

namespace phom::testing {
namespace {

using engine::testing::RawStore;
using engine::testing::TempDir;
using engine::testing::Unprivileged;
using nlohmann::json;

// Splits on whitespace, so an empty string gives an empty vector. Compared with the report, that
// vector equals an empty JSON array, which lets an empty fixture list be checked the same way as a
// full one.
std::vector<std::string> Words(const std::string& codes) {
  std::vector<std::string> words;
  std::istringstream stream(codes);
  for (std::string word; stream >> word;) words.push_back(word);
  return words;
}

// Reads in binary so that stores compare byte for byte. A file that cannot be opened gives an
// empty string rather than an error.
std::string FileText(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// GoogleTest builds a new fixture for each test, so each one starts with its own folder and no
// store at the path. Tests write a store in this process, then run the program on it and judge it
// by exit code, output and error text.
class InspectCliTest : public ::testing::Test {
 protected:
  // Writes a store file the way the game does: opened, written, committed, closed.
  template <typename Fill>
  void WriteStore(const std::filesystem::path& path, Fill fill) {
    // Declared before the preferences, so it is destroyed after them. The store itself closes when
    // the function returns, before a test starts the program on the same file.
    engine::Log log;
    engine::Preferences prefs = engine::Preferences::Open(path, log);
    fill(prefs);
    prefs.Commit();
  }
  // A later WriteStore on the same path changes just the keys it sets. The damage tests rely on
  // this: they start from a whole deal and spoil a few values.
  void WriteGoodDeal(const std::filesystem::path& path) {
    WriteStore(path, [this](engine::Preferences& prefs) { GoodDeal::Write(prefs, board); });
  }

  // For runs that should succeed. It returns a value, so it cannot use ASSERT, which needs a void
  // function. Parsing is told not to throw: output that is not JSON becomes a discarded value,
  // which the object check reports along with the raw text.
  json Inspect(const std::filesystem::path& path) {
    const PhomRun run = RunPhom({"inspect", "--prefs", path.string()});
    EXPECT_EQ(run.exit_code, 0) << run.err;
    const json report = json::parse(run.out, nullptr, false);
    EXPECT_TRUE(report.is_object()) << run.out;
    return report;
  }

  // Must stay above the store path, which is initialised from it; members are built in the order
  // they are declared.
  TempDir dir;
  std::filesystem::path store = dir / "prefs.sqlite";
  BoardModel board;
};

TEST_F(InspectCliTest, AGoodDealPrintsEveryFieldInOrder) {
  WriteGoodDeal(store);
  const PhomRun run = RunPhom({"inspect", "--prefs", store.string()});
  ASSERT_EQ(run.exit_code, 0) << run.err;
  EXPECT_EQ(run.err, "");
  // The ordered type keeps keys as they were printed. Plain json sorts them by name, so the
  // Inspect helper could not show a change of order.
  const nlohmann::ordered_json report = nlohmann::ordered_json::parse(run.out);
  std::vector<std::string> keys;
  for (const auto& [key, value] : report.items()) keys.push_back(key);
  EXPECT_EQ(keys, (std::vector<std::string>{"resumable", "gameState", "turnState", "currentTurn",
                                            "indexPlayerHaDau", "seats", "deck", "problems",
                                            "statistics"}));

  EXPECT_EQ(report["resumable"], true);
  EXPECT_EQ(report["gameState"], 1);
  EXPECT_EQ(report["turnState"], 2);
  EXPECT_EQ(report["currentTurn"], GoodDeal::kCurrentTurn);
  EXPECT_EQ(report["indexPlayerHaDau"], GoodDeal::kFirstToLayDown);
  // Stops the test here if the count is wrong, since the loop below indexes all the seats.
  ASSERT_EQ(report["seats"].size(), 4u);
  for (int i = 0; i < kSeatCount; ++i) {
    SCOPED_TRACE(i);
    const auto& seat = report["seats"][i];
    std::vector<std::string> seatKeys;
    for (const auto& [key, value] : seat.items()) seatKeys.push_back(key);
    EXPECT_EQ(seatKeys,
              (std::vector<std::string>{"hand", "eaten", "out", "melds", "cardVuaLay", "score"}));
    EXPECT_EQ(seat["hand"], Words(GoodDeal::kHold[i]));
    EXPECT_EQ(seat["eaten"], Words(GoodDeal::kEat[i]));
    EXPECT_EQ(seat["out"], Words(GoodDeal::kOut[i]));
    // Each seat has its own balance, 5000 to 5003, so a report that mixed up two seats would fail.
    EXPECT_EQ(seat["score"], 5000 + i);
  }
  // nlohmann turns such a list into an object when each element is a two-item array starting with
  // a string. This stays an array of arrays because a meld is longer than two cards.
  EXPECT_EQ(report["seats"][GoodDeal::kLaidSeat]["melds"],
            json({Words(GoodDeal::kLaidMelds[0]), Words(GoodDeal::kLaidMelds[1])}));
  EXPECT_EQ(report["seats"][0]["melds"], json::array());
  EXPECT_EQ(report["seats"][1]["cardVuaLay"], "6H");
  EXPECT_EQ(report["seats"][0]["cardVuaLay"], nullptr);
  EXPECT_EQ(report["deck"], Words(GoodDeal::kDeck));
  EXPECT_EQ(report["problems"], json::array());
}

TEST_F(InspectCliTest, AStoreWithoutASavedDealHasNothingToResumeAndNoProblem) {
  WriteStore(store, [](engine::Preferences& prefs) {
    // One balance and no deal: seat 2 must show 4980 while the seats without a stored balance show
    // null, not a starting amount.
    prefs.SetInt("ScoreOfPlayer2", 4980);
    prefs.SetString("ListHold0", "");  // what the first start writes
  });
  const json report = Inspect(store);
  EXPECT_EQ(report["resumable"], false);
  EXPECT_EQ(report["gameState"], nullptr);
  EXPECT_EQ(report["currentTurn"], nullptr);
  EXPECT_EQ(report["seats"][2]["score"], 4980);
  EXPECT_EQ(report["seats"][0]["score"], nullptr);
  EXPECT_EQ(report["deck"], json::array());
  EXPECT_EQ(report["problems"], json::array());
}

TEST_F(InspectCliTest, ADamagedDealListsItsProblemsAndStaysAsItWas) {
  WriteGoodDeal(store);
  // Three separate faults laid over the good deal, so the report has to go on after the first one
  // it finds.
  WriteStore(store, [this](engine::Preferences& prefs) {
    // 3S is also in seat 0's hand, which makes it a card in two places.
    prefs.SetString("ListOut3", Text(board, "10C 3S"));
    // Entries are a comma, a rank, a bar and a suit number: 7|0 is 7S, 7|1 is 7C and 5|2 is 5D.
    // The entry x|2 is no card, so the hand is reported as the other three, in their stored order.
    prefs.SetString("ListHold2", ",7|0,7|1,x|2,5|2");
    prefs.SetInt("CurrentTurn", 6);
  });
  const json report = Inspect(store);
  EXPECT_EQ(report["resumable"], false);
  // The bad value is shown as stored, neither clamped to a seat nor replaced by null.
  EXPECT_EQ(report["currentTurn"], 6);
  EXPECT_EQ(report["seats"][2]["hand"], Words("7S 7C 5D"));
  const std::vector<std::string> problems = report["problems"];
  // Looks for these three wherever they stand in the list and allows others, as the same damage
  // can break further rules, such as the number of cards in a hand.
  for (const char* expected :
       {"CurrentTurn is 6, not a seat (0 to 3)", "ListHold2: \"x|2\" is not a card",
        "3S is in both ListHold0 and ListOut3"}) {
    EXPECT_NE(std::find(problems.begin(), problems.end(), expected), problems.end()) << expected;
  }
  // Inspecting clears nothing: the same answer again.
  EXPECT_EQ(Inspect(store), report);
}

TEST_F(InspectCliTest, ADealWithCountsNoGameReachesIsRefusedAndSaysWhy) {
  WriteGoodDeal(store);
  // Every card still in one place, but seat 0 holds fifteen of them.
  WriteStore(store, [this](engine::Preferences& prefs) {
    // The two lists total 15 + 3 = 18 cards, as two hands of nine would. No card is lost or
    // doubled, so the counts alone must cause the refusal.
    prefs.SetString("ListHold0", Text(board, "3S 5S 9S JC 9C 2D KD 7H QD 2S 4S 6S 7S 4C 7C"));
    prefs.SetString("ListHold2", Text(board, "3D 5D KH"));
  });
  const json report = Inspect(store);
  EXPECT_EQ(report["resumable"], false);
  EXPECT_EQ(report["seats"][0]["hand"].size(), 15u);
  // Compares the whole list, so an extra complaint or another order fails too.
  EXPECT_EQ(report["problems"],
            json({"ListHold0 holds 15 cards, more than the 10 a hand ever holds",
                  "ListHold2 holds 3 cards, not 9: seat 2 has laid no meld"}));
}

TEST_F(InspectCliTest, ABalanceShowsAsTheGameReadsIt) {
  WriteGoodDeal(store);
  // One case per seat: text where a number belongs, a number too large, a large debt that is still
  // accepted, and no value at all.
  WriteStore(store, [](engine::Preferences& prefs) {
    prefs.SetString("ScoreOfPlayer0", "abc");
    prefs.SetInt("ScoreOfPlayer1", 2147483647);
    prefs.SetInt("ScoreOfPlayer2", -500000000);
    prefs.DeleteKey("ScoreOfPlayer3");
  });
  const json report = Inspect(store);
  EXPECT_EQ(report["resumable"], true);  // a bad balance is no fault of the deal
  // Seat 1 held 5001 in the good deal, so 5000 here is the fallback and not the old balance. A
  // missing key gives null instead of that fallback.
  const std::vector<json> expected = {5000, 5000, -500000000, nullptr};
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(report["seats"][i]["score"], expected[i]) << i;
  }
}

TEST_F(InspectCliTest, TheStatisticsShowAsTheGameReadsThemEachDamagedValueNamed) {
  // The empty fill still creates a store, so this checks a store that exists but has no
  // statistics, not a missing file.
  WriteStore(store, [](engine::Preferences&) {});
  // Copied into a value on purpose: the report is a temporary, and a reference into it would
  // dangle after this line.
  const json none = Inspect(store)["statistics"];
  EXPECT_EQ(none, json::parse(R"({"deals": 0, "wins": {"UTRON": 0, "UTHUONG": 0, "UKHAN": 0},
      "places": [0, 0, 0, 0], "eaten": 0, "noMeld": 0, "best": null, "worst": null,
      "history": [], "problems": []})"));

  statistics::Statistics stats;
  // Add returns the new totals, so the result has to be assigned back. This win counts under wins
  // and in no place; the next deal counts under places[3]. The balances 5030 and 5022 then become
  // best and worst.
  stats = statistics::Add(stats, {.win = LoaiU::UKHAN, .eaten = 1, .balance = 5030});
  stats = statistics::Add(stats, {.place = 3, .noMeld = true, .balance = 5022});
  WriteStore(store, [&](engine::Preferences& prefs) { statistics::Write(prefs, stats); });
  EXPECT_EQ(Inspect(store)["statistics"],
            json::parse(R"({"deals": 2, "wins": {"UTRON": 0, "UTHUONG": 0, "UKHAN": 1},
      "places": [0, 0, 0, 1], "eaten": 1, "noMeld": 1, "best": 5030, "worst": 5022,
      "history": [5030, 5022], "problems": []})"));

  // Ten megabytes of balances: the report keeps the newest hundred and stays small.
  std::string history;
  while (history.size() < 10 * 1024 * 1024) history += "4990,";
  // Each piece is 5 bytes, so 10485760 / 5 = 2097152 balances come before this one, 2097153 in
  // all. The different last value shows which end of the list the report keeps.
  history += "4991";
  WriteStore(store, [&](engine::Preferences& prefs) {
    // Three kinds of damage: a count below zero, text that looks like a number under an integer
    // key, and an overlong list. The other statistics stay as written, so deals must still be 2
    // and worst 5022.
    prefs.SetInt("ThongKeMom", -3);
    prefs.SetString("ThongKeCaoNhat", "5030");
    prefs.SetString("ThongKeLichSu", history);
  });
  const PhomRun run = RunPhom({"inspect", "--prefs", store.string()});
  // Error and output texts are cut to 400 characters so that a failure does not print megabytes.
  ASSERT_EQ(run.exit_code, 0) << run.err.substr(0, 400);
  EXPECT_LT(run.out.size(), 4096u) << run.out.substr(0, 400);
  const json damaged = json::parse(run.out)["statistics"];
  EXPECT_EQ(damaged["deals"], 2);
  EXPECT_EQ(damaged["noMeld"], 0);
  EXPECT_EQ(damaged["best"], nullptr);
  EXPECT_EQ(damaged["worst"], 5022);
  // Must be an ASSERT: indexing a const json array past its end is undefined, and entry 99 is read
  // next.
  ASSERT_EQ(damaged["history"].size(), 100u);
  EXPECT_EQ(damaged["history"][99], 4991);
  ASSERT_EQ(damaged["problems"].size(), 3u) << damaged["problems"].dump();
  EXPECT_EQ(damaged["problems"][0],
            "Records: ThongKeMom is -3, outside 0 to 1000000000; it reads as 0");
  EXPECT_EQ(damaged["problems"][1],
            "Statistics: ThongKeCaoNhat is not an integer; it reads as none");
  // The first 45 characters run just past the count, so the number is checked and the rest of the
  // wording is left free.
  EXPECT_EQ(damaged["problems"][2].get<std::string>().substr(0, 45),
            "Statistics: ThongKeLichSu holds 2097153 balan");
}

TEST_F(InspectCliTest, TenMegabytesOfDamageMakeAReportTheSizeOfADeal) {
  constexpr size_t kSize = 10 * 1024 * 1024;
  // Appends whole pieces until the size is reached, so no entry is cut in half and the entry
  // counts below are exact.
  const auto repeat = [kSize](const std::string& piece) {
    std::string text;
    while (text.size() < kSize) text += piece;
    return text;
  };
  // The first piece is 5 bytes, giving 2097152 bad entries: three are quoted and 2097149 counted.
  // The second is 4 bytes, giving 2621440 cards. The first expected text is a raw string because
  // the report must print the control byte as the visible characters \x01.
  const struct {
    const char* name;
    std::string value;
    const char* problem;
  } kCases[] = {
      {"damaged entries", repeat(",\x01x\"|"),
       R"(ListHold1: "\x01x\"|", "\x01x\"|", "\x01x\"|" and 2097149 more entries are not cards)"},
      {"one card over and over", repeat(",6|1"),
       "ListHold1 holds 2621440 cards, more than the 52 of the deck"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    // Rewrites the good deal for each case, so the spoiled hand is the one difference from it.
    WriteGoodDeal(store);
    WriteStore(store, [&c](engine::Preferences& prefs) { prefs.SetString("ListHold1", c.value); });
    const PhomRun run = RunPhom({"inspect", "--prefs", store.string()});
    ASSERT_EQ(run.exit_code, 0) << run.err.substr(0, 400);
    EXPECT_LT(run.out.size(), 4096u) << run.out.substr(0, 400);
    const json report = json::parse(run.out);
    EXPECT_EQ(report["resumable"], false);
    EXPECT_LE(report["seats"][1]["hand"].size(), 52u);
    const std::vector<std::string> problems = report["problems"];
    EXPECT_NE(std::find(problems.begin(), problems.end(), c.problem), problems.end())
        << report["problems"].dump();
  }
}

TEST_F(InspectCliTest, WithoutPrefsTheGamesOwnStoreIsRead) {
  const char* previous = std::getenv("XDG_DATA_HOME");
  // Copied before setenv, which may invalidate the pointer from getenv. The optional keeps an
  // unset variable apart from one set to an empty string.
  const std::optional<std::string> saved =
      previous != nullptr ? std::optional<std::string>(previous) : std::nullopt;
  setenv("XDG_DATA_HOME", dir.path().c_str(), 1);
  WriteGoodDeal(engine::Preferences::DefaultPath());
  const PhomRun run = RunPhom({"inspect"});
  // Restored before the first ASSERT, which would otherwise leave the function with the variable
  // still pointing into the temporary folder.
  if (saved) {
    setenv("XDG_DATA_HOME", saved->c_str(), 1);
  } else {
    unsetenv("XDG_DATA_HOME");
  }
  ASSERT_EQ(run.exit_code, 0) << run.err;
  EXPECT_EQ(json::parse(run.out)["resumable"], true);
}

TEST_F(InspectCliTest, AMissingStoreIsSaidAndReadsAsEmpty) {
  const PhomRun run = RunPhom({"inspect", "--prefs", (dir / "none.sqlite").string()});
  // A missing store is no failure: the message goes to the error stream while the output is still
  // a full, parsable report.
  EXPECT_EQ(run.exit_code, 0);
  EXPECT_NE(run.err.find("no preferences store at"), std::string::npos) << run.err;
  const json report = json::parse(run.out);
  EXPECT_EQ(report["resumable"], false);
  EXPECT_EQ(report["problems"], json::array());
  EXPECT_FALSE(std::filesystem::exists(dir / "none.sqlite"));  // and nothing is created
}

TEST_F(InspectCliTest, AnUnreadableStoreIsAnsweredAndLeftInPlace) {
  // The header text holds zero bytes, so its length is given: 18 characters and the literal's
  // closing zero make 19. A SQLite header takes 100 bytes, so this file starts correctly and ends
  // too soon.
  const struct {
    const char* name;
    std::string content;
  } kCases[] = {
      {"text", "not a database at all\n"},
      {"a truncated database header", std::string("SQLite format 3\0\x10\0", 19)},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    // The unnamed stream closes at the end of this statement, so the content is on disk before the
    // program runs.
    std::ofstream(store, std::ios::binary | std::ios::trunc) << c.content;
    const PhomRun run = RunPhom({"inspect", "--prefs", store.string()});
    EXPECT_EQ(run.exit_code, 2);
    EXPECT_EQ(run.out, "");
    EXPECT_NE(run.err.find("is not a readable preferences store"), std::string::npos) << run.err;
    EXPECT_EQ(FileText(store), c.content);
    // The store is still the sole entry in the folder, so no journal, backup or replacement was
    // left beside it.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);
  }
  const PhomRun folder = RunPhom({"inspect", "--prefs", dir.path().string()});
  EXPECT_EQ(folder.exit_code, 2);
  EXPECT_NE(folder.err.find("not a regular file"), std::string::npos) << folder.err;
}

// The names and contents of every file in a folder.
std::map<std::string, std::string> Files(const std::filesystem::path& folder) {
  std::map<std::string, std::string> files;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    // Keyed by name without the folder, so comparing two of these maps shows a file added,
    // removed, renamed or changed.
    files[entry.path().filename().string()] = FileText(entry.path());
  }
  return files;
}

TEST_F(InspectCliTest, AStoreThatCannotBeWrittenIsReadAndNothingIsCreatedBesideIt) {
  namespace fs = std::filesystem;
  constexpr fs::perms kReadOnly =
      fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read;
  // A folder needs its execute bits for the files inside to be opened; without them the store
  // could not be reached at all.
  constexpr fs::perms kReadOnlyFolder =
      kReadOnly | fs::perms::owner_exec | fs::perms::group_exec | fs::perms::others_exec;
  const struct {
    const char* name;
    bool liveLog;  // the game was killed mid-deal: its log holds the latest frames
    fs::perms file;
    fs::perms folder;
  } kCases[] = {
      {"a read-only folder", false, kReadOnly, kReadOnlyFolder},
      {"a read-only folder with the log of a killed game", true, kReadOnly, kReadOnlyFolder},
      {"a read-only file in a folder that can be written", false, kReadOnly, fs::perms::all},
  };
  WriteGoodDeal(store);
  // Taken from the original while it can still be written, as the answer each read-only copy must
  // match.
  const json expected = Inspect(store);
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    const fs::path folder = dir / c.name;
    fs::create_directory(folder);
    const fs::path path = folder / "prefs.sqlite";
    if (c.liveLog) {
      // The deal written once more, the writer still open: its frames are only in the log.
      engine::Log log;
      engine::Preferences game = engine::Preferences::Open(store, log);
      game.SetInt("ScoreOfPlayer0", 4321);
      game.Commit();
      // Both files are copied while the writer is open. SQLite normally folds the log into the
      // database and deletes it when the last connection closes, which would leave no log to test.
      fs::copy_file(store, path);
      fs::copy_file(store.string() + "-wal", path.string() + "-wal");
      // Puts the shared store back to 5000, because the next case copies it and expects that
      // balance.
      game.SetInt("ScoreOfPlayer0", 5000);
    } else {
      fs::copy_file(store, path);
    }
    for (const auto& entry : fs::directory_iterator(folder)) fs::permissions(entry, c.file);
    fs::permissions(folder, c.folder);
    const std::map<std::string, std::string> before = Files(folder);
    PhomRun run;
    {
      // Root passes permission bits, so the run happens inside this scope, and the test is skipped
      // if the file would not be refused even here. The scope ends before the folder is opened up
      // again.
      Unprivileged unprivileged;
      if (!Unprivileged::Refused(path)) GTEST_SKIP() << "permissions do not hold here";
      run = RunPhom({"inspect", "--prefs", path.string()});
    }
    // Comes before the ASSERT, so a failed run does not leave a folder whose files cannot be
    // removed during clean-up.
    fs::permissions(folder, fs::perms::all);
    ASSERT_EQ(run.exit_code, 0) << run.err;
    EXPECT_EQ(run.err, "");
    json report = json::parse(run.out);
    // 4321 exists just in the log, so a run that read the database file alone would show 5000
    // here.
    EXPECT_EQ(report["seats"][0]["score"], c.liveLog ? 4321 : 5000);
    // Evens out the one intended difference, so the whole report can be compared with the expected
    // one.
    report["seats"][0]["score"] = 5000;
    EXPECT_EQ(report, expected);
    EXPECT_EQ(Files(folder), before);
  }
}

TEST_F(InspectCliTest, AForeignOrDamagedStoreIsNamedAndLeftAsItWas) {
  const struct {
    const char* name;
    std::function<void(const std::filesystem::path&)> make;
    const char* said;
  } kCases[] = {
      {"a view called prefs",
       [](const auto& path) {
         // A view can answer the same queries as a table, so this store has to be told apart by
         // the kind of object, not by whether reading it works.
         RawStore raw(path);
         raw.Run("CREATE TABLE data(key TEXT, value); CREATE VIEW prefs AS SELECT * FROM data");
       },
       "not a store of this game: it holds a view named \"prefs\", not a table"},
      {"a table of another program's shape",
       [](const auto& path) { RawStore(path).Run("CREATE TABLE prefs(name TEXT, setting BLOB)"); },
       "its prefs table has the columns (name TEXT, setting BLOB)"},
      {"a write-ahead log with a damaged header",
       [this](const auto& path) {
         WriteGoodDeal(store);
         engine::Log log;
         // Kept open until the copies are made, so that the log still exists and holds the new
         // balance.
         engine::Preferences game = engine::Preferences::Open(store, log);
         game.SetInt("ScoreOfPlayer0", 4321);
         game.Commit();
         std::filesystem::copy_file(store, path);
         std::string wal = FileText(store.string() + "-wal");
         // A write-ahead log begins with a magic number, so changing its first byte is enough to
         // spoil the header.
         wal[0] = 'X';
         std::ofstream(path.string() + "-wal", std::ios::binary) << wal;
       },
       "its write-ahead log has a damaged header"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    // The case name doubles as the folder name, so names must be unique and valid in a path.
    const std::filesystem::path folder = dir / c.name;
    std::filesystem::create_directory(folder);
    const std::filesystem::path path = folder / "prefs.sqlite";
    c.make(path);
    // Taken after the store is made and before the run, so any file the program adds or alters
    // shows up in the comparison below.
    const std::map<std::string, std::string> before = Files(folder);
    const PhomRun run = RunPhom({"inspect", "--prefs", path.string()});
    EXPECT_EQ(run.exit_code, 2);
    EXPECT_EQ(run.out, "");
    EXPECT_NE(run.err.find("is not a readable preferences store: "), std::string::npos) << run.err;
    EXPECT_NE(run.err.find(c.said), std::string::npos) << run.err;
    EXPECT_EQ(Files(folder), before);
  }
}

TEST_F(InspectCliTest, BadUsageExitsTwoWithAMessage) {
  // An empty value counts as a missing one in both spellings, and a repeated option is refused
  // even when the spellings are the same. None of these runs may print anything to the output.
  const struct {
    std::vector<std::string> args;
    const char* message;
  } kCases[] = {
      {{"inspect", "--prefs"}, "option --prefs needs a value"},
      {{"inspect", "--prefs="}, "option --prefs needs a value"},
      {{"inspect", "--prefs", "a", "--prefs", "b"}, "option --prefs given twice"},
      {{"inspect", "--prefs=a", "--prefs=b"}, "option --prefs given twice"},
      {{"inspect", "--prefs", ""}, "option --prefs needs a value"},
      {{"inspect", "--deal"}, "unknown option '--deal'"},
      {{"inspect", "store.sqlite"}, "unexpected argument 'store.sqlite'"},
  };
  for (const auto& c : kCases) {
    const PhomRun run = RunPhom(c.args);
    EXPECT_EQ(run.exit_code, 2) << c.message;
    EXPECT_EQ(run.out, "");
    EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
  }
  // Help that was asked for is a success: it goes to the output with exit code 0, unlike the usage
  // errors above.
  const PhomRun help = RunPhom({"inspect", "--help"});
  EXPECT_EQ(help.exit_code, 0);
  EXPECT_NE(help.out.find("usage: phom inspect [--prefs PATH]"), std::string::npos);
}

}  // namespace
}  // namespace phom::testing
