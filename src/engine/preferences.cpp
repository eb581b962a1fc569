#include "engine/preferences.h"

#include <sqlite3.h>

#include <cstdlib>
#include <system_error>
#include <utility>

#include "engine/log.h"
#include "engine/store_files.h"
#include "engine/store_reader.h"

namespace phom::engine {

namespace {

// Journal mode WAL with synchronous NORMAL. A transaction in WAL mode counts only once its
// commit record, checksummed together with every page of the transaction, is in the log;
// opening the file after a crash replays the log up to the last complete commit and ignores a
// torn tail. A process killed at any instant therefore leaves the store at the end of some
// frame. NORMAL skips the sync of each commit: a SIGKILL loses nothing the kernel already has,
// and a power cut can drop the last few frames but still never tears one, while a sync per
// frame would cost a disk flush sixty times a second. The rollback journal would also be
// atomic, but it writes every page twice and syncs on each commit.
constexpr const char* kSetUp =
    "PRAGMA journal_mode=WAL;"
    "PRAGMA synchronous=NORMAL;"
    "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID;";

struct Opened {
  enum Status { kOk, kUnreadable, kUnavailable } status = kOk;
  sqlite3* db = nullptr;
  int code = SQLITE_OK;
  std::string reason;
  StoredRows rows;
  bool logDamaged = false;  // the write-ahead log's header is damaged
};

bool IsUnreadable(int code) {
  code &= 0xff;
  return code == SQLITE_NOTADB || code == SQLITE_CORRUPT || code == SQLITE_ERROR ||
         code == SQLITE_FORMAT || code == SQLITE_SCHEMA || code == SQLITE_MISMATCH;
}

Opened OpenFailed(sqlite3* db, int code) {
  Opened result;
  result.status = IsUnreadable(code) ? Opened::kUnreadable : Opened::kUnavailable;
  result.code = code;
  result.reason = db != nullptr ? sqlite3_errmsg(db) : sqlite3_errstr(code);
  sqlite3_close(db);
  return result;
}

Opened Unreadable(sqlite3* db, std::string reason) {
  sqlite3_close(db);
  Opened result;
  result.status = Opened::kUnreadable;
  result.code = SQLITE_CORRUPT;
  result.reason = std::move(reason);
  return result;
}

std::string QuickCheck(sqlite3* db, int& code) {
  sqlite3_stmt* statement = nullptr;
  code = sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &statement, nullptr);
  std::string answer;
  if (code == SQLITE_OK && (code = sqlite3_step(statement)) == SQLITE_ROW) {
    const unsigned char* text = sqlite3_column_text(statement, 0);
    answer = text != nullptr ? reinterpret_cast<const char*>(text) : "";
    code = SQLITE_OK;
  }
  sqlite3_finalize(statement);
  return answer;
}

// Everything about the file is judged before anything is written to it, so the file moved aside
// is exactly the file that was found.
Opened OpenDatabase(const std::filesystem::path& path) {
  // Before SQLite opens the file: it would take a damaged log for an empty one and overwrite it.
  if (std::string problem = WalHeaderProblem(path); !problem.empty()) {
    Opened damaged = Unreadable(nullptr, std::move(problem));
    damaged.logDamaged = true;
    return damaged;
  }
  sqlite3* db = nullptr;
  int code =
      sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  if (code != SQLITE_OK) return OpenFailed(db, code);
  // Another copy of the game may hold the write lock for a moment.
  sqlite3_busy_timeout(db, 2000);
  const std::string check = QuickCheck(db, code);
  if (code != SQLITE_OK) return OpenFailed(db, code);
  if (check != "ok") return Unreadable(db, "integrity check: " + check);
  const std::string shape = ShapeProblem(db, code);
  if (code != SQLITE_OK) return OpenFailed(db, code);
  if (!shape.empty()) return Unreadable(db, "not a store of this game: " + shape);
  StoredRows rows;
  if ((code = LoadRows(db, rows)) != SQLITE_OK) return OpenFailed(db, code);
  if ((code = sqlite3_exec(db, kSetUp, nullptr, nullptr, nullptr)) != SQLITE_OK) {
    return OpenFailed(db, code);
  }
  Opened result;
  result.db = db;
  result.rows = std::move(rows);
  return result;
}

Preferences::WriteProblem ProblemOf(int code) {
  using Problem = Preferences::WriteProblem;
  switch (code & 0xff) {
    case SQLITE_READONLY:
    case SQLITE_PERM:
      return Problem::kReadOnly;
    case SQLITE_FULL:
      return Problem::kFull;
    case SQLITE_CONSTRAINT:
      return Problem::kRefused;
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
      return Problem::kBusy;
    default:
      return Problem::kFailed;
  }
}

std::string Keys(std::size_t count) {
  return std::to_string(count) + (count == 1 ? " key" : " keys");
}

// The rows of the file as far as they still read, without changing it.
Salvage SalvageFile(const std::filesystem::path& path) {
  StoreReader reader(path);
  if (reader.db() == nullptr) return {{}, "every key (" + reader.error() + ")"};
  return SalvageRows(reader.db());
}

// Assigns without making a key string when the key is there already: most writes rewrite a key
// of the deal in play.
template <class Map, class V>
void Assign(Map& map, std::string_view key, V&& value) {
  if (auto it = map.find(key); it != map.end()) {
    it->second = std::forward<V>(value);
  } else {
    map.emplace(std::string(key), std::forward<V>(value));
  }
}

}  // namespace

void Preferences::Statement::operator()(sqlite3_stmt* statement) const {
  sqlite3_finalize(statement);
}

Preferences::Preferences(sqlite3* db, std::filesystem::path path, Log* log)
    : db_(db), path_(std::move(path)), log_(log) {
  if (db_ == nullptr) return;
  // Prepared once: a commit runs every frame.
  auto prepare = [this](const char* sql, StatementPtr& into) {
    sqlite3_stmt* statement = nullptr;
    const int code = sqlite3_prepare_v2(db_, sql, -1, &statement, nullptr);
    into.reset(statement);
    if (code != SQLITE_OK && prepareCode_ == SQLITE_OK) {
      prepareCode_ = code;
      writeError_ = sqlite3_errmsg(db_);
    }
  };
  prepare("INSERT OR REPLACE INTO prefs(key, value) VALUES (?1, ?2)", upsert_);
  prepare("DELETE FROM prefs WHERE key = ?1", erase_);
  prepare("BEGIN IMMEDIATE", begin_);
  prepare("COMMIT", commit_);
  if (prepareCode_ != SQLITE_OK) writeProblem_ = ProblemOf(prepareCode_);
}

// Without a file the cache is the whole store, and nothing is written anywhere.
Preferences Preferences::InMemory() { return Preferences(nullptr, {}, nullptr); }

Preferences Preferences::InMemoryFor(int code, std::string reason, Log& log) {
  Preferences store = InMemory();
  store.log_ = &log;
  store.writeProblem_ = ProblemOf(code) == WriteProblem::kReadOnly ? WriteProblem::kReadOnly
                                                                   : WriteProblem::kUnavailable;
  store.writeError_ = std::move(reason);
  return store;
}

// The file cannot be opened for writing: what it holds is still read, and the store goes on in
// memory, saying that nothing reaches the file.
Preferences Preferences::Unwritable(const std::filesystem::path& path, int code,
                                    const std::string& reason, Log& log) {
  Preferences store = InMemoryFor(code, reason, log);
  std::error_code failure;
  std::string read;
  if (std::filesystem::is_regular_file(path, failure)) {
    const Salvage salvage = SalvageFile(path);
    store.Take(salvage.rows);
    read = "; read " + Keys(salvage.rows.size()) + " from it" +
           (salvage.lost.empty() ? "" : " (could not read " + salvage.lost + ")");
  }
  log.Write("preferences: cannot use " + path.string() + " (" + reason + ")" + read +
            "; settings are kept in memory only");
  return store;
}

// A damaged or foreign file: what still reads goes into a fresh store in its place, and the file
// is kept aside as it was found.
Preferences Preferences::Replace(const std::filesystem::path& path, const std::string& reason,
                                 bool logDamaged, Log& log) {
  Salvage salvage = SalvageFile(path);
  if (logDamaged) {
    salvage.lost =
        "the changes in its write-ahead log" + (salvage.lost.empty() ? "" : "; " + salvage.lost);
  }
  const std::string found =
      "preferences: " + path.string() + " was not a readable store (" + reason + ")";
  const std::string kept = Keys(salvage.rows.size()) + " that still read" +
                           (salvage.lost.empty() ? "" : " (lost: " + salvage.lost + ")");
  std::string error;
  const std::filesystem::path aside = MoveStoreAside(path, error);
  if (aside.empty()) {
    Preferences store = InMemoryFor(SQLITE_CANTOPEN, "could not be moved aside: " + error, log);
    store.Take(salvage.rows);
    log.Write(found + " and could not be moved aside (" + error + "); the " + kept +
              " are kept in memory only");
    return store;
  }
  const std::string moved = found + "; moved it" + (logDamaged ? " with its log" : "") + " to " +
                            aside.string() + " and started a fresh one";
  Opened fresh = OpenDatabase(path);
  if (fresh.status != Opened::kOk) {
    Preferences store = InMemoryFor(fresh.code, fresh.reason, log);
    store.Take(salvage.rows);
    log.Write(moved + ", which cannot be used (" + fresh.reason + "); the " + kept +
              " are kept in memory only");
    return store;
  }
  Preferences store(fresh.db, path, &log);
  store.Take(salvage.rows);
  const int code = salvage.rows.empty() ? SQLITE_OK : WriteRows(fresh.db, salvage.rows);
  if (code != SQLITE_OK) {
    // They are written with the next commit, or kept in memory for as long as that fails.
    for (const auto& [key, held] : store.values_) {
      if (!held.deleted) store.pending_.insert_or_assign(key, held.value);
    }
  }
  log.Write(moved + " with the " + kept);
  return store;
}

Preferences Preferences::Open(const std::filesystem::path& path, Log& log) {
  std::error_code failure;
  if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), failure);
  Opened opened = OpenDatabase(path);
  if (opened.status == Opened::kUnreadable) {
    return Replace(path, opened.reason, opened.logDamaged, log);
  }
  if (opened.status != Opened::kOk) return Unwritable(path, opened.code, opened.reason, log);
  Preferences store(opened.db, path, &log);
  store.Take(opened.rows);
  if (sqlite3_db_readonly(opened.db, "main") == 1) {
    store.writeProblem_ = WriteProblem::kReadOnly;
    store.writeError_ = "the file can only be read";
    log.Write("preferences: " + path.string() +
              " can only be read; what changes is kept in memory and not saved");
  }
  return store;
}

std::filesystem::path Preferences::DefaultPath() {
  const char* data = std::getenv("XDG_DATA_HOME");
  // Relative values are to be ignored, as the base-directory convention says.
  if (data != nullptr && std::filesystem::path(data).is_absolute()) {
    return std::filesystem::path(data) / "phom" / "prefs.sqlite";
  }
  const char* home = std::getenv("HOME");
  if (home != nullptr && *home != '\0') {
    return std::filesystem::path(home) / ".local" / "share" / "phom" / "prefs.sqlite";
  }
  return "phom-prefs.sqlite";
}

Preferences::Preferences(Preferences&& other) noexcept { *this = std::move(other); }

Preferences& Preferences::operator=(Preferences&& other) noexcept {
  if (this != &other) {
    Close();
    db_ = std::exchange(other.db_, nullptr);
    path_ = std::move(other.path_);
    log_ = other.log_;
    values_ = std::move(other.values_);
    pending_ = std::move(other.pending_);
    clearAll_ = other.clearAll_;
    failing_ = other.failing_;
    writeProblem_ = other.writeProblem_;
    writeError_ = std::move(other.writeError_);
    failedCommits_ = other.failedCommits_;
    prepareCode_ = other.prepareCode_;
    upsert_ = std::move(other.upsert_);
    erase_ = std::move(other.erase_);
    begin_ = std::move(other.begin_);
    commit_ = std::move(other.commit_);
  }
  return *this;
}

Preferences::~Preferences() { Close(); }

void Preferences::Close() {
  if (db_ == nullptr) return;
  Commit();
  upsert_.reset();
  erase_.reset();
  begin_.reset();
  commit_.reset();
  sqlite3_close(db_);
  db_ = nullptr;
}

void Preferences::DeleteKey(std::string_view key) {
  // The cache already holds the state after every pending write, so an absent key is also
  // absent from the file once they are written.
  auto it = values_.find(key);
  if (it == values_.end() || it->second.deleted) return;
  if (db_ != nullptr) pending_.insert_or_assign(it->first, std::nullopt);
  Forget(it->second);
}

void Preferences::DeleteAll() {
  values_.clear();
  pending_.clear();
  clearAll_ = db_ != nullptr;
}

void Preferences::Changed(const std::string& key, const Value& value) {
  if (db_ != nullptr) Assign(pending_, key, value);
}

void Preferences::Commit() {
  if (db_ == nullptr || (pending_.empty() && !clearAll_)) return;
  if (prepareCode_ != SQLITE_OK) {
    Fail(prepareCode_, writeError_);
    return;
  }
  const int code = WritePending();
  if (code == SQLITE_OK) {
    pending_.clear();
    clearAll_ = false;
    failing_ = false;
    writeProblem_ = WriteProblem::kNone;
    return;
  }
  std::string error = sqlite3_errmsg(db_);
  sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
  Fail(code, std::move(error));
}

void Preferences::Fail(int code, std::string message) {
  ++failedCommits_;
  writeProblem_ = ProblemOf(code);
  writeError_ = std::move(message);
  if (!failing_ && log_ != nullptr) {
    log_->Write("preferences: could not save to " + path_.string() + " (" + writeError_ +
                "); will retry");
  }
  failing_ = true;
}

int Preferences::WritePending() {
  auto run = [](sqlite3_stmt* statement) {
    const int code = sqlite3_step(statement);
    sqlite3_reset(statement);
    return code == SQLITE_DONE ? SQLITE_OK : code;
  };
  int code = run(begin_.get());
  if (code != SQLITE_OK) return code;
  if (clearAll_ &&
      (code = sqlite3_exec(db_, "DELETE FROM prefs", nullptr, nullptr, nullptr)) != SQLITE_OK) {
    return code;
  }
  for (const auto& [key, value] : pending_) {
    sqlite3_stmt* statement = value ? upsert_.get() : erase_.get();
    sqlite3_reset(statement);
    code = BindText(statement, 1, key);
    if (code == SQLITE_OK && value) {
      const int* number = std::get_if<int>(&*value);
      code = number != nullptr ? sqlite3_bind_int(statement, 2, *number)
                               : BindText(statement, 2, std::get<std::string>(*value));
    }
    if (code == SQLITE_OK) code = sqlite3_step(statement);
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    if (code != SQLITE_DONE) return code;
  }
  return run(commit_.get());
}

}  // namespace phom::engine
