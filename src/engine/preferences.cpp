#include "engine/preferences.h"

#include <sqlite3.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <limits>
#include <system_error>
#include <utility>

#include "engine/log.h"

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

using Values = std::map<std::string, std::variant<int, std::string>, std::less<>>;

struct Opened {
  enum Status { kOk, kUnreadable, kUnavailable } status = kOk;
  sqlite3* db = nullptr;
  std::string reason;
  Values values;
};

bool Unreadable(int code) {
  code &= 0xff;
  return code == SQLITE_NOTADB || code == SQLITE_CORRUPT || code == SQLITE_ERROR ||
         code == SQLITE_FORMAT || code == SQLITE_SCHEMA || code == SQLITE_MISMATCH;
}

Opened Fail(sqlite3* db, int code, Opened::Status status) {
  Opened result{status, nullptr, db != nullptr ? sqlite3_errmsg(db) : sqlite3_errstr(code), {}};
  sqlite3_close(db);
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

// Reads every row; a row of another type (edited by hand, or written by something else) reads
// as absent. A table of another shape fails here, and the file counts as unreadable.
int Load(sqlite3* db, Values& values) {
  sqlite3_stmt* statement = nullptr;
  int code = sqlite3_prepare_v2(db, "SELECT key, value FROM prefs", -1, &statement, nullptr);
  while (code == SQLITE_OK && (code = sqlite3_step(statement)) == SQLITE_ROW) {
    code = SQLITE_OK;
    const auto* key = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
    if (key == nullptr) continue;
    std::string name(key, static_cast<std::size_t>(sqlite3_column_bytes(statement, 0)));
    if (sqlite3_column_type(statement, 1) == SQLITE_INTEGER) {
      const sqlite3_int64 value = sqlite3_column_int64(statement, 1);
      if (value >= std::numeric_limits<int>::min() && value <= std::numeric_limits<int>::max()) {
        values.emplace(std::move(name), static_cast<int>(value));
      }
    } else if (sqlite3_column_type(statement, 1) == SQLITE_TEXT) {
      const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, 1));
      const auto size = static_cast<std::size_t>(sqlite3_column_bytes(statement, 1));
      values.emplace(std::move(name), std::string(text, size));
    }
  }
  sqlite3_finalize(statement);
  return code == SQLITE_DONE ? SQLITE_OK : code;
}

bool HasPrefsTable(sqlite3* db) {
  sqlite3_stmt* statement = nullptr;
  sqlite3_prepare_v2(db, "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = 'prefs'", -1,
                     &statement, nullptr);
  const bool found = sqlite3_step(statement) == SQLITE_ROW;
  sqlite3_finalize(statement);
  return found;
}

Opened OpenDatabase(const std::string& name) {
  sqlite3* db = nullptr;
  int code =
      sqlite3_open_v2(name.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  if (code != SQLITE_OK) return Fail(db, code, Opened::kUnavailable);
  // Another copy of the game may hold the write lock for a moment.
  sqlite3_busy_timeout(db, 2000);
  Values values;
  const std::string check = QuickCheck(db, code);
  if (code != SQLITE_OK) {
    return Fail(db, code, Unreadable(code) ? Opened::kUnreadable : Opened::kUnavailable);
  }
  if (check != "ok") {
    sqlite3_close(db);
    return {Opened::kUnreadable, nullptr, "integrity check: " + check, {}};
  }
  // A table of another shape is found before anything is written, so the file moved aside is
  // exactly the file that was found.
  if (HasPrefsTable(db) && (code = Load(db, values)) != SQLITE_OK) {
    return Fail(db, code, Unreadable(code) ? Opened::kUnreadable : Opened::kUnavailable);
  }
  code = sqlite3_exec(db, kSetUp, nullptr, nullptr, nullptr);
  if (code != SQLITE_OK) {
    return Fail(db, code, Unreadable(code) ? Opened::kUnreadable : Opened::kUnavailable);
  }
  return {Opened::kOk, db, {}, std::move(values)};
}

std::filesystem::path AsideName(const std::filesystem::path& path) {
  const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm utc{};
  gmtime_r(&now, &utc);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &utc);
  const std::string base = path.string() + ".corrupt-" + stamp;
  std::filesystem::path aside = base;
  for (int n = 2; std::filesystem::exists(aside); ++n) aside = base + "-" + std::to_string(n);
  return aside;
}

// Moves the file aside together with its write-ahead log and index: a log left next to a fresh
// file would be replayed into it.
bool MoveAside(const std::filesystem::path& path, std::filesystem::path& aside,
               std::string& error) {
  aside = AsideName(path);
  std::error_code failure;
  std::filesystem::rename(path, aside, failure);
  if (failure) {
    error = failure.message();
    return false;
  }
  for (const char* suffix : {"-wal", "-shm"}) {
    const std::filesystem::path side = path.string() + suffix;
    if (std::filesystem::exists(side, failure)) {
      std::filesystem::rename(side, aside.string() + suffix, failure);
    }
  }
  return true;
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
    sqlite3_prepare_v2(db_, sql, -1, &statement, nullptr);
    into.reset(statement);
  };
  prepare("INSERT OR REPLACE INTO prefs(key, value) VALUES (?1, ?2)", upsert_);
  prepare("DELETE FROM prefs WHERE key = ?1", erase_);
  prepare("BEGIN IMMEDIATE", begin_);
  prepare("COMMIT", commit_);
}

// Without a file the cache is the whole store, and nothing is written anywhere.
Preferences Preferences::InMemory() { return Preferences(nullptr, {}, nullptr); }

Preferences Preferences::Fallback(Log& log) {
  Preferences store = InMemory();
  store.log_ = &log;
  return store;
}

Preferences Preferences::Open(const std::filesystem::path& path, Log& log) {
  std::error_code failure;
  if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), failure);
  Opened opened = OpenDatabase(path.string());
  if (opened.status == Opened::kUnreadable) {
    std::filesystem::path aside;
    std::string error;
    if (!MoveAside(path, aside, error)) {
      log.Write("preferences: " + path.string() + " is not a readable store (" + opened.reason +
                ") and could not be moved aside (" + error + "); settings are kept in memory only");
      return Fallback(log);
    }
    log.Write("preferences: " + path.string() + " was not a readable store (" + opened.reason +
              "); moved it to " + aside.string() + " and started a fresh one");
    opened = OpenDatabase(path.string());
  }
  if (opened.status != Opened::kOk) {
    log.Write("preferences: cannot use " + path.string() + " (" + opened.reason +
              "); settings are kept in memory only");
    return Fallback(log);
  }
  Preferences store(opened.db, path, &log);
  store.values_ = std::move(opened.values);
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

Preferences::Preferences(Preferences&& other) noexcept
    : db_(std::exchange(other.db_, nullptr)),
      path_(std::move(other.path_)),
      log_(other.log_),
      values_(std::move(other.values_)),
      pending_(std::move(other.pending_)),
      clearAll_(other.clearAll_),
      failing_(other.failing_),
      upsert_(std::move(other.upsert_)),
      erase_(std::move(other.erase_)),
      begin_(std::move(other.begin_)),
      commit_(std::move(other.commit_)) {}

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

int Preferences::GetInt(std::string_view key, int fallback) const {
  auto it = values_.find(key);
  if (it == values_.end()) return fallback;
  const int* value = std::get_if<int>(&it->second);
  return value != nullptr ? *value : fallback;
}

std::string Preferences::GetString(std::string_view key, std::string_view fallback) const {
  auto it = values_.find(key);
  if (it == values_.end()) return std::string(fallback);
  const std::string* value = std::get_if<std::string>(&it->second);
  return value != nullptr ? *value : std::string(fallback);
}

bool Preferences::HasKey(std::string_view key) const { return values_.contains(key); }

void Preferences::SetInt(std::string_view key, int value) { Store(key, value); }

void Preferences::SetString(std::string_view key, std::string_view value) {
  Store(key, std::string(value));
}

void Preferences::DeleteKey(std::string_view key) {
  // The cache already holds the state after every pending write, so an absent key is also
  // absent from the file once they are written.
  auto it = values_.find(key);
  if (it == values_.end()) return;
  if (db_ != nullptr) pending_.insert_or_assign(it->first, std::nullopt);
  values_.erase(it);
}

void Preferences::DeleteAll() {
  values_.clear();
  pending_.clear();
  clearAll_ = db_ != nullptr;
}

void Preferences::Store(std::string_view key, Value value) {
  if (db_ == nullptr) {
    values_.insert_or_assign(std::string(key), std::move(value));
    return;
  }
  values_.insert_or_assign(std::string(key), value);
  pending_.insert_or_assign(std::string(key), std::move(value));
}

void Preferences::Commit() {
  if (db_ == nullptr || (pending_.empty() && !clearAll_)) return;
  if (WritePending()) {
    pending_.clear();
    clearAll_ = false;
    failing_ = false;
    return;
  }
  const std::string error = sqlite3_errmsg(db_);
  sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
  if (!failing_ && log_ != nullptr) {
    log_->Write("preferences: could not save to " + path_.string() + " (" + error +
                "); will retry");
  }
  failing_ = true;
}

bool Preferences::WritePending() {
  auto run = [](sqlite3_stmt* statement) {
    const int code = sqlite3_step(statement);
    sqlite3_reset(statement);
    return code == SQLITE_DONE;
  };
  if (!run(begin_.get())) return false;
  if (clearAll_ && sqlite3_exec(db_, "DELETE FROM prefs", nullptr, nullptr, nullptr) != SQLITE_OK) {
    return false;
  }
  for (const auto& [key, value] : pending_) {
    sqlite3_stmt* statement = value ? upsert_.get() : erase_.get();
    sqlite3_reset(statement);
    sqlite3_bind_text(statement, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    if (value) {
      if (const int* number = std::get_if<int>(&*value)) {
        sqlite3_bind_int(statement, 2, *number);
      } else {
        const std::string& text = std::get<std::string>(*value);
        sqlite3_bind_text(statement, 2, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
      }
    }
    const int code = sqlite3_step(statement);
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    if (code != SQLITE_DONE) return false;
  }
  return run(commit_.get());
}

}  // namespace phom::engine
