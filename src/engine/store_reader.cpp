/*
 * Reads a preferences store without writing to it and sorts the outcome into missing, unreadable
 * with a reason, or loaded rows. ReadStore rules out bad files from the outside first, then opens
 * a StoreReader and checks integrity and shape before it loads the rows. The reader opens the file
 * in place where it can and falls back to a temporary copy of the file and its log, which it
 * deletes again in its destructor.
 */
#include "engine/store_reader.h"

#include <sqlite3.h>
#include <stdlib.h>

#include <system_error>

#include "engine/store_files.h"

namespace phom::engine {

namespace {

// A file name as an SQLite URI: every byte but the plainest ones escaped, so that no '?', '#'
// or '%' of the name is read as part of the URI.
std::string FileUri(const std::filesystem::path& path) {
  const std::string name = std::filesystem::absolute(path).lexically_normal().string();
  static constexpr char kHex[] = "0123456789abcdef";
  std::string uri = "file:";
  for (const char c : name) {
    // Unsigned, because a plain char may be negative for bytes above 127 and would then index kHex
    // wrongly. A space, 0x20, becomes "%20".
    const auto byte = static_cast<unsigned char>(c);
    const bool plain = (byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z') ||
                       (byte >= '0' && byte <= '9') || c == '/' || c == '.' || c == '-' || c == '_';
    if (plain) {
      uri += c;
    } else {
      uri += '%';
      uri += kHex[byte >> 4];
      uri += kHex[byte & 0xf];
    }
  }
  // immutable makes SQLite skip locking and change detection, so it needs no index file beside the
  // store; the constructor uses this form only when it finds neither a log nor a journal.
  return uri + "?immutable=1";
}

bool Exists(const std::filesystem::path& path) {
  std::error_code ignored;
  return std::filesystem::exists(path, ignored);
}

// The first read of a file in WAL mode, which needs the log's index.
int FirstRead(sqlite3* db) {
  return sqlite3_exec(db, "PRAGMA schema_version", nullptr, nullptr, nullptr);
}

// Returns "ok" for a sound database, otherwise the first problem found or SQLite's own error, so
// the caller needs just one comparison.
std::string QuickCheck(sqlite3* db) {
  sqlite3_stmt* statement = nullptr;
  if (sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &statement, nullptr) != SQLITE_OK) {
    return sqlite3_errmsg(db);
  }
  std::string answer;
  if (sqlite3_step(statement) == SQLITE_ROW) {
    const unsigned char* text = sqlite3_column_text(statement, 0);
    answer = text != nullptr ? reinterpret_cast<const char*>(text) : "";
  } else {
    answer = sqlite3_errmsg(db);
  }
  sqlite3_finalize(statement);
  return answer;
}

StoreRead Unreadable(std::string reason) {
  StoreRead read;
  read.status = StoreRead::Status::kUnreadable;
  read.reason = std::move(reason);
  return read;
}

}  // namespace

StoreReader::StoreReader(const std::filesystem::path& path) {
  const bool logged = Exists(WalPath(path)) || Exists(path.string() + "-journal");
  const std::string name = logged ? path.string() : FileUri(path);
  const int flags = SQLITE_OPEN_READONLY | (logged ? 0 : SQLITE_OPEN_URI);
  int code = sqlite3_open_v2(name.c_str(), &db_, flags, nullptr);
  if (code == SQLITE_OK) {
    // The game may be writing the file right now.
    sqlite3_busy_timeout(db_, 2000);
    code = FirstRead(db_);
    // The low byte of an extended code is its primary code: 1544 & 0xff is 8, SQLITE_READONLY.
    const int primary = code & 0xff;
    // Other failures of the first read leave db_ open, and the checks in ReadStore then report
    // them. Only a logged store that cannot be opened or written beside goes on to the copy.
    if (!logged || (primary != SQLITE_CANTOPEN && primary != SQLITE_READONLY)) return;
  }
  // Taken before the close, which frees the handle and its message. SQLite may hand out a handle
  // even when opening fails, and that has to be closed too.
  error_ = db_ != nullptr ? sqlite3_errmsg(db_) : sqlite3_errstr(code);
  sqlite3_close(db_);
  db_ = nullptr;
  // If the copy fails as well, the error of the original file is kept.
  if (logged && OpenCopy(path)) error_.clear();
}

bool StoreReader::OpenCopy(const std::filesystem::path& path) {
  std::string folder = (std::filesystem::temp_directory_path() / "phom-store-XXXXXX").string();
  if (mkdtemp(folder.data()) == nullptr) return false;
  // Recorded before anything is copied, so the destructor removes the folder even after a failure
  // below.
  copy_ = folder;
  const std::filesystem::path file = copy_ / "prefs.sqlite";
  std::error_code failure;
  std::filesystem::copy_file(path, file, failure);
  if (!failure) std::filesystem::copy_file(WalPath(path), WalPath(file), failure);
  if (failure) return false;
  // In the new folder SQLite can create the log's index, which it may not have been able to do
  // next to the original.
  if (sqlite3_open_v2(file.c_str(), &db_, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK &&
      FirstRead(db_) == SQLITE_OK) {
    return true;
  }
  sqlite3_close(db_);
  db_ = nullptr;
  return false;
}

StoreReader::~StoreReader() {
  // The database is closed before its copied files are removed.
  sqlite3_close(db_);
  if (copy_.empty()) return;
  std::error_code ignored;
  std::filesystem::remove_all(copy_, ignored);
}

StoreRead ReadStore(const std::filesystem::path& path) {
  std::error_code error;
  const std::filesystem::file_status status = std::filesystem::status(path, error);
  // Tested before error, which may also be set for a missing file.
  if (status.type() == std::filesystem::file_type::not_found) {
    StoreRead read;
    read.status = StoreRead::Status::kMissing;
    return read;
  }
  if (error) return Unreadable(error.message());
  if (!std::filesystem::is_regular_file(status)) return Unreadable("not a regular file");
  if (std::string problem = WalHeaderProblem(path); !problem.empty()) return Unreadable(problem);

  StoreReader reader(path);
  if (reader.db() == nullptr) return Unreadable(reader.error());
  if (const std::string check = QuickCheck(reader.db()); check != "ok") return Unreadable(check);
  int code = SQLITE_OK;
  if (std::string problem = ShapeProblem(reader.db(), code); !problem.empty()) {
    // While code is still SQLITE_OK the database was readable but has the wrong shape; otherwise
    // the problem is passed on as it is.
    return Unreadable(code == SQLITE_OK ? "not a store of this game: " + problem : problem);
  }
  StoreRead read;
  if (LoadRows(reader.db(), read.rows) != SQLITE_OK) return Unreadable(sqlite3_errmsg(reader.db()));
  return read;
}

}  // namespace phom::engine
