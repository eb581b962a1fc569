/*
 * Checks a key and value store both as its caller sees it and as it lies on disk. A write can be
 * read back from Preferences at once, while the SQLite file changes at a commit, which comes from
 * the test itself, from the engine at the end of a frame or on Quit, or from closing the store.
 * Reader looks through a connection of its own, so it sees what was committed and not what is
 * still held in memory. The later tests hand Open damaged, foreign, empty and unreachable files
 * and check what it keeps, replaces and logs.
 */
#include "engine/preferences.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>
#include <variant>

#include "engine/log.h"
#include "engine_fixture.h"
#include "store_fixture.h"
#include "temp_dir.h"

namespace phom::engine {
namespace {

using ::testing::HasSubstr;
using testing::TempDir;

// A second connection to the file, to see what has really been written.
class Reader {
 public:
  // Read-only and without the create flag, so the file has to exist already: open a Preferences on
  // the path before a Reader.
  explicit Reader(const std::filesystem::path& path) {
    sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READONLY, nullptr);
  }
  ~Reader() { sqlite3_close(db_); }

  int Rows() { return static_cast<int>(Number("SELECT count(*) FROM prefs")); }
  // SQLite changes this number on a connection when some other connection has committed a change.
  // Two values can be compared only when the same Reader gave both.
  std::int64_t DataVersion() { return Number("PRAGMA data_version"); }
  // SQLite converts an integer to text here, so a stored 3 and a stored "3" both come back as "3";
  // telling the kinds apart takes a Preferences. A missing row gives "(absent)", which differs
  // from a stored empty string.
  std::string Text(const std::string& key) {
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(db_, "SELECT value FROM prefs WHERE key = ?1", -1, &statement, nullptr);
    sqlite3_bind_text(statement, 1, key.c_str(), -1, SQLITE_TRANSIENT);
    std::string text = "(absent)";
    if (sqlite3_step(statement) == SQLITE_ROW) {
      text = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
    }
    // Finalizing ends the read. A statement left open would keep its lock on the file and make
    // sqlite3_close refuse to close the connection.
    sqlite3_finalize(statement);
    return text;
  }

 private:
  // Returns the first column of the first row, or -1 when the query yields no row, a value no row
  // count can have.
  std::int64_t Number(const char* sql) {
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(db_, sql, -1, &statement, nullptr);
    std::int64_t value = -1;
    if (sqlite3_step(statement) == SQLITE_ROW) value = sqlite3_column_int64(statement, 0);
    sqlite3_finalize(statement);
    return value;
  }
  sqlite3* db_ = nullptr;
};

using testing::AsideFiles;
using testing::ReadBytes;
using testing::WriteBytes;

TEST(PreferencesTest, ReadsSeeWritesAtOnceWithTheirKindAndDefaults) {
  Preferences prefs = Preferences::InMemory();
  EXPECT_EQ(prefs.GetInt("IsSound", 1), 1);
  EXPECT_FALSE(prefs.HasKey("IsSound"));
  prefs.SetInt("IsSound", 0);
  prefs.SetString("ListHold0", "1|0,5|2");
  EXPECT_EQ(prefs.GetInt("IsSound", 1), 0);
  EXPECT_EQ(prefs.GetString("ListHold0"), "1|0,5|2");
  // Each key holds one kind; asking for the other kind gives the fallback.
  EXPECT_EQ(prefs.GetInt("ListHold0", -1), -1);
  EXPECT_EQ(prefs.GetString("IsSound", "none"), "none");
  // A write of the other kind replaces the value, kind and all: the integer 0 is gone, so GetInt
  // gives its fallback of 7.
  prefs.SetString("IsSound", "on");
  EXPECT_EQ(prefs.GetInt("IsSound", 7), 7);
  prefs.DeleteKey("IsSound");
  EXPECT_FALSE(prefs.HasKey("IsSound"));
  prefs.DeleteAll();
  EXPECT_FALSE(prefs.HasKey("ListHold0"));
  prefs.SetInt("ScoreOfPlayer0", 5000);
  // With no file behind the store a commit still has to be accepted and leave the values readable.
  prefs.Commit();
  EXPECT_EQ(prefs.GetInt("ScoreOfPlayer0"), 5000);
}

TEST(PreferencesTest, KeysAndValuesAreStoredVerbatim) {
  TempDir dir;
  Log log;
  // The quotes and the SQL would break or alter a statement that had the key pasted into its text,
  // so this passes only when keys are handed over as data.
  const std::string key = "it's \"odd\"; DROP TABLE prefs;--";
  // The zero byte sits in the middle: a store that took the value as a C string would lose "tail".
  const std::string value = std::string("a'b\"c;\n") + '\0' + "tail";
  {
    Preferences prefs = Preferences::Open(dir / "prefs.sqlite", log);
    prefs.SetString(key, value);
    // The smallest int, written as a subtraction because 2147483648 does not fit an int literal
    // before the minus is applied.
    prefs.SetInt("%", -2147483647 - 1);
    prefs.Commit();
  }
  Preferences again = Preferences::Open(dir / "prefs.sqlite", log);
  EXPECT_EQ(again.GetString(key), value);
  EXPECT_EQ(again.GetInt("%"), -2147483647 - 1);
  EXPECT_FALSE(again.HasKey("_"));  // no LIKE-style matching anywhere
  EXPECT_EQ(Reader(dir / "prefs.sqlite").Rows(), 2);
}

TEST(PreferencesTest, AKeyWrittenAgainReadsAndCommitsItsLatestValue) {
  TempDir dir;
  Log log;
  Preferences prefs = Preferences::Open(dir / "prefs.sqlite", log);
  Reader reader(dir / "prefs.sqlite");
  // The texts are 21, 4, 0, 32 and 4 characters long, so a value that overwrites a longer one and
  // left its tail behind would show, as would one that did not grow.
  const struct {
    const char* text;
    int number;  // written first in place of the text when not 0
  } writes[] = {{",1|0,5|2,7|3,9|1,11|2", 0},
                {",2|1", 0},
                {"", 0},
                {",13|3,12|3,11|3,10|3,9|3,8|3,7|3", 0},
                {",4|0", 4}};
  for (const auto& write : writes) {
    SCOPED_TRACE(write.text);
    // In the last row the integer 4 and the text ",4|0" go to the same key before one commit; only
    // the later one may reach the file.
    if (write.number != 0) {
      prefs.SetInt("ListHold0", write.number);
      EXPECT_EQ(prefs.GetInt("ListHold0"), write.number);
    }
    prefs.SetString("ListHold0", write.text);
    // The fallback is not empty, so the row with the empty text proves that the key exists with an
    // empty value.
    EXPECT_EQ(prefs.GetString("ListHold0", "(absent)"), write.text);
    EXPECT_EQ(prefs.GetInt("ListHold0", -1), -1);
    prefs.Commit();
    EXPECT_EQ(reader.Text("ListHold0"), write.text);
  }
  Preferences memory = Preferences::InMemory();
  memory.SetString("ListOut1", ",3|2,4|2");
  memory.SetString("ListOut1", ",3|2");
  EXPECT_EQ(memory.GetString("ListOut1"), ",3|2");
}

TEST(PreferencesTest, ACommitWritesEverythingAtOnceAndAnIdleCommitNothing) {
  TempDir dir;
  Log log;
  Preferences prefs = Preferences::Open(dir / "prefs.sqlite", log);
  prefs.SetInt("seed", 1);
  prefs.Commit();
  Reader reader(dir / "prefs.sqlite");
  // Taken after the seed commit, as the mark against which the later commits are measured.
  const std::int64_t version = reader.DataVersion();
  // A hundred new keys and one deletion wait in memory: the file keeps its single row until the
  // commit, then goes to 1 + 100 - 1 = 100 rows in one step.
  for (int i = 0; i < 100; ++i) prefs.SetInt(std::string("k").append(std::to_string(i)), i);
  prefs.DeleteKey("seed");
  EXPECT_EQ(reader.Rows(), 1);  // nothing reaches the file before the commit
  EXPECT_EQ(reader.DataVersion(), version);
  prefs.Commit();
  EXPECT_EQ(reader.Rows(), 100);
  EXPECT_EQ(reader.Text("seed"), "(absent)");
  const std::int64_t written = reader.DataVersion();
  EXPECT_NE(written, version);
  prefs.Commit();
  // Deleting a key that does not exist must not count as a change, or the commit after it would
  // move the data version.
  prefs.DeleteKey("never there");
  prefs.Commit();
  EXPECT_EQ(reader.DataVersion(), written);
}

// A write of the value a key holds is no write at all, but a key deleted and written again with
// the value it held before must reach the file, whether the two happen in one frame or in two.
TEST(PreferencesTest, AnUnchangedWriteIsNoneButADeletedKeyWrittenAgainWithItsOldValueIsOne) {
  TempDir dir;
  Log log;
  Preferences prefs = Preferences::Open(dir / "prefs.sqlite", log);
  Reader reader(dir / "prefs.sqlite");
  const struct {
    std::string key;
    std::variant<int, std::string> value;
    std::string stored;
  } rows[] = {
      {"GameState", 3, "3"},
      {"ListHold2", std::string(",1|0,5|2"), ",1|0,5|2"},
      {"ListEat2", std::string(), ""},
      {"DealRecord7", std::string(5000, 'x'), std::string(5000, 'x')},  // longer than any kept
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.key);
    // Null when the row holds a string, which is how the steps below choose between SetInt and
    // SetString.
    const int* number = std::get_if<int>(&row.value);
    auto write = [&] {
      if (number != nullptr) {
        prefs.SetInt(row.key, *number);
      } else {
        prefs.SetString(row.key, std::get<std::string>(row.value));
      }
    };
    write();
    prefs.Commit();
    // The value must be in the file before the version is read; otherwise the unchanged write
    // below would prove nothing.
    ASSERT_EQ(reader.Text(row.key), row.stored);
    const std::int64_t version = reader.DataVersion();
    write();
    prefs.Commit();
    EXPECT_EQ(reader.DataVersion(), version);  // nothing was written

    prefs.DeleteKey(row.key);
    EXPECT_FALSE(prefs.HasKey(row.key));
    EXPECT_EQ(prefs.GetInt(row.key, -7), -7);
    EXPECT_EQ(prefs.GetString(row.key, "(none)"), "(none)");
    // GetText tells an absent key from an empty text without a fallback, which matters for the row
    // that stores "".
    EXPECT_FALSE(prefs.GetText(row.key).has_value());
    prefs.DeleteKey(row.key);  // deleting it again changes nothing
    prefs.Commit();
    EXPECT_EQ(reader.Text(row.key), "(absent)");

    write();  // in the next frame
    EXPECT_TRUE(prefs.HasKey(row.key));
    prefs.Commit();
    EXPECT_EQ(reader.Text(row.key), row.stored);

    // Delete and rewrite cancel out to the value the file already holds. Whether or not the commit
    // touches the row, the key must not end up deleted.
    prefs.DeleteKey(row.key);  // and in the same frame
    write();
    prefs.Commit();
    EXPECT_EQ(reader.Text(row.key), row.stored);

    // The kind changes across a deletion in one frame: the integer row becomes the text "3" and
    // the text rows become the integer 3.
    prefs.DeleteKey(row.key);  // written again as the other kind
    if (number != nullptr) {
      prefs.SetString(row.key, "3");
      EXPECT_EQ(prefs.GetInt(row.key, -7), -7);
    } else {
      prefs.SetInt(row.key, 3);
      EXPECT_EQ(prefs.GetString(row.key, "(none)"), "(none)");
    }
    prefs.Commit();
    EXPECT_EQ(reader.Text(row.key), "3");
  }
  // Reader shows "3" for both kinds, so only a store opened afresh can tell that the file kept
  // GameState as text and ListHold2 as an integer.
  Preferences again = Preferences::Open(dir / "prefs.sqlite", log);
  EXPECT_EQ(again.GetString("GameState", "(none)"), "3");
  EXPECT_EQ(again.GetInt("ListHold2", -7), 3);
}

TEST(PreferencesTest, DeleteAllThenWritesInOneFrameCommitTogether) {
  TempDir dir;
  Log log;
  Preferences prefs = Preferences::Open(dir / "prefs.sqlite", log);
  prefs.SetInt("old", 1);
  prefs.SetInt("kept", 1);
  prefs.Commit();
  // The order counts: the deletion covers what was there before it, and the write after it
  // survives. One row with the value 2 is left, and "old" is gone.
  prefs.DeleteAll();
  prefs.SetInt("kept", 2);
  prefs.Commit();
  Reader reader(dir / "prefs.sqlite");
  EXPECT_EQ(reader.Rows(), 1);
  EXPECT_EQ(reader.Text("kept"), "2");
}

// An engine whose store is a file in a folder that outlives it.
class EngineFrameTest : public ::testing::Test {
 protected:
  EngineFrameTest() {
    engine.UsePreferences(Preferences::Open(dir / "prefs.sqlite", engine.log()));
  }

  // Members are destroyed in reverse order, so the engine and its store go before the folder and
  // the platform do. Keep the engine last.
  TempDir dir;
  HeadlessPlatform platform;
  Engine engine{platform};
};

TEST_F(EngineFrameTest, WritesOfAFrameReachTheFileAtItsEnd) {
  struct Writer : Component {
    void Update() override {
      const int frame = static_cast<int>(engine().time().frameCount);
      engine().prefs().SetInt("a", frame);
      engine().prefs().SetInt("b", frame);
    }
    void LateUpdate() override {
      // A new connection each frame, opened after Update has written and before the frame ends.
      Reader reader(engine().prefs().path());
      const int frame = static_cast<int>(engine().time().frameCount);
      // Later in the same frame the file still holds the previous frame.
      seenDuringFrame.push_back(reader.Text("a") + "/" + reader.Text("b"));
      EXPECT_EQ(engine().prefs().GetInt("a"), frame);  // while the store already answers
    }
    std::vector<std::string> seenDuringFrame;
  };
  Writer& writer = engine.scene().Create("writer").AddComponent<Writer>();
  RunFrames(engine, 3);
  // Frame 1 finds no rows, frame 2 finds what frame 1 wrote, and frame 3 finds 2. The 3 is in the
  // file once RunFrames returns.
  EXPECT_THAT(writer.seenDuringFrame, ::testing::ElementsAre("(absent)/(absent)", "1/1", "2/2"));
  EXPECT_EQ(Reader(dir / "prefs.sqlite").Text("b"), "3");
}

TEST_F(EngineFrameTest, QuitCommitsAtOnce) {
  engine.prefs().SetInt("SoTran", 4);
  // No frame runs in this test, so the value can reach the file only through Quit.
  engine.Quit();
  EXPECT_EQ(Reader(dir / "prefs.sqlite").Text("SoTran"), "4");
}

TEST(PreferencesFileTest, AnUnreadableFileIsMovedAsideOnceAndAFreshStoreUsed) {
  struct Row {
    const char* what;
    std::function<void(const std::filesystem::path&)> make;
  };
  const Row rows[] = {
      {"text", [](const auto& path) { WriteBytes(path, "ScoreOfPlayer0=5000\n"); }},
      {"damaged store",
       [](const auto& path) {
         {
           // A log of its own, so that building the store adds nothing to the lines counted below.
           Log quiet;
           Preferences prefs = Preferences::Open(path, quiet);
           // Some 60,000 bytes of values, enough to spread the store well past its first 4096
           // bytes.
           for (int i = 0; i < 300; ++i)
             prefs.SetString(std::string("k").append(std::to_string(i)), std::string(200, 'x'));
         }
         std::string bytes = ReadBytes(path);
         // The first 4096 bytes stay whole, so the file still begins with a proper SQLite header
         // and the damage lies further in.
         for (std::size_t i = 4096; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i * 7);
         WriteBytes(path, bytes);
       }},
      {"another program's database",
       [](const auto& path) {
         sqlite3* db = nullptr;
         sqlite3_open(path.c_str(), &db);
         // A sound database whose prefs table has other columns: it opens as SQLite, but the
         // store's own queries cannot work on it.
         sqlite3_exec(db, "CREATE TABLE prefs(name TEXT, setting BLOB)", nullptr, nullptr, nullptr);
         sqlite3_close(db);
       }},
  };
  for (const Row& row : rows) {
    TempDir dir;
    const std::filesystem::path path = dir / "prefs.sqlite";
    row.make(path);
    // Read before Open touches the file, to compare with the bytes found under the new name.
    const std::string original = ReadBytes(path);
    Log log;
    LogCapture capture(log);
    {
      Preferences prefs = Preferences::Open(path, log);
      EXPECT_FALSE(prefs.HasKey("ScoreOfPlayer0")) << row.what;
      // There is no Commit here: leaving the scope closes the store, and that has to write the
      // value which is read back below.
      prefs.SetInt("ScoreOfPlayer0", 5000);
    }
    const std::vector<std::filesystem::path> aside = AsideFiles(dir.path());
    ASSERT_EQ(aside.size(), 1u) << row.what;
    EXPECT_THAT(aside[0].filename().string(), ::testing::StartsWith("prefs.sqlite.corrupt-"));
    EXPECT_EQ(ReadBytes(aside[0]), original) << row.what << ": the old bytes are kept";
    ASSERT_EQ(capture.lines().size(), 1u) << row.what;
    EXPECT_THAT(capture.lines()[0], HasSubstr(aside[0].string()));
    // The fresh store is an ordinary one: it keeps what was written and opens quietly.
    Preferences again = Preferences::Open(path, log);
    EXPECT_EQ(again.GetInt("ScoreOfPlayer0"), 5000) << row.what;
    EXPECT_EQ(capture.lines().size(), 1u) << row.what;
    EXPECT_EQ(AsideFiles(dir.path()).size(), 1u) << row.what;
  }
}

TEST(PreferencesFileTest, AnEmptyFileIsAnEmptyStore) {
  TempDir dir;
  // SQLite takes a file of zero length for a database with nothing in it, so there is nothing to
  // move aside or to log.
  WriteBytes(dir / "prefs.sqlite", "");
  Log log;
  LogCapture capture(log);
  Preferences prefs = Preferences::Open(dir / "prefs.sqlite", log);
  prefs.SetInt("FirstTurn", 2);
  prefs.Commit();
  EXPECT_TRUE(AsideFiles(dir.path()).empty());
  EXPECT_TRUE(capture.lines().empty());
  EXPECT_EQ(Reader(dir / "prefs.sqlite").Text("FirstTurn"), "2");
}

TEST(PreferencesFileTest, RowsOfOtherTypesReadAsAbsent) {
  TempDir dir;
  {
    Log log;
    // The temporary store closes at the end of the statement, which writes x and leaves the table
    // ready for the rows added below.
    Preferences::Open(dir / "prefs.sqlite", log).SetInt("x", 1);
  }
  sqlite3* db = nullptr;
  sqlite3_open((dir / "prefs.sqlite").c_str(), &db);
  // None of these is a text or an int: 9999999999 is an integer to SQLite but lies above
  // 2147483647, and it must read as absent, not cut down to some other number.
  sqlite3_exec(db,
               "INSERT INTO prefs VALUES ('real', 2.5), ('blob', x'00ff'), ('null', NULL), "
               "('huge', 9999999999)",
               nullptr, nullptr, nullptr);
  sqlite3_close(db);
  Log log;
  Preferences prefs = Preferences::Open(dir / "prefs.sqlite", log);
  for (const char* key : {"real", "blob", "null", "huge"}) {
    EXPECT_FALSE(prefs.HasKey(key)) << key;
    EXPECT_EQ(prefs.GetInt(key, -1), -1) << key;
  }
  // The odd rows do not spoil the ordinary one beside them.
  EXPECT_EQ(prefs.GetInt("x"), 1);
}

TEST(PreferencesFileTest, AnUnusablePlaceFallsBackToMemoryAndSaysSo) {
  TempDir dir;
  WriteBytes(dir / "file", "not a folder");
  Log log;
  LogCapture capture(log);
  // A regular file stands where a folder is needed, so the folders below it cannot be created.
  Preferences prefs = Preferences::Open(dir / "file" / "phom" / "prefs.sqlite", log);
  prefs.SetInt("IsSound", 0);
  prefs.Commit();
  EXPECT_EQ(prefs.GetInt("IsSound", 1), 0);
  // An empty path is how a caller can tell that the store has no file.
  EXPECT_TRUE(prefs.path().empty());
  EXPECT_EQ(capture.Count("kept in memory only"), 1);
  EXPECT_EQ(ReadBytes(dir / "file"), "not a folder");
}

TEST(PreferencesFileTest, TheFolderIsCreatedWhenMissing) {
  TempDir dir;
  Log log;
  const std::filesystem::path path = dir / "data" / "phom" / "prefs.sqlite";
  Preferences::Open(path, log).SetInt("openCount", 1);
  EXPECT_EQ(Reader(path).Text("openCount"), "1");
}

TEST(PreferencesFileTest, TheDefaultPathFollowsTheDataHome) {
  struct Row {
    const char* dataHome;  // nullptr: unset
    const char* home;
    const char* expected;
  };
  const Row rows[] = {
      {"/data", "/home/p", "/data/phom/prefs.sqlite"},
      {nullptr, "/home/p", "/home/p/.local/share/phom/prefs.sqlite"},
      {"", "/home/p", "/home/p/.local/share/phom/prefs.sqlite"},
      {"relative/dir", "/home/p", "/home/p/.local/share/phom/prefs.sqlite"},
  };
  // The variables are put back afterwards: later tests in this process must not see the rows.
  const char* savedHome = std::getenv("HOME");
  // Copied into strings, because the setenv calls below may invalidate the pointers getenv
  // returned.
  const std::string home = savedHome != nullptr ? savedHome : "";
  const char* savedData = std::getenv("XDG_DATA_HOME");
  // Keeps unset apart from set but empty, so the variable can be put back either way.
  const std::optional<std::string> data =
      savedData != nullptr ? std::optional<std::string>(savedData) : std::nullopt;
  for (const Row& row : rows) {
    if (row.dataHome != nullptr) {
      setenv("XDG_DATA_HOME", row.dataHome, 1);
    } else {
      unsetenv("XDG_DATA_HOME");
    }
    setenv("HOME", row.home, 1);
    // An EXPECT and not an ASSERT: an ASSERT would return at the first failing row and skip the
    // restoring below. An empty or relative data home counts as unset, so those rows lead to the
    // folder under HOME.
    EXPECT_EQ(Preferences::DefaultPath(), row.expected)
        << (row.dataHome != nullptr ? row.dataHome : "(unset)");
  }
  setenv("HOME", home.c_str(), 1);
  if (data) {
    setenv("XDG_DATA_HOME", data->c_str(), 1);
  } else {
    unsetenv("XDG_DATA_HOME");
  }
}

}  // namespace
}  // namespace phom::engine
