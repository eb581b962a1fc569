// The preferences store against files it did not write, or that a disk damaged: what it keeps,
// what it moves aside, what it says; and stores whose writes cannot reach the file.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>
#include <functional>
#include <optional>
#include <set>

#include "engine/log.h"
#include "engine/preferences.h"
#include "store_fixture.h"
#include "temp_dir.h"

namespace phom::engine {
namespace {

using testing::AsideFiles;
using ::testing::HasSubstr;
using testing::RawStore;
using testing::ReadBytes;
using testing::TempDir;
using testing::Unprivileged;
using testing::WriteBytes;

// The value column has no declared type, so integers and texts are stored as inserted. WITHOUT
// ROWID keeps whole rows in one tree sorted by key, so a page holds a run of neighbouring keys,
// which the damaged page case relies on.
constexpr const char* kSchema =
    "PRAGMA journal_mode=WAL;"
    "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID;";

// The rows every store of these tests starts with, as the fixture's dump shows them: balances,
// settings and a saved hand, and integers and texts that do not fit an int. Keys are chosen to
// sort before and after the fillers ("middle000"...).
const std::map<std::string, std::string> kRows = {
    {"IsSound", "integer:0"},
    {"ListHold0", "text:1|0,5|2"},
    {"ScoreOfPlayer0", "integer:4321"},
    {"ScoreOfPlayer1", "integer:-250"},
    {"big", "integer:9223372036854775807"},
    {"small", "integer:-9223372036854775808"},
    {"justOver", "integer:2147483648"},
    {"textNumber", "text:99999999999"},
    {"zLast", "integer:7"},
};

// The table name goes into the SQL as it stands, so a caller may add a column list, as in
// "prefs(key, value)". The rows must match kRows one for one. The smallest integer is computed,
// because 9223372036854775808 alone does not fit a signed 64-bit integer.
void InsertRows(RawStore& store, const std::string& table) {
  store.Run("INSERT INTO " + table +
            " VALUES ('IsSound', 0), ('ListHold0', '1|0,5|2'), ('ScoreOfPlayer0', 4321), "
            "('ScoreOfPlayer1', -250), ('big', 9223372036854775807), "
            "('small', -9223372036854775807 - 1), ('justOver', 2147483648), "
            "('textNumber', '99999999999'), ('zLast', 7)");
}

// Must agree with InsertFillers, whose recursion starts at 0 and adds a row while i < 299: 300
// rows, middle000 to middle299.
constexpr int kFillers = 300;

void InsertFillers(RawStore& store) {
  // Each value is padded to 200 digits, so the fillers take at least 60,000 bytes, more than
  // fourteen pages of 4096, and push the rows of kRows away from the middle page.
  store.Run(
      "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 299) "
      "INSERT INTO prefs SELECT printf('middle%03d', i), printf('%0200d', i) FROM n");
}

// Reads as the game reads: an integer within int as itself, any other integer as absent, a text
// as itself and as no integer.
void ExpectReadAsTheGameReads(const Preferences& prefs, const std::string& key,
                              const std::string& dumped, const std::string& what) {
  // The substr calls cut off the kind: "text:" has 5 characters, "integer:" has 8. No row holds -7
  // or "none", so getting one back proves that the default was used.
  if (dumped.starts_with("text:")) {
    EXPECT_EQ(prefs.GetString(key), dumped.substr(5)) << what << ": " << key;
    EXPECT_EQ(prefs.GetInt(key, -7), -7) << what << ": " << key;
    return;
  }
  const long long number = std::stoll(dumped.substr(8));
  // 2147483648 is one above the largest int, so HasKey must deny it and GetInt must give the
  // default, not a truncated number.
  if (number >= std::numeric_limits<int>::min() && number <= std::numeric_limits<int>::max()) {
    EXPECT_EQ(prefs.GetInt(key, -7), number) << what << ": " << key;
  } else {
    EXPECT_FALSE(prefs.HasKey(key)) << what << ": " << key;
    EXPECT_EQ(prefs.GetInt(key, -7), -7) << what << ": " << key;
  }
  EXPECT_EQ(prefs.GetString(key, "none"), "none") << what << ": " << key;
}

// What the damage takes besides the rows of kRows.
struct Made {
  bool fillers = false;  // kFillers filler rows were written
  int fillersLost = 0;   // of which this many are on the damaged page
};

// Overwrites one page of the file with bytes no page can start with.
void DamagePage(const std::filesystem::path& path, std::int64_t page) {
  // Pages count from 1, so page 3 covers bytes 8192 to 12287. If the file is too short, the
  // assertion leaves this function but not its caller.
  std::string bytes = ReadBytes(path);
  constexpr std::size_t kPage = 4096;
  const auto at = static_cast<std::size_t>(page - 1) * kPage;
  ASSERT_LE(at + kPage, bytes.size());
  // The first byte becomes 0xA5, while a SQLite b-tree page starts with 2, 5, 10 or 13.
  for (std::size_t i = 0; i < kPage; ++i) bytes[at + i] = static_cast<char>(0xA5 ^ (i * 31));
  WriteBytes(path, bytes);
}

// Each row builds one store that Preferences::Open must replace. The checks go from the open store
// to the file moved aside, then to the log line and the fresh file, so a key that is lost,
// invented or changed in kind shows up.
TEST(StoreSalvageTest, DamagedAndForeignStoresAreMovedAsideWithEveryKeyThatStillReads) {
  struct Row {
    const char* what;
    std::function<Made(const std::filesystem::path&)> make;
    std::set<std::string> lost;  // keys of kRows that cannot come back
    std::vector<std::string> said;
  };
  const Row rows[] = {
      {"a view called prefs, one of whose values fails to read",
       [](const auto& path) {
         RawStore store(path);
         store.Run("CREATE TABLE data(key TEXT, value)");
         InsertRows(store, "data");
         store.Run("INSERT INTO data VALUES ('broken', 1)");
         // json('{') raises an error, but CASE evaluates it for the key 'broken' alone, so the
         // nine other rows still read. That key is not in kRows, which is why the lost set is
         // empty and the kept count stays 9.
         store.Run(
             "CREATE VIEW prefs AS SELECT key, CASE key WHEN 'broken' THEN json('{') "
             "ELSE value END AS value FROM data");
         return Made{};
       },
       {},
       {"a view named \"prefs\"", "lost: the value of \"broken\""}},
      {"a generated column",
       [](const auto& path) {
         RawStore store(path);
         store.Run(
             "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, value, size AS (length(value)))");
         InsertRows(store, "prefs(key, value)");
         return Made{};
       },
       {},
       {"size generated"}},
      {"a value column of a declared type",
       [](const auto& path) {
         RawStore store(path);
         // BLOB affinity converts nothing on insert, so integers and texts keep their kind and all
         // of kRows is expected back.
         store.Run("CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, value BLOB)");
         InsertRows(store, "prefs");
         return Made{};
       },
       {},
       {"(key TEXT PRIMARY KEY, value BLOB)"}},
      {"a table of another name",
       [](const auto& path) {
         RawStore store(path);
         store.Run("CREATE TABLE settings(key TEXT PRIMARY KEY NOT NULL, value)");
         InsertRows(store, "settings");
         return Made{};
       },
       {"IsSound", "ListHold0", "ScoreOfPlayer0", "ScoreOfPlayer1", "big", "small", "justOver",
        "textNumber", "zLast"},
       {"a table named \"settings\"", "lost: every key (no such table: prefs)"}},
      {"a damaged page in the middle of the file",
       [](const auto& path) {
         Made made{true, 0};
         std::int64_t page = 0;
         {
           // The scope ends the raw store before the damage: closing the last connection to a WAL
           // database copies the log into the file, and DamagePage changes the file alone.
           RawStore store(path);
           store.Run(kSchema);
           InsertRows(store, "prefs");
           InsertFillers(store);
           // Ordering by path lists the leaves in key order. The keys of kRows sort at both ends,
           // so the middle leaf of more than ten holds fillers alone and the lost set stays empty.
           const std::vector<std::int64_t> leaves = store.Column(
               "SELECT pageno FROM dbstat WHERE name = 'prefs' AND pagetype = 'leaf' "
               "ORDER BY path");
           EXPECT_GT(leaves.size(), 10u);
           page = leaves[leaves.size() / 2];
           // The cell count is the number of rows on the page, and it has to be read before the
           // page is overwritten.
           made.fillersLost = static_cast<int>(
               store.Column("SELECT ncell FROM dbstat WHERE pageno = " + std::to_string(page))[0]);
         }
         DamagePage(path, page);
         return made;
       },
       {},
       {"integrity check", "lost: the keys between \"middle"}},
      {"a write-ahead log whose header is damaged",
       [](const auto& path) {
         const std::filesystem::path live = path.parent_path() / "live.sqlite";
         {
           RawStore store(live);
           store.Run(kSchema);
           InsertRows(store, "prefs");
         }
         // A session that lives only in the log, the game still running when it is copied.
         Log quiet;
         quiet.SetSink({});
         // The game must stay open while its files are copied, since closing the last connection
         // would move the log into live.sqlite and delete it. With the copied log unusable, the
         // score must read 4321 again and SoTran must be absent.
         Preferences game = Preferences::Open(live, quiet);
         game.SetInt("ScoreOfPlayer0", 1);
         game.SetInt("SoTran", 3);
         game.Commit();
         std::filesystem::copy_file(live, path);
         std::string log = ReadBytes(live.string() + "-wal");
         EXPECT_GT(log.size(), 32u);
         // Byte 17 lies in the first salt, bytes 16 to 19 of the 32-byte header, whose checksum
         // covers the first 24 bytes. The size check above shows that frames follow the header, so
         // there are changes to lose.
         log[17] = static_cast<char>(log[17] ^ 0x40);  // a salt: the checksum no longer holds
         WriteBytes(path.string() + "-wal", log);
         return Made{};
       },
       {},
       {"write-ahead log has a damaged header (checksum mismatch)", "moved it with its log",
        "lost: the changes in its write-ahead log"}},
  };
  for (const Row& row : rows) {
    TempDir dir;
    const std::filesystem::path path = dir / "prefs.sqlite";
    SCOPED_TRACE(row.what);
    const Made made = row.make(path);
    // Both files are read before the open, which moves them.
    const std::string original = ReadBytes(path);
    const std::string originalLog = ReadBytes(path.string() + "-wal");
    Log log;
    LogCapture capture(log);
    {
      Preferences prefs = Preferences::Open(path, log);
      for (const auto& [key, dumped] : kRows) {
        if (row.lost.contains(key)) {
          EXPECT_FALSE(prefs.HasKey(key)) << row.what << ": " << key;
        } else {
          ExpectReadAsTheGameReads(prefs, key, dumped, row.what);
        }
      }
      EXPECT_FALSE(prefs.HasKey("SoTran")) << row.what;
      EXPECT_EQ(prefs.writeProblem(), Preferences::WriteProblem::kNone) << row.what;
    }

    const std::vector<std::filesystem::path> aside = AsideFiles(dir.path());
    ASSERT_EQ(aside.size(), 1u) << row.what;
    EXPECT_EQ(ReadBytes(aside[0]), original) << row.what << ": the file is kept as found";
    EXPECT_EQ(ReadBytes(aside[0].string() + "-wal"), originalLog) << row.what;
    ASSERT_EQ(capture.lines().size(), 1u) << row.what;
    const std::string line = capture.lines()[0];
    EXPECT_THAT(line, HasSubstr(aside[0].string())) << row.what;
    // The kept keys are the rows of kRows that come back plus the fillers off the damaged page. If
    // 18 fillers were lost, the line would have to say 9 + 300 - 18 = 291; the table of another
    // name loses all nine and gives 0.
    const int kept = static_cast<int>(kRows.size() - row.lost.size()) +
                     (made.fillers ? kFillers - made.fillersLost : 0);
    EXPECT_THAT(line, HasSubstr("with the " + std::to_string(kept) + " keys that still read"))
        << row.what;
    for (const std::string& words : row.said) EXPECT_THAT(line, HasSubstr(words)) << row.what;

    // The fresh file holds what was salvaged, every integer and text of its own kind.
    std::map<std::string, std::string> fresh = RawStore(path).Dump();
    int fillers = 0;
    // Fillers are counted and taken out so that the rest can be compared with kRows as a whole,
    // which also catches a key that should not be there. erase returns the next iterator, so the
    // loop head has no increment.
    for (auto it = fresh.begin(); it != fresh.end();) {
      const bool filler = it->first.starts_with("middle");
      fillers += filler ? 1 : 0;
      it = filler ? fresh.erase(it) : std::next(it);
    }
    std::map<std::string, std::string> expected = kRows;
    for (const std::string& key : row.lost) expected.erase(key);
    EXPECT_EQ(fresh, expected) << row.what;
    EXPECT_EQ(fillers, made.fillers ? kFillers - made.fillersLost : 0) << row.what;
    if (made.fillers) {
      // A damaged page without rows would let the case pass without testing a loss.
      EXPECT_GT(made.fillersLost, 0) << row.what;
    }
  }
}

TEST(StoreSalvageTest, AFreshStoreWithSalvagedKeysOpensQuietlyNextTime) {
  TempDir dir;
  const std::filesystem::path path = dir / "prefs.sqlite";
  {
    RawStore store(path);
    store.Run("CREATE TABLE data(key TEXT, value)");
    InsertRows(store, "data");
    store.Run("CREATE VIEW prefs AS SELECT key, value FROM data");
  }
  Log log;
  LogCapture capture(log);
  // There is no Commit: the temporary ends with this statement, and SoTran must have reached the
  // file by then for the second open to read 5. The single log line comes from this first open.
  Preferences::Open(path, log).SetInt("SoTran", 5);
  Preferences again = Preferences::Open(path, log);
  EXPECT_EQ(capture.lines().size(), 1u);
  EXPECT_EQ(again.GetInt("ScoreOfPlayer0"), 4321);
  EXPECT_EQ(again.GetInt("SoTran"), 5);
  EXPECT_EQ(AsideFiles(dir.path()).size(), 1u);
}

TEST(StoreWriteTest, AStoreThatCannotBeWrittenIsStillReadAndSaysWhy) {
  using Problem = Preferences::WriteProblem;
  struct Row {
    const char* what;
    std::function<void(const TempDir&)> make;  // after the store and its rows are written
    bool unprivileged;                         // the obstacle is a permission
    Problem atOpen;
    Problem afterCommit;
    std::string said;
    std::string error;  // in writeError() after the commit
  };
  const Row rows[] = {
      {"a read-only file",
       [](const TempDir& dir) {
         // The folder is opened to everyone so that the file's own mode is the one obstacle, and
         // SQLite can still create its side files next to it.
         std::filesystem::permissions(dir.path(), std::filesystem::perms::all);
         std::filesystem::permissions(dir / "prefs.sqlite",
                                      std::filesystem::perms::owner_read |
                                          std::filesystem::perms::group_read |
                                          std::filesystem::perms::others_read);
       },
       true, Problem::kReadOnly, Problem::kReadOnly, "can only be read", "readonly"},
      {"a read-only folder",
       [](const TempDir& dir) {
         // Reading and searching stay allowed, so the store can be opened, but no file, such as a
         // write-ahead log, can be created beside it.
         std::filesystem::permissions(
             dir.path(),
             std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec |
                 std::filesystem::perms::group_read | std::filesystem::perms::group_exec |
                 std::filesystem::perms::others_read | std::filesystem::perms::others_exec);
       },
       true, Problem::kReadOnly, Problem::kReadOnly,
       "read 9 keys from it; settings are kept in "
       "memory only",
       "readonly"},
      {"a trigger that refuses every write",
       [](const TempDir& dir) {
         // The trigger fires on inserts alone, so opening and reading find nothing wrong and the
         // problem first appears at the commit.
         RawStore(dir / "prefs.sqlite")
             .Run(
                 "CREATE TRIGGER refuse BEFORE INSERT ON prefs "
                 "BEGIN SELECT RAISE(ABORT, 'this store takes no writes'); END");
       },
       false, Problem::kNone, Problem::kRefused, "could not save", "this store takes no writes"},
  };
  for (const Row& row : rows) {
    TempDir dir;
    const std::filesystem::path path = dir / "prefs.sqlite";
    {
      RawStore store(path);
      store.Run(kSchema);
      InsertRows(store, "prefs");
    }
    row.make(dir);
    const std::map<std::string, std::string> before = RawStore(path).Dump();
    Log log;
    LogCapture capture(log);
    {
      // Privileges are dropped because permissions do not bind root. prefs is declared later and
      // so destroyed first, which means that it also closes under the restricted identity.
      std::optional<Unprivileged> unprivileged;
      if (row.unprivileged) {
        unprivileged.emplace();
        if (!Unprivileged::Refused(path)) GTEST_SKIP() << "permissions do not hold here";
      }
      Preferences prefs = Preferences::Open(path, log);
      EXPECT_EQ(prefs.GetInt("ScoreOfPlayer0"), 4321) << row.what;
      EXPECT_EQ(prefs.GetString("ListHold0"), "1|0,5|2") << row.what;
      EXPECT_EQ(prefs.writeProblem(), row.atOpen) << row.what;
      // Each frame sets a new value, 4000 to 4002, so each commit has something to write and fails
      // again. Memory must follow every change while the log message appears once for all three.
      for (int frame = 0; frame < 3; ++frame) {
        prefs.SetInt("ScoreOfPlayer0", 4000 + frame);
        prefs.Commit();
        EXPECT_EQ(prefs.GetInt("ScoreOfPlayer0"), 4000 + frame) << row.what;
      }
      EXPECT_EQ(prefs.writeProblem(), row.afterCommit) << row.what;
      EXPECT_THAT(prefs.writeError(), HasSubstr(row.error)) << row.what;
    }
    // Access is restored so that the raw store can open the file and TempDir can delete the
    // folder.
    std::filesystem::permissions(dir.path(), std::filesystem::perms::all);
    EXPECT_EQ(RawStore(path).Dump(), before) << row.what << ": the file is left as it was";
    EXPECT_TRUE(AsideFiles(dir.path()).empty()) << row.what;
    EXPECT_EQ(capture.Count(row.said), 1) << row.what << ": said once";
  }
}

// Fills the disk for this process: no file may grow beyond its present size.
class FullDisk {
 public:
  // The size is one limit for every file this process writes, so a file smaller than it may still
  // grow up to it.
  explicit FullDisk(std::uintmax_t size) {
    // By default SIGXFSZ ends the process; when it is ignored, a write past the limit fails with
    // an error that SQLite can report.
    previousSignal_ = std::signal(SIGXFSZ, SIG_IGN);
    getrlimit(RLIMIT_FSIZE, &previous_);
    rlimit limit = previous_;
    // The hard limit stays as it was, so the destructor may raise the soft one again without
    // privileges.
    limit.rlim_cur = static_cast<rlim_t>(size);
    EXPECT_EQ(setrlimit(RLIMIT_FSIZE, &limit), 0);
  }
  ~FullDisk() {
    // The limit goes back first, so no write can exceed it once the signal has its old effect
    // again.
    setrlimit(RLIMIT_FSIZE, &previous_);
    std::signal(SIGXFSZ, previousSignal_);
  }
  FullDisk(const FullDisk&) = delete;
  FullDisk& operator=(const FullDisk&) = delete;

 private:
  rlimit previous_{};
  void (*previousSignal_)(int) = nullptr;
};

TEST(StoreWriteTest, AFrameTheDiskRefusedIsKeptAndReachesTheFileOnceTheDiskTakesIt) {
  TempDir dir;
  const std::filesystem::path path = dir / "prefs.sqlite";
  Log log;
  LogCapture capture(log);
  Preferences prefs = Preferences::Open(path, log);
  prefs.SetInt("ScoreOfPlayer0", 5000);
  prefs.Commit();
  {
    // The first commit has put 5000 into the log, and the limit is that log's present size, so
    // appending to it fails. The text of 9000 bytes needs more than two pages, so the commit
    // cannot be small.
    FullDisk full(std::filesystem::file_size(path.string() + "-wal"));
    prefs.SetInt("ScoreOfPlayer0", 4800);
    prefs.SetString("ListHold0", std::string(9000, '7'));
    prefs.Commit();
    EXPECT_NE(prefs.writeProblem(), Preferences::WriteProblem::kNone);
    EXPECT_THAT(prefs.writeError(), HasSubstr("I/O error"));
    EXPECT_EQ(prefs.failedCommits(), 1);
    EXPECT_EQ(prefs.GetInt("ScoreOfPlayer0"), 4800);
  }
  // A second connection still sees the last complete commit, with nothing of the refused one.
  EXPECT_EQ(RawStore(path).Dump()["ScoreOfPlayer0"], "integer:5000");
  EXPECT_EQ(capture.Count("could not save"), 1);
  // Nothing is set before this commit, so what it writes are the changes kept from the refused
  // one.
  prefs.Commit();
  EXPECT_EQ(prefs.writeProblem(), Preferences::WriteProblem::kNone);
  EXPECT_EQ(prefs.failedCommits(), 1) << "the failure is still counted";
  std::map<std::string, std::string> rows = RawStore(path).Dump();
  EXPECT_EQ(rows["ScoreOfPlayer0"], "integer:4800");
  EXPECT_EQ(rows["ListHold0"], "text:" + std::string(9000, '7'));
}

TEST(StoreWriteTest, AStoreMadeInMemoryHasNoWriteProblem) {
  Preferences prefs = Preferences::InMemory();
  prefs.SetInt("ScoreOfPlayer0", 1);
  prefs.Commit();
  EXPECT_EQ(prefs.writeProblem(), Preferences::WriteProblem::kNone);
  EXPECT_EQ(prefs.failedCommits(), 0);
}

}  // namespace
}  // namespace phom::engine
